#include "common/numbers.h"

#include <cmath>

namespace ostrel {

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
