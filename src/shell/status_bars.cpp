#include "shell/status_bars.h"

#include <charconv>
#include <cstring>
#include <string>
#include <string_view>

#include "common/numbers.h"
#include "game/game.h"
#include "world/objects.h"

namespace ostrel {

namespace {

// Room on the stack for a bar as it nearly always is; a longer one goes into a string.
constexpr size_t kBarRoom = 256;

// Writes into a buffer known to be large enough.
struct StackText {
    char* end;
    void append(const char* text, size_t n) {
        std::memcpy(end, text, n);
        end += n;
    }
};

template <class Out>
void add(Out& out, std::string_view text) {
    out.append(text.data(), text.size());
}

template <class Out>
void add_number(Out& out, long long v) {
    char digits[24];
    out.append(digits, static_cast<size_t>(std::to_chars(digits, digits + sizeof digits, v).ptr - digits));
}

// Each bar with the blank cell before it; the blanks that clear the rest of its row are
// added when it is drawn.
template <class Out>
void bar1(Out& out, Game& g, std::string_view clock) {
    const GameState& s = g.s;
    add(out, " Ostrel Road - ");
    add(out, clock);
    add(out, " Name: ");
    add(out, s.character_name);
    add(out, " Level:");
    add_number(out, s.level);
    add(out, " HP:");
    add_number(out, s.hit_points);
    add(out, " EXP:");
    add_number(out, s.experience);
    add(out, " Act: ");
    add(out, s.command_line);
}

template <class Out>
void bar2(Out& out, Game& g) {
    add(out, " Version 18.00 - Aug 2, 2001  :  ");
    add(out, g.s.status_message);
    add(out, " :  ");
    add(out, g.settings.web_address);
    add(out, " ");
}

void draw_bar(Game& g, int row, std::string_view text, uint16_t attr) {
    g.con.print_at(row, 1, text, attr, false);
}

// A bar as it is drawn: at least a row wide, its blanks clearing what stood there.
template <class Build>
void draw(Game& g, int row, uint16_t attr, size_t most, Build build) {
    if (most + static_cast<size_t>(kCols) <= kBarRoom) {
        char room[kBarRoom];
        StackText out{room};
        build(out);
        const size_t n = static_cast<size_t>(out.end - room);
        if (n < static_cast<size_t>(kCols)) {
            std::memset(out.end, ' ', static_cast<size_t>(kCols) - n);
            out.end = room + kCols;
        }
        draw_bar(g, row, std::string_view(room, static_cast<size_t>(out.end - room)), attr);
        return;
    }
    std::string out;
    build(out);
    if (out.size() < static_cast<size_t>(kCols)) out.resize(kCols, ' ');
    draw_bar(g, row, out, attr);
}

}  // namespace

void draw_status_bars(Game& g) {
    GameState& s = g.s;
    if (s.status_bar_mode != 1) g.con.keep_top_rows(0);
    if (s.status_bar_mode != 1 || s.status_bar_suppressed) return;
    g.con.keep_top_rows(2);
    // Redrawn every turn (the text stream does not repeat them): each bar is put together
    // in one buffer, on the stack when it fits.
    const std::string clock = g.wall_clock.hhmmss();
    constexpr size_t kNumbers = 3 * 24, kWords = 64;
    draw(g, 1, kStatusBar1Attr, kWords + kNumbers + clock.size() + s.character_name.size() + s.command_line.size(),
         [&](auto& out) { bar1(out, g, clock); });
    draw(g, 2, kStatusBar2Attr, kWords + s.status_message.size() + g.settings.web_address.size(),
         [&](auto& out) { bar2(out, g); });
    // Bar 2 keeps the copy of Faldor's hit points; the first copy is also his maximum.
    if (s.faldor_following != 0) {
        s.faldor_hit_points_mirror = s.object_hit_points[obj::kFaldor];
        if (s.faldor_max_recorded == 0) {
            s.faldor_max_hit_points = s.object_hit_points[obj::kFaldor];
            s.faldor_max_recorded = 1;
        }
    }
}

Flow read_status_bars(Game& g) {
    // The bars as they read, without the line just typed ("Act:"), which would be this one.
    std::string one, two;
    bar1(one, g, g.wall_clock.hhmmss());
    bar2(two, g);
    one.erase(one.rfind(" Act: "));
    auto trimmed = [](std::string t) {
        t.erase(0, t.find_first_not_of(' '));
        t.erase(t.find_last_not_of(' ') + 1);
        return t;
    };
    g.con.say(trimmed(one), g.s.text_colour);
    g.con.say(trimmed(two), g.s.text_colour);
    return handled(g);
}

Flow toggle_status_bars(Game& g) {
    if (g.s.status_bar_mode == 1) {
        g.s.status_bar_mode = 0;
        remember_option(g, "status_bars", "false");
        g.con.say("The menu bar is now off.", g.s.text_colour);
    } else {
        g.s.status_bar_mode = 1;
        remember_option(g, "status_bars", "true");
        g.con.say("The menu bar is now on.", g.s.text_colour);
    }
    return handled(g);
}

std::string figures_prompt(const GameState& s) { return "<hp:" + bare_num(s.hit_points) + " gld:" + bare_num(s.gold); }

}  // namespace ostrel
