/*
 * Rounds, parses and prints the game's numbers. The string-returning print forms build on
 * append_text_num() and append_number_line(), which add to a caller's buffer; line_number() goes
 * the other way and reads a typed line in one pass from left to right.
 */
#include "common/numbers.h"

#include <cmath>
#include <cstdlib>
#include <limits>

namespace ostrel {

// Works from the floor, so the fraction is never negative: 2.5 gives 2, 3.5 gives 4, and -2.5 has
// floor -3, which is odd, and gives -2. The value must fit a long long.
long long round_half_even(double x) {
    double f = std::floor(x);
    double diff = x - f;
    long long r = static_cast<long long>(f);
    if (diff > 0.5) return r + 1;
    if (diff < 0.5) return r;
    return (r % 2 == 0) ? r : r + 1;
}

void append_text_num(std::string& out, long long v) {
    // The digits are written backwards from the end of a buffer wide enough for any value.
    char buf[24];
    char* const end = buf + sizeof buf;
    char* p = end;
    // Negated as unsigned, because the lowest long long has no positive counterpart.
    unsigned long long m = v < 0 ? -static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
    do {
        *--p = static_cast<char>('0' + m % 10);
        m /= 10;
    } while (m != 0);
    *--p = v < 0 ? '-' : ' ';
    out.append(p, end);
}

void append_number_line(std::string& out, long long v) {
    append_text_num(out, v);
    out.append(" \r\n", 3);
}

LineNumber line_number(std::string_view line) {
    LineNumber n;
    size_t i = 0;
    while (i < line.size() && line[i] == ' ') ++i;
    const size_t start = i;
    const bool negative = i < line.size() && line[i] == '-';
    if (i < line.size() && (line[i] == '-' || line[i] == '+')) ++i;
    const size_t digits = i;
    unsigned long long whole = 0;
    bool saturated = false;
    for (; i < line.size() && line[i] >= '0' && line[i] <= '9'; ++i) {
        const unsigned d = static_cast<unsigned>(line[i] - '0');
        // Tested before multiplying, so the sum cannot overflow. The loop still runs to the last
        // digit, because i must end behind the number.
        if (whole > (std::numeric_limits<unsigned long long>::max() - d) / 10) saturated = true;
        else whole = whole * 10 + d;
    }
    const bool any_whole_digit = i > digits;
    n.plain = any_whole_digit && start == 0 && digits == 0 && i == line.size();
    constexpr unsigned long long kMost = std::numeric_limits<long long>::max();
    // The negative edge lies one further from zero than the positive one.
    if (saturated || whole > kMost + (negative ? 1 : 0)) whole = kMost + (negative ? 1 : 0);
    n.whole = negative ? static_cast<long long>(0 - whole) : static_cast<long long>(whole);
    size_t end = i;
    if (i < line.size() && line[i] == '.') {
        size_t j = i + 1;
        while (j < line.size() && line[j] >= '0' && line[j] <= '9') ++j;
        // A point counts only with a digit on either side: "5." and ".5" are numbers, "." is not.
        if (any_whole_digit || j > i + 1) end = j;
    }
    // strtod sees only the accepted characters, so "1e5" reads as 1.
    if (end > digits) n.value = std::strtod(std::string(line.substr(start, end - start)).c_str(), nullptr);
    return n;
}

std::string text_num(long long v) {
    std::string s;
    append_text_num(s, v);
    return s;
}

std::string msg_num(long long v) { return text_num(v) + " "; }

std::string bare_num(long long v) { return std::to_string(v); }

std::string number_line(long long v) {
    std::string s;
    append_number_line(s, v);
    return s;
}

std::string text_line(const std::string& s) { return s + "\r\n"; }

}  // namespace ostrel
