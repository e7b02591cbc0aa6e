/*
 * Reads a screen written as text: characters, attribute keys and a palette become a grid of cells,
 * and a separate section holds the screen's reading. The two functions each scan the whole source
 * for the @ lines that switch sections, and neither depends on the other having run.
 */
#include "shell/screen_source.h"

#include <map>
#include <stdexcept>
#include <string>

#include "common/fields.h"
#include "shell/cp437.h"

namespace ostrel {

std::vector<Cell> parse_screen_source(std::string_view utf8) {
    // The '.' key exists without a @palette line, but such a line can redefine it.
    std::map<char, uint16_t> palette{{'.', 0x07}};
    std::vector<std::string> text, attr;
    enum { kHead, kText, kAttr, kReading } mode = kHead;
    int n = 0;
    for (const std::string& line : split_lines(utf8)) {
        ++n;
        if (line == "@text") { mode = kText; continue; }
        if (line == "@attr") { mode = kAttr; continue; }
        if (line == "@reading") { mode = kReading; continue; }
        if (mode == kReading) continue;
        if (line.rfind("@palette ", 0) == 0) {
            // In "@palette a 1F" the key is at index 9, the blank at 10 and the hex digits start
            // at 11.
            if (line.size() < 12 || line[10] != ' ')
                throw std::runtime_error("line " + std::to_string(n) + ": expected @palette <key> <hex>");
            palette[line[9]] = static_cast<uint16_t>(std::stoul(line.substr(11), nullptr, 16) & 0xFF);
            continue;
        }
        // Converted first, so that one byte is one column when the cells are filled.
        if (mode == kText) text.push_back(utf8_to_cp437(line));
        else if (mode == kAttr) attr.push_back(line);
        else if (!line.empty() && line[0] != '#')
            throw std::runtime_error("line " + std::to_string(n) + ": text outside @text or @attr");
    }
    if (text.size() > kRows || attr.size() > kRows) throw std::runtime_error("more than 25 rows");
    // Cells not covered by a text or attribute row keep a blank in the final '.' colour.
    std::vector<Cell> cells(kCols * kRows, Cell{' ', palette['.']});
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kCols; ++c) {
            Cell& cell = cells[r * kCols + c];
            if (r < static_cast<int>(text.size()) && c < static_cast<int>(text[r].size()))
                cell.ch = static_cast<uint8_t>(text[r][c]);
            if (r < static_cast<int>(attr.size()) && c < static_cast<int>(attr[r].size())) {
                // Keys are looked up only after all lines are read, so a palette line may follow
                // the rows using it.
                auto it = palette.find(attr[r][c]);
                if (it == palette.end())
                    throw std::runtime_error("attr row " + std::to_string(r + 1) + ": unknown key '" + attr[r][c] + "'");
                cell.attr = it->second;
            }
        }
    }
    return cells;
}

std::string parse_screen_reading(std::string_view utf8) {
    std::string out;
    bool in_reading = false;
    for (const std::string& line : split_lines(utf8)) {
        // Any line starting with '@' ends the reading unless it is "@reading" itself.
        if (!line.empty() && line[0] == '@') {
            in_reading = line == "@reading";
            continue;
        }
        if (!in_reading) continue;
        // Blank lines before the first text add nothing, while those between texts are kept.
        if (!out.empty()) out += '\n';
        out += utf8_to_cp437(line);
    }
    while (!out.empty() && out.back() == '\n') out.pop_back();
    return out;
}

}  // namespace ostrel
