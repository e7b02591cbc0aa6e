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

std::string text_num(long long v) {
    return (v < 0 ? "-" : " ") + std::to_string(v < 0 ? -static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v));
}

std::string msg_num(long long v) { return text_num(v) + " "; }

std::string bare_num(long long v) { return std::to_string(v); }

std::string number_line(long long v) { return text_num(v) + " \r\n"; }

std::string text_line(const std::string& s) { return s + "\r\n"; }

}  // namespace ostrel
