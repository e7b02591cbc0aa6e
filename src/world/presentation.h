// Describing the current room: its text, the room notices, the exits, the companions and
// what lies there.  Also the commands that change how rooms are described.
#pragma once
#include <string_view>

#include "game/flow.h"

namespace ostrel {

struct Game;

// Presents the current room.  Returns Flow::TurnStart, or Flow::EndTurn (turn handled)
// after showing a distant room under the viewing flag, the real room restored.
Flow present_room(Game& g);

// What the shop of room 3 says of its slate of records, after the room's text.
inline constexpr const char* kRecordSlateLine = "A slate behind the counter keeps the all-time records: type 'hiscore'.";

// Prints the text from column 1 of the current row in the text colour, broken into lines
// of at most 75 characters at blanks (a word longer than a line is cut).
void print_wrapped(Game& g, std::string_view text);

// The exits line: "Exits: <north,south.>".
void print_exits_line(Game& g);

// Called each time a room is presented: a blazing torch burns one step and may go out.
void burn_torch(Game& g);
// Called each time a room is presented: THOR's loan to a character starting out poor.
void starting_loan_check(Game& g);

// "l", "look": the room again, without the companions, with the hover.
Flow look_command(Game& g);
// "no more" / "way more": the listing's More pause off / on.
Flow no_more_command(Game& g);
Flow way_more_command(Game& g);
// "no verbose" / "yes verbose": the "< Friends >" and "< Visible >" labels off / on.
Flow no_verbose_command(Game& g);
Flow yes_verbose_command(Game& g);

}  // namespace ostrel
