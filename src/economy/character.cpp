/*
 * Keeps the player's standing: rewards for kills, level gains, the status screen and the typed
 * commands that change or show these figures. award_kill() feeds level_progress, which
 * check_level() compares with the current level, so a kill counts toward a level only if the award
 * comes first. Commands with a level or room condition return Flow::Next when it fails, before
 * they print or change anything. The figures live in the shared GameState, and most sums go
 * through add32(), wrap16() or clamp32() to stay within their fields.
 */
#include "economy/character.h"

#include <cstdint>
#include <cstdlib>
#include <limits>

#include "common/fields.h"
#include "common/numbers.h"
#include "game/game.h"
#include "world/objects.h"
#include "world/strings.h"

namespace ostrel {

namespace {

// Multiplied by the current level to give the progress to be exceeded: at level 3 that is 1800,
// and exactly 1800 is not yet enough.
constexpr int kLevelStep = 600;

// Gold and experience are 32-bit: sums that would not fit stop at the edge instead of
// wrapping into a fortune of the other sign.
int32_t clamp32(long long v) {
    if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}

// The ordinary creatures THOR's powers sweep away.
constexpr int kSweepFirst = 37, kSweepLast = 56;

}  // namespace

// A carried thing's location is a base plus its carrier's number. Early and late things use
// different bases, so each range is searched with its own code. What is found moves to the current
// room, not into the player's hands.
void find_loot(Game& g, int creature) {
    GameState& s = g.s;
    auto drop = [&](int first, int last, int base) {
        // Wrapped to 16 bits so that it compares equal with the stored location even when the sum
        // passes 32767.
        const int16_t code = wrap16(base + creature);
        for (int n = first; n <= last; ++n) {
            if (s.object_location[n] != code) continue;
            g.con.say("You find " + s.object_name[n] + " on it!", 7);
            s.object_location[n] = s.current_room;
        }
    };
    drop(obj::kFirstThing, obj::kFirstLateThing - 1, loc::kCarrierBase);
    drop(obj::kFirstLateThing, obj::kLastWorldThing, loc::kCarrierBase2);
}

// The order matters, because the refill comes before the signs are dropped: at level 5 a purse of
// -300 becomes 200, while at level 6 it becomes 300. The skill test then sees the refilled purse.
void character_upkeep(GameState& s) {
    if (s.gold <= 0 && s.level <= 5) s.gold = 200;
    if (s.skill_level <= 1 && s.level <= 2 && s.gold <= 3000) s.skill_level = 1;
    // Widened before the absolute value is taken, since the lowest 32-bit number has no positive
    // twin; it ends at 2147483647.
    s.experience = clamp32(std::llabs(static_cast<long long>(s.experience)));
    s.gold = clamp32(std::llabs(static_cast<long long>(s.gold)));
}

void award_kill(Game& g, int creature) {
    GameState& s = g.s;
    // The number is used as a table index below, so one outside the tables earns nothing.
    if (!in_object_tables(creature)) return;
    const int exp = s.object_experience[creature];
    const int value = s.object_value[creature];
    add32(s.experience, exp);
    // Kept apart from total experience because check_level() sets it back to zero at each new
    // level.
    s.level_progress = wrap16(s.level_progress + exp);
    add32(s.gold, value);
    // Halves go to the even number: a clock of 5 becomes 2, and one of 7 becomes 4.
    s.clock = to_i16(s.clock / 2.0);
    g.con.say("You gain" + msg_num(exp) + "experience points and" + msg_num(value) + "gold coins.", s.text_colour);
}

// Grants at most one level per call, and progress beyond the threshold is dropped. At level 2 a
// progress of 1300 exceeds 1200, so the player reaches level 3 and starts again from 0.
void check_level(Game& g, int creature) {
    GameState& s = g.s;
    if (!in_object_tables(creature)) return;
    if (static_cast<int32_t>(s.level_progress) <= static_cast<int32_t>(s.level) * kLevelStep) return;
    s.level_progress = 0;
    g.con.say("You gained a level!", 10);
    add32(s.max_hit_points, 30);
    add32(s.max_magic_points, 25);
    s.level = wrap16(s.level + 1);
    // Computed in 64 bits, so four times the value is exact in the message; add32() then holds the
    // purse at its edge.
    const long long reward = 4LL * s.object_value[creature];
    g.con.say("Thor rewards you a generous sum of" + msg_num(reward) + "gold!", 13);
    add32(s.gold, reward);
}

// Creatures stand in two separate number ranges, an early one and a late one that runs to the end
// of the tables.
bool is_fightable_creature(int n) {
    if (n >= kFirstLateCreature) return n <= kMaxObject;
    return is_early_creature(n);
}

const char* const kTagFile = "tag.dat";

std::array<std::string, kTaglineCount + 1> read_taglines(Game& g) {
    const std::string data = g.files.read_required(kTagFile);
    FieldReader in(kTagFile, data);
    std::array<std::string, kTaglineCount + 1> lines;
    // Slot 0 stays empty, so the numbers chosen in choose_tagline() match the file's line order
    // directly.
    for (int i = 1; i <= kTaglineCount; ++i) lines[i] = in.line();
    return lines;
}

// With 20000 gold, 12 kills and 6 of them in this run, the choice goes from 4 to 1, and any
// remembered speech then makes it 2. New tests must be placed by the priority they should have.
std::string choose_tagline(Game& g, const std::array<std::string, kTaglineCount + 1>& lines) {
    GameState& s = g.s;
    // Every test that holds replaces the choice: the last one wins.
    int pick = 0;
    if (s.faldor_following && s.object_location[obj::kFaldor] == s.current_room) pick = 6;
    if (s.voice_spoke_flag) pick = 8;
    if (s.gold == 0 && s.bag_count == 0 && s.carried_count == 0) pick = 9;
    if (s.faldor_tab > 10000) pick = 3;
    if (s.gold > 15000) pick = 4;
    if (s.gold < 500) pick = 5;
    // The index is checked before the hit points are read. The roll is made whenever this test
    // holds, even if a later one replaces the result.
    if (in_object_tables(s.last_victory) && s.object_hit_points[s.last_victory] < 1) pick = 10 + g.rng.draw(5);
    if (s.kills_this_run == 0 && s.clock > 100) pick = 16;
    if (s.death_count > 5 && s.kills_this_run == 0) pick = 17;
    if (s.death_count > 0 && s.gold == 750) pick = 10;
    if (s.kills >= 10 && s.kills_this_run >= 5) pick = 1;
    if (!s.remembered_speech.empty()) pick = 2;
    return pick ? lines[pick] : std::string();
}

// Changes none of the player's figures. Experience and gold are shown without their sign, whatever
// the record holds.
Flow status_screen(Game& g) {
    GameState& s = g.s;
    Console& c = g.con;
    const int tc = s.text_colour;
    // Read before anything is shown, so a missing tag.dat leaves no half-drawn screen.
    const auto taglines = read_taglines(g);

    c.say("You have the following attributes:", 10);
    c.put("Name: ", 14);
    c.say(s.character_name, 10);
    c.put("Gender: ", 13);
    c.say(s.character_gender, 7);
    c.put("Class: ", 3);
    c.say(s.character_class, 12);
    c.put("Level:", tc);
    c.say(msg_num(s.level), 12);
    c.put("Kills:", 14);
    c.say(msg_num(s.kills), 4);
    c.put("Exp:", tc);
    c.say(msg_num(std::llabs(static_cast<long long>(s.experience))), 7);
    c.put("Skills: ", 15);
    if (s.skills_list.empty()) {
        c.say("(Check village church)", 11);
    } else {
        c.say(s.skills_list, 7);
    }
    c.put("Gold:", 14);
    c.say(msg_num(std::llabs(static_cast<long long>(s.gold))) + " ", 10);
    c.put("Hit points:", tc);
    c.put(text_num(s.hit_points), 7);
    c.put("/", tc);
    c.say(bare_num(s.max_hit_points), 7);
    c.put("Magic points:", tc);
    c.put(text_num(s.magic_points), 7);
    c.put("/", tc);
    c.say(bare_num(s.max_magic_points), 7);
    c.put("Water:", 11);
    c.put(msg_num(s.water_units), 9);
    c.put("(units)    ", 7);
    c.put("Food:", 6);
    c.put(msg_num(s.food_units), 14);
    c.say("(units)", 11);
    c.put("Quest#", 13);
    c.say(text_num(s.quest_number), 14);
    c.put("Kills (this run):", tc);
    c.say(msg_num(s.kills_this_run), 14);
    // Fuel is listed only while the lantern oil is carried, and the wolf's lines below only while
    // he is hired.
    if (s.carried(obj::kLanternOil)) {
        c.put("Fuel:", tc);
        c.say(msg_num(s.lantern_fuel), 7);
    }
    if (s.wolf_hired == 1) {
        c.put("Wolf (level):", tc);
        c.put(msg_num(s.wolf_level), 14);
        c.put("    (Exp):", tc);
        c.say(msg_num(s.wolf_experience), 12);
    }
    const std::string tagline = choose_tagline(g, taglines);
    c.put("Tagline: ", 11);
    if (s.kills_this_run != 0 && s.clock <= 100 && s.death_count <= 5) c.put(s.character_name + " ", 7);
    if (tagline.empty()) {
        c.say("< None current >", 14);
    } else {
        c.say(tagline, 7);
    }
    return handled(g);
}

// The range check has to stand first, because the location test beside it indexes the table with
// the same number.
Flow wealth_command(Game& g) {
    GameState& s = g.s;
    const int n = s.matched_object;
    if (!in_object_tables(n) || s.object_location[n] != s.current_room) {
        g.con.say("That isn't here.", s.text_colour);
    } else if (!is_fightable_creature(n)) {
        g.con.say("You may not use wealth on that!", s.text_colour);
    } else {
        g.con.say("The wealth of " + s.object_name[n] + " is" + msg_num(s.object_value[n]) + "gold coins.", 11);
    }
    return handled(g);
}

Flow sleepy_hallow_command(Game& g) {
    GameState& s = g.s;
    if (s.level < 5) return Flow::Next;
    g.con.say("The Headless Horseman arrives.", 12);
    g.con.say("Headless looks around.", s.text_colour);
    g.con.say("He says, 'Have you seen Crane?'", 14);
    // The fatal roll is decided before the sweep, so a player who dies here gains nothing from it.
    // The turn is marked as handled by hand, as this path skips handled().
    if (g.rng.draw(10) > 7) {
        g.con.say("He slashes at you!", 12);
        s.turn_handled = 1;
        return Flow::Death;
    }
    // Zero can mean nobody because the sweep starts at 37. Only the last victim, the one with the
    // highest number, is searched for loot.
    int last = 0;
    for (int n = kSweepFirst; n <= kSweepLast; ++n) {
        if (s.object_location[n] != s.current_room) continue;
        g.con.say("He attacks " + s.object_name[n] + "!", 9);
        g.con.say(s.object_name[n] + " died!", 12);
        s.object_location[n] = loc::kDead;
        // Added to total experience alone: level_progress is untouched, so these deaths bring no
        // level nearer.
        add32(s.experience, s.object_experience[n]);
        last = n;
    }
    if (last) find_loot(g, last);
    return handled(g);
}

Flow death_to_all_command(Game& g) {
    GameState& s = g.s;
    if (s.level < 6) return Flow::Next;
    g.con.say("THOR shakes the land!", 13);
    for (int n = kSweepFirst; n <= kSweepLast; ++n) {
        // The sweep covers every room. Skipping the dead keeps a repeated command from paying for
        // the same creature twice.
        if (s.object_location[n] == loc::kDead) continue;
        s.object_location[n] = loc::kDead;
        g.con.say("The " + s.object_name[n] + " dies!", s.text_colour);
        add32(s.experience, s.object_experience[n]);
    }
    return handled(g);
}

// Unlike a level earned in check_level(), this one leaves magic points and level_progress alone.
// The next threshold still rises by 600, as it follows the level.
Flow level_up_command(Game& g) {
    GameState& s = g.s;
    if (s.level < 10) return Flow::Next;
    s.level = wrap16(s.level + 1);
    add32(s.max_hit_points, 30);
    g.con.say("You raise a level!", 14);
    g.con.say("THOR rewards you with a generous sum of 1500 gold!", 13);
    add32(s.gold, 1500);
    return handled(g);
}

Flow money_bags_command(Game& g) {
    GameState& s = g.s;
    if (s.level < 12) return Flow::Next;
    add32(s.gold, 5000);
    g.con.put("5000 gold:", s.text_colour);
    g.con.say("Ok", 14);
    return handled(g);
}

Flow bastille_command(Game& g) {
    GameState& s = g.s;
    if (s.level < 13) return Flow::Next;
    s.armour_class = wrap16(s.armour_class + 3);
    g.con.say("THOR increases your armor by 3 points.", 13);
    return handled(g);
}

// The bonus goes to the power of the wielded object itself, and each use adds another 5.
Flow stud_muffin_command(Game& g) {
    GameState& s = g.s;
    if (s.level < 15) return Flow::Next;
    for (int n = 0; n <= kMaxObject; ++n)
        if (s.object_location[n] == loc::kWielded) s.object_power[n] = wrap16(s.object_power[n] + 5);
    g.con.say("Invoked.", 11);
    return handled(g);
}

Flow double_it_command(Game& g) {
    GameState& s = g.s;
    if (s.gold > 0) {
        // Doubling stops at the gold cap rather than overflowing the purse.
        long long doubled = 2LL * s.gold;
        // A purse of more than half of kGoldCap lands exactly on the cap, and one already above it
        // is brought down to it. An empty or negative purse gets the text below instead.
        s.gold = clamp32(doubled > kGoldCap ? static_cast<long long>(kGoldCap) : doubled);
        g.con.say("Ok.", s.text_colour);
    } else {
        print_resource_text(g, 4000, 13);
    }
    return handled(g);
}

Flow death_chart_command(Game& g) {
    GameState& s = g.s;
    if (s.current_room != 188) return Flow::Next;
    print_resource_text(g, 7951, 14);
    print_resource_text(g, 6502, 12);
    // Both ends are included, so sixteen entries are shown. The line for "double it" is written
    // out after them.
    for (int i = 42; i <= 57; ++i) g.con.say(s.alias_texts[i], 15);
    g.con.say("double it                 Doubles gold                      Any", 15);
    return handled(g);
}

}  // namespace ostrel
