// A first character: the game only continues characters, so one has to be made outside
// play.  The world it starts in is the world a load would find, produced by running the
// game's own start-up (headless, no one watching) up to the saved-game question.
#pragma once
#include <string>

namespace ostrel {

class Files;
struct Settings;

struct NewCharacter {
    std::string name;
    std::string character_class = "Adventurer";
    std::string gender = "Unknown";
};

// Empty when `c` can be made in `files`; otherwise why not, in one line.
std::string new_character_problem(Files& files, const NewCharacter& c);
// Empty when `password` (typed twice as `password` and `again`) can be a password.
std::string new_password_problem(const std::string& password, const std::string& again);

// Writes the character's saved game (scrambled), Faldor files and calendar file: level 1,
// the start values, quest 1, room 2201.  Returns an empty string, or why it failed
// (nothing of the character is left behind then).  Wipes `password`.
std::string create_character(Files& files, const Settings& settings, const NewCharacter& c, std::string& password);

}  // namespace ostrel
