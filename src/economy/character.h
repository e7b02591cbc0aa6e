// The character's levels, its upkeep between turns, the status screen, "wealth" and
// THOR's hidden level powers.
#pragma once
#include <array>
#include <string>

#include "game/flow.h"

namespace ostrel {

struct Game;
struct GameState;

// Turn upkeep before the status bars: the 200-gold floor of the low levels, the first
// guild skill for beginners, and gold and experience made non-negative.
void character_upkeep(GameState& s);

// A creature the player has killed pays its experience (also towards the next level) and
// its gold, halves the clock and says so.  The level check is separate: the fight runs it
// after the loot is found.
void award_kill(Game& g, int creature);
// One level at most when the progress passes level x 600; THOR adds four times the gold
// `creature` carried.
void check_level(Game& g, int creature);

// A dead creature's belongings (objects at 1000 + n, and 212..218 at 2000 + n) are found
// in the current room, each announced.
void find_loot(Game& g, int creature);

// Objects that can be fought (and whose wealth can be shown): 37..193 apart from the
// items among them, and 301 up.  Faldor counts.
bool is_fightable_creature(int n);

// tag.dat: the 17 taglines of the status screen, read afresh each time.
extern const char* const kTagFile;
constexpr int kTaglineCount = 17;
std::array<std::string, kTaglineCount + 1> read_taglines(Game& g);  // index 1..17
// The tagline that fits the character now (may draw once); empty when none fits.
std::string choose_tagline(Game& g, const std::array<std::string, kTaglineCount + 1>& lines);

// "score", "?"
Flow status_screen(Game& g);
// Verb 30 "wealth" with the matched object.
Flow wealth_command(Game& g);

// THOR's hidden powers.  Below their level (or outside room 188 for the chart) they
// return Flow::Next so the line goes on down the chain.
Flow sleepy_hallow_command(Game& g);  // level 5
Flow death_to_all_command(Game& g);   // level 6
Flow level_up_command(Game& g);       // level 10
Flow money_bags_command(Game& g);     // level 12
Flow bastille_command(Game& g);       // level 13
Flow stud_muffin_command(Game& g);    // level 15
Flow double_it_command(Game& g);      // any level
Flow death_chart_command(Game& g);    // room 188

}  // namespace ostrel
