// What fights, spells, allies and death keep between turns.
#pragma once
#include <cstdint>

namespace ostrel {

struct CombatState {
    int16_t last_opponent = 0;  // the creature last fought; it recovers while the player is away
    int16_t magic_shell = 0;          // the magical shell protects the player
    int16_t armour_wear_counter = 0;  // blows deflected and dents taken
    int16_t death_count = 0;          // deaths since start-up; not saved
    // Allies.
    int16_t pegasus_tamed = 0;
    int16_t barbarian_flag = 0;
    int16_t funkydog_must_return = 0;  // his ghost promised to come back
};

}  // namespace ostrel
