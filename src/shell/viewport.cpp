/*
 * Works out which rows of a taller screen fit a short terminal and words the notes about its size;
 * fit_rows settles the view and term_row maps screen rows through it.
 */
#include "shell/viewport.h"

#include <algorithm>

namespace ostrel {

// With pinned 2, top 10 and shown 24, row 31 lands on 24, while rows 3 to 9 and 32 onward give 0.
int Viewport::term_row(int screen_row) const {
    if (screen_row <= pinned) return screen_row;
    const int r = pinned + 1 + (screen_row - top);
    return screen_row >= top && r <= shown ? r : 0;
}

Viewport fit_rows(int screen_rows, int term_rows, int keep_top, int cursor_row, int last_top) {
    Viewport v;
    if (term_rows >= screen_rows) {
        v.shown = screen_rows;
        return v;
    }
    // Kept rows only while a window of at least a few rows is left beside them, and never
    // over the cursor's own row.
    v.pinned = std::clamp(keep_top, 0, std::max(0, term_rows - 4));
    if (cursor_row <= v.pinned) v.pinned = 0;
    v.shown = term_rows;
    const int window = term_rows - v.pinned;
    // For 25 rows on 24, one kept and the cursor on 25, top moves from 2 to 3.
    int top = std::max(last_top, v.pinned + 1);
    if (cursor_row < top) top = cursor_row;
    if (cursor_row >= top + window) top = cursor_row - window + 1;
    // The upper bound stops the window at the screen's last row; it cannot fall below the lower
    // one, since term_rows < screen_rows here.
    v.top = std::clamp(top, v.pinned + 1, screen_rows - window + 1);
    return v;
}

std::string too_small_message(int cols, int rows) {
    return "The terminal is " + std::to_string(cols) + " x " + std::to_string(rows) + "; the game needs at least " +
           std::to_string(kMinTermCols) + " x " + std::to_string(kMinTermRows) +
           ". Make it larger, or start the game with --plain.";
}

std::string widescreen_short_note(int rows) {
    return "Widescreen has 50 rows; this terminal shows " + std::to_string(rows) +
           ": the view follows the cursor.";
}

}  // namespace ostrel
