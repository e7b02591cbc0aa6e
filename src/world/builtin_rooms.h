// The built-in texts of the continent's rooms 2201..2220.
#pragma once

namespace ostrel {

struct Game;

// Prints the room's text and its notices; false (nothing printed) for any other room.
bool print_builtin_room_text(Game& g, int room);

}  // namespace ostrel
