/*
 * Splits objects into items and creatures by number alone and stores the answer as flags, so that
 * GameState::creature needs only a table lookup.
 */
#include "game/world_tables.h"

namespace ostrel {

bool is_item_number(int n) {
    if (n < 37) return true;
    if (n == 57 || n == 59 || n == 60 || n == 189 || n == 200) return true;
    if ((n >= 133 && n <= 143) || (n >= 145 && n <= 150) || (n >= 157 && n <= 171) || (n >= 182 && n <= 187))
        return true;
    return n >= 194 && n <= 300;
}

void WorldTables::compute_item_flags() {
    for (int n = 1; n <= kLastKindByNumber; ++n) item_flag[n] = is_item_number(n) ? 1 : 0;
}

}  // namespace ostrel
