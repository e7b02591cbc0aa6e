#include "interp/chain.h"

#include <cstdlib>

#include "common/numbers.h"
#include "economy/character.h"
#include "economy/shops.h"
#include "economy/tavern.h"
#include "economy/trader.h"
#include "economy/vault.h"
#include "game/game.h"
#include "inventory/examining.h"
#include "inventory/taking.h"
#include "inventory/wearing.h"
#include "movement/movement.h"
#include "persist/saves.h"
#include "shell/sound.h"
#include "shell/status_bars.h"
#include "time/calendar.h"
#include "world/presentation.h"
#include "world/strings.h"

namespace ostrel {

namespace {

bool begins_with(const std::string& s, std::string_view p) { return s.compare(0, p.size(), p) == 0; }


// --- rows the turn loop owns ---

Flow go_bug(Game& g) {
    g.con.say("'Go Bug' zapped by Tallowby.", 11);
    return handled(g);
}

Flow cap_supplies(Game& g) {
    if (g.s.food_units > 5000) g.s.food_units = 5000;
    if (g.s.water_units > 5000) g.s.water_units = 5000;
    return Flow::Next;
}

Flow vague_energy(Game& g) {
    g.s.vague_energy = 0;
    if (g.rng.draw(500) > 400) {
        g.con.say("You sense a vague energy...", 10);
        g.s.vague_energy = 1;
    }
    return Flow::Next;
}

Flow prompt_commands(Game& g) {
    GameState& s = g.s;
    if (s.command_line == "prompt") {
        s.prompt_text = "<hp:" + bare_num(s.hit_points) + " gld:" + bare_num(s.gold);
        g.con.print("Prompt set to: ");
        g.con.say(s.character_name, 7);
        g.con.print("To set back, type ");
        g.con.put("normal", 7);
        g.con.print(" at the prompt.");
        g.con.newline();
        return handled(g);
    }
    if (s.command_line == "normal") {
        s.prompt_text.clear();
        print_resource_text(g, 33464, 15);
        return handled(g);
    }
    return Flow::Next;
}

// The quest-number commands further down read the line as a number.
Flow numeric_value(Game& g) {
    g.s.numeric_line_value = wrap16(std::atol(g.s.command_line.c_str()));
    return Flow::Next;
}

Flow sun_and_wind(Game& g) {
    int r = g.rng.draw(1250);
    if (r == 150 || r == 100 || r == 60) {
        g.con.say("The sun shines and you feel better.", 14);
        g.s.hit_points = g.s.max_hit_points;
    } else if (r == 45 || r == 25 || r == 15) {
        g.con.say("The wind blows and you feel stronger.", 7);
        g.s.magic_points = g.s.max_magic_points;
    }
    return Flow::Next;
}

Flow go_phrase(Game& g) {
    if (!begins_with(g.s.command_line, "go ")) return Flow::Next;
    g.con.print("Please use: ");
    const char* dirs[] = {"n ", "s ", "e ", "w ", "u "};
    for (const char* d : dirs) {
        g.con.put(d, 7);
        g.con.print("or ");
    }
    g.con.put("d", 7);
    g.con.print(".");
    g.con.newline();
    return handled(g);
}

Flow look_at_phrase(Game& g) {
    if (!begins_with(g.s.command_line, "look at ")) return Flow::Next;
    g.con.print("Please use: ");
    g.con.put("examine <object>", 7);
    g.con.newline();
    return handled(g);
}

// The empty line lets time pass and goes on down the chain.
Flow empty_line(Game& g) {
    if (!g.s.command_line.empty()) return Flow::Next;
    g.con.say("Time passes...", 11);
    g.s.clock = wrap16(g.s.clock + 2);
    return Flow::Next;
}

// A line that starts with anything but a lower-case letter is refused, unless the last
// parsed line gives no reason to think Caps Lock is on.
Flow caps_lock_guard(Game& g) {
    const GameState& s = g.s;
    if (s.command_line.empty()) return Flow::Next;
    unsigned char c = static_cast<unsigned char>(s.command_line[0]);
    if (c >= 'a' && c <= 'z') return Flow::Next;
    const std::string& p = s.parsed_line;
    if (p.empty() || p == " " || p == "\r" || p == "?" || p == "!!") return Flow::Next;
    print_resource_text(g, 6600, 10);
    return handled(g);
}

Flow cap_gold(Game& g) {
    if (g.s.gold > 2000000000) g.s.gold = 2000000000;
    if (g.s.piggy_bank > 5000000) g.s.piggy_bank = 5000000;
    return Flow::Next;
}

Flow sound_commands(Game& g) {
    if (g.s.command_line != "sound on") return Flow::Next;
    sound_on_command(g);
    return Flow::EndTurn;
}

Flow no_music(Game& g) {
    if (g.s.command_line != "no music") return Flow::Next;
    no_music_command(g);
    return Flow::EndTurn;
}

Flow toggle(Game& g) {
    if (g.s.command_line != "toggle") return Flow::Next;
    toggle_status_bars(g);
    return Flow::EndTurn;
}

Flow cap_hit_points(Game& g) {
    if (g.s.hit_points > g.s.max_hit_points) g.s.hit_points = g.s.max_hit_points;
    return Flow::Next;
}

Flow exams_replies(Game& g) {
    const GameState& s = g.s;
    for (int i = 1; i <= 137; ++i) {
        if (s.exam_rooms[i] == s.current_room && s.command_line == s.exam_commands[i] && !s.exam_commands[i].empty()) {
            g.con.say(s.exam_replies[i], s.text_colour);
            return handled(g);
        }
    }
    return Flow::Next;
}

Flow room10_heal(Game& g) {
    if (g.s.current_room == 10 && g.s.hit_points < g.s.max_hit_points) g.s.hit_points += 20;
    return Flow::Next;
}

// Every matching record answers; any match handles the turn.
Flow exp_replies(Game& g) {
    bool any = false;
    for (int i = 1; i <= 35; ++i) {
        if (!g.s.exp_commands[i].empty() && g.s.command_line == g.s.exp_commands[i]) {
            g.con.say(g.s.exp_replies[i], g.s.text_colour);
            any = true;
        }
    }
    return any ? handled(g) : Flow::Next;
}

Flow sluice(Game& g) {
    GameState& s = g.s;
    if (s.current_room != 822) return Flow::Next;
    if (g.rng.draw(20) > 17 && s.exits[822][kDown] == 0) {
        g.con.say("The sluice opens and water begins rushing out.", s.text_colour);
        s.exits[822][kDown] = 706;
        s.sluice_flag = 1;
    }
    if (g.rng.draw(40) > 37 && s.exits[822][kDown] != 0) {
        g.con.say("The sluice closes abruptly. The water is now still.", s.text_colour);
        s.exits[822][kDown] = 0;
        s.sluice_flag = 0;
    }
    return Flow::Next;
}

Flow negative_gold_by_level(Game& g) {
    if (g.s.gold < 0) g.s.gold = g.s.level > 2 ? 0 : 200;
    return Flow::Next;
}

Flow negative_gold(Game& g) {
    if (g.s.gold < 0) g.s.gold = 0;
    return Flow::Next;
}

Flow long_directions(Game& g) {
    static const char* const kLong[] = {"north", "south", "east", "west", "up", "down"};
    for (const char* w : kLong)
        if (g.s.command_line == w) {
            g.con.say("Use one letter abbreviations.", g.s.text_colour);
            return handled(g);
        }
    return Flow::Next;
}

Flow return_unlearned(Game& g) {
    if (g.s.command_line != "return") return Flow::Next;
    g.con.say("You haven't learned the return skill yet!", g.s.text_colour);
    return handled(g);
}

Flow low_supplies(Game& g) {
    if (g.s.water_units < 50 || g.s.food_units < 50) g.con.say("You need to replenish your supplies!", g.s.text_colour);
    return Flow::Next;
}

Flow out_of_water(Game& g) {
    if (g.s.water_units < 0) g.con.say("You are out of water!", g.s.text_colour);
    return Flow::Next;
}

Flow out_of_food(Game& g) {
    if (g.s.food_units < 0) g.con.say("You are out of food!", g.s.text_colour);
    return Flow::Next;
}

// --- rows of the character and the calendar ---

Flow score(Game& g) {
    if (g.s.command_line != "score" && g.s.command_line != "?") return Flow::Next;
    return status_screen(g);
}

// THOR's gifts to high levels: each answers only its own whole line.
struct LevelPower {
    const char* line;
    Flow (*run)(Game&);
};
const LevelPower kLevelPowers[] = {
    {"level up", level_up_command},         {"money bags", money_bags_command},
    {"double it", double_it_command},       {"death to all", death_to_all_command},
    {"sleepy hallow", sleepy_hallow_command}, {"bastille", bastille_command},
    {"stud muffin", stud_muffin_command},   {"shades on", shades_on_command},
    {"shades off", shades_off_command},
};

Flow level_powers(Game& g) {
    for (const auto& p : kLevelPowers)
        if (g.s.command_line == p.line) return p.run(g);
    return Flow::Next;
}

Flow death_chart(Game& g) {
    if (g.s.command_line != "death chart") return Flow::Next;
    return death_chart_command(g);
}

// --- rows of room presentation, the light and the saves ---

Flow look(Game& g) {
    if (g.s.command_line != "l" && g.s.command_line != "look") return Flow::Next;
    return look_command(g);
}

Flow more_switch(Game& g) {
    if (g.s.command_line == "no more") return no_more_command(g);
    if (g.s.command_line == "way more") return way_more_command(g);
    return Flow::Next;
}

Flow verbosity(Game& g) {
    if (g.s.command_line == "no verbose") return no_verbose_command(g);
    if (g.s.command_line == "yes verbose") return yes_verbose_command(g);
    return Flow::Next;
}

Flow save_shortcut(Game& g) {
    if (g.s.command_line == "sg") return save_verb(g);
    if (g.s.command_line == "revive") return revive_command(g);
    return Flow::Next;
}

Flow time_of_day(Game& g) {
    if (g.s.command_line != "time") return Flow::Next;
    return time_command(g);
}

Flow supplies_death(Game& g) {
    GameState& s = g.s;
    if (!(s.water_units < 0 && s.clock > 75)) return Flow::Next;
    s.water_units = 600;
    s.food_units = 600;
    s.clock = 0;
    g.con.say("You have died from lack of supplies...", s.text_colour);
    s.turn_handled = 1;
    return Flow::Death;
}

// Segment 1, in the binding order.
const ChainRow kSegment1[] = {
    {"per turn: room above 2273, profound energy", "events", nullptr},
    {"per turn: trap rooms", "events", nullptr},
    {"per turn: collapsing corridors", "events", nullptr},
    {"go / GO", "turn", go_bug, Match::Lines, "go|GO"},
    {"hint", "help", nullptr},
    {"per turn: supply caps", "turn", cap_supplies},
    {"trader", "shops", trader_lines, Match::Lines, "examine trader|exa trader|trade wares"},
    {"per turn: vague energy", "turn", vague_energy},
    {"per turn: autosave at clock 125", "saves", autosave_event},
    {"score / ? (through !!)", "character", score},
    {"per turn: evening flags", "calendar", evening_flags},
    {"prompt / normal", "turn", prompt_commands},
    {"per turn: numeric value of the line", "turn", numeric_value},
    {"per turn: sun and wind", "turn", sun_and_wind},
    {"begins with go", "turn", go_phrase},
    {"begins with look at", "turn", look_at_phrase},
    {"empty line", "turn", empty_line},
    {"caps lock guard", "turn", caps_lock_guard},
    {"per turn: bodyguard moods", "allies", nullptr},
    {"room-specific and global commands", "quests", nullptr},
    {"store treasure", "shops", store_treasure_line, Match::Lines, "store treasure"},
    {"buy, sell, appraise without the clerk; buy by number", "shops", shop_prefix_line, Match::Prefix, "buy|sell|appraise"},
    {"no verbose / yes verbose", "presentation", verbosity},
    {"begins with take", "inventory", take_refusal_line},
    {"per turn: gold and piggy bank caps", "turn", cap_gold},
    {"no more / way more", "presentation", more_switch},
    {"pets, quests, sleeping", "quests", nullptr},
    {"sound on", "sound", sound_commands},
    {"per turn: magic shell", "spells", nullptr},
    {"per turn: dreaming", "events", nullptr},
    {"history, ipower, quest numbers, death chart, hover, edit, vote ...", "quests", nullptr},
    {"death chart", "character", death_chart},
    {"ipower", "inventory", ipower_line},
    {"use hover, put all in hover, exa / examine hover", "inventory", hover_lines},
    {"exa / examine alone", "inventory", examine_alone_line},
    {"no music", "sound", no_music},
    {"per turn: light spell", "spells", light_wears_off},
    {"game-master and tier commands", "quests", nullptr},
    {"level up, money bags, double it, death to all ...", "character", level_powers},
    {"toggle", "shell", toggle},
    {"sg, revive", "saves", save_shortcut},
    {"begins with use", "inventory", use_line},
    {"piggy bank", "shops", piggy_bank_lines, Match::Lines, "deposit gold|withdrawl|balance"},
    {"reclaim, treasures", "shops", treasure_room_lines, Match::Lines, "reclaim|treasures"},
    {"search, dispell, light, bodyguard", "quests", nullptr},
    {"per turn: hit point cap", "turn", cap_hit_points},
    {"colors, power up, learn, skills, remove all ...", "skills", nullptr},
    {"remove all / ra", "inventory", remove_all_line},
    {"begins with say", "companion", nullptr},
    {"fhelp, unlock, buttons, walls", "companion", unlock_lines},
    {"per turn: creature kills creature", "events", nullptr},
    {"per turn: carnival wind", "events", nullptr},
    {"sell all", "shops", sell_all_line, Match::Lines, "sell all"},
    {"shine armor", "shops", shine_armor_line, Match::Lines, "shine armor"},
    {"drop commands, paintings", "quests", nullptr},
    {"exams.dat room replies", "turn", exams_replies},
    {"put all in bag, get all from bag, drop all, help me", "inventory", bag_and_drop_all_lines},
    {"per turn: Mordimar slain", "quests", nullptr},
    {"room commands", "quests", nullptr},
    {"light torch", "movement", light_torch},
    {"put bag", "inventory", put_bag_line},
    {"per turn: monsters revived", "saves", monsters_revived_event},
    {"per turn: barbarian gone", "allies", nullptr},
    {"per turn: room 10 heals", "turn", room10_heal},
    {"per turn: last foe recovers", "combat", nullptr},
    {"exp.dat replies", "turn", exp_replies},
    {"per turn: voices", "events", nullptr},
    {"per turn: sluice of room 822", "turn", sluice},
    {"per turn: thief and bluebird", "events", nullptr},
    {"per turn: negative gold by level", "turn", negative_gold_by_level},
    {"hammer, fire, Funkydog, drink water, jester, tame pegasus", "quests", nullptr},
    {"drink water at the well", "tavern", well_water_line, Match::Lines, "drink water"},
    {"per turn: negative gold", "turn", negative_gold},
    {"examine wheel, wear all, quest", "quests", nullptr},
    {"wear all / wa", "inventory", wear_all_line},
};

const ChainRow kSegment2[] = {
    {"room scripts of rooms 1..2220", "quests", nullptr},
    {"stats in room 860", "inventory", stats_line},
};

const ChainRow kSegment3[] = {
    {"n s e w u d", "movement", direction_command},
    {"north south east west up down", "turn", long_directions},
    {"return / rt with the skill", "travel", nullptr},
    {"return without the skill", "turn", return_unlearned},
    {"faldor, follow", "companion", nullptr},
    {"get all / ga", "inventory", get_all_line},
    {"read board", "quests", nullptr},
    {"per turn: lantern fuel exhausted", "movement", lantern_fuel_exhausted},
    {"score / ?", "character", score},
    {"quit / exit / bye", "saves", quit_row},
    {"unlock door in room 7", "movement", unlock_door_in_room7},
    {"dive in room 180", "death", nullptr},
    {"turn wheel in room 385", "quests", nullptr},
    {"l / look", "presentation", look},
    {"i / inventory", "inventory", inventory_line},
    {"help", "help", nullptr},
    {"per turn: low supplies", "turn", low_supplies},
    {"balloon in room 7", "travel", nullptr},
    {"per turn: out of water", "turn", out_of_water},
    {"time", "calendar", time_of_day},
    {"save", "saves", save_row},
    {"per turn: out of food", "turn", out_of_food},
    {"load", "saves", load_row},
    {"per turn: death by lack of supplies", "turn", supplies_death},
    {"list", "shops", list_line, Match::Lines, "list"},
};

}  // namespace

std::span<const ChainRow> chain_segment1() { return kSegment1; }
std::span<const ChainRow> chain_segment2() { return kSegment2; }
std::span<const ChainRow> chain_segment3() { return kSegment3; }

bool key_matches(const ChainRow& row, std::string_view line) {
    if (row.match == Match::Always || !row.keys) return true;
    std::string_view keys = row.keys;
    while (true) {
        size_t bar = keys.find('|');
        std::string_view alt = keys.substr(0, bar);
        if (row.match == Match::Lines ? line == alt : line.substr(0, alt.size()) == alt) return true;
        if (bar == std::string_view::npos) return false;
        keys.remove_prefix(bar + 1);
    }
}

Flow run_chain(Game& g, std::span<const ChainRow> rows) {
    for (const ChainRow& row : rows) {
        if (!row.run || !key_matches(row, g.s.command_line)) continue;
        Flow f = row.run(g);
        if (f != Flow::Next) return f;
    }
    return Flow::Next;
}

}  // namespace ostrel
