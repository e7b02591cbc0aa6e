// The parser: a command line that no whole-line test took is split into words, its verb
// and object are looked up, and one verb handler runs.
//
// The work is split in two so it can be checked without a console: parse_words and
// parse_second only read the game record and say what the line comes to; the dispatch
// functions store that in the record, print and run the handler.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/lower_case.h"
#include "game/flow.h"
#include "game/world_tables.h"

namespace ostrel {

struct Game;
struct GameState;

// What a line (or the second half of an "and"/"then" line) comes to.
enum class ParseOutcome {
    Usage,         // "use"/"put" ends the line without a preposition: the usage text
    FaldorAbsent,  // addressed to Faldor, who is not in the room
    UnknownVerb,   // a random reply and straight to the next prompt
    Silent,        // the line ends in a blank: handled without a word
    Explain,       // a known verb with an unknown object: the command-phrase explanation
    Dispatch,      // run the verb's handler
    GoRefused,     // "... and go ...": directions must be typed on their own
    NoSecondVerb,  // "... and <unknown> ...": "No and with then."
};

struct ParsedCommand {
    std::array<std::string, kMaxWords + 1> words;  // 1..20, lower-cased; [0] unused
    int word_count = 0;     // words the line split into, including any beyond the 20 kept
    std::string last_word;  // the line's last word in the case typed
    std::string verb_word, object_word;
    std::string second_verb_word, second_object_word;
    int16_t compound_state = 0;
    int16_t preposition_form = 0;
    int16_t faldor_addressed = 0;
    int16_t verb_number = 0;
    int16_t matched_object = 0;
    ParseOutcome outcome = ParseOutcome::Silent;
};


// The verb number of a verb word: the last table entry equal to it.  An empty word equals
// every entry, so it gives 30.  0 when nothing matches.
int verb_lookup(const GameState& s, std::string_view verb_word);
// The last of objects 1..299 whose name or keyword equals the word, or 0.
int object_lookup(const GameState& s, std::string_view object_word);

// Splits and reads one command line against the record's verb and object tables, and
// Faldor's whereabouts.  Extra words beyond the 20 the word list holds are dropped.
ParsedCommand parse_words(const GameState& s, std::string_view line);
// The second half of a compound line, as it is read after the first half has run: the
// verb and object words become the second ones, and the object is the first match.
ParsedCommand parse_second(const GameState& s, const ParsedCommand& first);
// The parser's fields as the record holds them now.
ParsedCommand current_command(const GameState& s);

// Parses s.command_line and acts on it.  Unhandled lines come back as EndTurn with the
// turn handled flag clear; an unknown verb comes back as TurnStart.
Flow parse_and_dispatch(Game& g);
// The end of turn calls this when the compound state is 1 (or has just set it from 1 to
// 2): the state becomes 2, the second half of the line is echoed and run.
Flow dispatch_second_command(Game& g);
// "The command phrase:" and how a command is built; the clock advances by 1 and the
// turn is handled.
void explain_command_phrase(Game& g);

}  // namespace ostrel
