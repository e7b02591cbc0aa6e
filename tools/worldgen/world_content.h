// The authored world (content/world/*.toml) turned into a game record, plus the few facts
// about the world that no data file holds: the passages only a command opens, the rooms
// that hand the game to another program, the one-way exits and the shared files' texts.
#pragma once
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/game_state.h"
#include "worldgen/scenery_source.h"

namespace ostrel::worldgen {

struct Passage {
    int from = 0, to = 0;
    std::string how;
};

struct Hero {
    std::string name, level, max_hp, quest, kills;
};

// A region of regions.toml: a range of rooms, written room by room or composed from
// fragments.
struct Region {
    std::string name;
    int first = 0, last = 0, width = 1;
    bool grid = true, up_down = false, indoors = false;
    // Every room of a written region is in a room file with its own text and exits; the
    // region gives no fragments and no layout.
    bool written = false;
    std::vector<std::string> openings, sights, sounds, features;
};

struct WorldExtras {
    std::vector<Passage> passages;
    std::set<int> handover_rooms;
    std::set<std::pair<int, int>> one_way;  // (room, direction) exits meant to have no way back
    std::set<int> no_rooms;                 // numbers of written regions that no room file writes
    std::vector<std::string> taglines;      // tag.dat
    std::string hiscore_name;
    int hiscore_kills = 0, hiscore_level = 1;
    std::vector<Hero> heroes;  // DUNGEON.LST
    // shops.toml: the wares the shops open with, put in stock by load_world, and where
    // objects.toml placed each object of 7..299 before that (for the validator).
    std::vector<int> wares;
    std::vector<std::pair<int, int>> authored_locations;
    // Every [[room]] of the room files as written: the texts with their braces, the scenery.
    std::vector<RoomSource> rooms;
    // regions.toml's regions, written or not.
    std::vector<Region> regions;
};

// Fills the record from the content folder.  Throws std::runtime_error naming the file and
// the problem on a bad source.
void load_world(const std::filesystem::path& content_dir, GameState& s, WorldExtras& x);

// Composes the description of a room of a region from its fragments (used by load_world;
// visible for the tests).
std::string compose_room_text(const Region& r, int room);

}  // namespace ostrel::worldgen
