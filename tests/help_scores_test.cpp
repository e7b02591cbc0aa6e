// The help pages and viewers, the room hints, the kill history, the combat log, the score
// files and the colour command.
#include <gtest/gtest.h>

#include "common/fields.h"
#include "common/numbers.h"
#include "game_fixture.h"
#include "help/help.h"
#include "persist/colours.h"
#include "persist/kill_history.h"
#include "persist/scores.h"
#include "persist_fixture.h"
#include "shell/startup.h"
#include "world/data_files.h"

using namespace ostrel;

namespace {

// A line typed at the prompt and the keys its command reads, through the real turn loop.
Flow run_with_keys(TestGame& t, const std::string& line, const std::string& keys) {
    // The line gets its newline and the keys follow bare, since commands read them one at a time.
    // Everything is queued before the turn starts.
    t.con.feed(line + "\n" + keys);
    Flow f;
    try {
        f = turn_start(t.game);
    } catch (const InputExhausted&) {
        ADD_FAILURE() << "ran out of keys:\n" << t.con.text();
        return Flow::Exit;
    }
    // Each step returns the flow to run next. Stopping at TurnStart leaves the game before its
    // next prompt, so a test can type another line into the same game.
    while (f != Flow::TurnStart && f != Flow::Exit && f != Flow::ExitQuiet && f != Flow::TitleSequence &&
           f != Flow::LoadScreen)
        f = step(t.game, f);
    return f;
}

size_t count(const std::string& hay, const std::string& needle) {
    size_t n = 0;
    // The search resumes one character after the last match, so overlapping matches count too:
    // "aa" is found twice in "aaa".
    for (size_t p = hay.find(needle); p != std::string::npos; p = hay.find(needle, p + 1)) ++n;
    return n;
}

// Starts the help tests with start values and a player in room 2201, the tavern. Tests of other
// rooms set current_room themselves.
struct HelpTest : ::testing::Test {
    TestGame t;
    void SetUp() override {
        set_start_values(t.game);
        place_player(t, 2201);
        t.s.calendar_frozen = 1;
    }
    std::string said() const { return t.con.text(); }
};

}  // namespace

TEST_F(HelpTest, SummaryPagesGoBackWithBAndEndInTheRoom) {
    // Page 1, page 2, back to 1 with "b", 2, 3, back to 2 with "B", 3, then the last page and the room.
    Flow f = run_with_keys(t, "help", std::string("xbxxBxxx"));
    EXPECT_EQ(f, Flow::TurnStart);
    // The pages come up in the order 1, 2, 1, 2, 3, 2, 3, last, which gives the counts two, three,
    // two and one.
    EXPECT_EQ(count(said(), "PRESS ANY KEY (Page: 1/3)"), 2u);
    EXPECT_EQ(count(said(), "COMMANDS  (page 2)"), 3u);
    EXPECT_EQ(count(said(), "ALIASES AND ATMOSPHERE  (page 3)"), 2u);
    EXPECT_EQ(count(said(), "MORE HELP"), 1u);
    // The room is described again, as by a look.
    EXPECT_NE(said().rfind("You are standing in a tavern"), std::string::npos);
    // The last description must come after the last help page; one printed before the help would
    // not do.
    EXPECT_GT(said().rfind("You are standing in a tavern"), said().find("MORE HELP"));
    EXPECT_EQ(said().find("Pardon me?"), std::string::npos);
}

TEST_F(HelpTest, EscapeOnTheFirstPageGoesBackAndTheVerbShowsTheSummaryToo) {
    // The first x turns to page 2, where Escape acts as "b" does and shows page 1 a second time.
    // The four x then lead through pages 2 and 3 and the last page to the room.
    run_with_keys(t, "help", std::string("x\x1b") + "xxxx");
    EXPECT_EQ(count(said(), "PRESS ANY KEY (Page: 1/3)"), 2u);
    t.con.clear_transcript();
    // This fixture does not call read_start_up_files, so the verb and the name that the typed line
    // uses are put into the tables by hand.
    t.s.verb_table[17] = "help";
    t.s.object_name[156] = t.s.object_keyword[156] = "faldor";
    run_with_keys(t, "help faldor", "xxxx");
    EXPECT_NE(said().find("PRESS ANY KEY (Page: 1/3)"), std::string::npos);
}

TEST_F(HelpTest, DocumentPagesTwentyLinesAndLeavesNoFileBehind) {
    const size_t lines = static_cast<size_t>(help_document_line_count());
    // More than 40 lines means at least two page breaks, so stopping at the first one differs from
    // reading to the end.
    ASSERT_GT(lines, 40u);
    // Escape at the first pause: twenty lines, "Aborted.", and the temporary file gone.
    run_with_keys(t, "help me", std::string("x\x1b"));
    EXPECT_EQ(count(said(), "<More, ESC quits>"), 1u);
    EXPECT_NE(said().find("Aborted."), std::string::npos);
    EXPECT_EQ(said().find("Contents"), std::string::npos);
    EXPECT_FALSE(t.files.exists("tv2.tmp"));

    // Read to the end: every page break passed, the last line shown, nothing left on disk.
    t.con.clear_transcript();
    // One x comes before the text and one answers each pause. Integer division counts the pauses:
    // 47 lines would stop after 20 and 40, so two more keys are needed.
    run_with_keys(t, "help me", "x" + std::string(lines / 20, 'x'));
    EXPECT_EQ(count(said(), "<More, ESC quits>"), lines / 20);
    EXPECT_NE(said().find("End of Help File"), std::string::npos);
    EXPECT_EQ(said().find("Aborted."), std::string::npos);
    EXPECT_FALSE(t.files.exists("tv2.tmp"));
}

TEST_F(HelpTest, HintBoxByRoom) {
    // The two tables are indexed differently: help_box_texts by the room number itself,
    // continent_hints from 1 at the first continent room. Entry 12 therefore belongs to room 2212.
    t.s.help_box_texts[0] = "room nought";
    // The marker \e splits the text into two lines of the box, and the blanks around it are
    // dropped.
    t.s.help_box_texts[75] = "first line \\e second line";
    t.s.continent_hints[12] = "the lake";
    struct Case {
        int room;
        const char* caption;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {0, "Thornvale PC: Help Box", {"room nought"}},
        {75, "Thornvale PC: Help Box", {"first line", "second line"}},
        {76, "Help dialogue error", {"NO HELP: No help is available for this room"}},
        {2212, "Thornvale PC: Help Box", {"the lake"}},
        {2221, "Help dialogue error", {"NO HELP: No help is available for this room"}},
    };
    for (const Case& c : cases) {
        t.con.clear_transcript();
        t.s.current_room = static_cast<int16_t>(c.room);
        run_with_keys(t, "hint", "");
        // Caption and lines are compared as one block, so a line missing, out of order or with
        // something between fails the case.
        std::string want = "[" + std::string(c.caption) + "]\n";
        for (const auto& l : c.lines) want += l + "\n";
        EXPECT_NE(said().find(want), std::string::npos) << "room " << c.room << ":\n" << said();
    }
}

TEST(HelpContent, EveryRoomThatCanAskForAHintHasOne) {
    TestGame t;
    // The world files must be in memory before read_start_up_files runs, because the tables
    // checked below are filled from them.
    use_game_dir(t.files);
    set_start_values(t.game);
    read_start_up_files(t.game);
    for (int room = 1; room <= kLastHintRoom; ++room)
        EXPECT_FALSE(t.s.help_box_texts[static_cast<size_t>(room)].empty()) << "room " << room;
    // Continent hints are numbered from 1, hence the + 1: the first continent room uses entry 1,
    // not entry 0.
    for (int room = kFirstContinentRoom; room <= kLastContinentRoom; ++room)
        EXPECT_FALSE(t.s.continent_hints[static_cast<size_t>(room - kFirstContinentRoom + 1)].empty()) << room;
    // One table serves two lists: entries 1 to 20 are version notes, and 21 to 30 are the lines
    // that "alias how" prints.
    for (int i = 1; i <= 20; ++i) EXPECT_FALSE(t.s.help_notes[static_cast<size_t>(i)].empty()) << "version note " << i;
    for (int i = 21; i <= 30; ++i) EXPECT_FALSE(t.s.help_notes[static_cast<size_t>(i)].empty()) << "alias " << i;
    for (int i = 63; i <= 81; ++i) EXPECT_FALSE(t.s.alias_texts[static_cast<size_t>(i)].empty()) << "fhelp " << i;
}

// A room with a puzzle gets a hint that names what solves it (or what to avoid), in the box
// that "hint" shows there.
TEST(HelpContent, EachPuzzleRoomsHintNamesItsWay) {
    TestGame t;
    use_game_dir(t.files);
    set_start_values(t.game);
    read_start_up_files(t.game);
    struct Case {
        int room;
        const char* named;
    };
    // A room stands here more than once when its hint must name several things, as room 7 does
    // with "unlock door" and "touch me". The rows are checked independently.
    const Case cases[] = {
        {1, "play"},                 {5, "examine barn"},       {6, "examine hole"},
        {7, "unlock door"},          {7, "touch me"},           {9, "learn"},
        {10, "read board"},          {10, "history"},           {11, "tame pegasus"},
        {14, "light torch"},         {27, "examine ladder"},    {35, "examine bridge"},
        {36, "examine statue"},      {37, "examine tables"},    {38, "read sign"},
        {2206, "get staff"},         {56, "yes"},               {57, "catch nap"},
        {58, "sense presence"},      {63, "read sign"},        {71, "give steak to wolf"},
        {2201, "list"},              {2204, "get bolt"},        {2207, "trade wares"},
        {2209, "pray"},              {2210, "enter fireplace"}, {2212, "use orb"},
        {2213, "put water in bowl"}, {2213, "eat bowl"},        {2214, "greet bard"},
        {2214, "kill mordimar"},     {2215, "examine boat"},    {2220, "search"},
    };
    for (const Case& c : cases) {
        t.con.clear_transcript();
        t.s.current_room = static_cast<int16_t>(c.room);
        // Calling the command directly, without the turn loop, keeps the prompt and room text out
        // of the transcript. The next check relies on that, as it wants the box at the very start.
        EXPECT_EQ(hint_command(t.game), Flow::EndTurn);
        const std::string box = t.con.text();
        EXPECT_EQ(box.rfind("[Thornvale PC: Help Box]", 0), 0u) << "room " << c.room << ":\n" << box;
        // The quotes are part of the search, so a short command such as 'list' is not found inside
        // an ordinary word like "listen".
        EXPECT_NE(box.find(std::string("'") + c.named + "'"), std::string::npos)
            << "room " << c.room << " should name '" << c.named << "':\n" << box;
    }
}

TEST_F(HelpTest, AliasListOnlyInTheChurchAndFaldorsHelpInTheCurrentColour) {
    for (int i = 21; i <= 30; ++i) t.s.help_notes[static_cast<size_t>(i)] = "alias" + std::to_string(i);
    run_with_keys(t, "alias how", "");
    EXPECT_NE(said().find("You are not in the village church!"), std::string::npos);
    // Room 9 is the church. The same line was refused in room 2201, so the room alone makes the
    // difference.
    t.s.current_room = 9;
    run_with_keys(t, "alias how", "");
    EXPECT_NE(said().find("==Alias=============Emulates"), std::string::npos);
    EXPECT_NE(said().find("alias21\n"), std::string::npos);
    EXPECT_NE(said().find("alias30\n"), std::string::npos);

    t.s.alias_texts[63] = "first faldor line";
    t.s.alias_texts[81] = "last faldor line";
    t.s.text_colour = 11;
    run_with_keys(t, "fhelp", "");
    // The colour belongs to a run of text, so the check looks for the run that holds exactly this
    // line and compares its foreground with the 11 set above.
    bool found = false;
    for (const TextRun& r : t.con.runs())
        if (r.text == "last faldor line") found = r.fg == 11;
    EXPECT_TRUE(found);
}

TEST_F(HelpTest, GuildScreenEnterGoesBackAnyOtherKeyEndsTheGame) {
    // Enter brings the game back to a turn start, which is why the same game can take the second
    // command and be ended by "q".
    EXPECT_EQ(run_with_keys(t, "guild help", "\r"), Flow::TurnStart);
    EXPECT_NE(said().find("THE GUILD OF SKILLS"), std::string::npos);
    EXPECT_EQ(run_with_keys(t, "guild help", "q"), Flow::Exit);
}

// --- kill history and combat log ---

namespace {

// Sets up the record tests: the player stands in room 10, the guild, object 41 is a creature
// already dead, and object 60 is an item. The tests call the record functions directly instead of
// fighting.
struct ScoresTest : ::testing::Test {
    TestGame t;
    void SetUp() override {
        set_start_values(t.game);
        place_player(t, 10);
        t.s.calendar_frozen = 1;
        // These seconds since midnight, 50531, appear in the log as 14:02:11, so whole log lines
        // can be compared.
        t.clock.set(14 * 3600 + 2 * 60 + 11);
        t.s.object_name[41] = "Orc";
        t.s.object_hit_points[41] = 0;
        t.s.object_location[41] = loc::kDead;
        t.s.object_name[60] = "slingshot";
    }
    std::string said() const { return t.con.text(); }
    // Looks before indexing, because operator[] would add an empty entry and a later exists check
    // could then find a file that the game did not write.
    std::string file(const std::string& n) { return t.files.files.count(n) ? t.files.files[n] : std::string(); }
};

}  // namespace

TEST_F(ScoresTest, KillWritesTheLogAndTheHistoryAndHistoryListsIt) {
    // As the fight does: the tally first, then the records.
    auto kill = [&](int roll) {
        t.s.kill_history[41] = static_cast<int16_t>(t.s.kill_history[41] + 1);
        // The roll picks the verb of the log line: 4 gives "slain" here and 1 gives "dismantled".
        t.rng.push({roll});
        record_kill(t.game, 41);
    };
    kill(4);
    EXPECT_EQ(file("Tester.log"), "Orc was slain by Tester at 14:02:11.\r\n");
    const std::string his = file("Tester.his");
    // The history has one line for each object from 7 to 500, which makes 494. Object n is at
    // index n - 7, so the Orc, 41, is at index 34.
    EXPECT_EQ(split_lines(his).size(), 494u);
    EXPECT_EQ(split_lines(his)[41 - 7], " 1 ");
    EXPECT_EQ(t.s.kill_history[41], 1);

    kill(1);
    EXPECT_EQ(split_lines(file("Tester.log")).back(), "Orc was dismantled by Tester at 14:02:11.");
    // In the expected line the name part takes 11 columns and 35 - 12 = 23 blanks fill it to 34,
    // so the count's leading blank stands at column 35.
    run_with_keys(t, "history", "");
    // One line for the creature, with its count at column 35.
    EXPECT_NE(said().find(" 1 >Orc    " + std::string(35 - 12, ' ') + " 2  times\n"), std::string::npos) << said();
    EXPECT_EQ(said().find("No conquests."), std::string::npos);
}

TEST_F(ScoresTest, HistoryListsOnlyConquerableCreaturesAndOnlyInTheGuild) {
    t.s.kill_history[60] = 3;  // the slingshot: an item, never a conquest
    run_with_keys(t, "history", "");
    EXPECT_NE(said().find("No conquests."), std::string::npos);
    // Outside the guild the line goes on down the chain: no list, no history file written.
    t.con.clear_transcript();
    // The first history command may have left this file. With it erased, the last check can find
    // just what the second command wrote.
    t.files.files.erase("Tester.his");
    t.s.current_room = 11;
    run_with_keys(t, "history", "");
    EXPECT_EQ(said().find("No conquests."), std::string::npos);
    EXPECT_FALSE(t.files.exists("Tester.his"));
}

TEST_F(ScoresTest, DeathIsLoggedOnlyWhenALogExistsAndHasRoom) {
    record_death(t.game, 41);
    EXPECT_FALSE(t.files.exists("Tester.log"));  // no log yet: nothing written
    t.files.files["Tester.log"] = "";
    record_death(t.game, 41);
    EXPECT_FALSE(t.files.exists("Tester.log"));  // an empty one is deleted

    // A kill creates the log that the empty one's deletion took away, and the death after it then
    // has a file to be added to.
    t.rng.push({5});
    record_kill(t.game, 41);
    t.rng.push({3});
    record_death(t.game, 41);
    EXPECT_EQ(split_lines(file("Tester.log")).back(), "Tester was pulverized by Orc at 14:02:11.");

    // With 331 entries the log is past the limit of 330 for deaths, so the file must stay
    // unchanged to the byte.
    std::string full;
    for (int i = 0; i < 331; ++i) full += "x was slain by y at 01:00:00.\r\n";
    t.files.files["Tester.log"] = full;
    record_death(t.game, 41);
    EXPECT_EQ(file("Tester.log"), full);
}

// A death counts the log's entries once and keeps the count up as kills and deaths add
// to it; a log changed outside the game is counted again.
TEST_F(ScoresTest, DeathKeepsTheLogCountUpAndCountsAChangedLogAgain) {
    // Starts one below the limit: the first death makes 330, and the kill makes 331 because kills
    // are added without regard to the limit that stops the second death.
    std::string log;
    for (int i = 0; i < 329; ++i) log += "x was slain by y at 01:00:00.\r\n";
    t.files.files["Tester.log"] = log;
    t.rng.push({1, 1, 1});
    record_death(t.game, 41);  // 329 entries: room for one more
    record_kill(t.game, 41);   // 331
    record_death(t.game, 41);  // 331 > 330: not logged
    EXPECT_EQ(split_lines(file("Tester.log")).size(), 331u);

    // The remembered count of 331 would refuse this death. Counting the new file gives 2, and the
    // added entry makes 3.
    t.files.files["Tester.log"] = "a\r\nb\r\n";  // a smaller log put in its place
    record_death(t.game, 41);
    EXPECT_EQ(split_lines(file("Tester.log")).size(), 3u);
}

TEST_F(ScoresTest, ViewLogsPagesAndStopsAt330) {
    run_with_keys(t, "view logs", "");
    EXPECT_NE(said().find("You are not in the main tavern!"), std::string::npos);
    // Room 1 is the main tavern, so the room no longer stands in the way and the refusal now comes
    // from having no kill in this run.
    t.s.current_room = 1;
    run_with_keys(t, "view logs", "");
    EXPECT_NE(said().find("THOR notes you must have a kill this run to view logs."), std::string::npos);

    std::string log;
    // Ten entries more than the viewer shows, so it must stop at 330 with its message instead of
    // reaching the end.
    for (int i = 1; i <= 340; ++i) log += "entry " + std::to_string(i) + "\r\n";
    t.files.files["Tester.log"] = log;
    t.s.kills_this_run = 1;
    t.con.clear_transcript();
    run_with_keys(t, "view logs", std::string(20, 'x'));
    EXPECT_NE(said().find("entry 330\n"), std::string::npos);
    EXPECT_EQ(said().find("entry 331\n"), std::string::npos);
    EXPECT_NE(said().find("Maximum data reached (330 entries).\nAction stopped.\n"), std::string::npos);
    EXPECT_EQ(count(said(), "<More>"), 20u);
}

TEST_F(ScoresTest, PostLoadWritesAMissingHistoryAndReadsAnExistingOne) {
    // No history file exists yet, so the count in memory is what gets written. Further down a file
    // exists, and its 0 replaces this 7.
    t.s.kill_history[41] = 7;
    prepare_kill_history(t.game);
    EXPECT_EQ(split_lines(file("Tester.his"))[41 - 7], " 7 ");

    std::string his;
    // Builds a complete history from object 7 on, with a good count for 50 and a line that is no
    // number for 51. The bad line must read as 0 without spoiling the count before it.
    for (int n = 7; n <= 500; ++n) his += n == 50 ? " 4 \r\n" : n == 51 ? "junk\r\n" : " 0 \r\n";
    t.files.files["Tester.his"] = his;
    prepare_kill_history(t.game);
    EXPECT_EQ(t.s.kill_history[41], 0);
    EXPECT_EQ(t.s.kill_history[50], 4);
    EXPECT_EQ(t.s.kill_history[51], 0);
    EXPECT_NE(said().find("unreadable"), std::string::npos);
    EXPECT_EQ(file("Tester.his"), his);  // a damaged file is reported, not overwritten
}

// --- score files ---

TEST_F(ScoresTest, HighScoreIsReplacedOnlyByMoreKillsAndTheLastScoreAlways) {
    struct Case {
        int stored_kills, kills;
        bool replaced;
    };
    // The player has 6 kills throughout, against a record of 5, 6 and 7. The middle case shows
    // that a tie keeps the old record.
    const Case cases[] = {{5, 6, true}, {6, 6, false}, {7, 6, false}};
    for (const Case& c : cases) {
        // A new game for each case, so files and messages from the case before cannot satisfy the
        // checks.
        TestGame u;
        place_player(u, 10);
        u.s.kills = static_cast<int16_t>(c.kills);
        u.s.level = 9;
        write_high_score(u.game, {"Alvhild", static_cast<int16_t>(c.stored_kills), 12});
        const std::string before = u.files.files["hiscore.dat"];
        EXPECT_EQ(write_score_files(u.game), Flow::Exit);
        const std::string after = u.files.files["hiscore.dat"];
        if (c.replaced) {
            EXPECT_EQ(after, "Tester\r\n" + number_line(c.kills) + number_line(9));
            EXPECT_NE(u.con.text().find("You achieved a new high score! Recording..."), std::string::npos);
        } else {
            EXPECT_EQ(after, before);
        }
        // The last score is written whether or not the record fell. Its order differs from
        // hiscore.dat: the kills come first, then the name.
        EXPECT_EQ(u.files.files["score.dat"], number_line(c.kills) + "Tester\r\n");
        EXPECT_NE(u.con.text().find("Have a nice day!"), std::string::npos);
    }
}

TEST_F(ScoresTest, MissingScoreFilesAreCreatedAndDamagedOnesNamed) {
    t.s.level = 3;
    run_with_keys(t, "hiscore", "");
    EXPECT_TRUE(t.files.exists("hiscore.dat"));
    EXPECT_TRUE(t.files.exists("score.dat"));
    // With no file to read, the record starts as Nobody with 0 kills at level 0. Since that level
    // is 0, the "Level: 3" looked for next must come from the last known stats.
    EXPECT_NE(said().find("Last high score: Nobody\nKills: 0 \nLevel: 0 \n\nThe last known stats:\n"),
              std::string::npos) << said();
    // The level shown is the current character's.
    EXPECT_NE(said().find("Level: 3 \n"), std::string::npos);

    // The second line should hold the kills as a number. The command must name the file, leave it
    // as it is and let the turn go on.
    t.files.files["hiscore.dat"] = "Alvhild\r\nlots\r\n";
    t.con.clear_transcript();
    EXPECT_EQ(run_with_keys(t, "hiscore", ""), Flow::TurnStart);
    EXPECT_NE(said().find("hiscore.dat"), std::string::npos);
    EXPECT_EQ(t.files.files["hiscore.dat"], "Alvhild\r\nlots\r\n");

    // Quitting still keeps the last score when the high score cannot be read.
    t.s.kills = 2;
    EXPECT_EQ(write_score_files(t.game), Flow::Exit);
    EXPECT_EQ(t.files.files["score.dat"], number_line(2) + "Tester\r\n");
    EXPECT_EQ(t.files.files["hiscore.dat"], "Alvhild\r\nlots\r\n");
}

// --- colours ---

TEST(Colours, ChoicesRestartsAndDefault) {
    struct Case {
        const char* keys;
        int background, text;
    };
    // The keys are read singly: "3y5y" chooses background 3, confirms it, chooses text 5 and
    // confirms that. In the third case the second 3 equals the background, so both questions start
    // over and "1y2y" answers them.
    const Case cases[] = {
        {"3y5y", 3, 5},
        {"ay7y", 0, 7},       // a letter is background 0, accepted
        {"3y3" "1y2y", 1, 2},  // same colours: start over
        {"4yd" "y", 4, 15},    // "d" is the default white
        {"5n" "2y6n8y", 2, 8}, // "n" to the background: it is 0 and asked again; "n" to the text: asked again
    };
    for (const Case& c : cases) {
        TestGame t;
        set_start_values(t.game);
        place_player(t, 2201);
        t.con.feed(c.keys);
        colors_command(t.game);
        // The two adjacent literals of that case are joined into one string, which is what this
        // comparison matches.
        if (std::string(c.keys) == "3y31y2y") {
            EXPECT_NE(t.con.text().find("Colors cannot be the same..."), std::string::npos);
        }
        EXPECT_EQ(t.s.background_colour, c.background) << c.keys;
        EXPECT_EQ(t.s.text_colour, c.text) << c.keys;
    }
}

TEST(Colours, SurviveASaveAndALoad) {
    PersistGame t;
    make_player(t, "Painter", "brush");
    t.con.feed("6y2y");
    colors_command(t.game);
    write_character(t);
    PersistGame u;
    // The second game gets nothing but the files, so the colours it shows after loading must have
    // come from the saved character.
    u.files.files = t.files.files;
    EXPECT_EQ(load(u, "Painter", "brush"), Flow::PostLoad);
    EXPECT_EQ(u.s.background_colour, 6);
    EXPECT_EQ(u.s.text_colour, 2);
}
