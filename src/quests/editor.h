// "edit": the temporary editor for creatures 37..138.
#pragma once
#include "game/flow.h"

namespace ostrel {

struct Game;

Flow editor_command(Game& g);

}  // namespace ostrel
