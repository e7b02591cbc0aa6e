#include "shell/screen.h"

#include <algorithm>

namespace ostrel {

Screen::Screen() : cells_(kWideRows * kCols) {}

void Screen::set_rows(int rows) {
    unroll();
    rows_ = rows >= kWideRows ? kWideRows : kRows;
    if (row_ >= rows_) row_ = rows_ - 1;
    ++version_;
}

void Screen::unroll() {
    if (top_ == 0) return;
    std::rotate(cells_.begin(), cells_.begin() + static_cast<long>(top_) * kCols, cells_.begin() + static_cast<long>(rows_) * kCols);
    top_ = 0;
}

// The old top row becomes the new bottom row, blanked.
void Screen::scroll() {
    top_ = top_ + 1 == rows_ ? 0 : top_ + 1;
    const size_t bottom = index(rows_ - 1, 0);
    std::fill(cells_.begin() + static_cast<long>(bottom), cells_.begin() + static_cast<long>(bottom) + kCols,
              Cell{' ', make_attr(fg_, bg_)});
}

void Screen::advance_row() {
    col_ = 0;
    if (++row_ >= rows_) {
        row_ = rows_ - 1;
        scroll();
    }
}

void Screen::newline() {
    advance_row();
    ++version_;
}

// The console moves the cursor to the next line after the 80th column is written, so a
// full line followed by a line break leaves an empty line, as on the real console.
void Screen::print(std::string_view text) {
    const uint16_t attr = make_attr(fg_, bg_);
    while (!text.empty()) {
        if (text.front() == '\n') {
            advance_row();
            text.remove_prefix(1);
            continue;
        }
        size_t n = std::min(text.size(), static_cast<size_t>(kCols - col_));
        const size_t brk = text.substr(0, n).find('\n');
        if (brk != std::string_view::npos) n = brk;
        Cell* cell = &cells_[index(row_, col_)];
        for (size_t i = 0; i < n; ++i) cell[i] = Cell{static_cast<uint8_t>(text[i]), attr};
        text.remove_prefix(n);
        col_ += static_cast<int>(n);
        if (col_ >= kCols) advance_row();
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
    col_ = row_ = top_ = 0;
    ++version_;
}

void Screen::print_at(int row, int col, std::string_view text, uint16_t attr) {
    if (text.empty()) return;
    long pos = static_cast<long>(row - 1) * kCols + (col - 1);
    for (char c : text) {
        if (pos >= 0 && pos < static_cast<long>(rows_) * kCols)
            cells_[index(static_cast<int>(pos / kCols), static_cast<int>(pos % kCols))] = Cell{static_cast<uint8_t>(c), attr};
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
