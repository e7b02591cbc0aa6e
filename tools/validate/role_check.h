// The role table (content/world/roles.toml) and the checks of a world against it: every
// object in the role its number gives it, with what that role needs; the words the player
// names things by; the revival lines of ulti.dat; weap.dat's powers; the strength of the
// creatures; the texts the game prints.  Every fault names the object or line and the rule.
#pragma once
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "game/game_state.h"

namespace ostrel::validate {

struct RoleEntry {
    std::vector<int> objects;
    std::string kind, rule, name, keyword, mentions, builtin;
    std::optional<int> room, power, hp;
    std::set<std::string> free;  // needs of the kind the program's own definition cannot meet
};

struct RangeEntry {
    std::vector<int> objects;
    std::string kind, rule;
};

struct Tier {
    int first = 0, last = 0, max_hp = 0, max_power = 0;
    std::string rule;
};

struct TextRule {
    std::string table, rule;
    int first = 0, last = 0, width = 79;
    bool exact = false;  // a framed box: every line exactly the frame's width
};

struct ShopRule {
    int min_wares = 0, beginner_gold = 0, min_affordable = 0;
    std::string rule;
};

struct RoleTable {
    ShopRule shop;
    std::vector<RangeEntry> ranges;
    std::vector<RoleEntry> roles;
    std::vector<Tier> tiers;
    std::vector<TextRule> texts;
};

// Throws std::runtime_error naming the file and the entry on a malformed table.
RoleTable load_role_table(const std::filesystem::path& file);

// What the world files hold beside the record.
struct WorldFiles {
    std::vector<int> weap_powers;        // weap.dat's powers of objects 7..218 (index = object)
    std::vector<std::string> taglines;   // tag.dat
    std::vector<std::string> help_document;  // the long help document as written
};

// Every fault, one line each; empty when the world fits the table.
std::vector<std::string> check_roles(const GameState& s, const RoleTable& t, const WorldFiles& f);

// The kind the table gives object n ("" when none).
std::string kind_of(const RoleTable& t, int n);

}  // namespace ostrel::validate
