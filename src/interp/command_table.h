// The verb numbers and the handler each one runs.  The whole-line commands that are
// tested before the verb table live in the pre-dispatch chain, not here.
#pragma once
#include "game/flow.h"

namespace ostrel {

struct Game;

// Verb numbers: the index of the verb's word in the verb table.  Entries 1..26 come from
// ulti.dat, so a data file must put each handler's word at its number.
namespace verb {
constexpr int kGo = 1, kAppraise = 2, kNoAction3 = 3, kNoAction4 = 4, kLock = 5, kUnlock = 6;
constexpr int kWield = 7, kUnwield = 8, kWear = 9, kRemove = 10, kGet = 11, kDrop = 12;
constexpr int kBuy = 13, kSell = 14, kKill = 15, kExamine = 16, kHelp = 17, kPut = 18;
constexpr int kHuh = 19, kUse = 20, kDrink = 21, kLoad = 22, kSave = 23, kQuit = 24;
constexpr int kRead = 25, kAssess = 26, kDemand = 27, kGive = 28, kGoto = 29, kWealth = 30;
}  // namespace verb

// A verb handler prints its answer, sets the turn handled flag and says where the game
// goes next.  It reads the verb word, object word, matched object (and its copy), Faldor
// addressed, preposition form and the word list.
using VerbHandler = Flow (*)(Game&);

// The handler of verb 1..30.  Any other number gets a handler that leaves the turn
// unhandled, so the end of turn answers "Pardon me? Come again?".
VerbHandler verb_handler(int verb);

}  // namespace ostrel
