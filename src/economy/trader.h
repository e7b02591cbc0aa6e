// The travelling trader of room 2207, who haggles over a few items.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "game/flow.h"

namespace ostrel {

struct Game;

// "trade wares", "examine trader", "exa trader".
Flow trader_lines(Game& g);

// One ware of the trader's list: its name, ": " and its description, which is laid out
// anew for the column after the name.
std::string trader_line(std::string_view name, std::string_view description);

// Whether the trader offers object `n` where it lies (`location`).
bool trader_offers(int n, int16_t location);

}  // namespace ostrel
