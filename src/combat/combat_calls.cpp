#include "combat/combat_calls.h"

#include "game/game.h"

namespace ostrel {

// Until the fight exists a challenge ends the turn with the player in place.
Flow start_fight(Game& g, int) {
    g.s.turn_handled = 1;
    return Flow::EndTurn;
}

}  // namespace ostrel
