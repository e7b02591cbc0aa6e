// Per-turn happenings of the world that the chain runs whatever the line is: the energies,
// the sun and the wind, the healing room, the sluice, the dungeon's gates and corridors,
// the dream, the news from afar, the voices, the thief and the bluebird.  Each returns
// Flow::Next unless it ends the turn or moves the player.
#pragma once
#include <span>

#include "game/flow.h"

namespace ostrel {

struct Game;

// Sets the vague energy flag on one turn in five; several other events wait for a turn without it.
Flow vague_energy(Game& g);
Flow sun_and_wind(Game& g);   // hit points or magic points back to their maximum
Flow room10_heal(Game& g);    // room 10 heals 20 a turn
Flow sluice(Game& g);         // the sluice of room 822 opens and closes its exit down

Flow profound_energy(Game& g);      // deep in the dungeon: hit points to the maximum now and then
Flow trap_gates(Game& g);           // the four gates of the dungeon close and slide open again
Flow collapsing_corridor(Game& g);  // the wall gives way, spikes, or the grabbing hand
Flow dream_ends(Game& g);           // the sleeper wakes in room 1221, the dream's strength gone
Flow creature_report(Game& g);      // a wandering hero has killed a creature somewhere
Flow carnival_wind(Game& g);        // the cool wind of room 821 early in the day's clock
Flow voices(Game& g);               // the mysterious voice, the loving voice, Funkydog's hunch
Flow thief(Game& g);                // the thief arrives, robs and slips away
Flow bluebird(Game& g);             // the bluebird asks after a thing and may take it
Flow room331_hint(Game& g);         // the hint to tame Pegasus

// The four trap gates of the dungeon: the room, the direction the gate bars and the room it
// opens to.  The world's own exits must agree (the validator checks it).
struct TrapGate {
    int room, dir, to;
};
std::span<const TrapGate> trap_gate_table();

// The limits of the draws that bring the voices, the thief and the bluebird (the thief's
// and the bluebird's are offset by 1: rooms 2..988 and 2..2988).
inline constexpr int kVoiceDraw = 995, kThiefDraw = 987, kBluebirdDraw = 2987;

}  // namespace ostrel
