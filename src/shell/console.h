// The console the game talks to.  The game prints, locates, reads keys and lines, pauses
// and shows boxes only through this interface; the backends decide what a player sees.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "shell/screen.h"
#include "shell/scrollback.h"
#include "shell/text_stream.h"

namespace ostrel {

// Keys: 32..255 are code page 437 characters; the rest are these.
enum : int {
    kKeyNone = -1,
    kKeyBackspace = 8,
    kKeyEnter = 13,
    kKeyEscape = 27,
    kKeyF1 = 0x13B,
    // The editing keys, numbered after their keyboard scan codes.
    kKeyHome = 0x147,
    kKeyUp = 0x148,
    kKeyLeft = 0x14B,
    kKeyRight = 0x14D,
    kKeyEnd = 0x14F,
    kKeyDown = 0x150,
    kKeyDelete = 0x153,
    // Message recall; Shift-PgUp and Shift-PgDn arrive as these too.
    kKeyPageUp = 0x149,
    kKeyPageDown = 0x151,
    // The terminal was closed or the program told to stop (see hangup.h).
    kKeyHangup = 0x1001,
    // Stands in a recording for a whole password entry, which is never written down.
    kKeySecretEntry = 0x1000,
    // Control keys arrive as their codes 1..31.
    kKeyCtrlA = 1,
    kKeyCtrlE = 5,
    kKeyCtrlU = 21,
    kKeyCtrlW = 23,
};

// Raised when a scripted key source runs dry: the program ends cleanly.
struct InputExhausted : std::exception {
    const char* what() const noexcept override { return "input exhausted"; }
};

// Largest line the line editor accepts.
constexpr size_t kMaxLine = 128;

// The commands typed at the prompt since the game started, oldest first: no empty lines,
// no line twice in a row, the oldest dropped past the limit.  A ring: once full, a new
// line takes the oldest one's place, so a command costs the same however long the game.
class CommandHistory {
public:
    static constexpr size_t kLimit = 500;
    void add(const std::string& line);
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    // The i-th line, oldest first.
    const std::string& operator[](size_t i) const { return lines_[(first_ + i) % kLimit]; }
    const std::string& front() const { return (*this)[0]; }
    const std::string& back() const { return (*this)[size_ - 1]; }

private:
    std::array<std::string, kLimit> lines_;
    size_t first_ = 0, size_ = 0;
};

// How a line is read: shown as stars, ended by Escape, walking the command history.
struct LineMode {
    bool secret = false;
    bool escape_ends = false;
    CommandHistory* history = nullptr;
};

struct LineResult {
    std::string text;
    bool escaped = false;  // ended by Escape; text is then empty
};

class Console {
public:
    virtual ~Console();

    Screen& screen() { return screen_; }
    const Screen& screen() const { return screen_; }

    // --- text stream ---
    void print(std::string_view text);
    void newline();
    // Sets the current colours (as a COLOR statement would); -1 keeps that part.
    void color(int fg, int bg = -1) {
        screen_.set_color(fg < 0 ? screen_.fg() : fg, bg < 0 ? screen_.bg() : bg);
    }
    int fg() const { return screen_.fg(); }
    int bg() const { return screen_.bg(); }
    // Prints in foreground `fg`, then puts the previous foreground back.
    void put(std::string_view text, int fg);
    // Same with a line break after it.
    void say(std::string_view text, int fg);
    void locate(int col, int row);
    void cls();
    void show_cursor(bool visible) { screen_.set_cursor_visible(visible); }
    // Rows at the top that a terminal shorter than the screen keeps in view (the status
    // bars, just drawn): kept while they stand there, so not once the screen has scrolled
    // them away or been cleared (the text then reads on without a gap).
    void keep_top_rows(int n) {
        keep_top_ = n;
        kept_at_scroll_ = screen_.scrolls();
    }
    int kept_top_rows() const { return screen_.scrolls() == kept_at_scroll_ ? keep_top_ : 0; }

    // Fixed cells, cursor and colours untouched.  `in_stream` false for cells redrawn every
    // turn (the status bars), which the text stream does not repeat.
    void print_at(int row, int col, std::string_view text, uint16_t attr, bool in_stream = true);

    // --- keys ---
    // The waiting key, or kKeyNone.  A scripted source always has one waiting until it
    // runs dry, then raises InputExhausted, so a poll loop never spins.
    int poll_key();
    // Waits for one key and returns it.
    int wait_key();
    // Forgets the keys a player typed before now (during a long show, say), so the next
    // wait answers to a key pressed after it.  A script's keys are all its own: kept.
    virtual void drop_typed_ahead() {}
    // Every key read is passed on (a recording of the game), except the keys of a password:
    // for those the recorder gets kKeySecretEntry, then the key that ended the entry.
    void set_key_recorder(std::function<void(int)> recorder) { recorder_ = std::move(recorder); }

    // The line editor: printable keys inserted at the cursor and echoed while fewer than
    // 128 are held; Left/Right, Home/End (Ctrl-A/Ctrl-E), Backspace, Delete, Ctrl-U (clear)
    // and Ctrl-W (word before the cursor) edit; other control keys are ignored; Enter ends
    // the line.  The finished line enters the text stream once, as it stands.
    LineResult edit_line(LineMode mode);
    std::string read_line() { return edit_line({}).text; }
    // As read_line, echoing a star for each character (passwords).
    std::string read_secret() { return edit_line({.secret = true}).text; }
    // A command at the prompt: Up/Down walk the commands typed before.
    std::string read_command();
    CommandHistory& history() { return history_; }
    // After a hangup no key wait waits: there is nobody to answer it.
    bool hung_up() const { return hung_up_; }

    // Message recall: from now on the stream's lines are kept, and PgUp at any key wait
    // shows them a page at a time over the screen (PgUp further back, PgDn on); any other
    // key returns to the game as it was.  The recall's keys reach neither the game nor a
    // recording.
    void keep_scrollback();
    const Scrollback& scrollback() const { return scrollback_; }

    // The text stream of everything shown (see text_stream.h).
    TextStream& stream() { return stream_; }
    const TextStream& stream() const { return stream_; }

    // --- the rest of the console ---
    virtual void pause(int ms) = 0;
    virtual void set_title(std::string_view title) = 0;
    // A modal box: a caption and lines; closed by a key where a player is watching.
    virtual void message_box(std::string_view caption, const std::vector<std::string>& lines) = 0;
    virtual void splash(std::string_view title, std::string_view line) = 0;
    // Shows a 4008-byte stored screen image on rows 1..25.  False for a bad image.  The
    // text stream reads `reading` ('\n' between lines) instead of the rows when it is given.
    bool show_image(std::string_view image_bytes, std::string_view reading = {});
    // 25 or 50 rows.
    void set_widescreen(bool on) { screen_.set_rows(on ? kWideRows : kRows); }
    // Makes what is on the screen visible (the terminal redraws here).
    virtual void present() {}

protected:
    virtual int next_key(bool block) = 0;
    // Message recall's pages: how many lines one holds, one shown over the screen, and
    // the screen given back.
    virtual size_t recall_rows() const { return 23; }
    virtual void show_recall(const RecallPage& /*page*/) {}
    virtual void end_recall() {}
    // The line being edited has changed on the screen: `shown` is what it shows now (stars
    // for a secret), the cursor `cursor` characters into it; it showed `old_shown` with
    // the cursor at `old_cursor`.  For backends that echo typing outside the screen model.
    virtual void on_line_edit(const std::string& /*shown*/, size_t /*cursor*/, const std::string& /*old_shown*/,
                              size_t /*old_cursor*/) {}
    // Whether on_line_edit does anything: where it does not, typing is not described to it.
    virtual bool echoes_edits() const { return false; }

private:
    // Recall from a PgUp until a key ends it; false (the key goes on to the game) when
    // nothing is kept to recall.
    bool recall();
    LineResult edit_line_keys(LineMode mode);
    // Redraws the edited line from its first cell; returns that cell's new place (the
    // screen may have scrolled).
    void redraw_line(int& start_col, int& start_row, const std::string& shown, size_t old_len, size_t cursor);
    Screen screen_;
    TextStream stream_;
    CommandHistory history_;
    // The stored screen shown last and how much text the stream had then: the same screen
    // shown again with nothing said in between is not read twice.
    std::string last_image_;
    size_t stream_after_image_ = 0;
    std::function<void(int)> recorder_;
    bool secret_keys_ = false;
    int keep_top_ = 0;
    uint64_t kept_at_scroll_ = 0;
    bool hung_up_ = false;
    // kKeyHangup becomes Hangup the first time, the end of the keys after it.
    void check_hangup(int k);
    Scrollback scrollback_;
    bool scrollback_on_ = false;
};

// How the rows of a stored screen read: without the frames, rules, shades and letter art
// that draw it and without the blanks that place it; a word spaced out for show
// ("O S T R E L   R O A D") reads as the word.
std::vector<std::string> readable_rows(const std::vector<std::string>& rows);

// Splits a message-box text at its " \e " line markers.
std::vector<std::string> split_box_text(std::string_view text);

}  // namespace ostrel
