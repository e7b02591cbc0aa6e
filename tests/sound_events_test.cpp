// Every game event that names a sound file: with the sound flag on the file goes to the
// multimedia layer (open, then play) at that moment; with it off nothing is sent, yet the
// event still names its file.
#include <gtest/gtest.h>

#include <functional>

#include "combat/fight.h"
#include "economy_fixture.h"
#include "quests/parlour_games.h"
#include "quests/quest_commands.h"

using namespace ostrel;

namespace {

// A fresh village for every event, so no event sees what an earlier one left behind.
struct Village : ShopWorld {
    void TestBody() override {}
};

struct Event {
    const char* what;
    std::function<void(ShopWorld&)> happen;
    std::vector<std::string> files;  // in the order the event plays them
};

std::vector<std::string> commands_for(const std::vector<std::string>& files) {
    std::vector<std::string> sent;
    for (const std::string& f : files) {
        sent.push_back("open " + f);
        sent.push_back("play " + f);
    }
    return sent;
}

}  // namespace

TEST(SoundEvents, EachEventPlaysItsFilesOnlyWhileTheFlagIsOn) {
    constexpr int kRope = ShopWorld::kRope, kTavern = ShopWorld::kTavern, kBank = ShopWorld::kBank;
    constexpr int kBandit = 52, kPrayerChurch = 2209, kLoonSquare = 11;
    const Event events[] = {
        {"a purchase ends with the clerk's thanks", [](ShopWorld& w) { w.line("buy rope"); }, {"ty.mp3"}},
        {"a sale ends with the clerk's thanks",
         [](ShopWorld& w) {
             w.carry(kRope);
             w.line("sell rope");
         },
         {"ty.mp3"}},
        {"the bartender takes the money of a cheat",
         [](ShopWorld& w) {
             w.go(kTavern);
             w.line("list", "9");
         },
         {"cheat.mp3"}},
        {"gold into the piggy bank",
         [](ShopWorld& w) {
             w.go(kBank);
             w.t.s.experience = 1000;
             w.line("deposit gold");
         },
         {"ching.mp3"}},
        {"a prayer below level 5 heals fully",
         [](ShopWorld& w) {
             w.go(kPrayerChurch);
             w.t.s.level = 4;
             w.t.s.hit_points = 10;
             w.line("pray");
         },
         {"pray.mp3", "light.mp3"}},
        {"the loon's square is shown",
         [](ShopWorld& w) {
             w.go(kLoonSquare);
             w.line("l");
         },
         {"loon.mp3"}},
        {"a THOR-LIKE blow, then the slain creature is searched",
         [](ShopWorld& w) {
             GameState& s = w.t.s;
             s.skill_level = 1;
             w.name(kBandit, "bandit");
             s.object_hit_points[kBandit] = 5;
             s.object_power[kBandit] = 1;
             s.object_location[kBandit] = s.current_room;
             w.t.rng.push({1, 1, 1, 1, 1, 17});  // five ally rolls, then the player's THOR-LIKE 17
             w.t.con.feed("f");
             kill_checks(w.t.game, kBandit);
         },
         {"clash.mp3", "mon.mp3"}},
        {"the inspector arrives, grabs the player and laughs at a wrong answer",
         [](ShopWorld& w) {
             place_player(w.t, 5);
             w.t.rng.push({155, 2, 4});  // arrives (151..161), grabs the player, asks question 4
             w.t.con.feed("no\nz\nx");
             funkydog_and_swiggle_event(w.t.game);
         },
         {"insp.mp3", "come.mp3", "laugh.mp3"}},
        {"a room script's sound step",
         [](ShopWorld& w) {
             place_player(w.t, 987);
             w.t.s.faldor_in_time_warp = 1;
             w.t.s.command_line = "enter hammock";
             room_scripts_row(w.t.game);
         },
         {"clash.mp3"}},
    };
    for (const Event& e : events) {
        for (int flag : {0, 1}) {
            SCOPED_TRACE(std::string(e.what) + (flag ? ", sound on" : ", sound off"));
            Village w;
            w.SetUp();
            w.t.s.sound_flag = static_cast<int16_t>(flag);
            e.happen(w);
            EXPECT_EQ(w.t.s.sound_file, e.files.back()) << w.t.con.text();
            if (flag)
                EXPECT_EQ(w.t.sound.sent(), commands_for(e.files)) << w.t.con.text();
            else
                EXPECT_TRUE(w.t.sound.sent().empty());
        }
    }
}
