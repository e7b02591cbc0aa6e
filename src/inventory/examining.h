// Questions about things: the inventory listing, examining, reading, and using objects.
#pragma once
#include "game/flow.h"

namespace ostrel {

struct Game;

// Verb handlers.
Flow examine_verb(Game& g);  // exa <object>, examine <object>
Flow read_verb(Game& g);
Flow use_verb(Game& g);      // the use verb of a second command or of a command to Faldor

// Rules of pre-dispatch chain rows; the row's key picks the line.
Flow inventory_line(Game& g);       // "i", "inventory"
Flow ipower_line(Game& g);          // "ipower"
Flow examine_alone_line(Game& g);   // "exa", "examine" with no object
Flow use_line(Game& g);             // any line beginning with "use": the rope

// The inventory listing itself.
void list_inventory(Game& g);

}  // namespace ostrel
