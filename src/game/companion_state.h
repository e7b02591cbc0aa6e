// What Faldor the companion keeps between turns beyond the character record's Faldor
// fields (which travel with the saved game and the Faldor files).
#pragma once
#include <cstdint>

namespace ostrel {

struct CompanionState {
    int16_t faldor_start_count = 0;     // his carried count at the start of play
    int16_t faldor_max_hit_points = 0;  // the most he has been seen with
};

}  // namespace ostrel
