// Values an operator may change without rebuilding the game.  They live in the settings
// file of the game directory; a missing file or key keeps the default.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "persist/options_file.h"

namespace ostrel {

class Files;

struct Settings {
    std::string web_address = "ostrelroad.example";
    std::string latest_version_address = "ostrelroad.example/latest";
    std::string contact_address = "keeper@ostrelroad.example";
    // Opens every character when typed as its password, letter case ignored; empty turns
    // the bypass (and the notice that names it) off.
    std::string master_password = "kelmo";
    // The password a converted older character gets.
    std::string default_password = "purslen";
    // Work factor of the password digest; 0 is the library's default.
    unsigned long password_cost = 0;
    // What was wrong with the settings file, for the player's screen at start-up.
    std::vector<std::string> problems;
    // The game runs on the plain stream (--plain): a reader's screen or a pipe.
    bool plain = false;
    // The player's own options file, read at start-up; a load starts from them.
    PlayerOptions options;
    // What was wrong with the options file (the lines skipped), for the screen at start-up.
    std::vector<std::string> option_problems;
    // Keeps an option the player changed in the game (unset: nothing is kept, as in tests).
    std::function<void(std::string_view key, std::string_view value)> keep_option;
};

inline constexpr const char* kSettingsFile = "ostrel.cfg";

// Reads the settings file: lines "key = value" (the value may stand in double quotes),
// blank lines and lines starting with '#' ignored.  Whatever is wrong with a line is
// added to `problems` (and kept in the settings) and the default kept.  A line that was
// rejected might have been meant to change the master password, so any rejected line,
// or a settings file that cannot be read, turns the master password off.
Settings read_settings(Files& files, std::vector<std::string>& problems);

}  // namespace ostrel
