// The travelling trader of room 2207, who haggles over a few items.
#pragma once
#include "game/flow.h"

namespace ostrel {

struct Game;

// "trade wares", "examine trader", "exa trader".
Flow trader_lines(Game& g);

}  // namespace ostrel
