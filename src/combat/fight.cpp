/*
 * Plays out a melee round by round until it yields a Flow for the command loop. A round runs from
 * the key to the weapon, the allies' blows, the player's blow with item powers and slingshot, then
 * the opponent's death or its attack. Next carries the outcome between steps of the player's
 * attack, while an empty optional asks for another round. Hit points, powers and locations live in
 * the shared GameState, so damage outlasts the fight. Later steps read attack_roll again, so a
 * step that changes the roll has to store it.
 */
#include "combat/fight.h"

#include <optional>
#include <span>
#include <string>

#include "combat/allies.h"
#include "combat/bands.h"
#include "combat/fight_round.h"
#include "combat/spells.h"
#include "common/numbers.h"
#include "economy/character.h"
#include "game/game.h"
#include "persist/kill_history.h"
#include "shell/sound.h"
#include "world/objects.h"
#include "world/rooms.h"

namespace ostrel {

namespace {

// The player's blow by its roll (below 4 a miss, said before these).
constexpr StrikeBand kPlayerBlows[] = {
    {4, 7, "You strike a glancing blow.", 14, 1, 0, 7, nullptr},
    {8, 11, "You land a solid blow!", 9, 2, 0, 12, nullptr},
    {12, 15, "WOW! You slashed % hard!", 12, 5, 0, 60, nullptr},
    {16, 19, "A THOR-LIKE blow! The % is crushed into pieces!", 10, 8, 0, 90, "clash.mp3"},
    {20, 20, "INCREDIBLE BLOW! The % is destroyed!", 11, 40, 0, 125, nullptr},
    {21, 21, "The % deflects your blow.", kTextColourBand, 0, 0, 0, nullptr},
    {22, 22, "Your weapon dents %'s armor", 14, 0, 5, 2, nullptr},
    {23, 23, "CRUSHING BLOW! The % is smashed into atoms!", 13, 65, 0, 500, nullptr},
};

// The creature's ordinary blow by its roll.
constexpr BlowBand kCreatureBlows[] = {
    {4, 7, "The % strikes a glancing blow!", 14, 3, 0, -1, false},
    {8, 11, "The % lands a solid blow!", 9, 6, 28, 1, false},
    {12, 15, "WOW! The % slashed you hard!", 12, 8, 45, 1, false},
    {16, 19, "The % strikes a THOR-LIKE blow!", 10, 10, 60, 1, true},
    {20, 20, "The % destroys you with an INCREDIBLE BLOW!", 11, 12, 100, 1, true},
};

}  // namespace

// Leaves only through a Flow from round(); an empty result brings the prompt back, whether a full
// round was played or the key was refused.
Flow Fight::run() {
    s_.opponent = static_cast<int16_t>(opp_);
    for (;;) {
        if (auto f = round()) return *f;
    }
}

// One round: the prompt and its key; nullopt when the next round follows.
std::optional<Flow> Fight::round() {
    // last_foe_recovers reads this after the fight, so it is set before any key can end the round.
    s_.last_opponent = static_cast<int16_t>(opp_);
    con_.newline();
    con_.put("[(F)ight/(C)ast/(R)un/(A)uto]: ", 10);
    // Auto mode reads no key. A creature roll of 16 to 20 clears the flag in ordinary_blow, as
    // does Faldor taking a blow, and the prompt returns.
    if (s_.auto_fight) {
        con_.say("Auto", 7);
        con_.pause(440);
        return fight();
    }
    switch (con_.wait_key()) {
        case 'f':
            con_.say("Fight", tc());
            return fight();
        case 'a':
            con_.say("Auto", tc());
            s_.auto_fight = 1;
            con_.pause(1);
            return fight();
        case 'd':
            if (opp_ == obj::kMordimar) {
                con_.say("Invalid", 12);
                return std::nullopt;
            }
            con_.say("Death", tc());
            opp_hp() = -50;
            return fight();
        case 'c': {
            con_.say("Cast", tc());
            // Both refusals cost no turn: they go back to the prompt before the creature can
            // attack.
            if (!s_.carried(obj::kSpellbook)) {
                con_.say("No spellbook!", tc());
                return std::nullopt;
            }
            if (s_.skill_level < 2) {
                con_.say("You haven't learned the magic spell yet!", tc());
                return std::nullopt;
            }
            s_.cast_flag = 1;
            const CastEnd e = cast_spell(g_, opp_);
            if (e == CastEnd::Prompt) return std::nullopt;
            // A cast takes the place of the blow (sleep lets the blow land at once): the
            // slingshot may still fire, then the death check and the creature's turn.
            Next n = attack_with_slingshot(s_.attack_roll, e == CastEnd::Attack, false);
            if (n == Next::Over) return handled(g_);
            if (n == Next::On && opp_hp() < 1) return creature_death();
            return creature_turn();
        }
        case 'r':
            con_.say("Run", tc());
            // The flee skill needs no roll and works even against Faldor; its price is the
            // opponent's current hit points, so 120 left costs 120 gold.
            if (s_.flee_skill) {
                add32(s_.gold, -static_cast<long long>(opp_hp()));
                con_.say("You escape using 'flee'...", tc());
                return handled(g_);
            }
            // Faldor is tested first, so against him no roll is drawn and running without the flee
            // skill fails. The creature then gets its turn with no blow from the player.
            if (opp_ != obj::kFaldor && g_.rng.draw(4) <= 2) {
                con_.say("You escape with ease...", tc());
                return handled(g_);
            }
            con_.say("Escape failed...", tc());
            return creature_turn();
        default:
            return std::nullopt;  // the prompt again
    }
}

// Sets weapon_in_use, the index whose object_power player_attack multiplies. The last wielded
// thing found wins, and the two weapons tried at the end override the scan.
void Fight::choose_weapon() {
    GameState& s = s_;
    bool found = false;
    for (int n = obj::kFirstThing; n <= obj::kLastThing; ++n) {
        if (at(n, loc::kWielded) || at(n, loc::kWieldedCursed)) {
            con_.say("You fight with the " + s.object_name[n] + ".", tc());
            s.weapon_in_use = static_cast<int16_t>(n);
            found = true;
        }
    }
    // Index 0 is the bare hands, and its power is rebuilt each round. A bonus of 5 gives 6 here
    // and 11 once fight() has added it; the next round starts from 1 again.
    if (!found) {
        con_.say("You fight with your bare hands.", 11);
        s.weapon_in_use = 0;
        s.object_power[0] = wrap16(s.power_up_bonus + 1);
    }
    if (s.faldor_following) {
        for (int n = obj::kFirstThing; n <= obj::kLastWorldThing; ++n) {
            if (!at(n, loc::kFaldorWielded)) continue;
            con_.say("Faldor fights with the " + s.object_name[n], 11);
            // His blows take the weapon's number for their power, as they always have.
            s.object_power[obj::kFaldor] = static_cast<int16_t>(n);
        }
    }
    // Only kWielded counts here, so a cursed shortsword or machete is not reset and the curse
    // keeps its hold on the power.
    for (int n : {obj::kShortsword, obj::kMachete}) {
        if (!at(n, loc::kWielded)) continue;
        con_.say("You fight with the " + s.object_name[n] + ".", tc());
        s.weapon_in_use = static_cast<int16_t>(n);
        s.object_power[n] = wrap16(s.power_up_bonus + 10);
    }
}

// The fight steps after the key: weapon, power-up, allies, the blow, the slingshot, and
// then the opponent's death or the creature's turn.
std::optional<Flow> Fight::fight() {
    choose_weapon();
    // Must follow choose_weapon, which picks the entry to raise. The bonus is spent once, but a
    // weapon whose power is not rebuilt keeps it: 12 with a bonus of 5 stays 17 in later rounds.
    if (s_.power_up_bonus > 0) {
        int16_t& p = s_.object_power[s_.weapon_in_use];
        p = wrap16(p + s_.power_up_bonus);
        s_.power_up_bonus = 0;
    }
    const int r = ally_blows(g_);
    s_.attack_roll = static_cast<int16_t>(r);
    Next n = attack_with_slingshot(r);
    if (n == Next::Over) return handled(g_);
    // Only Next::On gets this death check. After CreatureAttacks an opponent at 0 or less still
    // strikes, and end_of_round looks at it afterwards.
    if (n == Next::On && opp_hp() < 1) return creature_death();
    return creature_turn();
}

// The player's attack (unless `attack` is false) followed by the slingshot steps (the
// spent-ammo check only when `ammo_check`); a chained shot attacks again as a CRUSHING BLOW.
Next Fight::attack_with_slingshot(int r, bool attack, bool ammo_check) {
    for (;;) {
        if (attack) {
            Next n = player_attack(r);
            if (n != Next::On) return n;
        }
        // Firing needs fewer than 100 shots, so the count stops exactly here and a test for
        // equality is enough.
        if (ammo_check && s_.slingshot_shots == 100) {
            con_.say("Your slingshot has exhausted its magical ammo.", 3);
            return Next::CreatureAttacks;
        }
        if (s_.weapon_in_use == obj::kSlingshot && at(obj::kSlingshot, loc::kWielded) && g_.rng.draw(6) == 2 &&
            s_.slingshot_shots < 100) {
            con_.say("Your slingshot fires a shot!", tc());
            s_.slingshot_shots = wrap16(s_.slingshot_shots + 1);
            s_.slingshot_chain = wrap16(s_.slingshot_chain + 1);
            // From a chain of 0, the first and second shots attack again with roll 23, while the
            // third only counts; this limit ends the loop. Both flags are switched on because a
            // cast can enter with them off.
            if (s_.slingshot_chain < 3) {
                r = 23;
                s_.attack_roll = 23;
                attack = true;
                ammo_check = true;
                continue;
            }
        }
        return Next::On;
    }
}

Next Fight::player_attack(int r) {
    GameState& s = s_;
    for (;;) {
        const long long P = s.object_power[s.weapon_in_use];
        const long long L = s.level;
        s.last_victory = static_cast<int16_t>(opp_);
        con_.say("You attack:", 7);
        // The thrust comes on top of the band's damage and before the dumbfounded test. With P =
        // 10 and a roll of 12 it deals 800, then the band adds 5 * 10 = 50.
        if (s.thrust_skill && r > 11) {
            con_.say("A STUNNING BLOW! The " + name() + " is split in half!", 12);
            damage(80 * P);
            progress(60);
        }
        if (r < 4) con_.say("You miss.", tc());
        // The flag stays set until a roll of 19 or more, so the player may lose several blows in a
        // row, along with their item powers and slingshot shots.
        if (s.dumbfounded && r < 19) {
            con_.say("You stare dumbfounded!", tc());
            return Next::CreatureAttacks;
        }
        s.dumbfounded = 0;
        // Rolls above 23 have no band and are left to item_powers. kTextColourBand stands in for
        // the player's own text colour, which a constant table cannot hold.
        if (const StrikeBand* b = band_for<StrikeBand>(kPlayerBlows, r)) {
            con_.say(fill_in(b->line, name()), b->colour == kTextColourBand ? tc() : b->colour);
            if (b->sound) play_sound_event(g_, b->sound);
            damage(b->times_power * P + b->times_level * L);
            progress(b->progress);
        }
        bool restart = false;
        Next n = item_powers(r, restart);
        // item_powers changes r through its reference; counters and end_of_round need the changed
        // value. A restart comes with roll 20, which no glow accepts, so the loop cannot run on.
        s.attack_roll = static_cast<int16_t>(r);
        if (restart) continue;
        return n;
    }
}

// The creature's attack and any counters it draws, then the end of the round.
std::optional<Flow> Fight::creature_turn() {
    // A counter reuses the stored roll instead of drawing one: after a glow it is 20, an
    // INCREDIBLE BLOW. The creature then attacks again, and the player's hit points are checked
    // only once an attack goes uncountered.
    for (;;) {
        Blow b = creature_attack();
        if (b == Blow::WolfTookIt) return end_of_round(true);
        if (b == Blow::Landed) return end_of_round(false);
        con_.say("You counter the attack:", 15);
        Next n = attack_with_slingshot(s_.attack_roll);
        if (n == Next::Over) return handled(g_);
        if (n == Next::On && opp_hp() < 1) return creature_death();
    }
}

Fight::Blow Fight::creature_attack() {
    GameState& s = s_;
    const int c = g_.rng.draw(22);
    s.creature_roll = static_cast<int16_t>(c);
    con_.say("The " + name() + " attacks:", 7);
    if (c < 4) {
        con_.say("The " + name() + " misses.", tc());
        return Blow::Landed;
    }
    // A wolf in the room takes rolls 10 to 15 before anything else can, so a creature's special
    // attacks on those rolls do not happen while he is there.
    if (in(c, 10, 15) && s.object_here(obj::kWolf)) {
        con_.say("The " + name() + " turns to attack Wolf...", 12);
        if (c == 12) {
            con_.say("The Wolf has dodged the attack!", 14);
        } else {
            con_.say("The Wolf sustains a lethal blow!", 12);
            con_.say("Alas, the Wolf has perished...", 13);
            s.wolf_hired = 0;
            s.object_location[obj::kWolf] = loc::kDead;
        }
        return Blow::WolfTookIt;
    }
    // A parry skips Faldor, the special attack, the ordinary blow and the counter. Counters need
    // 16 to 20, so a player with the defend skill never reaches one.
    const bool parried = s.defend_skill && c > 11;
    if (parried) {
        con_.say("You successfully parried the attack...", 10);
    } else {
        int16_t& faldor_hp = s.object_hit_points[obj::kFaldor];
        if (c > 15 && s.faldor_following && faldor_hp > 0) {
            con_.say("But Faldor valiantly steps in front, absorbing the brunt of the blow!", 11);
            // With 300 hit points, a creature's power of 40 and armour of 20, Faldor is left with
            // 300 - 40 - 100 + 20 + 10 = 190.
            faldor_hp = wrap16(faldor_hp - s.object_power[opp_] - 100 + s.faldor_armour_class + 10);
            s.auto_fight = 0;
            add32(s.hit_points, -3LL * s.level);
            return Blow::Landed;
        }
        if (s.faldor_following && faldor_hp < 1) faldor_dies_in_fight(g_);
        if (!creature_special(c)) return Blow::Landed;
        ordinary_blow(c);
        if (s.counter_skill && in(c, 16, 20)) return Blow::Countered;
    }
    if (c == 21) {
        con_.say("You deflect its blow.", tc());
        s.armour_wear_counter = wrap16(s.armour_wear_counter + 1);
    }
    if (c == 22) {
        con_.say("Your armor dents.", 14);
        add32(s.hit_points, -1);
        s.armour_wear_counter = wrap16(s.armour_wear_counter + 2);
    }
    return Blow::Landed;
}

void Fight::ordinary_blow(int c) {
    const BlowBand* b = band_for<BlowBand>(kCreatureBlows, c);
    if (!b) return;
    const long long S = s_.object_power[opp_];
    const long long A = s_.armour_class;
    con_.say(fill_in(b->line, name()), b->colour);
    if (b->stops_auto_fight) s_.auto_fight = 0;
    // Roll 9 with S = 10 and A = 20 costs 60 + 28 - 20 = 68. High armour can turn the sum into a
    // gain, which end_of_round caps at the maximum.
    add32(s_.hit_points, -b->times_power * S - b->plus + b->armour * A);
}

// The player-death check and the end of the round; nullopt when another round follows.
std::optional<Flow> Fight::end_of_round(bool wolf_took_it) {
    GameState& s = s_;
    // When the wolf took the attack both death checks are skipped, and an opponent already below 1
    // stays until a later round. Otherwise the player's death is tested first and wins if both
    // have fallen.
    if (!wolf_took_it) {
        if (s.hit_points < 1) {
            con_.say("You die...", 10);
            con_.pause(1550);
            con_.newline();
            record_death(g_, opp_);
            if (opp_ != obj::kBarbarian) return Flow::Death;
            // A training bout: the barbarian spares the player.
            s.hit_points = 1;
            con_.say("The Barbarian snickers.", tc());
            con_.say("'You need more practice! Come back when you are ready...'", tc());
            progress(100);
        }
        if (opp_ == obj::kBarbarian && s.hit_points == 1) {
            con_.say("The Barbarian gives you money for your efforts.", tc());
            add32(s.gold, 1500);
            check_level(g_, obj::kBarbarian);
            return handled(g_);
        }
        if (opp_ == obj::kFaldor && opp_hp() < 1) {
            s.object_location[obj::kFaldor] = rooms::kFaldorsRest;
            con_.say("Faldor died.", 14);
            return creature_death(2);
        }
        // Rolls 27 to 38 count as dodged, so an opponent felled in such a round is held at 1 hit
        // point and fights on.
        if (opp_hp() < 1 && in(s.attack_roll, 27, 38)) opp_hp() = 1;
        if (opp_hp() < 1) return creature_death();
    }
    if (s.hit_points > s.max_hit_points) s.hit_points = s.max_hit_points;
    standing();
    if (s.faldor_following && s.object_hit_points[obj::kFaldor] < 1) faldor_dies_in_fight(g_);
    // Cleared only here, so each weapon glows at most once a round, counters included.
    s.broadsword_used = 0;
    s.mace_used = 0;
    return std::nullopt;
}

void Fight::standing() {
    GameState& s = s_;
    con_.newline();
    auto pair = [&](const char* label, long long now, long long most) {
        con_.put(label, 7);
        con_.put(text_num(now), tc());
        con_.put("/", 12);
        con_.say(text_num(most), tc());
    };
    pair("Your (HP):", s.hit_points, s.max_hit_points);
    pair("Your (MP):", s.magic_points, s.max_magic_points);
    if (s.faldor_following) {
        con_.put("Faldor's (HP): ", 11);
        con_.say(msg_num(s.object_hit_points[obj::kFaldor]), tc());
    }
    con_.put(name() + " (HP):", 12);
    con_.say(text_num(opp_hp()), tc());
}

Flow Fight::creature_death(int from) {
    GameState& s = s_;
    if (from <= 1) {
        con_.say("The " + name() + " died.", 10);
        // The bound keeps the index inside kill_history; record_kill is called for higher numbers
        // too.
        if (opp_ <= kItemFlagMax) s.kill_history[opp_] = wrap16(s.kill_history[opp_] + 1);
        record_kill(g_, opp_);
        if (opp_ == obj::kBarbarian) s.barbarian_hired = 1;
    }
    add32(s.wolf_experience, 20LL * s.level);
    s.object_location[opp_] = loc::kDead;
    s.kills = wrap16(s.kills + 1);
    s.kills_this_run = wrap16(s.kills_this_run + 1);
    award_kill(g_, opp_);
    if (opp_ == obj::kFunkydog) {
        con_.say("Ghost of Funkydog bellows: 'I shall return!'", 11);
        s.funkydog_must_return = 1;
    }
    // Has to come after kDead is written above, or Faldor would not end up in his resting room.
    if (opp_ == obj::kFaldor) s.object_location[obj::kFaldor] = rooms::kFaldorsRest;
    find_loot(g_, opp_);
    play_sound_event(g_, "mon.mp3");
    if (s.wolf_hired && s.wolf_hit_count > 50) {
        // The message uses the level before the raise: level 3 announces 6, then becomes 4.
        con_.say("Wolf gained a level! Damage up" + msg_num(2LL * s.wolf_level) + "!", 14);
        add32(s.wolf_level, 1);
        s.wolf_hit_count = 0;
    }
    check_level(g_, opp_);
    return handled(g_);
}

Flow fight_rounds(Game& g, int opponent) { return Fight(g, opponent).run(); }

Flow last_foe_recovers(Game& g) {
    const int n = g.s.last_opponent;
    // The range test keeps 0, no opponent, and numbers past the table from being touched.
    if (n > 0 && n <= kMaxObject) g.s.object_hit_points[n] = wrap16(g.s.object_hit_points[n] + 1);
    return Flow::Next;
}

void lose_equipment(Game& g) {
    GameState& s = g.s;
    for (int n = obj::kFirstThing; n <= obj::kLastThing; ++n) {
        const int16_t c = s.object_location[n];
        // kWieldedCursed is not in the list, so a cursed weapon stays in the player's hand.
        if (c == loc::kCarried || c == loc::kWielded || c == loc::kWorn || c == loc::kInBag || c == loc::kWornRusted)
            s.object_location[n] = loc::kShopStock;
    }
    s.carried_count = 0;
    s.bag_count = 0;
    s.armour_class = 0;
    s.wielding_flag = 0;
    s.weapon_power = 1;
}

}  // namespace ostrel
