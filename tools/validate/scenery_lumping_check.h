// One reply for several things: a room's text marks a {bolt} and a {door}, and one scenery
// entry answers both with a text about bolts of tweed, so "examine door" reads wrong.
#pragma once
#include <utility>
#include <vector>

#include "validate/prose_check.h"

namespace ostrel::validate {

// Two different things a room's text marks that "examine" answers with one entry are a
// fault; a plural and its singular ("{beam}", "{beams}"), or a thing marked once in full and
// once by its last word ("{oak door}", "{door}"), are one thing.  Rooms inside `held_to`
// report errors, the others warnings (their writers mend them in their own time).
void check_scenery_lumping(const ProseWorld& w, Findings& out, const std::vector<std::pair<int, int>>& held_to);

}  // namespace ostrel::validate
