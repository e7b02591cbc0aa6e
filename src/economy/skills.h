// The guild skills learned in the church, what they do outside a fight, the four combat
// switches kept in the shared skills.dat, and the healing services of the guild and altars.
#pragma once
#include "game/flow.h"

namespace ostrel {

struct Game;

constexpr int kGuildSkills = 7;
// The price of guild skill k (1..7), learned in order.
int skill_price(int k);

// Rules of chain rows; each row's key picks the line.  Flow::Next lets the line go on.
Flow learn_line(Game& g);         // "learn" in room 9
Flow skills_line(Game& g);        // "skills" in room 9
Flow power_up_line(Game& g);      // "power up", "pu"
Flow return_line(Game& g);        // "return", "rt" with the skill
Flow dispell_line(Game& g);       // "dispell", "ds"
Flow light_line(Game& g);         // "light", "lt"
Flow mental_burst_line(Game& g);  // "mental burst"
Flow combat_skill_line(Game& g);  // "flee", "parry", "thrust", "counter"
Flow donation_line(Game& g);      // "donation"
Flow pray_line(Game& g);          // "pray" in rooms 2209, 9, 237

// Verb 26, "assess" + noun.
Flow assess_verb(Game& g);

}  // namespace ostrel
