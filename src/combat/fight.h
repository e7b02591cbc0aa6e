// The melee fight: the "kill" checks and the lines of the command chain that refuse or
// start a fight (kill_checks.cpp), the round loop with its single keys, the blows of both
// sides and a creature's death with its loot and award (fight.cpp), and the weapons
// and items with powers and the creature attacks (item_powers.cpp).
#pragma once
#include "game/flow.h"

namespace ostrel {

struct Game;

// Verb 15, "kill" + noun, also as an order to Faldor.
Flow kill_verb(Game& g);
// The "kill" checks in order with `opponent`, as the player (or, with `by_faldor`, as an
// order to Faldor); the round loop when every check passes.
Flow kill_checks(Game& g, int opponent, bool by_faldor = false);
// The round loop at once, with no checks (the barbarian's training bouts).
Flow fight_rounds(Game& g, int opponent);

// Equipment loss: everything carried, wielded, worn or bagged goes back to the shops.
void lose_equipment(Game& g);

// Rules of chain rows; each row's key picks the line.
Flow kill_jester_line(Game& g);    // "kill jester", "kill Jester"
Flow kill_dragon_line(Game& g);    // "kill dragon", "kill Dragon"
Flow kill_cat_line(Game& g);       // "kill cat", "kill howie", "kill Howie"
Flow kill_raider_line(Game& g);    // "kill raider!", "kill Raider!"
Flow kill_funkydog_line(Game& g);  // "kill funkydog", "kill Funkydog"
// Per turn: the creature last fought gets back one hit point.
Flow last_foe_recovers(Game& g);

}  // namespace ostrel
