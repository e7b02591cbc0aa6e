/*
 * Writes a text as C++ source, converting it first so that the stated length counts code-page
 * bytes.
 */
#include "common/cp437_literal.h"

#include <cstdio>

#include "shell/cp437.h"

namespace ostrel {

std::string cp437_literal(const std::string& utf8) {
    const std::string text = utf8_to_cp437(utf8);
    std::string out = "std::string_view(\"";
    // Unsigned, or bytes from 0x80 up could print sign-extended.
    for (unsigned char c : text) {
        char buf[8];
        std::snprintf(buf, sizeof buf, "\\x%02X", c);
        out += buf;
    }
    return out + "\", " + std::to_string(text.size()) + ")";
}

}  // namespace ostrel
