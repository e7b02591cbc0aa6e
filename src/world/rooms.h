// Room numbers with roles of their own, and the sets of rooms that share a role.
#pragma once

namespace ostrel::rooms {

constexpr int kSwallowing = 6;          // the take may be swallowed
constexpr int kDoor = 7;                // the west door
constexpr int kHealing = 10;            // heals 20 a turn
constexpr int kBoltedDoor = 161;
constexpr int kGateWest = 422, kGateEast = 427;  // either side of the gate
constexpr int kSluiceStreet = 714, kSluice = 822;
constexpr int kRating = 860;            // "stats"
constexpr int kFunkydogOffice = 809;    // where the inspector takes his suspects
constexpr int kInterrogation = 2220;     // where the inspector questions the player
constexpr int kThorsExit = 996, kThors = 998;
constexpr int kShopShelf = 2502;        // the shops' stock on show
constexpr int kAbbeyFirst = 385, kAbbeyLast = 460;
constexpr int kEastRegion = 7000, kSouthRegion = 8000;  // hand-over to the sibling programs

// The shops: the shopkeeper stands in whichever the player enters.
inline bool is_shop(int r) { return r == 3 || r == 129 || r == 230 || r == 322 || r == 723 || r == 2203; }
// The taverns: the bartender serves in whichever the player enters.
inline bool is_tavern(int r) { return r == 1 || r == 146 || r == 235 || r == 313 || r == 714 || r == 2201; }
// Where "play" means darts: the taverns with a board, and the guild whose computer
// sends players there.
inline bool is_darts_room(int r) { return r == 1 || r == 2201 || r == kHealing; }
inline bool is_gate(int r) { return r == kGateWest || r == kGateEast; }

}  // namespace ostrel::rooms
