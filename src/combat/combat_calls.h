// The fight and the death sequence as other subsystems start them (movement, room
// scripts, world events, the calendar's cold): one entry each.
#pragma once
#include "game/flow.h"

namespace ostrel {

struct Game;

// A fight against creature `target`, started by something other than "kill"; returns where
// the game goes when the fight ends.
Flow start_fight(Game& g, int target);

}  // namespace ostrel
