/*
 * Holds the ordered tables of rows that a typed line is tried against, and the walk that runs
 * them. run_chain goes down one table: a row that takes the line runs its handler, Flow::Next
 * passes on to the rows below, and another Flow ends the walk and is returned. Order therefore
 * matters: "use hover" stands above the row for lines that begin with "use", which would otherwise
 * see it first. For speed, a RowIndex per segment lists the rows worth trying for a given first
 * character. Handlers share the Game and may change its command line, so the walk checks the line
 * again after a handler returns Flow::Next.
 */
#include "interp/chain.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <cstdint>
#include <vector>

#include "combat/allies.h"
#include "combat/death.h"
#include "combat/fight.h"
#include "combat/spells.h"
#include "companion/companion.h"
#include "economy/character.h"
#include "economy/skills.h"
#include "economy/shops.h"
#include "economy/tavern.h"
#include "economy/trader.h"
#include "economy/vault.h"
#include "economy/upkeep.h"
#include "game/game.h"
#include "help/help.h"
#include "interp/line_replies.h"
#include "inventory/examining.h"
#include "inventory/taking.h"
#include "inventory/wearing.h"
#include "movement/movement.h"
#include "movement/travel.h"
#include "persist/colours.h"
#include "persist/kill_history.h"
#include "persist/saves.h"
#include "persist/scores.h"
#include "quests/editor.h"
#include "quests/parlour_games.h"
#include "quests/quest_commands.h"
#include "quests/world_events.h"
#include "shell/sound.h"
#include "shell/status_bars.h"
#include "time/calendar.h"
#include "world/presentation.h"

namespace ostrel {

namespace {

// Segment 1, in the binding order.
const ChainRow kSegment1[] = {
    {"per turn: room above 2273, profound energy", "events", profound_energy},
    {"per turn: trap rooms", "events", trap_gates},
    {"per turn: collapsing corridors", "events", collapsing_corridor},
    {"go / GO", "turn", go_bug, Match::Lines, "go|GO"},
    {"hint", "help", hint_command, Match::Lines, "hint"},
    {"per turn: supply caps", "upkeep", cap_supplies},
    {"trader", "shops", trader_lines, Match::Lines, "examine trader|exa trader|trade wares"},
    {"per turn: vague energy", "events", vague_energy},
    {"per turn: autosave at clock 125", "saves", autosave_event},
    {"score / ? (through !!)", "character", status_screen, Match::Lines, "score|?"},
    {"per turn: evening flags", "calendar", evening_flags},
    {"prompt", "turn", prompt_command, Match::Lines, "prompt"},
    {"normal", "turn", normal_prompt_command, Match::Lines, "normal"},
    {"per turn: numeric value of the line", "turn", numeric_value},
    {"per turn: sun and wind", "events", sun_and_wind},
    {"begins with go", "turn", go_phrase, Match::Prefix, "go "},
    {"begins with look at", "turn", look_at_phrase, Match::Prefix, "look at "},
    {"empty line", "turn", empty_line, Match::Lines, ""},
    {"caps lock guard", "turn", caps_lock_guard},
    {"per turn: bodyguard moods", "allies", bodyguard_moods},
    {"room-specific and global commands: bowl, doors", "quests", doors_row},
    {"teleport", "travel", teleport_line, Match::Lines, "teleport"},
    {"guild help", "help", guild_help_command, Match::Lines, "guild help"},
    {"store treasure", "shops", store_treasure_line, Match::Lines, "store treasure"},
    {"buy, sell, appraise without the clerk; buy by number", "shops", shop_prefix_line, Match::Prefix, "buy|sell|appraise"},
    {"kill cat / howie in room 188", "combat", kill_cat_line, Match::Lines, "kill cat|kill howie|kill Howie"},
    {"pray", "skills", pray_line, Match::Lines, "pray"},
    {"flee, parry, thrust, counter", "skills", combat_skill_line, Match::Lines, "flee|parry|thrust|counter"},
    {"donation", "skills", donation_line, Match::Lines, "donation"},
    {"mental burst", "skills", mental_burst_line, Match::Lines, "mental burst"},
    {"no verbose", "presentation", no_verbose_command, Match::Lines, "no verbose"},
    {"yes verbose", "presentation", yes_verbose_command, Match::Lines, "yes verbose"},
    {"begins with take", "inventory", take_refusal_line, Match::Prefix, "take"},
    {"per turn: gold and piggy bank caps", "upkeep", cap_gold},
    {"no more", "presentation", no_more_command, Match::Lines, "no more"},
    {"way more", "presentation", way_more_command, Match::Lines, "way more"},
    {"pets, quests, sleeping", "quests", story_row},
    {"give steak to leopard / wolf", "allies", steak_line, Match::Lines, "give steak to leopard|give steak to wolf"},
    {"sound on", "sound", sound_on_command, Match::Lines, "sound on"},
    {"per turn: magic shell", "spells", nullptr},
    {"per turn: dreaming", "events", dream_ends},
    {"history, ipower, death chart, hover, edit, vote ...", "quests", nullptr},
    {"history in room 10", "scores", history_command, Match::Lines, "history"},
    {"view logs", "scores", view_logs_command, Match::Lines, "view logs"},
    {"hiscore", "scores", hiscore_command, Match::Lines, "hiscore"},
    {"alias how", "help", alias_how_command, Match::Lines, "alias how"},
    {"version", "help", version_command, Match::Lines, "version"},
    {"bite the bullet", "death", bite_the_bullet_line, Match::Lines, "bite the bullet"},
    {"quest numbers: 5, 5 #Quest", "quests", numbered_room_line},
    {"kill dragon in room 28", "combat", kill_dragon_line, Match::Lines, "kill dragon|kill Dragon"},
    {"broom, button, troll, pool, floppy, room 988", "quests", globals_row},
    {"enter portal in room 988", "travel", portal_line, Match::Lines, "enter portal"},
    {"examine rock in room 592", "travel", rock_line, Match::Lines, "examine rock"},
    {"death chart", "character", death_chart_command, Match::Lines, "death chart"},
    {"ipower", "inventory", ipower_line, Match::Lines, "ipower"},
    {"use hover", "inventory", call_hover_line, Match::Lines, "use hover"},
    {"put all in hover", "inventory", put_all_in_hover_line, Match::Lines, "put all in hover"},
    {"exa / examine hover", "inventory", examine_hover_line, Match::Lines, "exa hover|examine hover"},
    {"exa / examine alone", "inventory", examine_alone_line, Match::Lines, "exa|examine"},
    {"edit", "quests", editor_command, Match::Lines, "edit"},
    {"vote", "quests", vote_command, Match::Lines, "vote"},
    {"swiggle", "quests", swiggle_command, Match::Lines, "swiggle"},
    {"no swiggle", "quests", no_swiggle_command, Match::Lines, "no swiggle"},
    {"yes swiggle", "quests", yes_swiggle_command, Match::Lines, "yes swiggle"},
    {"no music", "sound", no_music_command, Match::Lines, "no music"},
    {"per turn: light spell", "movement", light_wears_off},
    {"game-master and tier commands", "quests", master_row},
    {"ds", "skills", dispell_line, Match::Lines, "ds"},
    {"lt", "skills", light_line, Match::Lines, "lt"},
    {"level up", "character", level_up_command, Match::Lines, "level up"},
    {"money bags", "character", money_bags_command, Match::Lines, "money bags"},
    {"double it", "character", double_it_command, Match::Lines, "double it"},
    {"death to all", "character", death_to_all_command, Match::Lines, "death to all"},
    {"sleepy hallow", "character", sleepy_hallow_command, Match::Lines, "sleepy hallow"},
    {"bastille", "character", bastille_command, Match::Lines, "bastille"},
    {"stud muffin", "character", stud_muffin_command, Match::Lines, "stud muffin"},
    {"shades on", "character", shades_on_command, Match::Lines, "shades on"},
    {"shades off", "character", shades_off_command, Match::Lines, "shades off"},
    {"toggle", "shell", toggle_status_bars, Match::Lines, "toggle"},
    {"sg", "saves", save_verb, Match::Lines, "sg"},
    {"revive", "saves", revive_command, Match::Lines, "revive"},
    {"begins with use", "inventory", use_line, Match::Prefix, "use"},
    {"deposit gold, withdrawl, balance", "shops", piggy_bank_lines, Match::Lines, "deposit gold|withdrawl|balance"},
    {"reclaim, treasures", "shops", treasure_room_lines, Match::Lines, "reclaim|treasures"},
    {"search where things are hidden", "quests", search_row},
    {"dispell", "skills", dispell_line, Match::Lines, "dispell"},
    {"light", "skills", light_line, Match::Lines, "light"},
    {"bodyguard", "allies", bodyguard_line, Match::Lines, "bodyguard"},
    {"per turn: hit point cap", "upkeep", cap_hit_points},
    {"colors", "settings", colors_command, Match::Lines, "colors"},
    {"colors, power up, learn, skills, remove all ...", "skills", nullptr},
    {"power up / pu", "skills", power_up_line, Match::Lines, "power up|pu"},
    {"learn in room 9", "skills", learn_line, Match::Lines, "learn"},
    {"skills in room 9", "skills", skills_line, Match::Lines, "skills"},
    {"remove all / ra", "inventory", remove_all_line, Match::Lines, "remove all|ra"},
    {"enter hole, examine spot, rooms 300 and 811", "quests", holes_row},
    {"begins with say", "companion", say_line, Match::Prefix, "say"},
    {"out damn spot", "quests", spot_row, Match::Lines, "out damn spot"},
    {"faldor, unlock door / gate", "movement", faldor_unlock_line, Match::Lines, "faldor, unlock door|faldor, unlock gate"},
    {"begins with unlock", "movement", unlock_line, Match::Prefix, "unlock"},
    {"fhelp", "help", fhelp_command, Match::Lines, "fhelp"},
    {"buttons, walls", "quests", walls_row},
    {"per turn: creature kills creature", "events", creature_report},
    {"per turn: carnival wind", "events", carnival_wind},
    {"sell all", "shops", sell_all_line, Match::Lines, "sell all"},
    {"shine armor", "shops", shine_armor_line, Match::Lines, "shine armor"},
    {"drop flyer / button, bible, paintings, walls", "quests", texts_row},
    {"exams.dat room replies", "turn", exams_replies},
    {"put all in bag", "inventory", put_all_in_bag_line, Match::Lines, "put all in bag"},
    {"get all from bag", "inventory", get_all_from_bag_line, Match::Lines, "get all from bag"},
    {"drop all", "inventory", drop_all_line, Match::Lines, "drop all"},
    {"help me", "help", help_me_command, Match::Lines, "help me"},
    {"per turn: Mordimar slain", "quests", mordimar_slain},
    {"room commands", "quests", room_commands_row},
    {"goodbye, faldor", "companion", goodbye_faldor_line, Match::Lines, "goodbye, faldor"},
    {"train in room 232", "allies", train_line, Match::Lines, "train"},
    {"silence in room 10", "allies", silence_line, Match::Lines, "silence"},
    {"alias", "help", alias_command, Match::Lines, "alias"},
    {"mix batch in room 568", "spells", mix_batch_line, Match::Lines, "mix batch"},
    {"play", "quests", darts_command, Match::Lines, "play"},
    {"light torch", "movement", light_torch, Match::Lines, "light torch"},
    {"put bag", "inventory", put_bag_line, Match::Lines, "put bag"},
    {"per turn: monsters revived", "saves", monsters_revived_event},
    {"per turn: barbarian gone", "allies", barbarian_gone},
    {"per turn: room 10 heals", "events", room10_heal},
    {"per turn: last foe recovers", "combat", last_foe_recovers},
    {"exp.dat replies", "turn", exp_replies},
    {"per turn: voices", "events", voices},
    {"per turn: sluice of room 822", "events", sluice},
    {"per turn: the thief", "events", thief},
    {"per turn: the bluebird", "events", bluebird},
    {"per turn: negative gold by level", "upkeep", negative_gold_by_level},
    {"hammer, fire, Funkydog, drink water, jester, tame pegasus", "quests", hammer_row},
    {"fire in room 10", "allies", fire_line, Match::Lines, "fire"},
    {"per turn: Funkydog and Captain Swiggle", "quests", funkydog_and_swiggle_event},
    {"per turn: room 331, the hint to tame Pegasus", "events", room331_hint},
    {"drink water at the well", "tavern", well_water_line, Match::Lines, "drink water"},
    {"kill raider!", "combat", kill_raider_line, Match::Lines, "kill raider!|kill Raider!"},
    {"kill funkydog", "combat", kill_funkydog_line, Match::Lines, "kill funkydog|kill Funkydog"},
    {"kill jester", "combat", kill_jester_line, Match::Lines, "kill jester|kill Jester"},
    {"per turn: negative gold", "upkeep", negative_gold},
    {"examine wheel, quest", "quests", wheel_row},
    {"wear all / wa", "inventory", wear_all_line, Match::Lines, "wear all|wa"},
};

// The first row names no words and so runs whatever the line is. "stats" is reached only when the
// room scripts return Flow::Next.
const ChainRow kSegment2[] = {
    {"room scripts of rooms 1..2220", "quests", room_scripts_row},
    {"stats in room 860", "inventory", stats_line, Match::Lines, "stats"},
};

// The Immediate rows hold the immediate words: typed alone they come straight here.
const ChainRow kSegment3[] = {
    {"n s e w u d", "movement", direction_command, Match::Lines, "n|s|e|w|u|d"},
    {"north south east west up down", "turn", long_directions, Match::Lines, "north|south|east|west|up|down"},
    {"return / rt with the skill", "skills", return_line, Match::Lines, "return|rt"},
    {"return without the skill", "turn", return_unlearned, Match::Lines, "return"},
    {"faldor, follow", "companion", faldor_follow_line, Match::Lines, "faldor, follow"},
    {"get all / ga", "inventory", get_all_line, Match::Lines, "get all|ga"},
    {"read board", "quests", quest_board_row, Match::Lines, "read board"},
    {"per turn: lantern fuel exhausted", "movement", lantern_fuel_exhausted},
    {"score / ?", "character", status_screen, Match::Immediate, "score|?"},
    {"quit", "saves", quit_question, Match::Immediate, "quit"},
    {"exit / bye", "saves", quit_question, Match::Lines, "exit|bye"},
    {"unlock door in room 7", "movement", unlock_door_in_room7, Match::Lines, "unlock door"},
    {"dive in room 180", "death", dive_line, Match::Lines, "dive"},
    {"turn wheel in room 385", "quests", turn_wheel_row, Match::Lines, "turn wheel"},
    {"l / look", "presentation", look_command, Match::Lines, "l|look"},
    {"i / inventory", "inventory", inventory_line, Match::Immediate, "i|inventory"},
    {"help", "help", help_command, Match::Immediate, "help"},
    {"bars", "shell", read_status_bars, Match::Immediate, "bars"},
    {"per turn: low supplies", "upkeep", low_supplies},
    {"get / examine balloon in room 7", "quests", balloon_row},
    {"touch balloon / touch me in room 7", "travel", balloon_touch_line, Match::Lines, "touch balloon|touch me"},
    {"per turn: out of water", "upkeep", out_of_water},
    {"time", "calendar", time_command, Match::Lines, "time"},
    {"save", "saves", save_verb, Match::Immediate, "save"},
    {"per turn: out of food", "upkeep", out_of_food},
    {"load", "saves", load_verb, Match::Immediate, "load"},
    {"per turn: death by lack of supplies", "upkeep", supplies_death},
    {"list", "shops", list_line, Match::Immediate, "list"},
};

}  // namespace

// The spans point at static arrays and stay valid for the whole run. run_chain knows them by
// address and length, so a caller should pass them on as they are: a copied table would give the
// same results but be walked without the index.
std::span<const ChainRow> chain_segment1() { return kSegment1; }
std::span<const ChainRow> chain_segment2() { return kSegment2; }
std::span<const ChainRow> chain_segment3() { return kSegment3; }

namespace {

// Hands a row's alternatives to `take` one by one, until it returns true.
template <class Take>
bool any_alternative(std::string_view keys, Take take) {
    // For "go|GO" the first bar is at 2: "go" is handed over, three characters are dropped, and
    // "GO" follows as the last alternative. An empty key still hands over one empty alternative,
    // which is how the row for the empty line matches. A bar at the very end would add an empty
    // alternative too, and under Match::Prefix that one matches any line.
    for (;;) {
        const size_t bar = keys.find('|');
        if (take(keys.substr(0, bar))) return true;
        if (bar == std::string_view::npos) return false;
        keys.remove_prefix(bar + 1);
    }
}

}  // namespace

// Splits the keys anew at each call and serves the tables that have no index. RowKeys::take must
// give the same answer, or a line would be treated differently depending on which walk it meets.
bool key_matches(const ChainRow& row, std::string_view line) {
    if (row.match == Match::Always || !row.keys) return true;
    return any_alternative(row.keys, [&](std::string_view alt) {
        // The comparison is exact, case included, which is why some rows list both "howie" and
        // "Howie". A prefix need not end at a word: "take" also takes "taken", while "go " insists
        // on the blank. A line shorter than the prefix yields a shorter substr and does not match.
        // Match::Immediate compares the whole line, as Match::Lines does.
        return row.match == Match::Prefix ? line.substr(0, alt.size()) == alt : line == alt;
    });
}

namespace {

// A row's alternatives, split once: every turn compares the line with them.
struct RowKeys {
    bool always = false;  // no key: the row runs whatever the line
    bool prefix = false;
    // These views point into the row's key text and own nothing, so that text must outlive them.
    // The string literals of the tables do.
    std::vector<std::string_view> alternatives;

    bool take(std::string_view line) const {
        if (always) return true;
        for (std::string_view alt : alternatives)
            if (prefix ? line.starts_with(alt) : line == alt) return true;
        return false;
    }
};

RowKeys keys_of(const ChainRow& row) {
    RowKeys k;
    k.always = row.match == Match::Always || !row.keys;
    k.prefix = row.match == Match::Prefix;
    // A row without keys must not get as far as any_alternative, where a string_view would be made
    // from a null pointer. Its list stays empty, and take answers from the always flag alone.
    if (!k.always)
        any_alternative(row.keys, [&](std::string_view alt) {
            k.alternatives.push_back(alt);
            // False asks for the next alternative, so all of them are collected.
            return false;
        });
    return k;
}

// The characters a row's alternatives begin with.  Every turn walks some hundred rows; on
// the line's first character nearly all of them are passed over without reading keys.
struct FirstChars {
    std::bitset<256> chars;
    bool any = false;  // no key, or an empty alternative: the row is always looked at
};

// Works out, row by row, which first characters are worth a closer look. "buy|sell|appraise" sets
// the bits of b, s and a. This is only a coarse filter that may let too much through but must not
// drop a row that could match; the full comparison comes later, in take.
std::vector<FirstChars> first_chars_of(const std::vector<RowKeys>& keys) {
    std::vector<FirstChars> out(keys.size());
    for (size_t i = 0; i < keys.size(); ++i) {
        out[i].any = keys[i].always;
        for (std::string_view alt : keys[i].alternatives) {
            // An empty alternative has no first character to record. As a prefix it would match
            // any line, so the row is marked to be looked at always; as a whole line it matches
            // only the empty one, and take turns the others down.
            if (alt.empty()) out[i].any = true;
            else out[i].chars.set(static_cast<unsigned char>(alt[0]));
        }
    }
    return out;
}

// Keeps the table order, so that entry i belongs to row i. RowIndex uses one number for the table,
// the keys and the first characters.
std::vector<RowKeys> keys_of(std::span<const ChainRow> rows) {
    std::vector<RowKeys> out;
    for (const ChainRow& row : rows) out.push_back(keys_of(row));
    return out;
}

}  // namespace

// True only when the whole line is one of the words. They are gathered from segment 3 alone: a new
// Match::Immediate row there is picked up without further work, but one placed in another segment
// would not be.
bool is_immediate_word(std::string_view line) {
    static const std::vector<std::string_view> words = [] {
        // Each RowKeys made below is gone after its turn of the loop. The collected views remain
        // good because they point at the literals in the table, not into that object.
        std::vector<std::string_view> out;
        for (const ChainRow& row : kSegment3)
            if (row.match == Match::Immediate)
                for (std::string_view alt : keys_of(row).alternatives) out.push_back(alt);
        return out;
    }();
    for (std::string_view w : words)
        if (line == w) return true;
    return false;
}

namespace {

// The rows of a segment that may take a line, by the line's first character, in table
// order: those whose keys begin with it and those looked at whatever the line holds.  An
// empty line is looked at by every row.  Each list is made the first time it is needed;
// rows not built yet are left out of it.
class RowIndex {
public:
    // What a turn needs of a row, beside it in the list the turn walks.
    struct Candidate {
        // Copied from the table so that the walk can run a row without going back to it.
        Flow (*run)(Game&);
        // The row's place in the whole table, not in this list. It finds the keys, and it lets
        // run_chain carry its position over to another list. Sixteen bits are enough for 65536
        // rows.
        uint16_t row;
        bool per_turn;  // Match::Always: passed over by a walk of the keyed rows only
        // Not the same as per_turn: a row with another Match but no keys takes any line as well,
        // yet a walk of the keyed rows still runs it.
        bool always;    // takes any line, without a look at its keys
    };

    explicit RowIndex(std::span<const ChainRow> rows)
        : rows_(rows), keys_(keys_of(rows)), first_(first_chars_of(keys_)) {}

    const RowKeys& keys(size_t row) const { return keys_[row]; }

    // -1 for an empty line.
    const std::vector<Candidate>& rows_for(int first_char) {
        // Shifts the range -1..255 to 0..256: the empty line uses slot 0 and 'g', which is 103,
        // uses slot 104. Hence the 257 entries of lists_ and made_.
        const size_t slot = static_cast<size_t>(first_char + 1);
        // A flag of its own is needed because a finished list may be empty; testing for emptiness
        // would scan the table again each time.
        if (!made_[slot]) {
            // Rows are added in rising order, and the binary search in run_chain depends on that.
            // In the condition, the test for an empty line comes before the bitset is asked, since
            // -1 turned into a size_t would be far out of its range and make test throw.
            for (size_t i = 0; i < first_.size(); ++i)
                if (rows_[i].run &&
                    (first_char < 0 || first_[i].any || first_[i].chars.test(static_cast<size_t>(first_char))))
                    lists_[slot].push_back({rows_[i].run, static_cast<uint16_t>(i), rows_[i].match == Match::Always,
                                            keys_[i].always});
            made_[slot] = true;
        }
        // The reference stays good while other lists are made: lists_ is a fixed array, and a
        // finished list is not changed again. run_chain relies on this, as it holds on to the list
        // while handlers run.
        return lists_[slot];
    }

private:
    // The order of these members counts: first_ is built from keys_, and members are initialised
    // in the order they are declared, whatever the constructor's list says.
    std::span<const ChainRow> rows_;
    std::vector<RowKeys> keys_;
    std::vector<FirstChars> first_;
    std::array<std::vector<Candidate>, 257> lists_;
    std::array<bool, 257> made_{};
};

// Only the game's own segments are indexed; any other table is walked key by key.
RowIndex* row_index(std::span<const ChainRow> rows) {
    // All three are set up at the first call and kept from then on. That splits the keys once; the
    // lists per character are still filled only as lines ask for them.
    static RowIndex one(kSegment1), two(kSegment2), three(kSegment3);
    // Compares address and length, not contents. The length is needed: a span over just the start
    // of a segment has the same address, but the index would offer it rows beyond its end.
    const auto same = [&rows](std::span<const ChainRow> segment) {
        return rows.data() == segment.data() && rows.size() == segment.size();
    };
    if (same(kSegment1)) return &one;
    if (same(kSegment2)) return &two;
    if (same(kSegment3)) return &three;
    return nullptr;
}

// The cast gives bytes above 127 the values 128 to 255, the same as in first_chars_of. With a
// signed char the byte 255 would come out as -1 and pass for an empty line.
int first_char_of(const std::string& line) { return line.empty() ? -1 : static_cast<unsigned char>(line[0]); }

}  // namespace

// Walks the rows in table order and returns the first Flow other than Next, or Next when no row
// stopped the line. With keyed_only the Match::Always rows are left out, so the line can be tried
// without running the per-turn events again. Both loops below must keep the same rules; they
// differ only in how they find the rows.
Flow run_chain(Game& g, std::span<const ChainRow> rows, bool keyed_only) {
    // A reference and not a copy: when a handler rewrites the command line, the rows after it are
    // matched against the new text.
    const std::string& line = g.s.command_line;
    RowIndex* index = row_index(rows);
    if (!index) {
        for (const ChainRow& row : rows) {
            // A row without a handler is passed over before its keys are read, so the call below
            // has a function to go to.
            if (!row.run || (keyed_only && row.match == Match::Always) || !key_matches(row, line)) continue;
            Flow f = row.run(g);
            if (f != Flow::Next) return f;
        }
        return Flow::Next;
    }
    int first = first_char_of(line);
    const std::vector<RowIndex::Candidate>* candidates = &index->rows_for(first);
    // k has no step in the loop header: it moves on as the entry is fetched, and the change of
    // list further down sets it outright.
    for (size_t k = 0; k < candidates->size();) {
        const RowIndex::Candidate& c = (*candidates)[k++];
        // Being in the list means only that the first character fits. For "get all" the list of
        // segment 1 also holds "guild help" and the rows for "go", and the full comparison in take
        // rejects them.
        if ((keyed_only && c.per_turn) || (!c.always && !index->keys(c.row).take(line))) continue;
        // The table row is noted because it means the same in any list, whereas k counts only
        // within the current one.
        const size_t i = c.row;
        Flow f = c.run(g);
        if (f != Flow::Next) return f;
        // A row may change the line the rows after it see: they are then those of its new
        // first character.
        if (first_char_of(line) != first) [[unlikely]] {
            // A new line with the same first character needs none of this: the list would be the
            // same one, and take reads the new text anyway.
            first = first_char_of(line);
            candidates = &index->rows_for(first);
            // Finds the first entry whose row lies strictly below the one just run. If row 9
            // changed the line and the new list holds rows 3, 9 and 20, the walk goes on at 20.
            // Rows higher up do not get the new line in this walk, and the row that made the
            // change is not run twice, which could otherwise go on without end.
            k = static_cast<size_t>(std::upper_bound(candidates->begin(), candidates->end(), i,
                                                     [](size_t row, const RowIndex::Candidate& e) { return row < e.row; }) -
                                    candidates->begin());
        }
    }
    return Flow::Next;
}

}  // namespace ostrel
