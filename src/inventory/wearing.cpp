/*
 * Moves weapons and armour between locations for the player or Faldor, and adjusts the armour
 * class and weapon power to match. A verb handler takes the object from matched_object, walks a
 * ladder of refusals where the first match answers, and changes object_location only when none
 * applies. Wield, unwield and remove pass a valid object to a separate Faldor function, while wear
 * serves both wearers through a set of location codes. The armour class is a running total that
 * single moves adjust and a wear-all run sums afresh. Rust and the curse have location codes of
 * their own, so ordinary removing and unwielding don't match them.
 */
#include "inventory/wearing.h"

#include <string>

#include "common/numbers.h"
#include "inventory/object_kinds.h"
#include "inventory/voice.h"
#include "world/objects.h"
#include "world/rooms.h"
#include "world/strings.h"

namespace ostrel {

using namespace inv;

namespace {

// The value unwield_faldor leaves in Faldor's own object_power entry once his hand is empty.
constexpr int16_t kFaldorBarePower = 3;

// The location codes of one wearer: the player or Faldor.
struct Codes {
    // wear_verb picks one set at its start, and the same checks and moves then serve either
    // wearer.
    int16_t carried, wielded, worn;
};
constexpr Codes kPlayerCodes{loc::kCarried, loc::kWielded, loc::kWorn};
constexpr Codes kFaldorCodes{loc::kFaldorCarried, loc::kFaldorWielded, loc::kFaldorWorn};

// Kinds of which only one piece can be worn: {first, second}.
constexpr int kExclusivePairs[][2] = {{22, 139}, {23, 24}, {34, 140}};
// Wearing the first takes the second off: tested in this order.
constexpr int kReplacements[][2] = {{140, 149}, {26, 147}, {149, 140}, {149, 34}, {147, 26}, {34, 149}};

// Returns a reference, so assigning to the result writes straight into the object_power table.
int16_t& faldor_power(GameState& s) { return s.object_power[obj::kFaldor]; }

// The pair refusal: the pair's `worn_index` member is worn and the other one is asked for.
bool pair_blocks(const GameState& s, int n, int16_t worn, int worn_index) {
    // With worn_index 0, asking for 139 while 22 is worn matches the first pair; with worn_index
    // 1, asking for 22 while 139 is worn does. wear_verb needs both calls to cover a pair.
    for (const auto& p : kExclusivePairs)
        if (n == p[1 - worn_index] && s.object_location[p[worn_index]] == worn) return true;
    return false;
}

Flow wield_faldor(Game& g, int n) {
    GameState& s = g.s;
    const int16_t at = s.object_location[n];
    if (!is_weapon(n)) {
        faldor(g, "Faldor complains, ", to_player(g, "'I can't wield that,", "!'"));
    } else if (at == loc::kFaldorWielded) {
        faldor(g, "Faldor says, ", "'But I'm already wielding that!'");
    } else if (at == loc::kFaldorWorn) {
        say(g, "Faldor shakes his head. 'I can't wield armor.'");
    } else if (at == loc::kInBag) {
        faldor(g, "Faldor says, ", to_player(g, "'But it's in the bag,", ".'"));
    } else if (at != loc::kFaldorCarried) {
        faldor(g, "Faldor says, ", to_player(g, "'But I'm not carrying that,", ".'"));
    } else {
        // Faldor holds one weapon at a time: any object from 7 to 299 already in his hand ends the
        // command, and the requested one stays carried.
        for (int m = 7; m <= 299; ++m)
            if (s.object_location[m] == loc::kFaldorWielded) {
                faldor(g, "Faldor reports, ", "'I'm wielding something already.'");
                return handled(g);
            }
        s.object_location[n] = loc::kFaldorWielded;
        say(g, "Faldor wields " + s.object_name[n] + ".");
        faldor(g, "Faldor says, ", "'Ok.'");
    }
    return handled(g);
}

Flow unwield_faldor(Game& g, int n) {
    GameState& s = g.s;
    const int16_t at = s.object_location[n];
    // kWieldedCursed is also a state of the player's weapon in wield_verb. It is tested ahead of
    // the weapon check, so a cursed weapon gets this answer whatever is_weapon says.
    if (at == loc::kWieldedCursed) {
        say(g, "That cannot be unwielded.");
    } else if (!is_weapon(n)) {
        faldor(g, "Faldor reports, ", to_player(g, "'I cannot unwield that,", "!'"));
    } else if (at == loc::kFaldorCarried) {
        faldor(g, "Faldor says, ", to_player(g, "'But I'm not wielding that,", "!'"));
    } else if (at == loc::kFaldorWorn) {
        faldor(g, "Faldor reports, ", "'I cannot unwield armor.'");
    } else if (at == loc::kInBag) {
        faldor(g, "Faldor says, ", to_player(g, "'But it's in the bag,", ".'"));
    } else if (at != loc::kFaldorWielded) {
        faldor(g, "Faldor complains, ", to_player(g, "'But I'm not carrying that,", "!'"));
    } else {
        s.object_location[n] = loc::kFaldorCarried;
        faldor_power(s) = kFaldorBarePower;
        say(g, "Faldor unwields " + s.object_name[n] + ".");
        faldor(g, "Faldor says, ", "'Ok.'");
    }
    return handled(g);
}

Flow remove_faldor(Game& g, int n) {
    GameState& s = g.s;
    const int16_t at = s.object_location[n];
    if (!is_armour(n)) {
        faldor(g, "Faldor says, ", to_player(g, "'That cannot be removed,", "!'"));
    } else if (at == loc::kFaldorCarried) {
        faldor(g, "Faldor says, ", "'I'm not wearing that!'");
    } else if (at == loc::kInBag) {
        faldor(g, "Faldor says, ", "'But it's in the bag!'");
    } else if (at != loc::kFaldorWorn) {
        faldor(g, "Faldor complains, ", "'But I'm not wearing that!'");
    } else {
        s.object_location[n] = loc::kFaldorCarried;
        // The piece's hit points are read now, not remembered from when it was put on, so the
        // difference can fall below zero. A class of 4 less a piece of 6 gives -2, which is stored
        // as 0.
        s.faldor_armour_class = wrap16(s.faldor_armour_class - s.object_hit_points[n]);
        if (s.faldor_armour_class < 0) s.faldor_armour_class = 0;
        g.con.say("Faldor removes " + s.object_name[n] + ".", 11);
        faldor(g, "Faldor says, ", "'Ok.'");
        g.con.say("Faldor's armor class is now:" + msg_num(s.faldor_armour_class), 13);
    }
    return handled(g);
}

// Puts on what is at hand in a fixed order of object numbers, takes the weaker half of a clashing
// pair off again, and then sums what is still worn. Clearing the class first in the silent run
// means that armour_rusted alone decides the test below.
void run_wear_all(Game& g, bool silent) {
    GameState& s = g.s;
    const int16_t colour = s.text_colour;
    if (silent) {
        s.text_colour = 0;
        s.armour_class = 0;
    }
    // Both conditions count: a rusted flag with a class above 0 doesn't stop a spoken run. The
    // silent run must restore the colour here too, because it leaves without reaching the end.
    if (s.armour_class <= 0 && s.armour_rusted) {
        if (silent) s.text_colour = colour;
        else g.con.say("Your armor is rusted and useless!", 11);
        return;
    }
    // The fixed values go in before any piece is put on, so the sum at the end is taken with them
    // in place.
    write_fixed_armour_values(s);
    bool changed = false;
    // A piece that isn't at hand is skipped without a word, so the loops can run over whole number
    // ranges.
    auto wear = [&](int n, const std::string& text) {
        if (!on_hand(s, n)) return;
        s.object_location[n] = loc::kWorn;
        say(g, text);
        changed = true;
    };
    auto wear_named = [&](int n) { wear(n, "You wear " + s.object_name[n] + "."); };

    for (int n = 20; n <= 27; ++n) wear_named(n);
    if (on_hand(s, 34)) {  // the boots alone do not count as a change
        s.object_location[34] = loc::kWorn;
        say(g, "You wear boots.");
    }
    // Object 140 has not had its turn yet, so if it is worn here it was on before this run, and
    // the boots just put on come off again.
    if (worn(s, 34) && worn(s, 140)) {
        s.object_location[34] = loc::kCarried;
        say(g, "You remove boots.");
    }
    // This must come before 140 and 149 are put on: afterwards they would no longer be at hand,
    // and the test would miss them.
    if (worn(s, 34) && (on_hand(s, 140) || on_hand(s, 149))) {
        s.object_location[34] = loc::kCarried;
        say(g, "Your boots (worn) are weaker than other boots carried.");
    }
    wear_named(139);
    wear_named(140);
    for (int n = 167; n <= 182; ++n) wear_named(n);
    for (int n : {145, 146, 147, 149}) wear_named(n);
    // Clashes are settled after everything is on. With 22 and 139 both at hand, both go on above
    // and 22 returns to the carried things here, so only 139 enters the sum.
    if (worn(s, 22) && worn(s, 139)) {
        s.object_location[22] = loc::kCarried;
        say(g, "You remove " + s.object_name[22] + " and wear " + s.object_name[139] + ".");
    }
    if (worn(s, 23) && worn(s, 24)) {
        s.object_location[23] = loc::kCarried;
        say(g, "You remove " + s.object_name[23] + " and wear " + s.object_name[24] + ".");
    }
    if (worn(s, 26) && worn(s, 147)) {
        s.object_location[26] = loc::kCarried;
        say(g, "Your shield (worn) is weaker than Disc of Athens.");
        changed = true;
    }
    // With both at hand, 140 goes on first and 149 later; 140 then comes off and 149 stays.
    if (worn(s, 140) && worn(s, 149)) {
        s.object_location[140] = loc::kCarried;
        say(g, "You remove " + s.object_name[140] + ".");
        changed = true;
    }
    // The total is built from the worn pieces and replaces the old class, so earlier drift in the
    // running figure does not survive. The range up to 182 takes in every number handled above.
    long sum = 0;
    for (int n = 7; n <= 182; ++n)
        if (worn(s, n)) sum += armour_value(s, n);
    s.armour_class = wrap16(sum);
    // The closing lines name their own colours instead of using text_colour, so the silent run has
    // to return before them.
    if (silent) {
        s.text_colour = colour;
        return;
    }
    g.con.say("Ok.", 14);
    if (changed) g.con.say("Armor class:" + msg_num(s.armour_class), 11);
}

// Three separate ladders, for armour class, weapon power and experience; each tests upwards, so a
// branch only needs its upper limit. An armour class of 8 is "well armored" and 9 is already
// "excellent".
void rate(Game& g) {
    const GameState& s = g.s;
    const int ac = s.armour_class;
    if (ac < 6) g.con.say("You wear little armor.", 15);
    else if (ac <= 8) g.con.say("You are well armored.", 14);
    else if (ac <= 14) g.con.say("You wear excellent armor!", 10);
    else if (ac <= 22) g.con.say("OUTSTANDING armor!", 10);
    else g.con.say("INCREDIBLE armor!", 12);

    const int wp = s.weapon_power;
    if (wp < 3) g.con.say("You are weak.", 15);
    else if (wp <= 5) g.con.say("You are quite tough.", 14);
    else if (wp <= 9) g.con.say("You are very strong!", 10);
    else if (wp <= 15) g.con.say("You are POWERFUL!", 10);
    else g.con.say("You are THOR-like!", 12);

    // Experience from 100000 to 999999 prints no line of its own; the resource text starts at
    // 1000000.
    const int32_t xp = s.experience;
    if (xp < 10000) g.con.say("Your memory is small.", 10);
    else if (xp < 25000) g.con.say("Your memory is good.", 14);
    else if (xp < 50000) g.con.say("Your memory is AMAZING!", 10);
    else if (xp < 100000) g.con.say("Your memory is second to none!", 10);
    else if (xp > 999999) print_resource_text(g, 11112, 12);
}

}  // namespace

Flow wield_verb(Game& g) {
    GameState& s = g.s;
    const int n = s.matched_object;
    // The number is checked before Faldor's branch and before it is used as an index, so
    // wield_faldor can index with it directly.
    if (!valid_object(n)) {
        say(g, "That cannot be wielded.");
        return handled(g);
    }
    if (s.faldor_addressed) return wield_faldor(g, n);
    const int16_t at = s.object_location[n];
    if (!is_weapon(n)) {
        say(g, "That cannot be wielded.");
    } else if (at == loc::kWielded || at == loc::kWieldedCursed) {
        say(g, "You are already wielding it!");
    } else if (at == loc::kWorn) {
        say(g, "Armor cannot be wielded.");
    } else if (at == loc::kInBag) {
        say(g, "You must take it out of the bag first!");
    } else if (at != loc::kCarried) {
        say(g, "You're not carrying that!");
    } else {
        // Zero can mean "none" because the scan starts at 7. A cursed weapon fills the hand as
        // well, and if several match, the highest number is the one named.
        int already = 0;
        for (int m = 7; m <= 299; ++m)
            if (s.object_location[m] == loc::kWielded || s.object_location[m] == loc::kWieldedCursed) already = m;
        if (already) {
            g.con.put("THOR notes you are already wielding: ", 13);
            g.con.put(s.object_name[already], 11);
            put(g, " ");
            g.con.say("(wielded)", 12);
            g.con.newline();
            g.con.say("Of course, he could always be wrong I suppose.", 10);
            return handled(g);
        }
        s.object_location[n] = loc::kWielded;
        say(g, "You wield " + s.object_name[n] + ".");
        // The weapon's power is copied at this moment, so a later change to object_power does not
        // reach weapon_power by itself.
        s.weapon_power = s.object_power[n];
        s.wielding_flag = 1;
    }
    return handled(g);
}

Flow unwield_verb(Game& g) {
    GameState& s = g.s;
    const int n = s.matched_object;
    if (!valid_object(n)) {
        say(g, "That cannot be unwielded.");
        return handled(g);
    }
    if (s.faldor_addressed) return unwield_faldor(g, n);
    const int16_t at = s.object_location[n];
    if (!is_weapon(n)) {
        say(g, "That cannot be unwielded.");
    } else if (at == loc::kCarried) {
        say(g, "You're not wielding it!");
    } else if (at == loc::kWorn) {
        say(g, "Armor cannot be unwielded.");
    } else if (at == loc::kInBag) {
        say(g, "Take it out of the bag first.");
    } else if (at != loc::kWielded) {  // a cursed weapon stays in the hand
        say(g, "You're not carrying that!");
    } else {
        s.object_location[n] = loc::kCarried;
        say(g, "You unwield " + s.object_name[n] + ".");
        // An empty hand counts as power 1, which rate() reports as "You are weak."
        s.weapon_power = 1;
        s.wielding_flag = 0;
    }
    return handled(g);
}

Flow wear_verb(Game& g) {
    GameState& s = g.s;
    const int n = s.matched_object;
    const bool f = s.faldor_addressed != 0;
    const Codes c = f ? kFaldorCodes : kPlayerCodes;
    // is_armour is asked only for a valid number, since the || stops at the first failure.
    if (!valid_object(n) || !is_armour(n)) {
        if (f) faldor(g, "Faldor complains, ", to_player(g, "'I can't wear that,", "!'"));
        else say(g, "That cannot be worn!");
        return handled(g);
    }
    auto refuse_pair = [&] {
        if (f) faldor(g, "Faldor says, ", "'But I'm wearing a stronger type of " + s.object_name[n] + "!'");
        else say(g, "You are already wearing a type of '" + s.object_name[n] + "'!");
        return handled(g);
    };
    const int16_t at = s.object_location[n];
    // Rust stops the player alone; Faldor can still put pieces on while armour_rusted is set.
    if (!f && s.armour_rusted) {
        g.con.say("Your armor is rusted and useless!", 11);
        return handled(g);
    }
    if (at == c.worn) {
        if (f) faldor(g, "Faldor says, ", "'I'm already wearing that!'");
        else say(g, "You're already wearing it!");
        return handled(g);
    }
    // The two pair checks stand on either side of the bag check, which decides the answer. With 22
    // worn and 139 in the bag, the pair refusal comes first; with 139 worn and 22 in the bag, the
    // bag is mentioned.
    if (pair_blocks(s, n, c.worn, 0)) return refuse_pair();
    if (at == loc::kInBag) {
        if (f) faldor(g, "Faldor says, ", "'But it's in the bag!'");
        else say(g, "Take it out of the bag first!");
        return handled(g);
    }
    if (pair_blocks(s, n, c.worn, 1)) return refuse_pair();
    if (at != c.carried) {
        if (f) faldor(g, "Faldor says, ", to_player(g, "'But I'm not carrying that,", "!'"));
        else say(g, "You're not carrying that!");
        return handled(g);
    }
    int16_t& ac = f ? s.faldor_armour_class : s.armour_class;
    // Wearing 149 matches two rows, so 140 and then 34 are tested. The removed piece goes back to
    // the wearer's own carried code.
    for (const auto& r : kReplacements) {
        if (n != r[0] || s.object_location[r[1]] != c.worn) continue;
        const int off = r[1];
        s.object_location[off] = c.carried;
        // The removed piece is subtracted before the fixed values are rewritten and the new one is
        // added after, so the two may be valued on different terms. The floor of 0 below applies
        // once, to the final result.
        ac = wrap16(ac - (f ? s.object_hit_points[off] : armour_value(s, off)));
        say(g, (f ? "Faldor removes " : "You remove ") + s.object_name[off]);
    }
    write_fixed_armour_values(s);
    s.object_location[n] = c.worn;
    ac = wrap16(ac + (f ? s.object_hit_points[n] : armour_value(s, n)));
    if (ac < 0) ac = 0;
    if (f) {
        g.con.say("Faldor wears " + s.object_name[n] + ".", 11);
        faldor(g, "Faldor says, ", "'Ok.'");
        g.con.say("Faldor's armor class:" + msg_num(ac), 13);
    } else {
        say(g, "You wear " + s.object_name[n] + ".");
        g.con.say("Armor class:" + msg_num(ac), 11);
    }
    return handled(g);
}

Flow remove_verb(Game& g) {
    GameState& s = g.s;
    const int n = s.matched_object;
    if (!valid_object(n)) {
        say(g, "That cannot be removed!");
        return handled(g);
    }
    if (s.faldor_addressed) return remove_faldor(g, n);
    const int16_t at = s.object_location[n];
    if (!is_armour(n)) {
        say(g, "That cannot be removed!");
    } else if (at == loc::kCarried) {
        say(g, "You're not wearing it!");
    } else if (at == loc::kInBag) {
        say(g, "Take it out of the bag first.");
    } else if (at == loc::kWornRusted) {
        say(g, "Rusted armor cannot be removed.");
    } else if (at != loc::kWorn) {
        say(g, "You're not wearing that!");
    } else {
        // No lower bound: a fixed value raised since the piece went on can take it below 0.
        s.object_location[n] = loc::kCarried;
        s.armour_class = wrap16(s.armour_class - armour_value(s, n));
        say(g, "You remove " + s.object_name[n] + ".");
        g.con.say("Armor class is now:" + msg_num(s.armour_class), 11);
    }
    return handled(g);
}

void wear_all(Game& g) { run_wear_all(g, false); }
void wear_all_silently(Game& g) { run_wear_all(g, true); }

Flow wear_all_line(Game& g) {
    wear_all(g);
    return handled(g);
}

// Subtracts piece by piece, then sets the class to exactly 0 if anything came off. With nothing
// worn, the class is left as it was.
Flow remove_all_line(Game& g) {
    GameState& s = g.s;
    bool any = false;
    for (int n = obj::kFirstThing; n <= obj::kLastWorldThing; ++n) {
        if (!worn(s, n)) continue;
        s.object_location[n] = loc::kCarried;
        s.armour_class = wrap16(s.armour_class - armour_value(s, n));
        say(g, "You remove " + s.object_name[n] + ".");
        any = true;
    }
    if (!any) {
        say(g, "No armor!");
    } else {
        s.armour_class = 0;
        say(g, "Ok.");
    }
    return handled(g);
}

Flow stats_line(Game& g) {
    // Outside the rating room the line is not consumed: Flow::Next is returned and nothing is
    // printed.
    if (g.s.current_room != rooms::kRating) return Flow::Next;
    rate(g);
    return handled(g);
}

void rust_armour(Game& g) {
    GameState& s = g.s;
    s.armour_class = 0;
    s.rust_counter = 0;
    for (int n = obj::kFirstThing; n <= obj::kLastWorldThing; ++n)
        if (worn(s, n)) s.object_location[n] = loc::kWornRusted;
    // The flag outlasts the pieces: wear_verb refuses the player while it is set, and so does
    // wear-all as long as the class is not above 0.
    s.armour_rusted = 1;
    g.con.say("Your armor begins to rust.", 14);
}

bool lift_curse(Game& g) {
    GameState& s = g.s;
    // The recorded number is used only if it lies in 7 to 299 and that object is still in the
    // cursed state. The range test comes first because the number is then used as an index.
    int n = s.cursed_weapon;
    // A weapon cursed in a fight and never listed since was not recorded: find it.
    if (n < 7 || n > 299 || s.object_location[n] != loc::kWieldedCursed) {
        n = 0;
        for (int m = 7; m <= 299; ++m)
            if (s.object_location[m] == loc::kWieldedCursed) n = m;
    }
    if (n == 0) return false;
    s.object_location[n] = loc::kWielded;
    // Base powers exist only up to kBasePowerMax; a weapon above that keeps its present power.
    if (n <= kBasePowerMax) s.object_power[n] = s.base_power[n];
    s.cursed_weapon = 0;
    say(g, "The curse has worn off...");
    return true;
}

}  // namespace ostrel
