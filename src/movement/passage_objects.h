// The objects the passage rules name, and the three ways the rules look at one: lying in
// a room, on hand (location 0 exactly), wielded, worn.
#pragma once
#include "game/game_state.h"

namespace ostrel::passage {

constexpr int kLantern = 8, kRope = 9, kOil = 11, kDoorKey = 33, kBoots = 34;
constexpr int kMordimar = 39, kVampire = 40, kDemon = 41, kOrbOfTruth = 57;
constexpr int kEastGuard262 = 82, kEastGuardA = 83, kEastGuardB = 84, kEastGuardC = 85;
constexpr int kNorthGuard418 = 107, kNorthGuard = 108;
constexpr int kGateKey = 135, kTorch = 136, kForceboots = 140, kMachete = 142, kTroll = 143;
constexpr int kSentryA = 152, kSentryB = 153, kFaldor = 156;
constexpr int kGuard837 = 175, kGuard853 = 178, kMaster = 179;

inline bool stands_in(const GameState& s, int obj, int room) { return s.object_location[obj] == room; }
inline bool on_hand(const GameState& s, int obj) { return s.object_location[obj] == loc::kCarried; }
inline bool wielded(const GameState& s, int obj) { return s.object_location[obj] == loc::kWielded; }
inline bool worn(const GameState& s, int obj) { return s.object_location[obj] == loc::kWorn; }
// The exit table, with rooms outside it leading nowhere.
inline int16_t exit_of(const GameState& s, int room, int dir) {
    if (room < 0 || room > kMaxRoom || dir < kNorth || dir > kDown) return 0;
    return s.exits[static_cast<size_t>(room)][static_cast<size_t>(dir)];
}
// The lantern gives light only with a flask of oil beside it.
inline bool lantern_and_oil(const GameState& s) { return on_hand(s, kLantern) && on_hand(s, kOil); }

}  // namespace ostrel::passage
