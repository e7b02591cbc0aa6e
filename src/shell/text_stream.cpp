#include "shell/text_stream.h"

#include "shell/cp437.h"
#include "shell/screen.h"

namespace ostrel {

std::string TextStream::text() const {
    std::string s;
    for (const auto& r : runs_) s += r.text;
    return s;
}

void TextStream::emit(std::string_view cp437, int fg, int bg, bool typed, bool as_is) {
    if (cp437.empty()) return;
    std::string owed;
    if (as_is) {
        pad_ = 0;
    } else if (cp437 != "\n") {
        // Blanks at the end of a piece are owed to the text that follows on the line, if any:
        // no line ends with blanks (a screen reader reads them, a pipe keeps them).
        const size_t end = cp437.find_last_not_of(' ');
        const int trailing = static_cast<int>(end == std::string_view::npos ? cp437.size() : cp437.size() - end - 1);
        cp437.remove_suffix(static_cast<size_t>(trailing));
        if (cp437.empty()) {
            pad_ += trailing;
            hidden_line_ = false;
            line_open_ = true;
            return;
        }
        if (pad_ > 0) {
            owed.assign(static_cast<size_t>(pad_), ' ');
            owed += cp437;
            cp437 = owed;
        }
        pad_ = trailing;
    } else {
        pad_ = 0;
    }
    hidden_line_ = false;
    const bool is_break = cp437 == "\n";
    if (!is_break) ++pieces_;
    if (keep_runs_) {
        if (!runs_.empty() && runs_.back().fg == fg && runs_.back().bg == bg && runs_.back().text != "\n" && !is_break)
            runs_.back().text += cp437;
        else
            runs_.push_back({std::string(cp437), fg, bg});
    }
    if (!sinks_.empty()) {
        // Printable ASCII reads the same in both: nearly every piece goes on as it is.
        // (Written without an early exit, so the compiler checks a vector of bytes at a time.)
        unsigned char outside = 0;
        for (const char c : cp437) outside |= static_cast<unsigned char>(static_cast<unsigned char>(c) - 32) >= 95;
        const bool same = outside == 0;
        const std::string utf8 = is_break || same ? std::string() : cp437_to_utf8(cp437);
        const std::string_view out = is_break || same ? cp437 : std::string_view(utf8);
        for (const auto& s : sinks_)
            if (!(typed && s.live)) s.sink(out);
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

namespace {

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
    if (t.size() < 2 || !side(static_cast<unsigned char>(t.front())) || !side(static_cast<unsigned char>(t.back())))
        return t;
    t.remove_prefix(1);
    t.remove_suffix(1);
    const size_t first = t.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return t.substr(first, t.find_last_not_of(' ') - first + 1);
}

}  // namespace

void TextStream::text(std::string_view cp437, int fg, int bg, int row, int col, int end_row, int end_col) {
    if (cp437.empty()) return;
    cp437 = unframed(cp437);
    if (fg == bg || cp437.empty() || drawn_rule(cp437)) {
        // Nothing a player can read; the line it stood on is not shown on its own either.
        if (!line_open_) hidden_line_ = true;
        return;
    }
    move_to(row, col, fg, bg);
    emit(cp437, fg, bg);
    row_ = end_row;
    col_ = end_col;
}

void TextStream::fixed_cells(std::string_view after, std::string_view before, int fg, int bg, int row, int col) {
    if (fg == bg || after == before || drawn_rule(after)) return;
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
    bool live = false;
    for (const auto& s : sinks_) live = live || s.live;
    if (pad_ > 0 && live) {
        // Typing is echoed after them: the reader's cursor stands where the screen's does.
        // (Elsewhere they wait for the typed line, and an empty one leaves them out.)
        const std::string blanks(static_cast<size_t>(pad_), ' ');
        emit(blanks, fg, bg, false, true);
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
