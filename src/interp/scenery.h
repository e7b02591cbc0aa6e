// Scenery: the things a room's text names answer when the player looks at them or tries the
// obvious verb on them ("examine hearth", "sit on bench", "drink from well").  The replies
// are authored beside the rooms (content/world/rooms*.toml, [[room.scenery]]) and compiled
// into the program; the parser asks here only for a line that it would otherwise refuse,
// so every row, script and record before it keeps its line.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ostrel {

struct Game;
struct GameState;
struct ParsedCommand;

// One more verb a thing answers, with its own reply.  `verbs` lists words separated by '|';
// a verb of several words ("climb up") is written with blanks.
struct SceneryAlso {
    std::string_view verbs;
    std::string_view text;
};

// A thing of a room: every noun that names it ('|' between them), the reply to looking at
// it, and its further verbs (also[first .. first + count) of the table).
struct SceneryThing {
    int room;
    std::string_view nouns;
    std::string_view text;
    uint32_t also_first, also_count;
};

// Things in ascending room order.
struct SceneryTable {
    std::span<const SceneryThing> things;
    std::span<const SceneryAlso> also;
};

// The table compiled from content/world.
SceneryTable compiled_scenery();

// Two words name the same thing: equal, or one a plural of the other ("beam", "beams";
// "bench", "benches"; "shelf", "shelves"; "berry", "berries").
bool same_noun(std::string_view a, std::string_view b);

// Words a player puts between a verb and the thing ("at", "the", "on", ...).
bool is_filler_word(std::string_view word);

// The reply of the room's scenery to a phrase of lower-cased words (empty words ignored),
// or empty.  The phrase is a verb (a looking verb: examine, exa, x, look, l, search; or a
// thing's own further verb), filler words, then the thing: its noun, possibly after words
// of the room's text ("examine oak door" where the text speaks of an oak door).
std::string_view scenery_reply(const SceneryTable& table, int room, std::string_view room_text,
                               std::span<const std::string> phrase);

// The parser's last resort: when the parsed line is one it would refuse (an unknown verb,
// a thing it does not know, or an examine of something neither here nor on hand) and the
// current room's scenery answers it, the reply is printed wrapped in the text colour and
// true is returned.  A line addressed to Faldor is never taken.
bool answer_scenery(Game& g, const ParsedCommand& p, const SceneryTable& table);
bool answer_scenery(Game& g, const ParsedCommand& p);

// "look at <thing>" for the line that the "look at" row would refuse with its pointer to
// "examine": a thing of the room's text answers as it does to "examine", unless the last
// word names an object lying here or on hand (that one is looked at with "examine").
bool answer_scenery_look(Game& g, const SceneryTable& table);
bool answer_scenery_look(Game& g);

}  // namespace ostrel
