// The player's move.  A move runs a fixed chain of passage rules before the exit table is
// asked; a rule that blocks leaves the player where he is, but whatever earlier rules of
// the same attempt have charged (night supplies, lantern fuel, the troll's fee, the
// passport warning, a torch the wind blew out) stays charged.
#include "movement/movement.h"

#include <optional>

#include "common/numbers.h"
#include "game/game.h"
#include "movement/movement_calls.h"
#include "world/objects.h"
#include "world/rooms.h"
#include "world/strings.h"

namespace ostrel {

using namespace obj;

namespace {

constexpr std::string_view kDaybreakHold = "You stop to blink at the new day and stay where you are.";

// A refusal in one colour.
Flow refuse(Game& g, std::string_view text, int colour) {
    g.con.say(text, colour);
    return handled(g);
}

// A refusal of two sentences on two lines.
Flow refuse2(Game& g, std::string_view first, int c1, std::string_view second, int c2) {
    g.con.say(first, c1);
    g.con.say(second, c2);
    return handled(g);
}

// A refusal whose spoken part follows its lead-in on the same line.
Flow refuse_inline(Game& g, std::string_view lead, int c1, std::string_view words, int c2) {
    g.con.put(lead, c1);
    g.con.say(words, c2);
    return handled(g);
}


// The wind, the dark and the mud.  Each rule prints why; the blocked flag drops the move.
// True when one of them stopped the move.
bool weather_check(Game& g) {
    GameState& s = g.s;
    const int room = s.current_room;
    bool stopped = false;
    // torch_spent_flag makes this happen once: while it is set, the wind leaves the torch alone. A
    // carried torch that was never lit is marked spent as well.
    if (s.wind_strength > 2 && on_hand(s, kTorch) && s.torch_spent_flag == 0) {
        s.torch_spent_flag = 1;
        // Undoes the "A blazing torch." text that light_torch wrote, so it has to be decided
        // before torch_lit_flag is cleared on the next line.
        if (s.torch_lit_flag != 0) s.object_description[kTorch] = "A torch.";
        s.torch_lit_flag = 0;
        g.con.say("The wind has blown out your torch!", s.text_colour);
    }
    if (s.torch_lit_flag == 0 && s.dark != 0 && s.torch_spent_flag == 1 && in(room, 26, 74) &&
        s.lit_flag == 0) {
        g.con.say("It is too dark to move in that direction!", s.text_colour);
        s.move_blocked_flag = 1;
        stopped = true;
    }
    // Boots count only when worn, not when merely carried. With wind 4, dim moonlight, clock 149
    // and room 40 the move is stopped; wind 3 or clock 150 lets it through.
    if (s.wind_strength > 3 && s.dim_moonlight_flag != 0 && in(room, 26, 62) && !worn(s, kBoots) &&
        s.clock < 150) {
        g.con.say("It is far too muddy to move in that direction.", s.text_colour);
        s.move_blocked_flag = 1;
        stopped = true;
    }
    return stopped;
}

// The rules a valid passport lets the player skip.  Returns the end of the command when a
// rule ends it, or nothing when the move goes on to the exit table.
std::optional<Flow> passage_rules(Game& g, int dir, std::string_view line) {
    // The order of the rules matters. A rule that returns a Flow ends the command, one that
    // returns nullopt early skips everything below it, and charges are taken as they are reached.
    // Tests on `line` need a typed letter, while tests on `dir` also catch the movement verb.
    GameState& s = g.s;
    const int room = s.current_room;
    const int tc = s.text_colour;

    // Charged before any rule can refuse, so at night even a step towards a wall costs 4 food and
    // 4 water.
    if (s.dark != 0 || s.dim_moonlight_flag != 0) {
        s.food_units = wrap16(s.food_units - 4);
        s.water_units = wrap16(s.water_units - 4);
    }
    if (room == 2216 && line == "e" && !on_hand(s, kOrbOfTruth))
        return refuse2(g, "The hell hound stops you.", 13, "'I am sorry, but I need the truth...'", 10);
    if (room == 161 && line == "n") return refuse(g, "There is a door here which blocks passage to the north.", tc);
    if (room == 775 && line == "w" && stands_in(s, kTroll, 775) && s.gold < 1000)
        return refuse_inline(g, "The troll stops you. ", tc, "'The fee to pass is 1000 gold!'", 12);
    // The fight's own Flow is returned in place of handled(), and current_room is left alone, so
    // the fight begins in 2214.
    if (room == 2214 && line == "s" && stands_in(s, kMordimar, 2214)) {
        g.con.say("Mordimar stops you.", tc);
        g.con.pause(440);
        g.con.say("'Your time has come, mortal!'", 13);
        g.con.pause(880);
        return fight_from_movement(g, kMordimar);
    }
    if (room == 837 && (line == "w" || line == "e") && stands_in(s, kGuard837, 837)) {
        g.con.put("The guard stops you. '", 14);
        g.con.put("None and one shall pass!", 13);
        g.con.say("'", 14);
        return handled(g);
    }
    if (room == 853 && line == "n" && stands_in(s, kGuard853, 853))
        return refuse_inline(g, "The guard stops you. ", tc, "'None shall pass!'", 12);
    if (room == 859 && line == "n" && stands_in(s, kMaster, 859))
        return refuse_inline(g, "The Master says, ", tc, "'I'm sorry, but Kestel is not expecting visitors today...'",
                             13);
    // The first guard matters only in room 418. The second is compared with the current room, so
    // he bars the north exit wherever he happens to stand.
    if (line == "n" && ((room == 418 && stands_in(s, kNorthGuard418, 418)) || stands_in(s, kNorthGuard, room)))
        return refuse(g, "A guard stops you!", 13);
    // Less than 1000 gold was turned back above, so the subtraction cannot go below zero: 999 is
    // refused, 1000 passes and leaves 0. The fee falls due on each attempt to go west while the
    // troll stands here.
    if (room == 775 && line == "w" && stands_in(s, kTroll, 775) && s.gold >= 1000) {
        s.gold -= 1000;
        g.con.say("You pay the troll 1000 gold coins to pass.", 14);
    }
    // Going up never burns the upper caves' fuel; the deep rooms' always does.
    if (line != "u" && lantern_and_oil(s) && in(room, 30, 60)) {
        s.lantern_fuel = wrap16(s.lantern_fuel - 1);
        if (s.lantern_fuel == 20) g.con.say("Your lantern fuel is almost gone!", 13);
    }
    if (lantern_and_oil(s) && in(room, 991, 1499)) s.lantern_fuel = wrap16(s.lantern_fuel - 1);
    if (line != "d" && room == 178 && dir == kSouth && s.spot_flag == 0)
        return refuse(g, "The spot won't let you pass!", 12);

    // True only when both are missing; either the lantern or the oil alone makes it false.
    const bool no_lantern_at_all = !on_hand(s, kLantern) && !on_hand(s, kLanternOil);
    // The two tests for room 589 together demand a torch that is both on hand and blazing, unless
    // lit_flag is set.
    if ((room == 290 && dir == kSouth && no_lantern_at_all && s.lit_flag == 0) ||
        (room == 589 && dir == kWest && !on_hand(s, kTorch) && s.lit_flag == 0) ||
        (room == 589 && dir == kWest && s.torch_lit_flag == 0 && s.lit_flag == 0))
        return refuse(g, "Its too dark to move!", 12);
    // Only a message: there is no return, so the move east goes on to the rules below.
    if (room == 294 && dir == kEast && no_lantern_at_all && s.lit_flag == 0) g.con.say("It's too dark to see!", tc);

    // The rules above can charge or refuse without an exit being there. From here on the exit is
    // known to exist, so a rule below never explains a wall.
    if (exit_of(s, room, dir) == 0) return refuse(g, "You can't go that way!", 12);
    // Only kLocked blocks. Both kDoorOpen and kGateOpen let the player through, which is how
    // unlocking the gate opens this door too.
    if (room == rooms::kDoor && dir == kWest && s.door_lock_state == door::kLocked) return refuse(g, "The door is locked!", tc);
    if (room == 782 && dir == kEast) g.con.say("The boulder is fake and you pass right through it.", tc);
    if (room == 159 && dir == kDown && !on_hand(s, kRope))
        return refuse(g, "You need a rope to descend into the well.", tc);
    // Guard 82 counts only in room 262; the other three bar the east exit of whatever room they
    // stand in.
    if (line == "e" && ((room == 262 && stands_in(s, kEastGuard262, 262)) || stands_in(s, kEastGuardA, room) ||
                        stands_in(s, kEastGuardB, room) || stands_in(s, kEastGuardC, room)))
        return refuse_inline(g, "A guard stops you. ", tc, "'You cannot enter here!", 12);
    if (room == 63 && dir == kNorth && s.drawbridge_flag == 0) return refuse(g, "The drawbridge is not lowered!", tc);
    // The gold is checked but not taken: 24 is refused, 25 passes and stays 25.
    if (room == 292 && dir == kSouth && s.gold < 25)
        return refuse2(g, "The Gatekeeper stops you!", tc, "'You don't have enough gold!'", 14);
    if (room == 13 && dir == kSouth && stands_in(s, kDemon, 13))
        return refuse(g, "The demon hisses: 'You cannot pass!'", 12);

    // The lantern and the deep rooms.
    if (room == 30 && dir == kEast && lantern_and_oil(s)) {
        g.con.say("You turn the lantern off.", tc);
        return std::nullopt;
    }
    if (dir == kNorth && room == 812 && (stands_in(s, kSentryA, 812) || stands_in(s, kSentryB, 812)))
        return refuse2(g, "The roman sentry stops you.", tc, "'I cannot allow you to pass, sir.'", 13);
    // Must come before the darkness test for the same exit: with lantern and oil the player passes
    // even while lit_flag is 0.
    if (room == 14 && dir == kWest && lantern_and_oil(s)) {
        g.con.say("You turn the lantern on.", tc);
        return std::nullopt;
    }
    if (room == 14 && dir == kWest && s.lit_flag == 0) return refuse(g, "It is too dark to move!", 12);
    if (room == 990 && dir == kDown && s.lit_flag == 0 && s.light_spell_flag == 0 && !lantern_and_oil(s))
        return refuse(g, "It's too dark to move in that direction!", 12);
    // Unlike the lantern rule in room 14, this one sets lit_flag, so light_wears_off starts
    // counting commands. Going up from 991 with lantern and oil clears the flag again.
    if (room == 990 && dir == kDown && lantern_and_oil(s)) {
        g.con.say("You turn the lantern on.", 7);
        s.lit_flag = 1;
        return std::nullopt;
    }
    if (room == 991 && dir == kUp && lantern_and_oil(s)) {
        g.con.say("You turn the lantern off.", tc);
        s.lit_flag = 0;
        return std::nullopt;
    }
    if (room == 8 && dir == kWest && stands_in(s, kVampire, 8))
        return refuse2(g, "The vampire stops you.", tc, "'You may not enter the sacred castle!'", 12);
    // Seven items fit through, eight do not.
    if (room == 781 && dir == kSouth && s.carried_count > 7)
        return refuse(g, "You are carrying too many items to fit through the hole!", tc);
    // With the sluice flag at 1 the player is placed by hand and the exit table's target is
    // ignored. Returning a Flow also ends move_player here, so its follower messages are not
    // printed, and turn_handled and look_flag have to be set on the spot.
    if (room == rooms::kSluice && dir == kDown && s.sluice_flag == 1) {
        s.current_room = rooms::kSluiceStreet;
        print_resource_text(g, 43504, 14);
        print_resource_text(g, 43505, 15);
        s.look_flag = 0;
        s.turn_handled = 1;
        return Flow::PresentRoom;
    }
    if (room == 76 && dir == kEast && !wielded(s, kMachete))
        return refuse(g, "You'll need a machete to hack through this stuff!", 14);

    // Daybreak holds back the first move of the day; unlike the wind, the dark and the mud
    // it gives no reason of its own, so the player is told the move was not made.
    const bool held_at_daybreak = s.move_blocked_flag != 0;
    // weather_check sets the same flag, which is why its old value was saved first. The call comes
    // first in the condition so that it always runs, and any reason it prints replaces the
    // daybreak text.
    if (!weather_check(g) && held_at_daybreak) g.con.say(kDaybreakHold, s.text_colour);
    if (s.move_blocked_flag != 0) {
        // Cleared so that the hold costs one attempt; left set, it would refuse the next move as
        // well.
        s.move_blocked_flag = 0;
        return handled(g);
    }
    if (s.second_verb_word == "go")
        return refuse(g, "Action stopped. Please use cardinal directions (n,s,e,w,u,d).", tc);
    if (room == 899) {
        // A draw of 12 or more refuses and leaves the player in 899 to try again; 11 or less goes
        // on to the exit table.
        if (g.rng.draw(15) > 11) return refuse(g, "You haven't found a window yet! Reentry aborted!", 14);
        g.con.say("You find a window and reenter the Earth's atmosphere!", 13);
    }
    return std::nullopt;
}

// The sibling program of that region is not part of this game: the character is saved,
// the player is told, and the program ends.
Flow hand_over(Game& g, const char* region) {
    // Saving comes before any farewell text, because a failed save must return to the game instead
    // of Flow::Exit.
    if (!save_before_handover(g)) {
        return handled(g);  // never leave with the character unsaved
    }
    g.con.say(std::string("Loading ") + region + "...", 11);
    g.con.pause(770);
    g.con.say(std::string("The ") + region + " region is not installed with this game; your journey ends here.",
              g.s.text_colour);
    g.s.turn_handled = 1;
    return Flow::Exit;
}

// The position in the table is the direction number, so "n" gives 1 and "d" gives 6. The whole
// line must match: "north" and an empty line both give 0.
int letter_direction(std::string_view line) {
    static constexpr std::string_view kLetters[] = {"n", "s", "e", "w", "u", "d"};
    for (int d = 1; d <= 6; ++d)
        if (line == kLetters[d - 1]) return d;
    return 0;
}

}  // namespace

// Settles the direction, then the passport, then the passage rules, and looks up the exit last.
// Nothing changes the room until every refusal is past, except the sluice, which moves the player
// inside passage_rules.
Flow move_player(Game& g, int dir, std::string_view line) {
    GameState& s = g.s;
    const int room = s.current_room;

    if (line == "n") dir = kNorth;
    if (room == 27 && line == "u") return refuse(g, "Alas, the ladder appears to be broken.", 12);
    if (line == "s") {
        // Tested before the passport's hour is looked at, so carrying one is enough here at any
        // time. Only kGateOpen opens the gate; kDoorOpen does not.
        dir = kSouth;
    } else if (((room == rooms::kGateWest && line == "e") || (room == rooms::kGateEast && line == "w")) && s.door_lock_state != door::kGateOpen &&
               s.passport_carried == 0) {
        return refuse(g, "The gate is locked!", 13);
    }
    // A typed letter overrides the `dir` passed in. "n" and "s" were settled above, so only the
    // other four are taken here; an empty line gives 0 and keeps `dir`.
    if (int d = letter_direction(line); d >= kEast) dir = d;
    // Keeps `dir` within 1 to 6 for the exit lookup and for object_name further down.
    if (dir < kNorth || dir > kDown) return refuse(g, "You can't go that way!", 12);

    bool passport_valid = false;
    // Before 150 the passport skips passage_rules entirely, charges and weather included. Clearing
    // the warned flag lets the warning appear once more after the next lapse: at 151 the first
    // attempt prints it, the second does not.
    if (s.passport_carried != 0 && s.clock < 150) {
        s.passport_warned_flag = 0;
        passport_valid = true;
    } else if (s.passport_carried != 0 && s.passport_warned_flag == 0 && s.clock > 150) {
        s.passport_warned_flag = 1;
        g.con.say("Your passport has become momentarily ineffectual...", 13);
    }
    if (!passport_valid)
        if (std::optional<Flow> end = passage_rules(g, dir, line)) return *end;

    // Checked again because a valid passport skipped the test inside passage_rules.
    const int16_t to = exit_of(s, room, dir);
    if (to == 0) return refuse(g, "You can't go that way!", 12);
    if (room == 984 && dir == kSouth) {
        g.con.say("You pass through a time gate!", 13);
        g.con.say("You get thrown around in space, until...", 13);
    }
    // This rule and the next stand outside passage_rules, so a valid passport does not lift them.
    if (room == 1203 && dir == kSouth && !worn(s, kForceboots))
        return refuse2(g, "You are not wearing the proper footwear to pass!", 12, "Alas, you must be wearing forceboots...",
                       12);
    if (room == 1212 && dir == kNorth && s.armour_class != 0)
        return refuse(g, "Your armor is weighing you down far too much to move!", 12);

    s.current_room = to;
    // The first six object numbers are the directions, so the name of object `dir` is the word for
    // the way taken.
    const std::string& way = s.object_name[dir];
    // Only the message is given here; the followers themselves are brought along when the room is
    // presented.
    if (s.faldor_following != 0) g.con.say("Faldor follows you " + way + "...", 7);
    if (s.hover_owned != 0) g.con.say("The hover follows you " + way + "...", 9);
    s.turn_handled = 1;
    if (to == rooms::kEastRegion) return hand_over(g, "East Edrahan");
    if (to == rooms::kSouthRegion) return hand_over(g, "South Edrahan");
    s.look_flag = 0;
    return Flow::PresentRoom;
}

// Anything but a bare direction letter returns Next, leaving the line to the rest of the chain.
Flow direction_command(Game& g) {
    int dir = letter_direction(g.s.command_line);
    if (dir == 0) return Flow::Next;
    return move_player(g, dir, g.s.command_line);
}

namespace {

// Faldor goes through an exit on his own, with none of the player's passage rules, and
// stops following.
Flow faldor_moves_alone(Game& g) {
    GameState& s = g.s;
    const int tc = s.text_colour;
    const int dir = s.matched_object;
    // matched_object may be any object, so numbers outside the six directions are turned away
    // before it is used as a direction.
    if (dir < kNorth || dir > kDown)
        return refuse_inline(g, "Faldor whines, ", tc, "'Um, I can't enter a monster. Only rooms!'", 12);
    const int16_t to = exit_of(s, s.current_room, dir);
    if (to == 0) return refuse_inline(g, "Faldor says, ", tc, "'But sir, I can't go that way!'", 12);
    s.object_location[kFaldor] = to;
    g.con.say("Faldor leaves " + s.object_name[dir] + ".", 11);
    g.con.say("Ok.", tc);
    // Without this, presenting the player's next room would bring him straight back.
    s.faldor_following = 0;
    return handled(g);
}

}  // namespace

Flow movement_verb(Game& g) {
    GameState& s = g.s;
    if (s.faldor_addressed != 0) return faldor_moves_alone(g);
    // The empty line silences the rules that ask for a typed letter, while those that test `dir`
    // still apply.
    if (s.matched_object >= kNorth && s.matched_object <= kDown) return move_player(g, s.matched_object, {});
    return refuse(g, "You can't go that way!", 12);
}

}  // namespace ostrel
