// Checks the shops' stock: what the shops open with must be things a player can carry off
// and that have a price.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "game/game_state.h"

namespace ostrel::validate {

// `world`: the world as the data files give it.  `wares`: the shops.toml list.
// `authored`: (object, location) as the world content (objects.toml, weapons.toml) placed objects 7..299 before the wares
// were put in stock.  Every fault found, one line each.
std::vector<std::string> check_stock(const GameState& world, const std::vector<int>& wares,
                                     const std::vector<std::pair<int, int>>& authored);

}  // namespace ostrel::validate
