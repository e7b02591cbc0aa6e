// What a fight leaves in the character's records: the combat log (name + ".log") and the
// kill history (name + ".his").  The fight calls these as things happen; the scores and
// logs work fills them in.
#pragma once

namespace ostrel {

struct Game;

// After "The X died." and after the creature's kill tally went up by one: appends the kill
// entry (creature's name, a phrase, the character's name, the time) to the combat log,
// creating it if need be, then writes the history file and reads it back.
void record_kill(Game& g, int creature);

// After "You die...": a death entry (character's name, a phrase, the killer's name, the
// time), only when the log exists, is not empty and holds at most 330 entries; an empty
// log is deleted instead.
void record_death(Game& g, int killer);

}  // namespace ostrel
