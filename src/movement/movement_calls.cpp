/*
 * Passes walking's requests on to saving and combat; a save is judged by save_failed_flag, its
 * result being discarded.
 */
#include "movement/movement_calls.h"

#include "game/game.h"
#include "combat/combat_calls.h"
#include "persist/saves.h"

namespace ostrel {

bool save_before_handover(Game& g) {
    (void)save_the_game(g);
    return g.s.save_failed_flag == 0;
}

Flow fight_from_movement(Game& g, int target) { return start_fight(g, target); }

}  // namespace ostrel
