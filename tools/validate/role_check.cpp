/*
 * Reads a TOML table that says what each numbered object has to be, then holds a loaded world
 * against it and gathers the mismatches as lines of text. load_role_table throws at the first
 * entry it cannot accept, while check_roles keeps going after a fault, so one run shows the whole
 * list. Ranges give an object its kind and role entries override that, both in kind_of and in the
 * main loop of check_roles; the two must keep the same precedence. The later passes of check_roles
 * compare objects with each other, with the raw lines of ulti.dat and with the contents of
 * WorldFiles, and measure the printed texts.
 */
#include "validate/role_check.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <toml++/toml.h>

#include "validate/world_check.h"
#include "world/data_files.h"
#include "world/strings.h"

namespace ostrel::validate {

namespace fs = std::filesystem;

namespace {

// Being [[noreturn]], it lets span() end on a call to it without a return statement.
[[noreturn]] void bad(const fs::path& file, const std::string& why) {
    throw std::runtime_error(file.filename().string() + ": " + why);
}

// "a..b" or a number.
std::pair<int, int> span(const fs::path& file, const toml::node& n) {
    if (auto v = n.value<int64_t>()) return {static_cast<int>(*v), static_cast<int>(*v)};
    if (auto s = n.value<std::string>()) {
        // "7..12" gives {7, 12} and the string "7" gives {7, 7}. std::stoi throws on text that is
        // no number or does not fit an int; the empty catch drops that exception so that bad()
        // below can report it with the file's name.
        const auto dots = s->find("..");
        try {
            if (dots == std::string::npos) return {std::stoi(*s), std::stoi(*s)};
            return {std::stoi(s->substr(0, dots)), std::stoi(s->substr(dots + 2))};
        } catch (const std::exception&) {
        }
    }
    bad(file, "a number or \"a..b\" expected");
}

// Takes a single entry or an array that mixes both forms: ["7..9", 12] gives 7, 8, 9, 12, in the
// order written and with repeats kept.
std::vector<int> numbers(const fs::path& file, const toml::node* n) {
    if (!n) bad(file, "an entry without objects");
    std::vector<int> out;
    auto add = [&](const toml::node& x) {
        auto [a, b] = span(file, x);
        // The check comes before the expansion, so the numbers in a RoleTable stay within
        // 1..kMaxObject and can index the object arrays of the GameState.
        if (a < 1 || b > kMaxObject || b < a) bad(file, "object numbers out of range");
        for (int i = a; i <= b; ++i) out.push_back(i);
    };
    if (const toml::array* a = n->as_array())
        for (const toml::node& x : *a) add(x);
    else
        add(*n);
    return out;
}

// A missing key or a value that is no string gives "", which the checks take as no demand.
std::string str(const toml::table& t, const char* key) { return t[key].value_or(std::string()); }

// Absent is kept apart from 0, so an entry can demand power = 0 and still leave hp open.
std::optional<int> opt(const toml::table& t, const char* key) {
    if (auto v = t[key].value<int64_t>()) return static_cast<int>(*v);
    return std::nullopt;
}

const std::set<std::string> kKinds = {"direction", "item", "weapon", "armour", "creature", "character"};

// Weapons and armour are items too and pass through the item checks first; "direction" belongs to
// neither group.
bool is_item_kind(const std::string& k) { return k == "item" || k == "weapon" || k == "armour"; }
bool is_creature_kind(const std::string& k) { return k == "creature" || k == "character"; }

// A word the parser can match: it lower-cases what the player types and compares whole words.
bool one_word(const std::string& w) {
    if (w.empty()) return false;
    // Only spaces and the capitals A..Z are refused, so "sword" passes and "Old Sword" does not;
    // digits and hyphens are let through.
    for (char c : w)
        if (c == ' ' || (c >= 'A' && c <= 'Z')) return false;
    return true;
}

// Changes A..Z only and leaves other bytes alone, so the result does not depend on the locale.
std::string lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

std::string label(const GameState& s, int n) {
    return "object " + std::to_string(n) + " (" + (s.object_name[n].empty() ? "no name" : s.object_name[n]) + ")";
}

// Shop stock counts as in play here, since a ware can come into the player's hands.
bool in_play_code(int code) { return code != loc::kGone && code != loc::kDead; }


// The lines of a text table (1-based), or nullopt for an unknown table.
std::optional<std::vector<std::string>> table_lines(const GameState& s, const WorldFiles& f, const std::string& name) {
    // The copy keeps the array's own indices, so element i is line i and element 0 is not a line
    // of the text.
    auto from = [](const auto& arr) { return std::vector<std::string>(arr.begin(), arr.end()); };
    if (name == "aliases") return from(s.alias_texts);
    if (name == "thor") return from(s.thor_lines);
    if (name == "intro") return from(s.intro_lines);
    if (name == "endings") return from(s.ending_lines);
    if (name == "faldor_help") return from(s.faldor_help_lines);
    if (name == "signs") return from(s.sign_lines);
    if (name == "rumours") return from(s.rumour_lines);
    if (name == "quests") return from(s.quest_texts);
    if (name == "help_box") return from(s.help_box_texts);
    if (name == "startup_notice") return std::vector<std::string>{"", s.startup_notice};
    if (name == "continent_hints") return from(s.continent_hints);
    if (name == "help_notes") return from(s.help_notes);
    if (name == "help_document") {
        std::vector<std::string> v(1);
        v.insert(v.end(), f.help_document.begin(), f.help_document.end());
        return v;
    }
    if (name == "tags") {
        std::vector<std::string> v(1);
        v.insert(v.end(), f.taglines.begin(), f.taglines.end());
        return v;
    }
    // An unknown name must differ from an empty table, because check_roles reports it as a fault
    // of its own.
    return std::nullopt;
}

}  // namespace

RoleTable load_role_table(const fs::path& file) {
    toml::table doc;
    try {
        doc = toml::parse_file(file.string());
    } catch (const toml::parse_error& e) {
        bad(file, std::string(e.description()));
    }
    RoleTable t;
    // Runs fn on each table under the key. A key that is absent or holds no array is passed over,
    // so every section is optional; an array element that is no table throws.
    auto each = [&](const char* key, auto fn) {
        if (const toml::array* a = doc[key].as_array())
            for (const toml::node& n : *a) {
                const toml::table* e = n.as_table();
                if (!e) bad(file, std::string(key) + ": tables expected");
                fn(*e);
            }
    };
    each("range", [&](const toml::table& e) {
        // The braces fill RangeEntry in the order its members are declared. Swapping kind and rule
        // in the struct would still compile and would mix up the two strings.
        RangeEntry r{numbers(file, e.get("objects")), str(e, "kind"), str(e, "rule")};
        if (!kKinds.count(r.kind)) bad(file, "range: unknown kind '" + r.kind + "'");
        t.ranges.push_back(std::move(r));
    });
    each("role", [&](const toml::table& e) {
        RoleEntry r;
        r.objects = numbers(file, e.get("objects"));
        r.kind = str(e, "kind");
        if (!kKinds.count(r.kind)) bad(file, "role of object " + std::to_string(r.objects[0]) + ": unknown kind");
        r.rule = str(e, "rule");
        r.name = str(e, "name");
        r.keyword = str(e, "keyword");
        r.mentions = str(e, "mentions");
        r.builtin = str(e, "builtin");
        r.room = opt(e, "room");
        r.power = opt(e, "power");
        r.hp = opt(e, "hp");
        // The words looked up later are "hp", "weapon", "power" and "armour". An element that is
        // no string becomes "", which waives nothing.
        if (const toml::array* fr = e["free"].as_array())
            for (const toml::node& x : *fr) r.free.insert(x.value_or(std::string()));
        t.roles.push_back(std::move(r));
    });
    each("tier", [&](const toml::table& e) {
        Tier x;
        const toml::node* rooms = e.get("rooms");
        if (!rooms) bad(file, "tier without rooms");
        std::tie(x.first, x.last) = span(file, *rooms);
        // A missing limit reads as 0, so a creature with any strength in those rooms is reported
        // rather than let through.
        x.max_hp = e["max_hp"].value_or(0);
        x.max_power = e["max_power"].value_or(0);
        x.rule = str(e, "rule");
        t.tiers.push_back(x);
    });
    each("text", [&](const toml::table& e) {
        TextRule x;
        x.table = str(e, "table");
        x.rule = str(e, "rule");
        x.width = e["width"].value_or(79);
        x.exact = e["exact"].value_or(false);
        // Without lines, first and last stay 0, which check_roles reads as the whole text, or as
        // every id for the string table.
        if (const toml::node* l = e.get("lines")) std::tie(x.first, x.last) = span(file, *l);
        t.texts.push_back(x);
    });
    // Without a shop table the minimums stay 0, and no count can fall below them.
    if (const toml::table* shop = doc["shop"].as_table()) {
        t.shop.min_wares = (*shop)["min_wares"].value_or(0);
        t.shop.beginner_gold = (*shop)["beginner_gold"].value_or(0);
        t.shop.min_affordable = (*shop)["min_affordable"].value_or(0);
        t.shop.rule = str(*shop, "rule");
    }
    return t;
}

// The last match wins, and the role entries are searched after the ranges: an object in an "item"
// range with a "character" role is a character.
std::string kind_of(const RoleTable& t, int n) {
    std::string kind;
    for (const RangeEntry& r : t.ranges)
        if (std::find(r.objects.begin(), r.objects.end(), n) != r.objects.end()) kind = r.kind;
    for (const RoleEntry& r : t.roles)
        if (std::find(r.objects.begin(), r.objects.end(), n) != r.objects.end()) kind = r.kind;
    return kind;
}

std::vector<std::string> check_roles(const GameState& s, const RoleTable& t, const WorldFiles& f) {
    std::vector<std::string> out;
    auto fault = [&](int n, const std::string& what, const std::string& rule) {
        out.push_back(label(s, n) + ": " + what + (rule.empty() ? "" : " [" + rule + "]"));
    };

    // The roles of each object: its range and every entry that names it.
    std::map<int, std::vector<const RoleEntry*>> named;
    // The pointers lead into t.roles, which stays unchanged during the call. An object named by
    // several entries keeps them in table order.
    for (const RoleEntry& r : t.roles)
        for (int n : r.objects) named[n].push_back(&r);
    std::map<int, std::pair<std::string, std::string>> range_kind;  // kind, rule
    // A later range replaces an earlier one, as in kind_of: with 7..99 as item and then 50..60 as
    // weapon, object 55 is a weapon.
    for (const RangeEntry& r : t.ranges)
        for (int n : r.objects) range_kind[n] = {r.kind, r.rule};

    // Object 39's own figures are the ceiling for the other creatures, so lowering them can bring
    // up faults elsewhere in the world.
    const int mordimar_hp = s.object_hit_points[39], mordimar_power = s.object_power[39];
    static const char* kDirections[] = {"", "north", "south", "east", "west", "up", "down"};

    for (int n = 1; n <= 500; ++n) {
        std::string kind, rule;
        if (auto it = range_kind.find(n); it != range_kind.end()) std::tie(kind, rule) = it->second;
        std::set<std::string> free;
        const auto roles = named.count(n) ? named[n] : std::vector<const RoleEntry*>{};
        for (const RoleEntry* r : roles) {
            // Entries for one object add up: the last kind wins, a rule is replaced only by one
            // that is not empty, and the waivers are joined. One entry can fix the room while
            // another waives a need.
            kind = r->kind;
            if (!r->rule.empty()) rule = r->rule;
            free.insert(r->free.begin(), r->free.end());
        }
        const std::string& name = s.object_name[n];
        // Stands before the test for a kind, so objects the table does not mention are covered as
        // well.
        if (n >= 7 && n <= 299 && name.empty() &&
            (is_carried_code(s.object_location[n]) || s.object_location[n] == loc::kInBag))
            fault(n, "has no name but is on the player's hands", "every object 7..299 on hand is listed and counted");
        if (kind.empty()) continue;
        // A range only says what an object would be if it existed, so a nameless number in it is
        // fine. A role entry demands that the object is there.
        if (name.empty()) {
            if (!roles.empty()) fault(n, "has no name", rule);
            continue;  // no object at this number
        }
        const std::string& key = s.object_keyword[n];
        const int hp = s.object_hit_points[n], power = s.object_power[n], code = s.object_location[n];

        // Each entry's demands are tested separately, and the fault quotes that entry's rule, or
        // the object's rule when it has none.
        for (const RoleEntry* r : roles) {
            const std::string& why = r->rule.empty() ? rule : r->rule;
            if (!r->name.empty() && name != r->name) fault(n, "must be named '" + r->name + "'", why);
            if (!r->keyword.empty() && key != r->keyword) fault(n, "keyword must be '" + r->keyword + "', not '" + key + "'", why);
            // Both sides are lower-cased and a part of a word is enough: "Sword" is found in "a
            // rusty broadsword".
            if (!r->mentions.empty() &&
                lower(name + " " + s.object_description[n]).find(lower(r->mentions)) == std::string::npos)
                fault(n, "name or description must speak of '" + r->mentions + "'", why);
            if (r->room && code != *r->room)
                fault(n, "must stand in room " + std::to_string(*r->room) + ", not at " + std::to_string(code), why);
            if (r->power && power != *r->power)
                fault(n, "power must be " + std::to_string(*r->power) + ", not " + std::to_string(power), why);
            if (r->hp && hp != *r->hp)
                fault(n, "hit points must be " + std::to_string(*r->hp) + ", not " + std::to_string(hp), why);
        }

        if (kind == "direction") {
            // The object's number is the index, so object 3 must be named "east". The list ends at
            // 6, so this kind is meant for objects 1..6 alone.
            if (name != kDirections[n]) fault(n, std::string("must be the direction word '") + kDirections[n] + "'", rule);
            continue;
        }
        if (s.object_description[n].empty()) fault(n, "has no description", rule);
        if (is_item_kind(kind)) {
            if (!one_word(key)) fault(n, "cannot be named: its keyword '" + key + "' is not one lower-case word", rule);
            // Exactly 10 still passes; 11 is a fault unless the entry waives "hp".
            if (hp > 10 && !free.count("hp"))
                fault(n, "has " + std::to_string(hp) + " hit points; a carried item above 10 is lost when a game is loaded", rule);
            // Wielding goes by number, not by final kind. A role may call an object an item
            // although it lies in a weapon range, and its power is then allowed. All ranges are
            // searched because range_kind keeps only the last one that covers the object.
            const bool wieldable = kind == "weapon" || range_kind[n].first == "weapon" ||
                                   std::any_of(t.ranges.begin(), t.ranges.end(), [&](const RangeEntry& r) {
                                       return r.kind == "weapon" &&
                                              std::find(r.objects.begin(), r.objects.end(), n) != r.objects.end();
                                   });
            if (kind == "weapon" && power < 1 && !free.count("weapon"))
                fault(n, "is a weapon by number but has power " + std::to_string(power), rule);
            if (!wieldable && power != 0 && !free.count("power"))
                fault(n, "has power " + std::to_string(power) + " but cannot be wielded: its number is no weapon's", rule);
            if (kind == "armour" && !free.count("armour")) {
                // From object 167 on the armour value has a field of its own; below that the hit
                // points serve as it. Armour 150 with 8 hit points has the value 8 and passes.
                const int av = n >= 167 ? s.object_armour_value[n] : hp;
                if (av < 1 || av > 10)
                    fault(n, "is armour by number but its armour value is " + std::to_string(av) + " (1..10 expected)", rule);
            }
        }
        if (is_creature_kind(kind)) {
            // The one-word rule is dropped when a role entry fixes the keyword, which was compared
            // with the world's above.
            if (!one_word(key) && roles.end() == std::find_if(roles.begin(), roles.end(), [](const RoleEntry* r) {
                    return !r->keyword.empty();
                }))
                fault(n, "cannot be named: its keyword '" + key + "' is not one lower-case word", rule);
            if (hp < 1) fault(n, "a creature with " + std::to_string(hp) + " hit points", rule);
            if (power < 1) fault(n, "a creature with power " + std::to_string(power), rule);
            if (s.object_value[n] < 0) fault(n, "a creature with negative gold", rule);
            if (kind == "creature" && s.object_experience[n] < 1 && n != 39)
                fault(n, "a creature worth no experience", rule);
            // These codes are no rooms, so a creature there needs no described room. For other
            // codes the 1..kMaxRoom test must stay ahead of the room_description lookup, which it
            // keeps in range.
            const bool out_of_play = code == loc::kDead || code == loc::kShopStock || code == loc::kOutOfPlay ||
                                     code == loc::kNoFreePlace || code == loc::kGone || code == loc::kFaldorInHouse;
            if (!out_of_play && !(code >= 1 && code <= kMaxRoom && !s.room_description[code].empty()))
                fault(n, "stands at " + std::to_string(code) + ", which is no described room", rule);
            if (n != 39 && kind == "creature" && (hp > mordimar_hp || power > mordimar_power))
                fault(n, "is stronger than Mordimar (" + std::to_string(hp) + " hit points, power " +
                             std::to_string(power) + ")", "Mordimar is the strongest creature of the world");
            // Both limits hold at once and both ends of the room range count: with rooms 1..20 and
            // max_hp 30, a creature of 31 hit points in room 20 is a fault however low its power.
            // Where tiers overlap, each one is applied.
            if (kind == "creature" && n != 39)
                for (const Tier& tier : t.tiers)
                    if (code >= tier.first && code <= tier.last && (hp > tier.max_hp || power > tier.max_power))
                        fault(n, "in room " + std::to_string(code) + " has " + std::to_string(hp) +
                                     " hit points and power " + std::to_string(power) + "; at most " +
                                     std::to_string(tier.max_hp) + " and " + std::to_string(tier.max_power) +
                                     " stand there",
                              tier.rule);
        }
    }

    // Words the player names things by: two objects that can meet must not share one, or the
    // parser finds only the higher-numbered one.
    std::map<std::string, std::vector<int>> by_word;
    // Starts at 7, which leaves the direction words out of the comparison.
    for (int n = 7; n <= 500; ++n) {
        if (s.object_name[n].empty() || !in_play_code(s.object_location[n])) continue;
        const std::string kind = kind_of(t, n);
        if (kind.empty()) continue;
        // A set, so that an object whose name equals its keyword is entered once and does not
        // clash with itself. A name like "Smithy" fails one_word for its capital, and only the
        // keyword "smithy" goes in.
        std::set<std::string> words;
        if (one_word(s.object_keyword[n])) words.insert(s.object_keyword[n]);
        if (one_word(s.object_name[n])) words.insert(s.object_name[n]);
        for (const std::string& w : words) by_word[w].push_back(n);
    }
    for (const auto& [word, objs] : by_word)
        for (size_t i = 0; i < objs.size(); ++i)
            for (size_t j = i + 1; j < objs.size(); ++j) {
                const int a = objs[i], b = objs[j];
                const bool ia = is_item_kind(kind_of(t, a)), ib = is_item_kind(kind_of(t, b));
                // An item can be carried to anything else, so a word it shares is always a clash.
                // Two creatures clash only at the same location: guards in rooms 5 and 9 may share
                // "guard", two in room 5 may not.
                const bool meet = ia || ib || s.object_location[a] == s.object_location[b];
                if (meet)
                    out.push_back("'" + word + "' names both " + label(s, a) + " and " + label(s, b) +
                                  " [objects that can meet need words of their own]");
            }

    // The revival of the monsters reads hit points from these lines.
    for (int n = 37; n <= 149; ++n) {
        // One line for each object: 37 is at 7791, 100 at 7791 + 63 = 7854 and 149 at 7903.
        const int line = 7791 + n - 37;
        const auto v = raw_world_number(s, line);
        const std::string kind = kind_of(t, n);
        // Tested before the name, so a line without a number is a fault even where no object
        // exists.
        if (!v) {
            out.push_back("ulti.dat line " + std::to_string(line) + ": no number for the hit points of " + label(s, n) +
                          " [the revival of the monsters reads it]");
            continue;
        }
        if (s.object_name[n].empty()) continue;
        if (*v != s.object_hit_points[n])
            out.push_back("ulti.dat line " + std::to_string(line) + ": the revival gives " + label(s, n) + " " +
                          std::to_string(*v) + " hit points, but it has " + std::to_string(s.object_hit_points[n]) +
                          " [lines 7791..7903 hold the hit points of objects 37..149]");
        else if (is_item_kind(kind) && (*v < 0 || *v > 10))
            out.push_back("ulti.dat line " + std::to_string(line) + ": the revival gives the item " + label(s, n) + " " +
                          std::to_string(*v) + " hit points [a carried item above 10 is lost when a game is loaded]");
    }

    // weap.dat's powers replace the world's after every load.
    for (int n = 7; n <= 218 && n < static_cast<int>(f.weap_powers.size()); ++n)
        if (f.weap_powers[n] != s.object_power[n])
            out.push_back("weap.dat line " + std::to_string(n - 5) + ": power " + std::to_string(f.weap_powers[n]) +
                          " for " + label(s, n) + ", whose power is " + std::to_string(s.object_power[n]) +
                          " [weap.dat's powers replace the world's after every load]");

    // The shops' one stock.
    int wares = 0, affordable = 0;
    for (int n = 7; n <= 299; ++n) {
        if (s.object_name[n].empty() || s.object_location[n] != loc::kShopStock) continue;
        ++wares;
        // A ware is reckoned at twice its value: with 40 gold, a value of 20 is affordable and 21,
        // costing 42, is not. Each ware is measured against the full purse, not against what is
        // left after others. One without a price still counts as a ware.
        if (s.object_value[n] < 1) fault(n, "is for sale but has no price", t.shop.rule);
        else if (2 * s.object_value[n] <= t.shop.beginner_gold) ++affordable;
    }
    if (wares < t.shop.min_wares)
        out.push_back("shop stock: " + std::to_string(wares) + " wares, at least " + std::to_string(t.shop.min_wares) +
                      " expected [" + t.shop.rule + "]");
    if (affordable < t.shop.min_affordable)
        out.push_back("shop stock: " + std::to_string(affordable) + " wares a beginner with " +
                      std::to_string(t.shop.beginner_gold) + " gold can buy, at least " +
                      std::to_string(t.shop.min_affordable) + " expected [" + t.shop.rule + "]");

    // Texts the game prints.
    for (const TextRule& r : t.texts) {
        if (r.table == "strings") {
            for (int id : printed_text_ids()) {
                // For this table first and last are string ids, not line numbers, and last = 0
                // means every printed id.
                if (r.last != 0 && (id < r.first || id > r.last)) continue;
                const std::string_view text = resource_text(id);
                size_t start = 0;
                // With <= an empty text, or the end after a final newline, still counts as a line
                // of length 0, which an exact rule reports. For "ab\ncd" start goes 0, 3, 6, and 6
                // is past the size 5, which ends the loop.
                while (start <= text.size()) {
                    size_t end = text.find('\n', start);
                    if (end == std::string_view::npos) end = text.size();
                    const size_t n = end - start;
                    if (n > static_cast<size_t>(r.width) || (r.exact && n != static_cast<size_t>(r.width)))
                        out.push_back("string table id " + std::to_string(id) + ": a line of " + std::to_string(n) +
                                      " characters " + (n > static_cast<size_t>(r.width) ? "is wider than " : "breaks a frame of ") +
                                      std::to_string(r.width) + " [" + r.rule + "]");
                    start = end + 1;
                }
            }
            continue;
        }
        const auto lines = table_lines(s, f, r.table);
        if (!lines) {
            out.push_back("roles.toml: unknown text table '" + r.table + "'");
            continue;
        }
        // A rule without lines covers the whole text, whose empty lines are blank lines.
        const bool whole = r.first == 0 && r.last == 0;
        // Index 0 holds no line, so the whole text runs from 1 to size - 1.
        const int first = whole ? 1 : r.first, last = whole ? static_cast<int>(lines->size()) - 1 : r.last;
        for (int i = first; i <= last; ++i) {
            const std::string where = r.table + " line " + std::to_string(i);
            if (whole) {
                const std::string& text = (*lines)[i];
                if (text.size() > static_cast<size_t>(r.width))
                    out.push_back(where + ": " + std::to_string(text.size()) + " characters, wider than " +
                                  std::to_string(r.width) + " [" + r.rule + "]");
                // Works whether char is signed or not: a byte above 127 is either negative, and so
                // below 32, or greater than 126. Tabs are caught too.
                if (std::any_of(text.begin(), text.end(), [](char c) { return c < 32 || c > 126; }))
                    out.push_back(where + ": a character the console cannot show as written [" + r.rule + "]");
                continue;
            }
            // The size test must come first, as a rule may name lines past the end of the table.
            // Unlike in a whole text, an empty line is a fault here.
            if (i >= static_cast<int>(lines->size()) || (*lines)[i].empty())
                out.push_back(where + ": not written [" + r.rule + "]");
            else {
                // A message-box text breaks into box lines at " \e ": each line must fit.
                const std::string& text = (*lines)[i];
                // Four characters: a space, a backslash, the letter e and a space. They separate
                // box lines and do not count towards the width.
                const std::string marker = " \\e ";
                size_t start = 0;
                for (;;) {
                    size_t end = text.find(marker, start);
                    const size_t stop = end == std::string::npos ? text.size() : end;
                    if (stop - start > static_cast<size_t>(r.width)) {
                        // Stops at the first piece that is too wide, so a text gives at most one
                        // such fault.
                        out.push_back(where + ": " + std::to_string(stop - start) + " characters, wider than " +
                                      std::to_string(r.width) + " [" + r.rule + "]");
                        break;
                    }
                    if (end == std::string::npos) break;
                    start = end + marker.size();
                }
            }
        }
    }
    return out;
}

}  // namespace ostrel::validate
