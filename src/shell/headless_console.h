// The console without a terminal: keys come from a byte stream, pauses are skipped, and
// everything printed is kept as coloured runs and passed on as a plain text stream.
// Tests read it; `--headless` and `--plain` run the game on it.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "shell/console.h"

namespace ostrel {

struct TextRun {
    std::string text;  // code page 437 bytes; "\n" runs mark line breaks
    int fg, bg;
};

class HeadlessConsole : public Console {
public:
    // Next byte of the key stream, or -1 at its end.
    using ByteSource = std::function<int()>;
    // Receives the text stream as UTF-8.
    using Sink = std::function<void(std::string_view)>;

    struct Options {
        bool real_pauses = false;     // --plain keeps pauses unless --no-wait
        bool keep_transcript = true;  // long runs from stdin keep nothing
        std::function<void()> flush = nullptr;  // passes the text stream on before a pause
    };

    HeadlessConsole(ByteSource source, Sink sink, Options options);
    // Keys from a string; the transcript is kept and nothing is passed on.
    explicit HeadlessConsole(std::string keys);

    int poll_key() override { return next_key(); }
    int wait_key() override { return next_key(); }
    void pause(int ms) override;
    void set_title(std::string_view title) override { title_ = title; }
    void message_box(std::string_view caption, const std::vector<std::string>& lines) override;
    void splash(std::string_view title, std::string_view line) override;

    // Adds keys to the script (tests feed one command at a time).
    void feed(std::string keys);
    const std::vector<TextRun>& runs() const { return runs_; }
    // Everything printed, as code page 437 text with '\n' line breaks.
    std::string text() const;
    void clear_transcript() { runs_.clear(); }
    const std::string& title() const { return title_; }

protected:
    void on_text(std::string_view text, int fg, int bg) override;
    void on_newline() override;
    void on_locate() override;
    void on_backspace() override;
    void on_image() override;

private:
    int next_byte();
    int next_key();
    void emit(std::string_view cp437, int fg, int bg);
    ByteSource source_;
    Sink sink_;
    Options options_;
    std::string script_;
    size_t script_pos_ = 0;
    int pushed_back_ = -2;
    std::vector<TextRun> runs_;
    bool line_open_ = false;
    std::string title_;
};

}  // namespace ostrel
