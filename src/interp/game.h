// A running game: the record and the services it reaches the world through.
#pragma once
#include "persist/files.h"
#include "persist/settings.h"
#include "shell/console.h"
#include "shell/services.h"
#include "world/game_state.h"

namespace ostrel {

struct Game {
    GameState& s;
    Console& con;
    Random& rng;
    Clock& clock;
    Files& files;
    Sound& sound;
    const Settings& settings;
};

}  // namespace ostrel
