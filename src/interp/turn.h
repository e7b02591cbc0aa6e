// One turn of the game: preamble, prompt, chain, parser and the end of turn.
#pragma once
#include <string>

#include "game/flow.h"

namespace ostrel {

struct Game;

// The whole turn up to the handler: preamble, prompt, immediate words, chain, parser.
Flow turn_start(Game& g);
// The common exit of every handler.
Flow end_of_turn(Game& g);

// Pieces of the turn, for tests and for callers that need only one.  The preamble gives
// Flow::Death when the cold has killed the player, Flow::Next otherwise.
Flow turn_preamble(Game& g);
// Runs one typed line through the immediate words, the chain and the parser.
Flow run_line(Game& g, const std::string& line);

}  // namespace ostrel
