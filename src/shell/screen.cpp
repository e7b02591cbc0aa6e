#include "shell/screen.h"

#include <algorithm>

namespace ostrel {

Screen::Screen() : cells_(kWideRows * kCols) {}

void Screen::set_rows(int rows) {
    rows_ = rows >= kWideRows ? kWideRows : kRows;
    if (row_ >= rows_) row_ = rows_ - 1;
    ++version_;
}

void Screen::scroll() {
    std::copy(cells_.begin() + kCols, cells_.begin() + rows_ * kCols, cells_.begin());
    std::fill(cells_.begin() + (rows_ - 1) * kCols, cells_.begin() + rows_ * kCols, Cell{' ', make_attr(fg_, bg_)});
}

// The console moves the cursor to the next line after the 80th column is written, so a
// full line followed by a line break leaves an empty line, as on the real console.
void Screen::put(uint8_t ch) {
    cells_[row_ * kCols + col_] = Cell{ch, make_attr(fg_, bg_)};
    if (++col_ >= kCols) {
        col_ = 0;
        if (++row_ >= rows_) {
            row_ = rows_ - 1;
            scroll();
        }
    }
}

void Screen::newline() {
    col_ = 0;
    if (++row_ >= rows_) {
        row_ = rows_ - 1;
        scroll();
    }
    ++version_;
}

void Screen::print(std::string_view text) {
    for (char c : text) {
        if (c == '\n') {
            newline();
            continue;
        }
        put(static_cast<uint8_t>(c));
    }
    ++version_;
}

void Screen::locate(int col, int row) {
    col_ = std::clamp(col, 1, kCols) - 1;
    row_ = std::clamp(row, 1, rows_) - 1;
    ++version_;
}

void Screen::cls() {
    std::fill(cells_.begin(), cells_.end(), Cell{' ', make_attr(fg_, bg_)});
    col_ = row_ = 0;
    ++version_;
}

void Screen::print_at(int row, int col, std::string_view text, uint16_t attr) {
    if (text.empty()) return;
    long pos = static_cast<long>(row - 1) * kCols + (col - 1);
    for (char c : text) {
        if (pos >= 0 && pos < static_cast<long>(rows_) * kCols) cells_[pos] = Cell{static_cast<uint8_t>(c), attr};
        ++pos;
    }
    ++version_;
}

std::string Screen::row_text(int row) const {
    std::string s(kCols, ' ');
    for (int c = 1; c <= kCols; ++c) s[c - 1] = static_cast<char>(at(row, c).ch);
    return s;
}

}  // namespace ostrel
