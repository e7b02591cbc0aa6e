// What is on the console: cells of (code page 437 byte, attribute word), the cursor and
// the current colours.  Both console backends draw from this; tests read it.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ostrel {

struct Cell {
    uint8_t ch = ' ';
    uint16_t attr = 7;  // bits 0..3 foreground, 4..7 background, other bits kept
    bool operator==(const Cell&) const = default;
};

constexpr int kCols = 80;
constexpr int kRows = 25;
constexpr int kWideRows = 50;

inline uint16_t make_attr(int fg, int bg) { return static_cast<uint16_t>((fg & 15) | ((bg & 15) << 4)); }

class Screen {
public:
    Screen();

    int rows() const { return rows_; }
    // 25 or 50 rows; switching keeps the top rows.
    void set_rows(int rows);

    // Text stream output at the cursor in the current colours; '\n' starts the next line;
    // writing past column 80 wraps, past the last row scrolls the whole screen up.
    void print(std::string_view text);
    // The same for a text without line breaks.
    void print_line(std::string_view text);
    // ... in foreground `fg`; the current colours stay as they were.
    void print_line(std::string_view text, int fg);
    // One character in the current colours (a key typed at the prompt).
    void put_char(char c);
    void newline();
    // Both: a text without line breaks in foreground `fg`, then a line break in the
    // current colours.
    void put_line(std::string_view text, int fg);
    void set_color(int fg, int bg) { fg_ = fg & 15; bg_ = bg & 15; }
    int fg() const { return fg_; }
    int bg() const { return bg_; }
    // Column and row from 1; outside the screen is clamped.
    void locate(int col, int row);
    int cursor_col() const { return col_ + 1; }
    int cursor_row() const { return row_ + 1; }
    // Blanks in the current background; cursor home.
    void cls();
    void set_cursor_visible(bool v) { cursor_visible_ = v; }
    bool cursor_visible() const { return cursor_visible_; }

    // Writes into consecutive cells from (row, col), continuing on the next row; the cursor
    // and the current colours stay as they were.  Cells past the end are dropped.
    void print_at(int row, int col, std::string_view text, uint16_t attr);

    const Cell& at(int row, int col) const { return cells_[index(row - 1, col - 1)]; }
    Cell& at(int row, int col) { return cells_[index(row - 1, col - 1)]; }
    // One row as text (code page 437 bytes), trailing blanks kept.
    std::string row_text(int row) const;
    // Bumped on every change, so a backend knows when to redraw.
    uint64_t version() const { return version_; }
    // How many times the whole screen has scrolled up.
    uint64_t scrolls() const { return scrolls_; }

private:
    // Rows are a ring: scrolling moves where the top row starts, not the cells.
    size_t index(int row0, int col0) const {
        int r = row0 + top_;
        if (r >= rows_) r -= rows_;
        return static_cast<size_t>(r) * kCols + static_cast<size_t>(col0);
    }
    // Puts the top row back at the start of the cells.
    void unroll();
    // Text without line breaks at the cursor.
    void put_cells(std::string_view text);
    void advance_row();
    void scroll();
    std::vector<Cell> cells_;
    int top_ = 0;
    int rows_ = kRows;
    int col_ = 0, row_ = 0;
    int fg_ = 7, bg_ = 0;
    bool cursor_visible_ = true;
    uint64_t version_ = 0;
    uint64_t scrolls_ = 0;
};

}  // namespace ostrel
