// The game's integer arithmetic and number print forms. Every handler uses these; none
// rolls its own wrap, rounding or sign position.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace ostrel {

// 16-bit counters and object attributes wrap like the machine words they were.
constexpr int16_t wrap16(long long v) {
    return static_cast<int16_t>(static_cast<uint16_t>(static_cast<unsigned long long>(v) & 0xFFFFu));
}

// Fractions stored in integer fields round to the nearest integer, halves to even.
long long round_half_even(double x);

// Gold, experience and the other 32-bit tallies stop at their edges instead of wrapping;
// the lower edge leaves room for the value's absolute value as well.
inline void add32(int32_t& field, long long delta) {
    long long v = static_cast<long long>(field) + delta;
    if (v > INT32_MAX) v = INT32_MAX;
    if (v < INT32_MIN + 1) v = INT32_MIN + 1;
    field = static_cast<int32_t>(v);
}

// lo <= v <= hi: the roll bands and object ranges of the rules.
constexpr bool in(long long v, long long lo, long long hi) { return v >= lo && v <= hi; }

// The numeric value of a typed line (or of a field that was read as text), by the rule of
// the number fields: leading blanks are skipped; a sign, digits and a decimal fraction are
// taken as far as they read as a number; anything else ends it, and no number at all is 0.
struct LineNumber {
    double value = 0;     // with its fraction
    long long whole = 0;  // truncated toward zero, held at the edges of long long
    bool plain = false;   // the line is nothing but digits (no blank, sign or point)
};
LineNumber line_number(std::string_view line);

// A fractional result stored in a 16-bit field: rounded, then wrapped.
inline int16_t to_i16(double x) { return wrap16(round_half_even(x)); }

// Message form: sign position (blank or '-'), digits, one blank.  " 5 ", "-5 "
std::string msg_num(long long v);
// Text form: sign position only.  " 5", "-5"
std::string text_num(long long v);
// Bare form, as the status lines print numbers.  "5", "-5"
std::string bare_num(long long v);
// One line of a number-line file: text form, one blank, CR LF.  " 5 \r\n"
std::string number_line(long long v);
// One text line of a data file: unchanged, then CR LF.
std::string text_line(const std::string& s);
// The text form and the number line added to the end of `out`, for files built of many.
void append_text_num(std::string& out, long long v);
void append_number_line(std::string& out, long long v);

}  // namespace ostrel
