#include "combat/combat_log.h"

#include "game/game.h"

namespace ostrel {

// The records are not kept yet: a fight goes on without them.
void record_kill(Game&, int) {}
void record_death(Game&, int) {}

}  // namespace ostrel
