/*
 * Answers the inventory, examine, read and use commands. Where a thing is (on the player, in the
 * bag, in the room, with Faldor or another carrier) is read from its object_location code, which
 * also picks the wording of a listing. Listing and examining are not read-only: they refresh
 * counts, the cursed weapon and armour figures that other methods here print. The handlers end
 * through handled(), except that use_line returns Flow::Next for a line a room script takes, and
 * use_verb returns Flow::PresentRoom after its climb.
 */
#include "inventory/examining.h"

#include <algorithm>
#include <string>

#include "common/numbers.h"
#include "inventory/object_kinds.h"
#include "inventory/voice.h"
#include "quests/script_engine.h"
#include "world/objects.h"

namespace ostrel {

using namespace inv;

namespace {

using namespace obj;
constexpr int kListColumn = 45;  // where the listing's extra column starts
// Width of the zones read_verb sets the map out in; they start at columns 1, 15, 29 and so on.
constexpr int kPrintZone = 14;


// Blanks up to a column; from beyond it, the column on the next line.
void pad_to_column(Game& g, int column) {
    int col = g.con.screen().cursor_col();
    if (col > column) {
        g.con.newline();
        col = 1;
    }
    // The branch above keeps this count from going negative: from column 50 with a target of 45,
    // the new line sets col to 1 and 44 blanks follow.
    put(g, std::string(static_cast<size_t>(column - col), ' '));
}

// Prints the extra column of a listing line. An empty value leaves the label alone between the
// brackets, and close lets the cursed line end in ")|".
void bracket(Game& g, std::string_view label, int label_colour, std::string_view value, int value_colour,
             std::string_view close = ")") {
    pad_to_column(g, kListColumn);
    g.con.put("(", 9);
    g.con.put(label, label_colour);
    if (!value.empty()) g.con.put(value, value_colour);
    g.con.put(close, 9);
}

// Prints one line if the object's code is one of the five below; for any other code it returns
// before the newline, so list_inventory can call it for the whole range. It also records state as
// it goes: the wielding flag, the cursed weapon and the rusted armour.
void list_line(Game& g, int n, bool extra) {
    GameState& s = g.s;
    const std::string& name = s.object_name[n];
    switch (s.object_location[n]) {
        case loc::kCarried:
            put(g, "  " + name);
            // Halves go to the even number: a value of 100 gives 2.5 and shows 2, while 140 gives
            // 3.5 and shows 4.
            if (extra) bracket(g, "Value ratio: ", 13, bare_num(round_half_even(s.object_value[n] / 40.0)), 10);
            break;
        case loc::kWielded:
            put(g, "  ");
            g.con.put(name, 11);
            g.con.put(" (wielded)", 12);
            if (extra) bracket(g, "Weap. power: ", 12, bare_num(s.object_power[n]), 7);
            s.wielding_flag = 1;
            break;
        case loc::kWorn:
            put(g, "  ");
            g.con.put(name, 10);
            g.con.put(" (worn)", 13);
            if (extra) bracket(g, "Armor class: ", 11, bare_num(s.object_hit_points[n]), 7);
            break;
        case loc::kWieldedCursed:
            put(g, "  ");
            g.con.put(name, 11);
            g.con.put(" (cursed)", 14);
            if (extra) bracket(g, "Weap. power: 0", 12, "", 7, ")|");
            s.wielding_flag = 1;
            s.cursed_weapon = static_cast<int16_t>(n);
            // The bracket above prints a fixed 0, and this makes the stored power agree with it.
            s.object_power[n] = 0;
            break;
        case loc::kWornRusted:
            put(g, "  ");
            g.con.put(name, 7);
            g.con.put(" (rusted)", 14);
            if (extra) bracket(g, "Armor class is nil", 11, "", 7);
            s.armour_rusted = 1;
            break;
        default:
            return;
    }
    g.con.newline();
}

// These three are flags of their own, not entries in object_location, so the number of items that
// list_inventory prints does not include them.
void keepsakes(Game& g) {
    const GameState& s = g.s;
    if (s.flyer_carried) {
        g.con.put("You are carrying a magical flyer ", 13);
        g.con.put("(", 11);
        g.con.put("I survived Windows 2000!", 10);
        g.con.say(")", 11);
    }
    if (s.button_carried) {
        g.con.put("You are wearing a button ", 12);
        g.con.put("(", 11);
        g.con.put("Proud member of the Y2K Society", 14);
        g.con.say(")", 11);
    }
    if (s.passport_carried) {
        g.con.put("You carry a passport ", 9);
        g.con.put("(", 11);
        g.con.put("Global entry", 7);
        g.con.put(")", 11);
        // The remark starts at a clock of 151; at 150 the passport is still shown without it.
        if (s.clock > 150) g.con.put(" (ineffectual)", 13);
        g.con.newline();
    }
}

// Objects whose examination ends in a report on their condition.
bool gets_condition_report(int n) {
    return n == kShield || in(n, 37, 56) || n == 58 || in(n, 61, 132) || n == 143 || n == obj::kFunkydog ||
           in(n, 172, 181) || in(n, 213, 218);
}

void health_line(Game& g, int n) {
    const GameState& s = g.s;
    const double h = s.object_hit_points[n];
    // Faldor's table maximum is never set: his shape is told against the most he has had,
    // as his hit-point line beside it shows.
    const double m = n == obj::kFaldor ? std::max<double>(s.faldor_max_hit_points, h) : s.object_max_hit_points[n];
    // The bands are tested from the lowest up, so the first match wins. With a maximum of 60 they
    // end at 10, 15, 30 and 40: 9 is terrible, 10 is hurting badly, 30 is already mostly good and
    // 40 is good. When both numbers are 0, no test holds and the shape is good.
    const char* state = h < m / 6 ? "is in terrible shape."
                        : h < m / 4 ? "is hurting badly."
                        : h < m / 2 ? "is in average shape."
                        : h < m / 1.5 ? "is in mostly good shape."
                                      : "is in good shape.";
    if (n == obj::kFaldor) say(g, std::string("Faldor ") + state);
    else g.con.say("The " + s.object_name[n] + " " + state, 14);
}

void wear_report(Game& g, int n) {
    GameState& s = g.s;
    const std::string& name = s.object_name[n];
    if (s.armour_wear_counter < 20) {
        say(g, "The " + name + " looks brand new.");
    } else if (s.armour_wear_counter < 40) {
        say(g, "The " + name + " looks a bit used.");
    } else {
        say(g, "The " + name + " has several dents. Oh well...");
        // This report has an effect as well as a text: with the counter at 40 or more, each one
        // takes a point off armour_class. The counter is one for the player, not one per piece of
        // armour.
        s.armour_class = wrap16(s.armour_class - 1);
    }
}

// Lists what n carries. A carried object's location is one of two bases plus the carrier's number,
// so a single pass finds the things of any carrier; Faldor's own things have separate codes and
// need the second pass.
void carrying_report(Game& g, int n) {
    GameState& s = g.s;
    const bool f = n == obj::kFaldor;
    say(g, f ? std::string("Faldor is carrying:") : "The " + s.object_name[n] + " is carrying:");
    if (f && s.object_location[obj::kSmallBag] == loc::kFaldorCarried && s.bag_count > 0) {
        put(g, "Faldor's bag contains");
        g.con.put(msg_num(s.bag_count), 12);
        say(g, "items.");
    }
    bool any = false;
    for (int m = 7; m <= 299; ++m) {
        const int at = s.object_location[m];
        if (at == loc::kCarrierBase + n || at == loc::kCarrierBase2 + n) {
            g.con.say(s.object_name[m] + ".", 7);
            any = true;
        }
    }
    if (f) {
        // Faldor's armour class is summed afresh from the hit points of what he wears and then
        // stored, so the stored figure follows his clothing at each report.
        long ac = 0;
        for (int m = 7; m <= 299; ++m) {
            const std::string& name = s.object_name[m];
            switch (s.object_location[m]) {
                case loc::kFaldorCarried:
                    say(g, name + ".");
                    break;
                case loc::kFaldorWielded:
                    g.con.put(name, 11);
                    g.con.say("(wielded)", 12);
                    break;
                case loc::kFaldorWorn:
                    g.con.put(name, 10);
                    g.con.say("(worn)", 13);
                    ac += s.object_hit_points[m];
                    break;
                default:
                    // This continues the for loop, not just the switch, and so skips the line that
                    // sets any for an object that is not with Faldor.
                    continue;
            }
            any = true;
        }
        s.faldor_armour_class = wrap16(ac);
    }
    if (!any) {
        g.con.say("Nothing!", 12);
    } else if (f && s.faldor_armour_class > 0) {
        put(g, "Faldor's armor is protecting");
        // Each point counts as 17 percent, so an armour class of 3 reads as 51%.
        g.con.put(text_num(17L * s.faldor_armour_class), 11);
        g.con.put("% ", 7);
        say(g, "of his body.");
    }
}

// The shield skips the health part and goes straight to the last step, while numbers 157 to 171
// get no report at all. At the end, numbers up to 35 are told by their wear and higher ones by
// what they carry.
void condition_report(Game& g, int n) {
    GameState& s = g.s;
    if (n != kShield) {
        if (in(n, 157, 171)) return;
        health_line(g, n);
        const bool f = n == obj::kFaldor;
        // The start count only decides whether the line appears; the number in it is counted from
        // the locations.
        if (f && s.faldor_start_count > 0) {
            int count = 0;
            for (int m = 7; m <= 299; ++m) {
                const int16_t at = s.object_location[m];
                if (is_with_faldor_code(at)) ++count;
            }
            g.con.put("Faldor is carrying", 14);
            g.con.put(text_num(count), 6);
            g.con.say(" items.", 14);
        }
        int16_t& hp = s.object_hit_points[obj::kFaldor];
        // The maximum is raised before it is printed, so the first number never exceeds the
        // second: 25 points against a maximum of 20 reads 25 of 25. health_line has already run by
        // now, which is why it has to take the larger of the two itself. The update happens
        // whichever creature is being examined.
        if (s.faldor_max_hit_points < hp) s.faldor_max_hit_points = hp;
        if (f) {
            g.con.put("Faldor's hit points:", 11);
            g.con.say(msg_num(hp) + "of" + msg_num(s.faldor_max_hit_points), 7);
        }
    }
    if (n <= 35) wear_report(g, n);
    else carrying_report(g, n);
}

}  // namespace

void list_inventory(Game& g) {
    GameState& s = g.s;
    // The kept count decides; it is only recounted below.
    if (s.carried_count == 0) {
        g.con.say("You have nothing on hand.", 7);
        return;
    }
    if (!s.ipower_hint_shown) {
        g.con.say("Type 'ipower' to extend inventory.", 14);
        s.ipower_hint_shown = 1;
    }
    int carried = 0, bagged = 0;
    for (int n = obj::kFirstThing; n <= obj::kLastThing; ++n) {
        if (is_carried_code(s.object_location[n])) ++carried;
        if (s.object_location[n] == loc::kInBag) ++bagged;
    }
    // Storing the recount corrects any drift in the kept number, which the handlers adjust by hand
    // when a thing leaves the player.
    s.carried_count = static_cast<int16_t>(carried);
    g.con.put("You are carrying", 14);
    g.con.put(msg_num(carried), 6);
    g.con.say("items.", 14);
    // This is stored even when the bag is not carried. examine_verb and carrying_report rely on
    // the kept number to decide whether to speak of the bag's contents.
    s.bag_count = static_cast<int16_t>(bagged);
    if (bagged > 0 && s.carried(obj::kSmallBag)) {
        put(g, "You have");
        g.con.put(msg_num(bagged), 12);
        say(g, "items in bag.");
    }
    if (s.magic_shell) g.con.say("A magical shell surrounds you.", 13);
    // This has to come before the listing: list_line prints a worn object's hit points as its
    // armour class, so a worn disc shows 4.
    s.object_hit_points[kDisc] = 4;
    const bool extra = s.inventory_function_flag != 0;
    for (int n = obj::kFirstThing; n <= obj::kLastThing; ++n) list_line(g, n, extra);
    if (s.armour_class > 0) {
        put(g, "Your armor is protecting");
        // The player's armour counts 5 percent a point, against 17 for Faldor's: an armour class
        // of 7 reads as 35%.
        g.con.put(text_num(5L * s.armour_class), 11);
        g.con.put("%", 7);
        say(g, " of your body.");
    }
    if (carried < 17) keepsakes(g);
    else g.con.say("You are carrying other items not shown.", 11);
}

Flow inventory_line(Game& g) {
    list_inventory(g);
    return handled(g);
}

Flow ipower_line(Game& g) {
    GameState& s = g.s;
    // The flag stays set between commands, and list_inventory passes it to list_line as the switch
    // for the extra column.
    s.inventory_function_flag = s.inventory_function_flag ? 0 : 1;
    say(g, s.inventory_function_flag ? "Inventory function is now enabled. Repeat command to disable."
                                     : "Inventory function is now disabled. Repeat command to enable.");
    return handled(g);
}

Flow examine_alone_line(Game& g) {
    say(g, "What?");
    return handled(g);
}

Flow examine_verb(Game& g) {
    GameState& s = g.s;
    if (s.faldor_addressed) {
        faldor(g, "Faldor complains, ", to_player(g, "'But I lack agility,", "!'"));
        return handled(g);
    }
    const int n = s.matched_object;
    // The parser may leave matched_object at 0, as the turn preamble sets it, so the number is
    // checked before it is used as an index.
    if (!valid_object(n)) {
        say(g, "You aren't carrying that!");
        return handled(g);
    }
    const int16_t at = s.object_location[n];
    // These numbers, when in the current room, get the condition report without asking
    // gets_condition_report. When carried they take the general path below.
    if ((in(n, 151, 156) || in(n, 172, 181)) && at == s.current_room) {
        say(g, s.object_description[n]);
        condition_report(g, n);
        return handled(g);
    }
    if (!is_carried_code(at) && at != s.current_room) {
        say(g, "You aren't carrying that!");
        return handled(g);
    }
    if (n == obj::kSmallBag) {
        g.con.say(s.object_description[n], 11);
        // The kept count opens the list, but the names come from the locations. The bag returns
        // here and so never reaches the condition report.
        if (s.bag_count > 0) {
            say(g, "Bag contains:");
            for (int m = 7; m <= 299; ++m)
                if (s.object_location[m] == loc::kInBag) g.con.say("  " + s.object_name[m], 7);
        }
        return handled(g);
    }
    if (at == loc::kWieldedCursed) {
        // The power is cleared before the attack line below prints it, so a cursed weapon shows 0
        // even if the inventory has not been listed since it was wielded.
        s.object_power[n] = 0;
        s.cursed_weapon = static_cast<int16_t>(n);
    }
    g.con.say(s.object_description[n], 11);
    if (at == loc::kWielded || at == loc::kWieldedCursed) {
        g.con.put("Attack power:", 12);
        g.con.say(msg_num(s.object_power[n]), 7);
    }
    if (gets_condition_report(n)) condition_report(g, n);
    return handled(g);
}

// The tests run in a fixed order: scroll, tongue, book, map, book again, journal. The book's first
// test fails during quest 13, so in that quest a carried map is read ahead of it, and the second
// test gives the recipe only when there is no map.
Flow read_verb(Game& g) {
    GameState& s = g.s;
    if (s.faldor_addressed) {
        faldor(g, "Faldor reports, ", to_player(g, "'I can't seem to read it,", ".'"));
        return handled(g);
    }
    // Whatever was named, the first readable thing on hand is what gets read.
    if (s.carried(kScroll)) {
        say(g, "The scroll reads:'Your destiny lies within.'");
    } else if (s.carried(kTongue)) {
        say(g, "It's a vague tongue.");
    } else if (s.carried(kBook) && s.quest_number != 13) {
        say(g, "The book reads:");
        g.con.newline();
        say(g, "To make a powerful spell, type 'mix batch' in Pops' house.");
    } else if (s.carried(obj::kMap)) {
        for (int i = 13; i <= 27; ++i) {
            put(g, s.alias_texts[static_cast<size_t>(i)]);
            const int col = g.con.screen().cursor_col();
            // Moves to the start of the next zone, even from a zone's first column. From column 20
            // the next start is 29, so 9 blanks follow; from column 60 it would be 71, whose zone
            // ends past column 80, so the number goes on a new line.
            const int zone = ((col - 1) / kPrintZone + 1) * kPrintZone + 1;
            if (zone + kPrintZone > 80) g.con.newline();
            else put(g, std::string(static_cast<size_t>(zone - col), ' '));
            say(g, msg_num(i));
        }
    } else if (s.carried(kBook)) {
        say(g, "The book reads:");
        g.con.newline();
        for (const char* line : {"2 tbs. brown sugar", "1/4 pinch of salt", "2 full yeasts",
                                 "Set oven to 465 degrees. Let bake 10 minutes until golden brown.", "..."})
            say(g, line);
    } else if (s.carried(kJournal)) {
        say(g, "The Journal reads:");
        g.con.newline();
        say(g, "'I shall take the castle by force at dawn.'");
    } else {
        say(g, "You read it with little interest.");
    }
    return handled(g);
}

// Tries the rope's climbs first, then leaves the line to a room script if one takes it, and only
// then gives the general answer. Returning Flow::Next prints nothing and does not mark the turn as
// handled.
Flow use_line(Game& g) {
    GameState& s = g.s;
    const std::string& line = s.command_line;
    const bool rope = s.carried(kRope), hook = s.carried(kHook);
    // The length test comes first because the subtraction would wrap round on a line shorter than
    // four characters.
    const bool ends_with_rope = line.size() >= 4 && line.compare(line.size() - 4, 4, "rope") == 0;
    // The climbs move the player without describing the new room; the next look does.
    if (ends_with_rope && rope) {
        // Going down from here needs the rope alone; the climbs from 27 and 385 need the hook too.
        if (s.current_room == 159) {
            say(g, "(Descend) You use the rope to enter the well...");
            s.current_room = 240;
            return handled(g);
        }
        if (s.current_room == 27 && hook) {
            say(g, "You swing the rope and the grappling hook catches on a branch.");
            say(g, "You climb up...");
            s.current_room = 37;
            return handled(g);
        }
        if (s.current_room == 385 && hook) {
            say(g, "You throw the rope up against the wall and it catches!");
            say(g, "You climb up...");
            s.current_room = 400;
            return handled(g);
        }
        // Reached in room 27 only without the hook, since the climb above has already returned.
        if (s.current_room == 27) {
            say(g, "You need a grappling hook!");
            return handled(g);
        }
    }
    // The hint for room 385 needs the exact line. Another line that ends in "rope" goes on to the
    // scripts and the general answer.
    if (line == "use rope" && s.current_room == 385 && rope && !hook) {
        say(g, "You need a grappling hook!");
        return handled(g);
    }
    // "use orb" and the like are room scripts' lines: they are theirs to answer.
    if (any_script_takes(s, line)) return Flow::Next;
    say(g, "What you expected did not happen.");
    return handled(g);
}

Flow use_verb(Game& g) {
    GameState& s = g.s;
    if (s.faldor_addressed) {
        faldor(g, "Faldor says, ", to_player(g, "'But I lack agility,", "!'"));
        return handled(g);
    }
    const int n = s.matched_object;
    // The code must be exactly kCarried, so a wielded or worn thing is refused too. The number is
    // checked first because it is used as an index.
    if (!valid_object(n) || s.object_location[n] != loc::kCarried) {
        say(g, "You aren't carrying that to use!");
        return handled(g);
    }
    if (n == kRope && s.current_room == 27 && s.carried(kHook)) {
        s.current_room = 37;
        g.con.say("You climb the rope upwards...", 11);
        // This path does not go through handled(), so it sets the mark itself; end_of_turn answers
        // "Pardon me?" when it finds 0. Unlike the climbs in use_line, it asks for the new room to
        // be presented at once.
        s.turn_handled = 1;
        return Flow::PresentRoom;
    }
    if (n == kHolywater && s.current_room == 8 && s.object_location[kVampire] == 8) {
        s.object_location[n] = loc::kShopStock;
        // The count has to follow the change of location, because list_inventory trusts a kept 0
        // and stops before recounting.
        s.carried_count = wrap16(s.carried_count - 1);
        g.con.say("You use the Holywater and the vampire recoils in horror!", 11);
        put(g, "The Vampire bellows, ");
        g.con.say(to_player(g, "You've won this round,", "!'"), 12);
        // The new location also makes the test above fail from now on, so the kill is not counted
        // twice while the vampire stays there.
        s.object_location[kVampire] = loc::kDead;
        s.kills = wrap16(s.kills + 1);
        return handled(g);
    }
    say(g, "Nothing happens.");
    return handled(g);
}

}  // namespace ostrel
