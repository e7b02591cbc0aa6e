// The scenery of the room files: what each room's things answer when looked at or used.
// Read both by the generator that compiles it into the program and by the world loader
// (for the validator), so both see one reading of the files.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace ostrel::worldgen {

struct SceneryVerbs {
    std::vector<std::string> verbs;
    std::string text;
};

struct SceneryEntry {
    std::vector<std::string> nouns;
    std::string text;
    std::vector<SceneryVerbs> also;
};

// One [[room]] of a room file as written: its text with the braces that mark its things,
// and its scenery.  A builtin room (2201..2220) is printed from a text the program builds;
// its entry's text is what the room listing shows, and an entry without a text only adds
// scenery to the room.
struct RoomSource {
    std::filesystem::path file;
    int n = 0;
    std::string text;  // with braces; empty for an entry that only adds scenery
    bool builtin = false;
    bool scenery_only() const { return builtin && text.empty(); }
    std::vector<SceneryEntry> scenery;
};

// rooms.toml, then every file of rooms/ in name order.
std::vector<std::filesystem::path> room_files(const std::filesystem::path& content_dir);

// Every [[room]] of the files, in file order.  Throws std::runtime_error naming the file and
// the room on a malformed entry (a scenery entry without nouns or text, a noun that is not
// lower-case words, a builtin entry with exits but no text).
std::vector<RoomSource> read_room_sources(const std::vector<std::filesystem::path>& files);

// The nouns a text marks with braces ("a {dartboard} by the {hearth}"), lower-cased, in order.
std::vector<std::string> braced_nouns(const std::string& text);

}  // namespace ostrel::worldgen
