// Object numbers with roles of their own: every rule that names an object names it here.
// (Objects 1..6 are the direction words; the location codes are in game/world_tables.h.)
#pragma once

namespace ostrel::obj {

// Things carried and used.
constexpr int kSmallBag = 7, kLantern = 8, kRope = 9, kLanternOil = 11, kBackpack = 12;
constexpr int kShield = 26, kHammer = 29, kScroll = 31, kDoorKey = 33, kBoots = 34, kTongue = 36;
constexpr int kBottle = 10, kVial = 32, kMap = 59, kSlingshot = 60, kVinegar = 212;
constexpr int kBook = 133, kHook = 134, kGateKey = 135, kTorch = 136, kJournal = 138, kForceboots = 140;
constexpr int kMachete = 142, kShroud = 145, kDisc = 147, kHolywater = 150;
constexpr int kFloppy = 182, kSoulblade = 200;
// Object 57 is the Orb of Truth; the take rules answer for it as the bulletin board.
constexpr int kOrbOfTruth = 57, kBulletinBoard = kOrbOfTruth;

// Creatures and characters.
constexpr int kShopkeeper = 37, kMordimar = 39, kVampire = 40, kDemon = 41;
constexpr int kWarrior = 42, kWolf = 43, kZombie = 45, kDrunk = 55, kJester = 58, kLeopard = 70, kBarbarian = 78;
constexpr int kEastGuard262 = 82, kEastGuardA = 83, kEastGuardB = 84, kEastGuardC = 85;
constexpr int kNorthGuard418 = 107, kNorthGuard = 108;
constexpr int kThief = 49, kPegasus = 90;
constexpr int kTroll = 143, kFunkydog = 144, kSentryA = 152, kSentryB = 153, kFaldor = 156;
constexpr int kBartender = 172, kCarny = 173, kGuard837 = 175, kGuard853 = 178, kMaster = 179;

}  // namespace ostrel::obj
