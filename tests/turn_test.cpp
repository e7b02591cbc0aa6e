/*
 * Checks what happens around a command in the turn loop: the clock and supplies, money rules,
 * repeated and empty lines, the caps lock guard, fixed replies and random events. Each test types
 * lines through run_command and then reads the state and the console transcript. Tests that
 * compare limits build a separate game for each row, while the others let one game carry its state
 * from line to line. Random events are steered by queueing numbers in the order in which the turn
 * draws them.
 */
#include <gtest/gtest.h>

#include "game_fixture.h"
#include "interp/chain.h"
#include "shell/startup.h"
#include "world/objects.h"
#include "world/strings.h"

using namespace ostrel;

namespace {

// Unlike the local games some tests build, this one has start values and full hit points. The
// transcript keeps growing over the commands of a test unless clear_transcript is called.
struct TurnTest : ::testing::Test {
    TestGame t;
    void SetUp() override {
        set_start_values(t.game);
        place_player(t, 2201);
        t.s.hit_points = t.s.max_hit_points;
        t.s.calendar_frozen = 1;  // the weather has tests of its own
    }
    std::string said() const { return t.con.text(); }
};

}  // namespace

TEST_F(TurnTest, EachPromptAdvancesClockByTwoAndEatsTwoOfEachSupply) {
    t.s.clock = 10;
    run_command(t, "toggle");
    run_command(t, "toggle");
    EXPECT_EQ(t.s.clock, 14);
    // Supplies start at 600, and two prompts at 2 each leave 596.
    EXPECT_EQ(t.s.food_units, 596);
    EXPECT_EQ(t.s.water_units, 596);
}

TEST_F(TurnTest, PreambleMoneyRules) {
    struct Case { int gold, level, gold_after; };
    // THOR's gift depends on both gold and level: with 0 gold, level 5 receives 200 and level 6
    // nothing. Negative gold at level 9 only loses its sign, so -70 becomes 70. The last row
    // starts above the cap of 2,000,000,000 and still fits in a 32-bit int.
    const Case cases[] = {
        {0, 5, 200},     // poor and low: THOR's pocket money
        {-50, 5, 200},
        {0, 6, 0},
        {-70, 9, 70},    // made non-negative, not reset
        {2100000000, 9, 2000000000},  // capped later in the chain
    };
    for (const auto& c : cases) {
        TestGame u;
        set_start_values(u.game);
        place_player(u, 2201);
        u.s.gold = c.gold;
        u.s.level = static_cast<int16_t>(c.level);
        run_command(u, "toggle");
        EXPECT_EQ(u.s.gold, c.gold_after) << c.gold << " at level " << c.level;
    }
}

TEST_F(TurnTest, UnhandledLineGetsPardonAndOneMoreTick) {
    // A known verb whose handler is not written yet leaves the turn unhandled.
    t.s.verb_table[2] = "appraise";
    // Gives the noun an object to match, so that the line fails for its verb and not for an
    // unknown word.
    t.s.object_name[20] = t.s.object_keyword[20] = "lamp";
    run_command(t, "appraise lamp");
    EXPECT_NE(said().find("Pardon me? Come again?\n"), std::string::npos);
    EXPECT_EQ(t.s.clock, 3);
    EXPECT_EQ(t.s.turn_handled, 1);
}

TEST_F(TurnTest, RepeatOnTheFirstTurnRepeatsAnEmptyLine) {
    run_command(t, "!!");
    EXPECT_EQ(said(), ">!!\nTime passes...\n");
    // Same result as a line left empty: 2 for the prompt and 2 more for the time that passes.
    EXPECT_EQ(t.s.clock, 4);
}

TEST_F(TurnTest, RepeatRunsThePreviousLineAgain) {
    run_command(t, "toggle");
    run_command(t, "!!");
    EXPECT_EQ(t.s.status_bar_mode, 1);
    // The repeat does not store itself: the remembered line is still the one that was really
    // typed.
    EXPECT_EQ(t.s.previous_command, "toggle");
}

TEST_F(TurnTest, EmptyLineLetsTimePassSilently) {
    run_command(t, "");
    EXPECT_EQ(said(), ">\nTime passes...\n");
    EXPECT_EQ(t.s.clock, 4);
    EXPECT_EQ(t.con.runs()[2].fg, 11);
}

TEST_F(TurnTest, CapsLockGuard) {
    struct Case { const char* last_parsed; const char* line; bool refused; };
    // Refusal needs two things: a first character that upper-casing leaves as it is, and a
    // previous line that is not empty, a space, ? or !!. So North is refused after get lamp but
    // passes after ?, and north passes because n differs from N.
    const Case cases[] = {
        {"", "North", false},        // the first command after start-up passes
        {"get lamp", "North", true},
        {"get lamp", "7", true},     // a digit is unchanged by upper-casing too
        {"get lamp", "north", false},
        {"?", "North", false},
        {"!!", "North", false},
        {" ", "North", false},
        {"get lamp", "", false},     // an empty line has no first character
    };
    for (const auto& c : cases) {
        TestGame u;
        place_player(u, 2201);
        // The previous line is written straight into the state, so no earlier command has to run
        // and print.
        u.s.parsed_line = c.last_parsed;
        run_command(u, c.line);
        bool refused = u.con.text().find("Caps Lock") != std::string::npos;
        EXPECT_EQ(refused, c.refused) << "after '" << c.last_parsed << "' typing '" << c.line << "'";
    }
}

TEST_F(TurnTest, SuppliesRunOutAndKill) {
    // One unit of each is less than the 2 a prompt uses, so both run out in the same turn.
    t.s.water_units = 1;
    t.s.food_units = 1;
    t.s.clock = 80;
    // Per-turn rows run only until a command takes the line; death ends in Purgatory.
    Flow f = run_command(t, "xyzzy\nenter hole");
    std::string out = said();
    size_t water = out.find("You are out of water!");
    size_t food = out.find("You are out of food!");
    size_t died = out.find("You have died from lack of supplies...");
    // These must be ASSERTs: npos is the largest size_t, so a missing later message would still
    // pass the order checks below.
    ASSERT_NE(water, std::string::npos);
    ASSERT_NE(food, std::string::npos);
    ASSERT_NE(died, std::string::npos);
    EXPECT_LT(water, food);
    EXPECT_LT(food, died);
    // Dying refills the supplies and restarts the clock, so the player does not die of the same
    // want again at once.
    EXPECT_EQ(t.s.water_units, 600);
    EXPECT_EQ(t.s.clock, 0);
    EXPECT_NE(out.find("Purgatory"), std::string::npos);
    EXPECT_EQ(f, Flow::TurnStart);  // through death back into play
}

TEST_F(TurnTest, ThePromptAndItsCommands) {
    t.s.hit_points = 120;
    t.s.gold = 345;
    run_command(t, "prompt");
    // The closing > is not stored; the prompt adds it when printed, as the 16 characters checked
    // below show.
    EXPECT_EQ(t.s.prompt_text, "<hp:120 gld:345");
    EXPECT_NE(said().find("Prompt set to: Tester\nTo set back, type normal at the prompt.\n"), std::string::npos);
    // Cleared so that the next transcript begins with the prompt itself. That prompt still has the
    // custom form, because normal takes effect only after it has been printed.
    t.con.clear_transcript();
    run_command(t, "normal");
    EXPECT_EQ(said().substr(0, 16), "<hp:120 gld:345>");
    EXPECT_TRUE(t.s.prompt_text.empty());
}

TEST_F(TurnTest, FixedRepliesOfTheLoop) {
    struct Case { const char* line; const char* reply; };
    // The whole transcript is compared, so a second reply or a stray event message would fail the
    // row. Bare go is matched in either case, and go with a direction gets a different answer.
    const Case cases[] = {
        {"go", "'Go Bug' zapped by Tallowby.\n"},
        {"GO", "'Go Bug' zapped by Tallowby.\n"},
        {"go north", "Please use: n s e w u or d.\n"},
        {"look at lamp", "Please use: examine <object>\n"},
        {"north", "Use one letter abbreviations.\n"},
        {"return", "You haven't learned the return skill yet!\n"},
        {"no music", "Music not in this version.\n"},
    };
    for (const auto& c : cases) {
        TestGame u;
        place_player(u, 2201);
        u.s.calendar_frozen = 1;
        run_command(u, c.line);
        EXPECT_EQ(u.con.text(), std::string(">") + c.line + "\n" + c.reply) << c.line;
    }
}

TEST_F(TurnTest, TheImmediateWordsAreExactlyTheDocumentedOnes) {
    for (const char* w : {"save", "load", "list", "?", "score", "quit", "i", "inventory", "help"})
        EXPECT_TRUE(is_immediate_word(w)) << w;
    // The match is exact: a capital or a trailing space is enough to miss.
    for (const char* w : {"exit", "bye", "!!", "", "Save", "i ", "sg", "look"}) EXPECT_FALSE(is_immediate_word(w)) << w;
}

// An immediate word skips the per-turn events; the same line repeated by "!!" runs them.
TEST_F(TurnTest, ImmediateWordsSkipThePerTurnEvents) {
    // Fuel at 0 with lantern and oil in hand is what sets off the exhaustion message once the
    // per-turn events run. The carried count is set by hand because the locations are written
    // directly.
    t.s.object_location[obj::kLantern] = loc::kCarried;
    t.s.object_location[obj::kLanternOil] = loc::kCarried;
    t.s.carried_count = 2;
    t.s.lantern_fuel = 0;
    run_command(t, "i");
    EXPECT_EQ(said().find("lantern fuel"), std::string::npos) << said();
    EXPECT_EQ(t.s.object_location[obj::kLanternOil], loc::kCarried);
    t.con.clear_transcript();
    run_command(t, "!!");
    EXPECT_NE(said().find("Your lantern fuel has been exhausted!"), std::string::npos) << said();
    // "list" goes straight to the shop row: the lantern is not looked at first.
    t.s.object_location[obj::kLanternOil] = loc::kCarried;
    // Oil and fuel are put back as they were, so the event would show again if list let it run.
    t.s.lantern_fuel = 0;
    t.con.clear_transcript();
    run_command(t, "list");
    EXPECT_EQ(said(), ">list\nThe Bartender isn't here.\n");
}

TEST_F(TurnTest, DataDrivenRepliesMatchWholeLines) {
    // Examine rows answer only in their own room: row 4 has the same command but belongs to room 9
    // and must stay silent.
    t.s.exam_rooms[3] = 2201;
    t.s.exam_commands[3] = "examine bar";
    t.s.exam_replies[3] = "The bar is sticky.";
    t.s.exam_rooms[4] = 9;
    t.s.exam_commands[4] = "examine bar";
    t.s.exam_replies[4] = "Elsewhere.";
    // These rows have no room, and each match replies: two rows for smile give two lines, in table
    // order.
    t.s.exp_commands[1] = "smile";
    t.s.exp_replies[1] = "You smile.";
    t.s.exp_commands[2] = "smile";
    t.s.exp_replies[2] = "Someone smiles back.";
    run_command(t, "examine bar");
    run_command(t, "smile");
    run_command(t, "Smile");  // whole lines compare case-sensitively: the parser gets it
    EXPECT_EQ(said(), ">examine bar\nThe bar is sticky.\n>smile\nYou smile.\nSomeone smiles back.\n>Smile\n" +
                          std::string(resource_text(15001)) + "\n");
}

TEST_F(TurnTest, RustComesAtTheThousandthPromptOnlyWithArmour) {
    t.s.object_location[20] = loc::kWorn;
    // The two toggles bring the counter to 999 and 1000, yet nothing rusts at armour class 0. The
    // third finds it past the mark with armour class 4, so the rust comes at once.
    t.s.rust_counter = 998;
    t.s.armour_class = 0;
    run_command(t, "toggle");
    run_command(t, "toggle");
    EXPECT_EQ(t.s.object_location[20], loc::kWorn);  // no armour class: the counter keeps growing
    t.s.armour_class = 4;
    run_command(t, "toggle");
    EXPECT_EQ(t.s.object_location[20], loc::kWornRusted);
    EXPECT_EQ(t.s.armour_class, 0);
    EXPECT_EQ(t.s.rust_counter, 0);
    EXPECT_NE(said().find("Your armor begins to rust."), std::string::npos);
}

TEST_F(TurnTest, SunAndVagueEnergyDraws) {
    t.s.hit_points = 10;
    // The numbers are used up in draw order, so a new draw placed earlier in the turn would shift
    // them to the wrong event.
    t.rng.push({401, 150});  // vague energy, then the sun
    run_command(t, "toggle");
    EXPECT_NE(said().find("You sense a vague energy..."), std::string::npos);
    EXPECT_NE(said().find("The sun shines and you feel better."), std::string::npos);
    EXPECT_EQ(t.s.hit_points, t.s.max_hit_points);
    EXPECT_EQ(t.s.vague_energy, 1);
}

TEST_F(TurnTest, SluiceOpensAndCloses) {
    t.s.current_room = 822;
    t.rng.push({1, 1, 1, 995, 18, 1});  // vague energy, sun, news and voice quiet; the sluice
    run_command(t, "xyzzy");
    // The final pair decides: 18 then 1 opens the way down to 706, while 1 then 38 shuts it again,
    // leaving the exit at 0.
    EXPECT_EQ(t.s.exits[822][kDown], 706);
    t.rng.push({1, 1, 1, 995, 1, 38});
    run_command(t, "xyzzy");
    EXPECT_EQ(t.s.exits[822][kDown], 0);
    EXPECT_NE(said().find("The sluice closes abruptly. The water is now still."), std::string::npos);
}
