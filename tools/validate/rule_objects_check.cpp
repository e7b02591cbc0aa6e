#include "validate/rule_objects_check.h"

#include <algorithm>
#include <cctype>
#include <sstream>

#include "interp/parser.h"
#include "world/objects.h"

namespace ostrel::validate {

namespace {

constexpr int kLastNamed = 299;  // the parser finds objects 1..299 by name

std::string label(const GameState& s, int n) {
    return "object " + std::to_string(n) + " (" + s.object_name[static_cast<size_t>(n)] + ")";
}

int16_t where(const GameState& s, int n) { return s.object_location[static_cast<size_t>(n)]; }

bool in_stock(const GameState& s, const std::vector<int>& wares, int n) {
    return where(s, n) == loc::kShopStock || std::find(wares.begin(), wares.end(), n) != wares.end();
}

bool custom_weapon(int n) { return n >= 219 && n <= 299; }

// A room a player can stand in, the shops' stock, or the hands of a creature (its loot).
bool in_play(const GameState& s, int n) {
    const int at = where(s, n);
    // A load sends every custom weapon that lies about to 997: only the stock keeps one.
    if (custom_weapon(n)) return at == loc::kShopStock;
    return (at >= 1 && at <= kMaxRoom && (at < 995 || at > 998)) || (at > 1000 && at < 3000);
}

// The rules' own words for a few creatures, which whole command lines take before the parser.
constexpr int kNamedByLine[] = {86};  // "kill raider!", "kill Raider!"

bool takeable(const RoleTable& roles, int n) {
    const std::string kind = kind_of(roles, n);
    // The take rules answer for object 57 as the bulletin board: it never leaves its place.
    return n != obj::kOrbOfTruth && (kind == "item" || kind == "weapon" || kind == "armour");
}

// What the post-load set-up does to a thing at every load, whatever the player holds.
struct FixedMove {
    int object, room;
    const char* rule;
};
constexpr FixedMove kFixedMoves[] = {
    {196, 5, "every load puts it in room 5"},
    {30, 2820, "every load puts it in room 2820"},
    {17, 1039, "every load puts it in room 1039"},
    {57, 1039, "every load puts it in room 1039"},
};
// What a load sends elsewhere unless the player holds it: such a thing is never in the
// shops' stock after a load, so it cannot be a ware.
constexpr FixedMove kTakenFromStock[] = {
    {32, 1047, "every load puts it in room 1047 unless the player carries it"},
};
// The shop's list stops when it has counted this many wares.
constexpr int kListedWares = 25;
// A thing a load may take from the player is worth no more than this and never sold.
constexpr int kWorthless = 5;

// Armour whose figure a rule fixes: the armour value a worn piece adds, whatever the world
// data say (0: the world data decide).
struct FixedArmour {
    int object, adds;
};
constexpr FixedArmour kFixedArmour[] = {{139, 3}, {145, 2}, {146, 3}, {147, 4}, {149, 5}, {167, 2},
                                        {168, 0},  {169, 2}, {170, 1}, {171, 1}};

// Weapons whose power in a fight a rule sets: the power-up bonus plus this.
struct FightPower {
    int object, power;
};
constexpr FightPower kFightPowers[] = {{obj::kShortsword, 10}, {obj::kMachete, 10}};

// Things a rule asks the player to have on hand, and where.
struct Puzzle {
    int object;
    const char* rule;
};
constexpr Puzzle kPuzzles[] = {
    {8, "the lantern lights the dark rooms"},
    {11, "the oil burns in the lantern"},
    {9, "'use rope' climbs in rooms 27, 159 and 385"},
    {33, "the key opens the west door of room 7"},
    {135, "the gatekey opens the gate of rooms 422 and 427"},
    {140, "the forceboots carry the player south of room 1203"},
    {219, "the silverkey opens the door of room 996"},
};

std::vector<std::string> words_of(const std::string& name) {
    std::vector<std::string> out;
    std::string w;
    std::istringstream in(name);
    while (in >> w) {
        for (char& c : w) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        out.push_back(w);
    }
    return out;
}

}  // namespace

std::vector<std::string> check_rule_objects(const GameState& s, const RoleTable& roles, const std::vector<int>& wares,
                                            const std::vector<int>& weap_powers) {
    std::vector<std::string> faults;
    auto fault = [&](int n, const std::string& what) { faults.push_back(label(s, n) + ": " + what); };

    for (const FixedMove& m : kFixedMoves) {
        if (!takeable(roles, m.object)) continue;
        const size_t n = static_cast<size_t>(m.object);
        if (in_stock(s, wares, m.object))
            fault(m.object, std::string("is sold, but ") + m.rule + " even from the player's hands");
        if (s.object_value[n] > kWorthless || s.object_power[n] > 1 || s.object_hit_points[n] > 0)
            fault(m.object, "is worth keeping (value " + std::to_string(s.object_value[n]) + ", power " +
                                std::to_string(s.object_power[n]) + ", armour " +
                                std::to_string(s.object_hit_points[n]) + "), but " + m.rule +
                                " even from the player's hands");
    }

    // The shop's list stops after its 25th ware: a ware past it is never shown.
    // After a load the food has left the stock, and the key, the map and the Soulblade are in it.
    auto stocked_after_load = [&](int n) {
        for (const FixedMove& m : kTakenFromStock)
            if (m.object == n) return false;
        return in_stock(s, wares, n) || n == 33 || n == obj::kMap || n == 200;
    };
    int listed = 0;
    for (int n = obj::kFirstThing; n <= kLastNamed; ++n)
        if (stocked_after_load(n) && ++listed > kListedWares)
            fault(n, "is a ware past the " + std::to_string(kListedWares) + "th, and the shop's list never shows it");

    for (const FixedMove& m : kTakenFromStock)
        if (std::find(wares.begin(), wares.end(), m.object) != wares.end())
            fault(m.object, std::string("is a ware, but ") + m.rule + ", so no shop ever has it");

    for (const FixedArmour& a : kFixedArmour) {
        const size_t n = static_cast<size_t>(a.object);
        if (!in_stock(s, wares, a.object) && !in_play(s, a.object)) continue;
        // Objects from 167 on add their armour value; the ones below, their hit points.
        const int adds = a.adds ? a.adds : s.object_armour_value[n];
        const int shown = s.object_hit_points[n];
        if (adds < 1) fault(a.object, "is offered as armour, but worn it adds nothing");
        else if (shown != adds)
            fault(a.object, "shows armour class " + std::to_string(shown) + ", but worn it adds " +
                                std::to_string(adds));
    }

    for (const FightPower& w : kFightPowers) {
        if (!in_stock(s, wares, w.object) && !in_play(s, w.object)) continue;
        const size_t n = static_cast<size_t>(w.object);
        const int power = n < weap_powers.size() ? weap_powers[n] : s.object_power[n];
        // A description that tells the fight's power tells the truth.
        if (power != w.power && s.object_description[n].find("power " + std::to_string(w.power)) == std::string::npos)
            fault(w.object, "shows power " + std::to_string(power) + ", but in a fight it strikes with " +
                                std::to_string(w.power));
    }

    // Prices follow usefulness: among the wares of a kind, more power (or more armour) never
    // costs less.  The Soulblade's figures are the rules' own.
    struct Ware {
        int object, worth, price;
    };
    std::vector<Ware> weapons, armour;
    for (int n = obj::kFirstThing; n <= kLastNamed; ++n) {
        if (!in_stock(s, wares, n) || n == 200) continue;
        const size_t i = static_cast<size_t>(n);
        const std::string kind = kind_of(roles, n);
        const int price = 2 * s.object_value[i];
        if (kind == "weapon" && s.object_power[i] > 0) {
            int power = i < weap_powers.size() ? weap_powers[i] : s.object_power[i];
            for (const FightPower& f : kFightPowers)
                if (f.object == n) power = f.power;  // what it strikes with
            weapons.push_back({n, power, price});
        } else if (kind == "armour") {
            int adds = n >= 167 ? s.object_armour_value[i] : s.object_hit_points[i];
            for (const FixedArmour& a : kFixedArmour)
                if (a.object == n && a.adds) adds = a.adds;
            armour.push_back({n, adds, price});
        }
    }
    for (const auto* list : {&weapons, &armour})
        for (const Ware& a : *list)
            for (const Ware& b : *list)
                if (a.worth > b.worth && a.price < b.price)
                    fault(a.object, "costs " + std::to_string(a.price) + " gold, less than " + label(s, b.object) +
                                        " at " + std::to_string(b.price) + ", which does less (" +
                                        std::to_string(b.worth) + " against " + std::to_string(a.worth) + ")");

    for (const Puzzle& p : kPuzzles) {
        if (!takeable(roles, p.object)) fault(p.object, std::string("cannot be taken, yet ") + p.rule);
        else if (!in_stock(s, wares, p.object) && !in_play(s, p.object))
            fault(p.object, std::string("lies nowhere a player can get it, yet ") + p.rule);
    }
    // The climbing lines are the ones that end in "rope": the rope's own name must, or the
    // player who types what he sees never climbs.
    if (words_of(s.object_name[9]).empty() || !words_of(s.object_name[9]).back().ends_with("rope"))
        fault(9, "'use' climbs only with a line that ends in 'rope', and the name does not");

    for (int n = 220; n <= 299; ++n) {
        const int at = where(s, n);
        if (at >= 1 && at <= kMaxRoom && (at < 995 || at > 999))
            fault(n, "lies in room " + std::to_string(at) +
                         ", but every load sends a custom weapon that lies about out of play (997)");
    }

    for (int n = obj::kFirstThing; n <= kLastNamed; ++n) {
        const size_t i = static_cast<size_t>(n);
        if (s.object_name[i].empty() || (!in_play(s, n) && !in_stock(s, wares, n))) continue;
        if (std::find(std::begin(kNamedByLine), std::end(kNamedByLine), n) != std::end(kNamedByLine)) continue;
        const std::vector<std::string> words = words_of(s.object_name[i]);
        const bool answers = std::any_of(words.begin(), words.end(),
                                         [&](const std::string& w) { return object_lookup(s, w) == n; });
        if (answers) continue;
        std::string heard;
        for (const std::string& w : words) {
            const int other = object_lookup(s, w);
            heard += " '" + w + "' finds " + (other ? label(s, other) : std::string("nothing")) + ";";
        }
        fault(n, "no word of its name finds it where it lies:" + heard.substr(0, heard.size() - 1));
    }
    return faults;
}

}  // namespace ostrel::validate
