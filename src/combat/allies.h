// The allies: the leopard, the warrior, the zombie, the barbarian, the wolf and Faldor.
// What they do inside a fight as the round loop calls it, how they join and leave, the
// barbarian's training bouts, hiring bodyguards and what the bodyguards say.
#pragma once
#include "game/flow.h"

namespace ostrel {

struct Game;

// The allies strike at the start of a round, against the opponent of the fight.  Each of
// the five allies draws 1..45 whether it follows or not and strikes when its roll lies in
// its band; then one more 1..45 is drawn, and with Faldor following he attacks and a last
// roll 1..35 is drawn.  Returns the last roll drawn: the player's attack roll.
int ally_blows(Game& g);

// Faldor's attack on the opponent, with his berserk runs and his special items.
void faldor_attacks(Game& g);

// Faldor has fallen in a fight: he stops following, says goodbye as a ghost, gets his hit
// points back from his file and waits in room 2.
void faldor_dies_in_fight(Game& g);

// Rules of chain rows; each row's key picks the line.
Flow bodyguard_line(Game& g);      // "bodyguard": the hiring list in room 10
Flow fire_line(Game& g);           // "fire": the bodyguards go, in room 10
Flow silence_line(Game& g);        // "silence": the gag order, in room 10
Flow train_line(Game& g);          // "train": a bout in the barbarian's room
Flow steak_line(Game& g);          // "give steak to leopard", "give steak to wolf"
// Per turn.
Flow bodyguard_moods(Game& g);     // a hired bodyguard may say something
Flow barbarian_gone(Game& g);      // a slain barbarian follows no more

}  // namespace ostrel
