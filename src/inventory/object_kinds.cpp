/*
 * Classifies objects by testing their numbers against fixed ranges, and reads and presets the
 * protection of armour pieces in the game state.
 */
#include "inventory/object_kinds.h"

#include "common/numbers.h"
#include "game/game_state.h"

namespace ostrel {

namespace {
}  // namespace

bool is_takeable(int n) {
    return in(n, 1, 36) || n == 57 || n == 59 || n == 60 || in(n, 133, 142) || in(n, 145, 150) ||
           in(n, 157, 171) || in(n, 182, 187) || n == 189 || in(n, 194, 299);
}

bool is_weapon(int n) {
    return in(n, 12, 19) || n == 60 || n == 137 || n == 141 || n == 142 || n == 148 || in(n, 157, 166) ||
           in(n, 183, 187) || in(n, 194, 211) || in(n, 220, 299);
}

bool is_armour(int n) { return in(n, 20, 27) || n == 34 || n == 139 || n == 140 || in(n, 145, 149) || in(n, 167, 171); }

int16_t armour_value(const GameState& s, int n) {
    return n >= 167 ? s.object_armour_value[n] : s.object_hit_points[n];
}

// The split at 167 has to match armour_value: lower numbers go into hit points, the rest into the
// armour table. A value written to the other table would not be read back as armour.
void write_fixed_armour_values(GameState& s) {
    s.object_hit_points[139] = 3;
    s.object_hit_points[145] = 2;
    s.object_hit_points[146] = 3;
    s.object_hit_points[147] = 4;
    s.object_hit_points[149] = 5;
    s.object_armour_value[167] = 2;
    s.object_armour_value[169] = 2;
    s.object_armour_value[170] = 1;
    s.object_armour_value[171] = 1;
}

}  // namespace ostrel
