// A recording of a game: the program version, the seed and every key the game read, so a
// game (a player's bug report) plays again exactly.  Text, one typed line per line:
//
//   # Ostrel Road key recording
//   version 18.00 (Aug 2, 2001)
//   seed 1234
//   options verbose = true; more = false; status_bars = true; prompt = "plain"
//   keys
//   look
//   lok\{331}o
//
// Keys 32..126 stand as themselves, Enter ends a line, "\\" is a backslash and "\{N}" any
// other key by its number.  A password entry stands as "\{password}": its keys are never
// written down, the replay asks for them.  The options line holds the player's options
// that change what the game asks for (a listing's pause takes a key); without it a replay
// plays with the defaults.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ostrel {

std::string key_recording_header(std::string_view version, uint64_t seed, std::string_view options = {});
// Appends one key in the recording's text form.
void append_recorded_key(std::string& out, int key);

struct KeyRecording {
    std::string version;
    uint64_t seed = 0;
    std::string options;  // as the options line holds them, "" when it has none
    std::vector<int> keys;
};

// The recording in `text`; nullopt with the reason in `why` when it is not one.
std::optional<KeyRecording> parse_key_recording(std::string_view text, std::string& why);

}  // namespace ostrel
