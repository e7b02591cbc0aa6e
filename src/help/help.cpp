/*
 * Answers the player's requests for help: each command writes to the console and returns the Flow
 * that tells its caller how to go on. The words come from resources and stored screens named by
 * number, the compiled-in help document and text tables read by row. The short commands end in
 * handled(g), as does the long document after its paging. The command summary and the guild screen
 * take over the whole screen, wait for keys, set status_bar_suppressed and turn_handled themselves
 * and hand back another Flow.
 */
#include "help/help.h"

#include <string>

#include "common/file_error.h"
#include "common/fields.h"
#include "game/game.h"
#include "shell/stored_screen.h"
#include "world/presentation.h"
#include "world/screen_text.h"
#include "world/strings.h"

namespace ostrel {

namespace {

const std::string kRule(80, '_');

bool back_key(int k) { return k == 'b' || k == 'B' || k == kKeyEscape; }

// One piece of the command lines: grey pieces work everywhere, plain ones only in their places.
void piece(Game& g, std::string_view text, bool grey, std::string* greys = nullptr) {
    // The gathered text keeps its commas, and page_one later cuts it at them. A grey piece with
    // another grey one after it must end in a comma, or the last word of the first would run into
    // the first word of the next.
    if (grey && greys) *greys += text;
    if (grey)
        g.con.color(0, 7);
    else
        g.con.color(g.s.text_colour, g.s.background_colour);
    g.con.print(text);
}

// Only draws the page; help_command waits for the key the last line asks for.
void page_one(Game& g) {
    GameState& s = g.s;
    Console& con = g.con;
    con.color(1, s.background_colour);
    con.cls();
    con.locate(1, 1);
    con.say("THORNVALE PC: OSTREL ROAD", 11);
    print_resource_text(g, 6449, 15);
    con.newline();
    con.say("Use these commands:", s.text_colour);
    con.say(kRule, s.text_colour);
    const int fg = s.text_colour;
    std::string greys;
    // Puts the plain colours back first, so that the row does not end with the grey background
    // still set.
    auto end_line = [&] {
        con.color(fg, s.background_colour);
        con.newline();
    };
    piece(g, "n,s,e,w,u,d,l,i,?,appraise,", true, &greys);
    piece(g, "lock,unlock,", false);
    piece(g, "wield,unwield,wear,wear all,", true, &greys);
    end_line();
    piece(g, "remove,get,get all,drop,", true, &greys);
    piece(g, "buy,sell,", false);
    piece(g, "say,kill,examine,exa,help,put,drink,time,", true, &greys);
    end_line();
    piece(g, "load,save,quit,read,score,wealth,", true, &greys);
    piece(g, "pull,turn,touch,use,jump,demand,give,search,", false);
    end_line();
    // The pieces of this row are 16, 19, 19 and 26 characters long, 80 in all. The blanks that end
    // the last of them are part of that count, so a changed word needs new padding.
    piece(g, "power up,assess,", true, &greys);
    piece(g, "learn,skills,light,", false);
    piece(g, "colors, return, !! ", true, &greys);
    // Two pieces: the first fills the row, so "enter." starts the next one, on the screen
    // and in the text stream alike.
    piece(g, "(repeats last command),   ", false);
    piece(g, "enter.", false);
    end_line();
    con.say(kRule, fg);
    con.print("Type '");
    con.put("version", 11);
    con.print("' at the prompt to see newer commands, monsters and other items.");
    con.newline();
    con.print("For help on faldor, type '");
    con.put("fhelp", 11);
    con.print("' at the prompt.");
    con.newline();
    con.say("Special commands are in gray.", fg);
    // A reader hears no colours: which words are grey is said in words, in the text
    // stream only (the screen is the page as it is drawn).
    if (g.settings.plain && g.settings.options.reader_marks_grey) {
        std::string list;
        // Cuts the grey words at the commas: "colors, return, !! " gives "colors", " return" and "
        // !! ", which the two erases trim. A word of blanks alone is erased whole and then left
        // out. The last word has no comma after it and ends the loop.
        for (size_t at = 0; at < greys.size();) {
            const size_t comma = greys.find(',', at);
            std::string word = greys.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
            word.erase(0, word.find_first_not_of(' '));
            word.erase(word.find_last_not_of(' ') + 1);
            if (!word.empty()) list += (list.empty() ? "" : ", ") + word;
            if (comma == std::string::npos) break;
            at = comma + 1;
        }
        con.stream().lines(split_lines(break_lines("[For a reader: in gray are " + list + ".]")), fg, s.background_colour);
    }
    con.newline();
    con.print(kRule);
    con.color(s.background_colour, 7);
    if (g.settings.plain && g.settings.options.reader_marks_grey) con.stream().lines({"[The next line is in gray:]"}, fg, s.background_colour);
    con.print("This color means valid in all rooms.");
    con.color(fg, s.background_colour);
    con.newline();
    con.say("All others only work in designated places.", fg);
    con.newline();
    con.say("PRESS ANY KEY (Page: 1/3)", 14);
}

}  // namespace

// A small state machine over the page number. Page 1 leads to 2 on any key; on 2 and 3 a back key
// goes one page back, and any other key goes on, from page 3 to a closing screen and out.
Flow help_command(Game& g) {
    GameState& s = g.s;
    Console& con = g.con;
    int page = 1;
    for (;;) {
        if (page == 1) {
            page_one(g);
            con.wait_key();
            page = 2;
        } else if (page == 2) {
            // The cursor stays hidden from here on, also after a step back to page 1, until the
            // way out shows it again.
            con.show_cursor(false);
            con.cls();
            show_stored_screen(con, 9);
            page = back_key(con.wait_key()) ? 1 : 3;
        } else {
            con.cls();
            show_stored_screen(con, 10);
            if (back_key(con.wait_key())) {
                page = 2;
                continue;
            }
            s.status_bar_suppressed = 1;
            show_stored_screen(con, 12);
            con.wait_key();
            con.cls();
            con.show_cursor(true);
            // Foreground and background are the same here, so text printed before the next colour
            // change would not show.
            con.color(s.background_colour, s.background_colour);
            s.turn_handled = 1;
            return look_command(g);
        }
    }
}

Flow help_me_command(Game& g) {
    Console& con = g.con;
    con.cls();
    con.newline();
    con.say("Press any key", 10);
    con.newline();
    con.wait_key();
    // Paged from memory: a file in the game directory would be one that every game there
    // shares, and one that outlives the command when input ends while paging.
    const std::vector<std::string> lines = split_lines(std::string(help_document()));
    int shown = 0;
    for (const std::string& line : lines) {
        con.say(line, 11);
        // Counts first, then tests: 45 lines stop after 20 and 40 and end without a prompt, while
        // exactly 40 lines still ask after the last one. Escape is looked at only at these stops.
        if (++shown % 20 != 0) continue;
        con.say("<More, ESC quits>", 7);
        if (con.wait_key() == kKeyEscape) {
            con.newline();
            con.say("Aborted.", 12);
            con.pause(1550);
            return handled(g);
        }
    }
    return handled(g);
}

Flow hint_command(Game& g) {
    const int room = g.s.current_room;
    // The room number becomes an index, so both ranges are checked first. Room 2201 reads row 1 of
    // the continent's hints and room 2220 row 20. Negative rooms, 76 to 2200 and those above 2220
    // get the box without a hint.
    if (room >= 0 && room <= kLastHintRoom)
        g.con.message_box("Thornvale PC: Help Box", split_box_text(g.s.help_box_texts[static_cast<size_t>(room)]));
    else if (room >= kFirstContinentRoom && room <= kLastContinentRoom)
        // The continent's rooms tell the player to try "hint"; they have hints of their own.
        g.con.message_box("Thornvale PC: Help Box",
                          split_box_text(g.s.continent_hints[static_cast<size_t>(room - kFirstContinentRoom + 1)]));
    else
        g.con.message_box("Help dialogue error", split_box_text("NO HELP: No help is available for this room"));
    return handled(g);
}

Flow fhelp_command(Game& g) {
    for (int i = 63; i <= 81; ++i) g.con.say(g.s.alias_texts[static_cast<size_t>(i)], g.con.fg());
    return handled(g);
}

Flow version_command(Game& g) {
    print_resource_text(g, 43001, 7);
    // help_notes is shared: alias_how_command prints rows 21 to 30 of it, so the two ranges must
    // be moved together.
    for (int i = 1; i <= 20; ++i) g.con.say(g.s.help_notes[static_cast<size_t>(i)], g.s.text_colour);
    g.con.say("classes: 6 types!", g.s.text_colour);
    return handled(g);
}

Flow alias_command(Game& g) {
    print_resource_text(g, 14466, g.s.text_colour);
    return handled(g);
}

Flow alias_how_command(Game& g) {
    GameState& s = g.s;
    Console& con = g.con;
    // The chain row for "alias how" tests the words alone, so the room has to be tested here,
    // before anything is printed.
    if (s.current_room != 9) {
        con.say("You are not in the village church!", s.text_colour);
        return handled(g);
    }
    con.say("Alias commands", 11);
    con.newline();
    for (int id = 23964; id <= 23966; ++id) print_resource_text(g, id, 7);
    con.newline();
    // These parts form one heading row: 2, 5 and 13 characters come before "Emulates", which
    // therefore starts in column 21.
    con.put("==", 12);
    con.put("Alias", s.text_colour);
    con.put("=============", 12);
    con.put("Emulates", s.text_colour);
    print_resource_text(g, 40000, 12);
    for (int i = 21; i <= 30; ++i) con.say(s.help_notes[static_cast<size_t>(i)], 14);
    return handled(g);
}

Flow guild_help_command(Game& g) {
    Console& con = g.con;
    g.s.status_bar_suppressed = 1;
    con.show_cursor(false);
    show_stored_screen(con, 11);
    // The key is kept until the cursor is back and the screen cleared, so both ways out leave the
    // console in the same state.
    int k = con.wait_key();
    con.show_cursor(true);
    con.cls();
    g.s.turn_handled = 1;
    if (k == kKeyEnter) return Flow::PresentRoom;
    return Flow::Exit;
}

}  // namespace ostrel
