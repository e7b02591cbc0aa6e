// Walking: the player's move through the passage rules, Faldor sent off alone, the west
// door and the gate, and the light sources the dark passages ask about.
#pragma once
#include <string_view>

#include "game/flow.h"

namespace ostrel {

struct Game;
struct GameState;

// The player tries to leave the current room towards `dir` (1..6).  `letter` is the command
// line when it was typed as one of "n" "s" "e" "w" "u" "d"; the movement verb passes an
// empty one, and every rule that asks for a typed letter then stays silent.
Flow move_player(Game& g, int dir, std::string_view letter);

// --- rules of pre-dispatch chain rows (the row's key picks the line) ---

// "n" "s" "e" "w" "u" "d" exactly as typed.
Flow direction_command(Game& g);
// "faldor, unlock door" / "faldor, unlock gate".
Flow faldor_unlock_line(Game& g);
// Lines beginning with "unlock".
Flow unlock_line(Game& g);
// "unlock door": only in room 7.
Flow unlock_door_in_room7(Game& g);
// Per turn: both lantern and oil on hand and the fuel gone uses up the flask.
Flow lantern_fuel_exhausted(Game& g);
// Per turn: the lantern or spell light counts commands and wears off at 250.
Flow light_wears_off(Game& g);
// "light torch".
Flow light_torch(Game& g);

// --- verb handlers (the parser dispatches them by verb number) ---

// Verb 1: a direction for the player, or Faldor sent through an exit alone.
Flow movement_verb(Game& g);
// Verb 5.
Flow lock_verb(Game& g);
// Verb 6.
Flow unlock_verb(Game& g);

// --- for other subsystems ---

// The lantern gives light only with a flask of oil beside it.
bool lantern_and_oil(const GameState& s);
// The light skill: lit until the light counter reaches 250 again.
void start_light_spell(GameState& s);

}  // namespace ostrel
