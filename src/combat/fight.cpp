#include "combat/fight.h"

#include <optional>
#include <string>

#include "combat/allies.h"
#include "combat/combat_calls.h"
#include "combat/combat_log.h"
#include "combat/spells.h"
#include "common/numbers.h"
#include "economy/character.h"
#include "game/game.h"
#include "persist/character_files.h"
#include "shell/sound.h"
#include "world/data_layout.h"
#include "world/objects.h"

namespace ostrel {

namespace {

// Objects with a part of their own in a fight.
constexpr int kRing = 27, kSlayer = 19, kBroadsword = 17, kGlowball = 166, kShroud = 145, kDisc = 147;
constexpr int kHolyMace = 148, kFiresword = 197, kGomensword = 203, kClaymore = 186, kSlingshot = 60;
constexpr int kSpellbook = 36, kThief = 49, kSentry151 = 151, kLightningCaller = 38, kKestel = 180;
constexpr int kSoulDrawer = 74, kDisarmer = 53, kRaider = 86;

bool in(int v, int lo, int hi) { return v >= lo && v <= hi; }

// Gold, experience and the other 32-bit tallies stop at their edges instead of wrapping.
void add32(int32_t& field, long long delta) {
    long long v = static_cast<long long>(field) + delta;
    if (v > INT32_MAX) v = INT32_MAX;
    if (v < INT32_MIN + 1) v = INT32_MIN + 1;  // its absolute value must fit as well
    field = static_cast<int32_t>(v);
}

// How a step of the player's attack hands over to the next.
enum class Next {
    On,               // the next step of the round
    CreatureAttacks,  // straight to the creature's attack; no death check this round
    Over,             // the fight is over (the opponent ran away)
};

// One fight: the record, the opponent and the round in progress.
class Fight {
public:
    Fight(Game& g, int opponent) : g_(g), s_(g.s), con_(g.con), opp_(opponent) {}

    Flow run();
    // Creature death from step `from` (1, or 2 when Faldor fell as the opponent).
    Flow creature_death(int from = 1);

private:
    const std::string& name() const { return s_.object_name[opp_]; }
    int tc() const { return s_.text_colour; }
    int16_t& opp_hp() { return s_.object_hit_points[opp_]; }
    void damage(long long d) { opp_hp() = wrap16(opp_hp() - d); }
    void progress(int p) { s_.level_progress = wrap16(s_.level_progress + p); }
    bool at(int n, int16_t code) const { return s_.object_location[n] == code; }

    std::optional<Flow> round();
    std::optional<Flow> fight();
    void choose_weapon();
    Next attack_with_slingshot(int r, bool attack = true, bool ammo_check = true);
    Next player_attack(int r);
    Next special_items(int& r, bool& restart);
    std::optional<Flow> creature_turn();
    enum class Blow { Landed, Countered, WolfTookIt };
    Blow creature_attack();
    bool creature_special(int c);
    void ordinary_blow(int c);
    std::optional<Flow> end_of_round(bool wolf_took_it);
    void standing();

    Game& g_;
    GameState& s_;
    Console& con_;
    int opp_;
};

Flow Fight::run() {
    s_.opponent = static_cast<int16_t>(opp_);
    for (;;) {
        if (auto f = round()) return *f;
    }
}

// One round: the prompt and its key; nullopt when the next round follows.
std::optional<Flow> Fight::round() {
    s_.last_opponent = static_cast<int16_t>(opp_);
    con_.newline();
    con_.put("[(F)ight/(C)ast/(R)un/(A)uto]: ", 10);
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
            if (!s_.carried(kSpellbook)) {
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
            if (s_.flee_skill) {
                add32(s_.gold, -static_cast<long long>(opp_hp()));
                con_.say("You escape using 'flee'...", tc());
                return handled(g_);
            }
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

void Fight::choose_weapon() {
    GameState& s = s_;
    bool found = false;
    for (int n = 7; n <= 299; ++n) {
        if (at(n, loc::kWielded) || at(n, loc::kWieldedCursed)) {
            con_.say("You fight with the " + s.object_name[n] + ".", tc());
            s.weapon_in_use = static_cast<int16_t>(n);
            found = true;
        }
    }
    if (!found) {
        con_.say("You fight with your bare hands.", 11);
        s.weapon_in_use = 0;
        s.object_power[0] = wrap16(s.power_up_bonus + 1);
    }
    if (s.faldor_following) {
        for (int n = 7; n <= 218; ++n) {
            if (!at(n, loc::kFaldorWielded)) continue;
            con_.say("Faldor fights with the " + s.object_name[n], 11);
            // His blows take the weapon's number for their power, as they always have.
            s.object_power[obj::kFaldor] = static_cast<int16_t>(n);
        }
    }
    for (int n : {141, 142}) {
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
    if (s_.power_up_bonus > 0) {
        int16_t& p = s_.object_power[s_.weapon_in_use];
        p = wrap16(p + s_.power_up_bonus);
        s_.power_up_bonus = 0;
    }
    const int r = ally_blows(g_);
    s_.attack_roll = static_cast<int16_t>(r);
    Next n = attack_with_slingshot(r);
    if (n == Next::Over) return handled(g_);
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
        if (ammo_check && s_.slingshot_shots == 100) {
            con_.say("Your slingshot has exhausted its magical ammo.", 3);
            return Next::CreatureAttacks;
        }
        if (s_.weapon_in_use == kSlingshot && at(kSlingshot, loc::kWielded) && g_.rng.draw(6) == 2 &&
            s_.slingshot_shots < 100) {
            con_.say("Your slingshot fires a shot!", tc());
            s_.slingshot_shots = wrap16(s_.slingshot_shots + 1);
            s_.slingshot_chain = wrap16(s_.slingshot_chain + 1);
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
        if (s.thrust_skill && r > 11) {
            con_.say("A STUNNING BLOW! The " + name() + " is split in half!", 12);
            damage(80 * P);
            progress(60);
        }
        if (r < 4) con_.say("You miss.", tc());
        if (s.dumbfounded && r < 19) {
            con_.say("You stare dumbfounded!", tc());
            return Next::CreatureAttacks;
        }
        s.dumbfounded = 0;
        if (in(r, 4, 7)) {
            con_.say("You strike a glancing blow.", 14);
            damage(P);
            progress(7);
        } else if (in(r, 8, 11)) {
            con_.say("You land a solid blow!", 9);
            damage(2 * P);
            progress(12);
        } else if (in(r, 12, 15)) {
            con_.say("WOW! You slashed " + name() + " hard!", 12);
            damage(5 * P);
            progress(60);
        } else if (in(r, 16, 19)) {
            con_.say("A THOR-LIKE blow! The " + name() + " is crushed into pieces!", 10);
            play_sound_event(g_, "clash.mp3");
            damage(8 * P);
            progress(90);
        } else if (r == 20) {
            con_.say("INCREDIBLE BLOW! The " + name() + " is destroyed!", 11);
            damage(40 * P);
            progress(125);
        } else if (r == 21) {
            con_.say("The " + name() + " deflects your blow.", tc());
        } else if (r == 22) {
            con_.say("Your weapon dents " + name() + "'s armor", 14);
            damage(5 * L);
            progress(2);
        } else if (r == 23) {
            con_.say("CRUSHING BLOW! The " + name() + " is smashed into atoms!", 13);
            damage(65 * P);
            progress(500);
        }
        bool restart = false;
        Next n = special_items(r, restart);
        s.attack_roll = static_cast<int16_t>(r);
        if (restart) continue;
        return n;
    }
}

// The special items in their order, then the dodge; `restart` when a weapon glows and the
// attack starts over with roll 20.
Next Fight::special_items(int& r, bool& restart) {
    GameState& s = s_;
    const long long L = s.level;
    const bool worn = true;
    auto has = [&](int n, bool want_worn) { return at(n, want_worn ? loc::kWorn : loc::kWielded); };
    if (has(kRing, worn) && in(r, 24, 27)) {
        con_.put("Your RING pulsates! A flash of ", 14);
        con_.put("orange", 6);
        con_.say(" fire strikes " + name() + "!", 14);
        damage(9 * L);
        return Next::On;
    }
    if (has(kSlayer, !worn) && in(r, 28, 30)) {
        con_.say("Your SLAYER vibrates with a low hum!", 13);
        if (r == 30) {
            con_.say("The " + name() + " is pounded into submission!", 13);
            opp_hp() = 0;
            r = 40;
        }
    }
    if (has(kGlowball, !worn) && in(r, 39, 41)) {
        con_.say("Your GLOWBALL splits in pieces! It hammers " + name() + "!", 10);
        opp_hp() = to_i16(opp_hp() / 2.0);
        damage(8 * L * s.object_power[kGlowball]);
    }
    if (has(kBroadsword, !worn) && in(r, 31, 38) && !s.broadsword_used) {
        con_.say("Your BROADSWORD glows!", 12);
        s.broadsword_used = 1;
        r = 20;
        restart = true;
        return Next::On;
    }
    if (has(kShroud, worn) && in(r, 24, 27)) {
        con_.say("The SHROUD emits a holy light! The " + name() + " is weakened!", 6);
        int16_t& power = s.object_power[opp_];
        power = to_i16(power / 3.0);
        if (power == 0) {
            power = 1;
            opp_hp() = to_i16(opp_hp() / 4.0);
        }
    }
    if (has(kShroud, worn) && in(r, 20, 22)) {
        con_.say("The SHROUD glows and you feel warm!", 14);
        const int n = g_.rng.draw(75);
        con_.say("You just regained" + msg_num(n) + "hit points.", 11);
        add32(s.hit_points, n);
        if (s.hit_points > s.max_hit_points) s.hit_points = s.max_hit_points;
    }
    if (has(kDisc, worn) && in(r, 31, 38)) {
        con_.say("The DISC OF ATHENS drains " + name() + "'s life!", 9);
        opp_hp() = to_i16(opp_hp() / 2.0);
    }
    if (has(kHolyMace, !worn) && in(r, 31, 38) && !s.mace_used) {
        con_.say("Your HOLY MACE shimmers!", 10);
        s.mace_used = 1;
        r = 20;
        restart = true;
        return Next::On;
    }
    if (has(obj::kSoulblade, !worn) && in(r, 31, 38)) {
        con_.say("The SOULBLADE emits a hallow ring!", 4);
        con_.say("The " + name() + " is paralyzed with fear!", 13);
        con_.say("It runs away!", tc());
        s.object_location[opp_] = wrap16(s.current_room + 1);
        return Next::Over;
    }
    if (has(kFiresword, !worn) && in(r, 36, 38)) {
        con_.say("Your FIRESWORD comes to life!", 12);
        con_.say("It shoots lethal flames at " + name() + "!", 4);
        damage(30 * L);
    }
    if (has(kGomensword, !worn) && in(r, 36, 38)) {
        con_.say("Your GOMENSWORD glows!", 10);
        con_.say("Bolts of electricity hit " + name() + "!", 9);
        damage(25 * L);
    }
    if (has(kClaymore, !worn) && r > 27) {
        con_.put("The CLAYMORE says, ", 10);
        con_.say(s.alias_texts[static_cast<size_t>(27 + g_.rng.draw(14))], 14);
    }
    if (r >= 27) {
        con_.say("The " + name() + " dodges your attack.", tc());
    } else if (in(r, 24, 26)) {
        con_.say("You graze the skin of " + name() + "!", 14);
        damage(5 * L);
    }
    return Next::On;
}

// The creature's attack and any counters it draws, then the end of the round.
std::optional<Flow> Fight::creature_turn() {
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
    const bool parried = s.defend_skill && c > 11;
    if (parried) {
        con_.say("You successfully parried the attack...", 10);
    } else {
        int16_t& faldor_hp = s.object_hit_points[obj::kFaldor];
        if (c > 15 && s.faldor_following && faldor_hp > 0) {
            con_.say("But Faldor valiantly steps in front, absorbing the brunt of the blow!", 11);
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

// The creature's own attacks; false when its ordinary blow does not follow.
bool Fight::creature_special(int c) {
    GameState& s = s_;
    const long long S = s.object_power[opp_];
    const long long A = s.armour_class;
    const long long L = s.level;
    if (opp_ == kLightningCaller && c == 5) {
        con_.say("The " + name() + " utters 'Exlom Denam!'", 12);
        con_.say("A bolt of lightning strikes down from the heavens!", 12);
        add32(s.hit_points, -S - 100 + A);
        return false;
    }
    if (opp_ == kSentry151 && c == 8) {
        con_.say("The " + name() + " raises his fist!", 6);
        con_.say("The ground shakes violently!", 12);
        s.hit_points = static_cast<int32_t>(round_half_even(s.hit_points / 2.0));
    } else if (in(opp_, 152, 155) && c == 9) {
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
    } else if (opp_ == kDisarmer && c == 12) {
        con_.say("The " + name() + " utters 'Venom Farnum!'", 10);
        con_.say("A small hand emerges and disarms you!", 10);
        return false;
    } else if (opp_ == kSoulDrawer && c == 15) {
        con_.say("The " + name() + " raises his fist and draws your soul from your body!", 9);
        s.dumbfounded = 1;
        add32(s.hit_points, -200);
    } else if (opp_ == kKestel && (c == 14 || c == 19)) {
        con_.say("Kestel grabs you!", 11);
        con_.say("He slams you hard with a body slam!", 12);
        add32(s.hit_points, -35 * L);
    }
    return true;
}

void Fight::ordinary_blow(int c) {
    GameState& s = s_;
    const long long S = s.object_power[opp_];
    const long long A = s.armour_class;
    if (in(c, 4, 7)) {
        con_.say("The " + name() + " strikes a glancing blow!", 14);
        add32(s.hit_points, -3 * S - A);
    } else if (in(c, 8, 11)) {
        con_.say("The " + name() + " lands a solid blow!", 9);
        add32(s.hit_points, -6 * S - 28 + A);
    } else if (in(c, 12, 15)) {
        con_.say("WOW! The " + name() + " slashed you hard!", 12);
        add32(s.hit_points, -8 * S - 45 + A);
    } else if (in(c, 16, 19)) {
        con_.say("The " + name() + " strikes a THOR-LIKE blow!", 10);
        s.auto_fight = 0;
        add32(s.hit_points, -10 * S - 60 + A);
    } else if (c == 20) {
        con_.say("The " + name() + " destroys you with an INCREDIBLE BLOW!", 11);
        s.auto_fight = 0;
        add32(s.hit_points, -12 * S - 100 + A);
    }
}

// The player-death check and the end of the round; nullopt when another round follows.
std::optional<Flow> Fight::end_of_round(bool wolf_took_it) {
    GameState& s = s_;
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
            s.object_location[obj::kFaldor] = 2;
            con_.say("Faldor died.", 14);
            return creature_death(2);
        }
        if (opp_hp() < 1 && in(s.attack_roll, 27, 38)) opp_hp() = 1;
        if (opp_hp() < 1) return creature_death();
    }
    if (s.hit_points > s.max_hit_points) s.hit_points = s.max_hit_points;
    standing();
    if (s.faldor_following && s.object_hit_points[obj::kFaldor] < 1) faldor_dies_in_fight(g_);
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
    if (opp_ == obj::kFaldor) s.object_location[obj::kFaldor] = 2;
    find_loot(g_, opp_);
    play_sound_event(g_, "mon.mp3");
    if (s.wolf_hired && s.wolf_hit_count > 50) {
        con_.say("Wolf gained a level! Damage up" + msg_num(2LL * s.wolf_level) + "!", 14);
        add32(s.wolf_level, 1);
        s.wolf_hit_count = 0;
    }
    check_level(g_, opp_);
    return handled(g_);
}

// The checks every "kill" runs before the first round; nullopt when the fight goes on.
bool friendly(int n) {
    return n == 42 || n == 43 || n == 45 || n == obj::kJester || n == 70 || n == obj::kBarbarian || n == obj::kFaldor;
}
bool faldor_dispatches(int n) { return n == 46 || n == 47 || n == 48 || n == 50 || n == 51 || n == 55; }

}  // namespace

Flow fight_rounds(Game& g, int opponent) { return Fight(g, opponent).run(); }

Flow kill_checks(Game& g, int opp, bool by_faldor) {
    GameState& s = g.s;
    Console& con = g.con;
    const int tc = s.text_colour;
    if (s.skill_level < 1) {
        con.say("You haven't learned the Fighting skill yet!", tc);
        return handled(g);
    }
    if (opp == kSentry151 && (s.object_here(154) || s.object_here(155))) {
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
    if (opp > 150 && opp != obj::kFaldor && here) return fight_rounds(g, opp);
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
            s.object_hit_points[opp] = 0;
            s.object_location[opp] = loc::kDead;
            con.say("Faldor attacks " + s.object_name[opp] + " and dispatches him!", 11);
            return Fight(g, opp).creature_death();
        }
        con.put("Faldor says, ", tc);
        con.say("'But " + s.object_name[opp] + "'s too tough for me! I need your help!'", 12);
        return handled(g);
    }
    if (friendly(opp)) {
        con.say("You sense a friendly aura about " + s.object_name[opp] + " and back off!", tc);
        return handled(g);
    }
    return fight_rounds(g, opp);
}

Flow kill_verb(Game& g) { return kill_checks(g, g.s.matched_object, g.s.faldor_addressed != 0); }

void find_loot(Game& g, int creature) {
    GameState& s = g.s;
    auto drop = [&](int first, int last, int base) {
        const int16_t code = wrap16(base + creature);
        for (int n = first; n <= last; ++n) {
            if (s.object_location[n] != code) continue;
            g.con.say("You find " + s.object_name[n] + " on it!", 7);
            s.object_location[n] = s.current_room;
        }
    };
    drop(7, 211, loc::kCarrierBase);
    drop(212, 218, loc::kCarrierBase2);
}

void lose_equipment(Game& g) {
    GameState& s = g.s;
    for (int n = 7; n <= 299; ++n) {
        const int16_t c = s.object_location[n];
        if (c == loc::kCarried || c == loc::kWielded || c == loc::kWorn || c == loc::kInBag || c == loc::kWornRusted)
            s.object_location[n] = loc::kShopStock;
    }
    s.carried_count = 0;
    s.bag_count = 0;
    s.armour_class = 0;
    s.wielding_flag = 0;
    s.weapon_power = 1;
}

Flow kill_jester_line(Game& g) {
    if (!g.s.object_here(obj::kJester)) return Flow::Next;
    g.con.say("You sense a friendly aura around Jester and back off!", g.s.text_colour);
    return handled(g);
}

Flow kill_dragon_line(Game& g) {
    GameState& s = g.s;
    if (s.current_room != 28 || !s.object_here(44) || !s.object_here(181)) return Flow::Next;
    g.con.put("The paladin stops you. ", s.text_colour);
    g.con.put("'This dragon is mine!'", 13);
    g.con.say(", he growls.", s.text_colour);
    return handled(g);
}

Flow kill_cat_line(Game& g) {
    if (g.s.current_room != 188) return Flow::Next;
    g.con.say("Hey! What has HE ever done to YOU?!", g.s.text_colour);
    return handled(g);
}

Flow kill_raider_line(Game& g) {
    if (!g.s.object_here(kRaider)) return Flow::Next;
    return kill_checks(g, kRaider);
}

Flow kill_funkydog_line(Game& g) { return kill_checks(g, obj::kFunkydog); }

Flow last_foe_recovers(Game& g) {
    const int n = g.s.last_opponent;
    if (n > 0 && n <= kMaxObject) g.s.object_hit_points[n] = wrap16(g.s.object_hit_points[n] + 1);
    return Flow::Next;
}

}  // namespace ostrel
