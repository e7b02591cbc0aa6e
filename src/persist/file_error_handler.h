#pragma once
#include "common/file_error.h"
#include "game/flow.h"

namespace ostrel {

struct Game;

// The one place a failed file or arithmetic operation is answered.  Decides by the error
// number what to say and where the game goes on.
Flow handle_file_error(Game& g, const FileError& e);

}  // namespace ostrel
