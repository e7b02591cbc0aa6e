// The rows of the pre-dispatch chain the quests fill: the room scripts of segment 2, the
// story and special commands of segments 1 and 3, the numbered-room lines, the quest
// board and the ending.
#pragma once
#include "game/flow.h"

namespace ostrel {

struct Game;

// Segment 2: the room scripts, in their written order.
Flow room_scripts_row(Game& g);

// Segment 1 rows holding story commands (see Group in quests/script.h).
Flow doors_row(Game& g);
Flow story_row(Game& g);
Flow globals_row(Game& g);
Flow master_row(Game& g);
Flow search_row(Game& g);
Flow holes_row(Game& g);
Flow spot_row(Game& g);
Flow walls_row(Game& g);
Flow texts_row(Game& g);
Flow room_commands_row(Game& g);
Flow hammer_row(Game& g);
Flow wheel_row(Game& g);
// Segment 3 rows.
Flow turn_wheel_row(Game& g);
Flow quest_board_row(Game& g);
Flow balloon_row(Game& g);

// "5" prints room 5's description where the player stands; "5 #Quest" is refused.
Flow numbered_room_line(Game& g);

// "read board" in rooms 10, 245 and 2810.
Flow quest_board(Game& g);

// Per turn: Mordimar lies at 998, and the game ends in triumph.
Flow mordimar_slain(Game& g);

}  // namespace ostrel
