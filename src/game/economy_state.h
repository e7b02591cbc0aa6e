// What the shops, the trader, the tavern and the guild keep between turns.  (Gold, the
// piggy bank and Faldor's tab live in the character record.)
#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace ostrel {

struct EconomyState {
    std::string bartender_farewell;
    // The weapon power the stock list compares against: the power of the weapon last seen
    // in hand when the stock was listed.
    int16_t listed_weapon_power = 1;
    // The trader's asking prices, slots 1..3 (0 unused); 0 is an empty slot, filled at the
    // next trade.  A rejection empties the slot that was quoted.
    std::array<int16_t, 4> trader_price{};

    bool operator==(const EconomyState&) const = default;
};

}  // namespace ostrel
