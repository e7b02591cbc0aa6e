// One reply for several things: a room's text that marks two things apart ("the {bolts} of
// tweed by the {door}") and a scenery entry that answers for both would tell a player who
// examines the door about the tweed.  Each thing the text marks gets an entry of its own;
// an entry's nouns are the words for one thing (its synonyms, its plural).
#pragma once
#include "validate/prose_check.h"

namespace ostrel::validate {

// Adds a fault for every two marked nouns of one room's text, not the same word in the
// singular and plural, that the same scenery entry answers.
void check_scenery_lumping(const ProseWorld& w, Findings& out);

}  // namespace ostrel::validate
