// The program from its first screen to its last: start-up, the title sequence, the
// post-load set-up and the program exit.
#pragma once
#include <string>

#include "game/flow.h"

namespace ostrel {

struct Game;
struct GameState;

inline constexpr const char* kVersionNumber = "18.00";
inline constexpr const char* kVersionDate = "Aug 2, 2001";

// Console set-up, the record's start values, thor.dat, the title menu and loading.
// Returns TitleSequence, or Exit when the player quits at the menu.
Flow startup(Game& g);
// The splash, first title, story, news, introduction and "Saved game? <y/n>:".
Flow title_sequence(Game& g);
// What start-up and the title sequence do to the record up to "y" at the saved-game
// question, without a screen or a key: the world as a load finds it.  Character creation
// starts from here.  File errors are thrown, as at start-up.
void prepare_world_for_load(Game& g);
// After a load has filled the record: places the world around the character, shows the
// introduction and leads into play.
// Pieces of the post-load set-up that every character gets alike (the validator lays
// them over the world it checks): the villagers, guards and Faldor in their places, the
// Soulblade's definition, and the names of the blades and the icecube.
void place_village_folk(GameState& s);
void define_soulblade(GameState& s);
void name_the_blades(GameState& s);
Flow post_load_setup(Game& g);
// The first step of it: the settings the saved game does not keep, from the options file.
void apply_player_options(Game& g);
// The goodbye box.
void program_exit(Game& g);

// Values every new record starts with (before data files and saved games).
void set_start_values(Game& g);
// Funkydog as start-up sets him before a load (also after a missing region file).
void detective_setup(GameState& s);
// The goodbye box text, lines separated by " \e ".
std::string goodbye_text(const Game& g);

}  // namespace ostrel
