// The load screen and everything a load does, from the name prompt to the welcome screen.
#include <algorithm>
#include <cstdlib>
#include <optional>

#include "common/fields.h"
#include "common/file_error.h"
#include "common/numbers.h"
#include "game/game.h"
#include "time/calendar.h"
#include "persist/character_files.h"
#include "persist/password.h"
#include "persist/saved_game.h"
#include "persist/saves.h"
#include "shell/startup.h"
#include "world/data_files.h"
#include "world/objects.h"
#include "world/strings.h"

namespace ostrel {

namespace {

constexpr int kMaxHeroes = 19;  // the hero tables hold 20, one of them the character's

void put_at(Game& g, int col, int row, std::string_view text, int colour) {
    g.con.locate(col, row);
    g.con.put(text, colour);
}

void press_any_key_at_row_24(Game& g, const char* text) {
    put_at(g, 1, 24, text, 13);
    g.con.wait_key();
    g.con.cls();
}

// The notice tells that a master password exists, never what it is: shown to whoever sits
// at the load screen, it would open every character in the directory.
void master_password_notice(Game& g) { g.con.say(resource_text(8043), 11); }

// Each key echoed as a star in colour 12 from column 17 of row 3.  The password itself
// never reaches the screen.  Empty when the player backs out with Escape.
std::optional<std::string> read_password(Game& g) {
    Console& con = g.con;
    con.locate(1, 3);
    con.put("Enter password:", 15);
    con.locate(17, 3);
    const int old = con.fg();
    con.color(12);
    LineResult r = con.edit_line({.secret = true, .escape_ends = true});
    con.color(old);
    if (r.escaped) return std::nullopt;
    return std::move(r.text);
}

bool carried_or_with_faldor(int16_t c) {
    return c == loc::kCarried || c == loc::kWielded || c == loc::kWorn || c == loc::kInBag || is_with_faldor_code(c);
}

void recount_carried_7_to_60(GameState& s) {
    s.carried_count = 0;
    for (int n = 7; n <= 60; ++n) {
        int16_t c = s.object_location[n];
        if (c == loc::kCarried || c == loc::kWielded || c == loc::kWorn) ++s.carried_count;
    }
}

void show_new_password(Game& g) {
    put_at(g, 1, 19, "Your new password is: " + g.settings.default_password, 10);
    put_at(g, 1, 21, "Press any key after you have memorized it...", 13);
    g.con.wait_key();
}

// A character from before the current layout gets the default password, Faldor's files,
// a fresh calendar and a saved game in the current layout.
void give_current_layout(Game& g) {
    GameState& s = g.s;
    s.password_line = password_digest(g.settings.default_password, g.settings.password_cost);
    region_file_creation(g);
    calendar_reset(g);
    show_new_password(g);
    g.files.write(character_file(s.character_name, ext::kSavedGame), saved_game_text(s, s.password_line));
}

// The legacy character file: read, converted, saved in the current layout, and then
// saved again under the name and password the player gives.
Flow convert_legacy(Game& g, const std::string& legacy_file, const std::string& content) {
    GameState& s = g.s;
    // The files are named by the name typed, whatever the old file says.
    s.loaded_name = s.name_as_typed;
    SavedGameRead r;
    try {
        read_legacy_character(legacy_file, content, r);
    } catch (const FileError& e) {
        if (e.number == kErrInputPastEnd) apply_legacy_character(s, r);
        throw;
    }
    apply_legacy_character(s, r);
    s.character_name = s.name_as_typed;
    recount_carried_7_to_60(s);
    give_current_layout(g);
    // Only now that the current layout is safely written does the old file go.
    g.files.remove(legacy_file);
    put_at(g, 1, 21, "Fixed pre-0.095 version character. Password is: Harbeck", 11);
    g.con.newline();
    s.upgrade_in_progress = 1;
    return save_the_game(g);
}

enum class Version { Current, NotFound, Converted };

// Which file the name leads to.  Empty files are deleted on the way.
Version version_check(Game& g, Flow& converted) {
    GameState& s = g.s;
    const std::string sav = character_file(s.character_name, ext::kSavedGame);
    const std::string legacy = character_file(s.character_name, ext::kLegacy);
    const long long sav_size = g.files.size(sav);
    // Something there that is not a file (a directory, a FIFO) is named, not taken as missing.
    if (sav_size < 0) (void)g.files.read(sav);
    if (sav_size == 0) g.files.remove(sav);
    if (sav_size > 3000) return Version::Current;
    const long long legacy_size = g.files.size(legacy);
    if (legacy_size < 0) (void)g.files.read(legacy);
    if (sav_size > 0) {
        // A small saved game is read (the line count sorts out older layouts) unless a
        // legacy file beside it has still to be converted.
        if (legacy_size <= 0) return Version::Current;
    } else {
        if (legacy_size == 0) g.files.remove(legacy);
        if (legacy_size <= 0) return Version::NotFound;
    }
    converted = convert_legacy(g, legacy, g.files.read_required(legacy));
    return Version::Converted;
}

}  // namespace

namespace {

// A name that is no character's: a first player learns what there is to load.
void newcomer_line(Game& g) {
    const bool demo = g.files.exists("Demo.sav");
    g.con.say(demo ? "Try Demo (password demo), or make your own: ostrel --new-character NAME"
                   : "Make a character first: ostrel --new-character NAME",
              7);
}

}  // namespace

void put_hero_list_title(Game& g) {
    g.con.locate(15, 1);
    g.con.put("* ", 6);
    g.con.put("Thornvale PC: Edrahanmaster's Hero List ", 14);
    g.con.put("*", 6);
}

void put_hero_list_header(Game& g, const char* last_column) {
    g.con.locate(1, 3);
    const char* const header[] = {"===", "(Pos)",      "===", "(Character)", "===", "(MaxLevel)", "===",
                                  "(MaxQuest)", "===", "(HitPoints)", "===", last_column, "====="};
    for (const char* part : header) g.con.put(part, part[0] == '=' ? 12 : g.s.text_colour);
}

namespace {

void show_hero_list(Game& g) {
    GameState& s = g.s;
    Console& con = g.con;
    std::vector<Hero> heroes;
    // Only shown, so a damaged list is named and the load goes on.
    std::string damage;
    try {
        if (auto list = g.files.read(kHeroListFile)) heroes = read_hero_list(*list, kMaxHeroes, &damage);
        if (!damage.empty()) damage += "; the heroes from there on are not shown.";
    } catch (const FileError& e) {
        damage = e.describe() + "; the hero list is not shown.";
    }
    const size_t shown = heroes.size();
    heroes.push_back(Hero{s.character_name, text_num(s.level), text_num(s.max_hit_points), text_num(s.quest_number),
                          text_num(s.kills)});

    put_hero_list_title(g);
    put_at(g, 15, 2, kHeroListRule, 10);
    put_hero_list_header(g, "(MaxKills)");

    std::stable_sort(heroes.begin(), heroes.end(),
                     [](const Hero& a, const Hero& b) { return line_number(a.level).value > line_number(b.level).value; });
    auto as_number = [](const std::string& t) { return text_num(line_number(t).whole); };
    // Row by row, so the list also reads in order as text.  Eight rows are numbered; the
    // list shows as many heroes as the file holds, from row 4 down.
    const int rows = std::max(8, static_cast<int>(shown));
    for (int i = 1; i <= rows; ++i) {
        con.locate(1, 3 + i);
        if (i <= 8) {
            con.put("    (", 11);
            con.put(bare_num(i), 7);
            con.put(")", 11);
        }
        if (static_cast<size_t>(i) > shown) continue;
        const Hero& h = heroes[static_cast<size_t>(i - 1)];
        const int row = 3 + i;
        const bool mine = h.name == s.character_name;
        const int colour = mine ? 7 : 15;
        put_at(g, 13, row, h.name, colour);
        put_at(g, 29, row, mine ? h.level : as_number(h.level), colour);
        put_at(g, 42, row, mine ? h.quest : as_number(h.quest), colour);
        put_at(g, 55, row, mine ? h.max_hit_points : as_number(h.max_hit_points), colour);
        put_at(g, 68, row, mine ? h.kills : as_number(h.kills), colour);
    }
    if (!heroes.empty() && heroes[0].name == "Kestel" && s.character_name == "Kestel" &&
        line_number(heroes[0].level).value >= 17) {
        con.locate(5, 4);
        con.put("(", 11);
        con.put("1", 14);
        con.put(")", 11);
        con.put(" +--- YAY! Kestel the Immortal! (Are you really him?) .............. ---+", 7);
    }
    con.newline();
    if (!damage.empty()) put_at(g, 1, 23, damage, 12);
}

void welcome_screen(Game& g) {
    GameState& s = g.s;
    Console& con = g.con;
    if (s.text_colour <= 0 || s.text_colour > 15) con.color(15, 0);
    con.show_cursor(true);
    s.loaded_at_start_up_flag = 0;
    con.say("Thornvale PC: Ostrel Road", 7);
    con.say(std::string("Version ") + kVersionNumber, 13);
    con.say(kVersionDate, 11);
    con.newline();
    con.say("Welcome back!", 10);
    con.newline();
    con.say("Type 'version' at the prompt to see recent changes", 10);
    con.newline();
    con.say("Latest version:", 10);
    con.say(g.settings.latest_version_address, 13);
    con.newline();
    con.say("For extended help functions, enter 'hint' at the prompt.", 14);
    con.newline();
    if (s.text_colour >= 1 && s.text_colour <= 15) con.color(s.text_colour);
}

}  // namespace

Flow load_screen(Game& g) {
    GameState& s = g.s;
    Console& con = g.con;
    if (s.load_from_play)
        s.load_from_play = 0;
    else
        s.loaded_at_start_up_flag = 1;
    for (;;) {
        if (s.return_to_title_flag) {
            s.return_to_title_flag = 0;
            con.newline();
            con.say("Press any key...", 14);
            con.wait_key();
            con.cls();
            return Flow::TitleSequence;
        }
        con.cls();
        if (!g.settings.master_password.empty()) {
            master_password_notice(g);
            con.pause(2440);
            con.cls();
        }
        con.color(15);
        con.show_cursor(true);
        con.locate(1, 2);
        con.print("Enter saved character's name: ");
        con.color(14);
        LineResult typed = con.edit_line({.escape_ends = true});
        con.color(15);
        // Escape or an empty name backs out to the title.
        if (typed.escaped || typed.text.empty()) {
            con.cls();
            return Flow::TitleSequence;
        }
        const std::string name = std::move(typed.text);
        s.character_name = name;
        s.name_as_typed = name;
        // A name that cannot be a character's file is not looked for at all.
        if (!valid_character_name(name)) {
            con.say("File not found.", 12);
            newcomer_line(g);
            s.return_to_title_flag = 1;
            continue;
        }
        // One window per character: two playing it would each save over the other.
        if (!g.files.claim_character(name)) {
            con.say(name + " is being played in another window.", 12);
            s.return_to_title_flag = 1;
            continue;
        }
        // A save of this or any character that was stopped half in place is finished first.
        g.files.finish_interrupted_set();
        Flow converted = Flow::EndTurn;
        Version found;
        try {
            found = version_check(g, converted);
        } catch (const FileError& e) {
            // The character's own file is not one the game can read: said by name, and the
            // player picks again.
            if (e.number != kErrDeviceIO || !is_file_of_character(e.file, name)) throw;
            con.say(e.describe(), 12);
            s.return_to_title_flag = 1;
            continue;
        }
        switch (found) {
            case Version::NotFound:
                con.say("File not found.", 12);
                newcomer_line(g);
                s.return_to_title_flag = 1;
                continue;
            case Version::Converted: return converted;
            case Version::Current: break;
        }
        std::optional<std::string> password = read_password(g);
        if (!password) {
            con.cls();
            return Flow::TitleSequence;
        }
        Flow f = load_from_entry_test(g, *password);
        if (f != Flow::LoadScreen) return f;
    }
}

Flow load_from_entry_test(Game& g, std::string& password) {
    GameState& s = g.s;
    Console& con = g.con;
    if (password.empty() || password[0] == ' ') {
        wipe(password);
        con.newline();
        con.say("Passwords must be entered!", 14);
        con.pause(770);
        return Flow::LoadScreen;
    }
    con.show_cursor(false);
    const int placed[] = {165, 166, 157, 158, 159, 160, 182, 183, 184};
    const int16_t rooms[] = {1082, 1047, 1144, 1078, 999, 999, 1180, 1061, 1065};
    for (int i = 0; i < 9; ++i) s.object_location[placed[i]] = rooms[i];
    s.loaded_name = s.character_name;
    const std::string sav = character_file(s.loaded_name, ext::kSavedGame);

    // The file is unscrambled in memory; the disk keeps its at-rest form.
    std::string content;
    try {
        content = g.files.read_required(sav);
    } catch (const FileError& e) {
        // A saved game the game cannot read (too large, no longer a file) is named, and the
        // player picks again; nothing of it has reached the record.
        if (e.number != kErrDeviceIO) throw;
        wipe(password);
        con.say(e.describe(), 12);
        s.return_to_title_flag = 1;
        return Flow::LoadScreen;
    }
    const bool was_plain = is_plain_saved_game(content);
    if (!was_plain) content = unscramble_saved_game(content);
    s.saved_game_line_count = static_cast<int16_t>(count_lines(content));

    con.newline();
    con.say("Loading...", 11);
    SavedGameRead r;
    s.reading_saved_game = 1;
    try {
        read_saved_game(sav, content, r);
    } catch (const FileError& e) {
        // A file that runs out early is an older version: what it had stays, and the
        // error handler upgrades it.
        if (e.number == kErrInputPastEnd) {
            s.reading_saved_game = 0;
            apply_saved_game(s, r);
        }
        throw;
    }
    s.reading_saved_game = 0;

    if (r.older_layout_last_object) {
        // Older layouts hold no password: they are rewritten with the default one, and
        // the load goes on from the rewritten file with it.
        wipe(password);
        apply_saved_game(s, r);
        s.character_name = s.loaded_name;
        s.object_location[389] = 1407;
        recount_carried_7_to_60(s);
        give_current_layout(g);
        std::string default_password = g.settings.default_password;
        return load_from_entry_test(g, default_password);
    }

    // Nothing of the file reaches the record before the password has passed.
    const std::string line = r.lines[kPasswordLine - 1].text;
    const bool ok = is_master_password(password, g.settings) || password_matches(password, line);
    wipe(password);
    if (!ok) {
        con.say("Wrong password!", 12);
        con.pause(1550);
        s.return_to_title_flag = 1;
        return Flow::LoadScreen;
    }
    apply_saved_game(s, r);
    s.object_location[389] = 1407;
    // A legacy line is turned into a digest now; the next save writes it.
    s.password_line = is_legacy_password_line(line) ? upgrade_legacy_line(line, g.settings.password_cost) : line;

    con.say("Done.", 11);
    con.pause(880);
    s.home_quest_number = s.quest_number;

    for (int n = 167; n <= 171; ++n) {
        int16_t c = s.object_location[n];
        // A worn piece that has rusted is still on the body (as it is to the revival).
        if (carried_or_with_faldor(c) || c == loc::kWornRusted || c == s.current_room) continue;
        if (auto v = raw_world_number(s, 7433 + (n - 167))) s.object_location[n] = *v;
    }
    for (int n = 1; n <= 211; ++n)
        if (s.object_location[n] == loc::kCarried && (s.object_hit_points[n] > 10 || n <= 6))
            s.object_location[n] = loc::kDead;
    revive_the_monsters(g);
    const int16_t cold[] = {923, 901, 925, 926, 927};
    for (int i = 0; i < 5; ++i) s.object_location[189 + i] = cold[i];
    {
        const std::string fal = character_file(s.loaded_name, ext::kFaldorRegion);
        read_faldor_region(fal, g.files.read_required(fal), s);
        const std::string fhp = character_file(s.loaded_name, ext::kFaldorHitPoints);
        read_faldor_hit_points(fhp, g.files.read_required(fhp), s);
    }
    s.object_location[155] = 813;
    {
        int16_t c = s.object_location[202];
        bool kept = c == loc::kWielded || c == loc::kInBag || is_with_faldor_code(c) || c == loc::kHover ||
                    c == s.current_room;
        if (!kept) s.object_location[202] = 1053;
    }
    s.object_location[181] = 28;
    // Faldor joins the loaded character again, unless he fell on his sword for good:
    // following would pull him out of death into the next room.  Lost in the time warp he
    // comes back: whether he was lost is kept in no file, so a load that left him there
    // would leave him there for ever.
    const int16_t faldor_at = s.object_location[obj::kFaldor];
    if (faldor_at != loc::kDead) s.faldor_following = 1;
    s.faldor_start_count = s.faldor_carried_count;
    // At rest the file is scrambled; a plain one (after a conversion) is
    // rewritten scrambled.
    if (was_plain) g.files.write(sav, scramble_saved_game(content));
    return finish_load(g);
}

Flow finish_load(Game& g) {
    GameState& s = g.s;
    Console& con = g.con;
    if (s.loaded_at_start_up_flag && s.background_colour != 0) {
        con.color(14, s.background_colour & 15);
        for (int row = 1; row <= kRows; ++row) con.print_at(row, 1, std::string(kCols, ' '), make_attr(14, s.background_colour));
    }
    con.cls();
    con.say("Ok.", 15);
    con.pause(1280);
    // A missing module flags file leaves the flags as they are.
    if (auto flags = g.files.read(kModuleFlagsFile)) read_module_flags(*flags, s);
    s.character_name = s.name_as_typed;
    show_hero_list(g);
    press_any_key_at_row_24(g, "Press any key...");
    print_resource_text(g, 48000, 7);
    press_any_key_at_row_24(g, "Press any key to begin...");
    welcome_screen(g);
    return Flow::PostLoad;
}

}  // namespace ostrel
