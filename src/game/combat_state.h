// What fights, spells, allies and death keep between turns.
#pragma once
#include <cstdint>

namespace ostrel {

struct CombatState {
    int16_t last_opponent = 0;  // the creature last fought; it recovers while the player is away
};

}  // namespace ostrel
