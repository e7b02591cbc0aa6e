/*
 * Finds texts by binary search in a table sorted by id; printing goes through the same lookup, so
 * it shows the same cuts, and a missing id is an empty text to both.
 */
#include "world/strings.h"

#include <algorithm>

#include "game/game.h"

namespace ostrel {

struct StringEntry {
    int id;
    std::string_view text;
};
// Generated at build time from content/strings, sorted by id.
extern const StringEntry kStringTable[];
extern const size_t kStringTableSize;

std::string_view resource_text(long id) {
    // The second modulo brings negative ids into range: -1 becomes 65535, while 65541 becomes 5.
    int key = static_cast<int>(((id % 65536) + 65536) % 65536);
    const StringEntry* begin = kStringTable;
    const StringEntry* end = kStringTable + kStringTableSize;
    auto it = std::lower_bound(begin, end, key, [](const StringEntry& e, int k) { return e.id < k; });
    if (it == end || it->id != key) return {};
    std::string_view t = it->text;
    // A text ends at its first NUL, and the length limit applies to what is left.
    if (auto nul = t.find('\0'); nul != std::string_view::npos) t = t.substr(0, nul);
    return t.substr(0, 1024);
}

void print_resource_text(Game& g, long id, int colour, bool append) {
    std::string_view t = resource_text(id);
    if (append) {
        g.s.append_buffer += t;
        return;
    }
    g.con.say(t, colour);
}

std::vector<int> resource_text_ids() {
    std::vector<int> ids;
    for (size_t i = 0; i < kStringTableSize; ++i) ids.push_back(kStringTable[i].id);
    return ids;
}

}  // namespace ostrel
