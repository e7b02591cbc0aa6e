#include "interp/command_table.h"

#include <array>

#include "combat/fight.h"
#include "companion/companion.h"
#include "economy/character.h"
#include "help/help.h"
#include "economy/skills.h"
#include "economy/shops.h"
#include "economy/tavern.h"
#include "inventory/examining.h"
#include "inventory/taking.h"
#include "inventory/wearing.h"
#include "movement/movement.h"
#include "movement/travel.h"
#include "persist/saves.h"
#include "game/game.h"
#include "game/world_tables.h"

namespace ostrel {
namespace {

// A verb whose handler is not written yet: the turn stays unhandled.
Flow not_yet(Game&) { return Flow::EndTurn; }

// Verbs 3 and 4 are in the table only so the data file's words are recognised.
Flow what(Game& g) {
    g.con.say("What?", g.s.text_colour);
    return handled(g);
}

Flow huh(Game& g) {
    g.con.say("Huh?", 7);
    return handled(g);
}

constexpr std::array<VerbHandler, kMaxVerb + 1> kHandlers = {
    not_yet,        //  0 no verb
    movement_verb,  //  1 go
    clerk_verb,     //  2 appraise (answered only as an order to Faldor)
    what,           //  3
    what,           //  4
    lock_verb,      //  5 lock
    unlock_verb,    //  6 unlock
    wield_verb,     //  7 wield
    unwield_verb,   //  8 unwield
    wear_verb,      //  9 wear
    remove_verb,    // 10 remove
    take_verb,      // 11 get
    drop_verb,      // 12 drop
    buy_verb,       // 13 buy
    sell_verb,      // 14 sell
    kill_verb,      // 15 kill
    examine_verb,   // 16 examine ("exa")
    help_command,   // 17 help
    put_verb,       // 18 put
    huh,            // 19
    use_verb,       // 20 use
    drink_verb,     // 21 drink
    load_verb,      // 22 load
    save_verb,      // 23 save
    quit_verb,      // 24 quit
    read_verb,      // 25 read
    assess_verb,    // 26 assess
    demand_verb,    // 27 demand
    give_verb,      // 28 give
    goto_verb,      // 29 goto
    wealth_command, // 30 wealth
};

}  // namespace

VerbHandler verb_handler(int verb) {
    if (verb < 1 || verb > kMaxVerb) return not_yet;
    return kHandlers[static_cast<size_t>(verb)];
}

}  // namespace ostrel
