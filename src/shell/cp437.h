// Code page 437, the console's character set, and its Unicode and ASCII faces.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace ostrel {

char32_t cp437_to_unicode(uint8_t ch);
// UTF-8 for one code page 437 byte.
std::string cp437_utf8(uint8_t ch);
// A plain ASCII stand-in (box lines become + - |, shades #, accents drop).
char cp437_ascii(uint8_t ch);
// The byte for a Unicode character, or -1 when code page 437 has none.
int unicode_to_cp437(char32_t u);
// Whole strings.
std::string cp437_to_utf8(std::string_view s);
// The same added to the end of `out`.
void append_cp437_as_utf8(std::string& out, std::string_view s);
// UTF-8 to code page 437; characters without a byte become '?'.
std::string utf8_to_cp437(std::string_view s);

// A lower-case letter of the code page: a..z and the accented small letters.
inline bool cp437_is_lower(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 0x81 && c <= 0x8D) || c == 0x91 || (c >= 0x93 && c <= 0x98) ||
           (c >= 0xA0 && c <= 0xA4);
}

// Shades, blocks and line-drawing characters: what frames and rules are drawn with.
constexpr bool cp437_is_drawing(unsigned char c) { return (c >= 176 && c <= 223) || c == 254; }

}  // namespace ostrel
