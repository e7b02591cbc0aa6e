// The objects the game's own rules move, re-create or re-figure at start-up, at a load, at
// a death or in a script, and what the world may put on those numbers: a thing a load takes
// away must be worth nothing and never be sold; a ware must do what the shop list and the
// examine text say; every thing answers to a word of the name the player sees; every
// puzzle a rule asks for has its object where a player can get it.
#pragma once
#include <string>
#include <vector>

#include "game/game_state.h"
#include "validate/role_check.h"

namespace ostrel::validate {

// `started`: the world as a load leaves it (read_started_world).  `wares`: the shops.toml
// list.  `weap_powers`: the powers weap.dat restores at every load (index = object).
// Every fault, one line each, naming the object and the rule it collides with.
std::vector<std::string> check_rule_objects(const GameState& started, const RoleTable& roles,
                                            const std::vector<int>& wares, const std::vector<int>& weap_powers);

}  // namespace ostrel::validate
