#include "interp/parser.h"

#include "interp/game.h"

namespace ostrel {
Flow parse_and_dispatch(Game& g) {
    g.s.parsed_line = g.s.command_line;
    if (g.s.command_line.find_first_not_of(' ') == std::string::npos) g.s.turn_handled = 1;
    return Flow::EndTurn;
}
Flow dispatch_second_command(Game&) { return Flow::EndTurn; }
}  // namespace ostrel
