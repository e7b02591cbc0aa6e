// What the player reads, checked where it shows: every text whole on the 80-column screen
// (or in the help box), and every script line reachable past the rows and records that the
// chain tries before it.
#pragma once
#include <span>
#include <string>
#include <vector>

#include "game/game_state.h"
#include "quests/script.h"

namespace ostrel::validate {

// A text as the player meets it: where it comes from, and the column it starts at
// (0 for a line of the help box, which holds 74 columns).
struct ShownText {
    std::string where;
    std::string text;
    int col = 1;
    // A line break follows (a said text): a text that fills its row to the edge then
    // leaves an empty line.
    bool line_ends = true;
};

// Every text of the world and the program, gathered with the column it prints from.
std::vector<ShownText> shown_texts(const GameState& s, std::span<const Script> scripts,
                                   const std::vector<std::string>& help_document);

// One fault per text that the screen splits in the middle of a word, that fills its last
// row to the edge before a line break (an empty line follows), or that runs out of the
// help box.
std::vector<std::string> check_widths(const std::vector<ShownText>& texts);

// One fault per text that calls an object by a name the game no longer gives it: the
// data files' name of an object that the title sequence names anew (`read` is the world as
// the files hold it, `started` as the player meets it), and the treasure room's finds,
// which must name the object they count.
std::vector<std::string> check_names(const GameState& read, const GameState& started,
                                     const std::vector<ShownText>& texts);

// One fault per creature whose kill would be announced as a loss ("You gain-15536
// experience points"): its experience or value does not fit the 16-bit field.
std::vector<std::string> check_rewards(const GameState& started);

// One fault per script line that the chain never lets through to its script in the rooms
// it is written for: an immediate word, a keyed row before the script's row, an exams.dat
// or exp.dat record, or an earlier script that takes the same line unconditionally.
std::vector<std::string> check_script_reach(const GameState& s, std::span<const Script> scripts);

}  // namespace ostrel::validate
