// Readers of the start-up data files, one per file, each taking the whole file from the
// game directory into the record through its layout (world/data_layout.h).
//
// Every failure raises FileError naming the file and, where one applies, the line:
// 53 "File not found" for a missing file, 62 "input past end" for a short one, 13 for a
// malformed number, 6 for a number outside its field or table.  A reader never writes
// outside a table, and a file that fails changes nothing in the record.
#pragma once
#include <cstdint>
#include <optional>

namespace ostrel {

struct Game;
struct GameState;

// The first file the start-up reads, before the title.
void read_thor_dat(Game& g);
// The world file with the fixed values set between its sections and the weather marks
// after it.  Shows the start-up notice (section 63) in a message box as it is read.
void read_ulti_dat(Game& g);
// Lines 1..8185 of ulti.dat as the raw world lines (the ones the game reads again).
void read_ulti_raw_lines(Game& g);
// The number on raw world line `line`; none for a line the world file never filled, so
// the record keeps its value.  A line that is no number is a FileError of ulti.dat.
std::optional<int16_t> raw_world_number(const GameState& s, int line);
void read_events_dat(Game& g);
void read_shell_dat(Game& g);
// weap.dat at start-up: its first number only.
void read_weap_dat_first(Game& g);
// weap.dat after a game is loaded: the first number, then the powers of objects 7..218.
void read_weap_dat_powers(Game& g);
void read_tvext_dat(Game& g);
void read_ulti2_dat(Game& g);
void read_tv2_mrc(Game& g);
void read_exp_dat(Game& g);
void read_skills_dat(Game& g);
void read_exams_dat(Game& g);
// After a game is loaded.
void read_custom_wpn(Game& g);
void read_locate_wpn(Game& g);
void read_tv_esp(Game& g);

// The files the start-up reads behind the loading page, in their order: ulti.dat,
// events.dat, shell.dat, ulti.dat's raw lines, weap.dat (first number), tvext.dat,
// ulti2.dat, tv2.mrc, exp.dat, skills.dat, exams.dat.
void read_start_up_files(Game& g);

}  // namespace ostrel
