// A running game: the record and the services it reaches the world through.
#pragma once
#include <string_view>

#include "game/flow.h"
#include "persist/files.h"
#include "persist/settings.h"
#include "shell/console.h"
#include "shell/services.h"
#include "game/game_state.h"

namespace ostrel {

struct Game {
    GameState& s;
    Console& con;
    Random& rng;
    Clock& wall_clock;  // the time of day outside the game (the turn counter is s.clock)
    Files& files;
    Sound& sound;
    const Settings& settings;
};

// Narration: the player's text colour, with a line break (say) or without (put).
inline void put(Game& g, std::string_view text) { g.con.put(text, g.s.text_colour); }
inline void say(Game& g, std::string_view text) { g.con.say(text, g.s.text_colour); }

// An option the player changed in the game, kept for the next start.
inline void remember_option(Game& g, std::string_view key, std::string_view value) {
    if (g.settings.keep_option) g.settings.keep_option(key, value);
}

// The common end of a command that took its line: marked handled, on to the end of turn.
inline Flow handled(Game& g) {
    g.s.turn_handled = 1;
    return Flow::EndTurn;
}

}  // namespace ostrel
