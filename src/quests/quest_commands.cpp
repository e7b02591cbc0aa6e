/*
 * Fills the quest rows of the command chain: thin rows that pass the line to one group of scripts,
 * and hand-written ones for numbered-room lines, the quest board and the ending. A row returns
 * Flow::Next to let the line or turn go on, and another Flow once it has dealt with it. They share
 * the state in Game: the board reads quest_number to tell finished quests from open ones, and the
 * ending watches Mordimar's location and sets quest_number to 101. The board keeps its own prompt
 * loop, so the turn waits there until the player stops it.
 */
#include "quests/quest_commands.h"

#include <string>

#include "common/numbers.h"
#include "game/game.h"
#include "quests/script_engine.h"
#include "world/objects.h"
#include "world/strings.h"

namespace ostrel {

// These rows differ only in the group they ask, which lets the chain try each group at its own
// point. The Flow comes back unchanged: Flow::Next leaves the line open to later rows.
Flow room_scripts_row(Game& g) { return run_script_group(g, Group::RoomScripts); }
Flow doors_row(Game& g) { return run_script_group(g, Group::Doors); }
Flow story_row(Game& g) { return run_script_group(g, Group::Story); }
Flow globals_row(Game& g) { return run_script_group(g, Group::Globals); }
Flow master_row(Game& g) { return run_script_group(g, Group::Master); }
Flow search_row(Game& g) { return run_script_group(g, Group::Search); }
Flow holes_row(Game& g) { return run_script_group(g, Group::Holes); }
Flow spot_row(Game& g) { return run_script_group(g, Group::Spot); }
Flow walls_row(Game& g) { return run_script_group(g, Group::Walls); }
Flow texts_row(Game& g) { return run_script_group(g, Group::Texts); }
Flow room_commands_row(Game& g) { return run_script_group(g, Group::RoomCommands); }
Flow hammer_row(Game& g) { return run_script_group(g, Group::Hammer); }
Flow wheel_row(Game& g) { return run_script_group(g, Group::Wheel); }
Flow turn_wheel_row(Game& g) { return run_script_group(g, Group::TurnWheel); }
Flow quest_board_row(Game& g) { return run_script_group(g, Group::Board); }
Flow balloon_row(Game& g) { return run_script_group(g, Group::Balloon); }

namespace {

// The room number a line spells in its plain decimal form ("5", not "05", "+5" or " 5").
int spelled_room(std::string_view text) {
    // Zero stands for "no such room", so callers test the result directly. The leading-zero test
    // turns away "0" as well as "05", and the kMaxRoom bound lets the result index
    // room_description.
    const LineNumber n = line_number(text);
    if (!n.plain || text.size() > 4 || text[0] == '0' || n.whole > kMaxRoom) return 0;
    return static_cast<int>(n.whole);
}

}  // namespace

Flow numbered_room_line(Game& g) {
    const std::string& line = g.s.command_line;
    constexpr std::string_view kQuest = " #Quest";
    // The size test leaves at least one character before the suffix. For "5 #Quest" the part
    // handed to spelled_room is "5"; when that part is no room number, the line falls through to
    // the bare-number test below.
    if (line.size() > kQuest.size() && line.ends_with(kQuest) &&
        spelled_room(std::string_view(line).substr(0, line.size() - kQuest.size()))) {
        g.con.say("Mordimar has de-activated this feature.", 12);
        return handled(g);
    }
    const int room = spelled_room(line);
    if (!room) return Flow::Next;
    g.con.say(g.s.room_description[room], g.s.text_colour);
    return handled(g);
}

namespace {

// The board's answer to a line: a whole number, or -1 for anything else.
int board_number(const std::string& line) {
    const LineNumber n = line_number(line);
    // Six characters at most keep the value well inside an int. The -1 also closes the board,
    // since quest_board stops on anything not above zero: a word typed at the prompt acts like
    // "0".
    if (!n.plain || line.size() > 6) return -1;
    return static_cast<int>(n.whole);
}

// A quest counts as complete once quest_number has passed it: with quest_number 5, quests 1 to 4
// show Yes and 5 onwards show No. Titles are padded to 46 columns so that the answers line up; one
// already that long gets a single space to part it from its answer.
void board_page(Game& g, int first, int last) {
    const GameState& s = g.s;
    for (int q = first; q <= last; ++q) {
        std::string title = s.quest_texts[q];
        if (title.size() < 46) title.resize(46, ' ');
        else title += ' ';
        g.con.put(title, s.text_colour);
        if (s.quest_number > q) g.con.say("Yes", 14);
        else g.con.say("No", s.text_colour);
    }
}

void board_rule(Game& g) { g.con.say(std::string(80, '_'), 12); }

void quest_description(Game& g, int q) {
    g.con.newline();
    g.con.say(g.s.riddle_room_lines[q], g.s.text_colour);
    g.con.newline();
}

Flow board_stopped(Game& g) {
    g.con.say("Stopped.", 12);
    return handled(g);
}

}  // namespace

Flow quest_board(Game& g) {
    GameState& s = g.s;
    // Room 2810 has a fixed notice instead of the menu, so it returns before the prompt loop and
    // asks the player nothing.
    if (s.current_room == 2810) {
        g.con.newline();
        static const char* const kNotice[] = {
            "Hear ye, people of Edrahan!",
            "The trader Mordimar has cast his spell over this land. By his bargains the",
            "farmer sells his harvest for a song and buys his bread back for a fortune,",
            "and no one remembers agreeing to it.",
            "His power is kept in the relics of his trade, hidden in the deep places.",
            "A hero is wanted to find Mordimar and extinguish the relics by which his",
            "trade profits, so that the people may keep what their hands have made.",
            "Ask at the guild of the first town. Bring a stout blade and a good lantern.",
            "                                   -- the Elders of Edrahan, by their seal",
        };
        for (const char* line : kNotice) g.con.say(line, 11);
        return handled(g);
    }
    bool page_two = false;
    // Cleared only after an invalid selection, so that the next number is read without printing
    // the page again. Each pass sets it back before reading.
    bool show = true;
    while (true) {
        if (show) {
            if (!page_two) {
                g.con.say("Quest                                      Complete              ", 15);
                board_rule(g);
                board_page(g, 1, 10);
                g.con.say("Type (1-10) to learn more,(99) next page or '0' to stop:", 14);
            } else {
                board_rule(g);
                board_page(g, 11, 25);
                g.con.say("Type (11-25) to learn more,(99) Back page or '0' to stop:", 14);
            }
        }
        show = true;
        const int n = board_number(g.con.read_line());
        g.con.newline();
        if (n <= 0) return board_stopped(g);
        if (n == 99) {
            if (!page_two) g.con.say("Quest                                      Compete", s.text_colour);
            page_two = !page_two;
            continue;
        }
        // Text 6000 answers to 50 on the second page only. This test and the one for 99 must stand
        // before the range check, which would refuse both numbers as too large.
        if (page_two && n == 50) {
            g.con.newline();
            print_resource_text(g, 6000, s.text_colour);
            g.con.newline();
            continue;
        }
        if (n > (page_two ? 25 : 20)) {
            g.con.say("Selection was invalid.", 12);
            show = false;
            continue;
        }
        quest_description(g, n);
    }
}

namespace {

constexpr int kStatusAttr = (1 << 4) | 15;  // white on blue, as the status bars stand

// Fades a line in through four colours, holds it, then fades it out letter by letter. A line of 20
// letters takes 4 x 270 + 770 + 20 x 3 x 70 + 770 = 6820 ms, and the caller is blocked throughout.
// The closing spaces clear the row before the next, perhaps shorter, line uses it.
void show_credit(Game& g, const std::string& line) {
    const int row = 12, col = 25;
    for (int colour : {0, 8, 7, 15}) {
        g.con.print_at(row, col, line, static_cast<uint16_t>(colour));
        g.con.present();
        g.con.pause(270);
    }
    g.con.pause(770);
    for (size_t i = 0; i < line.size(); ++i)
        for (int colour : {7, 8, 0}) {
            g.con.print_at(row, col + static_cast<int>(i), line.substr(i, 1), static_cast<uint16_t>(colour));
            g.con.present();
            g.con.pause(70);
        }
    g.con.print_at(row, col, std::string(line.size(), ' '), 0);
    g.con.pause(770);
}

}  // namespace

Flow mordimar_slain(Game& g) {
    GameState& s = g.s;
    // Asked every turn: until Mordimar's location is loc::kDead, nothing is touched and the turn
    // goes on.
    if (s.object_location[obj::kMordimar] != loc::kDead) return Flow::Next;
    g.con.cls();
    g.con.say("Congratulations! Mordimar is vanquished!!!", 14);
    g.con.pause(880);
    g.con.newline();
    g.con.say("Edrahan can now rest once more...", 10);
    g.con.pause(880);
    g.con.say("Thanks to you," + s.character_name + "!", s.text_colour);
    g.con.pause(2440);
    g.con.cls();
    const std::string top = "Thornvale PC: Ostrel Road - 'Isn't winning a hoot?'";
    const std::string version = "Version 18.00 - Aug 2, 2001  :  " + s.status_message + "  (see README.md)";
    // Both bars are filled out to 80 columns so that their background spans the row. The size is
    // compared before subtracting because sizes are unsigned: 80 - 85 would wrap to a huge count
    // rather than go below zero.
    g.con.print_at(1, 1, top + std::string(top.size() < 80 ? 80 - top.size() : 0, ' '), kStatusAttr);
    g.con.print_at(2, 1, version.substr(0, 80) + std::string(version.size() < 80 ? 80 - version.size() : 0, ' '),
                   kStatusAttr);
    for (int i = 1; i <= 15; ++i) show_credit(g, s.ending_lines[i]);
    g.con.show_cursor(true);
    g.con.cls();
    g.con.newline();
    g.con.newline();
    g.con.newline();
    g.con.say("You have completed all the Trials...", 10);
    g.con.pause(770);
    g.con.say("Congratulations!", s.text_colour);
    s.current_room = 2201;
    s.quest_number = 101;
    g.con.cls();
    g.con.say("THE END", 7);
    g.con.present();
    // There is no window to close in a terminal: a key ends the program, and only one
    // pressed once THE END stands (keys pressed through the credits would skip it unseen).
    g.con.drop_typed_ahead();
    g.con.wait_key();
    return Flow::ExitQuiet;
}

}  // namespace ostrel
