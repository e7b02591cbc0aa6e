#include "shell/screen.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>
#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace ostrel {

namespace {

// A cell as one word: the byte and the attribute where the cell keeps them, the spare
// byte between them zero.
uint32_t cell_word(uint8_t ch, uint16_t attr) {
    static_assert(sizeof(Cell) == sizeof(uint32_t) && std::is_trivially_copyable_v<Cell>);
    unsigned char bytes[sizeof(Cell)] = {};
    std::memcpy(bytes + offsetof(Cell, ch), &ch, sizeof ch);
    std::memcpy(bytes + offsetof(Cell, attr), &attr, sizeof attr);
    uint32_t word;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

// Cells are stored a word at a time: field by field, a row of them costs several times
// as much, and every line printed at the bottom scrolls a blank row in.
void fill_cells(Cell* to, size_t n, Cell c) {
    const uint32_t word = cell_word(c.ch, c.attr);
    size_t i = 0;
#if defined(__SSE2__)
    const __m128i words = _mm_set1_epi32(static_cast<int>(word));
    auto* out = reinterpret_cast<__m128i*>(to);
    for (; i + 16 <= n; i += 16, out += 4) {
        _mm_storeu_si128(out, words);
        _mm_storeu_si128(out + 1, words);
        _mm_storeu_si128(out + 2, words);
        _mm_storeu_si128(out + 3, words);
    }
    for (; i + 4 <= n; i += 4) _mm_storeu_si128(out++, words);
#endif
    for (; i < n; ++i) std::memcpy(static_cast<void*>(to + i), &word, sizeof word);
}

// Text into cells, one word per cell: the attribute's bits with the character's laid
// over them where the character byte sits (the cell's first byte, in either byte order).
void text_cells(Cell* to, std::string_view text, uint16_t attr) {
    static_assert(offsetof(Cell, ch) == 0);
    constexpr int shift = std::endian::native == std::endian::little ? 0 : 24;
    const uint32_t base = cell_word(0, attr);
    size_t i = 0;
#if defined(__SSE2__)
    // Sixteen characters at a time: each byte widened to a word and the attribute's bits
    // laid over it (little-endian: the character is the word's low byte).
    const __m128i zero = _mm_setzero_si128(), words = _mm_set1_epi32(static_cast<int>(base));
    for (; i + 16 <= text.size(); i += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + i));
        const __m128i lo = _mm_unpacklo_epi8(bytes, zero), hi = _mm_unpackhi_epi8(bytes, zero);
        auto* out = reinterpret_cast<__m128i*>(to + i);
        _mm_storeu_si128(out, _mm_or_si128(_mm_unpacklo_epi16(lo, zero), words));
        _mm_storeu_si128(out + 1, _mm_or_si128(_mm_unpackhi_epi16(lo, zero), words));
        _mm_storeu_si128(out + 2, _mm_or_si128(_mm_unpacklo_epi16(hi, zero), words));
        _mm_storeu_si128(out + 3, _mm_or_si128(_mm_unpackhi_epi16(hi, zero), words));
    }
    // The rest eight and four at a time; only a text shorter than four goes one by one.
    if (i + 8 <= text.size()) {
        const __m128i lo = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(text.data() + i)), zero);
        auto* out = reinterpret_cast<__m128i*>(to + i);
        _mm_storeu_si128(out, _mm_or_si128(_mm_unpacklo_epi16(lo, zero), words));
        _mm_storeu_si128(out + 1, _mm_or_si128(_mm_unpackhi_epi16(lo, zero), words));
        i += 8;
    }
    auto four_at = [&](size_t at) {
        int32_t four;
        std::memcpy(&four, text.data() + at, sizeof four);
        const __m128i lo = _mm_unpacklo_epi8(_mm_cvtsi32_si128(four), zero);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + at), _mm_or_si128(_mm_unpacklo_epi16(lo, zero), words));
    };
    if (i + 4 <= text.size()) {
        four_at(i);
        i += 4;
    }
    // The last one to three of a longer text: its last four cells written again, over
    // the ones just written with the same words.
    if (i < text.size() && text.size() >= 4) {
        four_at(text.size() - 4);
        i = text.size();
    }
#endif
    for (; i < text.size(); ++i) {
        const uint32_t word = base | static_cast<uint32_t>(static_cast<uint8_t>(text[i])) << shift;
        std::memcpy(static_cast<void*>(to + i), &word, sizeof word);
    }
}

}  // namespace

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
    ++scrolls_;
    top_ = top_ + 1 == rows_ ? 0 : top_ + 1;
    fill_cells(&cells_[index(rows_ - 1, 0)], kCols, Cell{' ', make_attr(fg_, bg_)});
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
    for (;;) {
        const size_t brk = text.find('\n');
        put_cells(text.substr(0, brk));
        if (brk == std::string_view::npos) break;
        advance_row();
        text.remove_prefix(brk + 1);
    }
    ++version_;
}

[[gnu::flatten]] void Screen::print_line(std::string_view text) {
    put_cells(text);
    ++version_;
}

void Screen::put_char(char c) {
    // Short of the row's last cell nothing wraps: the cell alone is written.
    if (col_ + 1 < kCols) {
        const uint32_t word = cell_word(static_cast<uint8_t>(c), make_attr(fg_, bg_));
        std::memcpy(static_cast<void*>(&cells_[index(row_, col_)]), &word, sizeof word);
        ++col_;
        ++version_;
        return;
    }
    print_line(std::string_view(&c, 1));
}

[[gnu::flatten]] void Screen::print_line(std::string_view text, int fg) {
    // A row filled by the text scrolls in a blank row of the text's colours.
    const int old = fg_;
    fg_ = fg & 15;
    put_cells(text);
    fg_ = old;
    ++version_;
}

[[gnu::flatten]] void Screen::put_line(std::string_view text, int fg) {
    print_line(text, fg);
    advance_row();
}

void Screen::put_cells(std::string_view text) {
    const uint16_t attr = make_attr(fg_, bg_);
    while (!text.empty()) {
        const size_t n = std::min(text.size(), static_cast<size_t>(kCols - col_));
        text_cells(&cells_[index(row_, col_)], text.substr(0, n), attr);
        text.remove_prefix(n);
        col_ += static_cast<int>(n);
        if (col_ >= kCols) advance_row();
    }
}

void Screen::locate(int col, int row) {
    col_ = std::clamp(col, 1, kCols) - 1;
    row_ = std::clamp(row, 1, rows_) - 1;
    ++version_;
}

void Screen::cls() {
    fill_cells(cells_.data(), cells_.size(), Cell{' ', make_attr(fg_, bg_)});
    col_ = row_ = top_ = 0;
    ++version_;
}

void Screen::print_at(int row, int col, std::string_view text, uint16_t attr) {
    if (text.empty()) return;
    long pos = static_cast<long>(row - 1) * kCols + (col - 1);
    const long end = static_cast<long>(rows_) * kCols;
    // Cells before the screen are skipped, those past its end dropped; the rest is copied
    // a row at a time (the rows are a ring, so each row is found on its own).
    if (pos < 0) {
        text.remove_prefix(std::min(text.size(), static_cast<size_t>(-pos)));
        pos = 0;
    }
    while (!text.empty() && pos < end) {
        const int r = static_cast<int>(pos / kCols), c = static_cast<int>(pos % kCols);
        const size_t n = std::min(text.size(), static_cast<size_t>(kCols - c));
        text_cells(&cells_[index(r, c)], text.substr(0, n), attr);
        text.remove_prefix(n);
        pos += static_cast<long>(n);
    }
    ++version_;
}

std::string Screen::row_text(int row) const {
    std::string s(kCols, ' ');
    for (int c = 1; c <= kCols; ++c) s[c - 1] = static_cast<char>(at(row, c).ch);
    return s;
}

}  // namespace ostrel
