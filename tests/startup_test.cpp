/*
 * Plays the opening of the game from scripted keys and checks the exit status, the printed text
 * and the state left behind. A test builds a TestGame, gives it the game files, queues its keys,
 * then calls run_program, or startup followed by title_sequence. The keys are fed ahead of the
 * run, so one too many or too few shifts the answers to the later screens. The last test compares
 * that walk with the direct call to prepare_world_for_load.
 */
#include <gtest/gtest.h>

#include "game_fixture.h"
#include "interp/driver.h"
#include "persist/saved_game.h"
#include "shell/startup.h"

using namespace ostrel;

namespace {

void minimal_world(TestGame& t) { use_game_dir(t.files); }

}  // namespace

TEST(Startup, MissingWorldFilesStopWithOneClearLine) {
    for (const char* missing : {"thor.dat", "ulti.dat"}) {
        // A fresh game for each name keeps the file erased in one pass from being missing in the
        // next.
        TestGame t;
        minimal_world(t);
        t.files.files.erase(missing);
        t.con.feed(" 1");
        RunResult r = run_program(t.game);
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.error.find(missing), std::string::npos) << r.error;
        EXPECT_NE(r.error.find("game directory"), std::string::npos);
    }
}

TEST(Startup, TitleMenuTogglesWidescreenFooter) {
    TestGame t;
    minimal_world(t);
    // The first key passes the opening screen, "z" switches widescreen on, "Z" switches it off
    // again, and "2" quits. The flag therefore ends at 0, and both letter cases are shown to work.
    t.con.feed(" zZ2");
    RunResult r = run_program(t.game);
    EXPECT_EQ(r.status, 0);
    const std::string out = t.con.text();
    size_t on = out.find("WIDESCREEN mode is ON ");
    // Searching from the ON message proves the order. If ON was not found, this search starts at
    // npos and fails as well.
    size_t off_again = out.find("WIDESCREEN mode is OFF", on);
    EXPECT_NE(on, std::string::npos);
    EXPECT_NE(off_again, std::string::npos);
    EXPECT_EQ(t.s.widescreen, 0);
    // "2" ends through the goodbye box with the version lines.
    EXPECT_NE(out.find("[OSTREL ROAD: Goodbye! :)]\nTHORNVALE PC\n\nThanks for playing 'Ostrel Road'!\n"),
              std::string::npos);
    EXPECT_NE(out.find("Version Number: 18.00\nVersion Date: Aug 2, 2001\n"), std::string::npos);
}

TEST(Startup, SavedGameQuestionIgnoresCapitalsAndNoReturnsToTitle) {
    TestGame t;
    minimal_world(t);
    // 88's key, "1", Space at the title, a key at the story, Enter for the framed
    // introduction, a key to leave it; then capitals, "n", and "Q" at the next title.
    t.con.feed(" 1 x\nxYNnQ");
    RunResult r = run_program(t.game);
    EXPECT_EQ(r.status, 0);
    const std::string out = t.con.text();
    size_t q = out.find("Saved game? <y/n>:");
    ASSERT_NE(q, std::string::npos);
    EXPECT_EQ(out.find("Yes", q), std::string::npos);
    size_t no = out.find("No", q);
    size_t msg = out.find("This module cannot create new characters...", q);
    size_t second_title = out.find("Press SPACEBAR to continue, 'Q' Quits...", msg);
    EXPECT_NE(no, std::string::npos);
    // A missing message would make msg npos and let this pass, but the search for the second title
    // starts at msg, so its check would then fail.
    EXPECT_LT(no, msg);
    // ...and the new player is told where characters come from.
    EXPECT_NE(out.find("\nMake one with: ostrel --new-character NAME  (or ./play --new-character NAME)\n", msg),
              std::string::npos);
    EXPECT_NE(second_title, std::string::npos);
    EXPECT_NE(out.find("[OSTREL ROAD: Goodbye! :)]", second_title), std::string::npos);
}

TEST(Startup, F1AtTheStoryEndsWithoutTheGoodbyeBox) {
    TestGame t;
    minimal_world(t);
    // The bytes after the third key are the terminal sequence for F1: Escape, "O", "P".
    t.con.feed(" 1 \x1bOP");
    RunResult r = run_program(t.game);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(t.con.text().find("Goodbye"), std::string::npos);
}

// Character creation starts from the record the title screens leave at "y"; a step added to
// one road and not the other shows here.
TEST(Startup, TheWorldPreparedForALoadIsTheOneTheTitleScreensLeave) {
    TestGame walked;
    minimal_world(walked);
    // Here "s" stands where the walk above uses Enter and a leaving key at the introduction, and
    // "y" answers the saved-game question.
    walked.con.feed(" 1 xsy");
    Flow f = startup(walked.game);
    // An ASSERT, because title_sequence needs the state that startup leaves, and the comparisons
    // below mean nothing if the walk stopped early.
    ASSERT_EQ(f, Flow::TitleSequence);
    ASSERT_EQ(title_sequence(walked.game), Flow::LoadScreen);

    TestGame direct;
    minimal_world(direct);
    prepare_world_for_load(direct.game);

    const GameState& a = walked.s;
    const GameState& b = direct.s;
    EXPECT_EQ(a.exits, b.exits);
    EXPECT_EQ(a.room_description, b.room_description);
    EXPECT_EQ(a.object_name, b.object_name);
    EXPECT_EQ(a.object_description, b.object_description);
    EXPECT_EQ(a.object_location, b.object_location);
    EXPECT_EQ(a.object_hit_points, b.object_hit_points);
    EXPECT_EQ(a.object_power, b.object_power);
    EXPECT_EQ(a.base_power, b.base_power);
    EXPECT_EQ(a.item_flag, b.item_flag);
    EXPECT_EQ(a.raw_world_lines, b.raw_world_lines);
    EXPECT_EQ(a.room_weather_mark, b.room_weather_mark);
    // Both texts get the same password, so a difference can come only from the two states.
    EXPECT_EQ(saved_game_text(a, "pw"), saved_game_text(b, "pw"));
    EXPECT_EQ(faldor_region_text(a), faldor_region_text(b));
    EXPECT_EQ(a.status_bar_mode, b.status_bar_mode);
    EXPECT_EQ(a.goodbye_text, b.goodbye_text);
    EXPECT_EQ(a.lantern_fuel, b.lantern_fuel);
}
