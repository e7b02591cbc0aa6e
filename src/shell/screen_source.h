// The readable source of a stored screen, as kept in content/screens:
//
//   @palette <key> <attribute in hex>    one per colour used; '.' is 07 unless given
//   @text                                 up to 25 lines of text (UTF-8), shorter lines padded
//   @attr                                 up to 25 lines of palette keys, one per cell
//   @reading                              optional: the lines a screen reader is given
//                                         instead of the rows (where the screen is drawn
//                                         art, or speaks of what only the full screen has)
//
// Lines before @text starting with '#' are comments.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "shell/screen.h"

namespace ostrel {

// Throws std::runtime_error naming the line on a bad source.
std::vector<Cell> parse_screen_source(std::string_view utf8);
// The @reading lines as code page 437 text joined with '\n'; empty without them.
std::string parse_screen_reading(std::string_view utf8);

}  // namespace ostrel
