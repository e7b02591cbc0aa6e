// The shared score files: hiscore.dat (the character with the most kills) and score.dat
// (the last character that quit with a save).
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "game/flow.h"

namespace ostrel {

struct Game;

inline constexpr const char* kHiscoreFile = "hiscore.dat";
inline constexpr const char* kScoreFile = "score.dat";

struct HighScore {
    std::string name;
    int16_t kills = 0;
    int16_t level = 0;
};
struct LastScore {
    int16_t kills = 0;
    std::string name;
};

// The files' contents; a file that is not there yet is created with nobody's score in
// it.  A damaged file raises FileError naming it.
HighScore read_high_score(Game& g);
LastScore read_last_score(Game& g);
void write_high_score(Game& g, const HighScore& h);
void write_last_score(Game& g, const LastScore& l);

// "hiscore": the high score and the last known stats.
Flow hiscore_command(Game& g);
// Quitting with a save below room 828: a better high score is recorded, score.dat always;
// then the program ends.
Flow write_score_files(Game& g);

}  // namespace ostrel
