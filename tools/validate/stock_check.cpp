#include "validate/stock_check.h"

#include <set>

#include "inventory/object_kinds.h"
#include "world/builtin_content.h"

namespace ostrel::validate {
namespace {

std::string named(const GameState& s, int n) {
    return "object " + std::to_string(n) + (s.object_name[n].empty() ? "" : " (" + s.object_name[n] + ")");
}

// A ware must be listable (7..299), exist, be something one can take, and cost something.
void check_ware(const GameState& s, int n, const std::string& what, std::vector<std::string>& out) {
    if (n < 7 || n > 299) {
        out.push_back(what + named(s, n) + ": the shops list only objects 7..299");
        return;
    }
    if (s.object_name[n].empty()) out.push_back(what + named(s, n) + " does not exist");
    else if (!is_takeable(n)) out.push_back(what + named(s, n) + " cannot be taken");
    else if (s.object_value[n] <= 0) out.push_back(what + named(s, n) + " has no value");
}

}  // namespace

std::vector<std::string> check_stock(const GameState& world, const std::vector<int>& wares,
                                     const std::vector<std::pair<int, int>>& authored) {
    std::vector<std::string> out;
    const std::set<int> ware_set(wares.begin(), wares.end());
    if (ware_set.size() != wares.size()) out.push_back("shops.toml: a ware is listed twice");
    for (int n : wares) check_ware(world, n, "shops.toml: ware ", out);

    // The title sequence defines some objects anew and stocks a few of them: the stock the
    // game really opens with must hold up as well.
    auto opened = GameState::create();
    *opened = world;
    apply_object_definitions(*opened);

    for (auto [n, at] : authored) {
        const bool ware = ware_set.count(n) > 0;
        if (ware && at != loc::kShopStock && at != loc::kCarried)
            out.push_back("the world content puts " + named(world, n) + " at " + std::to_string(at) +
                          ", but shops.toml sells it");
        // (An object the title sequence places elsewhere never reaches the shelf.)
        if (!ware && at == loc::kShopStock && opened->object_location[n] == loc::kShopStock)
            out.push_back("the world content puts " + named(world, n) + " in the shops' stock, but shops.toml does not list it");
    }
    for (int n : wares)
        if (n >= 7 && n <= 299 && opened->object_location[n] != loc::kShopStock)
            out.push_back("shops.toml: ware " + named(world, n) + " is not in stock when play starts (at " +
                          std::to_string(opened->object_location[n]) + ")");
    for (int n = 7; n <= 299; ++n)
        if (opened->object_location[n] == loc::kShopStock && !ware_set.count(n))
            check_ware(*opened, n, "the opening stock: ", out);
    return out;
}

}  // namespace ostrel::validate
