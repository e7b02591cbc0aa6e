#include "shell/web_console.h"

#include <emscripten.h>

#include <string>

#include "shell/cp437.h"

namespace ostrel {

namespace {

// The page's side of the console: web/ostrel.js puts these on the module as `ostrel`.
EM_JS(void, js_draw, (const uint32_t* cells, int rows, int cursor_row, int cursor_col, int cursor_on), {
    Module.ostrel.draw(HEAPU32.subarray(cells >> 2, (cells >> 2) + rows * 80), rows, cursor_row, cursor_col,
                       !!cursor_on);
});
EM_ASYNC_JS(int, js_next_key, (int timeout_ms), { return await Module.ostrel.nextKey(timeout_ms); });
EM_ASYNC_JS(void, js_sleep, (int ms), { await Module.ostrel.sleep(ms); });
EM_JS(void, js_title, (const char* title), { Module.ostrel.title(UTF8ToString(title)); });
EM_ASYNC_JS(void, js_box, (const char* caption, const char* lines, int wait),
            { await Module.ostrel.box(UTF8ToString(caption), UTF8ToString(lines), !!wait); });
EM_JS(void, js_splash, (const char* title, const char* line),
      { Module.ostrel.splash(UTF8ToString(title), UTF8ToString(line)); });
EM_JS(void, js_note, (const char* text), { Module.ostrel.note(UTF8ToString(text)); });

// Keys the page sends for printable characters carry this bit over their Unicode value, so
// they never meet the game's own key numbers.
constexpr int kPageCharacter = 0x200000;

}  // namespace

WebConsole::WebConsole(std::vector<int> replay, bool replaying)
    : replay_(std::move(replay)), replaying_(replaying) {
    stream().add_sink([](std::string_view text) {
        std::string s(text);
        EM_ASM({ Module.ostrel.stream(UTF8ToString($0)); }, s.c_str());
    });
}

int WebConsole::translate(int page_key) {
    if (page_key & kPageCharacter) {
        const int u = page_key & ~kPageCharacter;
        if (u >= 32 && u < 127) return u;
        const int b = unicode_to_cp437(static_cast<char32_t>(u));
        return b >= 128 ? b : kKeyNone;
    }
    switch (page_key) {
        case kKeyEnter: case kKeyEscape: case kKeyBackspace: case kKeyF1: case kKeyHome: case kKeyEnd:
        case kKeyUp: case kKeyDown: case kKeyLeft: case kKeyRight: case kKeyDelete:
            return page_key;
        default:
            return page_key >= 1 && page_key < 32 ? page_key : kKeyNone;
    }
}

int WebConsole::keyboard_key(bool block) {
    present();
    for (;;) {
        // A poll waits a moment for a key: the page gets its turn, and a poll loop never spins.
        const int raw = js_next_key(block ? -1 : 40);
        if (raw < 0) {
            if (!block) return kKeyNone;
            continue;
        }
        const int k = translate(raw);
        if (k != kKeyNone) return k;
    }
}

void WebConsole::drop_typed_ahead() {
    // A recording's keys are its own; the keyboard's queue is emptied without waiting.
    if (replaying_) return;
    while (js_next_key(0) >= 0) {
    }
}

int WebConsole::next_key(bool block) {
    if (!replaying_) return keyboard_key(block);
    if (typing_secret_) {
        const int k = keyboard_key(true);
        if (k != kKeyEnter) return k;
        // The recording holds the key that ended the entry.
        typing_secret_ = false;
        js_note("");
    }
    if (replay_at_ >= replay_.size()) {
        present();
        throw InputExhausted();
    }
    const int k = replay_[replay_at_++];
    if (k == kKeySecretEntry) {
        typing_secret_ = true;
        js_note("The recording enters a password here: type it and press Enter.");
        return next_key(block);
    }
    // A long replay shows how far it is and keeps the page alive.
    const double now = emscripten_get_now();
    if (now - last_yield_ > 50) {
        present();
        js_sleep(0);
        last_yield_ = emscripten_get_now();
    }
    return k;
}

void WebConsole::present() {
    stream().flush();
    const Screen& s = screen();
    cells_.resize(static_cast<size_t>(s.rows()) * kCols);
    for (int r = 1; r <= s.rows(); ++r)
        for (int c = 1; c <= kCols; ++c) {
            const Cell& cell = s.at(r, c);
            cells_[static_cast<size_t>(r - 1) * kCols + static_cast<size_t>(c - 1)] =
                cell.ch | (static_cast<uint32_t>(cell.attr) << 8);
        }
    js_draw(cells_.data(), s.rows(), s.cursor_row(), s.cursor_col(), s.cursor_visible() ? 1 : 0);
}

void WebConsole::pause(int ms) {
    if (replaying_ || ms <= 0) return;  // a replay runs as headless does
    present();
    js_sleep(ms);
}

void WebConsole::set_title(std::string_view title) { js_title(cp437_to_utf8(title).c_str()); }

void WebConsole::message_box(std::string_view caption, const std::vector<std::string>& lines) {
    stream().box(caption, lines, 15, 0);
    present();
    std::string text;
    for (const auto& l : lines) {
        if (!text.empty()) text += '\n';
        append_cp437_as_utf8(text, l);
    }
    // Closed by a key that the game never sees, as a dialogue's button would be; a replay
    // shows it and goes on.
    js_box(cp437_to_utf8(caption).c_str(), text.c_str(), replaying_ ? 0 : 1);
}

void WebConsole::splash(std::string_view title, std::string_view line) {
    std::vector<std::string> stream_lines{std::string(title)};
    if (!line.empty()) stream_lines.emplace_back(line);
    stream().lines(stream_lines, 15, 0);
    present();
    js_splash(cp437_to_utf8(title).c_str(), cp437_to_utf8(line).c_str());
}

}  // namespace ostrel
