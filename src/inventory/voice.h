// Small print helpers shared by the inventory handlers: narration in the player's text
// colour, the "<name>:Ok" answers, and Faldor's quoted replies.
#pragma once
#include <string>
#include <string_view>

#include "game/flow.h"
#include "game/game.h"

namespace ostrel::inv {


// "<name>:" in the text colour, then the tag in its own colour, then a line break.
inline void name_tag(Game& g, std::string_view name, std::string_view tag, int colour) {
    put(g, std::string(name) + ":");
    g.con.say(tag, colour);
}
// "<name>:Ok", with a full stop when asked.
inline void name_ok(Game& g, std::string_view name, bool full_stop) {
    put(g, std::string(name) + ":");
    g.con.put("Ok", 14);
    if (full_stop) put(g, ".");
    g.con.newline();
}

// Faldor's answers: a lead-in in the text colour, his words in colour 12.
inline void faldor(Game& g, std::string_view lead_in, std::string_view words) {
    put(g, lead_in);
    g.con.say(words, 12);
}
// His words often end with the player's name, written with no blank before it.
inline std::string to_player(const Game& g, std::string_view before, std::string_view after) {
    return std::string(before) + g.s.character_name + std::string(after);
}


}  // namespace ostrel::inv
