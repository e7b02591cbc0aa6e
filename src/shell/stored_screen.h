// Stored full-screen images: 4008 bytes, a 7-byte header (0xFD, then the words 0xB800,
// 0x0000, 0x0FA0, little-endian), 2000 cells of (character, attribute) and an end byte.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/screen.h"

namespace ostrel {

class Console;

constexpr size_t kStoredScreenBytes = 4008;

std::string encode_stored_screen(const std::vector<Cell>& cells);
// The 2000 cells, or nothing when the bytes are not an image.
std::optional<std::vector<Cell>> decode_stored_screen(std::string_view bytes);

// The image compiled in for a number; empty when there is none.
std::string_view stored_screen_image(int number);

// Shows the image on rows 1..25, from memory.  A number without an image shows nothing.
void show_stored_screen(Console& con, int number);

}  // namespace ostrel
