/*
 * Converts between GameState and the line-by-line text of a character's files. A layout is
 * described by three functions: the form of a line, the slot it fills and whether its number is
 * 32-bit. Reading has two stages: read_saved_game or read_legacy_character parses lines into a
 * SavedGameRead and may throw, and only then does the matching apply function change the state.
 * Scrambling is a separate step, so the readers expect plain text. The password line has no slot
 * and passes through the caller's hands. The smaller side files and the hero list are handled at
 * the end.
 */
#include "persist/saved_game.h"

#include <cstdint>

#include "common/fields.h"
#include "common/file_error.h"
#include "common/numbers.h"
#include "persist/character_files.h"
#include "game/game_state.h"
#include "world/objects.h"

namespace ostrel {

namespace {

// Pair is an object's line: its location, then its visibility.
enum class Form { Number, Text, Pair };

// Where one field of a line lives in the record.
struct Slot {
    // At most one of the three pointers is set, and it points into the GameState the slot was made
    // from, so a Slot must not outlive that state. With no number pointer set, get() gives 0 and
    // set() does nothing.
    int16_t* i16 = nullptr;
    int32_t* i32 = nullptr;
    std::string* text = nullptr;
    bool absolute = false;  // written as its absolute value

    long long get() const { return i16 ? *i16 : i32 ? *i32 : 0; }
    void set(long long v) const {
        // The casts lose nothing for values from read_lines, which has already held each number to
        // the range of its field.
        if (i16) *i16 = static_cast<int16_t>(v);
        if (i32) *i32 = static_cast<int32_t>(v);
    }
};

Slot n16(int16_t& v) { return Slot{&v, nullptr, nullptr, false}; }
Slot n32(int32_t& v, bool absolute = false) { return Slot{nullptr, &v, nullptr, absolute}; }
Slot txt(std::string& v) { return Slot{nullptr, nullptr, &v, false}; }

constexpr int kFirstPairLine = 26;   // objects 7..211
constexpr int kLastPairLine = 230;
constexpr int kFirstHitPointLine = 231;  // objects 37..112
constexpr int kLastHitPointLine = 306;

Form saved_form(int line) {
    // The hit-point lines are not named here; they fall through to Number like the single fields.
    if (line == 10 || line == 11 || line == 12 || line == kPasswordLine) return Form::Text;
    if (line >= kFirstPairLine && line <= kLastPairLine) return Form::Pair;
    return Form::Number;
}

// The field of `line` (and for pair lines `part` 0 or 1) in the current layout.  Line 311
// has no slot: the password line is kept by the caller.
Slot saved_slot(GameState& s, int line, int part) {
    if (line >= kFirstPairLine && line <= kLastPairLine) {
        const int n = line - kFirstPairLine + 7;
        return n16(part == 0 ? s.object_location[n] : s.object_visibility[n]);
    }
    if (line >= kFirstHitPointLine && line <= kLastHitPointLine)
        return n16(s.object_hit_points[line - kFirstHitPointLine + 37]);
    switch (line) {
        case 1: return n16(s.wolf_hired);
        case 2: return n16(s.leopard_hired);
        case 3: return n16(s.quest_number);
        case 4: return n16(s.kills);
        case 5: return n16(s.level);
        case 6: return n16(s.carried_count);
        case 7: return n16(s.bag_count);
        case 8: return n16(s.food_units);
        case 9: return n16(s.water_units);
        case 10: return txt(s.character_name);
        case 11: return txt(s.character_class);
        case 12: return txt(s.character_gender);
        // `absolute` matters only to saved_game_text: experience of -50 is written as 50, while
        // reading stores the number as it stands.
        case 13: return n32(s.experience, true);
        case 14: return n32(s.gold, true);
        case 15: return n32(s.hit_points);
        case 16: return n32(s.max_hit_points);
        case 17: return n32(s.magic_points);
        case 18: return n32(s.max_magic_points);
        case 19: return n16(s.current_room);
        case 20: return n16(s.armour_class);
        case 21: return n16(s.zombie_hired);
        case 22: return n16(s.warrior_hired);
        case 23: return n32(s.wolf_experience);
        case 24: return n32(s.wolf_level);
        case 25: return n16(s.skill_level);
        case 307: return n16(s.background_colour);
        case 308: return n16(s.text_colour);
        case 309: return n32(s.piggy_bank);
        case 310: return n16(s.advanced_spell_tier);
        // The password line ends up here; apply_lines sees the null text pointer and leaves the
        // state alone.
        default: return Slot{};
    }
}

Form legacy_form(int line) {
    if (line >= 10 && line <= 12) return Form::Text;
    if (line >= 20) return Form::Pair;
    return Form::Number;
}

// The legacy layout.  Line 1 is read and then overwritten by line 7 (the bag count).
Slot legacy_slot(GameState& s, int line, int part) {
    if (line >= 20 && line <= kLegacyLines) {
        const int n = line - 20 + 7;
        return n16(part == 0 ? s.object_location[n] : s.object_visibility[n]);
    }
    switch (line) {
        case 1: return n16(s.bag_count);
        case 2: return n16(s.wolf_hired);
        case 3: return n16(s.quest_number);
        case 4: return n16(s.carried_count);
        case 5: return n16(s.level);
        case 6: return n16(s.kills);
        case 7: return n16(s.bag_count);
        case 8: return n16(s.food_units);
        case 9: return n16(s.water_units);
        case 10: return txt(s.character_name);
        case 11: return txt(s.character_class);
        case 12: return txt(s.character_gender);
        case 13: return n32(s.experience);
        case 14: return n32(s.gold);
        case 15: return n32(s.hit_points);
        case 16: return n32(s.max_hit_points);
        case 17: return n32(s.magic_points);
        case 18: return n32(s.max_magic_points);
        case 19: return n16(s.current_room);
        default: return Slot{};
    }
}

// A text field stands on its own line: nothing in it may end the line, and no control
// byte may become a line end when scrambled.
std::string clean_text(const std::string& t) {
    std::string out = t;
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 32 || c == 127) c = '?';
    return out;
}

std::string pair_line(long long a, long long b) {
    std::string first = text_num(a) + " ";
    // Spaces up to the next column that is a multiple of 14, at least one.
    size_t col = 14;
    while (col <= first.size()) col += 14;
    first.resize(col, ' ');
    return first + text_num(b) + " \r\n";
}

// Reads one number field of a line the way the field reader does, with the file's own
// line number in any error.  An empty line reads as 0.
long long number_on_line(const std::string& file, int line_no, const std::string& line, int index, long long lo,
                         long long hi) {
    // The reader below sees this one line only, so a short line cannot borrow a number from the
    // next. If a pair line holds just "28", index 0 gives 28 and index 1 gives 0.
    if (line.empty()) return 0;
    try {
        FieldReader r(file, line);
        for (int i = 0; i < index; ++i) {
            if (r.at_end()) return 0;
            // The skipped number is not range-checked here; read_lines has already checked it by
            // asking for index 0 first.
            r.number();
        }
        if (r.at_end()) return 0;
        return r.number_in(lo, hi);
    } catch (const FileError& e) {
        throw FileError(e.number, file, line_no, e.what());
    }
}

std::string text_on_line(const std::string& file, const std::string& line) {
    if (line.empty()) return "";
    FieldReader r(file, line);
    return r.text();  // the rest of the line after a comma is not part of the field
}

using SlotFn = Slot (*)(GameState&, int, int);
using FormFn = Form (*)(int);
using WideFn = bool (*)(int);

// The 32-bit fields; every other number is 16-bit.
bool saved_wide(int line) { return (line >= 13 && line <= 18) || line == 23 || line == 24 || line == 309; }
// Both width functions must agree with the n32 slots of their layout. An n32 field left out would
// be written in full but refused on reading once it went above 32767.
bool legacy_wide(int line) { return line >= 13 && line <= 18; }

long long lo_of(bool wide) { return wide ? INT32_MIN : -32768; }
long long hi_of(bool wide) { return wide ? INT32_MAX : 32767; }

// Reads lines first..last of `lines` into `out` with the layout's forms and ranges.
void read_lines(const std::string& file, const std::vector<std::string>& lines, int first, int last, FormFn form,
                WideFn wide, SavedGameRead& out) {
    for (int line = first; line <= last; ++line) {
        // A file that is too short fails here with the number of the first absent line, while an
        // empty line inside the file counts as 0 or as empty text.
        if (line > static_cast<int>(lines.size())) throw FileError(kErrInputPastEnd, file, line, "input past end");
        const std::string& l = lines[static_cast<size_t>(line - 1)];
        ReadLine v;
        switch (form(line)) {
            case Form::Text: v.text = text_on_line(file, l); break;
            case Form::Number: v.a = number_on_line(file, line, l, 0, lo_of(wide(line)), hi_of(wide(line))); break;
            case Form::Pair:
                // Pairs are 16-bit in both layouts, so `wide` is not asked.
                v.a = number_on_line(file, line, l, 0, -32768, 32767);
                v.b = number_on_line(file, line, l, 1, -32768, 32767);
                break;
        }
        out.lines.push_back(std::move(v));
    }
}

void apply_lines(GameState& s, const SavedGameRead& in, FormFn form, SlotFn slot) {
    // Runs over the lines that were read, not over the whole layout. After an older, shorter
    // layout the fields of the later lines keep the values they had.
    for (size_t i = 0; i < in.lines.size(); ++i) {
        const int line = static_cast<int>(i) + 1;
        const ReadLine& v = in.lines[i];
        switch (form(line)) {
            case Form::Text: {
                Slot sl = slot(s, line, 0);
                // The password line has no text slot; its value stays in `in.lines` for the caller
                // to pick up.
                if (sl.text) *sl.text = v.text;
                break;
            }
            case Form::Number: slot(s, line, 0).set(v.a); break;
            case Form::Pair:
                slot(s, line, 0).set(v.a);
                slot(s, line, 1).set(v.b);
                break;
        }
    }
}

std::string shift_lines(std::string_view content, int by) {
    std::string out;
    out.reserve(content.size());
    int line = 1;
    for (size_t i = 0; i < content.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(content[i]);
        // Line ends are copied unshifted, so the line count can be followed in either direction.
        if (c == '\r' || c == '\n') {
            out.push_back(static_cast<char>(c));
            // A CR directly before an LF does not count, which makes CR LF one line end; a lone CR
            // or a lone LF counts as one too.
            if (c == '\n' || i + 1 >= content.size() || content[i + 1] != '\n') ++line;
            continue;
        }
        // From the password line on, bytes are copied as they are in both directions, so the
        // stored digest is readable even in a scrambled file.
        if (line >= kPasswordLine) {
            out.push_back(static_cast<char>(c));
            continue;
        }
        // Adding 256 keeps the left side from going negative: byte 2 shifted by -5 becomes 253
        // rather than -3.
        unsigned char shifted = static_cast<unsigned char>((c + by + 256) % 256);
        // A shifted byte must not turn into a line end, or the lines after it would be
        // misnumbered. Its place is taken by a '?' that has itself been shifted: with `by` 5 that
        // is 63 + 5 = 68, which shifts back to 63. That one character is lost and reads as '?'
        // afterwards.
        if (shifted == '\r' || shifted == '\n') shifted = static_cast<unsigned char>(('?' + (by > 0 ? by : 0)) % 256);
        out.push_back(static_cast<char>(shifted));
    }
    return out;
}

}  // namespace

// Splits the way the readers do, so the result agrees with the line_count they record.
int count_lines(std::string_view content) { return static_cast<int>(split_lines(content).size()); }

std::string saved_game_text(const GameState& cs, const std::string& password_line) {
    // The slots are only read here.
    GameState& s = const_cast<GameState&>(cs);
    std::string out;
    out.reserve(6000);
    // Stops short of the password line, which has no slot and is added after the loop.
    for (int line = 1; line < kPasswordLine; ++line) {
        switch (saved_form(line)) {
            // The text pointer is used without a test, so each line below the password line that
            // saved_form calls Text needs a txt slot; 10, 11 and 12 have one.
            case Form::Text: out += text_line(clean_text(*saved_slot(s, line, 0).text)); break;
            case Form::Number: {
                Slot sl = saved_slot(s, line, 0);
                long long v = sl.get();
                // The sign is turned in long long, where even the lowest 32-bit value has a
                // positive counterpart.
                out += number_line(sl.absolute && v < 0 ? -v : v);
                break;
            }
            case Form::Pair: out += pair_line(saved_slot(s, line, 0).get(), saved_slot(s, line, 1).get()); break;
        }
    }
    out += text_line(clean_text(password_line));
    return out;
}

bool is_plain_saved_game(std::string_view content) {
    // Two short lines are enough for the test, so 64 characters are split instead of the whole
    // file. Shorter content is taken as it is.
    auto lines = split_lines(content.substr(0, 64));
    return lines.size() >= 2 && (lines[1] == " 0 " || lines[1] == " 1 ");
}

std::string scramble_saved_game(std::string_view plain) { return shift_lines(plain, kScrambleOffset); }
std::string unscramble_saved_game(std::string_view scrambled) { return shift_lines(scrambled, -kScrambleOffset); }

void read_saved_game(const std::string& file, std::string_view content, SavedGameRead& out) {
    const std::vector<std::string> lines = split_lines(content);
    // Starts from empty so that a reused `out` does not push the new lines to wrong positions. If
    // a read throws, `out` is left partly filled and must not be applied.
    out = SavedGameRead{};
    out.line_count = static_cast<int>(lines.size());
    read_lines(file, lines, 1, 25, saved_form, saved_wide, out);
    // Older layouts are known only by their number of lines. The first 25 lines are read before
    // the choice because they have the same meaning in each case.
    switch (out.line_count) {
        case 240: out.older_layout_last_object = 142; break;
        case 237: out.older_layout_last_object = 139; break;
        case 117: out.older_layout_last_object = 104; break;
        default: break;
    }
    if (out.older_layout_last_object) {
        read_lines(file, lines, kFirstPairLine, kFirstPairLine + out.older_layout_last_object - 7, saved_form,
                   saved_wide, out);
        // Nothing after the pairs is read in an older layout, so no hit points, colours or
        // password line come out of it; older_layout_last_object tells the caller so.
        return;
    }
    // Any other count is held to the full layout: too few lines throw, and lines beyond
    // kSavedGameLines are not looked at.
    read_lines(file, lines, kFirstPairLine, kSavedGameLines, saved_form, saved_wide, out);
}

// The quest a file brings in is the character's home quest, which every save writes back:
// an upgrade saves before the post-load set-up would have recorded it.
void apply_saved_game(GameState& s, const SavedGameRead& in) {
    apply_lines(s, in, saved_form, saved_slot);
    s.home_quest_number = s.quest_number;
}

void read_legacy_character(const std::string& file, std::string_view content, SavedGameRead& out) {
    const std::vector<std::string> lines = split_lines(content);
    out = SavedGameRead{};
    out.line_count = static_cast<int>(lines.size());
    // There is no choice by line count here: a file with fewer than kLegacyLines lines throws.
    read_lines(file, lines, 1, kLegacyLines, legacy_form, legacy_wide, out);
}

void apply_legacy_character(GameState& s, const SavedGameRead& in) {
    // This layout has no lines for armour class, skill level, colours or piggy bank, so those keep
    // what the state already held.
    apply_lines(s, in, legacy_form, legacy_slot);
    s.home_quest_number = s.quest_number;
}

std::string faldor_region_text(const GameState& s) {
    const int f = obj::kFaldor;
    // The order of these seven lines is the file format; read_faldor_region fills its array in the
    // same order, so a change needs both.
    return number_line(s.object_hit_points[f]) + number_line(s.faldor_tab) + number_line(s.object_location[f]) +
           number_line(s.faldor_following) + number_line(s.object_power[f]) + number_line(s.faldor_carried_count) +
           number_line(s.faldor_armour_class);
}

std::string faldor_hit_points_text(const GameState& s) { return number_line(s.object_hit_points[obj::kFaldor]); }

void read_faldor_region(const std::string& file, std::string_view content, GameState& s) {
    FieldReader r(file, content);
    const int f = obj::kFaldor;
    // Read all seven before changing anything.
    int16_t v[7];
    // A failure in any of the seven throws out of the function with the state still untouched.
    for (int16_t& x : v) x = static_cast<int16_t>(r.number_in(-32768, 32767));
    s.object_hit_points[f] = v[0];
    s.faldor_tab = v[1];
    s.object_location[f] = v[2];
    s.faldor_following = v[3];
    s.object_power[f] = v[4];
    s.faldor_carried_count = v[5];
    s.faldor_armour_class = v[6];
}

void read_faldor_hit_points(const std::string& file, std::string_view content, GameState& s) {
    FieldReader r(file, content);
    // This is the same field as the first line of the region file, so whichever of the two is read
    // last decides it.
    s.object_hit_points[obj::kFaldor] = static_cast<int16_t>(r.number_in(-32768, 32767));
}

std::string module_flags_text(const GameState& s) {
    // The order must match the pointer array in read_module_flags.
    return number_line(s.swiggle_flag) + number_line(s.button_carried) + number_line(s.passport_carried) +
           number_line(s.flyer_carried) + number_line(s.hover_owned) + number_line(s.pegasus_tamed);
}

void read_module_flags(std::string_view content, GameState& s) {
    int16_t* flags[] = {&s.swiggle_flag, &s.button_carried, &s.passport_carried,
                        &s.flyer_carried, &s.hover_owned,   &s.pegasus_tamed};
    FieldReader r(kModuleFlagsFile, content);
    try {
        // A file with three numbers sets swiggle_flag, button_carried and passport_carried and
        // leaves the other three alone; unlike the Faldor readers, this one does not throw for it.
        for (int16_t* f : flags) *f = static_cast<int16_t>(r.number_in(-32768, 32767));
    } catch (const FileError&) {
        // The flags read so far stand; the rest keep their values.
    }
}

std::string barbarian_text(const GameState& s) { return number_line(s.barbarian_hired); }

std::string skills_text(const GameState& s) {
    return number_line(s.thrust_skill) + number_line(s.counter_skill) + number_line(s.flee_skill) +
           number_line(s.defend_skill);
}

std::string locate_wpn_text(const GameState& s) {
    std::string out;
    for (int n = 219; n <= 299; ++n) out += number_line(s.object_location[n]);
    for (int n = 219; n <= 299; ++n) out += number_line(s.object_value[n]) + number_line(s.object_power[n]);
    return out;
}

std::vector<Hero> read_hero_list(std::string_view content, int max_heroes, std::string* damage) {
    std::vector<Hero> heroes;
    // An empty list is not damage: `damage` is left as it was.
    if (content.empty()) return heroes;
    FieldReader r(kHeroListFile, content);
    try {
        long long n = r.number();
        // The count in the file is only an upper bound: a count of 10 with max_heroes 3 gives
        // three heroes, and zero or a negative count gives none.
        for (long long i = 0; i < n && static_cast<int>(heroes.size()) < max_heroes; ++i) {
            Hero h;
            // The numbers of a hero are kept as text too, so a level that is not a number does not
            // count as damage.
            h.name = r.text();
            h.level = r.text();
            h.max_hit_points = r.text();
            h.quest = r.text();
            h.kills = r.text();
            // Added only once all five fields are read, so a hero cut off in the middle is
            // dropped.
            heroes.push_back(std::move(h));
        }
    } catch (const FileError& e) {
        // A damaged list shows the heroes read before the damage.
        if (damage) *damage = e.describe();
    }
    return heroes;
}

}  // namespace ostrel
