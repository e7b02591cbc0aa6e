// The player's own options: a small TOML file in the player's configuration directory,
// kept across games and characters.  It holds what the saved game does not: the room
// listing's labels and pauses, the status bars, the prompt's form, colour and plain
// defaults and a reader's choices.  The in-game commands that change one of them keep
// the change there.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace ostrel {

struct PlayerOptions {
    bool verbose = true;         // "no verbose" / "yes verbose"
    bool more = true;            // "no more" / "way more": the listing's pauses
    bool status_bars = true;     // "toggle"
    bool figures_prompt = false; // "prompt" / "normal"
    bool color = true;           // false: as --no-color
    bool plain = false;          // true: as --plain
    bool reader_straight_to_load = false;  // --plain: from the start straight to the load
    bool reader_marks_grey = true;         // --plain: grey command words said as such
};

inline constexpr const char* kOptionsFile = "options.toml";

// $XDG_CONFIG_HOME/ostrel (an absolute one), else ~/.config/ostrel; "" when neither.
std::string options_dir();

// The file as it is made on first use: every option at its default, each explained.
std::string default_options_text();

// Reads the file's text.  A line that is not `key = value` with a known key and a value of
// the key's kind is named in `problems` ("options.toml line 3: ...") and skipped.
PlayerOptions parse_options(std::string_view text, std::vector<std::string>& problems);

// The text with `key` set to `value` (a TOML value as written: true, "figures"): the
// key's line is replaced where it stands, its comment kept; a missing key is added.
std::string with_option(std::string_view text, std::string_view key, std::string_view value);

// The options that change what the game asks of the keys, as one line for a key recording
// ("verbose = true; more = false; ..."), and read back from it (a bad part is skipped,
// named in `problems`).
std::string recorded_options(const PlayerOptions& o);
PlayerOptions options_from_recording(std::string_view line, std::vector<std::string>& problems);

// The options file in `dir`: read, or made with the defaults when it is not there.  A
// file that cannot be read or made is named in `problems` and the defaults stand.
PlayerOptions load_options(const std::string& dir, std::vector<std::string>& problems);

// Keeps one option in the file in `dir`; an error is returned as text ("" when kept).
std::string keep_option(const std::string& dir, std::string_view key, std::string_view value);

}  // namespace ostrel
