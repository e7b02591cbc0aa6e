// The fight and the death sequence as other subsystems start them (movement, room
// scripts, world events, the calendar's cold): one entry each.  Death itself is entered
// by returning Flow::Death, which the driver runs as the one death sequence.
#pragma once
#include "game/flow.h"

namespace ostrel {

struct Game;

// A fight against creature `target` after the "kill" checks, started by something other
// than "kill" (Mordimar barring the way); returns where the game goes when it ends.
Flow start_fight(Game& g, int target);

}  // namespace ostrel
