// The string table kept with the program: room, scenery and message texts by 16-bit id.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace ostrel {

struct Game;

// The text with that id (cut at 1024 characters), or empty when the table has none.
// Ids are 16-bit: larger ones are taken modulo 65536.
std::string_view resource_text(long id);
// Prints the text in the colour with a line break; an id without a text prints an empty
// line.  In append mode the text is added to the append buffer and nothing is printed.
void print_resource_text(Game& g, long id, int colour, bool append = false);
// Every id the table holds, ascending (for the validator).
std::vector<int> resource_text_ids();

}  // namespace ostrel
