// What fights, spells, allies and death keep between turns.
#pragma once
#include <cstdint>

namespace ostrel {

struct CombatState {
    int16_t opponent = 0;       // the creature being fought
    int16_t attack_roll = 0;    // the player's roll of the round
    int16_t creature_roll = 0;  // the creature's roll of the round
    int16_t weapon_in_use = 0;  // whose power the player's blows use; 0 bare hands
    // Rounds start without asking; stays on across fights until a hard blow or Faldor's
    // shielding clears it.
    int16_t auto_fight = 0;
    int16_t dumbfounded = 0;  // creature 74 drew the player's soul: no blows until cleared
    // Each restarts the attack once per round.
    int16_t broadsword_used = 0, mace_used = 0;
    int16_t slingshot_shots = 0;  // magical shots fired, never above 100; never reset
    int16_t slingshot_chain = 0;  // shots that chained into another attack; never reset
    int16_t armour_wear_counter = 0;  // blows the armour absorbed: deflect +1, dent +2
    int16_t last_opponent = 0;  // the creature last fought; it recovers while the player is away
    int16_t funkydog_must_return = 0;  // his ghost promised to come back
    int16_t cast_flag = 0;   // a cast was chosen at the round prompt; the wolf defends once
    int16_t spell_roll = 0;  // the roll of the spell cast
    int16_t magic_shell = 0;  // the magical shell protects the player
    int16_t death_count = 0;  // deaths since start-up; not saved
    // Allies.
    int16_t pegasus_tamed = 0;
    int16_t faldor_berserk = 0;  // attacks Faldor has left in a berserk run, 0..3; not saved
    int16_t bodyguard_gag = 0;   // "silence": the bodyguard keeps his remarks to himself; not saved

    bool operator==(const CombatState&) const = default;
};

}  // namespace ostrel
