#include "movement/movement_calls.h"

#include "interp/game.h"

namespace ostrel {

// Stub until saved games exist: the hand-over goes ahead without a save.
void save_before_handover(Game&) {}

// Stub until combat exists: Mordimar's challenge ends the turn with the player in place.
Flow fight_from_movement(Game& g, int) {
    g.s.turn_handled = 1;
    return Flow::EndTurn;
}

}  // namespace ostrel
