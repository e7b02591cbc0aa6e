/*
 * Runs the magic part of a fight round and sells the four advanced spells. A table indexed by menu
 * key holds each spell's odds, cost, lines and effect; cast_spell shows the menu, spell_available
 * gates the key, cast_one rolls and charges, and succeed applies the effect and picks the CastEnd
 * the round continues with. A key has to pass spell_available before it reaches cast_one, which
 * indexes the table unchecked. The lessons in mix_batch_line raise advanced_spell_tier, and that
 * alone opens keys 6 to 9.
 */
#include "combat/spells.h"

#include <string>

#include "combat/bands.h"
#include "common/numbers.h"
#include "game/game.h"
#include "world/objects.h"
#include "world/strings.h"

namespace ostrel {

namespace {

// What a spell that works does.
enum class Effect {
    Harm,      // the opponent loses `per_roll` times the roll plus `per_level` times the level
    Heal,      // the player regains 5 times the roll plus the level, up to the maximum
    Sleep,     // the opponent sleeps: the player's blow lands at once
    Slay,      // the opponent's hit points go to -1
    HealFull,  // the player's hit points go to the maximum
};

// A row's odds lie in roll_of and above together: Fireball's 5 and 2 succeed on 3, 4 or 5,
// Health's 15 and 9 on 10 to 15.
struct Spell {
    const char* menu;
    int roll_of;    // the roll is 1..roll_of
    int above;      // success needs a roll above this
    int cost;       // spell points
    const char* cast_line;
    const char* fail_line;
    const char* success;  // '%' stands for the opponent's name (for Heal, the points regained)
    Effect effect;
    // Read for Harm only. Fireball (8, 0) with a roll of 4 takes 32; Rain (0, 20) at level 10
    // takes 200 whatever the roll.
    int per_roll, per_level;
};

// Keys 1..9.
const Spell kSpells[10] = {
    {},
    {"1) Fireball", 5, 2, 5, "You cast a fireball...", "Fireball fails...", "Success!", Effect::Harm, 8, 0},
    {"2) Heal", 6, 2, 9, "You cast heal...", "Heal fails...", "Success! You regain%hit points.", Effect::Heal, 0, 0},
    {"3) Tornado", 9, 4, 13, "You cast tornado...", "Tornado fails...", "Success! A tornado crushes %!", Effect::Harm,
     13, 0},
    {"4) Sleep", 4, 2, 18, "You cast sleep...", "Sleep fails...", "Success! The % falls asleep.", Effect::Sleep, 0, 0},
    {"5) Rain", 7, 4, 20, "You cast rain...", "Rain fails...", "Success! Heavy rain batters %!", Effect::Harm, 0, 20},
    {"6) Earthquake", 18, 4, 25, "You cast earthquake...", "Earthquake fails...", "Success! The earth swallows %!",
     Effect::Slay, 0, 0},
    {"7) Thunder", 10, 5, 30, "You cast thunder...", "Thunder fails...", "Success! A bolt of lightning fries %!",
     Effect::Harm, 0, 50},
    {"8) Death", 9, 6, 50, "You cast death...", "Death fails...", "Success! The % ceases to live!", Effect::Slay, 0, 0},
    {"9) Health", 15, 9, 100, "You cast health...", "Health fails...", "Success! You are healed fully!",
     Effect::HealFull, 0, 0},
};

// No floor at zero: a creature with 10 hit points that loses 32 is left at -22.
void lower(Game& g, int opponent, long long d) {
    int16_t& hp = g.s.object_hit_points[opponent];
    hp = wrap16(hp - d);
}

// The effect of spell `sp` cast with `roll`.
CastEnd succeed(Game& g, const Spell& sp, int roll, int opponent) {
    GameState& s = g.s;
    const std::string& x = s.object_name[opponent];
    const long long level = s.level;
    switch (sp.effect) {
        case Effect::Harm:
            g.con.say(fill_in(sp.success, x), 14);
            lower(g, opponent, sp.per_roll * static_cast<long long>(roll) + sp.per_level * level);
            break;
        case Effect::Heal: {
            // A roll of 6 at level 4 gives 34. The message names this full amount, even when the
            // cap below lets fewer points through.
            const long long n = 5LL * roll + level;
            g.con.say(fill_in(sp.success, msg_num(n)), 14);
            long long now = static_cast<long long>(s.hit_points) + n;
            if (now > s.max_hit_points) now = s.max_hit_points;
            s.hit_points = static_cast<int32_t>(now);
            break;
        }
        case Effect::Sleep:
            g.con.say(fill_in(sp.success, x), 14);
            // Sleep changes no state here; the return value alone carries it to the round.
            return CastEnd::Attack;
        case Effect::Slay:
            g.con.say(fill_in(sp.success, x), 14);
            s.object_hit_points[opponent] = -1;
            break;
        case Effect::HealFull:
            g.con.say(sp.success, 14);
            s.hit_points = s.max_hit_points;
            break;
    }
    return CastEnd::Continue;
}

// The roll is drawn and stored before the points are looked at, so a cast the player can't pay for
// still uses up a draw.
CastEnd cast_one(Game& g, int key, int opponent) {
    GameState& s = g.s;
    const Spell& sp = kSpells[key];
    const int roll = g.rng.draw(sp.roll_of);
    s.spell_roll = static_cast<int16_t>(roll);
    if (roll > sp.above && s.magic_points >= sp.cost) {
        s.magic_points -= sp.cost;
        g.con.say(sp.cast_line, s.text_colour);
        return succeed(g, sp, roll, opponent);
    }
    // Reached by a low roll or by too few points. A failed Fireball takes 12 points down to 7, but
    // 3 points stay 3.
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
        // The comparisons are strict, so keys 1 to 5 open at levels 2, 4, 5, 8 and 10.
        case 1: return s.level > 1;
        case 2: return s.level > 3;
        case 3: return s.level > 4;
        case 4: return s.level > 7;
        case 5: return s.level > 9;
        // Tier 2 opens keys 6 and 7 (7 - 5 = 2) but not 8, which needs 3; level plays no part.
        case 6: case 7: case 8: case 9: return s.advanced_spell_tier >= key - 5;
        default: return false;
    }
}

CastEnd cast_spell(Game& g, int opponent) {
    GameState& s = g.s;
    Console& con = g.con;
    for (;;) {
        if (s.cast_flag) {
            // Cleared on the first pass, so a refused key that loops back to the menu doesn't give
            // the wolf another turn.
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
        // Tested after the wolf's turn, so the wolf may bite even when the player has no points
        // left.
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
        // Any key that isn't a digit counts as 0 and leaves the menu like "None".
        const int key = (k >= '0' && k <= '9') ? k - '0' : 0;
        // Runs before the key is acted on, so even choosing 0 trims hit points above the maximum.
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
    if (!s.object_here(obj::kPopsSnurf)) {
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
    // Paid in experience and indexed by the selection, 1 to 4; slot 0 is only padding.
    static const int32_t kPrices[5] = {0, 5000, 10000, 20000, 40000};
    for (;;) {
        con.say("You may learn these spells:", s.text_colour);
        con.say("1. Earthquake (5,000 exp.)", s.text_colour);
        con.say("2. Thunder (10,000 exp.)", s.text_colour);
        con.say("3. Death (20,000 exp.)", s.text_colour);
        con.say("4. Health (40,000 exp.)", s.text_colour);
        con.put("Your selection (1-4):", s.text_colour);
        const int k = con.wait_key();
        // Other keys become 0, which is refused below and asked again: only 1 to 4 ends the loop.
        const int v = (k >= '0' && k <= '9') ? k - '0' : 0;
        con.say(text_num(v), 7);
        if (v < 1 || v > 4) {
            con.say("Selection was invalid.", 12);
            continue;
        }
        // Spells are learned strictly in order. At tier 1 only selection 2 can succeed, and 12,000
        // experience then drops to 2,000; a known spell, a skipped one or too little experience
        // all get the same refusal.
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
