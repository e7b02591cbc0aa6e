/*
 * Plays the allies' part of the game: their blows in a fight round, how they are hired, fed,
 * trained with and dismissed, and what a bodyguard says between fights. The state they share is in
 * GameState: a follow flag for each ally, its place in object_location, and the opponent's index,
 * through which the local Target reaches name and hit points. In a round ally_blows draws the
 * rolls in a fixed order, lands the blows from a table, lets Faldor attack and hands back the
 * player's roll. The command rules return Flow::Next when the line is not for them, and otherwise
 * change the flags and end the turn or start a fight.
 */
#include "combat/allies.h"

#include <iterator>
#include <string>

#include "combat/bands.h"
#include "combat/fight.h"
#include "common/numbers.h"
#include "game/game.h"
#include "persist/character_files.h"
#include "persist/saved_game.h"
#include "world/objects.h"
#include "world/rooms.h"
#include "world/strings.h"

namespace ostrel {

namespace {

using namespace obj;

// The hiring list writes these prices out in its own text, so the two have to be changed together.
constexpr int kZombieFee = 1000, kWarriorFee = 2000;

// The opponent of the fight in progress, and what the allies do to it.
struct Target {
    // `g` has to stay declared before `s`, whose initializer reads it.
    Game& g;
    GameState& s = g.s;
    const std::string& name() const { return s.object_name[s.opponent]; }
    // Looks up s.opponent at every call and returns a reference into the table, so an assignment
    // through it changes the creature itself.
    int16_t& hp() { return s.object_hit_points[s.opponent]; }
    // The subtraction is done in long long and then brought back to 16 bits. A negative `d` heals
    // the opponent, which the leopard's claws rely on.
    void damage(long long d) { hp() = wrap16(hp() - d); }
    void progress(int p) { s.level_progress = wrap16(s.level_progress + p); }
};

// What an ally's landed blow does.
enum class Hit {
    PerRoll,  // `per_roll` times the ally's roll
    Claws,    // the leopard's: weaker as the character grows, at a high level they heal
    Bite,     // the wolf's: five times its level, and it learns from the blow
};

// One of the five allies that strike before Faldor: its follow flag, its banner, the band
// of rolls in which its blow lands and what the blow does.
struct Ally {
    // A pointer to the flag inside GameState, so that one loop can test a different flag for each
    // row.
    int16_t GameState::*following;
    const char* banner;
    int colour;
    int lo, hi;
    const char* blow;  // the blow line; the opponent's name and "!" follow unless it is whole
    bool names_opponent;
    Hit hit;
    // Read for Hit::PerRoll alone; rows with another effect leave it at 0.
    int per_roll;
};

// The order of the rows is the order of the draws and of the blows, so moving a row changes which
// random number an ally gets. A zombie roll of 8 does 12 * 8 = 96 damage; a warrior roll of 13
// does 130.
constexpr Ally kAllies[] = {
    {&GameState::leopard_hired, "The leopard springs to life!", 10, 10, 17, "She claws at ", true, Hit::Claws, 0},
    {&GameState::warrior_hired, "The warrior attacks!", 14, 6, 13, "He hammers ", true, Hit::PerRoll, 10},
    {&GameState::zombie_hired, "The zombie guards your back...", 13, 3, 8, "He slashes at ", true, Hit::PerRoll, 12},
    {&GameState::barbarian_hired, "The barbarian joins in the fray!", 6, 13, 17, "He pummels ", true, Hit::PerRoll, 18},
    {&GameState::wolf_hired, "Wolf defends you!", 12, 5, 11, "He hits!", false, Hit::Bite, 0},
};

// Faldor's blow by its roll (special items and misses beyond these).
constexpr StrikeBand kFaldorBlows[] = {
    {4, 7, "Faldor strikes a glancing blow.", 14, 1, 0, 5, nullptr},
    {8, 11, "Faldor lands a solid blow!", 9, 2, 0, 10, nullptr},
    {12, 15, "WOW! Faldor slashed % hard!", 12, 5, 0, 50, nullptr},
    {16, 19, "A THOR-LIKE blow! Faldor crushed % into pieces!", 10, 4, 0, 75, nullptr},
    {20, 20, "INCREDIBLE BLOW! Faldor destroys %!", 11, 40, 0, 100, nullptr},
    {21, 21, "The % deflects Faldor's blow.", kTextColourBand, 0, 0, 0, nullptr},
    {22, 22, "Faldor's weapon dents %'s armor", 14, 0, 5, 2, nullptr},
    {23, 23, "CRUSHING BLOW! Faldor smashes % into atoms!", 13, 65, 0, 400, nullptr},
};

// What a landed blow does; `r` is the ally's roll.
void land(Target& t, const Ally& a, int r) {
    GameState& s = t.s;
    switch (a.hit) {
        case Hit::PerRoll: t.damage(static_cast<long long>(a.per_roll) * r); break;
        // With power 10 the claws do 30 minus the level: 10 damage at level 20, but -10 at level
        // 40, which gives the opponent 10 hit points.
        case Hit::Claws: t.damage(3LL * s.object_power[kLeopard] - s.level); break;
        case Hit::Bite:
            // A level 4 wolf does 20 damage whatever it rolled; the roll has merely decided that
            // the bite lands.
            t.damage(5LL * s.wolf_level);
            add32(s.wolf_experience, 15);
            s.wolf_hit_count = wrap16(s.wolf_hit_count + 10);
            break;
    }
}

// Worn and wielded are separate location codes, so an item that Faldor has in the other way does
// not count.
bool faldor_has(const GameState& s, int n, int16_t code) { return s.object_location[n] == code; }

// What a bodyguard's remark waits for.
enum class Need { None, LowArmour, NoBroadsword, LowGold, LowSupplies };

// A bodyguard's remark for a band of its roll: an action and words ('%' is the character's
// name), when `need` holds; then a second one when `then_need` holds as well.
struct Remark {
    int lo, hi;
    // When this does not hold the whole row is silent, the second remark included.
    Need need;
    // nullptr leaves out the action; `says` works the same way for the words.
    const char* does;
    const char* says;
    Need then_need = Need::None;
    const char* then_does = nullptr;
    const char* then_says = nullptr;
};

// The bands must not overlap, since the first row that holds the roll ends the search. Rolls
// 24..27, 45..49 and 80..400 have no row, so on most turns nothing is said.
const Remark kRemarks[] = {
    {3, 8, Need::None, "frowns.", nullptr},
    {9, 12, Need::None, "cries.", nullptr},
    {13, 15, Need::None, "laughs.", nullptr},
    {16, 19, Need::LowArmour, nullptr, "You need some better armor."},
    {20, 23, Need::NoBroadsword, nullptr, "You need a better weapon."},
    {28, 31, Need::LowGold, nullptr, "You're running out of cash, %!"},
    {32, 35, Need::None, nullptr, "Let's go kill some monsters!"},
    {36, 39, Need::None, nullptr, "When do we eat?"},
    {40, 44, Need::LowSupplies, nullptr, "You're almost out of supplies!"},
    {50, 54, Need::None, nullptr, "So few monsters, so little time..."},
    {55, 59, Need::None, nullptr, "I saw you run away from that monster, you coward!"},
    {60, 64, Need::None, nullptr, "Sure, make me do all the work!"},
    {65, 69, Need::None, "looks around.", nullptr},
    {70, 74, Need::None, "looks at your weapon.", nullptr, Need::NoBroadsword, "laughs.", "You need a better weapon."},
    {75, 79, Need::None, "looks at your armor.", nullptr, Need::LowArmour, "cries.", "You need better armor."},
};

}  // namespace

// Faldor's attack.  A berserk run repeats it with rolls 1..40; a dodge or a
// chained slingshot shot ends the run and leaves the rest of the count for his next attack.
void faldor_attacks(Game& g) {
    GameState& s = g.s;
    Console& con = g.con;
    Target t{g};
    const int tc = s.text_colour;
    const long long F = s.object_power[kFaldor];
    const long long L = s.level;
    for (;;) {
        // A berserk pass draws twice and throws this first number away; the extra draw still moves
        // the random sequence on.
        int f = g.rng.draw(50);
        if (s.faldor_berserk > 0) {
            // A roll of at most 40 cannot reach the f > 45 test below, so the last berserk pass,
            // whose count has just dropped to 0, does not start a new run.
            f = g.rng.draw(40);
            con.say("Faldor loses control!", 13);
            s.faldor_berserk = wrap16(s.faldor_berserk - 1);
        }
        const std::string& x = t.name();
        // The band is looked up once, with the roll as drawn. The items below may change f, but
        // that does not bring a second blow from the table.
        if (const StrikeBand* b = band_for<StrikeBand>(kFaldorBlows, f)) {
            con.say(fill_in(b->line, x), b->colour == kTextColourBand ? tc : b->colour);
            // With power 20 and level 6, roll 5 does 1 * 20 = 20, roll 16 does 4 * 20 = 80, and
            // roll 22 does 5 * 6 = 30 from the level alone.
            t.damage(b->times_power * F + b->times_level * L);
            t.progress(b->progress);
        }

        // His special items.  The GLOWBALL's burst skips the dodge, the miss and the graze.
        bool burst = false;
        // The ring adds to what the same roll does further down. At level 10 a roll of 25 burns
        // for 40 and then grazes for 20, while a roll of 27 burns and is then reported as dodged.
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
        // The used flag keeps the glow from coming again while it is set; the holy mace below has
        // a flag of its own for the same purpose.
        if (faldor_has(s, kBroadsword, loc::kFaldorWielded) && in(f, 31, 38) && !s.broadsword_used) {
            con.say("Faldor's BROADSWORD glows!", 12);
            s.broadsword_used = 1;
            // Takes the roll out of the dodge band and into the 20..22 that the shroud's healing
            // looks for further down.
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
                // A power of 30 drops to 10. When the third comes to 0 the power is held at 1, so
                // it does not stay at zero, and the hit points are cut to a quarter as well.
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
                // The shroud has already been checked by now, so here the new roll serves to get
                // past the dodge.
                f = 20;
            }
            // No band of kFaldorBlows goes beyond 23, so a dodge does not follow an ordinary blow.
            // Item effects from the same roll, such as the disc's halving, stay in force.
            if (in(f, 27, 38)) {
                con.say("The " + x + " dodges Faldor's attack.", tc);
                return;
            }
            if (in(f, 39, 45)) con.say("Faldor missed.", tc);
        }
        // Rolls 46..50 set off a run of three further passes, the count going 3, 2, 1, 0. The jump
        // back to the top leaves out the slingshot and the exit test for this pass.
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
        // The draw stands before the shot limit in the condition, so a wielded slingshot uses up a
        // random number even when its 100 shots are gone.
        if (faldor_has(s, kSlingshot, loc::kFaldorWielded) && g.rng.draw(6) == 2 && s.slingshot_shots < 100) {
            con.say("Faldor's slingshot fires a shot!", tc);
            s.slingshot_shots = wrap16(s.slingshot_shots + 1);
            s.slingshot_chain = wrap16(s.slingshot_chain + 1);
            // A chain count of 1 or 2 ends the attack here; from 3 on the berserk count below
            // decides.
            if (s.slingshot_chain < 3) return;
        }
        if (s.faldor_berserk <= 0) return;
    }
}

int ally_blows(Game& g) {
    GameState& s = g.s;
    Target t{g};
    for (const Ally& a : kAllies) {
        // Drawn before the follow flag is tested, so the rolls of later allies do not depend on
        // who is following.
        const int r = g.rng.draw(45);
        if (!(s.*a.following)) continue;
        // The banner appears for an ally that follows even when its blow then misses.
        g.con.say(a.banner, a.colour);
        if (!in(r, a.lo, a.hi)) continue;
        g.con.say(a.names_opponent ? std::string(a.blow) + t.name() + "!" : std::string(a.blow), a.colour);
        land(t, a, r);
    }
    // Drawn even when Faldor follows and the value is about to be replaced, which keeps the
    // sequence up to his attack the same either way.
    int roll = g.rng.draw(45);
    if (s.faldor_following) {
        g.con.say("Faldor attacks:", 11);
        faldor_attacks(g);
        roll = g.rng.draw(35);
    }
    return roll;
}

void faldor_dies_in_fight(Game& g) {
    GameState& s = g.s;
    s.faldor_addressed = 0;
    s.faldor_following = 0;
    g.con.say("Oh horrors! Faldor has died!", 12);
    g.con.say("Ghost of Faldor says, 'I'll be back, don't worry " + s.character_name + "!'", 11);
    const std::string file = character_file(s.character_name, ext::kFaldorHitPoints);
    // If there is no file to read, his hit points stay as the fight left them; he is moved to his
    // resting room all the same.
    if (auto text = g.files.read(file)) read_faldor_hit_points(file, *text, s);
    s.object_location[kFaldor] = rooms::kFaldorsRest;
}

Flow bodyguard_line(Game& g) {
    GameState& s = g.s;
    // Flow::Next leaves the typed line to the other rules of the chain when the player is
    // elsewhere.
    if (s.current_room != rooms::kGuildHall) return Flow::Next;
    const int tc = s.text_colour;
    g.con.say("Available bodyguards:", tc);
    g.con.say("(1) Zombie - 1000 coins", 7);
    g.con.say("(2) Warrior - 2000 coins", 7);
    for (;;) {
        g.con.put("Select bodyguard to hire (1-2), or '0' to abort:", 14);
        const long long v = line_number(g.con.read_line()).whole;
        if (v == 0) {
            g.con.say("Aborted.", 12);
            return handled(g);
        }
        // From here on v is 1 or 2. A wrong choice asks again, while an abort, a lack of gold or a
        // hire ends the turn.
        if (v < 0 || v > 2) {
            g.con.say("Selection invalid.", 12);
            continue;
        }
        const bool zombie = v == 1;
        const int fee = zombie ? kZombieFee : kWarriorFee;
        // The exact fee is enough: 1000 coins hire the zombie and leave 0. Checking first keeps
        // the subtraction from going below zero.
        if (s.gold < fee) {
            g.con.say("You lack the gold coins to do that!", tc);
            return handled(g);
        }
        s.gold -= fee;
        g.con.say(zombie ? "You hire the Zombie..." : "You hire the Warrior...", 11);
        // The bodyguard is brought to the player's room along with its flag. The other one's flag
        // is left alone, so both can be in service and both then strike in ally_blows.
        s.object_location[zombie ? kZombie : kWarrior] = s.current_room;
        (zombie ? s.zombie_hired : s.warrior_hired) = 1;
        return handled(g);
    }
}

Flow fire_line(Game& g) {
    GameState& s = g.s;
    if (s.current_room != rooms::kGuildHall) return Flow::Next;
    // Clears both flags without asking whether anyone was hired, and leaves the creatures where
    // they stand.
    s.warrior_hired = 0;
    s.zombie_hired = 0;
    g.con.say("You fire your bodyguard.", s.text_colour);
    return handled(g);
}

Flow silence_line(Game& g) {
    GameState& s = g.s;
    if (s.current_room != rooms::kGuildHall) return Flow::Next;
    // bodyguard_moods tests this flag and stays quiet while it is set. It silences remarks, not
    // blows.
    s.bodyguard_gag = 1;
    g.con.say("Thor notes that a gag order has been placed on your bodyguard.", 13);
    return handled(g);
}

Flow train_line(Game& g) {
    GameState& s = g.s;
    if (s.current_room != rooms::kTraining || !s.object_here(kBarbarian)) return Flow::Next;
    const int tc = s.text_colour;
    if (s.hit_points < 150) {
        g.con.put("The Barbarian frowns. ", tc);
        g.con.say("'Come back when you are fully healed!'", 13);
        return handled(g);
    }
    g.con.put("The Barbarian says ", tc);
    // Whether Faldor is in the room decides who the opponent is; the barbarian steps back for him.
    if (!s.object_here(kFaldor)) {
        g.con.say("'Prepare to fight warrior!'", 12);
        return fight_rounds(g, kBarbarian);
    }
    g.con.say("'Let's see how you fare against...Faldor!", 12);
    // Has to happen before the fight, because ally_blows would otherwise let Faldor strike at the
    // opponent, who is now himself.
    s.faldor_following = 0;
    s.object_value[kFaldor] = 2500;
    return fight_rounds(g, kFaldor);
}

Flow steak_line(Game& g) {
    GameState& s = g.s;
    if (s.command_line == "give steak to wolf") {
        // This rule answers the wolf line just when the wolf is here and the steak is not carried;
        // with the steak in hand the line goes on to the rest of the chain.
        if (!s.object_here(kWolf) || s.carried(kSteak)) return Flow::Next;
        g.con.say("You don't have the steak!", s.text_colour);
        return handled(g);
    }
    if (!s.object_here(kLeopard) || !s.carried(kSteak)) return Flow::Next;
    g.con.say("You give the steak to leopard.", s.text_colour);
    g.con.say("The leopard growls in contentment.", 14);
    s.leopard_hired = 1;
    // The steak goes back to the shop's stock instead of vanishing, and the carried count drops
    // with it so that the two agree.
    s.object_location[kSteak] = loc::kShopStock;
    s.carried_count = wrap16(s.carried_count - 1);
    return handled(g);
}

// Returns Flow::Next on every path, so a remark does not use up the player's turn.
Flow bodyguard_moods(Game& g) {
    GameState& s = g.s;
    if (s.vague_energy || s.bodyguard_gag || !(s.zombie_hired || s.warrior_hired)) return Flow::Next;
    // With both bodyguards hired it is the zombie that speaks.
    const std::string who = "The " + s.object_name[s.zombie_hired ? kZombie : kWarrior] + " ";
    auto does = [&](const std::string& what) { g.con.say(who + what, 14); };
    auto says = [&](const std::string& words) { does("says '" + words + "'"); };
    const int r = g.rng.draw(400);
    // A remembered greeting is answered on any roll and then cleared, so it gets one smile. The
    // same roll may still pick a remark from the table below.
    if (r <= 2 || s.remembered_speech == "hello" || s.remembered_speech == "Hello") {
        does("smiles.");
        s.remembered_speech.clear();
    }
    auto holds = [&](Need need) {
        switch (need) {
            case Need::LowArmour: return s.armour_class < 12;
            case Need::NoBroadsword: return s.object_location[kBroadsword] != loc::kWielded;
            case Need::LowGold: return s.gold < 1000;
            // Both supplies must be low: 50 units of water with 200 of food bring no warning.
            case Need::LowSupplies: return s.water_units < 100 && s.food_units < 100;
            case Need::None: break;
        }
        return true;
    };
    auto remark = [&](const char* action, const char* words) {
        if (action) does(action);
        if (words) says(fill_in(words, s.character_name));
    };
    for (const Remark& m : kRemarks) {
        if (!in(r, m.lo, m.hi)) continue;
        if (!holds(m.need)) break;
        remark(m.does, m.says);
        // With roll 72 the bodyguard looks at your weapon; if the broadsword is not wielded, it
        // then laughs and says that you need a better one.
        if (m.then_need != Need::None && holds(m.then_need)) remark(m.then_does, m.then_says);
        break;
    }
    return Flow::Next;
}

Flow barbarian_gone(Game& g) {
    // Checked every turn, so the flag falls after his death however he died, and ally_blows stops
    // calling on him.
    if (g.s.object_location[kBarbarian] == loc::kDead) g.s.barbarian_hired = 0;
    return Flow::Next;
}

}  // namespace ostrel
