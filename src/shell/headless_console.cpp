#include "shell/headless_console.h"

#include <chrono>
#include <thread>

#include "shell/cp437.h"

namespace ostrel {

HeadlessConsole::HeadlessConsole(ByteSource source, Sink sink, Options options)
    : source_(std::move(source)), sink_(std::move(sink)), options_(std::move(options)) {
    stream().keep_runs(options_.keep_transcript);
    if (sink_) stream().add_sink(sink_, options_.live_echo);
    // A player at --plain, or a journey at --headless, may look back with PgUp.
    if (sink_) keep_scrollback();
}

HeadlessConsole::HeadlessConsole(std::string keys) : script_(std::move(keys)) { stream().keep_runs(true); }

void HeadlessConsole::feed(std::string keys) {
    // A look past the end of the old script (after Escape or Enter) saw nothing; the new
    // keys are what comes next.
    if (pushed_back_ == -1) pushed_back_ = -2;
    script_ += keys;
}

int HeadlessConsole::next_byte() {
    if (pushed_back_ != -2) {
        int b = pushed_back_;
        pushed_back_ = -2;
        return b;
    }
    if (script_pos_ < script_.size()) return static_cast<unsigned char>(script_[script_pos_++]);
    if (source_) return source_();
    return -1;
}

namespace {

// The final letter of an editing key's sequence ("\x1b[A", "\x1bOH").
int letter_key(int b) {
    switch (b) {
        case 'A': return kKeyUp;
        case 'B': return kKeyDown;
        case 'C': return kKeyRight;
        case 'D': return kKeyLeft;
        case 'H': return kKeyHome;
        case 'F': return kKeyEnd;
        case 'P': return kKeyF1;
        default: return kKeyNone;
    }
}

// The number of a "\x1b[N~" sequence.
int tilde_key(int n) {
    switch (n) {
        case 1:
        case 7: return kKeyHome;
        case 4:
        case 8: return kKeyEnd;
        case 3: return kKeyDelete;
        case 5: return kKeyPageUp;
        case 6: return kKeyPageDown;
        default: return kKeyNone;
    }
}

}  // namespace

// "\n", "\r" and "\r\n" are Enter; 0x7f and 0x08 are Backspace; a lone 0x1b is Escape;
// "\x1bOP" is F1; the editing keys come as a terminal sends them: "\x1b[A" to "\x1b[D"
// (Up, Down, Right, Left), "\x1b[H"/"\x1b[F" or "\x1b[1~"/"\x1b[4~" (Home, End),
// "\x1b[3~" (Delete); other control bytes are their own keys.
int HeadlessConsole::decode_key() {
    for (;;) {
        int b = next_byte();
        if (b == kHangupByte) return kKeyHangup;
        if (b < 0) throw InputExhausted();
        if (b == '\r') {
            // A terminal sends "\r" alone: nothing more is read while the player waits.
            if (options_.more_waiting && pushed_back_ == -2 && !options_.more_waiting()) return kKeyEnter;
            int n = next_byte();
            if (n != '\n') pushed_back_ = n;
            return kKeyEnter;
        }
        if (b == '\n') return kKeyEnter;
        if (b == 0x7f || b == 0x08) return kKeyBackspace;
        if (b != 0x1b) return b;
        if (options_.more_waiting && pushed_back_ == -2 && !options_.more_waiting()) return kKeyEscape;
        int n = next_byte();
        if (n == 'O') {
            int m = next_byte();
            int k = letter_key(m);
            if (k != kKeyNone) return k;
            // not a key sequence after all: Escape, and the rest is lost as a key sequence
            if (m >= 0) pushed_back_ = m;
            return kKeyEscape;
        }
        if (n == '[') {
            int m = next_byte();
            int k = letter_key(m);
            if (k != kKeyNone && m != 'P') return k;
            int number = 0;
            while (m >= '0' && m <= '9') {
                number = number * 10 + (m - '0');
                m = next_byte();
            }
            // A held Shift or Ctrl: "\x1b[5;2~" is still PgUp.
            if (m == ';') {
                m = next_byte();
                while (m >= '0' && m <= '9') m = next_byte();
            }
            if (m == '~' && tilde_key(number) != kKeyNone) return tilde_key(number);
            // A sequence this game has no use for: skipped up to its final byte.
            while (m >= 0 && !(m >= 0x40 && m <= 0x7e)) m = next_byte();
            if (m < 0) throw InputExhausted();
            continue;
        }
        pushed_back_ = n;
        return kKeyEscape;
    }
}

int HeadlessConsole::next_key(bool /*block*/) {
    present();
    if (options_.decoded_keys && script_pos_ >= script_.size() && pushed_back_ == -2) {
        int k = source_ ? source_() : -1;
        if (k == kHangupByte) return kKeyHangup;
        if (k < 0) throw InputExhausted();
        return k;
    }
    return decode_key();
}

void HeadlessConsole::on_line_edit(const std::string& shown, size_t cursor, const std::string& old_shown,
                                   size_t old_cursor) {
    if (!options_.live_echo || !sink_) return;
    stream().flush();  // the echo follows what the screen said before it
    if (cursor == shown.size() && old_cursor == old_shown.size() && shown.size() == old_shown.size() + 1 &&
        shown.compare(0, old_shown.size(), old_shown) == 0) {
        sink_(cp437_to_utf8(shown.substr(old_shown.size())));
        return;
    }
    if (shown == old_shown) {
        // Only the cursor moved.
        if (cursor < old_cursor)
            sink_(std::string(old_cursor - cursor, '\b'));
        else
            sink_(cp437_to_utf8(shown.substr(old_cursor, cursor - old_cursor)));
        return;
    }
    // Back to where the line starts, the line as it is now, blanks over what it lost, and
    // back to the cursor.
    std::string out(old_cursor, '\b');
    out += cp437_to_utf8(shown);
    size_t written = shown.size();
    if (old_shown.size() > shown.size()) {
        out.append(old_shown.size() - shown.size(), ' ');
        written = old_shown.size();
    }
    out.append(written - cursor, '\b');
    sink_(out);
}

void HeadlessConsole::show_recall(const RecallPage& page) {
    recall_pages_.push_back(page);
    if (!sink_) return;
    // The first page starts a line of its own, even after a prompt.
    std::string out = (in_recall_ ? "[" : "\n[") + page.header + "]\n";
    in_recall_ = true;
    for (const std::string& line : page.lines) out += line + "\n";
    sink_(out);
}

void HeadlessConsole::end_recall() {
    in_recall_ = false;
    if (!sink_) return;
    // Back where the game was: the row the cursor is on, as far as the cursor (the prompt
    // and what is typed after it), is said again.
    const Screen& sc = screen();
    const std::string row = sc.row_text(sc.cursor_row()).substr(0, static_cast<size_t>(sc.cursor_col() - 1));
    sink_("[End of recall]\n" + cp437_to_utf8(row));
}

void HeadlessConsole::pause(int ms) {
    if (!options_.real_pauses || ms <= 0) return;
    stream().flush();
    if (options_.flush) options_.flush();
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void HeadlessConsole::drop_typed_ahead() {
    if (!options_.drop_typed_ahead) return;
    pushed_back_ = -2;
    options_.drop_typed_ahead();
}

void HeadlessConsole::message_box(std::string_view caption, const std::vector<std::string>& lines) {
    stream().box(caption, lines, 15, 0);
}

void HeadlessConsole::splash(std::string_view title, std::string_view line) {
    std::vector<std::string> all{std::string(title)};
    if (!line.empty()) all.emplace_back(line);
    stream().lines(all, 15, 0);
}

}  // namespace ostrel
