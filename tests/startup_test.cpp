#include <gtest/gtest.h>

#include "game_fixture.h"
#include "interp/driver.h"
#include "shell/startup.h"

using namespace ostrel;

namespace {

void minimal_world(TestGame& t) { use_game_dir(t.files); }

}  // namespace

TEST(Startup, MissingWorldFilesStopWithOneClearLine) {
    for (const char* missing : {"thor.dat", "ulti.dat"}) {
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
    t.con.feed(" zZ2");
    RunResult r = run_program(t.game);
    EXPECT_EQ(r.status, 0);
    const std::string out = t.con.text();
    size_t on = out.find("WIDESCREEN mode is ON ");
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
    EXPECT_LT(no, msg);
    EXPECT_NE(second_title, std::string::npos);
    EXPECT_NE(out.find("[OSTREL ROAD: Goodbye! :)]", second_title), std::string::npos);
}

TEST(Startup, F1AtTheStoryEndsWithoutTheGoodbyeBox) {
    TestGame t;
    minimal_world(t);
    t.con.feed(" 1 \x1bOP");
    RunResult r = run_program(t.game);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(t.con.text().find("Goodbye"), std::string::npos);
}
