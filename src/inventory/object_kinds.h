// What an object is, by its number: takeable, a weapon, a piece of armour.  The world
// groups its objects by number, so these are fixed lists rather than table columns.
#pragma once
#include <cstdint>

#include "game/world_tables.h"

namespace ostrel {

struct GameState;

// Objects the get command accepts; creatures, characters and fixtures are refused.
bool is_takeable(int n);
bool is_weapon(int n);
bool is_armour(int n);

// The protection a piece adds when worn: the object hit points below 167, the object
// armour value from 167 on.
int16_t armour_value(const GameState& s, int n);

// Writes the fixed armour values that some pieces always carry.
void write_fixed_armour_values(GameState& s);

// Objects the commands can name: the tables' bounds.
inline bool valid_object(int n) { return n >= 1 && n <= kMaxObject; }

}  // namespace ostrel
