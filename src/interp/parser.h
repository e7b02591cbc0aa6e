// Placeholder until the parser lands: every line is unhandled.
#pragma once
#include "interp/flow.h"

namespace ostrel {
struct Game;
Flow parse_and_dispatch(Game& g);
Flow dispatch_second_command(Game& g);
}  // namespace ostrel
