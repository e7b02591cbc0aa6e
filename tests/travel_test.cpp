/*
 * Runs the travel commands through run_command on a small prepared world, then checks the printed
 * text, its colour and the room where the player ends up. The fixture puts the player in room 2201
 * and takes nearly every object out of play, so a test has to place whatever else it needs. Single
 * commands are checked from a table, with a new world for each row. The longer tests cover
 * followers, the pegasus and the rock, and give the answers to a command's questions as further
 * lines of the same input.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game_fixture.h"
#include "movement/travel.h"
#include "shell/startup.h"
#include "world/objects.h"
#include "world/strings.h"

using namespace ostrel;

namespace {

constexpr int kVampire = 40, kWolf = 43, kFaldor = 156;

// Kept apart from the gtest class below so that the table test can build a new one for each row as
// a plain local object.
struct Travel : GameWithOutput {
    Travel() {
        set_start_values(t.game);
        // Has to come before the single locations below, because it overwrites every slot. An
        // object that a test does not place itself, such as the wolf, stays dead.
        t.s.object_location.fill(loc::kDead);
        t.s.object_location[obj::kMordimar] = 2300;  // alive, far away
        place_player(t, 2201);
        t.s.calendar_frozen = 1;
        t.s.funkydog_must_return = 1;
        t.s.verb_table[29] = "goto";
        t.s.object_name[kVampire] = "vampire";
        t.s.object_keyword[kVampire] = "vampire";
        // These values sit on the limit for goto: 10 hit points with power 1 are accepted, while
        // the rows below with 9 hit points or power 0 are refused.
        t.s.object_hit_points[kVampire] = 10;
        t.s.object_power[kVampire] = 1;
        t.s.object_location[kVampire] = 50;
        t.s.object_name[kFaldor] = "Faldor";
        t.s.object_keyword[kFaldor] = "faldor";
        // Well above the vampire's 10 hit points and power 1, so the refusal of "goto faldor" does
        // not come from low numbers.
        t.s.object_hit_points[kFaldor] = 300;
        t.s.object_power[kFaldor] = 5;
        t.s.object_location[kFaldor] = loc::kFaldorInHouse;
        // Comes last, so that it works on the finished names, numbers and locations.
        t.s.compute_item_flags();
    }
};

struct TravelTest : ::testing::Test, Travel {};

struct Case {
    const char* line;  // with the answers to any question after it
    // Null leaves the fixture's world as it is.
    std::function<void(GameState&)> setup;
    // Null when the command must not give the travel text; colour is then not looked at.
    const char* text;
    int colour;  // of `text`
    // Checked for every row, so a refused command names the room the player started in.
    int room_after;
    // Null when the row has no further state to check, such as gold or magic points spent or kept.
    std::function<bool(const GameState&)> check;
};

}  // namespace

// Every way of travel, refused and carried out.
TEST_F(TravelTest, EachCommandRefusesOrCarries) {
    // Limits are tested from both sides where they are numbers: 99 magic points are refused and
    // kept, 100 are accepted and fall to 0; 499 gold is refused, 500 is spent down to 0.
    const Case cases[] = {
        {"return", [](GameState& s) { s.skill_level = 4; }, "You haven't learned the return skill yet!", 15, 2201,
         nullptr},
        {"rt", [](GameState& s) { s.skill_level = 5; s.magic_points = 99; }, "You need at least 100 magic points.",
         15, 2201, [](const GameState& s) { return s.magic_points == 99; }},
        {"rt", [](GameState& s) { s.skill_level = 5; s.magic_points = 100; },
         "You land hard on your rump in another room...", 11, 9,
         [](const GameState& s) { return s.magic_points == 0; }},
        {"return", [](GameState& s) { s.skill_level = 6; s.magic_points = 150; },
         "A gust of wind lifts you up, and you are carried high in the air!", 14, 9, nullptr},

        {"teleport", [](GameState& s) { s.level = 4; s.gold = 5000; },
         "THOR notes you must be at least level 5 with 500 gold coins.", 13, 2201,
         [](const GameState& s) { return s.gold == 5000; }},
        {"teleport", [](GameState& s) { s.level = 5; s.gold = 499; },
         "THOR notes you must be at least level 5 with 500 gold coins.", 13, 2201, nullptr},
        {"teleport", [](GameState& s) { s.level = 5; s.gold = 500; s.current_room = 2200; },
         "Mordimar has blocked off that area.", 12, 2200, [](const GameState& s) { return s.gold == 500; }},
        {"teleport", [](GameState& s) { s.level = 5; s.gold = 500; s.save_point_room = 245; },
         "Teleporting to last save point...", 11, 245, [](const GameState& s) { return s.gold == 0; }},

        {"goto vampire", nullptr, "Teleporting to vampire...", 10, 50, nullptr},
        {"goto vampire", [](GameState& s) { s.object_hit_points[kVampire] = 9; }, "Alas, you cannot teleport to vampire.",
         12, 2201, nullptr},
        {"goto vampire", [](GameState& s) { s.object_power[kVampire] = 0; }, "Alas, you cannot teleport to vampire.",
         12, 2201, nullptr},
        {"goto vampire", [](GameState& s) { s.object_location[kVampire] = loc::kDead; },
         "Alas, you cannot teleport to vampire.", 12, 2201, nullptr},
        {"goto vampire", [](GameState& s) { s.object_location[kVampire] = loc::kFaldorCarried; },
         "Alas, you cannot teleport to vampire.", 12, 2201, nullptr},
        {"goto faldor", nullptr, "Alas, you cannot teleport to Faldor.", 12, 2201, nullptr},

        {"touch balloon", [](GameState& s) { s.current_room = 7; }, "As you touch the balloon, you feel light as air!",
         14, 173, nullptr},
        {"touch me", [](GameState& s) { s.current_room = 7; }, "You are teleported somewhere...", 10, 173, nullptr},
        {"touch balloon", nullptr, nullptr, 0, 2201, nullptr},

        {"enter portal\nxn", [](GameState& s) { s.current_room = 988; }, "You wisely step out of the portal.", 10, 988,
         nullptr},
        {"enter portal\ny", [](GameState& s) { s.current_room = 988; },
         "This portal has been de-activated by Mordimar.", 12, 988, nullptr},

        {"jump room", nullptr, "Mordimar has disabled that cheat...Sorry!", 12, 2201, nullptr},
        {"jr", nullptr, "Mordimar has disabled that cheat...Sorry!", 12, 2201, nullptr},
        {"rb", nullptr, "You are not in the main village guild!", 15, 2201, nullptr},
    };
    for (const Case& c : cases) {
        // A new world for each row, so gold, rooms and printed text from one row cannot reach the
        // next.
        Travel e;
        if (c.setup) c.setup(e.t.s);
        run_command(e.t, c.line);
        // Built after the command has run, so the room in a failure message is the one the player
        // ended in.
        const std::string what = std::string(c.line) + " from room " + std::to_string(e.t.s.current_room);
        if (c.text) {
            EXPECT_TRUE(e.printed(c.text)) << what << "\n" << e.said();
            EXPECT_EQ(e.colour_of(c.text), c.colour) << what;
        } else {
            // The row without a text touches the balloon from room 2201 instead of room 7, so the
            // balloon's message must stay away.
            EXPECT_FALSE(e.printed("light as air")) << what;
        }
        EXPECT_EQ(e.t.s.current_room, c.room_after) << what;
        if (c.check) {
            EXPECT_TRUE(c.check(e.t.s)) << what;
        }
        // Holds for refused and out of place commands too: each one must be answered by something
        // other than this reply.
        EXPECT_FALSE(e.printed("Pardon me?")) << what;
    }
}

TEST_F(TravelTest, FollowersArriveWithThePlayer) {
    t.s.current_room = 7;
    t.s.wolf_hired = 1;
    // The wolf has to be placed in the player's room by hand, since the fixture left it dead.
    t.s.object_location[kWolf] = 7;
    run_command(t, "touch balloon");
    EXPECT_EQ(t.s.current_room, 173);
    EXPECT_EQ(t.s.object_location[kWolf], 173);
    EXPECT_TRUE(printed("The wolf is here, following close behind you."));
}

TEST_F(TravelTest, PegasusOffersWhatTheLevelAllows) {
    t.s.current_room = 289;
    t.s.object_location[obj::kPegasus] = 289;
    t.s.level = 3;
    // The answers are an empty line, 3 and then 2; only the 2 is on offer at this level.
    run_command(t, "tame pegasus\n\n3\n2");
    EXPECT_TRUE(printed("Pegasus kicks wildly about but then calms down.\nPegasus can fly you to these destinations:\n"
                        "(1)First Town\n(2)Bottom of Waterfall\nEnter selection:"))
        << said();
    EXPECT_FALSE(printed("(3)"));
    // "3" is not offered at level 3: only the question comes back.
    const size_t first = said().find("Enter selection:");
    // Searching from one past the first hit finds a second copy of the question, which proves that
    // it was asked again.
    EXPECT_NE(said().find("Enter selection:", first + 1), std::string::npos);
    EXPECT_TRUE(printed(std::string(resource_text(9644))));
    EXPECT_TRUE(printed("Plop! You and Pegasus land safely.\n"
                        "You get off the horse and must 'tame pegasus' to do this again.\n"));
    EXPECT_EQ(t.s.current_room, 187);
    // The pegasus moves along with its rider instead of staying behind in room 289.
    EXPECT_EQ(t.s.object_location[obj::kPegasus], 187);
    // The ride uses up the taming, in line with the message that he must be tamed again.
    EXPECT_EQ(t.s.pegasus_tamed, 0);
    EXPECT_EQ(colour_of("First Town"), 15);
    EXPECT_EQ(colour_of("Bottom of Waterfall"), 7);
}

TEST_F(TravelTest, PegasusFliesFartherWithTheLevel) {
    t.s.current_room = 289;
    t.s.object_location[obj::kPegasus] = 289;
    t.s.level = 7;
    // At level 7 the answer 7 is accepted at once, whereas the test above has 3 refused at level
    // 3.
    run_command(t, "tame pegasus\n7");
    EXPECT_TRUE(printed("(6)Jungle\n(7)Purple Mountains.\n"));
    EXPECT_EQ(t.s.current_room, 39);
}

TEST_F(TravelTest, RockShowsADistantRoomAndLeavesThePlayerWhereHeWas) {
    t.s.current_room = 592;
    t.s.wolf_hired = 1;
    t.s.object_location[kWolf] = 592;
    t.s.room_description[1] = "A far-off tavern.";
    run_command(t, "examine rock\n0\n\n827\n1");
    EXPECT_TRUE(printed("The surface changes to glass and you look into it:\n\nPick a room to look at (1-826):"));
    // 0, the empty line and 827 are each refused.
    size_t invalid = 0, at = 0;
    while ((at = said().find("Selection was invalid.", at)) != std::string::npos) ++invalid, ++at;
    // The search resumes one character after each hit, so every message is counted once. The last
    // answer, 1, is valid and adds none.
    EXPECT_EQ(invalid, 3u);
    EXPECT_TRUE(printed("You gaze into the rock..."));
    EXPECT_EQ(t.s.current_room, 592);
    // Looking must end with the flag cleared and the player back in 592, although room 1 was the
    // one shown.
    EXPECT_EQ(t.s.viewing_flag, 0);
    EXPECT_EQ(t.s.object_location[kWolf], 592);  // the wolf did not wander into the view
    EXPECT_FALSE(printed("Pardon me?"));
}
