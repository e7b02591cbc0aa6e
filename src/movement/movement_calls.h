// What walking asks of subsystems that are not wired in yet.  Each is one function so the
// hand-over can be pointed at the real thing in one place.
#pragma once
#include "interp/flow.h"

namespace ostrel {

struct Game;

// Saves the character before the game leaves for another region.
void save_before_handover(Game& g);
// Mordimar stops the player and the fight starts with him as the target.
Flow fight_from_movement(Game& g, int target);

}  // namespace ostrel
