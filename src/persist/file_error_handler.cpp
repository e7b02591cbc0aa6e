#include "persist/file_error_handler.h"

#include "interp/game.h"

namespace ostrel {

Flow handle_file_error(Game& g, const FileError& e) {
    if (g.s.first_turn_marker == 100 || g.s.first_turn_marker == 200) {
        // In play: report and carry on; nothing the player has is touched.
        g.con.say(e.number == kErrNotFound ? "File not found: " + e.file : "File error: " + e.describe(), 12);
        g.s.turn_handled = 1;
        return Flow::EndTurn;
    }
    g.con.say(e.number == kErrNotFound ? "File not found" : "File error: " + e.describe(), 12);
    return Flow::ExitQuiet;
}

}  // namespace ostrel
