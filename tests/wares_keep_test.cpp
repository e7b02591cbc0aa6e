// What a player buys he keeps: a character that carries, wields and wears every ware the
// shops of the build's world sell, saves and loads again, still has every one of them where
// he had it.  A ware on a number that the load moves (196 to room 5, the key and the map to
// the stock, ...) would vanish here.
#include <gtest/gtest.h>

#include "persist/new_character.h"
#include "shell/startup.h"
#include "game_fixture.h"
#include "persist_fixture.h"

using namespace ostrel;

namespace {

bool armour_by_number(int n) {
    return (n >= 20 && n <= 27) || n == 34 || n == 139 || n == 140 || (n >= 145 && n <= 149 && n != 148) ||
           (n >= 167 && n <= 171);
}

// The load screen, then the set-up after it (no autosave, the notice read), to the first turn.
void load_and_set_up(PersistGame& t) {
    ASSERT_EQ(load(t, "Walker", "walker1"), Flow::PostLoad);
    t.con.feed("nx");
    Flow f = Flow::PostLoad;
    for (int i = 0; i < 10 && f != Flow::TurnStart; ++i) f = step(t.game, f);
    ASSERT_EQ(f, Flow::TurnStart) << t.said();
}

}  // namespace

TEST(Wares, EveryWareCarriedWieldedAndWornIsStillThereAfterASaveAndALoad) {
    PersistGame t;
    use_game_dir(t.files);
    std::string pw = "walker1";
    ASSERT_EQ(create_character(t.files, t.settings, NewCharacter{"Walker"}, pw), "");
    prepare_world_for_load(t.game);  // the world as the title sequence leaves it
    t.s.faldor_following = 1;
    load_and_set_up(t);

    std::vector<int> wares;
    for (int n = 7; n <= 299; ++n)
        if (t.s.object_location[n] == loc::kShopStock) wares.push_back(n);
    ASSERT_GE(wares.size(), 8u);
    // The Soulblade is wielded: the set-up gives it 30 hit points, and a load puts out of
    // play whatever the player merely carries with more than 10.
    const int wielded = 200;
    for (int n : wares)
        t.s.object_location[n] = n == wielded ? loc::kWielded : armour_by_number(n) ? loc::kWorn : loc::kCarried;
    t.s.wielding_flag = 1;
    std::map<int, int16_t> had;
    for (int n : wares) had[n] = t.s.object_location[n];

    save_the_game(t.game);
    load_and_set_up(t);
    for (int n : wares)
        EXPECT_EQ(t.s.object_location[n], had[n]) << "object " << n << " (" << t.s.object_name[n] << ")";
}
