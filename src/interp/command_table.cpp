#include "interp/command_table.h"

#include <array>

#include "economy/character.h"
#include "interp/game.h"
#include "world/world_tables.h"

namespace ostrel {
namespace {

// A verb whose handler is not written yet: the turn stays unhandled.
Flow not_yet(Game&) { return Flow::EndTurn; }

// Verbs 3 and 4 are in the table only so the data file's words are recognised.
Flow what(Game& g) {
    g.con.say("What?", g.s.text_colour);
    g.s.turn_handled = 1;
    return Flow::EndTurn;
}

Flow huh(Game& g) {
    g.con.say("Huh?", 7);
    g.s.turn_handled = 1;
    return Flow::EndTurn;
}

constexpr std::array<VerbHandler, kMaxVerb + 1> kHandlers = {
    not_yet,  //  0 no verb
    not_yet,  //  1 go
    not_yet,  //  2 appraise
    what,     //  3
    what,     //  4
    not_yet,  //  5 lock
    not_yet,  //  6 unlock
    not_yet,  //  7 wield
    not_yet,  //  8 unwield
    not_yet,  //  9 wear
    not_yet,  // 10 remove
    not_yet,  // 11 get
    not_yet,  // 12 drop
    not_yet,  // 13 buy
    not_yet,  // 14 sell
    not_yet,  // 15 kill
    not_yet,  // 16 examine ("exa")
    not_yet,  // 17 help
    not_yet,  // 18 put
    huh,      // 19
    not_yet,  // 20 use
    not_yet,  // 21 drink
    not_yet,  // 22 load
    not_yet,  // 23 save
    not_yet,  // 24 quit
    not_yet,  // 25 read
    not_yet,  // 26 assess
    not_yet,  // 27 demand
    not_yet,  // 28 give
    not_yet,  // 29 goto
    wealth_command,  // 30 wealth
};

}  // namespace

VerbHandler verb_handler(int verb) {
    if (verb < 1 || verb > kMaxVerb) return not_yet;
    return kHandlers[static_cast<size_t>(verb)];
}

}  // namespace ostrel
