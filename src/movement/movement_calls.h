// What walking asks of other subsystems, each in one place.
#pragma once
#include "game/flow.h"

namespace ostrel {

struct Game;

// Saves the character before the game leaves for another region; false when the save
// failed, so the game must not leave.
bool save_before_handover(Game& g);
// Mordimar stops the player and the fight starts with him as the target.
Flow fight_from_movement(Game& g, int target);

}  // namespace ostrel
