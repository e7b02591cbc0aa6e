#include "common/lower_case.h"

namespace ostrel {

char lower_char(char c) {
    auto b = static_cast<unsigned char>(c);
    if (b >= 'A' && b <= 'Z') return static_cast<char>(b + ('a' - 'A'));
    switch (b) {  // the accented capitals of code page 437
        case 0x80: return '\x87';  // C cedilla
        case 0x8E: return '\x84';  // A diaeresis
        case 0x8F: return '\x86';  // A ring
        case 0x90: return '\x82';  // E acute
        case 0x92: return '\x91';  // AE
        case 0x99: return '\x94';  // O diaeresis
        case 0x9A: return '\x81';  // U diaeresis
        case 0xA5: return '\xA4';  // N tilde
        default: return c;
    }
}

std::string lower_word(std::string_view word) {
    std::string out(word);
    for (char& c : out) c = lower_char(c);
    return out;
}

}  // namespace ostrel
