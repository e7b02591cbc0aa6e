// Spells: casting inside a fight from the round prompt, and Pops snurf's lessons.
#pragma once
#include "game/flow.h"

namespace ostrel {

struct Game;

// Where the round goes after the spell menu.
enum class CastEnd {
    Prompt,    // "0) None": back to the round prompt, the creature does not attack
    Continue,  // a spell was cast (or failed): the slingshot, the death check, the creature
    Attack,    // sleep worked: the player's attack runs at once with the last attack roll
};

// The spell menu and the cast against `opponent` (the cast flag is set by the caller).
CastEnd cast_spell(Game& g, int opponent);

// Whether spell `key` (1..9) can be cast at the character's level and advanced tier.
bool spell_available(const Game& g, int key);

// "mix batch" in room 568: Pops snurf's lessons in the advanced spells.
Flow mix_batch_line(Game& g);

}  // namespace ostrel
