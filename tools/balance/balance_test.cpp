// The route can be played: every stage's creatures fall to the loadout the route names
// for it, on the first try, in at least four fights of five; Mordimar too, with the
// route's final gear; and a new character with a dagger has almost no chance against him.
// The fights are the game's own, on the build's world, with fixed seeds.
#include <gtest/gtest.h>

#include <fstream>

#include "balance/balance.h"
#include "world/objects.h"

namespace ostrel::balance {
namespace {

constexpr int kFights = 400;
constexpr uint64_t kSeed = 32;
constexpr int kDagger = 13;

Arena& arena() {
    static Arena a(OSTREL_GAMEDIR);
    return a;
}

TEST(Route, EveryStageIsWonOnTheFirstTry) {
    const std::vector<Stage> stages = read_route(OSTREL_ROUTE);
    ASSERT_FALSE(stages.empty());
    int level = 0;
    for (const Stage& st : stages) {
        EXPECT_GE(st.loadout.level, level) << st.name << ": the route never loses a level";
        level = st.loadout.level;
        for (int c : st.creatures) {
            const Odds o = arena().play(st.loadout, c, kFights, kSeed);
            EXPECT_GE(o.win_share(), 0.80) << st.name << " against " << arena().name(c) << ": " << o.wins << " of "
                                            << o.fights << " won";
        }
    }
}

TEST(Route, EndsWithMordimarAtTheFinalGear) {
    const std::vector<Stage> stages = read_route(OSTREL_ROUTE);
    ASSERT_FALSE(stages.empty());
    const Stage& last = stages.back();
    ASSERT_EQ(last.creatures, std::vector<int>{obj::kMordimar}) << "the last stage is the fight with Mordimar";
    const Odds o = arena().play(last.loadout, obj::kMordimar, kFights, kSeed + 1);
    EXPECT_GE(o.win_share(), 0.80) << o.wins << " of " << o.fights;
    // The award is read from a 16-bit field: his experience must be an honest positive number.
    EXPECT_GT(o.progress, 0);
}

TEST(Route, ANewCharacterWithADaggerCannotBeatMordimar) {
    Loadout novice;
    novice.weapon = kDagger;
    const Odds o = arena().play(novice, obj::kMordimar, kFights, kSeed);
    EXPECT_LT(o.win_share(), 0.05) << o.wins << " of " << o.fights;
    EXPECT_EQ(o.wins + o.deaths, o.fights) << "he neither runs nor is run from";
}

TEST(Route, ABadRouteFileIsNamed) {
    const struct {
        const char* text;
        const char* says;
    } cases[] = {
        {"[[stage]]\nname = \"a\"\nlevel = 1\n", "fights no creature"},
        {"[[stage]]\nname = \"a\"\nlevel = 0\ncreatures = [38]\n", "level"},
        {"[[stage]]\nname = \"a\"\nlevel = 1\ncreatures = [38]\nallies = [\"dragon\"]\n", "no such ally"},
        {"[[stage]]\nname = \"a\"\nlevel = 1\ncreatures = [9999]\n", "outside the objects"},
        {"stage = 1\n", "no [[stage]]"},
        {"[[stage]\n", "route.toml"},
    };
    const std::string file = ::testing::TempDir() + "route.toml";
    for (const auto& c : cases) {
        std::ofstream(file) << c.text;
        try {
            read_route(file);
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace ostrel::balance
