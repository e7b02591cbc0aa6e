// What the generators write into the program's own tables: a text of the content (UTF-8) as
// a C++ string_view literal of its code-page 437 bytes, each escaped, so that no byte of a
// text can end the literal or change what the compiler reads.
#pragma once
#include <string>

namespace ostrel {

std::string cp437_literal(const std::string& utf8);

}  // namespace ostrel
