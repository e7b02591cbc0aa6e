#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <vector>

#include "common/fields.h"
#include "common/find_equal.h"
#include "common/file_error.h"
#include "common/numbers.h"
#include "common/undo_log.h"

using namespace ostrel;

TEST(Numbers, PrintForms) {
    struct Case { long long v; const char* msg; const char* text; const char* bare; const char* line; };
    const Case cases[] = {
        {5, " 5 ", " 5", "5", " 5 \r\n"},
        {0, " 0 ", " 0", "0", " 0 \r\n"},
        {-12, "-12 ", "-12", "-12", "-12 \r\n"},
        {2000000000, " 2000000000 ", " 2000000000", "2000000000", " 2000000000 \r\n"},
        {-2147483648LL, "-2147483648 ", "-2147483648", "-2147483648", "-2147483648 \r\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(msg_num(c.v), c.msg) << c.v;
        EXPECT_EQ(text_num(c.v), c.text) << c.v;
        EXPECT_EQ(bare_num(c.v), c.bare) << c.v;
        EXPECT_EQ(number_line(c.v), c.line) << c.v;
    }
}

TEST(Numbers, RoundHalfEvenAndWrap) {
    const std::pair<double, long long> rounding[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {-0.5, 0}, {-1.5, -2},
                                                     {2.4999, 2}, {2.5001, 3}, {-2.6, -3}, {7.0, 7}};
    for (auto [x, want] : rounding) EXPECT_EQ(round_half_even(x), want) << x;
    EXPECT_EQ(wrap16(32767 + 1), -32768);
    EXPECT_EQ(wrap16(50000), -15536);
    EXPECT_EQ(wrap16(44444), -21092);
    EXPECT_EQ(wrap16(-32769), 32767);
    EXPECT_EQ(to_i16(32767.5), -32768);  // 32768 after rounding to even, then wrapped
}

// The numeric value of a typed line: what every number question of the game reads.
TEST(Numbers, LineNumberReadsAsFarAsTheNumberGoes) {
    struct Case { const char* line; double value; long long whole; bool plain; };
    const Case cases[] = {
        {"5", 5, 5, true},
        {"0", 0, 0, true},
        {"007", 7, 7, true},
        {"  12", 12, 12, false},       // leading blanks are skipped
        {"12 34", 12, 12, false},      // a blank ends the field
        {"12,5", 12, 12, false},       // so does a comma
        {"-3", -3, -3, false},
        {"+4", 4, 4, false},
        {"2.5", 2.5, 2, false},        // the fraction is kept in the value, dropped from the whole
        {"-2.75", -2.75, -2, false},   // truncated toward zero
        {".5", 0.5, 0, false},
        {"7abc", 7, 7, false},
        {"abc", 0, 0, false},          // no number at all is 0
        {"", 0, 0, false},
        {"-", 0, 0, false},
        {"1e3", 1, 1, false},          // no exponents: the 'e' ends the number
        {"\t5", 0, 0, false},          // only blanks are skipped
        {"99999999999999999999", 1e20, 9223372036854775807LL, true},  // the whole stops at its edge
        {"-99999999999999999999", -1e20, -9223372036854775807LL - 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const LineNumber n = line_number(c.line);
        EXPECT_DOUBLE_EQ(n.value, c.value);
        EXPECT_EQ(n.whole, c.whole);
        EXPECT_EQ(n.plain, c.plain);
    }
}

TEST(Numbers, Add32StopsAtTheEdgesWithRoomForTheAbsoluteValue) {
    int32_t v = 2147483000;
    add32(v, 1000);
    EXPECT_EQ(v, INT32_MAX);
    v = -2147483000;
    add32(v, -1000);
    EXPECT_EQ(v, INT32_MIN + 1);
    v = 5;
    add32(v, -8);
    EXPECT_EQ(v, -3);
}

TEST(Fields, ReadsNumbersTextAndLinesAcrossLineEnds) {
    // Mixed CR LF and LF ends; a quoted field with a comma; a number line as the game
    // writes it; blanks before a number.
    FieldReader r("t.dat", " 5 \r\n-7 \n\"Smith, John\",rest\r\nplain text, second\r\n   42\r\nwhole line, with comma\r\n");
    EXPECT_EQ(r.number(), 5);
    EXPECT_EQ(r.number(), -7);
    EXPECT_EQ(r.text(), "Smith, John");
    EXPECT_EQ(r.text(), "rest");
    EXPECT_EQ(r.text(), "plain text");
    EXPECT_EQ(r.text(), "second");  // leading blanks are not part of a field
    EXPECT_EQ(r.number(), 42);
    EXPECT_EQ(r.line(), "whole line, with comma");
    EXPECT_TRUE(r.at_end());
}

TEST(Fields, CommaSeparatedNumbersAndEmptyFields) {
    FieldReader r("t.dat", "1,2, 3\r\n\r\n,9\r\n");
    EXPECT_EQ(r.number(), 1);
    EXPECT_EQ(r.number(), 2);
    EXPECT_EQ(r.number(), 3);
    EXPECT_EQ(r.number(), 0);  // the empty line
    EXPECT_EQ(r.number(), 0);  // the empty field before the comma
    EXPECT_EQ(r.number(), 9);
}

TEST(Fields, ErrorsNameTheFileAndLine) {
    struct Case { const char* content; int reads; int number; int line; };
    const Case cases[] = {
        {" 1 \r\n", 2, kErrInputPastEnd, 2},     // a short file
        {" 1 \r\nabc\r\n", 2, kErrTypeMismatch, 2},
        {"12x\r\n", 1, kErrTypeMismatch, 1},
        {"99999999999\r\n", 1, kErrOverflow, 1},
    };
    for (const auto& c : cases) {
        FieldReader r("x.dat", c.content);
        try {
            for (int i = 0; i < c.reads; ++i) r.number();
            ADD_FAILURE() << c.content << ": no error";
        } catch (const FileError& e) {
            EXPECT_EQ(e.number, c.number) << c.content;
            EXPECT_EQ(e.line, c.line) << c.content;
            EXPECT_EQ(e.file, "x.dat");
        }
    }
}

TEST(Fields, FractionsRoundHalfToEvenAndTheLimitHolds) {
    struct Case { const char* field; long long value; };
    const Case cases[] = {
        {"2.5", 2},   {"3.5", 4},    {"-2.5", -2}, {"2.51", 3},  {"2.4999", 2}, {"0.5", 0},
        {"+7", 7},    {".5", 0},     {"1.", 1},    {"-0", 0},    {"2147483648", 2147483648LL},
        {"-2147483648", -2147483648LL}, {"2147483647.5", 2147483648LL},
    };
    for (const auto& c : cases) {
        FieldReader r("n.dat", std::string(c.field) + "\r\n");
        EXPECT_EQ(r.number(), c.value) << c.field;
    }
    for (const char* big : {"2147483648.5", "2147483649", "99999999999999999999999"}) {
        FieldReader r("n.dat", std::string(big) + "\r\n");
        try {
            r.number();
            ADD_FAILURE() << big << ": no error";
        } catch (const FileError& e) {
            EXPECT_EQ(e.number, kErrOverflow) << big;
        }
    }
}

TEST(Fields, MixedFieldsAndLineEndsReadInOrder) {
    const std::string content = " 5 \r\n-7 \n\"Smith, John\",rest\r\n1,2, 3\r\n\r\n,9\rlone\r\n   42\r\nlast";
    FieldReader r("t.dat", content);
    // Each number with the line the reader stands on after it.
    auto number_at = [&r] {
        const long long v = r.number();
        return std::to_string(v) + "@" + std::to_string(r.line_number());
    };
    std::vector<std::string> got;
    got.push_back(number_at());
    got.push_back(number_at());
    got.push_back(r.text());
    got.back() += "|" + r.text();
    for (int i = 0; i < 6; ++i) got.push_back(number_at());
    got.push_back(r.line());
    got.push_back(std::to_string(r.number_in(0, 50)));
    got.push_back(r.line());
    got.push_back(r.at_end() ? "end" : "more");
    // An empty line and an empty field before a comma both read as 0.
    EXPECT_EQ(got, (std::vector<std::string>{"5@2", "-7@3", "Smith, John|rest", "1@4", "2@4", "3@5", "0@6", "0@6",
                                             "9@7", "lone", "42", "last", "end"}));
}

// Line ends are found a block of bytes at a time: lines of every length around the block
// size, with each kind of line end, split exactly as the plain splitter splits them.
TEST(Fields, LinesOfEveryLengthSplitAsThePlainSplitter) {
    const char* const ends[] = {"\r\n", "\n", "\r"};
    unsigned seed = 7;
    for (int total = 0; total < 3; ++total) {
        std::string content;
        for (int n = 0; n < 120; ++n) {
            seed = seed * 1103515245u + 12345u;
            const int len = static_cast<int>((seed >> 16) % 40);
            for (int i = 0; i < len; ++i) content += static_cast<char>('a' + (i + n) % 26);
            content += ends[total == 2 ? (seed >> 8) % 3 : total];
        }
        content += "tail";
        FieldReader r("l.dat", content);
        std::vector<std::string> lines;
        while (!r.at_end()) lines.push_back(r.line());
        EXPECT_EQ(lines, split_lines(content)) << "line ends of kind " << total;
    }
}

// A number standing first on its line: the rest of the line is skipped however it ends,
// and whatever the line holds, the line after it reads whole.
TEST(Fields, NumberLinesSkipTheirRestAndLeaveTheNextLineWhole) {
    struct Case { const char* content; long long value; };
    const Case cases[] = {
        {" 5 \r\nnext", 5},        {"-7\nnext", -7},          {" 12 ,junk, more\r\nnext", 12},
        {"12,more\rnext", 12},      {" 5 x\r\nnext", 5},       {"\r\nnext", 0},
        {" 2.5 \r\nnext", 2},       {"\t3\r\nnext", 3},        {" 1234567890 \r\nnext", 1234567890},
        {"   \nnext", 0},          {" -32768 \r\nnext", -32768},
    };
    for (const auto& c : cases) {
        FieldReader r("n.dat", c.content);
        EXPECT_EQ(r.number_line(-2147483648LL, 2147483647LL), c.value) << c.content;
        EXPECT_EQ(r.line_number(), 2) << c.content;
        EXPECT_EQ(r.line(), "next") << c.content;
        EXPECT_TRUE(r.at_end()) << c.content;
    }
    // The last line of a file with no line end after it.
    FieldReader last("n.dat", " 1 \r\n  42");
    EXPECT_EQ(last.number_line(0, 50), 1);
    EXPECT_EQ(last.number_line(0, 50), 42);
    EXPECT_TRUE(last.at_end());

    struct Bad { const char* content; int number; };
    const Bad bad[] = {
        {" 701 \r\n", kErrOverflow}, {"-1\r\n", kErrOverflow}, {"5x\r\n", kErrTypeMismatch},
        {"", kErrInputPastEnd},       {"99999999999\r\n", kErrOverflow},
        // The same far from the buffer's end, where the game's own number lines are read
        // by the shortest way.
        {" 701 \r\n 1 \r\n 2 \r\n 3 \r\n", kErrOverflow}, {"-1 \r\nmore lines after it\r\n", kErrOverflow},
        {" 12345678 \r\n 1 \r\n 2 \r\n 3 \r\n", kErrOverflow}, {" 5x \r\n 1 \r\n 2 \r\n 3 \r\n", kErrTypeMismatch},
    };
    for (const auto& c : bad) {
        FieldReader r("n.dat", std::string(" 3 \r\n") + c.content);
        EXPECT_EQ(r.number_line(0, 700), 3);
        try {
            r.number_line(0, 700);
            ADD_FAILURE() << c.content << ": no error";
        } catch (const FileError& e) {
            EXPECT_EQ(e.number, c.number) << c.content;
            EXPECT_EQ(e.line, 2) << c.content;
        }
    }
}

// A long file of number lines in every form the writers and editors leave (leading and
// trailing blanks or none, a minus, every width up to nine digits, every line end): each
// reads as the plain number it spells, far from the buffer's end and near it alike.
TEST(Fields, NumberLinesOfEveryWidthReadAsTheirValue) {
    const char* const forms[] = {" %s \r\n", "-%s\r\n", " %s\n", "%s \r", "  %s  \r\n", "-%s \n", " %s,9\r\n"};
    std::string content;
    std::vector<long long> expected;
    std::string digits;
    for (int width = 1; width <= 9; ++width) {
        digits += static_cast<char>('0' + (width * 7) % 10);
        for (const std::string& number : {digits, std::string(static_cast<size_t>(width), '9'), std::string(static_cast<size_t>(width), '0')}) {
            for (const char* form : forms) {
                char line[64];
                std::snprintf(line, sizeof line, form, number.c_str());
                content += line;
                const long long v = std::stoll(number);
                expected.push_back(form[0] == '-' ? -v : v);
            }
        }
    }
    FieldReader r("n.dat", content);
    std::vector<long long> got;
    while (!r.at_end()) got.push_back(r.number_line(-9999999999LL, 9999999999LL));
    EXPECT_EQ(got, expected);
}

// A run of number lines (a room's six exits) read at once gives what reading them one by
// one gives, in every form and wherever the run ends in the buffer, and a bad line in a
// run is the same error at the same line.
TEST(Fields, RunsOfNumberLinesReadAsOneByOne) {
    const char* const forms[] = {" %d \r\n", "-%d \r\n", " %d \n", "%d\r\n", "  %d \r\n", " %d,x\r\n", "-%d\r"};
    std::string content;
    for (int n = 0; n < 200; ++n) {
        char line[32];
        std::snprintf(line, sizeof line, forms[(n * 5) % 7], (n * 397) % 8000);
        content += line;
    }
    for (size_t cut = content.size() - 40; cut <= content.size(); ++cut) {
        const std::string part = content.substr(0, cut);
        const int lines = static_cast<int>(split_lines(part).size());
        FieldReader one("n.dat", part), run("n.dat", part);
        for (int k = 0; k + 6 <= lines; k += 6) {
            int16_t want[6], got[6];
            for (int16_t& v : want) v = static_cast<int16_t>(one.number_line(-8000, 8000));
            run.number_lines(got, 6, -8000, 8000);
            ASSERT_TRUE(std::equal(want, want + 6, got)) << "run from line " << k + 1 << ", cut at " << cut;
            ASSERT_EQ(run.line_number(), one.line_number()) << cut;
        }
    }
    for (const char* bad : {" 8001 \r\n", "x\r\n", " 12345678 \r\n"}) {
        FieldReader r("n.dat", std::string(" 1 \r\n 2 \r\n") + bad + " 4 \r\n 5 \r\n 6 \r\n 7 \r\n 8 \r\n");
        int16_t got[6];
        try {
            r.number_lines(got, 6, 0, 8000);
            ADD_FAILURE() << bad << ": no error";
        } catch (const FileError& e) {
            EXPECT_EQ(e.line, 3) << bad;
        }
    }
}

// Skipping lines lands where reading them one by one lands, with every kind of line end,
// and running out of lines is the same error at the same line.
TEST(Fields, SkippedLinesEndWhereReadLinesEnd) {
    const std::string content = "one\r\ntwo\nthree\rfour\r\n\r\n 6 ,x\nseven";
    const std::vector<std::string> lines = split_lines(content);
    for (size_t k = 0; k < lines.size(); ++k) {
        FieldReader r("s.dat", content);
        r.skip_lines(static_cast<int>(k));
        EXPECT_EQ(r.line_number(), static_cast<int>(k) + 1);
        EXPECT_EQ(r.line(), lines[k]) << "after skipping " << k;
    }
    FieldReader half("s.dat", content);
    half.skip_lines(5);
    EXPECT_EQ(half.number(), 6);  // the rest of its line is left, its end already found
    half.skip_lines(1);
    EXPECT_EQ(half.line(), "seven");
    FieldReader r("s.dat", content);
    try {
        r.skip_lines(static_cast<int>(lines.size()) + 1);
        ADD_FAILURE() << "no error";
    } catch (const FileError& e) {
        EXPECT_EQ(e.number, kErrInputPastEnd);
        EXPECT_EQ(e.line, static_cast<int>(lines.size()) + 1);
    }
}

// Long runs of lines are skipped a block of bytes at a time: lines of every length with
// every kind of line end, a CR LF split across two blocks included, land where reading
// the lines one by one lands, whatever the count skipped, and wherever in a block the
// file ends (with a last line that has no line end, or none).
TEST(Fields, LongSkipsLandWhereReadLinesLand) {
    const char* const ends[] = {"\r\n", "\n", "\r"};
    unsigned seed = 11;
    std::string body;
    for (int n = 0; n < 400; ++n) {
        seed = seed * 1103515245u + 12345u;
        const int len = static_cast<int>((seed >> 16) % 70);
        for (int i = 0; i < len; ++i) body += static_cast<char>('a' + (i + n) % 26);
        body += ends[(seed >> 8) % 3];
    }
    for (size_t last = 0; last <= 32; ++last) {
        const std::string content = body + std::string(last, 't');
        const std::vector<std::string> lines = split_lines(content);
        for (size_t k = last == 0 ? 0 : lines.size() - 2; k < lines.size(); ++k) {
            FieldReader r("s.dat", content);
            r.skip_lines(static_cast<int>(k));
            ASSERT_EQ(r.line_number(), static_cast<int>(k) + 1) << last;
            ASSERT_EQ(r.line(), lines[k]) << "after skipping " << k << ", last line " << last;
        }
        FieldReader all("s.dat", content);
        all.skip_lines(static_cast<int>(lines.size()));
        EXPECT_TRUE(all.at_end()) << last;
        FieldReader r("s.dat", content);
        try {
            r.skip_lines(static_cast<int>(lines.size()) + 1);
            ADD_FAILURE() << "no error, last line " << last;
        } catch (const FileError& e) {
            EXPECT_EQ(e.number, kErrInputPastEnd);
            EXPECT_EQ(e.line, static_cast<int>(lines.size()) + 1) << last;
        }
    }
}

TEST(Fields, NumberInRejectsOutOfRange) {
    FieldReader r("w.dat", " 700 \r\n 701 \r\n");
    EXPECT_EQ(r.number_in(0, 700), 700);
    try {
        r.number_in(0, 700);
        FAIL();
    } catch (const FileError& e) {
        EXPECT_EQ(e.line, 2);
        EXPECT_NE(e.describe().find("w.dat line 2"), std::string::npos);
    }
}

TEST(Fields, SplitLinesKeepsEmptyLinesButNoPhantomLast) {
    EXPECT_EQ(split_lines("a\r\n\r\nb\r\n"), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_EQ(split_lines("a\nb"), (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(split_lines("").empty());
}

// The places are tested thirty-two, eight and one at a time: entries on every edge of
// those blocks are found, in order, and the search stops where it is told to.
TEST(EachEqual, FindsEveryPlaceInOrderAcrossTheBlocks) {
    const std::vector<size_t> edges = {0, 1, 7, 8, 15, 16, 30, 31, 32, 33, 63, 64, 95, 479, 480, 487, 488, 495, 496, 499};
    for (size_t size : {size_t{0}, size_t{3}, size_t{8}, size_t{31}, size_t{32}, size_t{37}, size_t{500}}) {
        std::vector<int16_t> values(size, 7);
        std::vector<size_t> want;
        for (size_t at : edges)
            if (at < size) {
                values[at] = -3;
                want.push_back(at);
            }
        std::vector<size_t> got;
        EXPECT_FALSE(each_equal(values, int16_t{-3}, [&](size_t at) {
            got.push_back(at);
            return false;
        }));
        EXPECT_EQ(got, want) << "size " << size;
        if (want.size() < 2) continue;
        got.clear();
        EXPECT_TRUE(each_equal(values, int16_t{-3}, [&](size_t at) {
            got.push_back(at);
            return got.size() == 2;
        }));
        EXPECT_EQ(got, std::vector<size_t>(want.begin(), want.begin() + 2)) << "size " << size;
    }
}

// A reading notes some numbers one by one and keeps runs of them whole; the two may hold
// the same cells, in any order.  Taking the reading back leaves every cell as it was
// before the first write, and a forgotten log takes nothing back.
TEST(UndoLog, RunsKeptWholeAndNumbersNotedGoBackInTheirOrder) {
    std::array<int16_t, 8> cells{1, 2, 3, 4, 5, 6, 7, 8};
    const auto before = cells;
    UndoLog log;
    UndoLog::put(&log, cells[2], 30);
    UndoLog::put(&log, cells[3], 4);  // unchanged
    log.keep_block(&cells[1], 4 * sizeof cells[0]);
    cells[1] = cells[2] = cells[4] = 0;
    UndoLog::put(&log, cells[2], 31);
    UndoLog::put(&log, cells[7], 80);
    log.keep_block(&cells[0], sizeof cells);
    cells.fill(-1);
    UndoLog::put(&log, cells[3], 40);
    log.roll_back();
    EXPECT_EQ(cells, before);

    UndoLog::put(&log, cells[0], 10);
    log.keep_block(&cells[1], sizeof cells[0]);
    cells[1] = 20;
    log.forget();
    log.roll_back();
    EXPECT_EQ(cells[0], 10);
    EXPECT_EQ(cells[1], 20);
}
