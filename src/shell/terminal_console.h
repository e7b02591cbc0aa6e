// The console on a real terminal, drawn with ncursesw from the screen model.
#pragma once
#include <memory>
#include <string>

#include "shell/console.h"

namespace ostrel {

struct TerminalOptions {
    bool color = true;  // false for --no-color or NO_COLOR
};

// Whether the terminal named by TERM can put the cursor anywhere on the screen; false for
// TERM=dumb, a missing TERM and a terminal without a terminfo description.  `term_name`
// receives TERM as it was (empty when unset).
bool terminal_can_address_cursor(std::string& term_name);
// The note such a terminal gets before the plain stream starts, laid out for the screen
// whatever the terminal's name.
std::string plain_terminal_note(const std::string& term_name);

class TerminalConsole : public Console {
public:
    explicit TerminalConsole(TerminalOptions options);
    ~TerminalConsole() override;
    TerminalConsole(const TerminalConsole&) = delete;
    TerminalConsole& operator=(const TerminalConsole&) = delete;

    void pause(int ms) override;
    void set_title(std::string_view title) override;
    void message_box(std::string_view caption, const std::vector<std::string>& lines) override;
    void splash(std::string_view title, std::string_view line) override;
    void present() override;
    void drop_typed_ahead() override;

protected:
    int next_key(bool block) override;
    size_t recall_rows() const override;
    void show_recall(const RecallPage& page) override;
    void end_recall() override;

private:
    // The key a raw curses read stands for, or kKeyNone for one the game has no use for.
    int translate(int r, wint_t ch);
    bool big_enough();
    void draw_cells();
    int attr_for(uint16_t attr);
    struct Impl;
    std::unique_ptr<Impl> impl_;
    TerminalOptions options_;
};

}  // namespace ostrel
