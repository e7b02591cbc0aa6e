// The bands of a blow's roll: which line a roll prints and what the blow does.  The player's,
// Faldor's and the creature's blows are each one table of bands.
#pragma once
#include <span>
#include <string>

namespace ostrel {

// A blow struck at the opponent: the damage is `times_power` times the striker's power
// plus `times_level` times the character's level; the progress is towards the next level.
struct StrikeBand {
    int lo, hi;
    const char* line;   // '%' stands for the opponent's name
    int colour;         // kTextColourBand: the player's text colour
    int times_power, times_level;
    int progress;
    const char* sound;  // a sound event, or nullptr
};

// A creature's blow at the player: the hit points go down by `times_power` times its power
// plus `plus`, and up (`armour` 1) or down (-1) by the armour class.
struct BlowBand {
    int lo, hi;
    const char* line;  // '%' stands for the creature's name
    int colour;
    int times_power, plus, armour;
    bool stops_auto_fight;
};

inline constexpr int kTextColourBand = -1;

// The band that holds `roll`, or nullptr.
template <class Band>
const Band* band_for(std::span<const Band> bands, int roll) {
    for (const Band& b : bands)
        if (roll >= b.lo && roll <= b.hi) return &b;
    return nullptr;
}

// A line with `what` (a name, a number) in place of its '%'.
inline std::string fill_in(const char* line, const std::string& what) {
    std::string out(line);
    if (const auto at = out.find('%'); at != std::string::npos) out.replace(at, 1, what);
    return out;
}

}  // namespace ostrel
