// Per-turn happenings of the world that the chain runs whatever the line is: the vague
// energy, the sun and the wind, the healing room and the sluice.
#pragma once
#include "game/flow.h"

namespace ostrel {

struct Game;

// Sets the vague energy flag on one turn in five; several other events wait for a turn without it.
Flow vague_energy(Game& g);
Flow sun_and_wind(Game& g);   // hit points or magic points back to their maximum
Flow room10_heal(Game& g);    // room 10 heals 20 a turn
Flow sluice(Game& g);         // the sluice of room 822 opens and closes its exit down

}  // namespace ostrel
