// Where the game directory is: the one named on the command line, the current directory
// when it holds a game, or, for an installed game, each player's own directory, made from
// the installed world data and brought up to date from it on every start.
#pragma once
#include <string>

namespace ostrel {

class Files;

// The installed world data (share/ostrel beside the program's bin/), or "" when this
// program was not installed that way.
std::string installed_world_dir();
// $XDG_DATA_HOME/ostrel, or ~/.local/share/ostrel; "" when neither can be named.
std::string user_game_dir();
// The player's own game directory for the installed world data `installed`: the one
// user_game_dir names, unless that is the installation or lies inside it (installed with
// --prefix ~/.local, say): then $XDG_STATE_HOME/ostrel, or ~/.local/state/ostrel.  False,
// with `why` said, when no directory outside the installation can be named.
bool players_game_dir(const std::string& installed, std::string& dir, std::string& why);
// Whether `dir` is the directory `top` or lies inside it, links followed.
bool inside_dir(const std::string& dir, const std::string& top);
// Whether `dir` holds a game's world files.
bool is_game_dir(const std::string& dir);
// Whether two paths name the same existing directory.
bool same_dir(const std::string& a, const std::string& b);

// Brings the world data of the game directory `dir` up to date from `world`, whose
// MANIFEST names its files.  Files the game only reads are replaced when they differ; the
// shared files the game writes in play (scores, skills, weapon powers, ...) and the demo
// character arrive only when missing.  Characters, logs and anything else in `dir` are
// never touched.  False with `why` said when it could not.
bool update_world_data(Files& world, Files& dir, std::string& why);

}  // namespace ostrel
