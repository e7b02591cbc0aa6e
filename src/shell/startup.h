// The program from its first screen to its last.
#pragma once
#include <string>

namespace ostrel {

struct Game;

inline constexpr const char* kVersionNumber = "18.00";
inline constexpr const char* kVersionDate = "Aug 2, 2001";

struct RunResult {
    int status = 0;
    std::string error;  // one line for the player when the program could not run
};

// Runs start-up, the title sequence and the game until the program exits.  Never throws:
// running out of scripted keys ends cleanly with status 0.
RunResult run_program(Game& g);

}  // namespace ostrel
