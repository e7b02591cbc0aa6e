// The checks every "kill" runs before the first round, and the kill lines of the command
// chain that refuse or start a fight.
#include "combat/fight.h"
#include "combat/fight_round.h"
#include "economy/character.h"
#include "game/game.h"
#include "world/objects.h"
#include "world/rooms.h"

namespace ostrel {

namespace {

// The creatures Faldor kills outright when ordered; for others that get this far he asks for help.
bool faldor_dispatches(int n) {
    using namespace obj;
    return n == kSpider || n == kHobbit || n == kTroglodyte || n == kBear || n == kOgre || n == kDrunk;
}

}  // namespace

Flow kill_checks(Game& g, int opp, bool by_faldor) {
    GameState& s = g.s;
    Console& con = g.con;
    const int tc = s.text_colour;
    if (s.skill_level < 1) {
        con.say("You haven't learned the Fighting skill yet!", tc);
        return handled(g);
    }
    // Tested before the chief's own presence, so either sentry in the room refuses the command,
    // for Faldor's orders as well.
    if (opp == obj::kSentryChief && (s.object_here(obj::kSentryC) || s.object_here(obj::kSentryD))) {
        con.say("The roman sentry steps in front!", tc);
        return handled(g);
    }
    const bool fightable = is_fightable_creature(opp);
    if (!by_faldor && !fightable) {
        con.say("You can't kill that!", tc);
        return handled(g);
    }
    if (by_faldor && (!fightable || opp == obj::kFaldor)) {
        con.put("Faldor complains, ", tc);
        con.say("'But I can't kill that," + s.character_name + "!'", 12);
        return handled(g);
    }
    const bool here = s.object_here(opp);
    // Creatures above this number skip the rest of the checks. An order to Faldor therefore starts
    // the player's own fight with them, and the companion test is not reached. Faldor himself is
    // kept out of this shortcut.
    if (opp > obj::kLastGuardedCreature && opp != obj::kFaldor && here) return fight_rounds(g, opp);
    if (!here) {
        if (by_faldor) {
            con.put("Faldor scratches his head. ", tc);
            con.say("'But that monster isn't around!'", 12);
        } else {
            con.say("That monster isn't here!", tc);
        }
        return handled(g);
    }
    if (by_faldor) {
        if (faldor_dispatches(opp)) {
            // No round is played, so the creature is put down by hand; creature_death then gives
            // the same loot, award and kill count as a fight would.
            s.object_hit_points[opp] = 0;
            s.object_location[opp] = loc::kDead;
            con.say("Faldor attacks " + s.object_name[opp] + " and dispatches him!", 11);
            return Fight(g, opp).creature_death();
        }
        con.put("Faldor says, ", tc);
        con.say("'But " + s.object_name[opp] + "'s too tough for me! I need your help!'", 12);
        return handled(g);
    }
    // Comes after Faldor's branch has returned, so it holds back only the player.
    if (obj::is_companion(opp)) {
        con.say("You sense a friendly aura about " + s.object_name[opp] + " and back off!", tc);
        return handled(g);
    }
    return fight_rounds(g, opp);
}

Flow kill_verb(Game& g) { return kill_checks(g, g.s.matched_object, g.s.faldor_addressed != 0); }

Flow kill_jester_line(Game& g) {
    // Flow::Next leaves the command to later rows of the chain when the jester is absent;
    // handled() ends it here.
    if (!g.s.object_here(obj::kJester)) return Flow::Next;
    g.con.say("You sense a friendly aura around Jester and back off!", g.s.text_colour);
    return handled(g);
}

Flow kill_dragon_line(Game& g) {
    GameState& s = g.s;
    // All three must hold. Without the paladin, or outside the lair, the chain goes on and this
    // row refuses nothing.
    if (s.current_room != rooms::kDragonsLair || !s.object_here(obj::kDragon) || !s.object_here(obj::kPaladin))
        return Flow::Next;
    g.con.put("The paladin stops you. ", s.text_colour);
    g.con.put("'This dragon is mine!'", 13);
    g.con.say(", he growls.", s.text_colour);
    return handled(g);
}

Flow kill_cat_line(Game& g) {
    if (g.s.current_room != rooms::kCatsRoom) return Flow::Next;
    g.con.say("Hey! What has HE ever done to YOU?!", g.s.text_colour);
    return handled(g);
}

Flow kill_raider_line(Game& g) {
    // When the raider is absent the chain goes on, so the "isn't here" reply of kill_checks is not
    // given from this row.
    if (!g.s.object_here(obj::kRaider)) return Flow::Next;
    return kill_checks(g, obj::kRaider);
}

// Needs no presence test of its own: kill_checks answers for an absent opponent, and the command
// ends here either way.
Flow kill_funkydog_line(Game& g) { return kill_checks(g, obj::kFunkydog); }

}  // namespace ostrel
