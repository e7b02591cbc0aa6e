#pragma once
#include "game/flow.h"

namespace ostrel {

struct Game;

// One step of the state machine: runs what `f` names and returns where to go next.
// File errors are answered by the file-error handler inside the step.
Flow step(Game& g, Flow f);

}  // namespace ostrel
