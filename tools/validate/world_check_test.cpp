#include <gtest/gtest.h>

#include "validate/stock_check.h"
#include "validate/world_check.h"
#include "worldgen/world_content.h"

using namespace ostrel;

namespace {

// A start region of two rooms and one room beyond, all joined both ways.
struct SmallWorld {
    std::unique_ptr<GameState> s = GameState::create();
    validate::WorldFacts facts;
    SmallWorld() {
        facts.start_first = 2201;
        facts.start_last = 2202;
        for (int r : {2201, 2202, 10}) s->room_description[r] = "A place.";
        link(2201, 2, 2202);
        link(2202, 3, 10);
    }
    void link(int a, int d, int b) {
        static const int rev[] = {0, 2, 1, 4, 3, 6, 5};
        s->exits[a][d] = static_cast<int16_t>(b);
        s->exits[b][rev[d]] = static_cast<int16_t>(a);
    }
    std::vector<std::string> faults_about_rooms(std::vector<int> rooms_reached) {
        facts.must_reach = std::move(rooms_reached);
        std::vector<std::string> out;
        for (auto& f : validate::check_world(*s, facts))
            if (f.find("has no description") == std::string::npos || f.find("exit") != std::string::npos)
                out.push_back(f);
        return out;
    }
};

}  // namespace

TEST(WorldCheck, ExitIntoRoomWithoutDescriptionIsNamed) {
    SmallWorld w;
    w.s->exits[10][1] = 11;  // room 11 has no text
    const auto faults = w.faults_about_rooms({10});
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_EQ(faults[0], "room 10: exit north leads to room 11, which has no description");
}

TEST(WorldCheck, SoundWorldPassesAndUnreachableRoomsAreReported) {
    SmallWorld w;
    EXPECT_TRUE(w.faults_about_rooms({10}).empty());

    w.s->room_description[500] = "Far away.";
    auto faults = w.faults_about_rooms({500});
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_EQ(faults[0], "room 500 cannot be reached from the start region");

    w.facts.passages.push_back({10, 500});  // a command opens the way
    EXPECT_TRUE(w.faults_about_rooms({500}).empty());
}

TEST(WorldCheck, OneSidedExitsAndBadLocationsAreFaults) {
    SmallWorld w;
    w.s->exits[2202][5] = 10;  // 10 does not lead back down
    w.s->object_name[20] = "shield";
    w.s->object_location[20] = 777 + 8000;
    const auto faults = w.faults_about_rooms({});
    ASSERT_EQ(faults.size(), 2u);
    EXPECT_EQ(faults[0], "room 2202: exit up to room 10 has no way back");
    EXPECT_EQ(faults[1], "object 20 (shield) lies at 8777, which is no location");

    w.facts.one_way.insert({2202, 5});
    EXPECT_EQ(w.faults_about_rooms({}).size(), 1u);
}

TEST(RoomText, RegionRoomsReadDifferentlyAndStayOnOneLine) {
    worldgen::Region r;
    r.first = 100;
    r.last = 199;
    r.openings = {"You are on a moor.", "You are in a glen."};
    r.sights = {"A hawk hovers.", "Cattle graze.", "A cairn stands."};
    r.sounds = {"Curlews call.", "Wind moans."};
    r.features = {"Mist creeps.", "The ground is wet."};
    std::set<std::string> texts;
    for (int room = 100; room <= 147; ++room) {
        const std::string t = worldgen::compose_room_text(r, room);
        EXPECT_LE(t.size(), 255u);
        EXPECT_EQ(t.find('\n'), std::string::npos);
        texts.insert(t);
    }
    EXPECT_EQ(texts.size(), 48u);  // every combination once before any repeats
}

TEST(StockCheck, EveryWareCanBeTakenAndHasAPrice) {
    auto s = GameState::create();
    auto ware = [&](int n, const char* name, int value) {
        s->object_name[n] = name;
        s->object_value[n] = static_cast<int16_t>(value);
        s->object_location[n] = loc::kShopStock;
    };
    ware(9, "rope", 40);
    ware(13, "dagger", 0);   // no price
    ware(38, "goblin", 8);   // a creature
    ware(20, "shield", 80);  // in stock, but not a ware
    s->object_name[15] = "pole";
    s->object_location[15] = 17;
    const std::vector<int> wares = {9, 13, 38, 15, 12};
    const std::vector<std::pair<int, int>> authored = {{9, 999}, {13, 0}, {15, 17}, {20, 999}};
    const auto faults = validate::check_stock(*s, wares, authored);
    auto said = [&](const std::string& what) {
        for (const auto& f : faults)
            if (f.find(what) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(said("ware object 13 (dagger) has no value"));
    EXPECT_TRUE(said("ware object 38 (goblin) cannot be taken"));
    EXPECT_TRUE(said("ware object 12 does not exist"));
    EXPECT_TRUE(said("puts object 15 (pole) at 17, but shops.toml sells it"));
    EXPECT_TRUE(said("puts object 20 (shield) in the shops' stock, but shops.toml does not list it"));
    EXPECT_FALSE(said("(rope)"));
}
