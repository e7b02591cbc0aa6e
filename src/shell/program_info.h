// What the program tells from the shell without starting a game: where its files are
// (--paths) and the scores of a game directory (--scores).
#pragma once
#include <string>

namespace ostrel {

class Files;

struct ProgramPaths {
    std::string game_dir;     // where characters, scores and logs are kept
    std::string world_dir;    // the world data the game directory is brought up to date from; "" for none
    std::string options_dir;  // where the player's options file is; "" when none can be named
};

// The --paths report, one "what: where" line each.
std::string paths_report(const ProgramPaths& p);

// The --scores report of a game directory: its hero list, best first, and the high score
// and the last score.  Read only: a file not there is said as such, a damaged one by name.
std::string scores_report(Files& game_dir);

}  // namespace ostrel
