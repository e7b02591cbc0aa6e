#include "movement/movement_calls.h"

#include "interp/game.h"
#include "persist/saves.h"

namespace ostrel {

bool save_before_handover(Game& g) {
    (void)save_the_game(g);
    return g.s.save_failed_flag == 0;
}

// Stub until combat exists: Mordimar's challenge ends the turn with the player in place.
Flow fight_from_movement(Game& g, int) {
    g.s.turn_handled = 1;
    return Flow::EndTurn;
}

}  // namespace ostrel
