// The pre-dispatch chain: the ordered whole-line tests and per-turn world events that see
// every command line before the parser does.
#pragma once
#include <span>
#include <string_view>

#include "game/flow.h"

namespace ostrel {

struct Game;

// How a row's key is compared with the typed line.  Keys are case-sensitive, as typed.
enum class Match {
    Always,     // a per-turn event, or a row whose rule decides for itself (data-driven replies)
    Lines,      // the line is exactly one of the alternatives
    Prefix,     // the line begins with one of the alternatives
    Immediate,  // as Lines; typed as the whole line it is an immediate word (see run_line)
};

struct ChainRow {
    const char* what;   // the test or event, for readers of the table
    const char* owner;  // the subsystem that fills the row
    // Flow::Next when the row does not take the line; nullptr while its owner is unbuilt.
    Flow (*run)(Game&);
    Match match = Match::Always;
    const char* keys = nullptr;  // alternatives separated by '|'
};

// True when `line` fits the row's key; rows without a key always run.
bool key_matches(const ChainRow& row, std::string_view line);

// True when `line` is the key of an Immediate row: it skips segments 1 and 2 and the
// per-turn events.
bool is_immediate_word(std::string_view line);

// Special commands and per-turn events, in their binding order.
std::span<const ChainRow> chain_segment1();
// Room scripts, tested after segment 1.
std::span<const ChainRow> chain_segment2();
// Common commands, in their binding order.
std::span<const ChainRow> chain_segment3();

// Runs a segment; the first row that takes the line ends the walk with its Flow.  With
// `keyed_only` the rows without a key (the per-turn events) are passed over.
Flow run_chain(Game& g, std::span<const ChainRow> rows, bool keyed_only = false);

}  // namespace ostrel
