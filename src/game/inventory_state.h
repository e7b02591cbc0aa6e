// What the object and inventory commands keep between turns.
#pragma once
#include <cstdint>

namespace ostrel {

struct InventoryState {
    // Gets tried in room 998; THOR's patience runs out at five.  Never reset, never saved.
    int16_t thor_chances = 0;
    // The "ipower" hint is shown once per run.
    int16_t ipower_hint_shown = 0;
    // The cursed weapon last listed or examined; the curse is lifted from it.
    int16_t cursed_weapon = 0;

    // Read here, kept up by other subsystems (combat, spells, the companion, the quests);
    // they move to their owners' parts when those are built.
    int16_t magic_shell = 0;              // the magical shell protects the player
    int16_t flyer_carried = 0, button_carried = 0;  // keepsakes
    int16_t faldor_start_count = 0;      // his carried count at the start of play
    int16_t faldor_max_hit_points = 0;   // the most he has been seen with
};

}  // namespace ostrel
