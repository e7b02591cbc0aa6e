// The tavern: the bartender's menu of drinks, supplies and the power-up, Faldor's tab and
// the rule against credit; drinking what one carries, and the well of room 775.
#pragma once
#include "game/flow.h"

namespace ostrel {

struct Game;

constexpr int kFaldorDrinkCost = 330;  // what Faldor's own round adds to his tab

// "list" outside the shops.
Flow bartender_menu(Game& g);
// Verb 21: drink a carried liquid.
Flow drink_verb(Game& g);
// "drink water" in room 775.
Flow well_water_line(Game& g);

}  // namespace ostrel
