/*
 * Asks for a background and then a text colour, one key at a time, storing each choice at once so
 * that the next prompts show it. Refusing the background or choosing two equal colours starts
 * again from the background; refusing the text colour repeats only that question. The command ends
 * once both are accepted.
 */
#include "persist/colours.h"

#include "common/numbers.h"
#include "game/game.h"

namespace ostrel {

namespace {

// What a digit key says; any other key counts as 0.
int key_value(int k) { return k >= '0' && k <= '9' ? k - '0' : 0; }

void fill_screen(Game& g) {
    Console& con = g.con;
    con.color(14, g.s.background_colour);
    con.cls();
    for (int row = 1; row <= kRows; ++row) con.print_at(row, 1, std::string(kCols, ' '), make_attr(14, g.s.background_colour));
    con.locate(1, 1);
}

}  // namespace

Flow colors_command(Game& g) {
    GameState& s = g.s;
    Console& con = g.con;
    for (;;) {
        // The background.
        fill_screen(g);
        con.say("Color Command", 11);
        con.newline();
        con.put("Change background color (0-9):", 15);
        s.background_colour = static_cast<int16_t>(key_value(con.wait_key()));
        con.say(msg_num(s.background_colour), 7);
        fill_screen(g);
        // A provisional text colour that differs from the background: 15 on 0, and 0 on 1 to 9.
        s.text_colour = s.background_colour != 0 ? 0 : 15;
        con.put("Is this background color OK? <y/n>: ", s.text_colour);
        // Only a small 'y' accepts; any other key, 'Y' included, counts as no.
        if (con.wait_key() != 'y') {
            con.say("No", 7);
            con.newline();
            s.background_colour = 0;
            continue;
        }
        con.say("Yes", 7);

        // The text colour.
        bool restart = false;
        for (;;) {
            con.put("Change main text color (0-9,", s.text_colour);
            con.put("d", 7);
            con.put("efault", 11);
            con.put("):", s.text_colour);
            const int k = con.wait_key();
            s.text_colour = static_cast<int16_t>(k == 'd' ? 15 : key_value(k));
            con.say(msg_num(key_value(k)), 7);
            // On background 0, a key that is neither a digit nor 'd' also ends here, since it
            // counts as 0.
            if (s.text_colour == s.background_colour) {
                con.say("Colors cannot be the same...", 15);
                con.pause(770);
                s.background_colour = 0;
                s.text_colour = 15;
                // A continue here would only repeat the inner loop, so the flag carries the
                // restart out to the background question.
                restart = true;
                break;
            }
            con.put("Is this text color OK? <y/n>: ", s.text_colour);
            if (con.wait_key() == 'y') {
                con.say("Yes", 7);
                break;
            }
            con.say("No", 7);
        }
        if (restart) continue;
        con.color(s.text_colour, s.background_colour);
        return handled(g);
    }
}

}  // namespace ostrel
