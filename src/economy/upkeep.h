// The character's limits and supplies, checked by per-turn rows of the chain: the caps on
// supplies, gold and hit points, negative gold, and the warnings and death when food and
// water run out.  (The fix-ups before the status bars are character_upkeep.)
#pragma once
#include "game/flow.h"

namespace ostrel {

struct Game;

Flow cap_supplies(Game& g);            // food and water at most 5000 each
Flow cap_gold(Game& g);                // gold and the piggy bank
Flow cap_hit_points(Game& g);          // hit points at most the maximum
Flow negative_gold_by_level(Game& g);  // 0 above level 2, else 200
Flow negative_gold(Game& g);           // 0
Flow low_supplies(Game& g);            // "You need to replenish your supplies!"
Flow out_of_water(Game& g);
Flow out_of_food(Game& g);
// Out of water for long enough: supplies restored, the clock reset, and death.
Flow supplies_death(Game& g);

}  // namespace ostrel
