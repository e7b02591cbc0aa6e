// A village with a shop, a discount shop, a tavern, the bank, the treasure room and the
// trader's room; a few wares, the clerk in the shop, and a player with 1000 gold.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "game_fixture.h"
#include "world/objects.h"

namespace ostrel {

struct ShopWorld : ::testing::Test {
    TestGame t;
    static constexpr int kShop = 2203, kDiscountShop = 129, kOtherShop = 3, kTavern = 2201;
    static constexpr int kBank = 188, kTreasureRoom = 163, kTraderRoom = 2207, kField = 100;
    static constexpr int kRope = 9, kDagger = 13, kLongsword = 16, kShield = 20, kOil = 11, kAxe = 14;

    void SetUp() override {
        place_player(t, kShop);
        t.s.calendar_frozen = 1;  // the weather has tests of its own
        t.s.carried_count = 0;
        t.s.bag_count = 0;
        t.s.gold = 1000;
        t.s.hit_points = t.s.max_hit_points = 2000;
        t.s.magic_points = t.s.max_magic_points = 2000;
        // Nothing is anywhere a test looks unless the test puts it there.
        for (int n = 0; n <= kMaxObject; ++n) t.s.object_location[n] = loc::kOutOfPlay;
        for (int n = 1; n <= 299; ++n) t.s.object_name[n] = "thing" + std::to_string(n);
        const char* verbs[] = {"", "go", "appraise", "", "", "lock", "unlock", "wield", "unwield", "wear", "remove",
                               "get", "drop", "buy", "sell", "kill", "examine", "help", "put", "", "use", "drink",
                               "load", "save", "quit", "read", "assess", "demand", "give", "goto", "wealth"};
        for (int v = 1; v <= kMaxVerb; ++v) t.s.verb_table[v] = verbs[v];
        name(37, "clerk");
        t.s.object_location[37] = kShop;
        name(obj::kFaldor, "faldor");
        name(obj::kBartender, "bartender");
        ware(kRope, "rope", 40);
        ware(kDagger, "dagger", 35);
        t.s.object_power[kDagger] = 3;
        ware(kLongsword, "longsword", 300);
        t.s.object_power[kLongsword] = 8;
        ware(kShield, "shield", 80);
        t.s.object_hit_points[kShield] = 2;
        ware(kOil, "oil", 7);
        ware(obj::kMap, "map", 40);
    }

    void name(int n, const std::string& name) {
        t.s.object_name[n] = name;
        t.s.object_keyword[n] = name;
    }
    void ware(int n, const std::string& what, int value) {
        name(n, what);
        t.s.object_value[n] = static_cast<int16_t>(value);
        t.s.object_location[n] = loc::kShopStock;
    }
    void carry(int n) {
        t.s.object_location[n] = loc::kCarried;
        ++t.s.carried_count;
    }
    void go(int room) {
        t.s.current_room = static_cast<int16_t>(room);
        if (room == kShop || room == kDiscountShop || room == kOtherShop) t.s.object_location[37] = t.s.current_room;
        if (room == kTavern) t.s.object_location[obj::kBartender] = t.s.current_room;
    }
    void faldor_here(bool following = true) {
        t.s.object_location[obj::kFaldor] = t.s.current_room;
        t.s.faldor_following = following ? 1 : 0;
    }

    // Runs a line through the turn loop, with `keys` waiting behind it for whatever the
    // command reads; returns what it printed after the echo.
    std::string line(const std::string& text, const std::string& keys = "") {
        t.con.clear_transcript();
        t.con.feed(text + "\n" + keys);
        Flow f = turn_start(t.game);
        last_flow = f;
        while (f != Flow::TurnStart && f != Flow::Exit && f != Flow::ExitQuiet && f != Flow::TitleSequence &&
               f != Flow::LoadScreen && f != Flow::Death) {
            f = step(t.game, f);
            last_flow = f;
        }
        const std::string out = t.con.text();
        const std::string echo = ">" + text + "\n";
        return out.compare(0, echo.size(), echo) == 0 ? out.substr(echo.size()) : out;
    }
    // Runs a verb handler as the parser would: object matched.
    Flow verb(Flow (*handler)(Game&), int object) {
        t.s.matched_object = static_cast<int16_t>(object);
        t.s.turn_handled = 0;
        t.con.clear_transcript();
        return handler(t.game);
    }
    std::string said() const { return t.con.text(); }
    bool saw(const std::string& s) const { return said().find(s) != std::string::npos; }
    int colour_of(const std::string& text) const {
        for (const auto& r : t.con.runs())
            if (r.text.find(text) != std::string::npos) return r.fg;
        return -1;
    }
    // The printed line that holds `text`, or "".
    std::string line_with(const std::string& text) const {
        const std::string all = said();
        size_t at = all.find(text);
        if (at == std::string::npos) return "";
        size_t start = all.rfind('\n', at);
        start = start == std::string::npos ? 0 : start + 1;
        return all.substr(start, all.find('\n', at) - start);
    }
    int16_t at(int n) const { return t.s.object_location[n]; }
    Flow last_flow = Flow::TurnStart;
};

}  // namespace ostrel
