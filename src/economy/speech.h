// How the shop people talk: narration in the player's text colour, and a speaker's lead-in
// followed by the words in a colour of their own.
#pragma once
#include <string>
#include <string_view>

#include "common/numbers.h"
#include "game/game.h"

namespace ostrel::econ {


// "The clerk says " (text colour) and the words in `colour`, then a line break.
inline void says(Game& g, std::string_view lead_in, std::string_view words, int colour) {
    put(g, lead_in);
    g.con.say(words, colour);
}
inline void clerk(Game& g, std::string_view words, int colour = 12) { says(g, "The clerk says ", words, colour); }

// Text, a number in its message form in `colour`, and more text, on one line.
inline void say_number(Game& g, std::string_view before, long long n, int colour, std::string_view after) {
    put(g, before);
    g.con.put(msg_num(n), colour);
    say(g, after);
}

}  // namespace ostrel::econ
