#include <gtest/gtest.h>

#include "common/fields.h"
#include "common/file_error.h"
#include "common/numbers.h"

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

// A file is read twice (checked, then taken): the second reading sees exactly what the
// first saw, field for field and line for line, even where it reads differently.
TEST(Fields, ASecondReadingAfterRewindMatchesTheFirst) {
    const std::string content = " 5 \r\n-7 \n\"Smith, John\",rest\r\n1,2, 3\r\n\r\n,9\rlone\r\n   42\r\nlast";
    auto read_all = [](FieldReader& r) {
        std::vector<std::string> got;
        got.push_back(std::to_string(r.number()) + "@" + std::to_string(r.line_number()));
        got.push_back(std::to_string(r.number()) + "@" + std::to_string(r.line_number()));
        got.push_back(r.text() + "|" + r.text());
        for (int i = 0; i < 6; ++i) got.push_back(std::to_string(r.number()) + "@" + std::to_string(r.line_number()));
        got.push_back(r.line());
        got.push_back(std::to_string(r.number_in(0, 50)));
        got.push_back(r.line());
        got.push_back(r.at_end() ? "end" : "more");
        return got;
    };
    FieldReader r("t.dat", content);
    const auto first = read_all(r);
    EXPECT_EQ(first[3], "1@4");
    EXPECT_EQ(first[9], "lone");
    EXPECT_EQ(first.back(), "end");
    r.rewind();
    EXPECT_EQ(read_all(r), first);
    // A second reading that takes a number's line whole.
    r.rewind();
    EXPECT_EQ(r.line(), " 5 ");
    EXPECT_EQ(r.number(), -7);
    EXPECT_EQ(r.line_number(), 3);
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
