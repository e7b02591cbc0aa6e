// How a screen of 25 or 50 rows is shown on a terminal with fewer rows: the rows kept in
// view at the top (the status bars) stay there, and a window over the rest follows the
// cursor, so the prompt and what was said last are always on the terminal.
#pragma once
#include <string>

namespace ostrel {

// The smallest terminal the full screen is drawn on.
constexpr int kMinTermCols = 80;
constexpr int kMinTermRows = 24;

struct Viewport {
    int pinned = 0;  // terminal rows 1..pinned show screen rows 1..pinned
    int top = 1;     // the screen row on the first terminal row after them
    int shown = 0;   // terminal rows used in all
    // The screen row a terminal row (from 1) shows.
    int screen_row(int term_row) const { return term_row <= pinned ? term_row : top + (term_row - pinned - 1); }
    // The terminal row a screen row is on, or 0 when it is out of view.
    int term_row(int screen_row) const;
};

// The view for a screen of `screen_rows` on a terminal of `term_rows`, with `keep_top` rows
// kept at the top, the cursor on screen row `cursor_row` and `last_top` the window's top
// the last time (the window moves only as far as the cursor makes it).
Viewport fit_rows(int screen_rows, int term_rows, int keep_top, int cursor_row, int last_top);

// What a terminal too small for the full screen shows, its size and the size needed named.
std::string too_small_message(int cols, int rows);

// Said once when widescreen's 50 rows are shown on a shorter terminal.
std::string widescreen_short_note(int rows);

}  // namespace ostrel
