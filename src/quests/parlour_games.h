// The parlour games that interrupt the adventure: darts against the Drunk, Captain
// Swiggle's game show, Inspector Funkydog's interrogation and the ballot.
#pragma once
#include "game/flow.h"

namespace ostrel {

struct Game;

// "play": darts, in the tavern with the Drunk there.
Flow darts_command(Game& g);
// "swiggle", "no swiggle", "yes swiggle": the show at once, and the gag order off and on.
Flow swiggle_command(Game& g);
Flow no_swiggle_command(Game& g);
Flow yes_swiggle_command(Game& g);
// "vote"
Flow vote_command(Game& g);
// Per turn: the inspector roams (and may take the player in for questioning) until he
// has been killed; after that Captain Swiggle may come on the air instead.
Flow funkydog_and_swiggle_event(Game& g);

}  // namespace ostrel
