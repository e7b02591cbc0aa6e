// Faldor the companion outside a fight: following and parting, giving, and what the
// people in the room answer when the player speaks.  His orders to take, drop, wield,
// wear, move and unlock are answered by those verbs' own handlers.
#pragma once
#include "game/flow.h"

namespace ostrel {

struct Game;

// Rules of chain rows; each row's key picks the line.
Flow faldor_follow_line(Game& g);   // "faldor, follow"
Flow goodbye_faldor_line(Game& g);  // "goodbye, faldor": he falls on his sword for good
Flow say_line(Game& g);             // any line beginning with "say"

// Verb 28, "give <object> to <recipient>", by the player or as an order to Faldor.
Flow give_verb(Game& g);
// Verb 2, the clerk's verb, as an order to Faldor; the player's own use of it is not
// answered here and the turn stays unhandled.
Flow clerk_verb(Game& g);

}  // namespace ostrel
