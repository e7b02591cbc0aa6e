#include <gtest/gtest.h>

#include "game_fixture.h"
#include "shell/viewport.h"

using namespace ostrel;

TEST(Viewport, AShortTerminalKeepsTheBarsAndFollowsTheCursor) {
    struct Case {
        int screen_rows, term_rows, keep_top, cursor_row, last_top;
        int pinned, top;
        const char* what;
    };
    const Case cases[] = {
        {25, 25, 2, 25, 1, 0, 1, "the screen fits: shown as it is"},
        {25, 30, 2, 25, 1, 0, 1, "a taller terminal shows all"},
        {25, 24, 2, 25, 1, 2, 4, "80 x 24: bars kept, row 3 out of view, the prompt row in view"},
        {25, 24, 2, 10, 1, 2, 3, "a cursor high up: the window starts under the bars"},
        {25, 24, 0, 25, 1, 0, 2, "no bars: the top row gives way"},
        {25, 24, 2, 1, 4, 0, 1, "the cursor on a bar's row (a cleared screen): nothing kept over it"},
        {50, 25, 2, 50, 1, 2, 28, "widescreen on 25 rows: bars kept, the window at the bottom"},
        {50, 25, 2, 30, 28, 2, 28, "the window stays put while the cursor is inside it"},
        {50, 25, 2, 12, 28, 2, 12, "the cursor above the window moves it up"},
        {50, 24, 2, 50, 1, 2, 29, "widescreen on 24 rows"},
    };
    for (const Case& c : cases) {
        const Viewport v = fit_rows(c.screen_rows, c.term_rows, c.keep_top, c.cursor_row, c.last_top);
        EXPECT_EQ(v.pinned, c.pinned) << c.what;
        EXPECT_EQ(v.top, c.top) << c.what;
        EXPECT_EQ(v.shown, std::min(c.screen_rows, c.term_rows)) << c.what;
        // The cursor's row is always on the terminal, and every terminal row shows a row
        // of the screen, none of them twice.
        ASSERT_NE(v.term_row(c.cursor_row), 0) << c.what;
        EXPECT_EQ(v.screen_row(v.term_row(c.cursor_row)), c.cursor_row) << c.what;
        int last = 0;
        for (int r = 1; r <= v.shown; ++r) {
            EXPECT_GT(v.screen_row(r), last) << c.what;
            EXPECT_LE(v.screen_row(r), c.screen_rows) << c.what;
            last = v.screen_row(r);
        }
    }
}

TEST(Viewport, TooSmallNamesBothSizesAndThePlainStream) {
    const std::string m = too_small_message(79, 24);
    EXPECT_NE(m.find("79 x 24"), std::string::npos) << m;
    EXPECT_NE(m.find("80 x 24"), std::string::npos) << m;
    EXPECT_NE(m.find("--plain"), std::string::npos) << m;
    EXPECT_LE(widescreen_short_note(24).size(), 80u);
}

TEST(Viewport, TheBarsAreKeptInViewWhileTheyStandAtTheTop) {
    TestGame t;
    use_game_dir(t.files);
    place_player(t, 2201);
    run_command(t, "look");
    // At the prompt: the preamble has just drawn the bars.
    turn_preamble(t.game);
    EXPECT_EQ(t.con.kept_top_rows(), 2);
    // Text that scrolls the screen takes the bars away with it: nothing is kept then, so
    // the text reads on without a row missing between the kept rows and the rest.
    for (int i = 0; i < 30; ++i) t.con.say("a line of a long listing", 7);
    EXPECT_EQ(t.con.kept_top_rows(), 0);
    turn_preamble(t.game);
    EXPECT_EQ(t.con.kept_top_rows(), 2);
    run_command(t, "toggle");
    turn_preamble(t.game);
    EXPECT_EQ(t.con.kept_top_rows(), 0);
    run_command(t, "toggle");
    turn_preamble(t.game);
    EXPECT_EQ(t.con.kept_top_rows(), 2);
    t.con.cls();
    EXPECT_EQ(t.con.kept_top_rows(), 0);
}
