/*
 * Lets the player overwrite one creature's name, description, hit points, power and value directly
 * in the game state. The command loops from the monster prompt until an edit is accepted or
 * declined, and both endings return Flow::PresentRoom. Numbers typed for the three stats go
 * through a helper that asks again until the value fits the 16-bit tables.
 */
#include "quests/editor.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "common/numbers.h"
#include "game/game.h"
#include "world/presentation.h"

namespace ostrel {

namespace {

constexpr int kFirst = 37, kLast = 138;

// A 16-bit number, asked until one fits: a value beyond the table's range would wrap into
// nonsense (a creature with 65,000 hit points turning negative), so it is refused.
int16_t ask_number(Game& g, const char* question) {
    for (;;) {
        g.con.put(question, g.s.text_colour);
        const double v = line_number(g.con.read_line()).value;
        // Infinite, NaN or huge input becomes 2^40, which the range test below refuses, so
        // round_half_even only gets values that fit a long long.
        const long long whole = std::isfinite(v) && std::fabs(v) < 1e12 ? round_half_even(v) : 1LL << 40;
        if (whole >= -32768 && whole <= 32767) return static_cast<int16_t>(whole);
        g.con.say("Please enter a number from -32768 to 32767.", 12);
    }
}

}  // namespace

Flow editor_command(Game& g) {
    GameState& s = g.s;
    Console& con = g.con;
    const int tc = s.text_colour;
    for (;;) {
        con.cls();
        con.say("In-Game Editor", 11);
        con.say("This is a special in-game editor.", 7);
        con.newline();
        con.put("Enter monster (37-138):", tc);
        const double v = line_number(con.read_line()).value;
        // Written as a negated range so that NaN also asks again. The half-unit margin admits
        // 138.5, which rounds to 138; 36.5 passes too but rounds to 36, hence the second test.
        if (!(v >= kFirst - 0.5 && v <= kLast + 0.5)) continue;
        const long long n = round_half_even(v);
        if (n < kFirst || n > kLast) continue;

        con.newline();
        con.say(s.object_name[n], 12);
        con.say(s.object_description[n], tc);
        con.put("Hit points:", tc);
        con.say(msg_num(s.object_hit_points[n]), 12);
        con.newline();
        con.put("Change stats? (y/n):", tc);
        // Only exactly "n" declines; an empty line goes on to the edit.
        if (con.read_line() == "n") {
            con.cls();
            con.say("Action stopped.", 14);
            return Flow::PresentRoom;
        }
        con.newline();
        con.put("Enter new name: ", tc);
        s.object_name[n] = con.read_line();
        s.object_keyword[n] = s.object_name[n];
        con.put("Enter new description: ", tc);
        s.object_description[n] = con.read_line();
        s.object_hit_points[n] = ask_number(g, "Enter new Hit Points: ");
        s.object_power[n] = ask_number(g, "Enter new damage points (1-50): ");
        s.object_value[n] = ask_number(g, "Enter new gold earned: ");
        // The values stay as entered even when the sum is refused.
        if (s.object_value[n] + s.object_hit_points[n] + s.object_power[n] > 10000) {
            // The sum is computed in int, so three 16-bit values cannot wrap.
            con.newline();
            con.say("Selection was invalid.", 12);
            con.pause(1550);
            continue;
        }
        con.newline();
        con.say("Changes have been made (temporary).", 9);
        return Flow::PresentRoom;
    }
}

}  // namespace ostrel
