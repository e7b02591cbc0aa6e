// The text stream (what --headless, --plain and transcripts carry) and the key recordings.
#include <gtest/gtest.h>

#include <functional>

#include "shell/cp437.h"
#include "shell/headless_console.h"
#include "shell/key_record.h"
#include "shell/stored_screen.h"

namespace ostrel {
namespace {

// A console's keys typed from a string, until it runs out.
HeadlessConsole::ByteSource typed(std::string keys) {
    return [keys = std::move(keys), at = size_t{0}]() mutable {
        return at < keys.size() ? static_cast<unsigned char>(keys[at++]) : -1;
    };
}

TEST(TextStream, CarriesWhatTheScreenShowsOnceInReadingOrder) {
    struct Case {
        const char* what;
        std::function<void(Console&)> draw;
        std::string text;
    };
    const uint16_t label = make_attr(14, 0);
    const Case cases[] = {
        {"a text laid out for the screen: the blanks that fill a row are its line break",
         [](Console& c) {
             c.say(std::string(70, 'a') + std::string(10, ' ') + "next row", 15);
             c.put("> ", 7);
             c.say(std::string(70, 'b') + std::string(6, ' ') + "same row", 15);
         },
         std::string(70, 'a') + "\nnext row\n> " + std::string(70, 'b') + std::string(6, ' ') + "same row\n"},
        {"a label written into the cursor's row",
         [&](Console& c) {
             c.say("Exits: <south.>", 15);
             c.print_at(c.screen().cursor_row(), 1, std::string(11, ' '), label);
             c.print_at(c.screen().cursor_row(), 1, "< Friends >", label);
             c.newline();
             c.say("Faldor is here.", 11);
         },
         "Exits: <south.>\n< Friends >\nFaldor is here.\n"},
        {"text in its background colour, and its line",
         [](Console& c) {
             c.say("before", 15);
             c.color(0, 0);
             c.say("You wear the cloak.", 0);
             c.say("You wear the helm.", 0);
             c.color(15, 0);
             c.say("after", 15);
         },
         "before\nafter\n"},
        {"fixed cells that change nothing visible",
         [](Console& c) {
             for (int colour : {0, 8, 7, 15}) c.print_at(12, 25, "The end.", static_cast<uint16_t>(colour));
             for (int colour : {7, 8, 0}) c.print_at(12, 25, "T", static_cast<uint16_t>(colour));
             c.print_at(12, 25, "        ", 0);
         },
         "The end."},
        {"cells redrawn every turn are left out",
         [](Console& c) {
             c.print_at(1, 1, "Ostrel Road - 12:00:00", make_attr(15, 4), false);
             c.say("text", 15);
         },
         "text\n"},
        {"places further along the row stay on it",
         [](Console& c) {
             c.locate(1, 4);
             c.put("    (1)", 11);
             c.locate(13, 4);
             c.put("Alvhild", 15);
             c.locate(29, 4);
             c.put("12", 15);
             c.locate(1, 5);
             c.put("    (2)", 11);
         },
         "    (1)     Alvhild         12\n    (2)"},
        {"a place back along the row, or on another row, starts a line",
         [](Console& c) {
             c.locate(10, 3);
             c.put("right", 15);
             c.locate(1, 3);
             c.put("left", 15);
             c.locate(1, 9);
             c.put("below", 15);
         },
         "right\nleft\nbelow"},
        {"a full row and the text after it are two rows, and two lines",
         [](Console& c) {
             c.locate(1, 3);
             c.put(std::string(77, 'a') + "   ", 12);
             c.put("enter.", 12);
             c.locate(1, 5);
             c.put(std::string(80, 'b'), 12);
             c.locate(1, 6);
             c.put("(1)", 12);
         },
         std::string(77, 'a') + "   \nenter.\n" + std::string(80, 'b') + "\n(1)"},
        {"one long text that wraps stays one line",
         [](Console& c) { c.put(std::string(100, 'c'), 12); },
         std::string(100, 'c')},
        {"a cleared screen starts a line",
         [](Console& c) {
             c.put("Saved game? <y/n>:", 15);
             c.cls();
             c.put("Enter name: ", 15);
         },
         "Saved game? <y/n>:\nEnter name: "},
    };
    for (const auto& c : cases) {
        HeadlessConsole con("");
        c.draw(con);
        EXPECT_EQ(con.text(), c.text) << c.what;
    }
}

// What a reader gets ends no line with blanks; blanks between texts stay, and a terminal
// the player types at gets the blanks before the typing.
TEST(TextStream, NoLineAReaderGetsEndsWithBlanks) {
    for (bool live : {false, true}) {
        std::string out;
        HeadlessConsole::Options opt;
        opt.live_echo = live;
        HeadlessConsole con(typed("y\n\n"), [&](std::string_view t) { out += t; }, opt);
        con.say("Enable autosave? (y/n): ", 15);
        con.put("a  ", 15);
        con.put("   ", 15);
        con.say("b", 15);
        con.put("Name: ", 15);
        EXPECT_EQ(con.read_line(), "y");
        con.put("Again: ", 15);
        EXPECT_EQ(con.read_line(), "");
        con.stream().flush();
        EXPECT_EQ(out, live ? "Enable autosave? (y/n):\na     b\nName: y\nAgain: \n"
                            : "Enable autosave? (y/n):\na     b\nName: y\nAgain:\n")
            << (live ? "live" : "piped");
    }
}

// Rules and frames drawn with characters are kept in the coloured runs (the screen's
// record) but say nothing to a reader; a framed line reads without its sides.
TEST(TextStream, ReadersAreNotGivenRulesAndFrames) {
    std::string out;
    HeadlessConsole con([] { return -1; }, [&](std::string_view t) { out += t; }, {});
    con.say("+--------------+", 11);
    con.say("|  Welcome!    |", 11);
    con.say("+--------------+", 11);
    con.print(std::string(80, '_'));
    con.print("This color means valid in all rooms.");
    con.newline();
    con.print_at(20, 1, "\xC9\xCD\xCD\xBB", make_attr(14, 1));
    con.print_at(21, 1, "\xBA  \xBA", make_attr(14, 1));
    con.print_at(22, 1, "\xBA \xBA", make_attr(14, 1));
    con.locate(1, 23);
    con.say("Exits: <south.>", 15);
    con.stream().flush();
    EXPECT_EQ(out, "Welcome!\nThis color means valid in all rooms.\nExits: <south.>\n");
}

// A rule between the words of a line is left out, and the words stay apart.
TEST(TextStream, ARuleBetweenWordsLeavesThemApart) {
    std::string out;
    HeadlessConsole con([] { return -1; }, [&](std::string_view t) { out += t; }, {});
    con.put("==", 12);
    con.put("Alias", 15);
    con.put("=============", 12);
    con.put("Emulates", 15);
    con.say("================================", 12);
    con.put("left", 15);
    con.put("+-----+", 11);
    con.say("right", 15);
    con.stream().flush();
    EXPECT_EQ(out, "==Alias Emulates\nleft right\n");
}

TEST(TextStream, AnswersFollowTheirQuestionOnItsRow) {
    HeadlessConsole con("Demo\nsecret\n");
    con.locate(1, 2);
    con.print("Enter saved character's name: ");
    EXPECT_EQ(con.read_line(), "Demo");
    con.locate(1, 3);
    con.put("Enter password:", 15);
    con.locate(17, 3);
    EXPECT_EQ(con.read_secret(), "secret");
    EXPECT_EQ(con.text(), "Enter saved character's name: Demo\nEnter password: ******\n");
}

// Sinks get the stream as UTF-8; a live sink (a terminal the player types at) has seen the
// typing key by key and does not get the finished line again.
TEST(TextStream, LiveSinksGetTypingAsItHappens) {
    std::string out;
    HeadlessConsole::Options opt;
    opt.keep_transcript = false;
    opt.live_echo = true;
    HeadlessConsole con(typed("lok\x1b[Do\npw\n"), [&](std::string_view t) { out += t; }, opt);
    con.put(">", 7);
    EXPECT_EQ(con.read_line(), "look");
    con.put("\x82", 7);  // a code page 437 letter
    EXPECT_EQ(con.read_secret(), "pw");
    con.stream().flush();
    EXPECT_EQ(out, ">lok\b\b\blook\bk\n\xC3\xA9**\n");
}

// The sinks are given what was said when the game is about to wait (for a key read or
// polled, through a pause the player sits out) and when the console closes, however the
// program ends: a turn's text in one write, never a piece at a time.
TEST(TextStream, SinksAreGivenTheTextBeforeEveryWaitAndAtTheEnd) {
    struct Case {
        const char* what;
        std::string keys;
        std::function<void(HeadlessConsole&)> wait;  // nullptr: the console just closes
        std::string after;                          // what the wait itself adds
    };
    const Case cases[] = {
        {"a key read", "n", [](HeadlessConsole& c) { c.wait_key(); }, ""},
        {"a key polled", "n", [](HeadlessConsole& c) { c.poll_key(); }, ""},
        {"a line read", "n\n", [](HeadlessConsole& c) { EXPECT_EQ(c.read_line(), "n"); }, "n\n"},
        {"a pause", "", [](HeadlessConsole& c) { c.pause(1); }, ""},
        {"keys that run out", "", [](HeadlessConsole& c) { EXPECT_THROW(c.read_line(), InputExhausted); }, ""},
        {"the console closed", "", nullptr, ""},
    };
    const std::string said = "You are in the tavern.\nExits: <south.>\n>";
    for (const auto& c : cases) {
        std::vector<std::string> writes;
        std::string at_wait = "(no wait)";
        auto joined = [&] {
            std::string all;
            for (const auto& w : writes) all += w;
            return all;
        };
        size_t at = 0;
        HeadlessConsole::Options opt;
        opt.keep_transcript = false;
        opt.real_pauses = true;
        opt.flush = [&] { at_wait = joined(); };
        {
            HeadlessConsole con(
                [&] {
                    if (at == 0) at_wait = joined();
                    return at < c.keys.size() ? static_cast<unsigned char>(c.keys[at++]) : -1;
                },
                [&](std::string_view t) { writes.emplace_back(t); }, opt);
            con.say("You are in the tavern.", 15);
            con.put("Exits: ", 7);
            con.put("<south.", 14);
            con.say(">", 6);
            con.put(">", 7);
            EXPECT_TRUE(writes.empty()) << c.what;
            if (c.wait) {
                c.wait(con);
                EXPECT_EQ(at_wait, said) << c.what;
                EXPECT_EQ(writes.size(), 1u) << c.what;
            }
        }
        EXPECT_EQ(joined(), said + c.after) << c.what;
    }
}

// Code page 437 shows a glyph for the line break's byte: a reader gets the glyph in its
// place, not a line break.
TEST(TextStream, TheLineBreaksByteInACellReadsAsItsGlyph) {
    std::string out;
    HeadlessConsole con([] { return -1; }, [&](std::string_view t) { out += t; }, {});
    con.say("before", 15);
    con.print_at(5, 1, "a\nb", make_attr(15, 0));
    con.say("after", 15);
    con.stream().flush();
    EXPECT_EQ(out, "before\na\xE2\x97\x99" "b\nafter\n");
}

// A stored screen reads as its words: frames, rules, shades and letter art drawn with
// characters are left out, a word spaced out for show reads as the word.
TEST(TextStream, StoredScreensReadAsTheirWords) {
    struct Case {
        const char* row;
        const char* reads;  // nullptr: left out
    };
    const Case cases[] = {
        {"                        \xC9\xCD\xCD\xCD\xCD\xCD\xCD\xBB    ", nullptr},
        {"                        \xBA   PRESS ANY KEY TO BEGIN!    \xBA", "PRESS ANY KEY TO BEGIN!"},
        {"                    \xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0", nullptr},
        {"      ####   ####  #####  ####   #####  #          ####", nullptr},
        {"     #    # #        #    #   #  #      #          #   #", nullptr},
        {"                             O S T R E L   R O A D", "OSTREL ROAD"},
        {"  get <item>        drop <item>", "get <item>        drop <item>"},
        {"  a b  c d", "a b  c d"},
        {"  Version 18.00  -  Aug 2, 2001", "Version 18.00  -  Aug 2, 2001"},
        {"", nullptr},
    };
    for (const auto& c : cases) {
        const std::vector<std::string> read = readable_rows({c.row});
        if (c.reads)
            EXPECT_EQ(read, std::vector<std::string>{c.reads}) << c.row;
        else
            EXPECT_TRUE(read.empty()) << c.row;
    }
}

TEST(TextStream, AStoredScreenShownAgainIsReadOnce) {
    std::vector<Cell> cells(kCols * kRows, Cell{' ', 7});
    for (int i = 0; i < 7; ++i) cells[2 * kCols + 10 + i].ch = static_cast<uint8_t>("Loading"[i]);
    const std::string image = encode_stored_screen(cells);
    HeadlessConsole con("");
    con.show_image(image);
    con.cls();
    con.show_image(image);
    EXPECT_EQ(con.text(), "Loading\n");
    con.say("Done.", 15);
    con.show_image(image);
    EXPECT_EQ(con.text(), "Loading\nDone.\nLoading\n");
    // A screen with a reading of its own reads that.
    con.say("Next.", 15);
    con.clear_transcript();
    con.show_image(image, "Ostrel Road\nPRESS ANY KEY TO BEGIN!");
    EXPECT_EQ(con.text(), "Ostrel Road\nPRESS ANY KEY TO BEGIN!\n");
}

// Plain ASCII goes to a sink as it is and anything else as UTF-8, wherever in a piece the
// one byte that is not plain ASCII stands (the check reads several bytes at a time).
TEST(TextStream, SinksGetUtf8WhereverTheFirstNonAsciiByteStands) {
    for (const unsigned char odd : {0x01, 0x1F, 0x7F, 0x80, 0x82, 0xFF}) {
        for (size_t len = 1; len <= 19; ++len) {
            for (size_t at = 0; at < len; ++at) {
                std::string piece(len, 'a');
                piece[at] = static_cast<char>(odd);
                std::string out;
                TextStream stream;
                stream.add_sink([&](std::string_view t) { out += t; });
                stream.text(piece, 7, 0, 1, 1, 1, 1 + static_cast<int>(len));
                stream.flush();
                ASSERT_EQ(out, cp437_to_utf8(piece)) << int{odd} << " at " << at << " of " << len;
            }
        }
    }
    std::string out;
    TextStream stream;
    stream.add_sink([&](std::string_view t) { out += t; });
    stream.text(" ~plain text of some length~", 7, 0, 1, 1, 1, 29);
    stream.flush();
    EXPECT_EQ(out, " ~plain text of some length~");
}

// say and put take a piece to the screen and the stream in one step each: whatever the
// piece and wherever it starts, the screen, the stream and what readers get are those of
// printing it in its colour and then breaking the line.
TEST(TextStream, SayingAPieceIsPrintingItInItsColourThenBreakingTheLine) {
    struct Console2 {
        std::string read;
        HeadlessConsole con{typed(""), [this](std::string_view t) { read += t; }, {}};
    };
    const std::string texts[] = {"", "x", "abc", "abcd", "abcde", std::string(79, 'a'), std::string(80, 'b'),
                                 std::string(81, 'c'), std::string(70, 'd') + std::string(10, ' ') + "next row",
                                 "two\nlines", "  blanks either side  ", "-----", std::string(170, 'e')};
    const std::pair<int, int> starts[] = {{1, 5}, {75, 10}, {1, 25}, {80, 25}};
    for (bool line_break : {true, false})
        for (int fg : {14, -1, 0})
            for (const auto& text : texts)
                for (auto [col, row] : starts) {
                    Console2 one, long_way;
                    for (Console2* c : {&one, &long_way}) {
                        c->con.stream().keep_runs(true);
                        c->con.say("before", 7);
                        c->con.color(7, 0);
                        c->con.locate(col, row);
                    }
                    if (line_break)
                        one.con.say(text, fg);
                    else
                        one.con.put(text, fg);
                    const int old = long_way.con.fg();
                    long_way.con.color(fg);
                    long_way.con.print(text);
                    long_way.con.color(old);
                    if (line_break) long_way.con.newline();
                    for (Console2* c : {&one, &long_way}) {
                        c->con.say("after", 12);
                        c->con.stream().flush();
                    }
                    const std::string what = (line_break ? "say \"" : "put \"") + text + "\" in " +
                                             std::to_string(fg) + " at " + std::to_string(col) + "," +
                                             std::to_string(row);
                    const Screen &a = one.con.screen(), &b = long_way.con.screen();
                    for (int r = 1; r <= kRows; ++r)
                        for (int c = 1; c <= kCols; ++c) ASSERT_EQ(a.at(r, c), b.at(r, c)) << what << " cell " << r << "," << c;
                    EXPECT_EQ(a.cursor_col(), b.cursor_col()) << what;
                    EXPECT_EQ(a.cursor_row(), b.cursor_row()) << what;
                    EXPECT_EQ(a.fg(), b.fg()) << what;
                    ASSERT_EQ(one.con.runs().size(), long_way.con.runs().size()) << what;
                    for (size_t i = 0; i < one.con.runs().size(); ++i) {
                        EXPECT_EQ(one.con.runs()[i].text, long_way.con.runs()[i].text) << what;
                        EXPECT_EQ(one.con.runs()[i].fg, long_way.con.runs()[i].fg) << what;
                    }
                    EXPECT_EQ(one.read, long_way.read) << what;
                }
}

// A key typed at the prompt is echoed into its cell alone, except in the row's last cell,
// where the cursor goes on to the next row (and the screen scrolls at the bottom).
TEST(Screen, ATypedKeyIsTheOneCharacterPrinted) {
    for (int col : {1, 78, 79, 80})
        for (int row : {3, 25}) {
            Screen one, printed;
            for (Screen* s : {&one, &printed}) {
                s->print("top line");
                s->set_color(11, 1);
                s->locate(col, row);
            }
            one.put_char('k');
            printed.print_line("k");
            for (int r = 1; r <= kRows; ++r)
                for (int c = 1; c <= kCols; ++c)
                    ASSERT_EQ(one.at(r, c), printed.at(r, c)) << "at " << col << "," << row << " cell " << r << "," << c;
            EXPECT_EQ(one.cursor_col(), printed.cursor_col());
            EXPECT_EQ(one.cursor_row(), printed.cursor_row());
        }
}

TEST(KeyRecording, KeysReadBackAsWritten) {
    const std::vector<int> keys = {'l',        'o',        'k',     kKeyLeft, 'o',        kKeyEnter, '\\', kKeyEscape,
                                   kKeyF1,     0x82,       kKeyCtrlW, kKeySecretEntry, kKeyEnter, '{', '}', kKeyUp};
    std::string text = key_recording_header("18.00 (Aug 2, 2001)", 1234);
    for (int k : keys) append_recorded_key(text, k);
    EXPECT_NE(text.find("lok\\{331}o\n\\\\"), std::string::npos) << text;
    EXPECT_NE(text.find("\\{password}\n"), std::string::npos) << text;
    std::string why;
    auto rec = parse_key_recording(text, why);
    ASSERT_TRUE(rec) << why;
    EXPECT_EQ(rec->version, "18.00 (Aug 2, 2001)");
    EXPECT_EQ(rec->seed, 1234u);
    EXPECT_EQ(rec->keys, keys);
}

TEST(KeyRecording, DamagedRecordingsAreRefusedWithTheReason) {
    struct Case { std::string text; std::string why; };
    const std::string head = "# Ostrel Road key recording\nversion 1\n";
    const Case cases[] = {
        {"", "not a key recording"},
        {"look\n", "not a key recording"},
        {head + "seed 12x\nkeys\n", "seed is not a number"},
        {head + "keys\nlook\n", "names no seed"},
        {head + "seed 1\n", "no \"keys\" line"},
        {head + "seed 1\ncolour 3\nkeys\n", "does not know"},
        {head + "seed 1\nkeys\nab\\q", "backslash"},
        {head + "seed 1\nkeys\n\\{12", "backslash"},
        {head + "seed 1\nkeys\n\\{-5}", "not a key number"},
        {head + "seed 1\nkeys\n\\{99999999999}", "not a key number"},
    };
    for (const auto& c : cases) {
        std::string why;
        EXPECT_FALSE(parse_key_recording(c.text, why)) << c.text;
        EXPECT_NE(why.find(c.why), std::string::npos) << c.text << " -> " << why;
    }
    std::string why;
    auto crlf = parse_key_recording("# Ostrel Road key recording\r\nseed 5\r\nkeys\r\nn\r\n", why);
    ASSERT_TRUE(crlf) << why;
    EXPECT_EQ(crlf->keys, (std::vector<int>{'n', kKeyEnter}));
}

// Every key the game reads reaches the recorder, but a password only as the mark that one
// was entered, and how its entry ended.
TEST(KeyRecording, TheRecorderNeverSeesAPassword) {
    HeadlessConsole con("y" "Demo\n" "de\x7fmo\n" "ab\x1b" "\x1b[A");
    std::vector<int> got;
    con.set_key_recorder([&](int k) { got.push_back(k); });
    EXPECT_EQ(con.poll_key(), 'y');
    EXPECT_EQ(con.read_line(), "Demo");
    EXPECT_EQ(con.read_secret(), "dmo");
    EXPECT_TRUE(con.edit_line({.secret = true, .escape_ends = true}).escaped);
    EXPECT_EQ(con.wait_key(), kKeyUp);
    const std::vector<int> want = {'y', 'D', 'e', 'm', 'o', kKeyEnter, kKeySecretEntry, kKeyEnter,
                                   kKeySecretEntry, kKeyEscape, kKeyUp};
    EXPECT_EQ(got, want);
}

// A replayed recording is fed as keys, not bytes: an Escape before '[' stays an Escape.
TEST(KeyRecording, ReplayedKeysAreNotDecodedAgain) {
    std::vector<int> keys = {kKeyEscape, '[', 'A', kKeyEnter};
    size_t at = 0;
    HeadlessConsole::Options opt;
    opt.decoded_keys = true;
    HeadlessConsole con([&] { return at < keys.size() ? keys[at++] : -1; }, nullptr, opt);
    for (int k : keys) EXPECT_EQ(con.wait_key(), k);
    EXPECT_THROW(con.wait_key(), InputExhausted);
}

}  // namespace
}  // namespace ostrel
