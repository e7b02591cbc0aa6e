// Wielding, wearing and armour: the player's (and Faldor's) weapon and armour pieces, the
// armour class, rust and the curse.
#pragma once
#include "game/flow.h"

namespace ostrel {

struct Game;

// Verb handlers; each has Faldor's branch for commands addressed to him.
Flow wield_verb(Game& g);
Flow unwield_verb(Game& g);
Flow wear_verb(Game& g);
Flow remove_verb(Game& g);

// Rules of pre-dispatch chain rows; the row's key picks the line.
Flow wear_all_line(Game& g);    // "wear all", "wa"
Flow remove_all_line(Game& g);  // "remove all", "ra"
Flow stats_line(Game& g);       // "stats" in room 860

// Puts on everything carried and recomputes the armour class (also after rust repair).
void wear_all(Game& g);
// The same run with the text colour at 0, so nothing shows, and the armour class rebuilt
// from nothing: the set-up after loading a saved game.
void wear_all_silently(Game& g);

// Every worn piece rusts: the armour class and the rust counter go to 0.  The turn loop
// runs it once the counter has reached 1000 with armour on; death runs it as well.
void rust_armour(Game& g);

// Lifts the curse from the cursed weapon (when the monsters are revived): it is wielded
// normally again with its base power.  False when no weapon was cursed.
bool lift_curse(Game& g);

}  // namespace ostrel
