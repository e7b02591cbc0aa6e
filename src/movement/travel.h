// Travel that is not walking: teleports, Pegasus, the balloon of room 7, the rock that
// looks into a distant room and the portal of room 988.  No passage rule applies to any
// of these; whoever follows the player arrives with him when the new room is presented.
#pragma once
#include "game/flow.h"

namespace ostrel {

struct Game;

// --- rules of pre-dispatch chain rows (the row's key picks the line) ---

// "teleport": to the room of the latest save, for 500 gold.
Flow teleport_line(Game& g);
// "touch balloon", "touch me": only in room 7.
Flow balloon_touch_line(Game& g);
// "examine rock": only in room 592.
Flow rock_line(Game& g);
// "enter portal": only in room 988.
Flow portal_line(Game& g);

// --- verb handlers ---

// Verb 29: to the room of the creature named.
Flow goto_verb(Game& g);

// --- for the room scripts ---

// The flight once Pegasus is tamed: the destinations the level allows, one chosen, and
// the landing there with him.
Flow pegasus_flight(Game& g);

}  // namespace ostrel
