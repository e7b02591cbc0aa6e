// The difficulty of the route, measured: the targets of every stage against the loadouts
// content/route.toml names, and a new character with a dagger has almost no chance against
// Mordimar.  The fights are the game's own, on the build's world, with fixed seeds.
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

// Each stage's hardest creature, on the first try: a real fight with the stage's level and
// gear, a losing one with the previous stage's; the first stage can be won by a new
// character.  Mordimar, last, is harder still and hopeless without the final gear.
TEST(Route, EveryStageIsARealFightAndALosingOneAStageEarly) {
    const std::vector<Stage> stages = read_route(OSTREL_ROUTE);
    ASSERT_GE(stages.size(), 2u);
    int level = 0;
    for (size_t i = 0; i < stages.size(); ++i) {
        const Stage& st = stages[i];
        EXPECT_GE(st.loadout.level, level) << st.name << ": the route never loses a level";
        level = st.loadout.level;
        const Hardest h = arena().hardest(stages, i, kFights, kSeed);
        const double won = h.at_stage.win_share(), early = h.stage_early.win_share();
        const std::string who = st.name + " against " + arena().name(h.creature);
        const bool last = i + 1 == stages.size();
        if (i == 0) {
            EXPECT_GE(won, 0.60) << who;
        } else if (!last) {
            EXPECT_GE(won, 0.60) << who;
            EXPECT_LE(won, 0.90) << who << ": no walk-over";
            EXPECT_LT(early, 0.30) << who << " with the gear of " << stages[i - 1].name;
        } else {
            EXPECT_EQ(h.creature, obj::kMordimar) << "the last stage is the fight with Mordimar";
            EXPECT_GE(won, 0.55) << who;
            EXPECT_LE(won, 0.85) << who;
            EXPECT_LT(early, 0.10) << who << " with the gear of " << stages[i - 1].name;
            // The award is read from a 16-bit field: his experience must be an honest positive number.
            EXPECT_GT(h.at_stage.progress, 0);
        }
    }
}

// Mordimar is the hardest fight of the game: with the final gear every creature of the route
// falls more often than he does.
TEST(Route, MordimarIsTheHardestFight) {
    const std::vector<Stage> stages = read_route(OSTREL_ROUTE);
    ASSERT_FALSE(stages.empty());
    const Loadout& final_gear = stages.back().loadout;
    const double mordimar = arena().play(final_gear, obj::kMordimar, kFights, kSeed).win_share();
    for (const Stage& st : stages)
        for (int c : st.creatures)
            if (c != obj::kMordimar)
                EXPECT_GT(arena().play(final_gear, c, kFights, kSeed).win_share(), mordimar) << arena().name(c);
}

// Faldor helps and does not carry the player: alone, he fells no creature of the route in
// the first two rounds of a fight, and none at once on "faldor, kill <creature>".
TEST(Route, FaldorAloneFellsNoCreatureInTwoRounds) {
    for (const Stage& st : read_route(OSTREL_ROUTE))
        for (int c : st.creatures) {
            EXPECT_EQ(arena().faldor_alone(st.loadout, Foe{c}, 2, kFights, kSeed), 0.0)
                << st.name << ": " << arena().name(c);
            EXPECT_FALSE(arena().faldor_slays_at_once(st.loadout, c)) << st.name << ": " << arena().name(c);
        }
    // The order works: the drunk of the tavern (55) is one Faldor dispatches.
    EXPECT_TRUE(arena().faldor_slays_at_once(Loadout{}, 55));
}

TEST(Route, ANewCharacterWithADaggerCannotBeatMordimar) {
    Loadout novice;
    novice.weapon = kDagger;
    const Odds o = arena().play(novice, obj::kMordimar, kFights, kSeed);
    EXPECT_LT(o.win_share(), 0.05) << o.wins << " of " << o.fights;
    EXPECT_EQ(o.wins + o.deaths, o.fights) << "he neither runs nor is run from";
}

// A fight's record goes back to the loaded world cell for cell: what a fight changes (hit
// points, places, the character, a name) and the tables it never writes alike.
TEST(Route, AFoughtRecordGoesBackAsLoaded) {
    auto start = GameState::create();
    start->object_name[44] = "Orc";
    start->object_hit_points[44] = 500;
    start->raw_world_lines[7] = " 12 ";
    start->room_description[41] = "A cave.";
    auto s = GameState::create();
    *s = *start;
    s->object_hit_points[44] = 0;
    s->object_location[44] = loc::kDead;
    s->object_name[44] = "dead orc";
    s->hit_points = 3;
    s->opponent = 44;
    s->room_description[41] = "A cave, bloodied.";
    s->exits[41][1] = 42;
    restore_fight_state(*s, *start);
    EXPECT_TRUE(*s == *start);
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
