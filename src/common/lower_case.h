// Lower case as the parser takes words: A-Z and the accented capitals of the console's
// code page.
#pragma once
#include <string>
#include <string_view>

namespace ostrel {

char lower_char(char c);
std::string lower_word(std::string_view word);

}  // namespace ostrel
