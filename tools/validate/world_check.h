// Checks a loaded world for the faults that make a game unplayable: exits into rooms with
// no description, objects in places that are no location, places the rules send the player
// to that cannot be reached from the start, and string-table ids without a text.
#pragma once
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/game_state.h"

namespace ostrel::validate {

struct Passage {
    int from = 0, to = 0;
};

struct WorldFacts {
    std::vector<Passage> passages;       // ways only a command or a rule opens
    std::set<int> handover_rooms;        // entering them starts another program
    std::vector<int> must_reach;         // rooms the rules send the player to
    std::set<std::pair<int, int>> one_way;  // exits meant to have no way back
    std::set<int> no_rooms;              // numbers a written region leaves without a room
    int start_first = 2201, start_last = 2220;
};

// Rooms 1..2500, 2501..5501, 6000..6006 and 7000..7231: the rooms the data files describe.
bool described_range(int room);

// Every fault found, one precise line each; empty when the world is sound.
std::vector<std::string> check_world(const GameState& s, const WorldFacts& facts);

// Ids of the string table that have no text (of the given list).
std::vector<int> missing_texts(const std::vector<int>& ids);

// The ids the game prints by number: the string table must hold a text for each.
const std::vector<int>& printed_text_ids();

}  // namespace ostrel::validate
