/*
 * Answers the typed lines about guild skills, healing and prayer, and the assess verb. A line that
 * doesn't apply returns Flow::Next, so that another rule can take it; most others print their
 * answer and return through handled. The guild skills share one number, skill_level: they are
 * bought strictly in table order, so level k means skills 1 to k are known, and the casting lines
 * compare it with a threshold. Learning pays in gold, casting in magic points, and donating turns
 * gold into hit points.
 */
#include "economy/skills.h"

#include <string>

#include "common/numbers.h"
#include "game/game.h"
#include "inventory/wearing.h"
#include "shell/sound.h"
#include "shell/startup.h"
#include "world/objects.h"
#include "world/strings.h"

namespace ostrel {

namespace {

// The price stands twice in a row, as a number and inside the dim text, so a change must touch
// both; for the first skill learn_line also prints it as a literal.
struct GuildSkill {
    const char* name;       // as highlighted: " Fighting "
    const char* dim;        // as the others are shown
    const char* learned;    // "You have now learned ..."
    const char* listed;     // "Fighting (FT)"
    const char* code;       // "(FT)"
    int price;
};

// Row 0 is left empty so that a skill's number, the key pressed for it and its row are the same.
// The order of the rows is the order of learning, and the thresholds tested by the handlers below
// depend on it.
const GuildSkill kSkills[kGuildSkills + 1] = {
    {},
    {" Fighting ", "(1) Fight - 100 coins", "fighting", "Fighting (FT)", "(FT)", 100},
    {" Magic ", "(2) Magic - 200 coins", "magic", "Magic (MG)", "(MG)", 200},
    {" Assess ", "(3) Assess - 1000 coins", "assess", "Assess (ST)", "(ST)", 1000},
    {" Power Up ", "(4) Power Up - 2000 coins", "power up", "Power Up (PW)", "(PW)", 2000},
    {" Return ", "(5) Return - 4000 coins", "return", "Return (RT)", "(RT)", 4000},
    {" Dispell ", "(6) Dispell - 5000 coins", "dispell", "Dispell (DS)", "(DS)", 5000},
    {" Light ", "(7) Light - 6000 coins", "light", "Light (LT)", "(LT)", 6000},
};

constexpr int kChurch = 9, kGuild = 10, kChapel = 237, kShrine = 2209, kReturnRoom = 9;

}  // namespace

// The range test comes before the lookup, so any number outside the table costs 0 and never
// indexes it.
int skill_price(int k) { return k >= 1 && k <= kGuildSkills ? kSkills[k].price : 0; }

// Shows the list once, then asks again after each refused choice until a skill is bought or the
// player stops. Anywhere but room 9 the line is passed on.
Flow learn_line(Game& g) {
    GameState& s = g.s;
    Console& con = g.con;
    const int tc = s.text_colour;
    if (s.current_room != kChurch) return Flow::Next;
    say(g, "You may learn these skills:");
    for (int k = 1; k <= kGuildSkills; ++k) {
        // Just the skill that can be bought next is highlighted: at skill_level 2 that is number
        // 3. At level 7 every row is dim.
        if (k != s.skill_level + 1) {
            con.say(kSkills[k].dim, 8);
            continue;
        }
        con.put("(", 11);
        con.put(std::to_string(k), 7);
        con.put(")", 11);
        con.put(kSkills[k].name, 7);
        con.put("-", tc);
        // msg_num puts a blank on both sides, " 200 ", so "coins" follows without one; the first
        // row's literal has no trailing blank and the word brings its own.
        con.put(k == 1 ? " 100" : msg_num(kSkills[k].price), 14);
        con.say(k == 1 ? " coins" : "coins", 10);
    }
    for (;;) {
        con.put("Enter ", tc);
        con.put("(", 11);
        con.put("1", 7);
        con.put("-", tc);
        con.put("7", 7);
        con.put(")", 11);
        con.put(" or ", tc);
        con.put("0", 7);
        con.put(" for none:", tc);
        const int key = con.wait_key();
        // A key that isn't a digit counts as 0 and so ends the dialogue, while 8 and 9 go on to be
        // refused below.
        const int k = (key >= '0' && key <= '9') ? key - '0' : 0;
        con.say(text_num(k), 7);
        if (k == 0) {
            con.say("Stopped.", 14);
            return handled(g);
        }
        // The bound on k must be tested first: at skill_level 7, key 8 passes the next-in-order
        // test and would read past the table. With skill_level 2 and 1000 gold, key 3 leaves 0
        // gold and level 3.
        if (k <= kGuildSkills && s.skill_level == k - 1 && s.gold >= kSkills[k].price) {
            s.gold -= kSkills[k].price;
            s.skill_level = static_cast<int16_t>(k);
            con.say(std::string("You have now learned ") + kSkills[k].learned + ".", 11);
            return handled(g);
        }
        if (k == s.skill_level)
            con.say("That skill is known.", 12);
        else
            con.say("Invalid: less gold, wrong or illegal entry.", 12);
    }
}

Flow skills_line(Game& g) {
    GameState& s = g.s;
    Console& con = g.con;
    if (s.current_room != kChurch) return Flow::Next;
    if (s.skill_level < 0) s.skill_level = 0;
    con.put("Skill level:", 14);
    con.say(msg_num(s.skill_level), 15);
    say(g, "The art of 'mental burst' is known.");
    if (s.skill_level == 0) {
        say(g, "You have no skills.");
        return handled(g);
    }
    say(g, "Skills known:");
    con.newline();
    // The level may be higher than the table is long; the printed level is left as it is, but the
    // loop stops at the last row.
    const int known = s.skill_level > kGuildSkills ? kGuildSkills : s.skill_level;
    // The list is rebuilt from nothing, so asking repeatedly doesn't lengthen it. Level 2 gives
    // "(FT)/(MG)/"; no slash follows the seventh code.
    s.skills_list.clear();
    for (int k = 1; k <= known; ++k) {
        con.say(kSkills[k].listed, 7);
        s.skills_list += kSkills[k].code;
        if (k < kGuildSkills) s.skills_list += "/";
    }
    con.newline();
    return handled(g);
}

Flow power_up_line(Game& g) {
    GameState& s = g.s;
    // Needs more than 100 magic points, so exactly 100 is refused, and spends all of them however
    // many there are.
    if (s.magic_points > 100 && s.skill_level > 3) {
        s.magic_points = 0;
        say(g, "You are healed fully.");
        say(g, "Power up is lost.");
        s.hit_points = s.max_hit_points;
    } else if (s.command_line == "power up") {
        say(g, "You can't powerup!");
    } else {
        say(g, "You haven't learned power up yet!");
    }
    return handled(g);
}

Flow return_line(Game& g) {
    GameState& s = g.s;
    if (s.skill_level < 5) return Flow::Next;
    // Exactly 100 points are enough here, and the rest is kept: 130 leaves 30.
    if (s.magic_points < 100) {
        say(g, "You don't have enough spell points!");
        say(g, "You need at least 100 magic points.");
        return handled(g);
    }
    s.magic_points -= 100;
    g.con.say("A gust of wind lifts you up, and you are carried high in the air!", 14);
    g.con.say("You land hard on your rump in another room...", 11);
    s.current_room = kReturnRoom;
    // This path leaves with Flow::PresentRoom instead of through handled, so it marks the turn
    // itself.
    s.turn_handled = 1;
    return Flow::PresentRoom;
}

Flow dispell_line(Game& g) {
    GameState& s = g.s;
    // Without the skill, the bare word gets a refusal, while a longer line goes on down the chain.
    if (s.skill_level < 6) {
        if (s.command_line == "dispell") {
            say(g, "You haven't learned the dispell skill yet!");
            return handled(g);
        }
        return Flow::Next;
    }
    if (s.magic_points < 100) {
        g.con.say("You lack the spell points to use dispell.", 14);
        return handled(g);
    }
    // The test asks for 100 points, but the spell takes everything.
    s.magic_points = 0;
    // Rusted pieces become plainly worn before wear_all_silently runs, so it finds none in this
    // range still marked rusted.
    for (int n = obj::kFirstThing; n <= obj::kLastWorldThing; ++n)
        if (s.object_location[n] == loc::kWornRusted) s.object_location[n] = loc::kWorn;
    g.con.say("You cast dispell...", 11);
    say(g, "Your armor returns to normal!");
    wear_all_silently(g);
    return handled(g);
}

Flow light_line(Game& g) {
    GameState& s = g.s;
    if (s.skill_level < 7) {
        if (s.command_line == "light") {
            say(g, "You haven't learned the light skill yet!");
            return handled(g);
        }
        return Flow::Next;
    }
    if (s.magic_points < 50) {
        g.con.say("You lack the spell points to use light.", 14);
        return handled(g);
    }
    s.magic_points -= 50;
    s.lit_flag = 1;
    s.light_spell_flag = 1;
    // Casting again while the light lasts costs another 50 points and starts the counter over.
    s.light_counter = 0;
    g.con.say("In a blaze of light, the darkness fades to the glorious day!", 11);
    return handled(g);
}

Flow mental_burst_line(Game& g) {
    g.con.say("Mordimar has restricted mental burst on this continent.", 12);
    return handled(g);
}

// The whole line must equal one of the four words. Level and gold are both thresholds, and the
// gold is not taken: "parry" at level 6 with 999 gold prints text 9995, with 1000 it sets the
// flag.
Flow combat_skill_line(Game& g) {
    GameState& s = g.s;
    struct Switch {
        const char* line;
        int level, gold;
        long refusal;
        int16_t GameState::*flag;
        const char* done;  // nullptr: no line of its own
    };
    static const Switch kSwitches[] = {
        {"flee", 3, 700, 9994, &GameState::flee_skill, "Flee skill activated!"},
        {"parry", 6, 1000, 9995, &GameState::defend_skill, "Defend skill activated!"},
        {"thrust", 7, 1100, 9996, &GameState::thrust_skill, "Thrust skill activated!"},
        {"counter", 8, 2000, 9997, &GameState::counter_skill, nullptr},
    };
    for (const Switch& w : kSwitches) {
        if (s.command_line != w.line) continue;
        if (s.level < w.level || s.gold < w.gold) {
            print_resource_text(g, w.refusal, 13);
            return handled(g);
        }
        // The member pointer lets one loop set a different field for each row; w.flag is resolved
        // first, then applied to s.
        s.*w.flag = 1;
        if (w.done) g.con.say(w.done, 10);
        print_resource_text(g, 9998, 14);
        return handled(g);
    }
    return Flow::Next;
}

Flow donation_line(Game& g) {
    GameState& s = g.s;
    if (s.current_room == kGuild && s.hit_points == s.max_hit_points) {
        g.con.say("You just regained 0 hit points.", 14);
        return handled(g);
    }
    if (s.current_room != kGuild) {
        say(g, "You are not in the main village guild!");
        return handled(g);
    }
    // Widened before subtracting, so the difference can't overflow 32 bits.
    long long need = static_cast<long long>(s.max_hit_points) - s.hit_points;
    // One coin buys one hit point. Lacking 300 with 120 gold, the player gains 120 and is left
    // with none.
    if (need > s.gold) {
        const int32_t all = s.gold;
        s.hit_points += all;
        s.gold = 0;
        g.con.say("You only regained" + msg_num(all) + "hit points.", 14);
    } else if (s.gold > 1 && s.hit_points > 0) {
        // The purse covers the whole need here, but one donation is held to 500: lacking 900 with
        // 2000 gold, the player pays 500 and gains 500.
        if (need > 500) need = 500;
        s.gold -= static_cast<int32_t>(need);
        s.hit_points += static_cast<int32_t>(need);
        g.con.say("You donate a total of" + msg_num(need) + "gold coins.", 10);
        g.con.say("You just regained" + msg_num(need) + "hit points.", 14);
    } else {
        print_resource_text(g, 10001, 13);
    }
    return handled(g);
}

// The order of the tests decides the answer: healing below level 5 comes first, then the church's
// refusal, then the chapel. At the shrine from level 5 up nothing matches and the line is passed
// on.
Flow pray_line(Game& g) {
    GameState& s = g.s;
    // The church tells a hurt player below level 5 to pray at its altar, so its altar
    // answers as the shrine's does.
    if ((s.current_room == kShrine || s.current_room == kChurch) && s.level < 5) {
        g.con.say("You consult Thor.", 13);
        g.con.pause(440);
        g.con.say("A bolt of lightning streaks down and heals you fully.", 10);
        play_sound_event(g, "pray.mp3");
        play_sound_event(g, "light.mp3");
        s.hit_points = s.max_hit_points;
        return handled(g);
    }
    if (s.current_room == kChurch && s.level >= 5) {
        say(g, "Thor frowns.");
        say(g, "'You are too high a level to ask for our help!'");
        return handled(g);
    }
    if (s.current_room == kChapel) {
        // Any magic left is raised to the maximum, but a player at exactly 0 is turned away.
        if (s.magic_points != 0) {
            say(g, "Thor smiles.");
            say(g, "A bolt of lightning strikes down and restores your magic.");
            s.magic_points = s.max_magic_points;
        } else {
            say(g, "Thor frowns.");
            g.con.say("'You need at least 1 mp for me to restore magic.'", 12);
        }
        return handled(g);
    }
    return Flow::Next;
}

// matched_object must already be a valid index, since the name is looked up before any test. An
// order to Faldor is answered before the player's skill or the object's presence matters.
Flow assess_verb(Game& g) {
    GameState& s = g.s;
    const int n = s.matched_object;
    const std::string& name = s.object_name[n];
    if (s.faldor_addressed) {
        g.con.put("Faldor reports, ", s.text_colour);
        g.con.say("'No skills," + s.character_name + ".'", 12);
        return handled(g);
    }
    if (s.skill_level < 3) {
        say(g, "You don't have the Assess skill yet!");
        return handled(g);
    }
    if (!s.carried(n) && !s.object_here(n)) {
        say(g, "No " + name + " here!");
        return handled(g);
    }
    auto one_of = [n](std::initializer_list<int> list) {
        for (int m : list)
            if (m == n) return true;
        return false;
    };
    // Creatures are a number range with the items among them cut out: 144 and 151 count, 140 and
    // 147 don't.
    const bool beast = in(n, 37, 156) && n != 57 && n != 59 && !in(n, 133, 143) && !in(n, 145, 150);
    const int power = s.object_power[n];
    const char* line = nullptr;
    if (one_of({12, 13, 14, 15, 18, 141, 142, 161, 162}))
        line = "Will do small amounts of damage.";
    else if (one_of({16, 17, 19, 137, 158, 159, 160, 163, 164, 166}))
        line = "A splendid weapon! Will do massive amounts of damage.";
    else if (n == 60)
        line = "INCREDIBLE weapon! Will do deathly amounts of damage.";
    else if (one_of({20, 21, 23, 25, 34}))
        line = "Offers little protection.";
    else if (one_of({22, 24, 27}))
        line = "Offers good protection.";
    else if (n == 26)
        line = "A splendid piece of armor! Outclassed by nothing!";
    else if (beast && in(power, 1, 4))
        line = "A pretty weak monster with little armor.";
    else if (beast && in(power, 5, 8))
        line = "A fairly powerful monster with good armor.";
    else if (beast && power >= 9)
        line = "A GREAT monster with outstanding armor!";
    // No line was chosen for an object outside the lists and the creature range, or for a creature
    // whose power is below 1.
    if (line)
        say(g, line);
    else
        say(g, "Can't assess " + name + "!");
    return handled(g);
}

}  // namespace ostrel
