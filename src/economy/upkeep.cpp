/*
 * Keeps the character's numbers within their limits and brings death when the water has run out.
 * The checks hold no state of their own and pass the line on with Flow::Next, so several can act
 * in one turn; only supplies_death can stop it.
 */
#include "economy/upkeep.h"

#include "game/game.h"

namespace ostrel {

Flow cap_supplies(Game& g) {
    if (g.s.food_units > kSuppliesCap) g.s.food_units = kSuppliesCap;
    if (g.s.water_units > kSuppliesCap) g.s.water_units = kSuppliesCap;
    return Flow::Next;
}

Flow cap_gold(Game& g) {
    if (g.s.gold > kGoldCap) g.s.gold = kGoldCap;
    if (g.s.piggy_bank > kPiggyBankCap) g.s.piggy_bank = kPiggyBankCap;
    return Flow::Next;
}

Flow cap_hit_points(Game& g) {
    if (g.s.hit_points > g.s.max_hit_points) g.s.hit_points = g.s.max_hit_points;
    return Flow::Next;
}

Flow negative_gold_by_level(Game& g) {
    if (g.s.gold < 0) g.s.gold = g.s.level > 2 ? 0 : 200;
    return Flow::Next;
}

Flow negative_gold(Game& g) {
    if (g.s.gold < 0) g.s.gold = 0;
    return Flow::Next;
}

Flow low_supplies(Game& g) {
    if (g.s.water_units < 50 || g.s.food_units < 50) g.con.say("You need to replenish your supplies!", g.s.text_colour);
    return Flow::Next;
}

Flow out_of_water(Game& g) {
    if (g.s.water_units < 0) g.con.say("You are out of water!", g.s.text_colour);
    return Flow::Next;
}

Flow out_of_food(Game& g) {
    if (g.s.food_units < 0) g.con.say("You are out of food!", g.s.text_colour);
    return Flow::Next;
}

Flow supplies_death(Game& g) {
    GameState& s = g.s;
    // Water must be below 0, not just at 0, and the clock past 75; lack of food alone does not
    // kill. Refilling and resetting the clock makes this test false again, so the same shortage
    // cannot strike twice.
    if (!(s.water_units < 0 && s.clock > 75)) return Flow::Next;
    s.water_units = 600;
    s.food_units = 600;
    s.clock = 0;
    g.con.say("You have died from lack of supplies...", s.text_colour);
    s.turn_handled = 1;
    return Flow::Death;
}

}  // namespace ostrel
