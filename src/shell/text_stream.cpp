#include "shell/text_stream.h"

#include <array>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "shell/cp437.h"
#include "shell/screen.h"

namespace ostrel {

std::string TextStream::text() const {
    std::string s;
    for (const auto& r : runs_) s += r.text;
    return s;
}

namespace {

// Printable ASCII (32..126) and line breaks read the same in UTF-8: nearly every turn's
// text goes on as it is.  Sixteen bytes at a time where the machine can.
bool plain_ascii(std::string_view s) {
    size_t i = 0;
#if defined(__SSE2__)
    const __m128i below = _mm_set1_epi8(31), above = _mm_set1_epi8(127), brk = _mm_set1_epi8('\n');
    // Signed compares: the bytes from 128 up count as below zero.
    auto fits = [&](size_t at) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s.data() + at));
        const __m128i printable = _mm_and_si128(_mm_cmpgt_epi8(x, below), _mm_cmplt_epi8(x, above));
        return _mm_or_si128(printable, _mm_cmpeq_epi8(x, brk));
    };
    // A turn's text is some hundreds of bytes: sixty-four at a time, one test for them.
    for (; i + 64 <= s.size(); i += 64) {
        const __m128i all = _mm_and_si128(_mm_and_si128(fits(i), fits(i + 16)), _mm_and_si128(fits(i + 32), fits(i + 48)));
        if (_mm_movemask_epi8(all) != 0xFFFF) return false;
    }
    for (; i + 16 <= s.size(); i += 16)
        if (_mm_movemask_epi8(fits(i)) != 0xFFFF) return false;
#endif
    for (; i < s.size(); ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        if ((c < 32 || c > 126) && c != '\n') return false;
    }
    return true;
}

// Code page 437 text with line breaks as UTF-8 with the same line breaks.
std::string as_utf8(std::string_view cp437) {
    std::string out;
    out.reserve(cp437.size() + cp437.size() / 2);
    for (;;) {
        const size_t brk = cp437.find('\n');
        append_cp437_as_utf8(out, cp437.substr(0, brk));
        if (brk == std::string_view::npos) return out;
        out += '\n';
        cp437.remove_prefix(brk + 1);
    }
}

// A rule or a frame's edge drawn with characters: nothing a reader needs read out.
bool drawn_rule(std::string_view t) {
    int marks = 0;
    bool glyph = false;
    for (unsigned char c : t) {
        if (c == ' ') continue;
        glyph = glyph || cp437_is_drawing(c);
        if (!cp437_is_drawing(c) && std::string_view("-_=+|*~#").find(static_cast<char>(c)) == std::string_view::npos)
            return false;
        ++marks;
    }
    return marks >= 3 || (glyph && marks > 0);
}

// A line of a framed notice without the frame's sides.
std::string_view unframed(std::string_view t) {
    auto side = [](unsigned char c) { return c == '|' || cp437_is_drawing(c); };
    const std::string_view whole = t;
    t = t.substr(0, t.find_last_not_of(' ') + 1);
    // Not framed: the text as it came, blanks at its end included (they are held, not lost).
    if (t.size() < 2 || !side(static_cast<unsigned char>(t.front())) || !side(static_cast<unsigned char>(t.back())))
        return whole;
    t.remove_prefix(1);
    t.remove_suffix(1);
    const size_t first = t.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return t.substr(first, t.find_last_not_of(' ') - first + 1);
}

// The characters a rule or a frame's side may begin with: the drawing characters and the
// marks rules are drawn with.
constexpr std::array<bool, 256> kRuleStart = [] {
    std::array<bool, 256> t{};
    for (int c = 0; c < 256; ++c) t[c] = cp437_is_drawing(static_cast<unsigned char>(c));
    for (unsigned char c : std::string_view("-_=+|*~#")) t[c] = true;
    return t;
}();

}  // namespace

void TextStream::emit(std::string_view cp437, int fg, int bg, Piece kind) {
    if (cp437.empty()) return;
    if (cp437.size() == 1 && cp437[0] == '\n') return emit_break(fg, bg);
    const size_t pad = pad_;
    pad_ = 0;
    hidden_line_ = false;
    ++pieces_;
    if (keep_runs_) {
        if (!runs_.empty() && runs_.back().fg == fg && runs_.back().bg == bg && runs_.back().text != "\n") {
            runs_.back().text.append(pad, ' ');
            runs_.back().text += cp437;
        } else {
            std::string run(pad, ' ');
            run += cp437;
            runs_.push_back({std::move(run), fg, bg});
        }
    }
    if (!sinks_.empty()) to_readers(pad, cp437, kind);
    line_open_ = true;
}

void TextStream::to_readers(size_t pad, std::string_view cp437, Piece kind) {
    const size_t first = cp437[0] != ' ' ? 0 : cp437.find_first_not_of(' ');
    // Blanks at the end of a piece are held for the text that follows on its line, if any:
    // no line a reader gets ends with blanks.
    if (first == std::string_view::npos) {
        held_ += pad + cp437.size();
        return;
    }
    size_t blanks = pad + first;
    std::string_view body = cp437.substr(first);
    // Only a piece that starts as a rule or a frame's side may be one.
    if (kRuleStart[static_cast<unsigned char>(body[0])]) {
        const std::string_view inner = unframed(body);
        if (inner.empty() || drawn_rule(inner)) {
            // A line that holds only a rule or a frame is not a line for a reader.
            rule_only_line_ = rule_only_line_ || !line_open_;
            // Between words a rule stood for the blank that keeps them apart.
            if (words_on_line_) held_ += blanks + 1;
            return;
        }
        if (inner.size() != body.size()) {
            body = inner;
            blanks = 0;
        }
    }
    rule_only_line_ = false;
    words_on_line_ = true;
    const size_t trailing = body.back() != ' ' ? 0 : body.size() - 1 - body.find_last_not_of(' ');
    body.remove_suffix(trailing);
    blanks += held_;
    held_ = trailing;
    // The gathered text is code page 437 with its line breaks, made UTF-8 when it is
    // passed on; a code page character that shares the line break's byte, and a typed line
    // a live sink has shown already, go on at once, after what was gathered before them.
    const bool typed_live = kind == Piece::Typed && live_;
    if (!typed_live && (kind == Piece::Line || body.find('\n') == std::string_view::npos)) {
        if (blanks > 0) pending_.append(blanks, ' ');
        pending_ += body;
        return;
    }
    flush();
    std::string now(blanks, ' ');
    append_cp437_as_utf8(now, body);
    for (const auto& s : sinks_)
        if (!(typed_live && s.live)) s.sink(now);
}

void TextStream::emit_break(int fg, int bg) {
    pad_ = 0;
    hidden_line_ = false;
    if (keep_runs_) runs_.push_back({"\n", fg, bg});
    if (!sinks_.empty()) {
        held_ = 0;
        if (!rule_only_line_) pending_ += '\n';
        rule_only_line_ = false;
        words_on_line_ = false;
    }
    line_open_ = false;
}

void TextStream::flush() {
    if (pending_.empty()) return;
    if (plain_ascii(pending_)) {
        for (const auto& s : sinks_) s.sink(pending_);
    } else {
        const std::string utf8 = as_utf8(pending_);
        for (const auto& s : sinks_) s.sink(utf8);
    }
    pending_.clear();
}

void TextStream::move_to(int row, int col, int fg, int bg) {
    jumped_ = false;
    // (Text that filled its row to the end and text after it are two rows on the screen,
    // and two lines here.)
    if (row_ != 0 && row == row_ && col == col_ && !(col == 1 && line_open_)) return;
    if (line_open_ && row_ != 0 && row == row_ && col > col_) {
        pad_ += static_cast<size_t>(col - col_);
        col_ = col;
        return;
    }
    if (line_open_) emit_break(fg, bg);
    pad_ = 0;
}

void TextStream::typed(std::string_view cp437, int fg, int bg, int end_row, int end_col) {
    if (!cp437.empty()) emit(cp437, fg, bg, Piece::Typed);
    row_ = end_row;
    col_ = end_col;
}

// A text laid out for the screen fills a row with blanks to carry its next word to the
// next row: the stream reads that as the line break it is on the screen.
void TextStream::emit_laid_out(std::string_view cp437, int fg, int bg, int col) {
    std::string laid;
    size_t from = 0;
    for (size_t i = 0; i < cp437.size(); ++i) {
        if (cp437[i] != ' ') continue;
        size_t j = i;
        while (j < cp437.size() && cp437[j] == ' ') ++j;
        const bool row_end = (static_cast<size_t>(col - 1) + j) % kCols == 0;
        if (row_end && j > i + 1 && j < cp437.size() && cp437.find('\n') == std::string_view::npos) {
            laid.append(cp437.substr(from, i - from));
            laid += '\n';
            from = j;
        }
        i = j - 1;
    }
    if (from == 0) return emit(cp437, fg, bg, Piece::Line);
    laid.append(cp437.substr(from));
    for (size_t start = 0;;) {
        const size_t nl = laid.find('\n', start);
        emit(std::string_view(laid).substr(start, nl == std::string::npos ? std::string::npos : nl - start), fg, bg,
             Piece::Line);
        if (nl == std::string::npos) break;
        emit_break(fg, bg);
        start = nl + 1;
    }
}

inline bool TextStream::put_text(std::string_view cp437, int fg, int bg, int row, int col) {
    if (cp437.empty()) return false;
    if (fg == bg) {
        // Nothing a player can read; the line it stood on is not shown on its own either.
        if (!line_open_) hidden_line_ = true;
        return false;
    }
    move_to(row, col, fg, bg);
    // Only a text that runs past the end of its row can hold blanks that carry a word over.
    if (col >= 1 && static_cast<size_t>(col - 1) + cp437.size() <= static_cast<size_t>(kCols))
        emit(cp437, fg, bg, Piece::Line);
    else
        emit_laid_out(cp437, fg, bg, col);
    return true;
}

inline void TextStream::put_break(int row, int col, int fg, int bg) {
    if (!line_open_ && hidden_line_) {
        hidden_line_ = false;
    } else {
        emit_break(fg, bg);
    }
    pad_ = 0;
    jumped_ = false;
    row_ = row;
    col_ = col;
}

// Every piece of every line comes this way: the steps are made one function.
[[gnu::flatten]] void TextStream::text(std::string_view cp437, int fg, int bg, int row, int col, int end_row,
                                       int end_col) {
    if (!put_text(cp437, fg, bg, row, col)) return;
    row_ = end_row;
    col_ = end_col;
}

[[gnu::flatten]] void TextStream::line(std::string_view cp437, int fg, int bg, int row, int col, int break_fg,
                                       int next_row, int next_col) {
    put_text(cp437, fg, bg, row, col);
    put_break(next_row, next_col, break_fg, bg);
}

void TextStream::fixed_cells(std::string_view after, std::string_view before, int fg, int bg, int row, int col) {
    if (fg == bg || after == before) return;
    const size_t end = after.find_last_not_of(' ');
    if (end == std::string_view::npos) return;
    const std::string_view shown = after.substr(0, end + 1);
    move_to(row, col, fg, bg);
    emit(shown, fg, bg);
    const int last = (col - 1) + static_cast<int>(shown.size());
    row_ = row + last / kCols;
    col_ = last % kCols + 1;
}

[[gnu::flatten]] void TextStream::newline(int row, int col, int fg, int bg) { put_break(row, col, fg, bg); }

void TextStream::break_line() {
    if (line_open_) emit_break(7, 0);
    pad_ = 0;
    row_ = 0;
    hidden_line_ = false;
}

void TextStream::settle_at(int row, int col, int fg, int bg) {
    move_to(row, col, fg, bg);
    if (pad_ > 0) {
        const std::string blanks(pad_, ' ');
        pad_ = 0;
        emit(blanks, fg, bg);
    }
    // A terminal the player types at echoes the typing after the blanks the screen shows
    // before it; elsewhere they wait for the typed line, and an empty one leaves them out.
    if (live_ && held_ > 0) {
        pending_.append(held_, ' ');
        held_ = 0;
    }
    row_ = row;
    col_ = col;
}

void TextStream::lines(const std::vector<std::string>& text_lines, int fg, int bg) {
    break_line();
    for (const auto& l : text_lines) {
        emit(l, fg, bg);
        emit_break(fg, bg);
    }
    row_ = 0;
}

void TextStream::box(std::string_view caption, const std::vector<std::string>& text_lines, int fg, int bg) {
    break_line();
    std::string head;
    head.reserve(caption.size() + 2);
    head += '[';
    head += caption;
    head += ']';
    emit(head, fg, bg);
    emit_break(fg, bg);
    lines(text_lines, fg, bg);
}

}  // namespace ostrel
