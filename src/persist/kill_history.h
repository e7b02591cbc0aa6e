// A character's record of deeds: the kill history (name.his: how often each creature fell
// to it) and the combat log (name.log: one line per kill and per death), with the
// commands that show them.
#pragma once
#include <string>

#include "combat/combat_log.h"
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

// record_kill and record_death, which the fight calls, are declared in combat/combat_log.h
// and kept in kill_history.cpp.

// True for the creatures the conquest list can name.
bool conquest_creature(int n);

Flow history_command(Game& g);    // "history", room 10
Flow view_logs_command(Game& g);  // "view logs", room 1

}  // namespace ostrel
