// The console the game talks to.  The game prints, locates, reads keys and lines, pauses
// and shows boxes only through this interface; the backends decide what a player sees.
#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "shell/screen.h"

namespace ostrel {

// Keys: 32..255 are code page 437 characters; the rest are these.
enum : int {
    kKeyNone = -1,
    kKeyBackspace = 8,
    kKeyEnter = 13,
    kKeyEscape = 27,
    kKeyF1 = 0x13B,
};

// Raised when a scripted key source runs dry: the program ends cleanly.
struct InputExhausted : std::exception {
    const char* what() const noexcept override { return "input exhausted"; }
};

// Largest line the line editor accepts.
constexpr size_t kMaxLine = 128;

class Console {
public:
    virtual ~Console() = default;

    Screen& screen() { return screen_; }
    const Screen& screen() const { return screen_; }

    // --- text stream ---
    void print(std::string_view text);
    void newline();
    // Sets the current colours (as a COLOR statement would); -1 keeps that part.
    void color(int fg, int bg = -1);
    int fg() const { return screen_.fg(); }
    int bg() const { return screen_.bg(); }
    // Prints in foreground `fg`, then puts the previous foreground back.
    void put(std::string_view text, int fg);
    // Same with a line break after it.
    void say(std::string_view text, int fg);
    void locate(int col, int row);
    void cls();
    void show_cursor(bool visible) { screen_.set_cursor_visible(visible); }

    // Fixed cells, cursor and colours untouched.
    void print_at(int row, int col, std::string_view text, uint16_t attr) { screen_.print_at(row, col, text, attr); }

    // --- keys ---
    // The waiting key, or kKeyNone.  A scripted source always has one waiting until it
    // runs dry, then raises InputExhausted, so a poll loop never spins.
    virtual int poll_key() = 0;
    // Waits for one key and returns it.
    virtual int wait_key() = 0;
    // The line editor: printable keys appended and echoed while fewer than 128 are held,
    // Backspace erases the last one, other control keys ignored, Enter ends the line.
    std::string read_line();
    // As read_line, echoing a star for each character (passwords).
    std::string read_secret();

    // --- the rest of the console ---
    virtual void pause(int ms) = 0;
    virtual void set_title(std::string_view title) = 0;
    // A modal box: a caption and lines; closed by a key where a player is watching.
    virtual void message_box(std::string_view caption, const std::vector<std::string>& lines) = 0;
    virtual void splash(std::string_view title, std::string_view line) = 0;
    // Shows a 4008-byte stored screen image on rows 1..25.  False for a bad image.
    bool show_image(std::string_view image_bytes);
    // 25 or 50 rows.
    void set_widescreen(bool on) { screen_.set_rows(on ? kWideRows : kRows); }
    // Makes what is on the screen visible (the terminal redraws here).
    virtual void present() {}

protected:
    // The stream view of the output, for backends that keep or show one.
    virtual void on_text(std::string_view /*text*/, int /*fg*/, int /*bg*/) {}
    virtual void on_newline() {}
    virtual void on_locate() {}
    virtual void on_backspace() {}
    virtual void on_image() {}

private:
    std::string read_line_impl(bool secret);
    Screen screen_;
};

// Splits a message-box text at its " \e " line markers.
std::vector<std::string> split_box_text(std::string_view text);

}  // namespace ostrel
