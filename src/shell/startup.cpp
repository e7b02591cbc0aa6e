/*
 * Takes the game from its opening to the first room, each stage returning a Flow that says what
 * comes next. startup ends in TitleSequence, LoadScreen or Exit, title_sequence loops until a
 * saved game is chosen or the player leaves, and post_load_setup adjusts the loaded record and
 * ends in PresentRoom. All of them work on the one GameState, mostly by writing fixed values into
 * its tables, so where two steps write the same entry the later one wins and the order of calls
 * matters. prepare_world_for_load makes the same record as the reader's short path in startup,
 * without screens or keys.
 */
#include "shell/startup.h"

#include "common/fields.h"
#include "common/file_error.h"
#include "common/numbers.h"
#include "game/game.h"
#include "persist/kill_history.h"
#include "inventory/object_kinds.h"
#include "inventory/wearing.h"
#include "persist/saves.h"
#include "shell/status_bars.h"
#include "shell/stored_screen.h"
#include "time/calendar.h"
#include "world/builtin_content.h"
#include "world/data_files.h"
#include "world/objects.h"
#include "world/screen_text.h"
#include "world/strings.h"

namespace ostrel {

namespace {

constexpr const char* kWindowTitle = "Thornvale PC: Ostrel Road (The Sunken Isles)";

constexpr const char* kNewCharacterHint = "Make one with: ostrel --new-character NAME  (or ./play --new-character NAME)";

// Only a to z are moved, 'z' (122) to 'Z' (90); other key codes, kKeyNone among them, come back
// unchanged.
int upper(int k) { return (k >= 'a' && k <= 'z') ? k - 32 : k; }

// Takes the column before the row, the other way round from print_at. The colours are put back
// afterwards, the cursor is not.
void print_in(Game& g, int col, int row, std::string_view text, int fg, int bg) {
    g.con.locate(col, row);
    int ofg = g.con.fg(), obg = g.con.bg();
    g.con.color(fg, bg);
    g.con.print(text);
    g.con.color(ofg, obg);
}

// The resize also cuts: a longer text loses what is past column 80, so a bar printed on row 25
// fills exactly that row.
std::string pad80(std::string s) {
    s.resize(kCols, ' ');
    return s;
}

// The text at row 21 is drawn once and remembered in footer_shown. The one from row 22 is drawn on
// every call, which is how the Z key in title_menu shows its change.
void draw_footer(Game& g) {
    GameState& s = g.s;
    if (!s.footer_shown) {
        g.con.locate(1, 21);
        print_resource_text(g, 1777, 11);
        s.footer_shown = 1;
    }
    g.con.locate(1, 22);
    print_resource_text(g, s.widescreen ? 1779 : 1778, 11);
}

// Returns false when the player chose to exit.
bool title_menu(Game& g) {
    Console& con = g.con;
    con.cls();
    con.say("Thornvale PC: The Trials of Edrahan", 7);
    con.say("Written and kept by the Ostrel Road team", 7);
    con.locate(1, 4);
    con.say("The final continent contains a castle and some", 10);
    con.say("new places. This continent is not yet completed.", 10);
    con.show_cursor(false);
    for (int row : {12, 13}) {
        con.locate(10, row);
        con.put("[", 11);
        con.put(row == 12 ? "1" : "2", 15);
        con.put("] ", 11);
        con.put(row == 12 ? "Play this continent" : "Exit game (Quit)", 7);
    }
    draw_footer(g);
    for (;;) {
        int k = upper(con.poll_key());
        if (k == kKeyNone) continue;
        if (k == 'Z') {
            g.s.widescreen = g.s.widescreen ? 0 : 1;
            draw_footer(g);
        }
        if (k == '1') return true;
        if (k == '2') {
            con.cls();
            return false;
        }
    }
}

// On the record: the built-in content, the start values and thor.dat.
void begin_record(Game& g) {
    GameState& s = g.s;
    apply_builtin_content(s);
    set_start_values(g);
    // thor.dat is read before the error handler exists: a missing file stops the program.
    read_thor_dat(g);
    // Kept on the record from here on; program_exit shows this stored text and does not build it
    // again.
    s.goodbye_text = goodbye_text(g);
}

// On the record: the data files in their order and the values fixed after them.
void read_world_files(Game& g) {
    GameState& s = g.s;
    s.status_bar_mode = 1;
    // An exit leads one way only, so the way back is written as its own entry. post_load_setup
    // writes this pair again on the loaded record.
    s.exits[188][kEast] = 902;
    s.exits[902][kWest] = 188;
    s.lantern_fuel = 100;
    s.food_units = 600;
    s.water_units = 600;
    read_start_up_files(g);
    // Comes last so that its values win over whatever the files put in the same fields.
    apply_fixed_values_after_loading(s);
}

// On the record: the powers the first title sets.
void first_title_values(GameState& s) {
    s.object_power[137] = 12;
    s.object_power[141] = 6;
    s.object_power[142] = 7;
    // Has to follow the three powers above, so that those within the range reach base_power with
    // their new figures. The upper bound itself is not copied.
    for (int n = obj::kFirstThing; n < obj::kFirstLateThing; ++n) s.base_power[n] = s.object_power[n];
}

// On the record: what the saved-game question sets, and "y" besides.
void saved_game_question_values(GameState& s) {
    // Holds at most until post_load_setup, which sets the count to 0 and counts the things again.
    s.carried_count = 1;
    s.food_units = 600;
    s.water_units = 600;
    s.quest_number = 1;
    s.exits[899][kDown] = 187;
    s.exits[900][kSouth] = 899;
    s.object_location[obj::kSoulblade] = loc::kShopStock;
}
// Runs only when a saved game is going to be loaded; the "n" answer in title_sequence passes it
// by.
void load_chosen_values(GameState& s) {
    s.faldor_following = 1;
    detective_setup(s);
}

// The loading page while the data files are read.
void load_world(Game& g) {
    show_stored_screen(g.con, 99);
    g.con.pause(880);
    g.con.cls();
    show_stored_screen(g.con, 99);
    // Put up before the files are read, so the notice stands during the wait. make_attr packs the
    // colours as 15 + 4 * 16 = 79.
    g.con.print_at(25, 1, pad80("Please wait...Loading data structures"), make_attr(15, 4));
    read_world_files(g);
    g.con.locate(1, 1);
    int ofg = g.con.fg(), obg = g.con.bg();
    g.con.color(9, 0);
    g.con.print("The changes have been loaded.");
    g.con.color(ofg, obg);
    g.con.newline();
    g.con.pause(550);
}

// A number 1..995 for a thing the set-up scatters; 105, 205, 305 and 405 would read as worn
// or carried, so they take it out of play (995) instead.  A written region leaves numbers
// without a room, and a thing put there could never be reached: such a number is drawn
// again a few times, then the next room up is taken (995 at the latest).
int16_t scatter_place(Game& g) {
    // The first draw and up to 20 more come from the game's generator, so the number of draws used
    // depends on which rooms have a description. The last loop then climbs from the first number.
    // If that was 100 and rooms 100 to 104 have no description, k = 5 gives 105, which place turns
    // into 995, and the search ends there. Since 995 fits without a description, the climb stops
    // there at the latest and does not wrap round to 1.
    const auto place = [](int r) { return (r == 105 || r == 205 || r == 305 || r == 405) ? 995 : r; };
    const auto fits = [&](int r) { return r == 995 || !g.s.room_description[static_cast<size_t>(r)].empty(); };
    const int first = place(g.rng.draw(995));
    int r = first;
    for (int tries = 0; tries < 20 && !fits(r); ++tries) r = place(g.rng.draw(995));
    for (int k = 0; k < 995 && !fits(r); ++k) r = place(1 + (first - 1 + k) % 995);
    return static_cast<int16_t>(r);
}

}  // namespace

// Used on the way to a load by way of load_chosen_values, and may be run more than once, since it
// only assigns fixed values.
void detective_setup(GameState& s) {
    const int d = obj::kFunkydog;
    s.object_location[d] = 809;
    s.object_hit_points[d] = 500;
    s.object_max_hit_points[d] = 250;
    s.object_value[d] = 125;
    s.object_experience[d] = 750;
    s.object_visibility[d] = 0;
    s.object_name[d] = "Detective Funkydog";
    s.object_keyword[d] = "detective";
    s.object_description[d] = "This is Inspector Funkydog. He's one of Edrahan's best detectives.";
    // Replaces the whole row, so room 809 keeps a single way out, to room 3; the next line makes
    // the way back from there.
    s.exits[809] = {0, 0, 3, 0, 0, 0, 0};
    s.exits[3][kNorth] = 809;
    // An amount already on the record is kept; only a zero is filled in.
    if (s.starting_loan == 0) s.starting_loan = 6000;
}

namespace {

// The news and the introduction.  Returns after the player has read or skipped them.
void news_and_introduction(Game& g) {
    GameState& s = g.s;
    Console& con = g.con;
    con.cls();
    con.say(s.alias_texts[1], 14);
    con.newline();
    for (int i = 2; i <= 12; ++i) con.say(s.alias_texts[i], s.text_colour);
    g.con.print_at(25, 1, pad80("  News of the isles: the roads are open, the taverns are full."), make_attr(14, 4));
    print_in(g, 1, 21, "Press Enter...(or S if you use a screen reader)", 14, 0);
    for (;;) {
        int k = con.poll_key();
        // Leaves before the colours are changed for the framed page, so there is nothing to put
        // back.
        if (k == 's' || k == 'S') return;
        if (k == kKeyEnter) break;
    }
    // The framed introduction.
    int ofg = con.fg(), obg = con.bg();
    // The colours are set before the screen is cleared, so that the blanks take the background of
    // the frame.
    con.color(14, 1);
    con.cls();
    // Code page 437 double-line characters: a corner, 78 bars and a corner make up the 80 columns.
    // The sides below fill rows 2 to 22 and the bottom edge is row 23.
    g.con.print_at(1, 1, std::string("\xC9") + std::string(78, '\xCD') + "\xBB", make_attr(14, 1));
    for (int r = 2; r <= 22; ++r) g.con.print_at(r, 1, "\xBA" + std::string(78, ' ') + "\xBA", make_attr(14, 1));
    g.con.print_at(23, 1, std::string("\xC8") + std::string(78, '\xCD') + "\xBC", make_attr(14, 1));
    // The 19 lines go on rows 3 to 21 from column 5, inside the frame. A line has 75 columns
    // before it would write over the right-hand border in column 80.
    for (int i = 0; i <= 18; ++i) print_in(g, 5, 3 + i, s.intro_lines[i], 7, 1);
    print_in(g, 32, 2, "Ostrel Road", 14, 1);
    g.con.print_at(24, 1, pad80("  Ostrel Road is free to play and free to share."), make_attr(14, 4));
    g.con.print_at(25, 1, pad80("  Thornvale PC - the isles await."), make_attr(4, 14));
    print_in(g, 65, 22, "PRESS ENTER!", 9, 1);
    con.wait_key();
    con.color(ofg, obg);
}

}  // namespace

std::string goodbye_text(const Game& g) {
    // The doubled backslash puts a real backslash and the letter e into the text as a mark between
    // its parts; it is not an escape character.
    const char* sep = " \\e ";
    return std::string("THORNVALE PC") + sep + "" + sep + "Thanks for playing 'Ostrel Road'!" + sep + "" + sep +
           "Homepage: " + g.settings.web_address + sep + "" + sep + "Version Number: " + kVersionNumber + sep +
           "Version Date: " + kVersionDate;
}

void set_start_values(Game& g) {
    GameState& s = g.s;
    s.gold = 1000;
    s.hit_points = 200;
    s.max_hit_points = 200;
    s.magic_points = 50;
    s.max_magic_points = 50;
    s.level = 1;
    s.clock = 0;
    s.lantern_fuel = 100;
    s.text_colour = 15;
    s.verb_table[27] = "demand";
    s.verb_table[28] = "give";
    // Empties the full exit rows of 6000 to 6006 before the data files are read. The way in from
    // room 826 is made later, in post_load_setup.
    for (int r = 6000; r <= 6006; ++r) s.exits[r] = {};
    s.status_message = "Smile! :)";
    s.planet_names = {"", "Venus", "Mars", "Dias", "Neptune", ""};
}

Flow startup(Game& g) {
    g.con.set_title(kWindowTitle);
    // What was wrong with the settings reaches the player, not only a log they never see.
    if (!g.settings.problems.empty()) {
        std::vector<std::string> lines = g.settings.problems;
        // Works on a copy, so the heading and the closing line do not end up in the settings' own
        // list of problems.
        lines.insert(lines.begin(), "The settings file was not read as written; defaults stand in:");
        lines.push_back("Press any key");
        g.con.message_box("Ostrel Road: Settings", lines);
    }
    // The same for the player's options file; its lines are named without the directory,
    // which --paths shows.
    if (!g.settings.option_problems.empty()) {
        std::vector<std::string> lines{"Your options file was read without these lines:"};
        for (const std::string& p : g.settings.option_problems) {
            // The last place the file name occurs is taken, so a directory with the same name in
            // it is still cut off. A problem that does not hold the name is shown whole.
            const size_t at = p.rfind(kOptionsFile);
            for (std::string& part : split_lines(break_lines(at == std::string::npos ? p : p.substr(at), 74)))
                lines.push_back(std::move(part));
        }
        lines.push_back("Press any key");
        g.con.message_box("Ostrel Road: Options", lines);
    }
    // Both ways below build on this record, and it needs g.settings already read, because the
    // goodbye text takes the web address from there.
    begin_record(g);
    if (g.settings.plain && g.settings.options.reader_straight_to_load) {
        // A reader who asked for it goes straight to naming the character: the screens,
        // the story and the news before it are left out, the values they set are not.
        read_world_files(g);
        // The same setters in the same order as title_sequence runs them up to a "y", so a game
        // loaded from here starts from the same record.
        first_title_values(g.s);
        apply_object_definitions(g.s);
        saved_game_question_values(g.s);
        load_chosen_values(g.s);
        g.con.cls();
        g.con.say("Ostrel Road. Straight to the load, as your options file asks.", 7);
        return Flow::LoadScreen;
    }
    show_stored_screen(g.con, 88);
    g.con.wait_key();
    g.con.cls();
    // Asked before load_world, so a player who leaves here does not wait for the data files.
    if (!title_menu(g)) return Flow::Exit;
    load_world(g);
    return Flow::TitleSequence;
}

void prepare_world_for_load(Game& g) {
    begin_record(g);
    read_world_files(g);
    first_title_values(g.s);
    apply_object_definitions(g.s);
    saved_game_question_values(g.s);
    load_chosen_values(g.s);
}

// Expects the data files to have been read already, as load_world does before startup returns
// TitleSequence.
Flow title_sequence(Game& g) {
    GameState& s = g.s;
    Console& con = g.con;
    // An "n" to the saved-game question comes back here, so the setters below must bear being run
    // again on a record they have already changed.
    for (;;) {
        // Splash and first title.
        con.splash("Thornvale PC: Ostrel Road", "A region of the Sunken Isles");
        con.pause(770);
        first_title_values(s);
        con.cls();
        show_stored_screen(con, 1);
        // Row 24 is laid in three pieces that meet: 18 blanks in columns 1 to 18, the 40
        // characters of the prompt in 19 to 58, and five blanks in 59 to 63.
        print_in(g, 1, 24, std::string(18, ' '), 14, 0);
        print_in(g, 19, 24, "Press SPACEBAR to continue, 'Q' Quits...", 0, 14);
        print_in(g, 59, 24, std::string(5, ' '), 14, 0);
        for (;;) {
            int k = con.poll_key();
            if (k == kKeyEscape || k == 'q' || k == 'Q') {
                con.cls();
                return Flow::Exit;
            }
            if (k == ' ') break;
        }
        // The story screen.
        if (show_story_screen(g)) return Flow::ExitQuiet;
        apply_object_definitions(s);
        news_and_introduction(g);
        // The saved-game question.
        con.cls();
        // Set before the question is asked, so these values hold for either answer; "y" adds those
        // of load_chosen_values.
        saved_game_question_values(s);
        g.con.print_at(25, 1, pad80("  Your character waits where you left it."), make_attr(14, 4));
        con.locate(1, 1);
        con.put("Saved game? <y/n>:", 15);
        con.show_cursor(true);
        for (;;) {
            int k = con.poll_key();
            if (k == 'y') {
                load_chosen_values(s);
                // The question takes up columns 1 to 18, so the answer at column 20 stands one
                // blank away from it.
                print_in(g, 20, 1, "Yes", 7, con.bg());
                con.newline();
                return Flow::LoadScreen;
            }
            if (k == 'n') {
                print_in(g, 20, 1, "No", 7, con.bg());
                con.newline();
                con.pause(440);
                con.say("This module cannot create new characters...", 13);
                // A new player needs to know where characters come from.
                con.say(kNewCharacterHint, 7);
                con.pause(1440);
                con.cls();
                break;  // back to the first title
            }
        }
    }
}

// The first list fills 81 to 85 and the second 151 to 155, in order: 81 goes to 263 and 84 to 258.
// A list that changes its length needs its loop bound changed too.
void place_village_folk(GameState& s) {
    const int16_t villagers[] = {263, 262, 262, 258, 262};
    for (int i = 0; i < 5; ++i) s.object_location[81 + i] = villagers[i];
    s.object_location[30] = 2820;
    const int16_t guards[] = {813, 812, 812, 813, 813};
    for (int i = 0; i < 5; ++i) s.object_location[151 + i] = guards[i];
    s.object_location[obj::kFaldor] = 2;
}

// Writes the figures and names only; where the blade lies is settled by post_load_setup right
// after this call.
void define_soulblade(GameState& s) {
    const int sb = obj::kSoulblade;
    s.object_description[sb] = "The ancient Soulblade!";
    s.object_name[sb] = "Soulblade";
    s.object_keyword[sb] = "soulblade";
    s.object_power[sb] = 23;
    s.object_hit_points[sb] = 30;
    s.object_value[sb] = 25000;
    s.object_experience[sb] = 0;
}

// 197, 199 and 203 get a new keyword and keep their names; only 189 is given all three texts.
void name_the_blades(GameState& s) {
    s.object_keyword[197] = "firesword";
    s.object_keyword[199] = "iceblade";
    s.object_keyword[203] = "gomensword";
    s.object_name[189] = "icecube";
    s.object_keyword[189] = "icecube";
    s.object_description[189] = "A small icecube.";
}

// The options the saved game does not keep come from the player's options file: what a
// player switched off stays off from one game to the next.
void apply_player_options(Game& g) {
    GameState& s = g.s;
    const PlayerOptions& o = g.settings.options;
    // This flag and the next run opposite to their options: verbose on gives verbose_mode 0, and
    // more on gives no_more_flag 0. The status bars are not turned round.
    s.verbose_mode = o.verbose ? 0 : 1;
    s.no_more_flag = o.more ? 0 : 1;
    s.status_bar_mode = o.status_bars ? 1 : 0;
    if (o.figures_prompt)
        s.prompt_text = figures_prompt(s);
    else
        s.prompt_text.clear();
}

// Must run after the saved game is on the record, since it decides from the loaded places what is
// kept and what is moved. The tests against current_room have to stay ahead of the point where the
// hero is put in room 2201, or things lying beside the hero would be judged by the wrong room.
Flow post_load_setup(Game& g) {
    GameState& s = g.s;
    apply_player_options(g);
    s.last_victory = 37;
    s.save_point_room = s.current_room != 0 ? s.current_room : int16_t{1};  // before the load moves the player
    prepare_kill_history(g);
    s.compute_item_flags();
    // The flag is used up here: it moves 90 to room 11 once and is then cleared.
    if (s.pegasus_tamed) s.object_location[90] = 11;
    s.pegasus_tamed = 0;
    s.object_location[196] = 5;
    s.exits[826][kEast] = 6000;
    s.object_location[125] = 568;
    {
        int16_t k = s.object_location[obj::kDoorKey];
        // Besides the places on the hero or with Faldor, a room counts when its number is not
        // above the hero's own: with the hero in room 300, a key in room 250 stays. A key in a
        // higher room goes to the shop.
        bool kept = is_carried_code(k) || k == loc::kInBag || k == loc::kHover || is_with_faldor_code(k) ||
                    (k > 0 && k <= s.current_room);
        if (!kept) s.object_location[obj::kDoorKey] = loc::kShopStock;
    }
    read_custom_wpn(g);
    read_locate_wpn(g);
    // Stricter than the test for the door key: of the rooms, only the one the hero is in keeps a
    // thing. It follows the two file reads, so a place they give to one of these numbers is tested
    // as well.
    for (int n = 219; n <= 299; ++n) {
        int16_t c = s.object_location[n];
        bool kept = c == loc::kCarried || c == loc::kWielded || c == loc::kWieldedCursed || c == loc::kHover ||
                    is_with_faldor_code(c) || c == loc::kInBag || c == s.current_room || c == loc::kShopStock;
        if (!kept) s.object_location[n] = loc::kOutOfPlay;
    }
    // Folds zero and all negative places into kDead, because the later loops look for that one
    // value.
    for (int n = 301; n <= 500; ++n)
        if (s.object_location[n] <= 0) s.object_location[n] = loc::kDead;
    s.exits[445][kNorth] = 2501;
    s.exits[568][kEast] = 8000;
    s.exits[998][kSouth] = 996;
    s.carried_count = 0;
    // Counts afresh from the places, whatever the record said. Things in the bag or with Faldor
    // are not in the sum, and the result is capped at kCarryLimit further down.
    for (int n = obj::kFirstThing; n <= obj::kLastThing; ++n) {
        int16_t c = s.object_location[n];
        if (c == loc::kCarried || c == loc::kWielded || c == loc::kWorn || c == loc::kWornRusted) ++s.carried_count;
    }
    s.exits[422][kWest] = 421;
    place_village_folk(s);
    s.exits[188][kNorth] = 827;
    s.exits[827][kSouth] = 188;
    s.exits[902][kWest] = 188;
    s.exits[188][kEast] = 902;
    if (s.advanced_spell_tier > 4) s.advanced_spell_tier = 4;

    define_soulblade(s);
    const int sb = obj::kSoulblade;
    {
        // Has to be decided before the hero is moved, so that a blade lying in the room of the
        // saved game stays there.
        int16_t c = s.object_location[sb];
        bool kept = c == loc::kCarried || c == loc::kWielded || c == loc::kInBag || is_with_faldor_code(c) ||
                    c == s.current_room;
        if (!kept) s.object_location[sb] = loc::kShopStock;
    }
    s.exits[568][kSouth] = 7000;
    s.status_bar_suppressed = 1;
    if (s.current_room > 6999) s.current_room = 568;
    if (s.carried_count > kCarryLimit) s.carried_count = kCarryLimit;

    name_the_blades(s);
    {
        int16_t c = s.object_location[189];
        if (!(c == loc::kCarried || c == loc::kInBag || c == loc::kFaldorCarried)) s.object_location[189] = 923;
        c = s.object_location[obj::kMap];
        if (!(c == loc::kCarried || c == loc::kWielded || c == loc::kInBag)) s.object_location[obj::kMap] = loc::kShopStock;
    }
    s.object_power[obj::kFunkydog] = 12;

    // Every loaded hero begins in 2201; the room the save was made in lives on in save_point_room.
    if (s.current_room != 2201) s.current_room = 2201;
    // Must come before the quest number is raised to 100 below, after which 19 could no longer be
    // seen.
    s.object_location[180] = s.quest_number == 19 ? 793 : 860;
    s.object_location[57] = 1039;
    s.object_location[17] = 1039;
    s.object_location[obj::kMordimar] = 2214;
    if (s.object_location[obj::kBackpack] == loc::kWielded) s.object_location[obj::kBackpack] = loc::kCarried;
    // Belongs before the two loops further down that look for kDead. A dead thing without hit
    // points becomes kGone here and they pass it by; one with hit points left is given a new
    // place.
    for (int n = obj::kFirstThing; n <= obj::kLastWorldThing; ++n)
        if (s.object_location[n] == loc::kDead && s.object_hit_points[n] == 0) s.object_location[n] = loc::kGone;

    // A hero who comes with quest 19 gets home_quest_number 19, quest_number 100, and 19 in the
    // file. One already at 100 or more is left alone, so the home number is not overwritten with
    // 100.
    if (s.quest_number < 100) {
        s.home_quest_number = s.quest_number;
        g.con.say("A voice bellows: 'Some quests are inactivated in Ostrel Road...'", 11);
        g.con.say("'Only one Trial exists here: Defeat Mordimar!'", 11);
        s.quest_number = 100;
        g.files.write("ostrel.qst", number_line(s.home_quest_number));
    }

    if (s.screen_reader_mode == 2) read_tv_esp(g);

    for (int n = 220; n <= 299; ++n)
        if (s.object_location[n] == loc::kDead) s.object_location[n] = scatter_place(g);
    // These go to the fixed room 99 and use no random draws, unlike 220 to 299 just above.
    for (int n = 300; n <= 500; ++n)
        if (s.object_location[n] == loc::kDead) s.object_location[n] = 99;
    if (s.current_room != 2201) s.current_room = 2201;
    read_weap_dat_powers(g);

    // Asked only while the flag is 0. A "no" leaves it at 0, so a later load that brings a 0 asks
    // again.
    if (s.autosave == 0) {
        g.con.put("Enable autosave? (y/n): ", s.text_colour);
        for (;;) {
            int k = g.con.poll_key();
            if (k == 'y' || k == 'Y') {
                g.con.say("Yes", 7);
                g.con.say("Autosave invoked.", 9);
                s.autosave = 1;
                break;
            }
            if (k == 'n' || k == 'N') {
                g.con.say("No", 7);
                g.con.say("Autosave disabled.", 13);
                break;
            }
        }
    }

    wear_all_silently(g);
    s.bartender_farewell = "The bartender says 'Thanks for your business.'";
    if (s.current_room > 6999) s.current_room = 568;
    read_calendar_file(g);
    write_fixed_armour_values(s);
    // Needs the armour values written just before. 168 is part of the loop, so its own figure of 3
    // has to be set after it.
    for (int n = 167; n <= 171; ++n) s.object_hit_points[n] = s.object_armour_value[n];
    s.object_hit_points[168] = 3;
    const int16_t cold_places[] = {923, 901, 925, 926, 927};
    // 189 to 193 take the places in order, so 189 lies in 923 and 193 in 927.
    for (int i = 0; i < 5; ++i) s.object_location[189 + i] = cold_places[i];
    {
        int16_t c = s.object_location[32];
        if (!(c == loc::kCarried || c == loc::kInBag)) s.object_location[32] = 1047;
    }

    s.first_turn_marker = 200;
    s.calendar_frozen = 1;
    // Sees the number after the raise to 100, not the hero's own quest, which is in
    // home_quest_number. It must follow place_village_folk, which put 81 in room 263, for the move
    // to 783 to last.
    if (s.quest_number > 10) {
        s.object_name[81] = "Smithy";
        s.object_description[81] = "An old Smithy.";
        s.object_keyword[81] = "smithy";
        s.object_location[81] = 783;
    }

    // The introduction.
    g.con.pause(440);
    g.con.newline();
    // Eight texts in number order. The wait for a key after them keeps them on the screen until
    // the player has read them, before the room is presented.
    for (int id = 8047; id <= 8054; ++id) print_resource_text(g, id, 11);
    g.con.newline();
    g.con.pause(440);
    g.con.say("When you have read the above, press any key...", 14);
    g.con.wait_key();
    return Flow::PresentRoom;
}

// Relies on begin_record having stored the goodbye text. The foreground goes back to 7, the colour
// a new Screen starts with, once the box is done.
void program_exit(Game& g) {
    g.con.message_box("OSTREL ROAD: Goodbye! :)", split_box_text(g.s.goodbye_text));
    g.con.color(7);
}

}  // namespace ostrel
