// A character's record of deeds: the kill history (name.his: how often each creature fell
// to it) and the combat log (name.log: one line per kill and per death), with the
// commands that show them.
#pragma once
#include <string>

#include "game/flow.h"

namespace ostrel {

struct Game;

// Objects 7..500, one number line each.
constexpr int kHistoryFirst = 7, kHistoryLast = 500;
// The log takes deaths while it holds at most this many entries, and the viewer shows
// no more than this.
constexpr int kLogEntryLimit = 330;

// The history file from the table, then the table from the file, so what is played with
// is what is kept.
void write_kill_history(Game& g);
// The table from the history file.  Lines that do not read as numbers count as 0 and are
// reported; a short file leaves the rest at 0.
void read_kill_history(Game& g);
// Post-load set-up: a missing or empty history file is written from the table (all
// zero for a new character); then the table is read from it.
void prepare_kill_history(Game& g);

// "X was slain by Y at hh:mm:ss." with one of the five phrases drawn at random.
std::string combat_log_entry(Game& g, const std::string& first, const std::string& second);

// What a fight leaves in the records; the fight calls these as things happen.
// After "The X died." and after the creature's kill tally went up by one: appends the kill
// entry (creature's name, a phrase, the character's name, the time) to the combat log,
// creating it if need be, then writes the history file and reads it back.
void record_kill(Game& g, int creature);
// After "You die...": a death entry (character's name, a phrase, the killer's name, the
// time), only when the log exists, is not empty and holds at most 330 entries; an empty
// log is deleted instead.
void record_death(Game& g, int killer);

// True for the creatures the conquest list can name.
bool conquest_creature(int n);

Flow history_command(Game& g);    // "history", room 10
Flow view_logs_command(Game& g);  // "view logs", room 1

}  // namespace ostrel
