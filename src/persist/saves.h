// Loading and saving a character, and the commands and events that lead to them.
#pragma once
#include <string>

#include "game/flow.h"

namespace ostrel {

struct Game;
struct GameState;

// --- loading -------------------------------------------------------------------------
// The load screen: name, password, the character's files, the hero list and the welcome
// screen.  PostLoad once a character is loaded, TitleSequence when the player is sent
// back to the title.
Flow load_screen(Game& g);
// The load continued from the password entry's test with `password` (the typed one, or
// the new one after an upgrade).  Wipes `password`.
Flow load_from_entry_test(Game& g, std::string& password);
// The end of a load: "Ok.", the module flags, the hero list, the welcome screen.
Flow finish_load(Game& g);

// The hero list's title (row 1) and its column header (row 3, the last column named
// `last_column`); kHeroListRule goes between them on row 2 from column 15.
void put_hero_list_title(Game& g);
void put_hero_list_header(Game& g, const char* last_column);
inline constexpr const char* kHeroListRule = "  ---------------------------------------";

// --- saving --------------------------------------------------------------------------
// The save routine.  Where it ends:
//   Next       the caller carries on: the hand-over to a sibling program (rooms 7000 and
//              8000; check `save_failed_flag` first), purgatory after a death, or the
//              command chain after the autosave;
//   LoadScreen after a save the load command asked for;
//   Exit       after a save on quitting;
//   PostLoad   (through the reload) after an upgrade;
//   EndTurn    otherwise, the turn handled; also when the save was refused.
// A refused or failed save sets `save_failed_flag`; a failed write keeps the old files
// and says so.
Flow save_the_game(Game& g);

// Faldor's files from the current values, the monsters revived, objects 220..500 out of
// play so the post-load set-up places them again.
void region_file_creation(Game& g);
// The world's creatures back where and as strong as they started.
void revive_the_monsters(Game& g);

// The character name becomes the name the saved game was loaded under (a record that
// was never loaded keeps its name).
void use_loaded_name(GameState& s);

// --- commands ------------------------------------------------------------------------
Flow quit_question(Game& g);  // "quit", "exit", "bye": save first?
Flow save_verb(Game& g);  // verb 23, "save" and "sg"
// The terminal closed (or the program was told to stop) at the prompt: the character is
// saved as "quit" with saving saves it, where a save may be made; then the program ends
// at once, with nobody left to read a goodbye.
Flow hangup_save(Game& g);
Flow load_verb(Game& g);  // verb 22 and "load"
Flow quit_verb(Game& g);  // verb 24: "Quit game...Really?"
// "revive": the monsters revived, then "Ok.".
Flow revive_command(Game& g);

// --- per-turn events ------------------------------------------------------------------
// Autosave on and the clock at exactly 125: the game saves itself.
Flow autosave_event(Game& g);
// The clock above 200 outside quest 9: the monsters revived and any curse lifted.
Flow monsters_revived_event(Game& g);

}  // namespace ostrel
