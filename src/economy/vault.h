// Where gold and treasures are kept: the piggy bank of room 188 and the treasure room of
// room 163, which turns treasures into experience.
#pragma once
#include <cstdint>

#include "game/flow.h"

namespace ostrel {

struct Game;

constexpr int kPiggyBankRoom = 188;

// "deposit gold", "withdrawl", "balance" in room 188; Flow::Next elsewhere.
Flow piggy_bank_lines(Game& g);
// "store treasure" (answered everywhere).
Flow store_treasure_line(Game& g);
// "reclaim" (room 163 only) and "treasures".
Flow treasure_room_lines(Game& g);

}  // namespace ostrel
