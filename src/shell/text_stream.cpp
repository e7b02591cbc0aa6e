#include "shell/text_stream.h"

#include <cstdint>
#include <cstring>

#include "shell/cp437.h"
#include "shell/screen.h"

namespace ostrel {

std::string TextStream::text() const {
    std::string s;
    for (const auto& r : runs_) s += r.text;
    return s;
}

namespace {

// Printable ASCII (32..126) reads the same in UTF-8: nearly every piece goes on as it is.
// Eight bytes at a time: a byte below 32 borrows into its high bit when 32 is taken away
// (the lowest such byte at least, which is all the answer needs), 127 carries into it
// when 1 is added, and anything above has it already.
bool printable_ascii(std::string_view s) {
    constexpr uint64_t kOnes = 0x0101010101010101ull, kHighs = 0x8080808080808080ull;
    size_t i = 0;
    for (; i + 8 <= s.size(); i += 8) {
        uint64_t x;
        std::memcpy(&x, s.data() + i, sizeof x);
        if (((x - kOnes * 32) | (x + kOnes) | x) & kHighs) return false;
    }
    for (; i < s.size(); ++i)
        if (static_cast<unsigned char>(static_cast<unsigned char>(s[i]) - 32) >= 95) return false;
    return true;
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

}  // namespace

void TextStream::emit(std::string_view cp437, int fg, int bg, bool typed) {
    if (cp437.empty()) return;
    const bool is_break = cp437.size() == 1 && cp437[0] == '\n';
    std::string owed;
    if (!is_break && pad_ > 0) {
        owed.assign(static_cast<size_t>(pad_), ' ');
        owed += cp437;
        cp437 = owed;
    }
    pad_ = 0;
    hidden_line_ = false;
    if (!is_break) ++pieces_;
    if (keep_runs_) {
        if (!runs_.empty() && runs_.back().fg == fg && runs_.back().bg == bg && runs_.back().text != "\n" && !is_break)
            runs_.back().text += cp437;
        else
            runs_.push_back({std::string(cp437), fg, bg});
    }
    if (!sinks_.empty()) {
        // Blanks at the end of a piece are held for the text that follows on its line, if
        // any: no line a reader gets ends with blanks.
        std::string_view piece = cp437;
        std::string with_held;
        if (is_break) {
            held_ = 0;
            // A line that held only a rule or a frame is not a line for a reader.
            if (rule_only_line_) piece = {};
            rule_only_line_ = false;
        } else {
            if (const size_t first = piece.find_first_not_of(' '); first != std::string_view::npos) {
                const std::string_view core = piece.substr(first), inner = unframed(core);
                if (inner.empty() || drawn_rule(inner)) {
                    rule_only_line_ = rule_only_line_ || !line_open_;
                    line_open_ = true;
                    return;
                }
                if (inner.size() != core.size()) piece = inner;
                rule_only_line_ = false;
            }
            const size_t end = piece.find_last_not_of(' ');
            const size_t trailing = end == std::string_view::npos ? piece.size() : piece.size() - end - 1;
            piece.remove_suffix(trailing);
            if (!piece.empty() && held_ > 0) {
                with_held.assign(held_, ' ');
                with_held += piece;
                piece = with_held;
            }
            held_ = piece.empty() ? held_ + trailing : trailing;
        }
        if (!piece.empty()) {
            const bool same = printable_ascii(piece);
            const std::string utf8 = is_break || same ? std::string() : cp437_to_utf8(piece);
            const std::string_view out = is_break || same ? piece : std::string_view(utf8);
            for (const auto& s : sinks_)
                if (!(typed && s.live)) s.sink(out);
        }
    }
    line_open_ = !is_break;
}

void TextStream::move_to(int row, int col, int fg, int bg) {
    jumped_ = false;
    // (Text that filled its row to the end and text after it are two rows on the screen,
    // and two lines here.)
    if (row_ != 0 && row == row_ && col == col_ && !(col == 1 && line_open_)) return;
    if (line_open_ && row_ != 0 && row == row_ && col > col_) {
        pad_ += col - col_;
        col_ = col;
        return;
    }
    if (line_open_) emit("\n", fg, bg);
    pad_ = 0;
}

void TextStream::typed(std::string_view cp437, int fg, int bg, int end_row, int end_col) {
    if (!cp437.empty()) emit(cp437, fg, bg, true);
    row_ = end_row;
    col_ = end_col;
}

void TextStream::text(std::string_view cp437, int fg, int bg, int row, int col, int end_row, int end_col) {
    if (cp437.empty()) return;
    if (fg == bg) {
        // Nothing a player can read; the line it stood on is not shown on its own either.
        if (!line_open_) hidden_line_ = true;
        return;
    }
    move_to(row, col, fg, bg);
    // A text laid out for the screen fills a row with blanks to carry its next word to the
    // next row: the stream reads that as the line break it is on the screen.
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
    if (from == 0) {
        emit(cp437, fg, bg);
    } else {
        laid.append(cp437.substr(from));
        for (size_t start = 0;;) {
            const size_t nl = laid.find('\n', start);
            emit(std::string_view(laid).substr(start, nl == std::string::npos ? std::string::npos : nl - start), fg, bg);
            if (nl == std::string::npos) break;
            emit("\n", fg, bg);
            start = nl + 1;
        }
    }
    row_ = end_row;
    col_ = end_col;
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

void TextStream::newline(int row, int col, int fg, int bg) {
    if (!line_open_ && hidden_line_) {
        hidden_line_ = false;
    } else {
        emit("\n", fg, bg);
    }
    pad_ = 0;
    jumped_ = false;
    row_ = row;
    col_ = col;
}

void TextStream::break_line() {
    if (line_open_) emit("\n", 7, 0);
    pad_ = 0;
    row_ = 0;
    hidden_line_ = false;
}

void TextStream::settle_at(int row, int col, int fg, int bg) {
    move_to(row, col, fg, bg);
    if (pad_ > 0) {
        const std::string blanks(static_cast<size_t>(pad_), ' ');
        pad_ = 0;
        emit(blanks, fg, bg);
    }
    // A terminal the player types at echoes the typing after the blanks the screen shows
    // before it; elsewhere they wait for the typed line, and an empty one leaves them out.
    bool live = false;
    for (const auto& s : sinks_) live = live || s.live;
    if (live && held_ > 0) {
        const std::string held(held_, ' ');
        held_ = 0;
        for (const auto& s : sinks_) s.sink(held);
    }
    row_ = row;
    col_ = col;
}

void TextStream::lines(const std::vector<std::string>& text_lines, int fg, int bg) {
    break_line();
    for (const auto& l : text_lines) {
        emit(l, fg, bg);
        emit("\n", fg, bg);
    }
    row_ = 0;
}

}  // namespace ostrel
