#include "shell/status_bars.h"

#include <charconv>

#include "common/numbers.h"
#include "game/game.h"
#include "world/objects.h"

namespace ostrel {

void draw_status_bars(Game& g) {
    GameState& s = g.s;
    if (s.status_bar_mode != 1 || s.status_bar_suppressed) return;
    // Redrawn every turn: the text stream does not repeat them.
    // Each bar is put together in one buffer, with the blank cell before it and the blanks
    // that clear the rest of its row: this runs on every turn.
    std::string bar;
    bar.reserve(160);
    auto draw = [&](int row, uint16_t attr) {
        if (bar.size() < static_cast<size_t>(kCols)) bar.resize(kCols, ' ');
        g.con.print_at(row, 1, bar, attr, false);
        bar.assign(1, ' ');
    };
    bar += " Ostrel Road - ";
    bar += g.wall_clock.hhmmss();
    bar += " Name: ";
    bar += s.character_name;
    auto number = [&bar](long long v) {
        char digits[24];
        bar.append(digits, std::to_chars(digits, digits + sizeof digits, v).ptr);
    };
    bar += " Level:";
    number(s.level);
    bar += " HP:";
    number(s.hit_points);
    bar += " EXP:";
    number(s.experience);
    bar += " Act: ";
    bar += s.command_line;
    draw(1, kStatusBar1Attr);
    bar += "Version 18.00 - Aug 2, 2001  :  ";
    bar += s.status_message;
    bar += " :  ";
    bar += g.settings.web_address;
    bar += ' ';
    draw(2, kStatusBar2Attr);
    // Bar 2 keeps the copy of Faldor's hit points; the first copy is also his maximum.
    if (s.faldor_following != 0) {
        s.faldor_hit_points_mirror = s.object_hit_points[obj::kFaldor];
        if (s.faldor_max_recorded == 0) {
            s.faldor_max_hit_points = s.object_hit_points[obj::kFaldor];
            s.faldor_max_recorded = 1;
        }
    }
}

Flow toggle_status_bars(Game& g) {
    if (g.s.status_bar_mode == 1) {
        g.s.status_bar_mode = 0;
        g.con.say("The menu bar is now off.", g.s.text_colour);
    } else {
        g.s.status_bar_mode = 1;
        g.con.say("The menu bar is now on.", g.s.text_colour);
    }
    return handled(g);
}

}  // namespace ostrel
