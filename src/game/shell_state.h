// Start-up, the console and sound: the few fields the program shell keeps.
#pragma once
#include <cstdint>
#include <string>

namespace ostrel {

struct ShellState {
    int16_t widescreen = 0;
    int16_t autosave = 0;
    int16_t screen_reader_mode = 1;  // 2: the alternative room texts
    std::string goodbye_text;
    std::string status_message = "Smile! :)";
    int16_t sound_flag = 0;
    std::string sound_file;
    int16_t footer_shown = 0;  // the title menu's first footer line is drawn once

    bool operator==(const ShellState&) const = default;
};

}  // namespace ostrel
