// The state machine that runs the game: one step per Flow, and the whole program.
#pragma once
#include <string>

#include "game/flow.h"

namespace ostrel {

struct Game;

// One step of the state machine: runs what `f` names and returns where to go next.
// File errors are answered by the file-error handler inside the step.
Flow step(Game& g, Flow f);

struct RunResult {
    int status = 0;
    std::string error;  // one line for the player when the program could not run
};

// Runs the whole program until it exits.  Never throws: running out of scripted keys ends
// cleanly with status 0.
RunResult run_program(Game& g);

}  // namespace ostrel
