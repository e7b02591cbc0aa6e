// Room numbers with roles of their own, and the sets of rooms that share a role.
#pragma once
#include "world/shop_content.h"

namespace ostrel::rooms {

constexpr int kFaldorsRest = 2;           // where Faldor rises again
constexpr int kSwallowing = 6;          // the take may be swallowed
constexpr int kDoor = 7;                // the west door
constexpr int kHealing = 10;            // heals 20 a turn
constexpr int kGuildHall = kHealing;    // bodyguards, the guild's skills and histories
constexpr int kTraining = 232;          // the barbarian's training bouts
constexpr int kDragonsLair = 28;        // the paladin claims the dragon
constexpr int kBoltedDoor = 161;
constexpr int kCatsRoom = 188;          // Howie the cat is not to be killed
constexpr int kGateWest = 422, kGateEast = 427;  // either side of the gate
constexpr int kSluiceStreet = 714, kSluice = 822;  // dying in the street sends you to Purgatory
constexpr int kPurgatory = 827;
constexpr int kWaterfall = 180;         // "dive" is a death here
constexpr int kPools = 826;             // "enter pool": red, yellow, blue
constexpr int kIceCubeStore = 923;      // where an eaten ice cube goes back to
constexpr int kRating = 860;            // "stats"
constexpr int kFunkydogOffice = 809;    // where the inspector takes his suspects
constexpr int kInterrogation = 2220;     // where the inspector questions the player
constexpr int kThorsExit = 996, kThors = 998;
constexpr int kShopShelf = 2502;        // the shops' stock on show
constexpr int kAbbeyFirst = 385, kAbbeyLast = 460;
constexpr int kEastRegion = 7000, kSouthRegion = 8000;  // hand-over to the sibling programs

// The shops: the shopkeeper stands in whichever the player enters.
inline bool is_shop(int r) { return listed(shop_content().shop_rooms, r); }
// The taverns, where the bartender serves or only greets: he stands in whichever the player
// enters.  Once dead, he rises again in all of them but the back tavern.
inline bool is_tavern(int r) {
    return listed(shop_content().tavern_rooms, r) || listed(shop_content().greeting_rooms, r);
}
constexpr int kBackTavern = 879;
// Where "play" means darts: the taverns with a board, and the guild whose computer
// sends players there.
inline bool is_darts_room(int r) { return r == 1 || r == 2201 || r == kHealing; }
inline bool is_gate(int r) { return r == kGateWest || r == kGateEast; }

}  // namespace ostrel::rooms
