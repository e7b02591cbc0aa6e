// The world as it reads: sentences that stand in too many rooms, things a room's text names
// with no reply when looked at, things left unmarked, hints that name what their room does
// not hold, and words outside the dictionary and the world's own word list.
//
// A region written room by room (regions.toml, written = true) is held to every check; the
// rooms of a region still composed from fragments are reported as warnings, so the world
// can be written region by region with the validator green at every step.
#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/game_state.h"
#include "worldgen/world_content.h"

namespace ostrel::validate {

struct Findings {
    std::vector<std::string> errors, warnings;
    // The things the texts of written rooms name (marked or not, as the check reads them),
    // and how many of those the room's scenery answers to.
    int things_named = 0, things_answered = 0;
    void add(bool strict, std::string what) { (strict ? errors : warnings).push_back(std::move(what)); }
};

// The sentences of a text, as a reader takes them: ended by '.', '!' or '?' (with any
// closing quote after it) before a blank or the end, but not by the full stop of a title
// ("St.", "Mr.") or an initial; blanks run together.
std::vector<std::string> sentences(std::string_view text);

struct SentenceCounts {
    int rooms = 0, sentences = 0, distinct = 0, in_three_or_more = 0;
};

// The words the checks read their texts against, from content/words.txt, content/unmarked.txt
// and the dictionary; all held in lower case.
struct WordLists {
    // The dictionary's hundred thousand words are shared, not copied, between the word lists
    // made from one reading.
    std::shared_ptr<const std::set<std::string>> dictionary;
    std::set<std::string> names;     // the world's own words (places, people, coinages)
    std::set<std::string> fixed;     // the game's fixed texts' own spellings, kept as they are
    std::set<std::string> pending;   // known misspellings of texts still to be mended: warnings
    // From content/unmarked.txt: words a room names without braces.  Adjectives stand before
    // the thing's word ("old", "dark"); abstract words are the whole of what is named ("air").
    std::set<std::string> adjectives, abstract;
};

// Reads content/words.txt and content/unmarked.txt beside `content_root`/world, and the
// dictionary file.  Throws std::runtime_error for a missing file.
WordLists load_word_lists(const std::filesystem::path& content_root, const std::filesystem::path& dictionary);

// A text the spelling check reads, where it stands, and whether a fault in it is an error.
struct LooseText {
    std::string where;
    std::string text;
    bool strict = true;
};

struct ProseWorld {
    std::map<int, std::string> descriptions;  // every described room, as the room listing shows it
    std::vector<std::pair<int, int>> written; // the room ranges of written regions
    std::vector<std::pair<std::string, std::pair<int, int>>> unwritten;  // name and range of the others
    std::vector<worldgen::RoomSource> sources;  // the rooms of the room files, as written
    std::map<int, std::string> shown;           // rooms 2201..2220: the text the program prints
    std::map<int, std::string> hints;           // the help box's hint of a room
    std::vector<LooseText> texts;               // everything else the spelling check reads
    WordLists words;
    bool strict(int room) const;
};

// Gathers the world's prose: `built` is the world as load_world made it, `started` as the
// player meets it, `content_dir` the folder of the room files.
ProseWorld gather_prose(const GameState& built, const GameState& started, const worldgen::WorldExtras& x,
                        const std::filesystem::path& content_dir, WordLists words);

// The numbered-room listing's sentences: how many rooms, sentences, distinct ones, and
// how many of those stand in three rooms or more.
SentenceCounts count_sentences(const std::map<int, std::string>& descriptions);

// Each check adds its faults, one line each.
void check_repeated_sentences(const ProseWorld& w, Findings& out);
void check_scenery(const ProseWorld& w, Findings& out);
void check_marked_things(const ProseWorld& w, Findings& out);
// `s` gives the exits (for the directions a hint points) and the objects lying in each room.
void check_hints(const ProseWorld& w, const GameState& s, Findings& out);
void check_spelling(const ProseWorld& w, Findings& out);

// The words a spelling check would reject in a text (in order, each once).
std::vector<std::string> unknown_words(std::string_view text, const WordLists& words);

}  // namespace ostrel::validate
