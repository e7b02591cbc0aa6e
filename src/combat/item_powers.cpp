// The weapons and items with powers of their own that the player fights with, and the creatures' own attacks.
#include <string>

#include "combat/fight.h"
#include "combat/fight_round.h"
#include "common/numbers.h"
#include "economy/character.h"
#include "game/game.h"
#include "persist/character_files.h"
#include "world/data_layout.h"
#include "world/objects.h"

namespace ostrel {

// The items with powers in their order, then the dodge; `restart` when a weapon glows and the
// attack starts over with roll 20.
Next Fight::item_powers(int& r, bool& restart) {
    GameState& s = s_;
    const long long L = s.level;
    const bool worn = true;
    // Reads as has(n, worn) or has(n, !worn) for wielded. A cursed weapon has another location
    // code, so it shows none of its powers.
    auto has = [&](int n, bool want_worn) { return at(n, want_worn ? loc::kWorn : loc::kWielded); };
    // A weapon that glows once a fight starts the attack over with roll 20.
    auto glows = [&](int n, int16_t& used, const char* text, int colour) {
        // The used flag belongs to the round, so a second roll of 31 to 38 in a counter falls
        // through to the later powers instead of glowing again.
        if (!has(n, !worn) || !in(r, 31, 38) || used) return false;
        con_.say(text, colour);
        used = 1;
        r = 20;
        restart = true;
        return true;
    };
    // Returns at once, so a worn ring replaces the shroud's weakening, the graze and the dodge on
    // these rolls. At level 6 it deals 54.
    if (has(obj::kRing, worn) && in(r, 24, 27)) {
        con_.put("Your RING pulsates! A flash of ", 14);
        con_.put("orange", 6);
        con_.say(" fire strikes " + name() + "!", 14);
        damage(9 * L);
        return Next::On;
    }
    if (has(obj::kSlayer, !worn) && in(r, 28, 30)) {
        con_.say("Your SLAYER vibrates with a low hum!", 13);
        if (r == 30) {
            con_.say("The " + name() + " is pounded into submission!", 13);
            opp_hp() = 0;
            // A 40 lies outside 27 to 38, the rolls for which end_of_round lifts a fallen opponent
            // back to 1 hit point, so this kill stands.
            r = 40;
        }
    }
    if (has(obj::kGlowball, !worn) && in(r, 39, 41)) {
        con_.say("Your GLOWBALL splits in pieces! It hammers " + name() + "!", 10);
        // Halves first, then subtracts: 1000 hit points at level 5 with a power of 3 become 500 -
        // 120 = 380.
        opp_hp() = to_i16(opp_hp() / 2.0);
        damage(8 * L * s.object_power[obj::kGlowball]);
    }
    if (glows(obj::kBroadsword, s.broadsword_used, "Your BROADSWORD glows!", 12)) return Next::On;
    if (has(obj::kShroud, worn) && in(r, 24, 27)) {
        con_.say("The SHROUD emits a holy light! The " + name() + " is weakened!", 6);
        int16_t& power = s.object_power[opp_];
        power = to_i16(power / 3.0);
        // The weakening is written to the creature's record and lasts beyond this blow. A power of
        // 1 divides down to 0 and is put back to 1, and its hit points are quartered instead: 400
        // become 100.
        if (power == 0) {
            power = 1;
            opp_hp() = to_i16(opp_hp() / 4.0);
        }
    }
    // Also reached after a glow, since the restarted attack comes through here with roll 20.
    if (has(obj::kShroud, worn) && in(r, 20, 22)) {
        con_.say("The SHROUD glows and you feel warm!", 14);
        const int n = g_.rng.draw(75);
        con_.say("You just regained" + msg_num(n) + "hit points.", 11);
        add32(s.hit_points, n);
        if (s.hit_points > s.max_hit_points) s.hit_points = s.max_hit_points;
    }
    if (has(obj::kDisc, worn) && in(r, 31, 38)) {
        con_.say("The DISC OF ATHENS drains " + name() + "'s life!", 9);
        opp_hp() = to_i16(opp_hp() / 2.0);
    }
    // Placed after the disc, so a worn disc halves the opponent before the mace restarts the
    // attack, while the broadsword's glow returns before the disc is tried.
    if (glows(obj::kHolyMace, s.mace_used, "Your HOLY MACE shimmers!", 10)) return Next::On;
    if (has(obj::kSoulblade, !worn) && in(r, 31, 38)) {
        con_.say("The SOULBLADE emits a hallow ring!", 4);
        con_.say("The " + name() + " is paralyzed with fear!", 13);
        con_.say("It runs away!", tc());
        // The opponent is moved, not killed: Next::Over ends the fight with no award, loot or kill
        // count.
        s.object_location[opp_] = wrap16(s.current_room + 1);
        return Next::Over;
    }
    if (has(obj::kFiresword, !worn) && in(r, 36, 38)) {
        con_.say("Your FIRESWORD comes to life!", 12);
        con_.say("It shoots lethal flames at " + name() + "!", 4);
        damage(30 * L);
    }
    if (has(obj::kGomensword, !worn) && in(r, 36, 38)) {
        con_.say("Your GOMENSWORD glows!", 10);
        con_.say("Bolts of electricity hit " + name() + "!", 9);
        damage(25 * L);
    }
    if (has(obj::kClaymore, !worn) && r > 27) {
        con_.put("The CLAYMORE says, ", 10);
        con_.say(s.alias_texts[static_cast<size_t>(27 + g_.rng.draw(14))], 14);
    }
    // Only the message depends on this; damage done above on the same roll stands, as with the
    // firesword's 30 * 4 = 120 at level 4.
    if (r >= 27) {
        con_.say("The " + name() + " dodges your attack.", tc());
    } else if (in(r, 24, 26)) {
        con_.say("You graze the skin of " + name() + "!", 14);
        damage(5 * L);
    }
    return Next::On;
}

// The creature's own attacks; false when its ordinary blow does not follow.
bool Fight::creature_special(int c) {
    GameState& s = s_;
    const long long S = s.object_power[opp_];
    const long long A = s.armour_class;
    const long long L = s.level;
    if (opp_ == obj::kLightningCaller && c == 5) {
        con_.say("The " + name() + " utters 'Exlom Denam!'", 12);
        con_.say("A bolt of lightning strikes down from the heavens!", 12);
        // With S = 50 and A = 30 the bolt costs 120, and returning false keeps the ordinary blow
        // from following.
        add32(s.hit_points, -S - 100 + A);
        return false;
    }
    if (opp_ == obj::kSentryChief && c == 8) {
        con_.say("The " + name() + " raises his fist!", 6);
        con_.say("The ground shakes violently!", 12);
        // Halves what is left before the ordinary blow of the same roll is taken off as well.
        s.hit_points = static_cast<int32_t>(round_half_even(s.hit_points / 2.0));
    } else if (in(opp_, obj::kSentryA, obj::kSentryD) && c == 9) {
        // The range test relies on the four sentries having consecutive object numbers.
        con_.say("The " + name() + " charges you!", 13);
        con_.say("You are injuried badly!", 13);
        add32(s.hit_points, -20 * L);
    } else if (opp_ == obj::kVampire && c == 10) {
        con_.say("The " + name() + " digs its fangs into your neck!", 11);
        add32(s.hit_points, -20 * L);
        return false;
    } else if (opp_ == obj::kVampire && c == 11) {
        con_.say("The " + name() + " gazes into your soul!", 11);
        con_.say("All of your equipment vanishes!", 11);
        // This zeroes armour_class, and ordinary_blow reads it afresh, so the blow that follows
        // lands unarmoured: S = 10 costs 60 + 28 = 88.
        lose_equipment(g_);
    } else if (opp_ == obj::kDemon && c == 11 && s.weapon_in_use != 0 && at(s.weapon_in_use, loc::kWielded)) {
        con_.say("The " + name() + " utters 'Cursum Armas!'", 11);
        con_.say("Your weapon vibrates oddly!", 11);
        const int w = s.weapon_in_use;
        s.object_location[w] = loc::kWieldedCursed;
        s.cursed_weapon = static_cast<int16_t>(w);
        s.cursed_weapon_power = s.object_power[w];
        s.object_power[w] = 0;
        // The note the curse leaves: the weapon's power before it, and every weapon's now.
        g_.files.write(kWeaponPowerFile, layout::write_file(layout::weap_dat(), s));
    } else if (opp_ == obj::kDisarmer && c == 12) {
        con_.say("The " + name() + " utters 'Venom Farnum!'", 10);
        con_.say("A small hand emerges and disarms you!", 10);
        return false;
    } else if (opp_ == obj::kSoulDrawer && c == 15) {
        con_.say("The " + name() + " raises his fist and draws your soul from your body!", 9);
        // Takes effect at the player's next attack and lasts until player_attack sees a roll of 19
        // or more. The ordinary blow still follows the 200 lost here.
        s.dumbfounded = 1;
        add32(s.hit_points, -200);
    } else if (opp_ == obj::kKestel && (c == 14 || c == 19)) {
        // On 19 a following Faldor with hit points left steps in first, so the slam reaches the
        // player only on 14. At level 4 it costs 140, plus the ordinary blow.
        con_.say("Kestel grabs you!", 11);
        con_.say("He slams you hard with a body slam!", 12);
        add32(s.hit_points, -35 * L);
    }
    return true;
}

}  // namespace ostrel
