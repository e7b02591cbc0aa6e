#include "shell/console.h"

#include <algorithm>

#include "shell/cp437.h"
#include "shell/hangup.h"
#include "shell/stored_screen.h"

namespace ostrel {

void Console::print(std::string_view text) {
    for (;;) {
        const size_t brk = text.find('\n');
        const std::string_view part = text.substr(0, brk);
        if (!part.empty()) {
            const int row = screen_.cursor_row(), col = screen_.cursor_col();
            screen_.print_line(part);
            stream_.text(part, screen_.fg(), screen_.bg(), row, col, screen_.cursor_row(), screen_.cursor_col());
        }
        if (brk == std::string_view::npos) return;
        newline();
        text.remove_prefix(brk + 1);
    }
}

// Nearly everything the game says is one piece in one colour, often a whole line: the
// screen and the stream each take the piece, and the line's break, in one step.
void Console::put(std::string_view text, int fg) {
    if (text.find('\n') != std::string_view::npos) [[unlikely]] {
        const int old = screen_.fg();
        color(fg);
        print(text);
        color(old);
        return;
    }
    if (text.empty()) return;
    const int row = screen_.cursor_row(), col = screen_.cursor_col();
    const int text_fg = fg < 0 ? screen_.fg() : fg & 15;
    screen_.print_line(text, text_fg);
    stream_.text(text, text_fg, screen_.bg(), row, col, screen_.cursor_row(), screen_.cursor_col());
}

void Console::say(std::string_view text, int fg) {
    if (text.find('\n') != std::string_view::npos) [[unlikely]] {
        put(text, fg);
        newline();
        return;
    }
    const int row = screen_.cursor_row(), col = screen_.cursor_col();
    const int text_fg = fg < 0 ? screen_.fg() : fg & 15;
    screen_.put_line(text, text_fg);
    stream_.line(text, text_fg, screen_.bg(), row, col, screen_.fg(), screen_.cursor_row(), screen_.cursor_col());
}

void Console::newline() {
    screen_.newline();
    stream_.newline(screen_.cursor_row(), screen_.cursor_col(), screen_.fg(), screen_.bg());
}

void Console::locate(int col, int row) {
    screen_.locate(col, row);
    stream_.jump();
}

void Console::cls() {
    screen_.cls();
    keep_top_ = 0;
    stream_.break_line();
}

namespace {

// What a cell shows: text in its own background colour shows nothing.
char visible(const Cell& c) {
    if ((c.attr & 15) == ((c.attr >> 4) & 15) || c.ch == 0) return ' ';
    return static_cast<char>(c.ch);
}

}  // namespace

void Console::print_at(int row, int col, std::string_view text, uint16_t attr, bool in_stream) {
    if (!in_stream || text.empty()) {
        screen_.print_at(row, col, text, attr);
        return;
    }
    const long first = static_cast<long>(row - 1) * kCols + (col - 1);
    const long cells = static_cast<long>(screen_.rows()) * kCols;
    // Only the cells on the screen count: those before it and past its end are dropped.
    const long from = std::max(0L, -first), to = std::min(static_cast<long>(text.size()), cells - first);
    std::string before, after;
    if (to > from) {
        after.assign(text.substr(static_cast<size_t>(from), static_cast<size_t>(to - from)));
        std::replace(after.begin(), after.end(), '\0', ' ');
        before.resize(after.size());
        // A row's cells lie side by side: the cells before are read a row at a time.
        for (long i = from; i < to;) {
            const long pos = first + i;
            const int col0 = static_cast<int>(pos % kCols);
            const long n = std::min(to - i, static_cast<long>(kCols - col0));
            const Cell* cells = &screen_.at(static_cast<int>(pos / kCols) + 1, col0 + 1);
            for (long k = 0; k < n; ++k) before[static_cast<size_t>(i - from + k)] = visible(cells[k]);
            i += n;
        }
    }
    screen_.print_at(row, col, text, attr);
    stream_.fixed_cells(after, before, attr & 15, (attr >> 4) & 15, row, col);
}

Console::~Console() {
    // What the game said last reaches its readers, however the game ended.
    try {
        stream_.flush();
    } catch (...) {
    }
}

void Console::check_hangup(int k) {
    if (hung_up_) throw InputExhausted();
    // Whatever the keys come from (a recording, a script), a noted signal is answered at
    // the first wait.
    if (k != kKeyHangup && hangup_signal() == 0) return;
    hung_up_ = true;
    throw Hangup();
}

int Console::poll_key() {
    stream_.flush();  // a reader sees everything the key answers
    check_hangup(kKeyNone);
    const int k = next_key(false);
    check_hangup(k);
    if (k == kKeyPageUp && recall()) return kKeyNone;
    if (k != kKeyNone && recorder_ && !secret_keys_) recorder_(k);
    return k;
}

int Console::wait_key() {
    for (;;) {
        stream_.flush();
        check_hangup(kKeyNone);
        const int k = next_key(true);
        check_hangup(k);
        if (k == kKeyPageUp && recall()) continue;
        if (recorder_ && !secret_keys_) recorder_(k);
        return k;
    }
}

void Console::keep_scrollback() {
    if (scrollback_on_) return;
    scrollback_on_ = true;
    stream_.add_sink([this](std::string_view text) { scrollback_.add(text); });
}

bool Console::recall() {
    // A password's keys are the password's, whatever they are.
    if (!scrollback_on_ || secret_keys_ || scrollback_.size() == 0) return false;
    const size_t rows = std::max<size_t>(recall_rows(), 1);
    const size_t deepest = scrollback_.size() > rows ? scrollback_.size() - rows : 0;
    // The first page is the one before what the screen shows.
    size_t back = std::min(rows, deepest);
    for (;;) {
        show_recall(recall_page(scrollback_, back, rows));
        const int k = next_key(true);
        if (k == kKeyHangup) {
            end_recall();
            check_hangup(k);
        }
        if (k == kKeyPageUp) {
            back = std::min(back + rows, deepest);
        } else if (k == kKeyPageDown && back > 0) {
            back -= std::min(back, rows);
        } else {
            break;
        }
    }
    end_recall();
    return true;
}

void CommandHistory::add(const std::string& line) {
    if (line.empty() || (!empty() && back() == line)) return;
    if (size_ < kLimit) {
        lines_[(first_ + size_++) % kLimit] = line;
        return;
    }
    lines_[first_] = line;  // the oldest line's string keeps its buffer for the new one
    first_ = (first_ + 1) % kLimit;
}

std::string Console::read_command() {
    std::string line = edit_line({.history = &history_}).text;
    history_.add(line);
    return line;
}

namespace {

int linear(int col, int row) { return (row - 1) * kCols + (col - 1); }

}  // namespace

void Console::redraw_line(int& start_col, int& start_row, const std::string& shown, size_t old_len, size_t cursor) {
    screen_.locate(start_col, start_row);
    screen_.print(shown);
    size_t printed = shown.size();
    if (old_len > shown.size()) {
        // Erased characters become blanks in the typing colours, as Backspace leaves them.
        screen_.print(std::string(old_len - shown.size(), ' '));
        printed = old_len;
    }
    // Printing may have scrolled the screen: the line starts where its end says.
    const int start = linear(screen_.cursor_col(), screen_.cursor_row()) - static_cast<int>(printed);
    start_col = start % kCols + 1;
    start_row = start / kCols + 1;
    const int at = start + static_cast<int>(cursor);
    screen_.locate(at % kCols + 1, at / kCols + 1);
}

namespace {

// Copies of a password are blanked before their memory is given back.
void scrub(std::string& s) {
    volatile char* p = s.data();
    for (size_t i = 0; i < s.size(); ++i) p[i] = 0;
    s.clear();
}

}  // namespace

LineResult Console::edit_line(LineMode mode) {
    if (!mode.secret) return edit_line_keys(mode);
    // A password's keys are never recorded, only that one was entered and how it ended.
    struct Quiet {
        bool& flag;
        explicit Quiet(bool& f) : flag(f) { flag = true; }
        ~Quiet() { flag = false; }
    };
    LineResult r;
    {
        Quiet quiet(secret_keys_);
        r = edit_line_keys(mode);
    }
    if (recorder_) {
        recorder_(kKeySecretEntry);
        recorder_(r.escaped ? kKeyEscape : kKeyEnter);
    }
    return r;
}

LineResult Console::edit_line_keys(LineMode mode) {
    LineResult result;
    std::string& line = result.text;
    size_t cur = 0;
    int start_col = screen_.cursor_col(), start_row = screen_.cursor_row();
    stream_.settle_at(start_row, start_col, screen_.fg(), screen_.bg());
    auto shown_of = [&](const std::string& l) { return mode.secret ? std::string(l.size(), '*') : l; };
    const CommandHistory* past = mode.history;
    size_t walk = past ? past->size() : 0;
    std::string draft;
    // The line enters the text stream once, as it stands when it ends (also when the keys
    // run out in the middle of it).
    auto commit = [&] {
        const std::string shown = shown_of(line);
        const int end = linear(start_col, start_row) + static_cast<int>(shown.size());
        screen_.locate(end % kCols + 1, end / kCols + 1);
        stream_.typed(shown, screen_.fg(), screen_.bg(), screen_.cursor_row(), screen_.cursor_col());
    };
    for (;;) {
        present();
        int k;
        try {
            k = wait_key();
        } catch (const InputExhausted&) {
            commit();
            throw;
        }
        if (k == kKeyEnter) break;
        if (k == kKeyEscape && mode.escape_ends) {
            // What was typed is taken back from the screen as well.
            const std::string old_shown = shown_of(line);
            redraw_line(start_col, start_row, "", old_shown.size(), 0);
            on_line_edit("", 0, old_shown, cur);
            line.clear();
            result.escaped = true;
            break;
        }
        if (k >= 32 && k <= 255 && cur == line.size() && line.size() < kMaxLine && !echoes_edits()) {
            // Typing at the end, the common case: the character is echoed where the cursor
            // stands, with no copy of the line made.
            line.push_back(static_cast<char>(k));
            ++cur;
            const char shown = mode.secret ? '*' : static_cast<char>(k);
            screen_.put_char(shown);
            const int start = linear(screen_.cursor_col(), screen_.cursor_row()) - static_cast<int>(line.size());
            start_col = start % kCols + 1;
            start_row = start / kCols + 1;
            continue;
        }
        std::string before = line;
        const size_t before_cur = cur;
        switch (k) {
            case kKeyBackspace:
                if (cur > 0) line.erase(--cur, 1);
                break;
            case kKeyDelete:
                if (cur < line.size()) line.erase(cur, 1);
                break;
            case kKeyLeft:
                if (cur > 0) --cur;
                break;
            case kKeyRight:
                if (cur < line.size()) ++cur;
                break;
            case kKeyHome:
            case kKeyCtrlA: cur = 0; break;
            case kKeyEnd:
            case kKeyCtrlE: cur = line.size(); break;
            case kKeyCtrlU:
                line.clear();
                cur = 0;
                break;
            case kKeyCtrlW: {
                size_t from = cur;
                while (from > 0 && line[from - 1] == ' ') --from;
                while (from > 0 && line[from - 1] != ' ') --from;
                line.erase(from, cur - from);
                cur = from;
                break;
            }
            case kKeyUp:
                if (past && walk > 0) {
                    if (walk == past->size()) draft = line;
                    line = (*past)[--walk];
                    cur = line.size();
                }
                break;
            case kKeyDown:
                if (past && walk < past->size()) {
                    ++walk;
                    line = walk == past->size() ? draft : (*past)[walk];
                    cur = line.size();
                }
                break;
            default:
                if (k >= 32 && k <= 255 && line.size() < kMaxLine) line.insert(cur++, 1, static_cast<char>(k));
                break;
        }
        const bool same = line == before && cur == before_cur;
        const size_t before_size = before.size();
        const bool appended = cur == line.size() && before_cur == before_size && line.size() == before_size + 1 &&
                              line.compare(0, before_size, before) == 0;
        if (mode.secret) scrub(before);
        if (same) continue;
        const std::string shown = shown_of(line), old_shown = mode.secret ? std::string(before_size, '*') : before;
        if (appended) {
            // Typing at the end: the character is echoed where the cursor stands.
            screen_.print(std::string_view(shown).substr(shown.size() - 1));
            const int start = linear(screen_.cursor_col(), screen_.cursor_row()) - static_cast<int>(shown.size());
            start_col = start % kCols + 1;
            start_row = start / kCols + 1;
        } else {
            redraw_line(start_col, start_row, shown, old_shown.size(), cur);
        }
        on_line_edit(shown, cur, old_shown, before_cur);
    }
    if (!result.escaped) {
        if (cur != line.size()) on_line_edit(shown_of(line), line.size(), shown_of(line), cur);
        commit();
    }
    newline();
    return result;
}

bool Console::show_image(std::string_view bytes, std::string_view reading) {
    auto cells = decode_stored_screen(bytes);
    if (!cells) return false;
    for (int r = 1; r <= kRows; ++r)
        for (int c = 1; c <= kCols; ++c) screen_.at(r, c) = (*cells)[(r - 1) * kCols + (c - 1)];
    screen_.locate(screen_.cursor_col(), screen_.cursor_row());
    if (bytes == last_image_ && stream_.pieces() == stream_after_image_) {
        stream_.break_line();
        return true;
    }
    std::vector<std::string> lines;
    if (!reading.empty()) {
        for (size_t start = 0;;) {
            const size_t end = reading.find('\n', start);
            lines.emplace_back(reading.substr(start, end - start));
            if (end == std::string_view::npos) break;
            start = end + 1;
        }
    } else {
        std::vector<std::string> rows;
        for (int r = 1; r <= kRows; ++r) rows.push_back(screen_.row_text(r));
        lines = readable_rows(rows);
    }
    stream_.lines(lines, 7, 0);
    last_image_.assign(bytes);
    stream_after_image_ = stream_.pieces();
    return true;
}

namespace {

bool letter_or_digit(unsigned char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= 128 && c <= 168);
}

// "O S T R E L   R O A D" as "OSTREL ROAD"; other text as it is.
std::string unspaced(const std::string& t) {
    std::string out;
    size_t longest = 0;
    for (size_t i = 0; i < t.size();) {
        // A group ends at two blanks; a spaced word is single characters one blank apart.
        size_t end = t.find("  ", i);
        if (end == std::string::npos) end = t.size();
        const std::string_view group(t.data() + i, end - i);
        if (group.size() % 2 == 0) return t;
        for (size_t k = 0; k < group.size(); ++k)
            if ((k % 2 == 1) != (group[k] == ' ')) return t;
        if (!out.empty()) out.push_back(' ');
        for (size_t k = 0; k < group.size(); k += 2) out.push_back(group[k]);
        longest = std::max(longest, (group.size() + 1) / 2);
        i = t.find_first_not_of(' ', end);
    }
    return longest >= 3 ? out : t;
}

}  // namespace

std::vector<std::string> readable_rows(const std::vector<std::string>& rows) {
    std::vector<std::string> out;
    for (std::string row : rows) {
        for (char& c : row)
            if (cp437_is_drawing(static_cast<unsigned char>(c)) || c == 0) c = ' ';
        bool words = false;
        for (unsigned char c : row) words = words || letter_or_digit(c);
        // Rules, frames and letters drawn out of '#' or glyphs say nothing.
        if (!words) continue;
        const size_t first = row.find_first_not_of(' ');
        const size_t last = row.find_last_not_of(' ');
        out.push_back(unspaced(row.substr(first, last - first + 1)));
    }
    return out;
}

std::vector<std::string> split_box_text(std::string_view text) {
    std::vector<std::string> out;
    const std::string_view marker = " \\e ";
    size_t start = 0;
    for (;;) {
        size_t p = text.find(marker, start);
        if (p == std::string_view::npos) {
            out.emplace_back(text.substr(start));
            return out;
        }
        out.emplace_back(text.substr(start, p - start));
        start = p + marker.size();
    }
}

}  // namespace ostrel
