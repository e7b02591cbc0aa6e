#pragma once

#include <string>

#include "game/flow.h"

namespace ostrel {

struct Game;
struct GameState;

// Bar 1 (game, clock, name, level, hit points, experience, the command line) and bar 2
// (version and the status message) over rows 1 and 2, when the bars are on and not
// suppressed for this turn.
void draw_status_bars(Game& g);
// "bars": the figures of both bars said as lines of text, for a player who cannot see
// them (the plain stream leaves the bars out: they change every turn).
Flow read_status_bars(Game& g);
// "toggle": switches the bars off or on and says so.
Flow toggle_status_bars(Game& g);
// The prompt text "prompt" sets: the hit points and gold as they are now.
std::string figures_prompt(const GameState& s);

constexpr int kStatusBar1Attr = 335;
constexpr int kStatusBar2Attr = 95;

}  // namespace ostrel
