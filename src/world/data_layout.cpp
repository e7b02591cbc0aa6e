/*
 * Describes the start-up data files as tables and turns the game record back into file text
 * through them. A layout is a list of sections in file order; a section covers an inclusive range
 * of record indexes, and its fields carry small accessor functions that give the address of the
 * matching cell in GameState. The readers of data_files.cpp fill the record through these same
 * layouts, and write_file walks them in the same order, so the order of sections and fields is the
 * file format itself. Each layout is built on its first request and then shared as a const object.
 * The custom weapon file has its own writer here, because it leaves out empty records.
 */
#include "world/data_layout.h"

#include <stdexcept>

#include "common/numbers.h"
#include "world/objects.h"

namespace ostrel::layout {

namespace {

// --- where values live ---------------------------------------------------------------------
int16_t* location(GameState& s, int i) { return &s.object_location.at(i); }
// The accessors return addresses so that one function serves both directions: a reading stores
// through the pointer and the writer reads through it. The index is the object or room number
// itself, with no shift, so a table must reach up to the last index of the sections that use it.
int16_t* hit_points(GameState& s, int i) { return &s.object_hit_points.at(i); }
int16_t* power(GameState& s, int i) { return &s.object_power.at(i); }
int16_t* value(GameState& s, int i) { return &s.object_value.at(i); }
int16_t* experience(GameState& s, int i) { return &s.object_experience.at(i); }
int16_t* armour(GameState& s, int i) { return &s.object_armour_value.at(i); }
int16_t* visibility(GameState& s, int i) { return &s.object_visibility.at(i); }
int16_t* weather_mark(GameState& s, int i) { return &s.room_weather_mark.at(i); }
int16_t* exam_room(GameState& s, int i) { return &s.exam_rooms.at(i); }

std::string* name(GameState& s, int i) { return &s.object_name.at(i); }
std::string* keyword(GameState& s, int i) { return &s.object_keyword.at(i); }
std::string* description(GameState& s, int i) { return &s.object_description.at(i); }
// Room texts are held as SharedText and not as std::string, so this accessor does not fit the text
// slot of a Field and goes into the separate shared slot (see room_line).
SharedText* room_text(GameState& s, int i) { return &s.room_description.at(i); }

// A field that, for a text table, stores line `index` of that table.
#define OSTREL_TABLE(fn, member) \
    std::string* fn(GameState& s, int i) { return &s.member.at(i); }
// Defines the function verb, where verb(s, 3) is &s.verb_table.at(3). Section 2 of ulti.dat runs
// to index 26, so verb_table needs at least 27 cells, cell 0 included.
OSTREL_TABLE(verb, verb_table)
OSTREL_TABLE(quest_text, quest_texts)
OSTREL_TABLE(rumour, rumour_lines)
OSTREL_TABLE(riddle_room, riddle_room_lines)
OSTREL_TABLE(show_word, show_words)
OSTREL_TABLE(alias, alias_texts)
OSTREL_TABLE(intro, intro_lines)
OSTREL_TABLE(voting, voting_texts)
OSTREL_TABLE(game_master, game_master_texts)
OSTREL_TABLE(ending, ending_lines)
OSTREL_TABLE(faldor_help, faldor_help_lines)
OSTREL_TABLE(sign, sign_lines)
OSTREL_TABLE(help_box, help_box_texts)
OSTREL_TABLE(help_note, help_notes)
OSTREL_TABLE(continent_hint, continent_hints)
OSTREL_TABLE(editor, editor_texts)
OSTREL_TABLE(say_first, say_replies_first)
OSTREL_TABLE(say_second, say_replies_second)
OSTREL_TABLE(class_text, class_texts)
OSTREL_TABLE(thor, thor_lines)
OSTREL_TABLE(exp_command, exp_commands)
OSTREL_TABLE(exp_reply, exp_replies)
OSTREL_TABLE(exam_command, exam_commands)
OSTREL_TABLE(exam_reply, exam_replies)
#undef OSTREL_TABLE

// Single values, whatever the record index.
#define OSTREL_SCALAR(fn, member) \
    int16_t* fn(GameState& s, int) { return &s.member; }
OSTREL_SCALAR(setting_1, world_setting_1)
OSTREL_SCALAR(setting_2, world_setting_2)
OSTREL_SCALAR(kills, kills)
OSTREL_SCALAR(log_counter, log_entry_counter)
OSTREL_SCALAR(log_limit, log_entry_limit)
OSTREL_SCALAR(bar_closed, bar_closed_flag)
OSTREL_SCALAR(shop_closed, shop_closed_flag)
OSTREL_SCALAR(dim_moonlight, dim_moonlight_flag)
OSTREL_SCALAR(inventory_function, inventory_function_flag)
OSTREL_SCALAR(exposure, exposure_counter)
OSTREL_SCALAR(magic_shell, magic_shell)
OSTREL_SCALAR(pegasus_tamed, pegasus_tamed)
OSTREL_SCALAR(cursed_power, cursed_weapon_power)
OSTREL_SCALAR(barbarian, barbarian_hired)
OSTREL_SCALAR(thrust, thrust_skill)
OSTREL_SCALAR(counter, counter_skill)
OSTREL_SCALAR(flee, flee_skill)
OSTREL_SCALAR(defend, defend_skill)
#undef OSTREL_SCALAR
std::string* startup_notice(GameState& s, int) { return &s.startup_notice; }
// Section 13 holds three spare lines; the first is the purgatory line.
std::string spare_line;
// An index other than 1 leads to a string outside the record, so the spare lines keep their place
// in the file without touching the game state.
std::string* purgatory(GameState& s, int i) { return i == 1 ? &s.purgatory_line : &spare_line; }
std::string* character_name(GameState& s, int) { return &s.character_name; }

// --- fields --------------------------------------------------------------------------------
Field num(const char* what, NumberAt at) {
    // The accessor may be null for a number that has no cell; the writer then puts 0. The limits
    // lo and hi keep the defaults of Field here, and number_piece holds the value to them.
    Field f;
    f.enc = Enc::Number;
    f.what = what;
    f.number = at;
    return f;
}
// Text and Line differ in how they are written: a Text goes through encode_text_field and may gain
// quotes, while a Line goes out as it stands, commas and quotes included. Swapping the two changes
// the file format.
Field txt(const char* what, TextAt at) {
    Field f;
    f.enc = Enc::Text;
    f.what = what;
    f.text = at;
    return f;
}
Field line(const char* what, TextAt at) {
    Field f;
    f.enc = Enc::Line;
    f.what = what;
    f.text = at;
    return f;
}
Field room_line() {
    Field f;
    f.enc = Enc::Line;
    f.what = "room description";
    // Only the shared slot is set. field_piece looks at it before the text slot, so a room line
    // never falls through to the empty string of an unused line.
    f.shared = room_text;
    return f;
}
// One field stands for six numbers, the directions 1..6 of a room, each on its own line. It has no
// accessor, as the writer takes s.exits directly. An exit must lie in 0..kMaxRoom.
Field exits() {
    Field f;
    f.enc = Enc::Exits;
    f.what = "exits";
    f.lo = 0;
    f.hi = kMaxRoom;
    return f;
}
Field name_keyword() {
    // The keyword_copy flag has no part in writing: field_piece puts out the name alone. Where the
    // keyword has lines of its own, as for objects 37..56 and 113..125, sections 8 and 9 of
    // ulti.dat carry them.
    Field f = txt("name", name);
    f.keyword_copy = true;
    return f;
}
// The unused fields have a null accessor but still take up their line. Dropping one from a section
// would move everything after it up by a line for each record.
Field unused_number() { return num("not used", nullptr); }
Field unused_text() { return txt("not used", nullptr); }
Field unused_line() { return line("not used", nullptr); }

Section sec(int number, int first, int last, std::vector<Field> fields, const char* what) {
    Section s;
    s.number = number;
    s.first = first;
    s.last = last;
    s.fields = std::move(fields);
    s.what = what;
    return s;
}

// The object record forms of ulti.dat.
std::vector<Field> object_seven() {
    // The order in this list is the order of the lines in the file. All seven fields are one line
    // each, so a record takes seven lines.
    return {name_keyword(),         num("armour value", armour), num("hit points", hit_points),
            num("value", value),    num("experience", experience), num("power", power),
            num("visibility", visibility)};
}
// Unlike object_seven, this form has a location in place of the visibility. The description comes
// from the caller because its encoding varies: section 33 passes a Text, sections 47 and 49 a
// Line.
std::vector<Field> object_eight_located(Field desc) {
    return {name_keyword(),      num("armour value", armour), num("hit points", hit_points),
            num("value", value), num("experience", experience), num("power", power),
            num("location", location), desc};
}

// Several sections fill the same cells, and in a reading the later one wins, so moving a section
// changes the loaded world as well as the line positions. The location of creature 40, for
// example, comes in sections 6, 18, 28 and 60, and the value of section 60 replaces the earlier
// three. The section number is passed to apply_ulti_section_values during the reading, so
// renumbering a section changes which fixed values are set after it.
FileLayout make_ulti() {
    FileLayout f;
    f.file_name = "ulti.dat";
    auto& v = f.sections;
    v.push_back(sec(1, 1, 143, object_seven(), "objects 1..143"));
    v.push_back(sec(2, 1, 26, {txt("verb", verb)}, "verb table"));
    v.push_back(sec(3, 7, 143, {txt("description", description)}, "object descriptions"));
    v.push_back(sec(4, 1, 808, {room_line()}, "room descriptions"));
    v.push_back(sec(5, 827, 878, {room_line()}, "room descriptions"));
    v.push_back(sec(6, 7, 143, {num("location", location)}, "object locations"));
    v.push_back(sec(7, 1, 808, {exits()}, "exits"));
    v.push_back(sec(8, 37, 56, {txt("keyword", keyword)}, "creature keywords"));
    v.push_back(sec(9, 113, 125, {txt("keyword", keyword)}, "creature keywords"));
    v.push_back(sec(10, 1, 20, {line("quest text", quest_text)}, "quest texts"));
    v.push_back(sec(11, 1, 36, {unused_number()}, "table (not used)"));
    v.push_back(sec(12, 1, 36, {unused_number()}, "table (not used)"));
    v.push_back(sec(13, 1, 3, {line("purgatory line", purgatory)}, "the purgatory line, two spare lines"));
    v.push_back(sec(14, 1, 15, {line("rumour", rumour)}, "rumour lines"));
    v.push_back(sec(15, 1, 21, {line("riddle-room line", riddle_room)}, "riddle-room lines"));
    v.push_back(sec(16, 811, 826, {room_line()}, "room descriptions"));
    v.push_back(sec(17, 157, 171,
                    {name_keyword(), num("value", value), num("power", power), num("location", location),
                     line("description", description)},
                    "objects 157..171"));
    v.push_back(sec(18, 37, 56, {num("location", location)}, "creature locations"));
    v.push_back(sec(19, 61, 132, {num("location", location)}, "creature locations"));
    v.push_back(sec(20, 37, 112, {num("hit points", hit_points)}, "creature hit points"));
    v.push_back(sec(21, 167, 171, {num("location", location)}, "armour locations"));
    v.push_back(sec(22, 172, 182, object_seven(), "objects 172..182"));
    v.push_back(sec(23, 174, 182, {line("description", description)}, "object descriptions"));
    v.push_back(sec(24, 1, 143, {num("value", value)}, "object values"));
    v.push_back(sec(25, 1, 1,
                    {unused_text(), num("setting", setting_1), num("setting", setting_2), num("kills", kills),
                     txt("character name", character_name)},
                    "settings before a game is loaded"));
    v.push_back(sec(26, 167, 173, {num("location", location)}, "object locations"));
    v.push_back(sec(27, 1, 20, {txt("show word", show_word)}, "show words"));
    v.push_back(sec(28, 37, 56, {num("location", location)}, "creature locations (second copy)"));
    v.push_back(sec(29, 61, 132, {num("location", location)}, "creature locations (second copy)"));
    v.push_back(sec(30, 37, 112, {num("hit points", hit_points)}, "creature hit points (second copy)"));
    v.push_back(sec(31, 167, 173, {num("location", location)}, "object locations (second copy)"));
    v.push_back(sec(32, 827, 878, {exits()}, "exits"));
    v.push_back(sec(33, 183, 187, object_eight_located(txt("description", description)), "objects 183..187"));
    v.push_back(sec(34, 172, 187, {num("location", location)}, "object locations"));
    v.push_back(sec(35, 880, 898, {room_line()}, "room descriptions"));
    v.push_back(sec(36, 879, 898, {exits()}, "exits"));
    v.push_back(sec(37, 1, 92, {line("alias or news text", alias)}, "alias and news texts"));
    v.push_back(sec(38, 1, 19, {line("intro line", intro)}, "intro lines"));
    v.push_back(sec(39, 1, 6, {line("voting text", voting)}, "voting texts"));
    v.push_back(sec(40, 899, 900, {room_line()}, "room descriptions"));
    v.push_back(sec(41, 901, 987, {room_line()}, "room descriptions"));
    v.push_back(sec(42, 901, 977, {exits()}, "exits"));
    v.push_back(sec(43, 978, 986, {exits()}, "exits"));
    {
        std::vector<Field> f44 = object_seven();
        f44.push_back(line("description", description));
        v.push_back(sec(44, 189, 193, f44, "objects 189..193"));
    }
    v.push_back(sec(45, 1, 10, {line("game-master text", game_master)}, "game-master texts"));
    v.push_back(sec(46, 1, 15, {line("ending line", ending)}, "ending lines"));
    v.push_back(sec(47, 194, 203, object_eight_located(line("description", description)), "objects 194..203"));
    v.push_back(sec(48, 1, 18, {line("continent hint", continent_hint)}, "hints of rooms 2201..2218"));
    v.push_back(sec(49, 204, 211, object_eight_located(line("description", description)), "objects 204..211"));
    v.push_back(sec(50, 21, 25, {line("riddle-room line", riddle_room)}, "riddle-room lines"));
    v.push_back(sec(51, 21, 25, {line("quest text", quest_text)}, "quest texts"));
    // A hint's index is its room number less 2200, so 19 and 20 belong to rooms 2219 and 2220, and
    // 21..36 are the spare ones.
    v.push_back(sec(52, 19, 36, {line("continent hint", continent_hint)}, "hints of rooms 2219, 2220; spare"));
    v.push_back(sec(53, 1, 20, {line("Faldor help line", faldor_help)}, "Faldor help lines"));
    v.push_back(sec(54, 1200, 1230, {room_line()}, "room descriptions"));
    v.push_back(sec(55, 1200, 1230, {exits()}, "exits"));
    v.push_back(sec(56, 2600, 2621, {room_line()}, "room descriptions"));
    v.push_back(sec(57, 2600, 2621, {exits()}, "exits"));
    v.push_back(sec(58, 1, 10, {line("sign line", sign)}, "sign lines"));
    v.push_back(sec(59, 1, 34, {line("version note or alias line", help_note)}, "version notes and alias table"));
    v.push_back(sec(60, 37, 51, {num("location", location)}, "creature locations"));
    v.push_back(sec(61, 7000, 7231, {room_line()}, "room descriptions"));
    v.push_back(sec(62, 7000, 7231, {exits()}, "exits"));
    v.push_back(sec(63, 1, 1, {line("start-up notice", startup_notice)}, "start-up notice"));
    v.push_back(sec(64, 1, 75, {line("help-box text", help_box)}, "help-box texts"));
    v.push_back(sec(65, 16, 50, {line("rumour", rumour)}, "rumour lines"));
    v.push_back(sec(66, 1, 20, {line("editor text", editor)}, "editor texts"));
    v.push_back(sec(67, 38, 56, {line("say reply", say_first)}, "say replies (first)"));
    v.push_back(sec(68, 38, 56, {line("say reply", say_second)}, "say replies (second)"));
    v.push_back(sec(69, 1, 996, {num("weather mark", weather_mark)}, "weather marks"));
    v.push_back(sec(70, 1, 1, {unused_line(), num("log counter", log_counter), num("log limit", log_limit)},
                    "log counter and limit"));
    // Text and exits alternate room by room here, while the other room sections of this file hold
    // one kind each. A room takes 1 + 6 = 7 lines, so the 1001 rooms take 7007 lines.
    v.push_back(sec(71, 1500, 2500, {room_line(), exits()}, "rooms 1500..2500"));
    // Replaces the exits that sections 7, 32, 36, 42, 43, 55 and 71 gave. Those of rooms
    // 2600..2621 and 7000..7231 lie beyond 2500 and stay.
    v.push_back(sec(72, 1, 2500, {exits()}, "exits (final)"));
    // Replaces most of what sections 33, 44, 47 and 49 gave for objects from 187 up. It has no
    // armour value, visibility or keyword field, so those cells keep what the earlier sections put
    // there. The name is a plain Line without the keyword_copy flag.
    v.push_back(sec(73, 187, 300,
                    {line("name", name), line("description", description), num("hit points", hit_points),
                     num("power", power), num("value", value), num("experience", experience),
                     num("location", location)},
                    "objects 187..300"));
    v.push_back(sec(74, 1, 2500, {room_line()}, "room descriptions (final)"));
    return f;
}

FileLayout file(const char* name, std::vector<Section> sections) {
    FileLayout f;
    f.file_name = name;
    f.sections = std::move(sections);
    return f;
}

}  // namespace

// --- layout arithmetic -------------------------------------------------------------------
int Section::lines_per_record() const {
    // Adds up the lines of the fields instead of counting the fields, because an exits field
    // covers six lines.
    int n = 0;
    for (const Field& f : fields) n += f.lines();
    return n;
}

int FileLayout::first_line(int number) const {
    int line_no = 1;
    for (const Section& s : sections) {
        if (s.number == number) return line_no;
        line_no += s.lines();
    }
    return 0;
}

int FileLayout::lines() const {
    int n = 0;
    for (const Section& s : sections) n += s.lines();
    return n;
}

// The pointer leads into this layout's own vector, so it lasts only as long as the layout and its
// list of sections stay unchanged. The result is null for an unknown number.
const Section* FileLayout::section(int number) const {
    for (const Section& s : sections)
        if (s.number == number) return &s;
    return nullptr;
}

// --- the files -----------------------------------------------------------------------------
const FileLayout& ulti_dat() {
    // A function-local static is built once, on the first call, whatever the order in which other
    // globals start up. References and section pointers taken from it stay valid while the program
    // runs.
    static const FileLayout f = make_ulti();
    return f;
}

const FileLayout& thor_dat() {
    static const FileLayout f = file("thor.dat", {sec(1, 1, 35, {line("THOR line", thor)}, "THOR lines")});
    return f;
}

const FileLayout& events_dat() {
    static const FileLayout f =
        file("events.dat", {sec(1, 1, 1,
                                {num("bar closed flag", bar_closed), num("shop closed flag", shop_closed),
                                 num("dim moonlight flag", dim_moonlight),
                                 num("inventory function flag", inventory_function),
                                 num("exposure counter", exposure)},
                                "calendar flags")});
    return f;
}

const FileLayout& shell_dat() {
    static const FileLayout f = file("shell.dat", {sec(1, 1, 1, {num("magic shell", magic_shell)}, "magic shell"),
                                                   sec(2, 1, 15, {line("class text", class_text)}, "class texts"),
                                                   sec(3, 1, 1, {num("Pegasus tamed", pegasus_tamed)}, "Pegasus")});
    return f;
}

const FileLayout& weap_dat_first() {
    // Shares its file name and first section with weap_dat, and covers just the beginning of that
    // file. A change to the first section there must be made here too.
    static const FileLayout f =
        file("weap.dat", {sec(1, 1, 1, {num("cursed weapon power", cursed_power)}, "cursed weapon")});
    return f;
}

const FileLayout& weap_dat() {
    static const FileLayout f =
        file("weap.dat", {sec(1, 1, 1, {num("cursed weapon power", cursed_power)}, "cursed weapon"),
                          sec(2, obj::kFirstThing, obj::kLastWorldThing, {num("power", power)}, "weapon powers")});
    return f;
}

const FileLayout& tvext_dat() {
    static const FileLayout f =
        file("tvext.dat", {sec(1, 6000, 6006, {room_line()}, "room descriptions"),
                           sec(2, 6000, 6006, {exits()}, "exits")});
    return f;
}

const FileLayout& ulti2_dat() {
    // All 3001 texts come first and then all the exits, unlike the alternating rooms of section 71
    // in ulti.dat. The start-up reads this file after ulti.dat, so rooms 2600..2621 end up with
    // the texts and exits given here.
    static const FileLayout f =
        file("ulti2.dat", {sec(1, 2501, 5501, {room_line()}, "room descriptions"),
                           sec(2, 2501, 5501, {exits()}, "exits"), sec(3, 1, 1, {unused_line()}, "not used")});
    return f;
}

const FileLayout& tv2_mrc() {
    static const FileLayout f =
        file("tv2.mrc", {sec(1, 1, 1, {num("barbarian following", barbarian)}, "barbarian following")});
    return f;
}

const FileLayout& exp_dat() {
    static const FileLayout f = file(
        "exp.dat", {sec(1, 1, 35, {line("command", exp_command), line("reply", exp_reply)}, "command replies")});
    return f;
}

const FileLayout& skills_dat() {
    // This layout is also used for writing at start-up: when the file is missing, read_skills_dat
    // sets the four skills to 0 and writes them through it, one per line.
    static const FileLayout f =
        file("skills.dat", {sec(1, 1, 1,
                                {num("thrust skill", thrust), num("counter skill", counter),
                                 num("flee skill", flee), num("defend skill", defend)},
                                "combat skills")});
    return f;
}

const FileLayout& exams_dat() {
    static const FileLayout f =
        file("exams.dat",
             {sec(1, 1, 137, {num("room", exam_room), line("command", exam_command), line("reply", exam_reply)},
                  "room replies")});
    return f;
}

const FileLayout& locate_wpn() {
    // The locations of all custom objects come first, followed by a value and power pair for each,
    // so an object's numbers do not stand together.
    static const FileLayout f =
        file("locate.wpn", {sec(1, kCustomFirst, kCustomLast, {num("location", location)}, "locations"),
                            sec(2, kCustomFirst, kCustomLast, {num("value", value), num("power", power)},
                                "values and powers")});
    return f;
}

const FileLayout& tv_esp() {
    static const FileLayout f =
        file("TV.ESP", {sec(1, 1, 996, {room_line()}, "room descriptions")});
    return f;
}

const std::vector<const FileLayout*>& all_files() {
    // Holds weap_dat but not weap_dat_first, whose single number is already part of it. The custom
    // weapon file is absent because its number of lines depends on the names in use, which a
    // FileLayout cannot express.
    static const std::vector<const FileLayout*> v = {
        &thor_dat(),  &ulti_dat(), &events_dat(), &shell_dat(),  &weap_dat(),   &tvext_dat(), &ulti2_dat(),
        &tv2_mrc(),   &exp_dat(),  &skills_dat(), &exams_dat(),  &locate_wpn(), &tv_esp()};
    return v;
}

// --- writing -------------------------------------------------------------------------------
namespace {

// The noreturn mark matters in field_piece, where the Text case ends in a call to this function
// inside a catch and has no return after it.
[[noreturn]] void refuse(const Field& f, int index, const std::string& why) {
    throw std::invalid_argument(std::string(f.what) + " of " + std::to_string(index) + ": " + why);
}

std::string checked_line(const Field& f, int index, const std::string& t) {
    // A break inside the text would make two lines out of one, and a reader would then take each
    // following line for the wrong field.
    if (t.find_first_of("\r\n") != std::string::npos) refuse(f, index, "a line break cannot stand in a line");
    return t;
}

std::string number_piece(const Field& f, int index, long long v) {
    // The range is checked before the number is turned into text, so a value outside its field
    // stops the writing with the field and index named. The value is taken as long long, which
    // holds an int16_t cell without change.
    if (v < f.lo || v > f.hi)
        refuse(f, index, std::to_string(v) + " is outside " + std::to_string(f.lo) + ".." + std::to_string(f.hi));
    return text_num(v) + " ";
}

std::string field_piece(const Field& f, GameState& s, int index) {
    switch (f.enc) {
    case Enc::Number:
        return number_piece(f, index, f.number ? *f.number(s, index) : 0);
    case Enc::Text: {
        // Both arms give a std::string value, so t is bound to a copy, and the reference keeps
        // that copy alive to the end of the case.
        const std::string& t = f.text ? *f.text(s, index) : std::string();
        // encode_text_field does not look for line breaks, so they are refused here first. Its own
        // complaint does not know the field or index, which is why it is caught below and raised
        // again through refuse.
        if (t.find_first_of("\r\n") != std::string::npos) refuse(f, index, "a line break cannot stand in a field");
        try {
            return encode_text_field(t);
        } catch (const std::invalid_argument& e) {
            refuse(f, index, e.what());
        }
    }
    case Enc::Line:
        if (f.shared) return checked_line(f, index, f.shared(s, index)->str());
        return checked_line(f, index, f.text ? *f.text(s, index) : std::string());
    case Enc::Exits: {
        std::string out;
        for (int d = 1; d <= 6; ++d) {
            // Breaks go between the six numbers but not after the last, since write_file adds the
            // one that ends the field.
            if (d > 1) out += "\r\n";
            out += number_piece(f, index, s.exits.at(index)[d]);
        }
        return out;
    }
    }
    return {};
}

}  // namespace

std::string encode_text_field(const std::string& t) {
    // A comma would otherwise split the field, and a leading space or quote would not stand as
    // part of the text. So wolf stays wolf, and wolf, grey gets quotes around it. A quote further
    // in, as in the "old" wolf, needs none.
    bool quote = t.find(',') != std::string::npos || (!t.empty() && (t[0] == ' ' || t[0] == '"'));
    if (!quote) return t;
    // Reached only for a text that needs quotes: a double quote inside would end the quoted field
    // early, as the format here has no escape. A text beginning with a quote is therefore refused
    // even without a comma.
    if (t.find('"') != std::string::npos)
        throw std::invalid_argument("a text field cannot hold both a comma and a double quote");
    return "\"" + t + "\"";
}

// Builds the whole text in memory and touches no file. A value that cannot be written throws
// before anything is returned, so the caller has no half-made content to store.
std::string write_file(const FileLayout& f, const GameState& cs) {
    // The accessors hand out addresses; the writer only reads through them.
    GameState& s = const_cast<GameState&>(cs);
    std::string out;
    out.reserve(static_cast<size_t>(f.lines()) * 16);
    bool open = false;
    for (const Section& sec : f.sections)
        for (int index = sec.first; index <= sec.last; ++index)
            for (const Field& fld : sec.fields) {
                // A same_line field joins the one before it with a comma and starts no line of its
                // own.
                if (fld.same_line) {
                    out += ',';
                } else {
                    // The break is put before each new line except the first, and one more follows
                    // the last. Four one-line fields thus give three breaks between them and one
                    // at the end; a layout without records gives an empty string.
                    if (open) out += "\r\n";
                    open = true;
                }
                out += field_piece(fld, s, index);
            }
    if (open) out += "\r\n";
    return out;
}

std::string write_custom_wpn(const GameState& s) {
    std::string out = number_line(0);
    // Serves only to label a refused line, so its null accessor is never called.
    Field name_field = line("name", nullptr);
    for (int n = kCustomFirst; n <= kCustomLast; ++n) {
        // Slots without a name are left out, except kCustomLast, which is written even when empty.
        // The numbered records therefore always end with that number, and the keywords follow
        // directly after it.
        if (n < kCustomLast && s.object_name[n].empty()) continue;
        out += number_line(n);
        out += checked_line(name_field, n, s.object_name[n]) + "\r\n";
        out += checked_line(name_field, n, s.object_description[n]) + "\r\n";
    }
    // Keywords carry no slot number and are found by position alone, so unnamed slots must be
    // written here as well, as empty lines if need be.
    for (int n = kCustomFirst; n <= kCustomLast; ++n) out += checked_line(name_field, n, s.object_keyword[n]) + "\r\n";
    return out;
}

}  // namespace ostrel::layout
