// Guidance that is true in play: every command a room's hint names, and every order of
// Faldor's help, is typed where the text says to type it, in the world as the player meets
// it, and must get an answer other than a refusal ("Pardon me?", the parser's puzzled
// replies, "You can't go that way!").
#pragma once
#include <string>
#include <vector>

#include "game/game_state.h"
#include "persist/files.h"

namespace ostrel::validate {

struct NamedCommand {
    std::string where;  // the text that names it
    int room = 0;       // where the text says to type it
    std::string line;
    bool with_faldor = false;  // Faldor stands by (and follows)
};

// The commands the hints of rooms 1..75 and 2201..2220 name in single quotes, and the
// orders Faldor's help lists.
std::vector<NamedCommand> named_commands(const GameState& started);

// The refusal a command meets, or empty when the game answers it.  `world` holds the
// game directory's files (some answers read them).
// The player is a seasoned one (level 20, a hundred kills, gold to spare), and what the
// command names is at hand: things carried, creatures in the room, by the name the player
// sees or the one the files give (`read`), which the game's own lines still use.
std::string refusal_of(const GameState& read, const GameState& started, const MemoryFiles& world,
                       const NamedCommand& c);

// The help document names commands in single quotes without a place: each must be a line
// the game takes somewhere (a row of the chain, a room script, an exams or exp record, or a
// verb the parser knows followed by a thing).
std::vector<std::string> check_help_commands(const GameState& started, const std::vector<std::string>& help_document);

std::vector<std::string> check_guidance(const GameState& read, const GameState& started, const MemoryFiles& world,
                                        const std::vector<NamedCommand>& commands);

}  // namespace ostrel::validate
