#include "combat/spells.h"

#include <string>

#include "common/numbers.h"
#include "game/game.h"
#include "world/objects.h"
#include "world/strings.h"

namespace ostrel {

namespace {

struct Spell {
    const char* menu;
    int roll_of;    // the roll is 1..roll_of
    int above;      // success needs a roll above this
    int cost;       // spell points
    const char* cast_line;
    const char* fail_line;
};

// Keys 1..9.
const Spell kSpells[10] = {
    {},
    {"1) Fireball", 5, 2, 5, "You cast a fireball...", "Fireball fails..."},
    {"2) Heal", 6, 2, 9, "You cast heal...", "Heal fails..."},
    {"3) Tornado", 9, 4, 13, "You cast tornado...", "Tornado fails..."},
    {"4) Sleep", 4, 2, 18, "You cast sleep...", "Sleep fails..."},
    {"5) Rain", 7, 4, 20, "You cast rain...", "Rain fails..."},
    {"6) Earthquake", 18, 4, 25, "You cast earthquake...", "Earthquake fails..."},
    {"7) Thunder", 10, 5, 30, "You cast thunder...", "Thunder fails..."},
    {"8) Death", 9, 6, 50, "You cast death...", "Death fails..."},
    {"9) Health", 15, 9, 100, "You cast health...", "Health fails..."},
};

constexpr int kPopsSnurf = 125;

void lower(Game& g, int opponent, long long d) {
    int16_t& hp = g.s.object_hit_points[opponent];
    hp = wrap16(hp - d);
}

// The effect of spell `key` cast with `roll`.
CastEnd succeed(Game& g, int key, int roll, int opponent) {
    GameState& s = g.s;
    const std::string& x = s.object_name[opponent];
    const long long level = s.level;
    switch (key) {
        case 1:
            g.con.say("Success!", 14);
            lower(g, opponent, 8LL * roll);
            break;
        case 2: {
            const long long n = 5LL * roll + level;
            g.con.say("Success! You regain" + msg_num(n) + "hit points.", 14);
            long long hp = static_cast<long long>(s.hit_points) + n;
            if (hp > s.max_hit_points) hp = s.max_hit_points;
            s.hit_points = static_cast<int32_t>(hp);
            break;
        }
        case 3:
            g.con.say("Success! A tornado crushes " + x + "!", 14);
            lower(g, opponent, 13LL * roll);
            break;
        case 4:
            g.con.say("Success! The " + x + " falls asleep.", 14);
            return CastEnd::Attack;
        case 5:
            g.con.say("Success! Heavy rain batters " + x + "!", 14);
            lower(g, opponent, 20 * level);
            break;
        case 6:
            g.con.say("Success! The earth swallows " + x + "!", 14);
            s.object_hit_points[opponent] = -1;
            break;
        case 7:
            g.con.say("Success! A bolt of lightning fries " + x + "!", 14);
            lower(g, opponent, 50 * level);
            break;
        case 8:
            g.con.say("Success! The " + x + " ceases to live!", 14);
            s.object_hit_points[opponent] = -1;
            break;
        case 9:
            g.con.say("Success! You are healed fully!", 14);
            s.hit_points = s.max_hit_points;
            break;
        default: break;
    }
    return CastEnd::Continue;
}

CastEnd cast_one(Game& g, int key, int opponent) {
    GameState& s = g.s;
    const Spell& sp = kSpells[key];
    const int roll = g.rng.draw(sp.roll_of);
    s.spell_roll = static_cast<int16_t>(roll);
    if (roll > sp.above && s.magic_points >= sp.cost) {
        s.magic_points -= sp.cost;
        g.con.say(sp.cast_line, s.text_colour);
        return succeed(g, key, roll, opponent);
    }
    g.con.say(sp.fail_line, s.text_colour);
    if (s.magic_points >= sp.cost)
        s.magic_points -= sp.cost;
    else
        g.con.say("You lack the spell points!", 13);
    return CastEnd::Continue;
}

}  // namespace

bool spell_available(const Game& g, int key) {
    const GameState& s = g.s;
    switch (key) {
        case 1: return s.level > 1;
        case 2: return s.level > 3;
        case 3: return s.level > 4;
        case 4: return s.level > 7;
        case 5: return s.level > 9;
        case 6: case 7: case 8: case 9: return s.advanced_spell_tier >= key - 5;
        default: return false;
    }
}

CastEnd cast_spell(Game& g, int opponent) {
    GameState& s = g.s;
    Console& con = g.con;
    for (;;) {
        if (s.cast_flag) {
            s.cast_flag = 0;
            if (opponent != obj::kWolf && s.wolf_hired) {
                con.say("Wolf defends you!", 12);
                const int r = g.rng.draw(20);
                if (r >= 5 && r <= 9) {
                    con.say("He hits!", 12);
                    // The same bite as the wolf's in melee: five times its level.
                    lower(g, opponent, 5LL * s.wolf_level);
                }
            }
        }
        if (s.magic_points < 1) {
            con.say("You are out of magic!", 13);
            con.newline();
            return CastEnd::Continue;
        }
        con.say("Spells you can cast:", s.text_colour);
        for (int key = 1; key <= 9; ++key)
            if (spell_available(g, key)) con.say(kSpells[key].menu, s.text_colour);
        con.say("0) None", s.text_colour);
        con.put("Enter spell: ", s.text_colour);
        const int k = con.wait_key();
        if (k >= 32 && k < 127) con.put(std::string(1, static_cast<char>(k)), 7);
        con.newline();
        const int key = (k >= '0' && k <= '9') ? k - '0' : 0;
        if (s.hit_points > s.max_hit_points) s.hit_points = s.max_hit_points;
        if (key == 0) return CastEnd::Prompt;
        if (spell_available(g, key)) return cast_one(g, key, opponent);
        con.say("You can't cast that!", s.text_colour);
    }
}

Flow mix_batch_line(Game& g) {
    GameState& s = g.s;
    Console& con = g.con;
    if (s.current_room != 568) return Flow::Next;
    if (!s.object_here(kPopsSnurf)) {
        con.say("Pops snurf is dead and cannot help you!", 12);
        return handled(g);
    }
    con.say("Pops snurf looks at you. 'So you want to learn a new spell, eh?", 14);
    if (s.level < 8) {
        con.say("Pops snurf frowns.", s.text_colour);
        con.say("'You're not a high enough level to learn a new spell!'", 14);
        return handled(g);
    }
    static const char* const kNames[5] = {"", "Earthquake", "Thunder", "Death", "Health"};
    static const int32_t kPrices[5] = {0, 5000, 10000, 20000, 40000};
    for (;;) {
        con.say("You may learn these spells:", s.text_colour);
        con.say("1. Earthquake (5,000 exp.)", s.text_colour);
        con.say("2. Thunder (10,000 exp.)", s.text_colour);
        con.say("3. Death (20,000 exp.)", s.text_colour);
        con.say("4. Health (40,000 exp.)", s.text_colour);
        con.put("Your selection (1-4):", s.text_colour);
        const int k = con.wait_key();
        const int v = (k >= '0' && k <= '9') ? k - '0' : 0;
        con.say(text_num(v), 7);
        if (v < 1 || v > 4) {
            con.say("Selection was invalid.", 12);
            continue;
        }
        if (s.advanced_spell_tier == v - 1 && s.experience >= kPrices[v]) {
            s.experience -= kPrices[v];
            s.advanced_spell_tier = static_cast<int16_t>(v);
            con.say(std::string("You have now learned the advanced spell '") + kNames[v] + "'.", s.text_colour);
        } else {
            print_resource_text(g, 11111, s.text_colour);
        }
        return handled(g);
    }
}

}  // namespace ostrel
