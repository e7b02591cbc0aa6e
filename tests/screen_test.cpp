#include <gtest/gtest.h>

#include "common/file_error.h"
#include "shell/cp437.h"
#include "shell/headless_console.h"
#include "shell/screen_source.h"
#include "shell/stored_screen.h"
#include "persist/files.h"

using namespace ostrel;

TEST(Screen, PrintAtContinuesOnNextRowAndLeavesCursorAndColour) {
    Screen s;
    s.set_color(14, 1);
    s.locate(5, 10);
    s.print_at(3, 78, "ABCDE", 0x4F);
    EXPECT_EQ(s.at(3, 78).ch, 'A');
    EXPECT_EQ(s.at(3, 80).ch, 'C');
    EXPECT_EQ(s.at(4, 1).ch, 'D');
    EXPECT_EQ(s.at(4, 2).ch, 'E');
    EXPECT_EQ(s.at(4, 2).attr, 0x4F);
    EXPECT_EQ(s.cursor_col(), 5);
    EXPECT_EQ(s.cursor_row(), 10);
    EXPECT_EQ(s.fg(), 14);
    EXPECT_EQ(s.bg(), 1);
    // Attribute bits above the colours are kept.
    s.print_at(5, 1, "x", 335);
    EXPECT_EQ(s.at(5, 1).attr, 335);
    // Cells before the first row are passed over; the rest lands from the top left.
    s.print_at(0, 79, "ABCD", 0x1E);
    EXPECT_EQ(s.at(1, 1), (Cell{'C', 0x1E}));
    EXPECT_EQ(s.at(1, 2), (Cell{'D', 0x1E}));
    EXPECT_EQ(s.at(1, 3).ch, ' ');
}

// Cells are stored a whole word at a time: the row a scroll brings in is blank in the
// colours of the moment, and printed text carries its own.
TEST(Screen, ScrolledInRowIsBlankInTheCurrentColours) {
    Screen s;
    s.print(std::string(80, '#'));
    s.set_color(14, 4);
    for (int i = 0; i < 30; ++i) s.print("\n");
    for (int c = 1; c <= 80; ++c) ASSERT_EQ(s.at(25, c), (Cell{' ', make_attr(14, 4)})) << "column " << c;
    s.print("\xB0z");
    EXPECT_EQ(s.at(25, 1), (Cell{0xB0, make_attr(14, 4)}));
    EXPECT_EQ(s.at(25, 2), (Cell{'z', make_attr(14, 4)}));
}

TEST(Screen, PrintAtEmptyTextChangesNothing) {
    Screen s;
    s.print("hello");
    auto before = s.version();
    Cell c = s.at(1, 1);
    s.print_at(1, 1, "", 0x4F);
    EXPECT_EQ(s.at(1, 1), c);
    EXPECT_EQ(s.version(), before);
}

TEST(Screen, ScrollsWholeScreenAndBarsAreDrawnOverTheTop) {
    Screen s;
    for (int i = 1; i <= 30; ++i) s.print("line " + std::to_string(i) + "\n");
    // 30 lines and a final line break on 25 rows: line 30 sits on row 24, row 25 empty.
    EXPECT_EQ(s.row_text(24).substr(0, 7), "line 30");
    EXPECT_EQ(s.row_text(1).substr(0, 7), "line 7 ");
    s.print_at(1, 1, std::string(80, ' '), 335);
    s.print_at(2, 1, std::string(80, ' '), 95);
    EXPECT_EQ(s.row_text(3).substr(0, 7), "line 9 ");  // the text below is not moved
    EXPECT_EQ(s.at(1, 1).attr, 335);
}

// Scrolling turns the rows without moving them; every way of reaching a cell must see the
// rows in screen order however far they have turned.
TEST(Screen, ScrolledRowsStayInOrderForEveryAccess) {
    Screen s;
    for (int i = 1; i <= 40; ++i) s.print("row " + std::to_string(i) + "\n");  // 16 scrolls
    s.print_at(25, 78, "abcdef", 7);  // runs off the bottom: the last three cells are dropped
    EXPECT_EQ(s.row_text(25).substr(77), "abc");
    s.print_at(3, 79, "XYZ", 7);  // continues on the next row
    EXPECT_EQ(s.row_text(3).substr(78), "XY");
    EXPECT_EQ(s.row_text(4).substr(0, 7), "Zow 20 ");
    s.set_rows(50);  // the rows keep their order when the screen grows
    EXPECT_EQ(s.row_text(1).substr(0, 7), "row 17 ");
    EXPECT_EQ(s.row_text(24).substr(0, 7), "row 40 ");
    s.locate(1, 50);
    s.print("x\n");
    EXPECT_EQ(s.row_text(49).substr(0, 2), "x ");
    EXPECT_EQ(s.row_text(1).substr(0, 7), "row 18 ");
    s.cls();
    s.print("top");
    EXPECT_EQ(s.row_text(1).substr(0, 3), "top");
}

TEST(Screen, FullRowWrapsBeforeLineBreak) {
    Screen s;
    s.print(std::string(80, 'x'));
    EXPECT_EQ(s.cursor_row(), 2);
    EXPECT_EQ(s.cursor_col(), 1);
    s.print("\n");
    EXPECT_EQ(s.cursor_row(), 3);
}

TEST(Screen, WidescreenHas50Rows) {
    Screen s;
    s.set_rows(50);
    s.locate(1, 50);
    s.print("bottom");
    EXPECT_EQ(s.row_text(50).substr(0, 6), "bottom");
    s.set_rows(25);
    EXPECT_EQ(s.cursor_row(), 25);
}

// Keys as a terminal sends them.
const std::string kLeft = "\x1b[D", kRight = "\x1b[C", kArrowUp = "\x1b[A", kArrowDown = "\x1b[B", kHome = "\x1b[H",
                  kEnd = "\x1b[F", kDelete = "\x1b[3~";

TEST(LineEditor, EditingKeysGiveTheLine) {
    struct Case { std::string keys; std::string line; };
    const std::string long_input(200, 'a');
    const Case cases[] = {
        {"look\n", "look"},
        {"lok" + kLeft + "o\n", "look"},
        {long_input + "\n", std::string(128, 'a')},
        // the limit holds for characters put in the middle too
        {std::string(128, 'a') + kHome + "b\n", std::string(128, 'a')},
        {std::string(127, 'a') + kHome + "bc\n", "b" + std::string(127, 'a')},
        {"\x7f\x7f" "ab\x08" "c\n", "ac"},            // Backspace on an empty line does nothing
        {"abcd" + kLeft + kLeft + "\x7f\n", "acd"},  // Backspace in the middle
        {"abcd" + kHome + kDelete + kEnd + "e\n", "bcde"},
        {"abcd" + kEnd + kDelete + kRight + "\n", "abcd"},  // nothing after the cursor
        {"et x" + std::string("\x01") + "g\x05!\n", "get x!"},  // Ctrl-A, Ctrl-E
        {"get sword\x15look\n", "look"},                        // Ctrl-U clears the line
        {"get the  sword\x17\x17" "lamp\n", "get lamp"},       // Ctrl-W: a word and its blanks
        {"get sword" + kLeft + kLeft + "\x17\n", "get rd"},     // Ctrl-W before the cursor only
        {kLeft + kHome + "\x17\x7f" + kDelete + "x\n", "x"},    // edits on an empty line do nothing
        {std::string("g\x02\x0e" "et\t x\r", 9), "get x"},      // other control keys ignored, CR is Enter
        {"look\x1b" "x\n", "lookx"},                            // Escape does not end a command
        {kArrowUp + kArrowDown + "n\n", "n"},                             // no history outside the prompt
        {"\n", ""},
    };
    for (const auto& c : cases) {
        HeadlessConsole con(c.keys);
        EXPECT_EQ(con.read_line(), c.line) << c.keys.substr(0, 40);
        // what the screen shows is the line, and the stream carries it once
        EXPECT_EQ(con.screen().row_text(1).substr(0, c.line.size() > 80 ? 80 : c.line.size()), c.line.substr(0, 80));
        EXPECT_EQ(con.text(), c.line + "\n") << c.keys.substr(0, 40);
    }
}

TEST(LineEditor, EditsKeepTheTypingColourAndBlankWhatGoes) {
    HeadlessConsole con("abcdef" + kHome + kRight + "\x17" + kEnd + "\x7f\x7fX\n");
    con.color(7);
    con.print(">");
    con.color(10, 0);
    EXPECT_EQ(con.read_line(), "bcdX");
    EXPECT_EQ(con.screen().row_text(1).substr(0, 8), ">bcdX   ");
    for (int col = 2; col <= 7; ++col) EXPECT_EQ(con.screen().at(1, col).attr, make_attr(10, 0)) << col;
    ASSERT_EQ(con.runs().size(), 3u);
    EXPECT_EQ(con.runs()[1].text, "bcdX");
    EXPECT_EQ(con.runs()[1].fg, 10);
}

// A line long enough to wrap at the bottom of the screen scrolls it; editing the start of
// the line still finds the line.
TEST(LineEditor, EditsALineThatScrolledTheScreen) {
    HeadlessConsole con(std::string(100, 'a') + kHome + "b" + kDelete + "\n");
    con.locate(1, kRows);
    EXPECT_EQ(con.read_line(), "b" + std::string(99, 'a'));
    EXPECT_EQ(con.screen().row_text(kRows - 2).substr(0, 3), "baa");
    EXPECT_EQ(con.screen().row_text(kRows - 1).substr(0, 21), std::string(20, 'a') + " ");
}

TEST(LineEditor, HistoryWalksTheCommandsTyped) {
    struct Case { std::string keys; std::string line; };
    // typed before, in order: "look", "", "n", "n", "get lamp"
    const Case cases[] = {
        {kArrowUp + "\n", "get lamp"},
        {kArrowUp + kArrowUp + "\n", "n"},                       // "n" twice in a row is kept once
        {kArrowUp + kArrowUp + kArrowUp + "\n", "look"},              // the empty line is not kept
        {kArrowUp + kArrowUp + kArrowUp + kArrowUp + kArrowUp + "\n", "look"},  // the oldest stays
        {"dr" + kArrowUp + kArrowDown + "op\n", "drop"},         // Down comes back to the line being typed
        {kArrowUp + kArrowUp + kArrowDown + "\n", "get lamp"},
        {kArrowDown + "x\n", "x"},
        {kArrowUp + "\x7f\x7f" "mp oil\n", "get lamp oil"},  // a recalled line is edited like a typed one
    };
    for (const auto& c : cases) {
        HeadlessConsole con("look\n\nn\nn\nget lamp\n" + c.keys);
        for (int i = 0; i < 5; ++i) con.read_command();
        EXPECT_EQ(con.read_command(), c.line) << c.keys;
    }
    HeadlessConsole con("");
    for (int i = 0; i < 600; ++i) con.history().add("c" + std::to_string(i));
    EXPECT_EQ(con.history().size(), CommandHistory::kLimit);
    EXPECT_EQ(con.history().back(), "c599");
    EXPECT_EQ(con.history().front(), "c" + std::to_string(600 - CommandHistory::kLimit));
    // Up walks the ring from the newest line to the oldest and stops there.
    std::string ups;
    for (size_t i = 0; i < CommandHistory::kLimit + 5; ++i) ups += kArrowUp;
    con.feed(kArrowUp + "\n" + ups + "\n");
    EXPECT_EQ(con.read_command(), "c599");
    EXPECT_EQ(con.read_command(), "c" + std::to_string(600 - CommandHistory::kLimit));
}

TEST(LineEditor, SecretLinesShowStarsAndEscapeBacksOut) {
    HeadlessConsole con("pw" + kLeft + "x\n" + "ab\x1b" + "cd\n");
    con.print("Password: ");
    EXPECT_EQ(con.read_secret(), "pxw");
    LineResult r = con.edit_line({.escape_ends = true});
    EXPECT_TRUE(r.escaped);
    EXPECT_EQ(r.text, "");
    EXPECT_EQ(con.text(), "Password: ***\n\n");  // what was typed before Escape is taken back
    EXPECT_EQ(con.screen().row_text(2).substr(0, 3), "   ");
    EXPECT_EQ(con.read_line(), "cd");
}

TEST(HeadlessConsole, KeysAndEndOfInput) {
    HeadlessConsole con(std::string("a\r\n\x1bOP\x1b" "b", 8));
    EXPECT_EQ(con.poll_key(), 'a');
    EXPECT_EQ(con.poll_key(), kKeyEnter);  // CR LF is one Enter
    EXPECT_EQ(con.poll_key(), kKeyF1);
    EXPECT_EQ(con.poll_key(), kKeyEscape);
    EXPECT_EQ(con.poll_key(), 'b');
    EXPECT_THROW(con.poll_key(), InputExhausted);
}

TEST(HeadlessConsole, KeySequencesOfATerminal) {
    struct Case { std::string bytes; std::vector<int> keys; };
    const Case cases[] = {
        {"\x1b[A\x1b[B\x1b[C\x1b[D", {kKeyUp, kKeyDown, kKeyRight, kKeyLeft}},
        {"\x1b[H\x1b[F\x1bOH\x1bOF", {kKeyHome, kKeyEnd, kKeyHome, kKeyEnd}},
        {"\x1b[1~\x1b[4~\x1b[7~\x1b[8~\x1b[3~", {kKeyHome, kKeyEnd, kKeyHome, kKeyEnd, kKeyDelete}},
        {"\x1b[15~a\x1b[1;5Cb", {'a', 'b'}},  // sequences the game has no use for are skipped
        {"\x1b" "x\x01\x17", {kKeyEscape, 'x', kKeyCtrlA, kKeyCtrlW}},
    };
    for (const auto& c : cases) {
        HeadlessConsole con(c.bytes);
        for (int k : c.keys) EXPECT_EQ(con.wait_key(), k) << c.bytes;
        EXPECT_THROW(con.wait_key(), InputExhausted) << c.bytes;
    }
}

TEST(HeadlessConsole, KeepsColouredRunsAndBoxLines) {
    HeadlessConsole con("");
    con.color(15);
    con.put("red", 12);
    con.print(" plain\n");
    con.message_box("Caption", split_box_text("ONE \\e  \\e THREE"));
    ASSERT_GE(con.runs().size(), 2u);
    EXPECT_EQ(con.runs()[0].text, "red");
    EXPECT_EQ(con.runs()[0].fg, 12);
    EXPECT_EQ(con.runs()[1].fg, 15);
    EXPECT_EQ(con.text(), "red plain\n[Caption]\nONE\n\nTHREE\n");
}

TEST(StoredScreen, SourceToImageRoundTrip) {
    auto cells = parse_screen_source(
        "# test\n@palette r 4F\n@text\nHello ╔═╗\n\nx\n@attr\nrrrrr\n");
    std::string img = encode_stored_screen(cells);
    ASSERT_EQ(img.size(), kStoredScreenBytes);
    EXPECT_EQ(static_cast<uint8_t>(img[0]), 0xFD);
    EXPECT_EQ(img.substr(1, 6), std::string("\x00\xB8\x00\x00\xA0\x0F", 6));
    EXPECT_EQ(static_cast<uint8_t>(img.back()), 0x1A);
    auto back = decode_stored_screen(img);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, cells);
    EXPECT_EQ((*back)[0].attr, 0x4F);
    EXPECT_EQ((*back)[5].attr, 0x07);
    EXPECT_EQ((*back)[6].ch, 201);  // the box corner as its code page 437 byte
    EXPECT_EQ((*back)[2 * 80].ch, 'x');
    EXPECT_FALSE(decode_stored_screen("short"));
    EXPECT_THROW(parse_screen_source("@text\nab\n@attr\nzz\n"), std::runtime_error);
}

TEST(StoredScreen, ShowsTheImageAndNothingForANumberWithout) {
    HeadlessConsole con("");
    show_stored_screen(con, 88);
    EXPECT_NE(con.screen().row_text(17).find("PRESS ANY KEY TO BEGIN!"), std::string::npos);
    auto before = con.screen().version();
    show_stored_screen(con, 2);
    EXPECT_EQ(con.screen().version(), before);
}

TEST(Cp437, UnicodeRoundTrip) {
    for (int b = 1; b < 256; ++b) {
        if (b == 32) continue;
        EXPECT_EQ(unicode_to_cp437(cp437_to_unicode(static_cast<uint8_t>(b))), b) << b;
    }
    EXPECT_EQ(cp437_ascii(205), '-');
    EXPECT_EQ(cp437_to_utf8("\xC9"), "╔");
}
