// What the shops, the trader, the tavern and the guild keep between turns.
#pragma once
#include <string>

namespace ostrel {

struct EconomyState {
    std::string bartender_farewell;
};

}  // namespace ostrel
