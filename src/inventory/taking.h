// Taking, dropping, the bag and the hover.  Objects move only by changing their location
// code; the player's load is a count of objects, never a weight.
#pragma once
#include "game/flow.h"

namespace ostrel {

struct Game;
struct GameState;

// Verb handlers; get and drop have Faldor's branch for commands addressed to him.
Flow take_verb(Game& g);  // get <object>, get <object> from bag / hover
Flow drop_verb(Game& g);  // drop <object>
Flow put_verb(Game& g);   // put <object> in bag / hover; the last word picks the container

// Rules of pre-dispatch chain rows; the row's key picks the line.
Flow get_all_line(Game& g);           // "get all", "ga"
Flow drop_all_line(Game& g);          // "drop all"
Flow put_all_in_bag_line(Game& g);    // "put all in bag"
Flow get_all_from_bag_line(Game& g);  // "get all from bag"
Flow take_refusal_line(Game& g);      // any line beginning with "take"
Flow put_bag_line(Game& g);           // "put bag"
Flow call_hover_line(Game& g);        // "use hover" while the hover is not yet owned
Flow put_all_in_hover_line(Game& g);  // "put all in hover"
Flow examine_hover_line(Game& g);     // "exa hover", "examine hover"

// Objects on the hover, counted from the location codes.
int hover_count(const GameState& s);

}  // namespace ostrel
