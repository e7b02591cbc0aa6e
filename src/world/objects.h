// Object numbers with roles of their own: every rule that names an object names it here.
// (Objects 1..6 are the direction words; the location codes are in game/world_tables.h.)
#pragma once

namespace ostrel::obj {

// The things: objects 7..299 can be carried, sold and stocked.  7..218 are the world's own
// (their powers are kept in weap.dat, their armour rusts); 219..299 are the custom things.
// A creature carries 7..211 at 1000 + its number, and 212..218 at 2000 + its number.
constexpr int kFirstThing = 7, kLastThing = 299, kLastWorldThing = 218, kFirstLateThing = 212;
// The blocks of things below and between the creatures.
constexpr int kLastEarlyItem = 36, kFirstMidItem = 133, kLastMidItem = 142;

// Things carried and used.
constexpr int kSmallBag = 7, kLantern = 8, kRope = 9, kLanternOil = 11, kBackpack = 12;
constexpr int kShield = 26, kHammer = 29, kScroll = 31, kDoorKey = 33, kBoots = 34, kTongue = 36;
constexpr int kBottle = 10, kVial = 32, kMap = 59, kSlingshot = 60, kVinegar = 212;
constexpr int kJewels = 28, kBirchLeaves = 30, kSteak = 35, kRuneStone = kScroll;
constexpr int kBook = 133, kHook = 134, kGateKey = 135, kTorch = 136, kJournal = 138, kForceboots = 140;
constexpr int kMachete = 142, kShroud = 145, kDisc = 147, kHolywater = 150;
constexpr int kFloppy = 182, kSoulblade = 200;
constexpr int kIceCubeFirst = 189, kIceCubeLast = 199;
// Object 36 is the grimoire: read, it is in a vague tongue; carried into a fight, it is the
// book the spells are cast from.
constexpr int kSpellbook = kTongue;
// Things with a part of their own in a fight.
constexpr int kBroadsword = 17, kSlayer = 19, kRing = 27, kShortsword = 141, kHolyMace = 148, kGlowball = 166;
constexpr int kClaymore = 186, kFiresword = 197, kGomensword = 203;
// Object 57 is the Orb of Truth; the take rules answer for it as the bulletin board.
constexpr int kOrbOfTruth = 57, kBulletinBoard = kOrbOfTruth;

// Creatures and characters.
constexpr int kShopkeeper = 37, kMordimar = 39, kVampire = 40, kDemon = 41;
constexpr int kWarrior = 42, kWolf = 43, kZombie = 45, kDrunk = 55, kJester = 58, kLeopard = 70, kBarbarian = 78;
constexpr int kEastGuard262 = 82, kEastGuardA = 83, kEastGuardB = 84, kEastGuardC = 85;
constexpr int kNorthGuard418 = 107, kNorthGuard = 108;
constexpr int kThief = 49, kPegasus = 90;
constexpr int kLightningCaller = 38, kDragon = 44, kDisarmer = 53, kSoulDrawer = 74, kBoy = 75, kRaider = 86;
constexpr int kPopsSnurf = 125, kKestel = 180, kPaladin = 181;
// The weak creatures Faldor dispatches on his own.
constexpr int kSpider = 46, kHobbit = 47, kTroglodyte = 48, kBear = 50, kOgre = 51;
// The roman sentries: their chief shakes the ground, the others charge.
constexpr int kSentryChief = 151, kSentryC = 154, kSentryD = 155;
// Creatures above this one are fought at once, with no friendly aura or order to Faldor.
constexpr int kLastGuardedCreature = 150;
constexpr int kTroll = 143, kFunkydog = 144, kSentryA = 152, kSentryB = 153, kFaldor = 156;
constexpr int kBartender = 172, kCarny = 173, kGuard837 = 175, kGuard853 = 178, kMaster = 179;

// The companions and hirelings: listed apart when a room is presented, and too friendly to
// be fought.
constexpr bool is_companion(int n) {
    return n == kWarrior || n == kWolf || n == kZombie || n == kJester || n == kLeopard || n == kBarbarian ||
           n == kFaldor;
}

}  // namespace ostrel::obj
