// The lines the turn loop answers itself: fixed replies, the prompt commands, the guards
// against habits from other games, and the data-driven replies of exams.dat and exp.dat.
// Each is a rule of one chain row; the row's key decides which line reaches it.
#pragma once
#include <string>

#include "game/flow.h"

namespace ostrel {

struct Game;
struct GameState;

// The prompt text "prompt" sets: the hit points and gold as they are now.
std::string figures_prompt(const GameState& s);

Flow go_bug(Game& g);               // "go" / "GO"
Flow prompt_command(Game& g);       // "prompt"
Flow normal_prompt_command(Game& g);  // "normal"
Flow numeric_value(Game& g);        // per turn: the line read as a number for the quest numbers
Flow go_phrase(Game& g);            // begins with "go "
Flow look_at_phrase(Game& g);       // begins with "look at "
Flow empty_line(Game& g);           // "": time passes, and the chain goes on
Flow caps_lock_guard(Game& g);      // any line: refuses a line typed with Caps Lock on
Flow exams_replies(Game& g);        // any line: exams.dat, by room and line
Flow exp_replies(Game& g);          // any line: exp.dat, by line
Flow long_directions(Game& g);      // "north" ... "down"
Flow return_unlearned(Game& g);     // "return" without the skill

}  // namespace ostrel
