// The console in a web page (the WebAssembly build): the screen model drawn by the page's
// script, keys from the browser, a key wait that awaits a browser event, pauses as timers.
// The page also reads the text stream aloud through a live region.  A recording replays
// here as it does headless: its keys in place of the keyboard, no pauses, and a password
// entry typed by whoever watches.
#pragma once
#include <cstdint>
#include <vector>

#include "shell/console.h"

namespace ostrel {

class WebConsole : public Console {
public:
    // `replay`: the keys of a recording, played instead of the keyboard's; the program
    // ends when they run out.  Empty: the keyboard.
    explicit WebConsole(std::vector<int> replay = {}, bool replaying = false);

    void pause(int ms) override;
    void set_title(std::string_view title) override;
    void message_box(std::string_view caption, const std::vector<std::string>& lines) override;
    void splash(std::string_view title, std::string_view line) override;
    void present() override;
    void drop_typed_ahead() override;

    // A key from the page (see web/ostrel.js) as the game's key code, or kKeyNone for a key
    // the game has no use for.
    static int translate(int page_key);

protected:
    int next_key(bool block) override;

private:
    int keyboard_key(bool block);
    std::vector<uint32_t> cells_;
    std::vector<int> replay_;
    size_t replay_at_ = 0;
    bool replaying_ = false;
    bool typing_secret_ = false;  // a replay waits for a password typed at the keyboard
    double last_yield_ = 0;
};

}  // namespace ostrel
