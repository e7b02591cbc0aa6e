#include "shell/console.h"

#include "shell/stored_screen.h"

namespace ostrel {

void Console::print(std::string_view text) {
    size_t start = 0;
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == '\n') {
            if (i > start) {
                screen_.print(text.substr(start, i - start));
                on_text(text.substr(start, i - start), screen_.fg(), screen_.bg());
            }
            if (i < text.size()) newline();
            start = i + 1;
        }
    }
}

void Console::newline() {
    screen_.newline();
    on_newline();
}

void Console::color(int fg, int bg) {
    screen_.set_color(fg < 0 ? screen_.fg() : fg, bg < 0 ? screen_.bg() : bg);
}

void Console::put(std::string_view text, int fg) {
    int old = screen_.fg();
    color(fg);
    print(text);
    color(old);
}

void Console::say(std::string_view text, int fg) {
    put(text, fg);
    newline();
}

void Console::locate(int col, int row) {
    screen_.locate(col, row);
    on_locate();
}

void Console::cls() {
    screen_.cls();
    on_locate();
}

std::string Console::read_line() { return read_line_impl(false); }
std::string Console::read_secret() { return read_line_impl(true); }

std::string Console::read_line_impl(bool secret) {
    std::string line;
    for (;;) {
        present();
        int k = wait_key();
        if (k == kKeyEnter) break;
        if (k == kKeyBackspace) {
            if (!line.empty()) {
                line.pop_back();
                // cursor back, blank, cursor back
                int col = screen_.cursor_col(), row = screen_.cursor_row();
                if (col > 1) --col;
                else if (row > 1) { --row; col = kCols; }
                screen_.locate(col, row);
                screen_.print(" ");
                screen_.locate(col, row);
                on_backspace();
            }
            continue;
        }
        if (k < 32 || k > 255) continue;
        if (line.size() >= kMaxLine) continue;
        line.push_back(static_cast<char>(k));
        print(secret ? std::string_view("*") : std::string_view(&line.back(), 1));
    }
    newline();
    return line;
}

bool Console::show_image(std::string_view bytes) {
    auto cells = decode_stored_screen(bytes);
    if (!cells) return false;
    for (int r = 1; r <= kRows; ++r)
        for (int c = 1; c <= kCols; ++c) screen_.at(r, c) = (*cells)[(r - 1) * kCols + (c - 1)];
    screen_.locate(screen_.cursor_col(), screen_.cursor_row());
    on_image();
    return true;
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
