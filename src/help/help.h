// The help a player can ask for: the command summary, the long help document, the room
// hint, Faldor's commands, the recent changes, the alias commands and the guild screen.
#pragma once
#include <string_view>

#include "game/flow.h"

namespace ostrel {

struct Game;

// The help document as compiled in: CR LF lines.
std::string_view help_document();
int help_document_line_count();

Flow help_command(Game& g);        // "help" and verb 17: the three pages of the command summary
Flow help_me_command(Game& g);     // "help me": the help document, 20 lines a page
Flow hint_command(Game& g);        // "hint": the current room's hint in a box
Flow fhelp_command(Game& g);       // "fhelp": Faldor's commands
Flow version_command(Game& g);     // "version": the recent changes
Flow alias_command(Game& g);       // "alias": where the aliases are posted
Flow alias_how_command(Game& g);   // "alias how": the alias list, in the village church
Flow guild_help_command(Game& g);  // "guild help": the guild screen; any key but Enter ends the game

// Where "hint" finds its text: the hint table covers rooms 0..75.
constexpr int kLastHintRoom = 75;
// And the continent's rooms, where a new character starts.
constexpr int kFirstContinentRoom = 2201, kLastContinentRoom = 2220;

}  // namespace ostrel
