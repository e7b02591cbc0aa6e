#include "shell/headless_console.h"

#include <chrono>
#include <thread>

#include "shell/cp437.h"

namespace ostrel {

HeadlessConsole::HeadlessConsole(ByteSource source, Sink sink, Options options)
    : source_(std::move(source)), sink_(std::move(sink)), options_(options) {}

HeadlessConsole::HeadlessConsole(std::string keys) : script_(std::move(keys)) {}

void HeadlessConsole::feed(std::string keys) { script_ += keys; }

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

// "\n", "\r" and "\r\n" are Enter; 0x1b "OP" is F1, a lone 0x1b Escape; 0x7f and 0x08
// are Backspace.
int HeadlessConsole::next_key() {
    present();
    int b = next_byte();
    if (b < 0) throw InputExhausted();
    if (b == '\r') {
        int n = next_byte();
        if (n != '\n') pushed_back_ = n;
        return kKeyEnter;
    }
    if (b == '\n') return kKeyEnter;
    if (b == 0x7f || b == 0x08) return kKeyBackspace;
    if (b == 0x1b) {
        int n = next_byte();
        if (n == 'O') {
            int m = next_byte();
            if (m == 'P') return kKeyF1;
            // not F1 after all: Escape, and the rest is lost as a key sequence
            if (m >= 0) pushed_back_ = m;
            return kKeyEscape;
        }
        pushed_back_ = n;
        return kKeyEscape;
    }
    return b;
}

void HeadlessConsole::pause(int ms) {
    if (!options_.real_pauses || ms <= 0) return;
    if (options_.flush) options_.flush();
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void HeadlessConsole::emit(std::string_view cp437, int fg, int bg) {
    if (cp437.empty()) return;
    if (options_.keep_transcript) {
        if (!runs_.empty() && runs_.back().fg == fg && runs_.back().bg == bg && runs_.back().text != "\n" && cp437 != "\n")
            runs_.back().text += cp437;
        else
            runs_.push_back({std::string(cp437), fg, bg});
    }
    if (sink_) sink_(cp437 == "\n" ? std::string("\n") : cp437_to_utf8(cp437));
    line_open_ = cp437.back() != '\n';
}

void HeadlessConsole::on_text(std::string_view text, int fg, int bg) { emit(text, fg, bg); }

void HeadlessConsole::on_newline() { emit("\n", fg(), bg()); }

// A jump to another place on the screen starts a new line in the stream.
void HeadlessConsole::on_locate() {
    if (line_open_) emit("\n", fg(), bg());
}

void HeadlessConsole::on_backspace() {
    if (options_.keep_transcript && !runs_.empty() && !runs_.back().text.empty() && runs_.back().text != "\n")
        runs_.back().text.pop_back();
    if (sink_) sink_("\b \b");
}

// A stored screen shows in the stream as its non-blank rows.
void HeadlessConsole::on_image() {
    on_locate();
    for (int r = 1; r <= kRows; ++r) {
        std::string row = screen().row_text(r);
        size_t end = row.find_last_not_of(' ');
        if (end == std::string::npos) continue;
        emit(row.substr(0, end + 1), 7, 0);
        emit("\n", 7, 0);
    }
}

void HeadlessConsole::message_box(std::string_view caption, const std::vector<std::string>& lines) {
    on_locate();
    emit("[" + std::string(caption) + "]", 15, 0);
    emit("\n", 15, 0);
    for (const auto& l : lines) {
        emit(l, 15, 0);
        emit("\n", 15, 0);
    }
}

void HeadlessConsole::splash(std::string_view title, std::string_view line) {
    on_locate();
    emit(std::string(title), 15, 0);
    emit("\n", 15, 0);
    if (!line.empty()) {
        emit(std::string(line), 15, 0);
        emit("\n", 15, 0);
    }
}

std::string HeadlessConsole::text() const {
    std::string s;
    for (const auto& r : runs_) s += r.text;
    return s;
}

}  // namespace ostrel
