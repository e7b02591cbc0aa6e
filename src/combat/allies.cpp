#include "combat/allies.h"

#include <cstdlib>
#include <iterator>
#include <string>

#include "combat/fight.h"
#include "common/numbers.h"
#include "game/game.h"
#include "persist/character_files.h"
#include "persist/saved_game.h"
#include "world/objects.h"
#include "world/strings.h"

namespace ostrel {

namespace {

using namespace obj;

// Faldor's special items beside those the world names.
constexpr int kRing = 27, kSlayer = 19, kBroadsword = 17, kGlowball = 166, kHolyMace = 148, kSteak = 35;
constexpr int kBodyguardRoom = 10, kTrainingRoom = 232, kFaldorsRest = 2;
constexpr int kZombieFee = 1000, kWarriorFee = 2000;

bool in(int v, int lo, int hi) { return v >= lo && v <= hi; }

// The opponent of the fight in progress, and what the allies do to it.
struct Target {
    Game& g;
    GameState& s = g.s;
    const std::string& name() const { return s.object_name[s.opponent]; }
    int16_t& hp() { return s.object_hit_points[s.opponent]; }
    void damage(long long d) { hp() = wrap16(hp() - d); }
    void progress(int p) { s.level_progress = wrap16(s.level_progress + p); }
};

// One of the five allies that strike before Faldor: its follow flag, its banner and the
// band of rolls in which its blow lands.
struct Ally {
    int16_t GameState::*following;
    const char* banner;
    int colour;
    int lo, hi;
    const char* blow;  // the blow line; the opponent's name and "!" follow unless it is whole
    bool names_opponent;
};

constexpr Ally kAllies[] = {
    {&GameState::leopard_hired, "The leopard springs to life!", 10, 10, 17, "She claws at ", true},
    {&GameState::warrior_hired, "The warrior attacks!", 14, 6, 13, "He hammers ", true},
    {&GameState::zombie_hired, "The zombie guards your back...", 13, 3, 8, "He slashes at ", true},
    {&GameState::barbarian_hired, "The barbarian joins in the fray!", 6, 13, 17, "He pummels ", true},
    {&GameState::wolf_hired, "Wolf defends you!", 12, 5, 11, "He hits!", false},
};

void add32(int32_t& field, long long delta) {
    long long v = static_cast<long long>(field) + delta;
    if (v > INT32_MAX) v = INT32_MAX;
    if (v < INT32_MIN + 1) v = INT32_MIN + 1;
    field = static_cast<int32_t>(v);
}

// What a landed blow does; `r` is the ally's roll.
void land(Target& t, size_t ally, int r) {
    GameState& s = t.s;
    switch (ally) {
        case 0:  // the leopard's claws weaken as the character grows: at a high level they heal
            t.damage(3LL * s.object_power[kLeopard] - s.level);
            break;
        case 1: t.damage(10LL * r); break;
        case 2: t.damage(12LL * r); break;
        case 3: t.damage(18LL * r); break;
        default:
            t.damage(5LL * s.wolf_level);
            add32(s.wolf_experience, 15);
            s.wolf_hit_count = wrap16(s.wolf_hit_count + 10);
            break;
    }
}

bool faldor_has(const GameState& s, int n, int16_t code) { return s.object_location[n] == code; }

// Steps 1 to 9 of Faldor's attack.  A berserk run repeats it with rolls 1..40; a dodge or a
// chained slingshot shot ends the run and leaves the rest of the count for his next attack.
void faldor_attack_run(Game& g) {
    GameState& s = g.s;
    Console& con = g.con;
    Target t{g};
    const int tc = s.text_colour;
    const long long F = s.object_power[kFaldor];
    const long long L = s.level;
    for (;;) {
        int f = g.rng.draw(50);
        if (s.faldor_berserk > 0) {
            f = g.rng.draw(40);
            con.say("Faldor loses control!", 13);
            s.faldor_berserk = wrap16(s.faldor_berserk - 1);
        }
        const std::string& x = t.name();
        if (in(f, 4, 7)) {
            con.say("Faldor strikes a glancing blow.", 14);
            t.damage(F);
            t.progress(5);
        } else if (in(f, 8, 11)) {
            con.say("Faldor lands a solid blow!", 9);
            t.damage(2 * F);
            t.progress(10);
        } else if (in(f, 12, 15)) {
            con.say("WOW! Faldor slashed " + x + " hard!", 12);
            t.damage(5 * F);
            t.progress(50);
        } else if (in(f, 16, 19)) {
            con.say("A THOR-LIKE blow! Faldor crushed " + x + " into pieces!", 10);
            t.damage(4 * F);
            t.progress(75);
        } else if (f == 20) {
            con.say("INCREDIBLE BLOW! Faldor destroys " + x + "!", 11);
            t.damage(40 * F);
            t.progress(100);
        } else if (f == 21) {
            con.say("The " + x + " deflects Faldor's blow.", tc);
        } else if (f == 22) {
            con.say("Faldor's weapon dents " + x + "'s armor", 14);
            t.damage(5 * L);
            t.progress(2);
        } else if (f == 23) {
            con.say("CRUSHING BLOW! Faldor smashes " + x + " into atoms!", 13);
            t.damage(65 * F);
            t.progress(400);
        }

        // His special items.  The GLOWBALL's burst skips the dodge, the miss and the graze.
        bool burst = false;
        if (faldor_has(s, kRing, loc::kFaldorWorn) && in(f, 24, 27)) {
            con.put("Faldor's RING pulsates! A flash of ", 14);
            con.put("orange", 6);
            con.say(" fire strikes " + x + "!", 14);
            t.damage(4 * L);
        }
        if (faldor_has(s, kSlayer, loc::kFaldorWielded) && in(f, 28, 30)) {
            con.say("Faldor's SLAYER vibrates with a low hum!", 13);
            if (f == 30) {
                con.say("The " + x + " is pounded into submission!", 13);
                t.damage(200);
                f = 40;
            }
        }
        if (faldor_has(s, kBroadsword, loc::kFaldorWielded) && in(f, 31, 38) && !s.broadsword_used) {
            con.say("Faldor's BROADSWORD glows!", 12);
            s.broadsword_used = 1;
            f = 20;
        }
        if (faldor_has(s, kGlowball, loc::kFaldorWielded) && in(f, 39, 41)) {
            con.say("Faldor's GLOWBALL splits in pieces! It hammers " + x + "!", 10);
            t.damage(35 * F);
            burst = true;
        }
        if (!burst) {
            if (faldor_has(s, kShroud, loc::kFaldorWorn) && in(f, 24, 27)) {
                con.say("Faldor's SHROUD emits a holy light! The " + x + " is weakened!", 6);
                int16_t& power = s.object_power[s.opponent];
                power = to_i16(power / 3.0);
                if (power == 0) {
                    power = 1;
                    t.hp() = to_i16(t.hp() / 4.0);
                }
            }
            if (faldor_has(s, kShroud, loc::kFaldorWorn) && in(f, 20, 22)) {
                con.say("Faldor's SHROUD glows and he feels warm!", 14);
                const int n = g.rng.draw(75);
                con.say("He just regained" + msg_num(n) + "hit points.", 11);
                int16_t& hp = s.object_hit_points[kFaldor];
                hp = wrap16(hp + n);
                if (hp > 400) hp = s.faldor_max_hit_points;
            }
            if (faldor_has(s, kDisc, loc::kFaldorWorn) && in(f, 31, 38)) {
                con.say("Faldor's DISC OF ATHENS drains " + x + "'s life!", 9);
                t.hp() = to_i16(t.hp() / 2.0);
            }
            if (faldor_has(s, kHolyMace, loc::kFaldorWielded) && in(f, 31, 38) && !s.mace_used) {
                con.say("Faldor's HOLY MACE shimmers!", 10);
                s.mace_used = 1;
                f = 20;
            }
            if (in(f, 27, 38)) {
                con.say("The " + x + " dodges Faldor's attack.", tc);
                return;
            }
            if (in(f, 39, 45)) con.say("Faldor missed.", tc);
        }
        if (f > 45 && s.faldor_berserk == 0) {
            con.say("Faldor suddenly goes berzerk! He charges " + x + "!", 10);
            s.faldor_berserk = 3;
            continue;
        }
        if (!burst && in(f, 24, 26)) {
            con.say("Faldor grazes the skin of " + x + "!", 14);
            t.damage(2 * L);
        }
        if (s.slingshot_shots == 100) print_resource_text(g, 43000, 3);
        if (faldor_has(s, kSlingshot, loc::kFaldorWielded) && g.rng.draw(6) == 2 && s.slingshot_shots < 100) {
            con.say("Faldor's slingshot fires a shot!", tc);
            s.slingshot_shots = wrap16(s.slingshot_shots + 1);
            s.slingshot_chain = wrap16(s.slingshot_chain + 1);
            if (s.slingshot_chain < 3) return;
        }
        if (s.faldor_berserk <= 0) return;
    }
}

}  // namespace

int ally_blows(Game& g) {
    GameState& s = g.s;
    Target t{g};
    for (size_t i = 0; i < std::size(kAllies); ++i) {
        const Ally& a = kAllies[i];
        const int r = g.rng.draw(45);
        if (!(s.*a.following)) continue;
        g.con.say(a.banner, a.colour);
        if (!in(r, a.lo, a.hi)) continue;
        g.con.say(a.names_opponent ? std::string(a.blow) + t.name() + "!" : std::string(a.blow), a.colour);
        land(t, i, r);
    }
    int roll = g.rng.draw(45);
    if (s.faldor_following) {
        g.con.say("Faldor attacks:", 11);
        faldor_attacks(g);
        roll = g.rng.draw(35);
    }
    return roll;
}

void faldor_attacks(Game& g) { faldor_attack_run(g); }

void faldor_dies_in_fight(Game& g) {
    GameState& s = g.s;
    s.faldor_addressed = 0;
    s.faldor_following = 0;
    g.con.say("Oh horrors! Faldor has died!", 12);
    g.con.say("Ghost of Faldor says, 'I'll be back, don't worry " + s.character_name + "!'", 11);
    const std::string file = character_file(s.character_name, ext::kFaldorHitPoints);
    if (auto text = g.files.read(file)) read_faldor_hit_points(file, *text, s);
    s.object_location[kFaldor] = kFaldorsRest;
}

Flow bodyguard_line(Game& g) {
    GameState& s = g.s;
    if (s.current_room != kBodyguardRoom) return Flow::Next;
    const int tc = s.text_colour;
    g.con.say("Available bodyguards:", tc);
    g.con.say("(1) Zombie - 1000 coins", 7);
    g.con.say("(2) Warrior - 2000 coins", 7);
    for (;;) {
        g.con.put("Select bodyguard to hire (1-2), or '0' to abort:", 14);
        const long v = std::atol(g.con.read_line().c_str());
        if (v == 0) {
            g.con.say("Aborted.", 12);
            return handled(g);
        }
        if (v < 0 || v > 2) {
            g.con.say("Selection invalid.", 12);
            continue;
        }
        const bool zombie = v == 1;
        const int fee = zombie ? kZombieFee : kWarriorFee;
        if (s.gold < fee) {
            g.con.say("You lack the gold coins to do that!", tc);
            return handled(g);
        }
        s.gold -= fee;
        g.con.say(zombie ? "You hire the Zombie..." : "You hire the Warrior...", 11);
        s.object_location[zombie ? kZombie : kWarrior] = s.current_room;
        (zombie ? s.zombie_hired : s.warrior_hired) = 1;
        return handled(g);
    }
}

Flow fire_line(Game& g) {
    GameState& s = g.s;
    if (s.current_room != kBodyguardRoom) return Flow::Next;
    s.warrior_hired = 0;
    s.zombie_hired = 0;
    g.con.say("You fire your bodyguard.", s.text_colour);
    return handled(g);
}

Flow silence_line(Game& g) {
    GameState& s = g.s;
    if (s.current_room != kBodyguardRoom) return Flow::Next;
    s.bodyguard_gag = 1;
    g.con.say("Thor notes that a gag order has been placed on your bodyguard.", 13);
    return handled(g);
}

Flow train_line(Game& g) {
    GameState& s = g.s;
    if (s.current_room != kTrainingRoom || !s.object_here(kBarbarian)) return Flow::Next;
    const int tc = s.text_colour;
    if (s.hit_points < 150) {
        g.con.put("The Barbarian frowns. ", tc);
        g.con.say("'Come back when you are fully healed!'", 13);
        return handled(g);
    }
    g.con.put("The Barbarian says ", tc);
    if (!s.object_here(kFaldor)) {
        g.con.say("'Prepare to fight warrior!'", 12);
        return fight_rounds(g, kBarbarian);
    }
    g.con.say("'Let's see how you fare against...Faldor!", 12);
    s.faldor_following = 0;
    s.object_value[kFaldor] = 2500;
    return fight_rounds(g, kFaldor);
}

Flow steak_line(Game& g) {
    GameState& s = g.s;
    if (s.command_line == "give steak to wolf") {
        if (!s.object_here(kWolf) || s.carried(kSteak)) return Flow::Next;
        g.con.say("You don't have the steak!", s.text_colour);
        return handled(g);
    }
    if (!s.object_here(kLeopard) || !s.carried(kSteak)) return Flow::Next;
    g.con.say("You give the steak to leopard.", s.text_colour);
    g.con.say("The leopard growls in contentment.", 14);
    s.leopard_hired = 1;
    s.object_location[kSteak] = loc::kShopStock;
    s.carried_count = wrap16(s.carried_count - 1);
    return handled(g);
}

Flow bodyguard_moods(Game& g) {
    GameState& s = g.s;
    if (s.vague_energy || s.bodyguard_gag || !(s.zombie_hired || s.warrior_hired)) return Flow::Next;
    const std::string who = "The " + s.object_name[s.zombie_hired ? kZombie : kWarrior] + " ";
    auto does = [&](const std::string& what) { g.con.say(who + what, 14); };
    auto says = [&](const std::string& words) { does("says '" + words + "'"); };
    const bool low_armour = s.armour_class < 12;
    const bool broadsword = s.object_location[kBroadsword] == loc::kWielded;
    const int r = g.rng.draw(400);
    if (r <= 2 || s.remembered_speech == "hello" || s.remembered_speech == "Hello") {
        does("smiles.");
        s.remembered_speech.clear();
    }
    if (in(r, 3, 8)) does("frowns.");
    else if (in(r, 9, 12)) does("cries.");
    else if (in(r, 13, 15)) does("laughs.");
    else if (in(r, 16, 19) && low_armour) says("You need some better armor.");
    else if (in(r, 20, 23) && !broadsword) says("You need a better weapon.");
    else if (in(r, 28, 31) && s.gold < 1000) says("You're running out of cash, " + s.character_name + "!");
    else if (in(r, 32, 35)) says("Let's go kill some monsters!");
    else if (in(r, 36, 39)) says("When do we eat?");
    else if (in(r, 40, 44) && s.water_units < 100 && s.food_units < 100) says("You're almost out of supplies!");
    else if (in(r, 50, 54)) says("So few monsters, so little time...");
    else if (in(r, 55, 59)) says("I saw you run away from that monster, you coward!");
    else if (in(r, 60, 64)) says("Sure, make me do all the work!");
    else if (in(r, 65, 69)) does("looks around.");
    else if (in(r, 70, 74)) {
        does("looks at your weapon.");
        if (!broadsword) {
            does("laughs.");
            says("You need a better weapon.");
        }
    } else if (in(r, 75, 79)) {
        does("looks at your armor.");
        if (low_armour) {
            does("cries.");
            says("You need better armor.");
        }
    }
    return Flow::Next;
}

Flow barbarian_gone(Game& g) {
    if (g.s.object_location[kBarbarian] == loc::kDead) g.s.barbarian_hired = 0;
    return Flow::Next;
}

}  // namespace ostrel
