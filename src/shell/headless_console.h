// The console without a terminal: keys come from a byte stream, pauses are skipped, and
// everything shown is kept as coloured runs and passed on as a plain text stream.
// Tests read it; `--headless`, `--plain` and `--replay` run the game on it.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "shell/console.h"

namespace ostrel {

class HeadlessConsole : public Console {
public:
    // Next byte of the key stream (or next key, with Options::decoded_keys), -1 at its end,
    // kHangupByte when the source was interrupted by a hangup.
    using ByteSource = std::function<int()>;
    static constexpr int kHangupByte = -3;
    // Receives the text stream as UTF-8.
    using Sink = std::function<void(std::string_view)>;

    struct Options {
        bool real_pauses = false;     // --plain keeps pauses unless --no-wait
        bool keep_transcript = true;  // long runs from stdin keep nothing
        std::function<void()> flush = nullptr;  // passes the text stream on before a pause
        // The sink is a terminal the player types at: typing is echoed on it key by key
        // (with the cursor moves an edit needs) instead of as a finished line.
        bool live_echo = false;
        // True when another byte follows within a moment; an Escape with nothing behind it
        // is then not taken for the start of a key sequence.  Unset: the source is a script.
        std::function<bool()> more_waiting = nullptr;
        // The source yields key codes (a replayed recording), not bytes to decode.
        bool decoded_keys = false;
        // Throws away what the player has typed so far (a live keyboard); unset for a
        // script, whose keys are never dropped.
        std::function<void()> drop_typed_ahead = nullptr;
    };

    HeadlessConsole(ByteSource source, Sink sink, Options options);
    // Keys from a string; the transcript is kept and nothing is passed on.
    explicit HeadlessConsole(std::string keys);

    void pause(int ms) override;
    void set_title(std::string_view title) override { title_ = title; }
    void message_box(std::string_view caption, const std::vector<std::string>& lines) override;
    void splash(std::string_view title, std::string_view line) override;
    void drop_typed_ahead() override;

    // Adds keys to the script (tests feed one command at a time).
    void feed(std::string keys);
    const std::vector<TextRun>& runs() const { return stream().runs(); }
    // Everything shown, as code page 437 text with '\n' line breaks.
    std::string text() const { return stream().text(); }
    void clear_transcript() { stream().clear_runs(); }
    const std::string& title() const { return title_; }
    // The recall pages shown, in order (tests read them).
    const std::vector<RecallPage>& recall_pages() const { return recall_pages_; }

protected:
    int next_key(bool block) override;
    void on_line_edit(const std::string& shown, size_t cursor, const std::string& old_shown,
                      size_t old_cursor) override;
    bool echoes_edits() const override { return options_.live_echo && sink_; }
    // A page goes to the sink between bracketed lines, outside the text stream.
    void show_recall(const RecallPage& page) override;
    void end_recall() override;

private:
    int next_byte();
    int decode_key();
    ByteSource source_;
    Sink sink_;
    Options options_;
    std::string script_;
    size_t script_pos_ = 0;
    int pushed_back_ = -2;
    std::string title_;
    std::vector<RecallPage> recall_pages_;
    bool in_recall_ = false;
};

}  // namespace ostrel
