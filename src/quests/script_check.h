// What the world validator asks of the room scripts: every room, object, string-table text
// and script function a script names exists in the world it runs in.
#pragma once
#include <span>
#include <string>
#include <vector>

#include "quests/script.h"

namespace ostrel {

struct GameState;

// One line per fault, naming the script by the line it was written on; empty when sound.
std::vector<std::string> check_scripts(std::span<const Script> scripts, const GameState& world);

}  // namespace ostrel
