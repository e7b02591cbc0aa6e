#include "shell/cp437.h"

#include <array>

namespace ostrel {
namespace {

// Bytes 0..31 and 127..255; 32..126 are ASCII.
constexpr char32_t kLow[32] = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9,
    0x2642, 0x2640, 0x266A, 0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7,
    0x25AC, 0x21A8, 0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC};
// Entry 0 is byte 127, so a byte's index is its value less 127: 129 entries reach 255.
constexpr char32_t kHigh[129] = {
    0x2302,
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8,
    0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2,
    0x00FB, 0x00F9, 0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1,
    0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD,
    0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562,
    0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534,
    0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560,
    0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580, 0x03B1, 0x00DF, 0x0393,
    0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6,
    0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248, 0x00B0,
    0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0};

// ASCII faces of 128..255.
constexpr char kAsciiHigh[] =
    "CueaaaaceeeiiiAAEaAooouuyOUcLYPfaiounNao?--24!<>"
    "###||||++||+++++"
    "++++-+||++++|-++"
    "+++++++++++#####"
    "aBGpSsutFOOd8fen=+><()/~o..vn2# ";

// Three bytes are the longest form needed, since no table entry exceeds 0xFFFF. 0x2302 becomes E2
// 8C 82.
void append_utf8(std::string& out, char32_t u) {
    if (u < 0x80) {
        out.push_back(static_cast<char>(u));
    } else if (u < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (u >> 6)));
        out.push_back(static_cast<char>(0x80 | (u & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xE0 | (u >> 12)));
        out.push_back(static_cast<char>(0x80 | ((u >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (u & 0x3F)));
    }
}

}  // namespace

char32_t cp437_to_unicode(uint8_t ch) {
    if (ch < 32) return kLow[ch];
    if (ch < 127) return ch;
    return kHigh[ch - 127];
}

std::string cp437_utf8(uint8_t ch) {
    std::string s;
    append_utf8(s, cp437_to_unicode(ch));
    return s;
}

char cp437_ascii(uint8_t ch) {
    if (ch >= 32 && ch < 127) return static_cast<char>(ch);
    if (ch < 32 || ch == 127) return ' ';
    static_assert(sizeof(kAsciiHigh) - 1 == 128, "one stand-in per byte 128..255");
    return kAsciiHigh[ch - 128];
}

int unicode_to_cp437(char32_t u) {
    if (u >= 32 && u < 127) return static_cast<int>(u);
    // Built on the first call that gets past the ASCII test, then kept: 32 low entries and 129
    // high ones make 161.
    static const auto table = [] {
        std::array<std::pair<char32_t, int>, 161> t{};
        for (int i = 0; i < 32; ++i) t[i] = {kLow[i], i};
        for (int i = 0; i < 129; ++i) t[32 + i] = {kHigh[i], 127 + i};
        return t;
    }();
    for (auto& [code, byte] : table)
        if (code == u && byte != 0) return byte;
    return -1;
}

void append_cp437_as_utf8(std::string& out, std::string_view s) {
    // Printable ASCII is the same in both: copy it a run at a time.
    size_t i = 0;
    while (i < s.size()) {
        size_t j = i;
        while (j < s.size() && s[j] >= 32 && s[j] < 127) ++j;
        out.append(s, i, j - i);
        // Bytes below 32 come out as glyphs, line feed included, so line breaks must be split off
        // beforehand. The increment here keeps the loop moving when the ASCII run is empty.
        if (j < s.size()) append_utf8(out, cp437_to_unicode(static_cast<uint8_t>(s[j++])));
        i = j;
    }
}

std::string cp437_to_utf8(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    append_cp437_as_utf8(out, s);
    return out;
}

// C3 A9 gives 0x03, then 0xE9, found at index 3 of the high table: byte 130. Control characters,
// line feed included, become '?'.
std::string utf8_to_cp437(std::string_view s) {
    std::string out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        char32_t u;
        size_t n;
        if (c < 0x80) { u = c; n = 1; }
        else if ((c & 0xE0) == 0xC0) { u = c & 0x1F; n = 2; }
        else if ((c & 0xF0) == 0xE0) { u = c & 0x0F; n = 3; }
        else if ((c & 0xF8) == 0xF0) { u = c & 0x07; n = 4; }
        else { out.push_back('?'); ++i; continue; }
        // A sequence cut off by the end of the text gives one '?' for all its remaining bytes.
        if (i + n > s.size()) { out.push_back('?'); break; }
        for (size_t k = 1; k < n; ++k) u = (u << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        i += n;
        int b = unicode_to_cp437(u);
        out.push_back(b < 0 ? '?' : static_cast<char>(b));
    }
    return out;
}

}  // namespace ostrel
