// The layouts of a character's files and of the shared files a save writes, both ways.
// Readers fill a list of values line by line first; nothing reaches the game record
// until the caller applies them, so a file that fails its password or its numbers
// leaves the record as it was.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace ostrel {

struct GameState;

constexpr int kSavedGameLines = 311;
constexpr int kPasswordLine = 311;
constexpr int kLegacyLines = 73;

// Every character of lines 1..310 is moved up by this much at rest (modulo 256, so a
// code above 248 wraps round to 0..6 and comes back when unscrambled).
constexpr int kScrambleOffset = 7;

// The values of a file as read, line by line (index 0 is line 1).  A pair line fills
// `a` and `b`, a number line `a`, a text line `text`.
struct ReadLine {
    long long a = 0, b = 0;
    std::string text;
};

struct SavedGameRead {
    std::vector<ReadLine> lines;  // the lines taken, in order
    int line_count = 0;           // lines in the file
    // 142, 139 or 104 when the line count names an older layout whose objects end there.
    int older_layout_last_object = 0;
};

// The saved-game file of the record, plain: 311 lines.  Line 311 is `password_line`.
std::string saved_game_text(const GameState& s, const std::string& password_line);

// Plain when line 2 reads exactly " 0 " or " 1 ".
bool is_plain_saved_game(std::string_view content);
// Lines 1..310 moved up (scramble) or down (unscramble) by the offset; line ends and
// line 311 untouched.  A stray control byte that would turn into a line end becomes '?'.
std::string scramble_saved_game(std::string_view plain);
std::string unscramble_saved_game(std::string_view scrambled);

// Reads a plain saved-game file in layout order.  After line 25 the line count decides:
// 240, 237 and 117 lines are older layouts, read up to their last object pair; any other
// count reads on to line 311.  A file that ends early raises error 62 with `out` holding
// the lines read before; a bad number raises 13, one outside its field 6.
void read_saved_game(const std::string& file, std::string_view content, SavedGameRead& out);
// Puts the values read into the record (as far as they go).
void apply_saved_game(GameState& s, const SavedGameRead& in);

// The legacy character file (73 lines), same conventions.
void read_legacy_character(const std::string& file, std::string_view content, SavedGameRead& out);
void apply_legacy_character(GameState& s, const SavedGameRead& in);

// Faldor region file (7 lines) and Faldor hit-point file (1 line).
std::string faldor_region_text(const GameState& s);
std::string faldor_hit_points_text(const GameState& s);
// Strict: a short file is error 62, a bad number 13 or 6.
void read_faldor_region(const std::string& file, std::string_view content, GameState& s);
void read_faldor_hit_points(const std::string& file, std::string_view content, GameState& s);

// Shared files.
std::string module_flags_text(const GameState& s);  // tv.mrc
// Reads what the file holds in order; a value that is missing or not a number leaves
// the flag and the ones after it as they were.
void read_module_flags(std::string_view content, GameState& s);
std::string barbarian_text(const GameState& s);  // tv2.mrc
std::string skills_text(const GameState& s);     // skills.dat
std::string locate_wpn_text(const GameState& s);  // locate.wpn, 243 lines

// One hero of DUNGEON.LST, fields as the file holds them.
struct Hero {
    std::string name, level, max_hit_points, quest, kills;
};
// At most `max_heroes`; a missing count or a damaged record ends the list there, and
// `damage` (when given) says where.
std::vector<Hero> read_hero_list(std::string_view content, int max_heroes, std::string* damage = nullptr);

// The lines of a plain text as the game writes them: each followed by CR LF.
int count_lines(std::string_view content);

}  // namespace ostrel
