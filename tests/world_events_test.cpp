/*
 * Drives the world's random events with scripted draws and checks the text they print, the Flow
 * they return and the game state they leave. A fixture builds a small known world, a test adjusts
 * it and queues numbers on the scripted generator, and the event takes them in the order they were
 * pushed. The first tests call the event functions directly, many of them from tables of cases
 * that each get a fresh world. The last two go through run_command, where one input line sets off
 * several events, so their queues must follow the order in which the turn draws.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game_fixture.h"
#include "quests/world_events.h"
#include "shell/startup.h"
#include "world/objects.h"
#include "world/strings.h"

using namespace ostrel;

namespace {

// Object numbers, which also serve as draws: the report case pushes 40 to make the vampire the
// victim.
constexpr int kEventVampire = 40, kFunkydog = 144, kThief = 49, kSword = 20, kShield = 26;
constexpr int kHome = 100;  // a room with one exit, north to 101

// The world every case starts from. It stands apart from the gtest class so that the table tests
// can build a new one for each case inside a single test.
struct Events : GameWithOutput {
    Events() {
        set_start_values(t.game);
        // Must follow set_start_values and come before the placements below. It clears every
        // object off the map, so an object takes part only if the fixture or a case puts it
        // somewhere.
        t.s.object_location.fill(loc::kDead);
        t.s.object_location[obj::kMordimar] = 2300;  // alive, far away
        place_player(t, kHome);
        t.s.calendar_frozen = 1;
        t.s.funkydog_must_return = 1;
        t.s.exits[kHome][kNorth] = 101;
        // Index 0 is a filler, so that object d carries the name of direction d: a thief who draws
        // direction 1 is reported as leaving north.
        const char* dirs[] = {"", "north", "south", "east", "west", "up", "down"};
        for (int d = 1; d <= 6; ++d) t.s.object_name[d] = dirs[d];
        t.s.object_name[kEventVampire] = "vampire";
        t.s.object_location[kEventVampire] = 300;
        // Object 52 is the name the hunch case expects, since its draw of 52 ends in 'the orc did
        // it'.
        t.s.object_name[52] = "orc";
        t.s.object_name[kSword] = "sword";
        t.s.object_name[kShield] = "shield";
        // Away from kHome, so he has to arrive by a draw. His value starts at 0, which makes it
        // equal to what he steals in a case.
        t.s.object_location[kThief] = 500;
        t.s.object_value[kThief] = 0;
        // The number is part of the text, so a test can tell which line was picked: a draw of 7
        // must print "Rumour 7.".
        for (int n = 1; n <= 50; ++n) t.s.rumour_lines[n] = "Rumour " + std::to_string(n) + ".";
        // Full points equal the maxima. A case that tests healing has to lower them first, or a
        // restored 400 would look the same as an untouched one.
        t.s.max_hit_points = t.s.hit_points = 400;
        t.s.max_magic_points = t.s.magic_points = 300;
        t.s.gold = 1000;
    }
};

struct EventsTest : ::testing::Test, Events {};

// One row of the event table: the state to prepare, the draws to feed, and what must come out.
struct EventCase {
    const char* what;
    Flow (*event)(Game&);
    // Numbers in the order the event asks for them. The spikes case {4, 11} first picks the spikes
    // with 4 and then is hit with 11, where 10 would miss.
    std::vector<int> rolls;
    // Runs after the fixture's set-up and may override it; nullptr keeps the fixture's world as it
    // is.
    std::function<void(GameState&)> setup;
    const char* text;  // printed when the event fires; nullptr: it prints nothing
    Flow flow;
    // Looks at the state after the event; nullptr when text and flow say enough.
    std::function<bool(const GameState&)> check;
};

// Runs one row against a fresh world. Each expectation carries the row's name, because all rows
// fail at the same source lines and could not be told apart otherwise.
void run_case(Events& e, const EventCase& c) {
    // Calling an empty std::function throws, so rows with nullptr have to be skipped here.
    if (c.setup) c.setup(e.t.s);
    for (int r : c.rolls) e.t.rng.push({r});
    const Flow f = c.event(e.t.game);
    EXPECT_EQ(f, c.flow) << c.what;
    if (c.text) {
        // Only looks for the text within the output, so a row may give just the telling part of a
        // longer message.
        EXPECT_TRUE(e.printed(c.text)) << c.what << "\n" << e.said();
    } else {
        // A row without text demands complete silence, which is how the draws just short of a
        // threshold are shown not to fire.
        EXPECT_EQ(e.said(), "") << c.what;
    }
    if (c.check) {
        EXPECT_TRUE(c.check(e.t.s)) << c.what;
    }
    // A leftover number means the event stopped drawing earlier than the row says, even if its
    // text and state happen to match.
    EXPECT_EQ(e.t.rng.left(), 0u) << c.what << ": draws left unused";
}

// Builds a set-up step that only moves the player. The room is captured by value because the
// lambda outlives this call.
auto in_room(int room) {
    return [room](GameState& s) { s.current_room = static_cast<int16_t>(room); };
}

}  // namespace

// Each event with a draw that fires it and one that does not.
TEST_F(EventsTest, EachEventFiresOnItsDrawOnly) {
    // Drops both points far below their maxima, so that 400 afterwards proves a healing and 5
    // proves that none took place.
    const auto hurt = [](GameState& s) { s.hit_points = 5; s.magic_points = 5; };
    // Rows mostly come in pairs on either side of a limit: profound energy fires on 21 and not on
    // 20, the dream ends on 301 and goes on at 300. Further rows change the room, the clock or an
    // object's place to show the other conditions.
    const EventCase cases[] = {
        {"profound energy", profound_energy, {21}, [&](GameState& s) { in_room(2274)(s); hurt(s); },
         "You sense a profound energy...", Flow::Next, [](const GameState& s) { return s.hit_points == 400; }},
        {"no profound energy at 20", profound_energy, {20}, [&](GameState& s) { in_room(2274)(s); hurt(s); },
         nullptr, Flow::Next, [](const GameState& s) { return s.hit_points == 5; }},
        {"no profound energy in room 2273", profound_energy, {}, in_room(2273), nullptr, Flow::Next, nullptr},

        {"gate closes and opens", trap_gates, {11}, in_room(2338), "The gate has closed...\nThe gate slides open...\n",
         Flow::Next, [](const GameState& s) { return s.exits[2338][kSouth] == 2351; }},
        {"gate only opens", trap_gates, {10},
         [](GameState& s) { s.current_room = 2362; s.exits[2362][kNorth] = 0; }, "The gate slides open...\n",
         Flow::Next, [](const GameState& s) { return s.exits[2362][kNorth] == 2363; }},

        {"wall collapses", collapsing_corridor, {41}, in_room(2352), "The southern wall has collapsed...",
         Flow::PresentRoom, [](const GameState& s) { return s.current_room == 2274; }},
        {"spikes impale", collapsing_corridor, {4, 11}, in_room(2353), "You are impaled by the spikes...Oops!",
         Flow::Next, [](const GameState& s) { return s.max_hit_points == 201 && s.hit_points == 201; }},
        {"spikes miss", collapsing_corridor, {4, 10}, in_room(2353), "Spikes shoot out of the walls...",
         Flow::Next, [](const GameState& s) { return s.max_hit_points == 400; }},
        {"the hand takes everything", collapsing_corridor, {35},
         [](GameState& s) {
             // One item wielded, one worn and one in the bag, since the hand treats them
             // differently.
             s.current_room = 2364;
             s.object_location[kSword] = loc::kWielded;
             s.object_location[kShield] = loc::kWorn;
             s.object_location[30] = loc::kInBag;
             s.carried_count = 3;
             s.weapon_power = 9;
             s.armour_class = 4;
         },
         "You are stretched into a million pieces!", Flow::Next,
         [](const GameState& s) {
             // The wielded and worn items land in room 2360, while object 30 keeps its place in
             // the bag. The carried count still drops from 3 to 0, and weapon power falls to 1,
             // not 0.
             return s.object_location[kSword] == 2360 && s.object_location[kShield] == 2360 &&
                    s.object_location[30] == loc::kInBag && s.carried_count == 0 && s.weapon_power == 1 &&
                    s.armour_class == 0;
         }},
        {"the corridor is quiet", collapsing_corridor, {34}, in_room(2365), nullptr, Flow::Next,
         [](const GameState& s) { return s.current_room == 2365; }},

        {"the dream ends", dream_ends, {301},
         [](GameState& s) { s.dreaming = 1; s.max_hit_points = 900; s.max_magic_points = 550; s.gold = 26000; },
         "'Man, what a strange dream!'", Flow::PresentRoom,
         [](const GameState& s) {
             // The maxima come down from 900 and 550 to 400 and 300 with the current points level
             // with them, but the 26000 gold stays.
             return s.dreaming == 0 && s.current_room == 1221 && s.max_hit_points == 400 && s.hit_points == 400 &&
                    s.max_magic_points == 300 && s.magic_points == 300 && s.gold == 26000;
         }},
        {"the dream goes on", dream_ends, {300}, [](GameState& s) { s.dreaming = 1; }, nullptr, Flow::Next,
         [](const GameState& s) { return s.dreaming == 1; }},
        {"no dream, no draw", dream_ends, {}, nullptr, nullptr, Flow::Next, nullptr},

        {"a hero kills a creature", creature_report, {19, kEventVampire, 5}, nullptr,
         "The wind carries far-off sounds of battle.\nThe vampire was killed by Alecia the Valkryie.\n", Flow::Next,
         [](const GameState& s) { return s.object_location[kEventVampire] == loc::kDead; }},
        {"no news at 18", creature_report, {18}, nullptr, nullptr, Flow::Next,
         [](const GameState& s) { return s.object_location[kEventVampire] == 300; }},
        {"news without a victim", creature_report, {20, 36}, nullptr, "The wind carries far-off sounds of battle.\n", Flow::Next,
         nullptr},
        {"never on quest 9", creature_report, {20}, [](GameState& s) { s.quest_number = 9; }, nullptr, Flow::Next,
         nullptr},
        {"never the creature before the player", creature_report, {20, kEventVampire},
         [](GameState& s) { s.object_location[kEventVampire] = kHome; }, "The wind carries far-off sounds of battle.\n", Flow::Next,
         [](const GameState& s) { return s.object_location[kEventVampire] == kHome; }},
        {"never Mordimar", creature_report, {20, obj::kMordimar},
         [](GameState& s) { s.object_location[obj::kMordimar] = 2214; }, "The wind carries far-off sounds of battle.\n",
         Flow::Next, [](const GameState& s) { return s.object_location[obj::kMordimar] == 2214; }},

        {"the carnival wind", carnival_wind, {}, [&](GameState& s) { in_room(821)(s); hurt(s); s.clock = 51; },
         "The cool wind blows and you feel great!", Flow::Next,
         [](const GameState& s) { return s.hit_points == 400 && s.magic_points == 300; }},
        {"no wind late in the clock", carnival_wind, {}, [&](GameState& s) { in_room(821)(s); hurt(s); s.clock = 151; },
         nullptr, Flow::Next, [](const GameState& s) { return s.hit_points == 5; }},
        {"no wind before clock 51", carnival_wind, {}, [](GameState& s) { s.current_room = 821; s.clock = 50; },
         nullptr, Flow::Next, nullptr},

        {"the mysterious voice", voices, {7}, nullptr, "A mysterious voice bellows:\n\nRumour 7.\n\n", Flow::Next,
         [](const GameState& s) { return s.voice_spoke_flag == 1; }},
        {"the loving voice", voices, {446, 3}, [](GameState& s) { s.voice_spoke_flag = 1; },
         "A loving voice fills your heart:", Flow::Next,
         [](const GameState& s) { return s.voice_spoke_flag == 0; }},
        {"Funkydog's hunch", voices, {52}, [](GameState& s) { s.object_location[kFunkydog] = kHome; },
         "Funkydog slaps himself!\nHe says,\n'Of course, the orc did it!'\n", Flow::Next, nullptr},
        {"no hunch without Funkydog", voices, {52}, nullptr, nullptr, Flow::Next, nullptr},
        {"silence", voices, {444}, nullptr, nullptr, Flow::Next,
         [](const GameState& s) { return s.voice_spoke_flag == 0; }},

        {"the bluebird swipes", bluebird, {106}, [](GameState& s) { s.object_location[kSword] = loc::kCarried; s.carried_count = 2; },
         "A lovely bluebird arrives.\nBluebird says, 'Have you seen my sword?'\nBluebird swipes sword!\n",
         Flow::EndTurn,
         [](const GameState& s) {
             // The sword leaves play, the count goes from 2 to 1, and the turn is marked as
             // handled to go with Flow::EndTurn.
             return s.object_location[kSword] == loc::kOutOfPlay && s.carried_count == 1 && s.turn_handled == 1;
         }},
        {"the bluebird only asks", bluebird, {105}, [](GameState& s) { s.object_location[kSword] = loc::kCarried; },
         "Bluebird says, 'Have you seen my sword?'\n", Flow::Next,
         [](const GameState& s) { return s.object_location[kSword] == loc::kCarried; }},
        {"the bluebird finds nothing on hand", bluebird, {108},
         [](GameState& s) { s.object_location[kSword] = loc::kWielded; }, "A lovely bluebird arrives.\n", Flow::Next,
         [](const GameState& s) { return s.object_location[kSword] == loc::kWielded; }},
        {"the bluebird to the room's number below 107 asks", bluebird, {kHome - 1},
         [](GameState& s) { s.object_location[kSword] = loc::kCarried; }, "Have you seen my sword?", Flow::Next,
         [](const GameState& s) { return s.object_location[kSword] == loc::kCarried; }},
        {"the bluebird to the room's number from 107 swipes", bluebird, {119},
         [](GameState& s) { s.current_room = 120; s.object_location[kSword] = loc::kCarried; },
         "Bluebird swipes sword!", Flow::EndTurn,
         [](const GameState& s) { return s.object_location[kSword] == loc::kOutOfPlay; }},
        {"no bluebird", bluebird, {500}, [](GameState& s) { s.object_location[kSword] = loc::kCarried; }, nullptr,
         Flow::Next, nullptr},

        {"the hint in room 331", room331_hint, {}, [](GameState& s) { s.current_room = 331; s.object_location[97] = 331; },
         "Perhaps you could 'tame pegasus'.", Flow::Next, nullptr},
        {"no hint without object 97", room331_hint, {}, in_room(331), nullptr, Flow::Next, nullptr},
    };
    for (const EventCase& c : cases) {
        // A new world for each row, so that no stolen sword, moved player or unused draw reaches
        // the next one.
        Events e;
        run_case(e, c);
    }
}

TEST_F(EventsTest, EventsPrintInTheirColours) {
    t.rng.push({7});
    voices(t.game);
    EXPECT_EQ(colour_of("A mysterious voice bellows:"), 12);
    EXPECT_EQ(colour_of("Rumour 7."), 11);
    // The bluebird needs something carried to swipe; with the sword wielded the same draw of 108
    // only brings its arrival.
    t.s.object_location[kSword] = loc::kCarried;
    t.rng.push({108});
    bluebird(t.game);
    EXPECT_EQ(colour_of("A lovely bluebird arrives."), 11);
    EXPECT_EQ(colour_of("Bluebird swipes sword!"), 7);
    EXPECT_EQ(colour_of(std::string(resource_text(8990))), 13);
}

// The thief: arrival, robbery and leaving, each on its own draws.
TEST_F(EventsTest, ThiefArrivesRobsAndLeaves) {
    // One visit of the thief, with the purse and position he ends up with.
    struct ThiefCase {
        const char* what;
        // The first number is one below the T it yields, so kHome - 1 gives T = 100, the player's
        // room. A later 450 stands for 0.45.
        std::vector<int> rolls;  // draws and uniform numbers (thousandths) in the order taken
        int gold;
        // False removes the room's only exit.
        bool exits;
        const char* text;
        // The purse is the thief's own object value, so stolen gold must turn up there: 1000
        // becomes 970 and the purse 30.
        int gold_after, purse_after, thief_at;
    };
    // In the second row he draws 50 coins but the player has 20, so 20 change hands and the gold
    // stops at 0 instead of going negative.
    const ThiefCase cases[] = {
        // T = the room: arrives; 0.1 < 0.45 steals 30; leaves north on 0.6.
        {"robs and runs", {kHome - 1, 100, 30, 1, 600}, 1000, true,
         "Thief arrives.\nThief steals 30 gold coins from you!\nThief leaves north.\n", 970, 30, 101},
        // T above 800 brings him anywhere; he takes no more than there is and stays on 0.55.
        {"takes what there is", {801, 100, 50, 1, 550, 1, 100}, 20, true,
         "Thief arrives.\nThief steals 20 gold coins from you!\n", 0, 20, kHome},
        // No theft (0.45), no first leaving (0.55), and the last try fails (0.3).
        {"lingers", {kHome - 1, 450, 550, 1, 300}, 1000, true, "Thief arrives.\n", 1000, 0, kHome},
        // No theft, and the second number (0.9) sends him to try twice.
        {"passes through", {kHome - 1, 450, 900, 1, 900}, 1000, true, "Thief arrives.\nThief leaves north.\n",
         1000, 0, 101},
        // A room without exits keeps him after one try instead of drawing for ever.
        {"no way out", {kHome - 1, 450, 900, 3, 900, 5, 900}, 1000, false, "Thief arrives.\n", 1000, 0, kHome},
        // Any other T: he stays where he is.
        {"elsewhere", {500}, 1000, true, "", 1000, 0, 500},
    };
    for (const ThiefCase& c : cases) {
        Events e;
        e.t.s.gold = c.gold;
        if (!c.exits) e.t.s.exits[kHome][kNorth] = 0;
        for (int r : c.rolls) e.t.rng.push({r});
        EXPECT_EQ(thief(e.t.game), Flow::Next) << c.what;
        // Compares the whole output, so an extra message fails the case as well as a missing one.
        EXPECT_EQ(e.said(), c.text) << c.what;
        EXPECT_EQ(e.t.s.gold, c.gold_after) << c.what;
        EXPECT_EQ(e.t.s.object_value[kThief], c.purse_after) << c.what;
        EXPECT_EQ(e.t.s.object_location[kThief], c.thief_at) << c.what;
        EXPECT_EQ(e.t.rng.left(), 0u) << c.what;
    }
}

TEST_F(EventsTest, ThiefAlreadyHereTriesToLeaveEveryTurn) {
    t.s.object_location[kThief] = kHome;
    // After T come direction 1 and 0.7, enough to leave. No number is queued for a theft, and the
    // gold below must still be 1000.
    t.rng.push({kHome - 1, 1, 700});  // T is the room, but he is here already: no second arrival
    thief(t.game);
    EXPECT_EQ(said(), "Thief leaves north.\n");
    EXPECT_EQ(t.s.object_location[kThief], 101);
    EXPECT_EQ(t.s.gold, 1000);
}

// Through the turn loop: a turn with the vague energy keeps the news and the voices away.
TEST_F(EventsTest, VagueEnergySuppressesTheOptionalEvents) {
    t.s.current_room = 2201;
    // vague energy 401, sun 1; then (no report, no voice) thief 500 and bluebird 500.
    t.rng.push({401, 1, 500, 500});
    run_command(t, "xyzzy");
    EXPECT_TRUE(printed("You sense a vague energy..."));
    EXPECT_FALSE(printed("far-off sounds of battle"));
    EXPECT_FALSE(printed("A mysterious voice"));

    // Without it the report and the voice draw and speak, before the line is answered.
    t.con.clear_transcript();
    // In order: 400 is one short of the vague energy, 1 for the sun, 19 for news, the vampire as
    // victim, hero 1, rumour 3, then 500 each for thief and bluebird.
    t.rng.push({400, 1, 19, kEventVampire, 1, 3, 500, 500});
    run_command(t, "xyzzy");
    EXPECT_TRUE(printed("The vampire was killed by Rufus the Great."));
    const size_t rumour = said().find("Rumour 3."), reply = said().find(std::string(resource_text(15001)));
    // Both finds must succeed before the positions are compared: npos is the largest size_t, so a
    // missing reply would pass the comparison below.
    ASSERT_NE(rumour, std::string::npos) << said();
    ASSERT_NE(reply, std::string::npos) << said();
    EXPECT_LT(rumour, reply);
}

// A swipe ends the turn: the line is never answered.
TEST_F(EventsTest, BluebirdSwipeEndsTheTurnBeforeTheCommand) {
    t.s.current_room = 2201;
    t.s.object_location[kSword] = loc::kCarried;
    // The report's 1 is under its limit of 19, and the voice gets 995 because a low number such as
    // 3 would speak a rumour. The last draw, 108, is the swipe.
    t.rng.push({1, 1, 1, 995, 500, 108});  // vague, sun, report, voice, thief, bluebird
    run_command(t, "xyzzy");
    EXPECT_TRUE(printed("Bluebird swipes sword!"));
    // Text 15001 is the answer "xyzzy" gets in the test above, so its absence shows that the
    // command was not reached.
    EXPECT_FALSE(printed(std::string(resource_text(15001))));
    EXPECT_FALSE(printed("Pardon me?"));
}
