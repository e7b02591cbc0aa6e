// What Faldor the companion keeps between turns beyond the character record's Faldor
// fields (which travel with the saved game and the Faldor files).
#pragma once
#include <cstdint>

namespace ostrel {

struct CompanionState {
    int16_t faldor_start_count = 0;     // his carried count at the start of play
    int16_t faldor_max_hit_points = 0;  // the most he has been seen with
    // His hit points as the status bar last copied them, and whether that copy has set
    // his maximum yet (only the first one does).
    int32_t faldor_hit_points_mirror = 0;
    int16_t faldor_max_recorded = 0;

    bool operator==(const CompanionState&) const = default;
};

}  // namespace ostrel
