/*
 * Checks the character rules, the status screen, the wealth command and the level powers against a
 * TestGame, whose console records text and colours, whose files live in memory and whose random
 * rolls are queued in advance. Most tests build a fresh game for each row of a table, set a few
 * fields of its state, call one function directly and compare state and printed text.
 * fixture_world supplies a common room with one creature, object 40. Two tests, one for the status
 * screen and one for wealth, type a line through run_command instead, to show that the parser
 * reaches the command.
 */
#include <gtest/gtest.h>

#include <functional>

#include "common/file_error.h"
#include "economy/character.h"
#include "game_fixture.h"
#include "world/objects.h"
#include "world/presentation.h"

using namespace ostrel;

namespace {

// Colour of the first printed run with exactly this text, -1 when there is none.
int colour_of_text(const TestGame& t, const std::string& text) {
    // The match is on a whole run, blanks included, so a test has to name the text exactly as it
    // was printed in one piece.
    for (const auto& r : t.con.runs())
        if (r.text == text) return r.fg;
    return -1;
}

// Each line carries its own number, so a tagline in the output tells which line of the file was
// chosen.
std::string tag_file() {
    std::string data;
    for (int i = 1; i <= kTaglineCount; ++i) data += "line" + std::to_string(i) + "\r\n";
    return data;
}

// A creature standing in room 10, with a living last victory so no tagline is forced.
void fixture_world(TestGame& t) {
    t.s.current_room = 10;
    t.s.object_name[40] = "Orc";
    t.s.object_experience[40] = 25;
    t.s.object_value[40] = 10;
    t.s.object_location[40] = 10;
    t.s.last_victory = 37;  // as after loading
    t.s.object_hit_points[37] = 50;
    // With the oil out of the player's hands the status screen leaves out the fuel line; the fuel
    // test moves it to kCarried.
    t.s.object_location[obj::kLanternOil] = loc::kShopStock;
    t.files.files[kTagFile] = tag_file();
}

}  // namespace

TEST(Character, UpkeepFloorsAndAbsoluteValues) {
    struct Case { int gold, level, skill, exp; int want_gold, want_skill, want_exp; };
    // Two rows need a closer look. With -300 gold at level 4 the result is 200, not 300, because
    // the floor applies before the sign is turned. With 100 gold at level 3 nothing changes: a
    // small positive purse is not topped up, and the first skill is no longer given. The lowest
    // int is written as a subtraction because its digits alone do not fit an int.
    const Case cases[] = {
        {0, 5, 3, 0, 200, 3, 0},          // poor beginners get 200
        {0, 6, 3, 0, 0, 3, 0},            // not from level 6 on
        {-300, 6, 3, -50, 300, 3, 50},    // arithmetic debts turn positive
        {-300, 4, 3, 0, 200, 3, 0},       // the floor comes first
        {3000, 2, 0, 0, 3000, 1, 0},      // the first skill for a poor beginner
        {3001, 2, 0, 0, 3001, 0, 0},
        {100, 3, 0, 0, 100, 0, 0},
        {-2147483647 - 1, 9, 1, -2147483647 - 1, 2147483647, 1, 2147483647},  // no overflow
    };
    for (const auto& c : cases) {
        TestGame t;
        t.s.gold = c.gold;
        t.s.level = static_cast<int16_t>(c.level);
        t.s.skill_level = static_cast<int16_t>(c.skill);
        t.s.experience = c.exp;
        character_upkeep(t.s);
        EXPECT_EQ(t.s.gold, c.want_gold) << c.gold << " at level " << c.level;
        EXPECT_EQ(t.s.skill_level, c.want_skill) << c.gold << " at level " << c.level;
        EXPECT_EQ(t.s.experience, c.want_exp) << c.exp;
    }
}

TEST(Character, KillAwardPaysAndHalvesTheClock) {
    // Half of 5 is 2.5 and goes to 2, while half of 7 is 3.5 and goes to 4. Plain integer division
    // would give 3 for the second, so this pair tells the two apart.
    const std::pair<int, int> clocks[] = {{5, 2}, {7, 4}, {100, 50}, {0, 0}};  // halves to even
    for (auto [clock, want] : clocks) {
        TestGame t;
        fixture_world(t);
        t.s.experience = 100;
        t.s.level_progress = 30;
        t.s.gold = 1000;
        t.s.clock = static_cast<int16_t>(clock);
        award_kill(t.game, 40);
        EXPECT_EQ(t.con.text(), "You gain 25 experience points and 10 gold coins.\n");
        EXPECT_EQ(t.s.experience, 125);
        // Experience and progress both rise by the 25 of object 40, the first from 100 and the
        // second from 30. Gold rises by the creature's value of 10.
        EXPECT_EQ(t.s.level_progress, 55);
        EXPECT_EQ(t.s.gold, 1010);
        EXPECT_EQ(t.s.clock, want) << clock;
    }
}

TEST(Character, LevelThresholds) {
    struct Case { int level, progress; bool gains; };
    // The rows follow a threshold of 600 times the level that must be passed, not just reached:
    // 1800 at level 3 is not enough and 1801 is. At level 54 it is 32400, which 16 bits still
    // hold; at level 55 it would be 33000, above the largest value of 32767.
    const Case cases[] = {
        {1, 600, false}, {1, 601, true},
        {3, 1800, false}, {3, 1801, true},
        {2, 5000, true},       // far past: still one level, surplus lost
        {54, 32400, false}, {54, 32401, true},
        {55, 32767, false},    // progress is 16-bit: the threshold is out of reach
    };
    for (const auto& c : cases) {
        TestGame t;
        fixture_world(t);
        t.s.level = static_cast<int16_t>(c.level);
        t.s.level_progress = static_cast<int16_t>(c.progress);
        t.s.hit_points = 100;
        t.s.magic_points = 40;
        check_level(t.game, 40);
        const int gained = c.gains ? 1 : 0;
        EXPECT_EQ(t.s.level, c.level + gained) << c.level << "/" << c.progress;
        // Progress goes to zero on a gain and is not reduced by the threshold, so the 5000 of the
        // third row leaves nothing over for another level.
        EXPECT_EQ(t.s.level_progress, c.gains ? 0 : c.progress);
        // The bases of 250, 150 and 1000 here and below are the values a new TestGame starts with;
        // changing the fixture means changing these lines too.
        EXPECT_EQ(t.s.max_hit_points, 250 + 30 * gained);
        EXPECT_EQ(t.s.max_magic_points, 150 + 25 * gained);
        // The reward depends on the creature's value and not on the level: a value of 10 gives 40
        // in each row that gains, and the next test gets 0 from a value of 0.
        EXPECT_EQ(t.s.gold, 1000 + 40 * gained);
        EXPECT_EQ(t.s.hit_points, 100);  // current points are not refilled
        EXPECT_EQ(t.s.magic_points, 40);
        if (c.gains) {
            EXPECT_EQ(t.con.text(), "You gained a level!\nThor rewards you a generous sum of 40 gold!\n");
            EXPECT_EQ(colour_of_text(t, "You gained a level!"), 10);
            EXPECT_EQ(colour_of_text(t, "Thor rewards you a generous sum of 40 gold!"), 13);
        } else {
            EXPECT_EQ(t.con.text(), "");
        }
    }
}

TEST(Character, LevelRewardOfAPoorCreatureIsStillAnnounced) {
    TestGame t;
    fixture_world(t);
    t.s.object_value[40] = 0;
    // 700 is past the first level's threshold of 600, so the level is gained and what is left to
    // check is the reward line.
    t.s.level_progress = 700;
    check_level(t.game, 40);
    EXPECT_EQ(t.con.text(), "You gained a level!\nThor rewards you a generous sum of 0 gold!\n");
    EXPECT_EQ(t.s.gold, 1000);
}

TEST(Character, StartingLoan) {
    struct Case { int clock, gold, exp, level; bool lends; };
    // The loan of 6000 comes from the fixture. The first four rows differ in experience and level,
    // to show that either condition alone allows the loan; the last two each break one other
    // condition, a clock that has moved and a purse that already equals the loan.
    const Case cases[] = {
        {0, 1000, 0, 1, true},
        {0, 1000, 500, 1, true},   // below level 2 experience does not matter
        {0, 1000, 500, 2, false},
        {0, 1000, 0, 3, true},     // no experience yet
        {2, 1000, 0, 1, false},
        {0, 6000, 0, 1, false},
    };
    for (const auto& c : cases) {
        TestGame t;
        t.s.clock = static_cast<int16_t>(c.clock);
        t.s.gold = c.gold;
        t.s.experience = c.exp;
        t.s.level = static_cast<int16_t>(c.level);
        starting_loan_check(t.game);
        EXPECT_EQ(t.s.gold, c.lends ? 6000 : c.gold);
        EXPECT_EQ(t.con.text(), c.lends ? "Thor loans you money to start out.\n" : "");
    }
}

TEST(StatusScreen, FixtureCharacterLinesAndColours) {
    TestGame t;
    fixture_world(t);
    t.s.character_name = "Aldo";
    t.s.character_gender = "Male";
    t.s.character_class = "Ranger";
    t.s.level = 3;
    t.s.kills = 12;
    t.s.experience = -4500;
    t.s.gold = 1234;
    t.s.hit_points = 120;
    // Negative on purpose: magic points keep their sign on the screen, while the negative
    // experience above is shown without one.
    t.s.magic_points = -4;
    t.s.water_units = 580;
    t.s.food_units = 590;
    t.s.quest_number = 100;
    t.s.clock = 10;
    t.s.lantern_fuel = 42;  // no oil carried: no fuel line
    EXPECT_EQ(status_screen(t.game), Flow::EndTurn);
    EXPECT_EQ(t.s.turn_handled, 1);
    // The whole screen is compared as one string, so the order of the lines and the blanks after
    // the numbers count as well. The skills line shows the hint about the church because no skills
    // are set.
    EXPECT_EQ(t.con.text(),
              "You have the following attributes:\n"
              "Name: Aldo\n"
              "Gender: Male\n"
              "Class: Ranger\n"
              "Level: 3 \n"
              "Kills: 12 \n"
              "Exp: 4500 \n"
              "Skills: (Check village church)\n"
              "Gold: 1234  \n"
              "Hit points: 120/250\n"
              "Magic points:-4/150\n"
              "Water: 580 (units)    Food: 590 (units)\n"
              "Quest# 100\n"
              "Kills (this run): 0 \n"
              "Tagline: < None current >\n");
    EXPECT_EQ(colour_of_text(t, "You have the following attributes:"), 10);
    EXPECT_EQ(colour_of_text(t, "Name: "), 14);
    EXPECT_EQ(colour_of_text(t, "Aldo"), 10);
    EXPECT_EQ(colour_of_text(t, "Class: "), 3);
    EXPECT_EQ(colour_of_text(t, "Ranger"), 12);
    // A positive number is printed with a blank where a minus sign would stand. That is why this
    // run is " 12 " and why the magic points above read "-4" right after the colon.
    EXPECT_EQ(colour_of_text(t, " 12 "), 4);
    EXPECT_EQ(colour_of_text(t, "(Check village church)"), 11);
    EXPECT_EQ(colour_of_text(t, " 1234  "), 10);
    EXPECT_EQ(colour_of_text(t, " 590 "), 14);
    EXPECT_EQ(colour_of_text(t, "Quest#"), 13);
    EXPECT_EQ(colour_of_text(t, "< None current >"), 14);
    EXPECT_EQ(t.s.experience, -4500);  // the screen only shows
}

TEST(StatusScreen, FuelWolfAndANamedTagline) {
    TestGame t;
    fixture_world(t);
    t.s.character_name = "Aldo";
    t.s.skills_list = "FM";
    t.s.object_location[obj::kLanternOil] = loc::kCarried;
    t.s.lantern_fuel = 42;
    t.s.wolf_hired = 1;
    t.s.wolf_level = 3;
    t.s.wolf_experience = 120;
    t.s.kills_this_run = 2;
    t.s.clock = 50;
    t.s.gold = 20000;                      // line 4 ...
    t.s.faldor_following = 1;              // ... wins over Faldor's line 6
    t.s.object_location[obj::kFaldor] = 10;
    status_screen(t.game);
    const std::string text = t.con.text();
    EXPECT_NE(text.find("Skills: FM\n"), std::string::npos);
    // The search text begins with a line break and runs over three lines, which fixes that fuel,
    // wolf and tagline follow one another directly. The character's name stands before the chosen
    // line.
    EXPECT_NE(text.find("\nFuel: 42 \nWolf (level): 3     (Exp): 120 \nTagline: Aldo line4\n"), std::string::npos) << text;
    EXPECT_EQ(colour_of_text(t, "Aldo line4"), 7);
}

TEST(StatusScreen, TaglineChoiceLastHoldingTestWins) {
    struct Case { const char* what; std::function<void(GameState&)> set; int roll; std::string want; };
    const Case cases[] = {
        {"nothing holds", [](GameState&) {}, 0, ""},
        {"Faldor beside", [](GameState& s) { s.faldor_following = 1; s.object_location[obj::kFaldor] = 10; }, 0, "line6"},
        {"Faldor elsewhere", [](GameState& s) { s.faldor_following = 1; s.object_location[obj::kFaldor] = 2; }, 0, ""},
        {"voice", [](GameState& s) { s.voice_spoke_flag = 1; }, 0, "line8"},
        {"penniless beats empty-handed", [](GameState& s) { s.gold = 0; s.carried_count = 0; }, 0, "line5"},
        {"Faldor's tab", [](GameState& s) { s.faldor_tab = 10001; }, 0, "line3"},
        {"victim dead", [](GameState& s) { s.object_hit_points[37] = 0; }, 3, "line13"},
        {"idle", [](GameState& s) { s.clock = 101; }, 0, "line16"},
        {"dying often", [](GameState& s) { s.death_count = 6; }, 0, "line17"},
        {"died with 750", [](GameState& s) { s.death_count = 1; s.gold = 750; }, 0, "line10"},
        {"killer", [](GameState& s) { s.kills = 10; s.kills_this_run = 5; s.gold = 20000; }, 0, "line1"},
        {"speech beats all", [](GameState& s) { s.remembered_speech = "hi"; s.kills = 10; s.kills_this_run = 5; }, 0, "line2"},
    };
    for (const auto& c : cases) {
        TestGame t;
        fixture_world(t);
        c.set(t.s);
        // A roll of 0 in the table stands for none: nothing is queued for rows whose tagline does
        // not hang on chance.
        if (c.roll) t.rng.push({c.roll});
        EXPECT_EQ(choose_tagline(t.game, read_taglines(t.game)), c.want) << c.what;
    }
}

TEST(StatusScreen, MissingOrShortTagFileIsAFileError) {
    TestGame t;
    fixture_world(t);
    // Two different failures follow: no file at all, then a file that ends before all its lines
    // are read. Both calls write to the same console, so the one check at the end covers them both
    // and shows that the file is read before the first line is printed.
    t.files.files.erase(kTagFile);
    try {
        status_screen(t.game);
        FAIL() << "no error";
    } catch (const FileError& e) {
        EXPECT_EQ(e.number, kErrNotFound);
    }
    t.files.files[kTagFile] = "one\r\ntwo\r\n";
    try {
        status_screen(t.game);
        FAIL() << "no error";
    } catch (const FileError& e) {
        EXPECT_EQ(e.number, kErrInputPastEnd);
    }
    EXPECT_EQ(t.con.text(), "");  // nothing half-drawn
}

TEST(Wealth, HereCreatureOrRefusal) {
    struct Case { int object; int location; std::string want; };
    // Each object gets the same name and value, so the answers differ through number and location
    // alone. The same Orc gives an amount in room 10 and a refusal in room 11.
    const Case cases[] = {
        {40, 10, "The wealth of Orc is 10 gold coins.\n"},
        {40, 11, "That isn't here.\n"},
        {obj::kLantern, 10, "You may not use wealth on that!\n"},
        {59, 10, "You may not use wealth on that!\n"},   // the map sits among the creatures
        {obj::kFaldor, 10, "The wealth of Orc is 10 gold coins.\n"},  // Faldor counts
        {350, 10, "The wealth of Orc is 10 gold coins.\n"},
    };
    for (const auto& c : cases) {
        TestGame t;
        fixture_world(t);
        t.s.object_name[c.object] = "Orc";
        t.s.object_value[c.object] = 10;
        t.s.object_location[c.object] = static_cast<int16_t>(c.location);
        t.s.matched_object = static_cast<int16_t>(c.object);
        EXPECT_EQ(wealth_command(t.game), Flow::EndTurn);
        EXPECT_EQ(t.con.text(), c.want) << c.object;
        EXPECT_EQ(t.s.turn_handled, 1);
    }
    TestGame t;
    t.s.matched_object = 900;  // out of the tables: refused, not read
    wealth_command(t.game);
    EXPECT_EQ(t.con.text(), "That isn't here.\n");
}

TEST(LevelPowers, BelowTheirLevelTheLineFallsThrough) {
    struct Case { const char* name; Flow (*fn)(Game&); int level; };
    const Case cases[] = {
        {"sleepy hallow", sleepy_hallow_command, 5}, {"death to all", death_to_all_command, 6},
        {"level up", level_up_command, 10},          {"money bags", money_bags_command, 12},
        {"bastille", bastille_command, 13},          {"stud muffin", stud_muffin_command, 15},
    };
    for (const auto& c : cases) {
        TestGame below;
        fixture_world(below);
        below.s.level = static_cast<int16_t>(c.level - 1);
        // Flow::Next hands the line on to other handlers, so below its level a power must leave no
        // trace: no text printed and no turn marked as handled.
        EXPECT_EQ(c.fn(below.game), Flow::Next) << c.name;
        EXPECT_EQ(below.con.text(), "") << c.name;
        EXPECT_EQ(below.s.turn_handled, 0) << c.name;

        TestGame at;
        fixture_world(at);
        at.s.level = static_cast<int16_t>(c.level);
        // Queued for each power, though it is the horseman that needs it; a roll of 8 would end in
        // death, as the SleepyHallow test shows.
        at.rng.push({1});  // the horseman leaves the player alone
        EXPECT_EQ(c.fn(at.game), Flow::EndTurn) << c.name;
        EXPECT_EQ(at.s.turn_handled, 1) << c.name;
    }
}

TEST(LevelPowers, Effects) {
    TestGame t;
    fixture_world(t);
    // The highest level any of these powers asks for, so one game can run them all in turn.
    // Results add up from call to call: gold goes from 1000 to 2500 and then to 7500, so the order
    // of the calls matters to the expected numbers.
    t.s.level = 15;
    level_up_command(t.game);
    EXPECT_EQ(t.s.level, 16);
    EXPECT_EQ(t.s.max_hit_points, 280);
    // Raising a level by this command leaves the magic maximum alone, while a level earned in
    // check_level adds 25 to it.
    EXPECT_EQ(t.s.max_magic_points, 150);
    EXPECT_EQ(t.s.gold, 2500);
    money_bags_command(t.game);
    EXPECT_EQ(t.s.gold, 7500);
    bastille_command(t.game);
    EXPECT_EQ(t.s.armour_class, 3);
    t.s.object_location[16] = loc::kWielded;
    t.s.object_power[16] = 7;
    t.s.object_location[17] = loc::kWieldedCursed;  // only plain wielding counts
    t.s.object_power[17] = 7;
    stud_muffin_command(t.game);
    EXPECT_EQ(t.s.object_power[16], 12);
    EXPECT_EQ(t.s.object_power[17], 7);
    EXPECT_EQ(t.con.text(),
              "You raise a level!\nTHOR rewards you with a generous sum of 1500 gold!\n"
              "5000 gold:Ok\n"
              "THOR increases your armor by 3 points.\n"
              "Invoked.\n");
}

TEST(LevelPowers, DoubleIt) {
    struct Case { int gold, want; const char* text; };
    // Twice 1500000000 is 3000000000, which a 32-bit int cannot hold, so the last row checks the
    // cap and the overflow together. Zero and debts are refused and stay as they were.
    const Case cases[] = {
        {700, 1400, "Ok.\n"},
        {0, 0, "THOR denies your request for more money.\n"},
        {-5, -5, "THOR denies your request for more money.\n"},
        {1500000000, 2000000000, "Ok.\n"},  // the purse stops at the gold cap
    };
    for (const auto& c : cases) {
        TestGame t;
        t.s.gold = c.gold;
        t.s.level = 1;
        EXPECT_EQ(double_it_command(t.game), Flow::EndTurn);
        EXPECT_EQ(t.s.gold, c.want);
        EXPECT_EQ(t.con.text(), c.text);
    }
}

TEST(LevelPowers, SleepyHallow) {
    TestGame t;
    fixture_world(t);
    t.s.level = 5;
    t.s.object_name[41] = "Troll";
    t.s.object_experience[41] = 100;
    t.s.object_location[41] = 10;
    t.s.object_location[50] = 12;  // elsewhere: spared
    t.s.object_name[20] = "Gem";
    // A carried object's location is a base plus its carrier's number. Both bases are tried with
    // carrier 41, so both objects should drop into the room when the Troll dies.
    t.s.object_location[20] = loc::kCarrierBase + 41;
    t.s.object_name[213] = "Vial";
    t.s.object_location[213] = loc::kCarrierBase2 + 41;
    t.s.object_location[21] = loc::kCarrierBase + 40;  // the first victim's goods stay put
    t.rng.push({7});
    EXPECT_EQ(sleepy_hallow_command(t.game), Flow::EndTurn);
    EXPECT_EQ(t.con.text(),
              "The Headless Horseman arrives.\nHeadless looks around.\nHe says, 'Have you seen Crane?'\n"
              "He attacks Orc!\nOrc died!\nHe attacks Troll!\nTroll died!\n"
              "You find Gem on it!\nYou find Vial on it!\n");
    EXPECT_EQ(t.s.object_location[40], loc::kDead);
    EXPECT_EQ(t.s.object_location[41], loc::kDead);
    EXPECT_EQ(t.s.object_location[50], 12);
    EXPECT_EQ(t.s.object_location[20], 10);
    EXPECT_EQ(t.s.object_location[213], 10);
    EXPECT_EQ(t.s.object_location[21], loc::kCarrierBase + 40);
    EXPECT_EQ(t.s.experience, 125);
    // The horseman's kills give experience alone, 25 and 100 here. Progress and gold stay put,
    // unlike in award_kill.
    EXPECT_EQ(t.s.level_progress, 0);
    EXPECT_EQ(t.s.gold, 1000);

    TestGame slain;
    fixture_world(slain);
    slain.s.level = 5;
    // One above the roll used before, and the outcome turns: the player dies, and the Orc is still
    // in the room because the attack on the creatures never came.
    slain.rng.push({8});
    EXPECT_EQ(sleepy_hallow_command(slain.game), Flow::Death);
    EXPECT_NE(slain.con.text().find("He slashes at you!\n"), std::string::npos);
    EXPECT_EQ(slain.s.object_location[40], 10);
}

TEST(LevelPowers, DeathToAllSparesTheAlreadyDead) {
    TestGame t;
    fixture_world(t);
    t.s.level = 6;
    // The whole block is killed off first, so the two creatures revived below are the ones whose
    // deaths are announced. They stand in rooms 500 and 3 while the player is in 10, which shows
    // that the power reaches everywhere. Their experience of 25 and 5 makes the 30 checked at the
    // end.
    for (int n = 37; n <= 56; ++n) t.s.object_location[n] = loc::kDead;
    t.s.object_location[40] = 500;  // anywhere
    t.s.object_location[44] = 3;
    t.s.object_name[44] = "Bat";
    t.s.object_experience[44] = 5;
    death_to_all_command(t.game);
    EXPECT_EQ(t.con.text(), "THOR shakes the land!\nThe Orc dies!\nThe Bat dies!\n");
    EXPECT_EQ(t.s.experience, 30);
    EXPECT_EQ(t.s.object_location[44], loc::kDead);
}

TEST(LevelPowers, DeathChartOnlyInRoom188) {
    TestGame t;
    fixture_world(t);
    EXPECT_EQ(death_chart_command(t.game), Flow::Next);
    t.s.current_room = 188;
    for (int i = 42; i <= 57; ++i) t.s.alias_texts[i] = "a" + std::to_string(i);
    EXPECT_EQ(death_chart_command(t.game), Flow::EndTurn);
    std::string want = "Cheat                     What it does           Required level to use\n" +
                       std::string(70, '-') + "\n";
    for (int i = 42; i <= 57; ++i) want += "a" + std::to_string(i) + "\n";
    want += "double it                 Doubles gold                      Any\n";
    EXPECT_EQ(t.con.text(), want);
    EXPECT_EQ(colour_of_text(t, std::string(70, '-')), 12);
    EXPECT_EQ(colour_of_text(t, "a42"), 15);
}

TEST(StatusScreen, ScoreAndQuestionMarkThroughTheTurnLoop) {
    for (const char* line : {"score", "?"}) {
        TestGame t;
        fixture_world(t);
        place_player(t, 10);
        t.s.level = 4;
        t.s.gold = 777;
        run_command(t, line);
        const std::string text = t.con.text();
        // The turn loop may print more than the status screen, so the test looks for single lines
        // and does not compare the whole text. The missing "Pardon me?" shows that the line was
        // understood.
        EXPECT_NE(text.find("Name: Tester\n"), std::string::npos) << line;
        EXPECT_NE(text.find("Level: 4 \n"), std::string::npos) << line;
        EXPECT_NE(text.find("Gold: 777  \n"), std::string::npos) << line;
        EXPECT_EQ(text.find("Pardon me?"), std::string::npos) << line;
    }
}

TEST(Wealth, ThroughTheParser) {
    TestGame t;
    fixture_world(t);
    place_player(t, 10);
    // The other wealth test sets matched_object by hand. Here the verb and the keyword go into the
    // tables, so that the typed line has to find object 40 by itself.
    t.s.verb_table[30] = "wealth";
    t.s.object_keyword[40] = "orc";
    t.s.compute_item_flags();
    run_command(t, "wealth orc");
    EXPECT_NE(t.con.text().find("The wealth of Orc is 10 gold coins.\n"), std::string::npos) << t.con.text();
}
