// The player's screen colours: "colors" chooses the background and the text colour,
// which travel with the character in its saved game.
#pragma once
#include "game/flow.h"

namespace ostrel {

struct Game;

// "colors": one key per answer, no Enter.
Flow colors_command(Game& g);

}  // namespace ostrel
