/*
 * Plays many automatic fights with the game's own combat code to measure how a given character
 * fares against a creature. A route file is read into stages, each with a loadout and the
 * creatures to meet. The arena loads the game data once, prepares the world and keeps a snapshot
 * of it; each fight first goes back to that snapshot, then puts on the loadout and hands over to
 * the fight code. A console that always answers "f" stands in for the player, and the prompts it
 * sees are counted as rounds. Series of fights reseed the random generator, so the same arguments
 * give the same figures.
 */
#include "balance/balance.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <toml++/toml.h>

#include "combat/allies.h"
#include "combat/fight.h"
#include "game/runtime.h"
#include "inventory/object_kinds.h"
#include "persist/character_files.h"
#include "shell/headless_console.h"
#include "shell/startup.h"
#include "world/objects.h"

namespace ostrel::balance {

namespace {

// Has to match the fight's prompt character for character. If the two drift apart, no rounds are
// counted and a long fight looks like one won without a prompt.
constexpr std::string_view kRoundPrompt = "[(F)ight/(C)ast/(R)un/(A)uto]: ";
constexpr int kArenaRoom = 2;  // where a creature that stands in no room is met

// Gives a pointer to the member and not to a value, so one table serves two uses: set_up writes
// the flag through it, and read_route calls it just to have unknown names refused.
int16_t GameState::*ally_flag(const std::string& ally) {
    if (ally == "faldor") return &GameState::faldor_following;
    if (ally == "wolf") return &GameState::wolf_hired;
    if (ally == "zombie") return &GameState::zombie_hired;
    if (ally == "warrior") return &GameState::warrior_hired;
    if (ally == "leopard") return &GameState::leopard_hired;
    if (ally == "barbarian") return &GameState::barbarian_hired;
    throw std::runtime_error("no such ally: " + ally);
}

// The same for skills. The word in the route file is not always the field's name: "parry" sets
// defend_skill.
int16_t GameState::*skill_flag(const std::string& skill) {
    if (skill == "parry") return &GameState::defend_skill;
    if (skill == "thrust") return &GameState::thrust_skill;
    if (skill == "counter") return &GameState::counter_skill;
    throw std::runtime_error("no such combat skill: " + skill);
}

// Reads a list of names and passes each through check, whose result is not used; only its
// exception matters. A missing key gives an empty list.
std::vector<std::string> word_list(const toml::node_view<const toml::node> v, int16_t GameState::*(*check)(
                                                                                  const std::string&)) {
    std::vector<std::string> out;
    if (const toml::array* a = v.as_array())
        for (const toml::node& n : *a) {
            // An entry that is not a string becomes "", which matches no known name and is refused
            // by check.
            std::string w = n.value_or(std::string{});
            check(w);  // throws on a name the fight does not know
            out.push_back(std::move(w));
        }
    return out;
}

// A missing key is an empty list, but a value of another type is an error. The numbers must lie in
// 0..kMaxObject because they are used as indexes into the object arrays later.
std::vector<int> int_list(const toml::node_view<const toml::node> v, const std::string& what) {
    std::vector<int> out;
    if (!v) return out;
    const toml::array* a = v.as_array();
    if (!a) throw std::runtime_error(what + " is not a list");
    for (const toml::node& n : *a) {
        auto i = n.value<int64_t>();
        if (!i || *i < 0 || *i > kMaxObject) throw std::runtime_error(what + " holds a number outside the objects");
        out.push_back(static_cast<int>(*i));
    }
    return out;
}

}  // namespace

// Returns the stages in file order, which matters because hardest() compares a stage with the one
// before it. A bad entry throws and gives up the whole route; no partial list is returned.
std::vector<Stage> read_route(const std::filesystem::path& file) {
    toml::table t;
    try {
        t = toml::parse_file(file.string());
    } catch (const toml::parse_error& e) {
        // The parser's description does not name the file, so it is put in front.
        throw std::runtime_error(file.string() + ": " + std::string(e.description()));
    }
    std::vector<Stage> stages;
    const toml::array* list = t["stage"].as_array();
    if (!list) throw std::runtime_error(file.string() + ": no [[stage]]");
    for (const toml::node& node : *list) {
        const toml::table* st = node.as_table();
        if (!st) throw std::runtime_error(file.string() + ": a stage is not a table");
        Stage s;
        s.name = (*st)["name"].value_or(std::string{});
        const std::string what = file.string() + ": stage \"" + s.name + "\"";
        // A missing level becomes 0, so the range check below catches it together with levels that
        // are out of range.
        s.loadout.level = static_cast<int>((*st)["level"].value_or(int64_t{0}));
        if (s.name.empty() || s.loadout.level < 1 || s.loadout.level > 50)
            throw std::runtime_error(what + " needs a name and a level of 1..50");
        // 0, also the value for a missing key, means bare hands: set_up arms the character only
        // when the number is above 0.
        s.loadout.weapon = static_cast<int>((*st)["weapon"].value_or(int64_t{0}));
        s.gold = static_cast<int>((*st)["gold"].value_or(int64_t{0}));
        s.loadout.armour = int_list((*st)["armour"], what + " armour");
        s.creatures = int_list((*st)["creatures"], what + " creatures");
        // hardest() picks one creature out of this list, so an empty list would leave it nothing
        // to choose.
        if (s.creatures.empty()) throw std::runtime_error(what + " fights no creature");
        s.loadout.allies = word_list((*st)["allies"], ally_flag);
        s.loadout.skills = word_list((*st)["skills"], skill_flag);
        stages.push_back(std::move(s));
    }
    return stages;
}

// The world once read, and a game that fights on a copy of it: every key the round loop
// asks for is "f", and the text it prints is only counted.
struct Arena::World {
    MemoryFiles files;
    long long prompts = 0;
    std::string tail;  // the end of the text so far, so a prompt split between two pieces is found
    HeadlessConsole con{[]() { return static_cast<int>('f'); },
                        [this](std::string_view text) { count(text); },
                        HeadlessConsole::Options{false, false}};
    // The seed here is only a start value; play and faldor_alone put in their own before they
    // fight.
    SeededRandom rng{1};
    FixedClock clock;
    // Must stay below the console, generator, clock and files: members are built in the order they
    // are declared, and this one is built from those four.
    Runtime rt{con, rng, clock, files};
    std::unique_ptr<GameState> start = GameState::create();
    // The character's own files (combat log, kill history) as a fresh character has them.
    // Every fight starts from these: a log that grew across fights would be read whole at
    // every death, and the fights would slow down as their number grows.
    std::map<std::string, std::optional<std::string>> own_files;

    // A name without text stands for a file a fresh character does not have, so a copy that a
    // fight created is removed. The game's data files are left alone.
    void restore_own_files() {
        for (const auto& [name, text] : own_files) {
            if (text) files.files[name] = *text;
            else files.files.erase(name);
        }
    }

    // Read once, when the arena is built. Any value turns the text on, even an empty one, since
    // only the presence of the variable is tested.
    bool show = std::getenv("OSTREL_BALANCE_SHOW") != nullptr;  // the fights' text on stderr

    void count(std::string_view text) {
        if (show) std::fwrite(text.data(), 1, text.size(), stderr);
        tail.append(text);
        size_t at = 0;
        while ((at = tail.find(kRoundPrompt, at)) != std::string::npos) {
            ++prompts;
            // Goes on behind the prompt just found; without this step the loop would find the same
            // one for ever.
            at += kRoundPrompt.size();
        }
        if (tail.size() > kRoundPrompt.size()) tail.erase(0, tail.size() - kRoundPrompt.size() + 1);
    }
};

// Loads every file named in MANIFEST, one name to a line, into memory, then prepares the world and
// takes the snapshot. Whatever should hold in all fights has to be changed before the snapshot,
// because each fight is put back to it.
Arena::Arena(const std::filesystem::path& gamedir) : world_(std::make_unique<World>()) {
    std::ifstream manifest(gamedir / "MANIFEST");
    if (!manifest) throw std::runtime_error((gamedir / "MANIFEST").string() + " cannot be read");
    std::string file;
    while (std::getline(manifest, file)) {
        // getline leaves the carriage return on lines that end in CR LF, and the file name would
        // not match with it.
        if (!file.empty() && file.back() == '\r') file.pop_back();
        if (file.empty()) continue;
        // Binary, so that the bytes arrive unchanged on platforms that translate line ends.
        std::ifstream in(gamedir / file, std::ios::binary);
        std::ostringstream data;
        data << in.rdbuf();
        world_->files.files[file] = data.str();
    }
    Game& g = world_->rt.game;
    prepare_world_for_load(g);
    place_village_folk(g.s);
    define_soulblade(g.s);
    name_the_blades(g.s);
    write_fixed_armour_values(g.s);
    // Has to come before the loop below, which builds the names of the character's files from it.
    g.s.character_name = "Balance";
    g.s.first_turn_marker = 100;
    *world_->start = g.s;
    for (const char* extension : {ext::kCombatLog, ext::kHistory}) {
        const std::string name = character_file(g.s.character_name, extension);
        const auto it = world_->files.files.find(name);
        world_->own_files[name] =
            it == world_->files.files.end() ? std::nullopt : std::optional<std::string>(it->second);
    }
}

// Defined here and not in the header because unique_ptr needs the complete World to delete it.
Arena::~Arena() = default;

// Reads the snapshot, so the answer does not depend on what the last fight did.
std::string Arena::name(int object) const { return world_->start->object_name[static_cast<size_t>(object)]; }

// The figures as loaded, as "hit points, power". A Foe's own figures are not taken into account.
std::string Arena::hp_and_power(int object) const {
    const auto n = static_cast<size_t>(object);
    return std::to_string(world_->start->object_hit_points[n]) + ", " + std::to_string(world_->start->object_power[n]);
}

Odds Arena::play(const Loadout& who, int creature, int fights, uint64_t seed) {
    return play(who, Foe{creature}, fights, seed);
}

// The record back as the world was loaded, for the next fight.  Copying it whole copied
// some ten thousand strings a fight (the raw world lines, names, the text tables), more than
// half of a balance run; a fight writes none of the text tables, and the names and
// descriptions it could change are put back only where they differ.  Every other part is
// copied whole.
void restore_fight_state(GameState& s, const GameState& start) {
    // Each cast assigns just one base part of the state. A part or array added to GameState needs
    // a line in this function too, or its changes carry over from one fight to the next.
    static_cast<WorldScalars&>(s) = start;
    static_cast<CharacterRecord&>(s) = start;
    static_cast<TurnState&>(s) = start;
    static_cast<ShellState&>(s) = start;
    static_cast<CalendarState&>(s) = start;
    static_cast<InventoryState&>(s) = start;
    static_cast<MovementState&>(s) = start;
    static_cast<PersistState&>(s) = start;
    static_cast<CombatState&>(s) = start;
    static_cast<CompanionState&>(s) = start;
    static_cast<EconomyState&>(s) = start;
    static_cast<QuestState&>(s) = start;
    s.exits = start.exits;
    for (size_t i = 0; i < s.room_description.size(); ++i) {
        // Compares address and length, not the characters. That is quick, and equal values mean
        // the very same text, so nothing needs to be put back.
        const std::string_view now = s.room_description[i].view(), was = start.room_description[i].view();
        if (now.data() != was.data() || now.size() != was.size()) s.room_description[i] = start.room_description[i];
    }
    // Comparing first avoids assigning thousands of strings that did not change.
    const auto put_back = [](auto& to, const auto& from) {
        for (size_t i = 0; i < to.size(); ++i)
            if (to[i] != from[i]) to[i] = from[i];
    };
    put_back(s.object_name, start.object_name);
    put_back(s.object_keyword, start.object_keyword);
    put_back(s.object_description, start.object_description);
    s.object_location = start.object_location;
    s.object_hit_points = start.object_hit_points;
    s.object_max_hit_points = start.object_max_hit_points;
    s.object_power = start.object_power;
    s.object_value = start.object_value;
    s.object_experience = start.object_experience;
    s.object_armour_value = start.object_armour_value;
    s.object_visibility = start.object_visibility;
    s.item_flag = start.item_flag;
    s.kill_history = start.kill_history;
    s.base_power = start.base_power;
    s.companion_shown = start.companion_shown;
    s.shop_stock_mark = start.shop_stock_mark;
    s.room_weather_mark = start.room_weather_mark;
    s.exam_rooms = start.exam_rooms;
}

// The fight's start: the character of the loadout at full strength, the creature fresh
// (with the figures asked for) in its own room, Faldor beside the player if he follows.
void Arena::set_up(const Loadout& who, const Foe& foe) {
    World& w = *world_;
    GameState& s = w.rt.s;
    const int creature = foe.object;
    // Comes first, since it would wipe out anything set before it.
    restore_fight_state(s, *w.start);
    w.restore_own_files();
    // Read after the restore, so it is the creature's loaded place and not where the last fight
    // left it, which is often loc::kDead.
    const int16_t home = s.object_location[static_cast<size_t>(creature)];
    // The location field also holds codes that are not rooms, such as dead or in the shop's stock.
    // A creature loaded in room 500 is met there, one loaded as dead is met in kArenaRoom.
    const int16_t room = home >= 1 && home <= kMaxRoom && home != loc::kDead && home != loc::kShopStock &&
                                 home != loc::kOutOfPlay
                             ? home
                             : kArenaRoom;
    s.current_room = room;
    s.object_location[static_cast<size_t>(creature)] = room;
    // A figure of 0 or less means that the creature keeps its own.
    if (foe.hit_points > 0) s.object_hit_points[static_cast<size_t>(creature)] = static_cast<int16_t>(foe.hit_points);
    if (foe.power > 0) s.object_power[static_cast<size_t>(creature)] = static_cast<int16_t>(foe.power);
    s.level = static_cast<int16_t>(who.level);
    // Level 1 has 250 hit points, level 10 has 250 + 30 * 9 = 520. Magic goes the same way: 150 at
    // level 1 and 375 at level 10.
    s.max_hit_points = 250 + 30 * (who.level - 1);
    s.hit_points = s.max_hit_points;
    s.max_magic_points = 150 + 25 * (who.level - 1);
    s.magic_points = s.max_magic_points;
    s.skill_level = 1;
    s.level_progress = 0;
    if (who.weapon > 0) {
        s.object_location[static_cast<size_t>(who.weapon)] = loc::kWielded;
        s.wielding_flag = 1;
        // The fight is given the weapon's power as a copy in this field, so it has to be set
        // together with the location and the flag.
        s.weapon_power = s.object_power[static_cast<size_t>(who.weapon)];
    }
    // Added up in a long while each piece is marked as worn, and narrowed to the field's 16 bits
    // only at the end.
    long ac = 0;
    for (int n : who.armour) {
        s.object_location[static_cast<size_t>(n)] = loc::kWorn;
        ac += armour_value(s, n);
    }
    s.armour_class = static_cast<int16_t>(ac);
    // Only the named allies fight (the world as loaded has Faldor following).
    for (const char* ally : {"faldor", "wolf", "zombie", "warrior", "leopard", "barbarian"}) s.*ally_flag(ally) = 0;
    // Has to follow the loop that clears all six flags, or the allies named here would be switched
    // off again.
    for (const std::string& ally : who.allies) s.*ally_flag(ally) = 1;
    for (const std::string& skill : who.skills) s.*skill_flag(skill) = 1;
    // The flag alone does not move him; without this he would stay where the world was loaded.
    if (s.faldor_following) s.object_location[obj::kFaldor] = room;
}

// Gives the share of fights in which Faldor's attacks alone bring the foe down within the given
// rounds. faldor_attacks is called directly, so neither the player's blows nor the round prompt
// come into it.
double Arena::faldor_alone(const Loadout& who, const Foe& foe, int rounds, int fights, uint64_t seed) {
    World& w = *world_;
    GameState& s = w.rt.s;
    w.rng = SeededRandom(seed);
    Loadout with_faldor = who;
    // Works on a copy of the loadout and adds him only if he is not in it yet.
    if (std::find(with_faldor.allies.begin(), with_faldor.allies.end(), "faldor") == with_faldor.allies.end())
        with_faldor.allies.push_back("faldor");
    int fallen = 0;
    for (int i = 0; i < fights; ++i) {
        set_up(with_faldor, foe);
        // kill_checks is not run here, so the opponent is named by hand.
        s.opponent = static_cast<int16_t>(foe.object);
        for (int r = 0; r < rounds; ++r) {
            // Both marks are cleared at the start of each round, so that one round's use does not
            // count in the next.
            s.broadsword_used = 0;
            s.mace_used = 0;
            faldor_attacks(w.rt.game);
            if (s.object_hit_points[static_cast<size_t>(foe.object)] < 1) {
                ++fallen;
                break;
            }
        }
    }
    // With no fights the share is 0, which avoids a division by zero. 30 falls in 40 fights give
    // 0.75.
    return fights ? static_cast<double>(fallen) / fights : 0;
}

// True only if the creature is dead and the round prompt never appeared, which means that the
// player was not asked for a single move.
bool Arena::faldor_slays_at_once(const Loadout& who, int creature) {
    World& w = *world_;
    Loadout with_faldor = who;
    if (std::find(with_faldor.allies.begin(), with_faldor.allies.end(), "faldor") == with_faldor.allies.end())
        with_faldor.allies.push_back("faldor");
    set_up(with_faldor, Foe{creature});
    w.prompts = 0;
    // The end of an earlier fight's text must not join up with the start of this one.
    w.tail.clear();
    kill_checks(w.rt.game, creature, true);
    return w.prompts == 0 && w.rt.s.object_location[static_cast<size_t>(creature)] == loc::kDead;
}

// Finds the creature with the lowest share of wins for this stage, then tries the loadout of the
// stage before against it. On a tie the earlier creature stays: shares of 0.8, 0.6 and 0.6 pick
// the second. An index outside the route throws.
Hardest Arena::hardest(const std::vector<Stage>& route, size_t i, int fights, uint64_t seed) {
    Hardest h;
    bool first = true;
    for (int c : route.at(i).creatures) {
        const Odds o = play(route[i].loadout, c, fights, seed);
        if (first || o.win_share() < h.at_stage.win_share()) {
            h.creature = c;
            h.at_stage = o;
            first = false;
        }
    }
    // The first stage has none before it, so stage_early keeps its default there.
    if (i > 0) h.stage_early = play(route[i - 1].loadout, h.creature, fights, seed);
    return h;
}

// Runs the series and sums up the results. A fight that ends with both sides alive, for whatever
// reason, counts in fights and rounds but is neither a win nor a death.
Odds Arena::play(const Loadout& who, const Foe& foe, int fights, uint64_t seed) {
    World& w = *world_;
    GameState& s = w.rt.s;
    Game& g = w.rt.game;
    // Seeded once for the series and not for each fight: the fights differ from one another, but
    // the whole series can be repeated.
    w.rng = SeededRandom(seed);
    Odds odds;
    long long rounds = 0, hp_left = 0, progress = 0;
    // Starts at the largest int so that the first win replaces it. Without a win it is set to 0 at
    // the end.
    odds.hp_left_least = std::numeric_limits<int>::max();
    const int creature = foe.object;
    for (int i = 0; i < fights; ++i) {
        set_up(who, foe);
        w.prompts = 0;
        w.tail.clear();
        const Flow end = kill_checks(g, creature);
        rounds += w.prompts;
        ++odds.fights;
        // Death is tested first, so a fight in which both sides fall counts as a death and not as
        // a win.
        if (end == Flow::Death || s.hit_points < 1) {
            ++odds.deaths;
        } else if (s.object_location[static_cast<size_t>(creature)] == loc::kDead) {
            ++odds.wins;
            hp_left += s.hit_points;
            odds.hp_left_least = std::min<int>(odds.hp_left_least, s.hit_points);
            // A level gained on the kill empties the progress: count what it took.
            progress += s.level > who.level ? static_cast<long long>(who.level) * 600 + 1 : s.level_progress;
        }
        // These three are overwritten in each pass and so show the state after the last fight.
        // Without a weapon the power is given as 1.
        odds.max_hit_points = s.max_hit_points;
        odds.armour_class = s.armour_class;
        odds.weapon_power = who.weapon > 0 ? s.object_power[static_cast<size_t>(who.weapon)] : 1;
    }
    // Rounds are averaged over all fights, but hit points left and progress over the wins only. 45
    // prompts in 10 fights give 4.5 rounds.
    if (odds.fights) odds.rounds = static_cast<double>(rounds) / odds.fights;
    if (odds.wins) {
        odds.hp_left = static_cast<double>(hp_left) / odds.wins;
        odds.progress = static_cast<double>(progress) / odds.wins;
    } else {
        odds.hp_left_least = 0;
    }
    return odds;
}

}  // namespace ostrel::balance
