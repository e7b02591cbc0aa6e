// What the allies do inside a fight, as the round loop calls it.  The companions' own work
// fills in their blows; the draws are already where the round expects them, so a seed
// replays the same fight before and after.
#pragma once

namespace ostrel {

struct Game;

// The allies strike at the start of a round.  Each of the five allies draws 1..45 whether
// it follows or not, then one more 1..45 is drawn; with Faldor following he attacks and a
// last roll 1..35 is drawn.  The last roll drawn is the player's attack roll.
int ally_blows(Game& g);

// Faldor has fallen in a fight: he stops following, says goodbye as a ghost, gets his hit
// points back from his file and waits in room 2.
void faldor_dies_in_fight(Game& g);

}  // namespace ostrel
