// The one place a Game is put together.  The runtime owns the record (on the heap: it is
// large), the sound layer and the settings; the console, randomness, clock and files
// differ with who runs the game (a player's terminal or a test, the disk or memory), so
// their owner lends them.  Whoever holds a Runtime holds a whole game.
#pragma once
#include <memory>
#include <utility>

#include "game/game.h"

namespace ostrel {

class Runtime {
public:
    Runtime(Console& con, Random& rng, Clock& wall_clock, Files& files, Settings settings = {})
        : settings(std::move(settings)), game{*state, con, rng, wall_clock, files, sound, this->settings} {}
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

private:
    std::unique_ptr<GameState> state = GameState::create();

public:
    GameState& s = *state;
    Sound sound;
    Settings settings;  // read at start-up; tests may change them before playing
    Game game;
};

}  // namespace ostrel
