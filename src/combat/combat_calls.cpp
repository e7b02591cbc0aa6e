/*
 * Starts a fight for other subsystems by passing it to kill_checks.
 */
#include "combat/combat_calls.h"

#include "combat/fight.h"

namespace ostrel {

Flow start_fight(Game& g, int target) { return kill_checks(g, target); }

}  // namespace ostrel
