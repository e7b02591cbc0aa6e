// What the object and inventory commands keep between turns.
#pragma once
#include <cstdint>

namespace ostrel {

// The load limits, counts of objects and never weights.
constexpr int kCarryLimit = 17;  // objects on hand
constexpr int kBagLimit = 8;
constexpr int kHoverLimit = 18;
constexpr int kFaldorLimit = 7;  // what Faldor carries, wields and wears

struct InventoryState {
    // Gets tried in room 998; THOR's patience runs out at five.  Never reset, never saved.
    int16_t thor_chances = 0;
    // The "ipower" hint is shown once per run.
    int16_t ipower_hint_shown = 0;
    // The cursed weapon last listed or examined; the curse is lifted from it.
    int16_t cursed_weapon = 0;

    bool operator==(const InventoryState&) const = default;
};

}  // namespace ostrel
