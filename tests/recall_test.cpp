#include <gtest/gtest.h>

#include "shell/hangup.h"
#include "shell/headless_console.h"
#include "shell/scrollback.h"

using namespace ostrel;

namespace {

const std::string kPgUp = "\x1b[5~", kPgDn = "\x1b[6~", kShiftPgUp = "\x1b[5;2~";

void say_lines(HeadlessConsole& con, int from, int to) {
    for (int i = from; i <= to; ++i) con.say("line " + std::to_string(i), 7);
}

}  // namespace

TEST(MessageRecall, PagesBackAndOnOverTheScreenWhichStaysAsItWas) {
    HeadlessConsole con("");
    con.keep_scrollback();
    say_lines(con, 1, 600);
    std::vector<Cell> before;
    for (int r = 1; r <= kRows; ++r)
        for (int c = 1; c <= kCols; ++c) before.push_back(con.screen().at(r, c));
    std::vector<int> recorded;
    con.set_key_recorder([&](int k) { recorded.push_back(k); });
    con.feed(kPgUp + kShiftPgUp + kPgDn + "x" + "k");
    // The key that ends the recall is its own; the game gets the next one.
    EXPECT_EQ(con.wait_key(), 'k');
    EXPECT_EQ(recorded, std::vector<int>{'k'});
    const auto& pages = con.recall_pages();
    ASSERT_EQ(pages.size(), 3u);
    // The first page is the one before the screen's 23 newest lines; each key a page.
    EXPECT_EQ(pages[0].lines.front(), "line 555");
    EXPECT_EQ(pages[0].lines.back(), "line 577");
    EXPECT_EQ(pages[1].lines.back(), "line 554");
    EXPECT_EQ(pages[2].lines.back(), "line 577");
    EXPECT_EQ(pages[0].header.substr(0, 33), "Recall: lines 555-577 of 600.  Pg");
    for (const RecallPage& p : pages) EXPECT_LE(p.header.size(), 80u);
    std::vector<Cell> after;
    for (int r = 1; r <= kRows; ++r)
        for (int c = 1; c <= kCols; ++c) after.push_back(con.screen().at(r, c));
    EXPECT_TRUE(before == after);
    EXPECT_EQ(con.text().find("Recall"), std::string::npos) << "the recall entered the text stream";
}

TEST(MessageRecall, KeepsAtLeastTheLast500LinesAndStopsAtTheOldest) {
    HeadlessConsole con("");
    con.keep_scrollback();
    say_lines(con, 1, 1500);
    std::string keys;
    for (int i = 0; i < 60; ++i) keys += kPgUp;  // far past the oldest line kept
    con.feed(keys + kPgDn + "xk");
    EXPECT_EQ(con.wait_key(), 'k');
    const auto& pages = con.recall_pages();
    ASSERT_EQ(pages.size(), 61u);  // the first PgUp opens the recall on its first page
    EXPECT_EQ(pages[58].lines.front(), "line 501");
    EXPECT_EQ(pages[59].lines.front(), "line 501");  // no further back than the oldest
    EXPECT_EQ(pages[60].lines.front(), "line 524");
}

TEST(MessageRecall, PgUpIsAnOrdinaryKeyWithNothingKeptOrInAPassword) {
    {
        HeadlessConsole con(kPgUp);
        say_lines(con, 1, 30);  // scrollback never asked for
        EXPECT_EQ(con.wait_key(), kKeyPageUp);
    }
    HeadlessConsole con(kPgUp + "ab\n");
    con.keep_scrollback();
    say_lines(con, 1, 30);
    // A password's keys are not looked at: PgUp is one of them (and not printable).
    EXPECT_EQ(con.read_secret(), "ab");
    EXPECT_TRUE(con.recall_pages().empty());
}

TEST(MessageRecall, LongLinesWrapAtTheScreensWidthCountingCharactersNotBytes) {
    Scrollback kept;
    kept.add(std::string(100, 'a') + "\n");
    std::string wide;
    for (int i = 0; i < 80; ++i) wide += "\xe2\x94\x80";  // a rule of 80 line glyphs
    kept.add(wide + "\nopen");
    ASSERT_EQ(kept.size(), 4u);
    EXPECT_EQ(kept[0], std::string(80, 'a'));
    EXPECT_EQ(kept[1], std::string(20, 'a'));
    EXPECT_EQ(kept[2], wide);
    EXPECT_EQ(kept[3], "open");
    // A page past a short history holds all of it.
    const RecallPage p = recall_page(kept, 10, 23);
    EXPECT_EQ(p.lines.size(), 4u);
}

// Text comes in pieces of any size: where a piece ends must not change the lines kept.
TEST(MessageRecall, TheLinesKeptDoNotDependOnHowTheTextWasCut) {
    const std::string text = std::string(80, 'x') + "\n" + std::string(81, 'y') + "\r\n" + "ab\bc" +
                             "\xe2\x94\x80" + std::string(79, 'z') + "w\n";
    Scrollback whole;
    whole.add(text);
    for (size_t piece : {1u, 3u, 79u, 80u, 81u}) {
        Scrollback cut;
        for (size_t i = 0; i < text.size(); i += piece) cut.add(std::string_view(text).substr(i, piece));
        ASSERT_EQ(cut.size(), whole.size()) << piece;
        for (size_t n = 0; n < whole.size(); ++n) EXPECT_EQ(cut[n], whole[n]) << piece << ", line " << n;
    }
    ASSERT_EQ(whole.size(), 5u);
    EXPECT_EQ(whole[0], std::string(80, 'x'));  // exactly the width: no empty line after it
    EXPECT_EQ(whole[1], std::string(80, 'y'));
    EXPECT_EQ(whole[2], "y");
    EXPECT_EQ(whole[3], "abc\xe2\x94\x80" + std::string(76, 'z'));
    EXPECT_EQ(whole[4], "zzzw");
}

TEST(Hangup, TheFirstKeyWaitAfterItRaisesHangupAndNoneWaitsAfter) {
    int reads = 0;
    HeadlessConsole con([&] { return ++reads == 1 ? 'a' : HeadlessConsole::kHangupByte; }, nullptr, {});
    EXPECT_EQ(con.wait_key(), 'a');
    EXPECT_THROW(con.wait_key(), Hangup);
    EXPECT_TRUE(con.hung_up());
    // From now on nobody answers: every wait ends the game as at the end of its keys.
    try {
        con.poll_key();
        FAIL() << "a poll waited after the hangup";
    } catch (const Hangup&) {
        FAIL() << "a second Hangup";
    } catch (const InputExhausted&) {
    }
    EXPECT_EQ(reads, 2);
}
