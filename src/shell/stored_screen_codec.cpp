/*
 * Packs a screen of cells into a byte image and unpacks it again. The image is a seven-byte
 * header, a character byte and an attribute byte per cell, then 0x1A.
 */
#include "shell/stored_screen.h"

namespace ostrel {

std::string encode_stored_screen(const std::vector<Cell>& cells) {
    std::string out;
    out.reserve(kStoredScreenBytes);
    out += '\xFD';
    out += '\x00'; out += '\xB8';   // segment 0xB800
    out += '\x00'; out += '\x00';   // offset 0
    out += '\xA0'; out += '\x0F';   // length 4000
    for (int i = 0; i < kCols * kRows; ++i) {
        Cell c = i < static_cast<int>(cells.size()) ? cells[i] : Cell{};
        out += static_cast<char>(c.ch);
        out += static_cast<char>(c.attr & 0xFF);
    }
    out += '\x1A';
    return out;
}

std::optional<std::vector<Cell>> decode_stored_screen(std::string_view b) {
    // One byte under the full size is accepted, so an image that lacks its closing 0x1A still
    // decodes.
    if (b.size() < kStoredScreenBytes - 1 || static_cast<uint8_t>(b[0]) != 0xFD) return std::nullopt;
    std::vector<Cell> cells(kCols * kRows);
    for (int i = 0; i < kCols * kRows; ++i) {
        cells[i].ch = static_cast<uint8_t>(b[7 + 2 * i]);
        cells[i].attr = static_cast<uint8_t>(b[8 + 2 * i]);
    }
    return cells;
}

}  // namespace ostrel
