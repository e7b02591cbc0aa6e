// A game over the headless console, scripted rolls, a fixed clock and files in memory.
#pragma once
#include <memory>

#include "interp/game.h"
#include "shell/headless_console.h"

namespace ostrel {

struct TestGame {
    std::unique_ptr<GameState> state = GameState::create();
    GameState& s = *state;
    HeadlessConsole con{""};
    ScriptedRandom rng;
    FixedClock clock;
    MemoryFiles files;
    Sound sound;
    Settings settings;
    Game game{s, con, rng, clock, files, sound, settings};
};

}  // namespace ostrel
