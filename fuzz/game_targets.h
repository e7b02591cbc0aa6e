// Fuzz targets that run the game itself on the generated world: the saved game, the
// calendar file, the settings file and the hero list fed in place of the real ones, and
// whole command lines typed at the prompt of a loaded game.  Every run starts from the
// same snapshot (the build's game directory read by the real start-up, Demo loaded by
// the real load screen), so a finding replays the same way every time.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace ostrel::fuzz {

struct GameTarget {
    const char* name;  // "saved_game"
    // Where the seeds for the replay come from: a file of the game directory (Demo's
    // saved game, DUNGEON.LST...), empty for none.
    const char* seed_file;
    void (*run)(std::string_view bytes);
};

const std::vector<GameTarget>& game_targets();
const GameTarget* find_game_target(std::string_view name);

// Reads the game directory and loads Demo, once; later calls return at once.  Aborts
// when the directory cannot be read (it is the build's, so that is a broken build).
void prepare_world(const std::string& game_dir);
// A file of the prepared game directory (empty when it has none).
std::string world_file(const std::string& name);

// Longest command line the whole-line target types.
inline constexpr size_t kMaxLine = 128;

}  // namespace ostrel::fuzz
