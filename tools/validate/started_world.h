// The world as the game has it once a saved game has been loaded: the data files of a game
// directory read back through the game's own readers, with the program's own definitions
// laid over them in the order start-up and the post-load set-up apply them.  The validator
// checks the world's roles on this record, because it is what the player meets.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "game/game_state.h"

namespace ostrel::validate {

// Reads every start-up file of `dir` (raw world lines included), then custom.wpn and
// locate.wpn, and applies the built-in content, the fixed values, the title sequence's
// object definitions and the post-load placements and definitions that do not depend on
// the character.  weap.dat's powers are left out: they are what the check compares.
// Throws FileError (a file that does not read) or std::runtime_error (a missing file).
void read_started_world(const std::filesystem::path& dir, GameState& s);

// The powers weap.dat gives objects 7..218 after a load (index = object number).
std::vector<int> read_weap_powers(const std::filesystem::path& dir);

std::string slurp(const std::filesystem::path& p);

}  // namespace ostrel::validate
