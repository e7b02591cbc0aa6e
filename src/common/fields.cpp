#include "common/fields.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

#include "common/file_error.h"
#include "common/numbers.h"

namespace ostrel {

std::vector<std::string> split_lines(std::string_view c) {
    std::vector<std::string> out;
    size_t start = 0;
    for (size_t i = 0; i < c.size(); ++i) {
        if (c[i] == '\r' || c[i] == '\n') {
            out.emplace_back(c.substr(start, i - start));
            if (c[i] == '\r' && i + 1 < c.size() && c[i + 1] == '\n') ++i;
            start = i + 1;
        }
    }
    if (start < c.size()) out.emplace_back(c.substr(start));
    return out;
}

namespace {

// The first CR or LF at or after `from`, or `size`.  Most lines of the world files are
// a number of a few bytes, the rest a room's text of seventy bytes or more: a block at a
// time finds both without a library call per line.
size_t find_break_by_16(const char* p, size_t from, size_t size) {
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    for (; from + 16 <= size; from += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + from));
        const int hits = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, lf)));
        if (hits) return from + static_cast<size_t>(__builtin_ctz(static_cast<unsigned>(hits)));
    }
#endif
    for (; from < size; ++from)
        if (p[from] == '\r' || p[from] == '\n') return from;
    return size;
}

#if defined(__x86_64__) && defined(__GNUC__)
// Twice the block where the processor has it: a room's text is mostly found in two or
// three blocks instead of five.
[[gnu::target("avx2")]] size_t find_break_by_32(const char* p, size_t from, size_t size) {
    const __m256i cr = _mm256_set1_epi8('\r');
    const __m256i lf = _mm256_set1_epi8('\n');
    for (; from + 32 <= size; from += 32) {
        const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + from));
        const auto hits = static_cast<unsigned>(
            _mm256_movemask_epi8(_mm256_or_si256(_mm256_cmpeq_epi8(v, cr), _mm256_cmpeq_epi8(v, lf))));
        if (hits) return from + static_cast<size_t>(__builtin_ctz(hits));
    }
    return find_break_by_16(p, from, size);
}

const bool kBy32 = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
}();

size_t find_break(const char* p, size_t from, size_t size) {
    return kBy32 ? find_break_by_32(p, from, size) : find_break_by_16(p, from, size);
}

// Passes over whole line ends, up to `lines` of them, 32 bytes at a time, as long as a
// whole block and a byte after it are left (the rest, with a last line that may have no
// end, is for the caller); returns where it stopped, at the start of a line or inside a
// line whose end it has not passed, and takes what it passed over from `lines`.  A line end is an LF, or a CR with no LF after it (a CR LF
// counts at its LF).  Skipping thousands of lines of differing lengths costs a few
// instructions a block and no mispredicted loop exit per line.
[[gnu::target("avx2,popcnt")]] size_t pass_line_ends_by_32(const char* p, size_t from, size_t size, int& lines) {
    const __m256i cr = _mm256_set1_epi8('\r');
    const __m256i lf = _mm256_set1_epi8('\n');
    while (lines > 0 && from + 32 < size) {
        const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + from));
        const auto lfs = static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(v, lf)));
        const auto crs = static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(v, cr)));
        const uint32_t lf_next = p[from + 32] == '\n' ? 1u : 0u;
        uint32_t ends = lfs | (crs & ~((lfs >> 1) | (lf_next << 31)));
        const int count = __builtin_popcount(ends);
        if (count < lines) {
            lines -= count;
            from += 32;
            continue;
        }
        for (int k = 1; k < lines; ++k) ends &= ends - 1;
        lines = 0;
        return from + static_cast<size_t>(__builtin_ctz(ends)) + 1;
    }
    return from;
}
#else
size_t find_break(const char* p, size_t from, size_t size) { return find_break_by_16(p, from, size); }
#endif

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool ends_number(char c) { return c == ' ' || c == ',' || c == '\t'; }

}  // namespace

FieldReader::FieldReader(std::string file_name, SharedContent content)
    : file_(std::move(file_name)), owner_(std::move(content.owner)), buf_(content.text) {}

void FieldReader::find_line_end() {
    const char* const p = buf_.data();
    const size_t size = buf_.size();
    end_ = pos_ < size ? find_break(p, pos_, size) : size;
    end_known_ = true;
    next_ = end_;
    if (next_ < size) next_ += (p[next_] == '\r' && next_ + 1 < size && p[next_ + 1] == '\n') ? 2 : 1;
}

void FieldReader::fail(int number, const std::string& what) const {
    throw FileError(number, file_, static_cast<int>(line_ + 1), what);
}

void FieldReader::need_data() {
    if (at_end()) fail(kErrInputPastEnd, "input past end");
    if (!end_known_) find_line_end();
}

// After a field: skip blanks, then one comma; a field that reaches the line end takes
// the line with it.
void FieldReader::finish_field() {
    const char* const p = buf_.data();
    const size_t end = end_;
    size_t c = pos_ + col_;
    while (c < end && p[c] == ' ') ++c;
    if (c < end && p[c] == ',') {
        ++c;
        if (c < end) {
            col_ = c - pos_;
            return;
        }
    }
    if (c >= end) next_line();
    else col_ = c - pos_;
}

namespace {

// A number field scanned from `c` up to the line end `end`.  Everything is kept in
// locals: a char read through the buffer could be any member of the reader, so member
// bounds would be loaded again for every character.
struct Scanned {
    long long value = 0;
    size_t stop = 0;   // just past the field's text
    int error = 0;     // 0, kErrTypeMismatch or kErrOverflow
    size_t start = 0;  // the field's text, for the message
};

// Kept out of line: the few fields that need it should not cost the many that do not.
[[gnu::noinline]] Scanned scan_number(const char* p, size_t c, const size_t end) {
    Scanned out;
    while (c < end && (p[c] == ' ' || p[c] == '\t')) ++c;
    out.start = c;
    if (c == end || ends_number(p[c])) {  // an empty field reads as 0
        out.stop = c;
        return out;
    }
    bool neg = false;
    if (p[c] == '+' || p[c] == '-') neg = p[c++] == '-';
    // Whole part, held just past the largest magnitude a field may have.
    constexpr unsigned long long kLimit = 2147483648ull;
    unsigned long long whole = 0;
    bool digits = false;
    for (; c < end && is_digit(p[c]); ++c, digits = true) {
        whole = whole * 10 + static_cast<unsigned>(p[c] - '0');
        if (whole > kLimit) whole = kLimit + 1;
    }
    // A fraction rounds the whole part half to even: only its first digit and whether
    // anything follows it matter.
    int first = -1;
    bool rest = false;
    if (c < end && p[c] == '.') {
        for (++c; c < end && is_digit(p[c]); ++c, digits = true) {
            if (first < 0) first = p[c] - '0';
            else if (p[c] != '0') rest = true;
        }
    }
    if (!digits || (c < end && !ends_number(p[c]))) {
        while (c < end && !ends_number(p[c])) ++c;
        out.stop = c;
        out.error = kErrTypeMismatch;
        return out;
    }
    out.stop = c;
    if (whole > kLimit || (whole == kLimit && (first > 0 || rest))) {
        out.error = kErrOverflow;
        return out;
    }
    if (first > 5 || (first == 5 && (rest || whole % 2 == 1))) ++whole;
    out.value = neg ? -static_cast<long long>(whole) : static_cast<long long>(whole);
    return out;
}

}  // namespace

long long FieldReader::scanned_number() {
    need_data();
    const char* const p = buf_.data();
    // Nearly every field of the world files is blanks, maybe a minus, a few digits and
    // then a blank or the line end: read those straight; anything else (a plus, a
    // fraction, a tab, ten digits or more, an error) goes the whole way.
    const char* q = p + pos_ + col_;
    const char* const e = p + end_;
    while (q < e && *q == ' ') ++q;
    const bool neg = q < e && *q == '-';
    q += neg;
    const char* const digits = q;
    unsigned long long v = 0;  // wraps only for a field far too long, which goes the whole way
    while (q < e && static_cast<unsigned char>(*q - '0') < 10) v = v * 10 + static_cast<unsigned>(*q++ - '0');
    const auto count = static_cast<size_t>(q - digits);
    if (count - 1 < 9 && (q == e || *q == ' ' || *q == ',')) {  // 1 to 9 digits
        col_ = static_cast<size_t>(q - p) - pos_;
        return neg ? -static_cast<long long>(v) : static_cast<long long>(v);
    }
    const Scanned n = scan_number(p, pos_ + col_, end_);
    if (n.error) fail_number(n.error, n.start, n.stop);
    col_ = n.stop - pos_;
    return n.value;
}

void FieldReader::fail_number(int error, size_t start, size_t stop) const {
    if (error == kErrTypeMismatch) {
        const std::string_view tok(buf_.data() + start, std::min<size_t>(stop - start, 40));
        fail(kErrTypeMismatch, "not a number: \"" + std::string(tok) + "\"");
    }
    fail(kErrOverflow, "number too large");
}

long long FieldReader::number() {
    const long long v = scanned_number();
    finish_field();
    return v;
}

void FieldReader::fail_range(long long v, long long lo, long long hi) const {
    fail(kErrOverflow, "number " + std::to_string(v) + " outside " + std::to_string(lo) + ".." + std::to_string(hi));
}

long long FieldReader::number_in(long long lo, long long hi) {
    const long long v = scanned_number();
    if (v < lo || v > hi) fail_range(v, lo, hi);
    finish_field();
    return v;
}

// A line of blanks, maybe a minus, one to nine digits and blanks (or a comma and anything
// after it) read in one pass that ends at the line's end.  Anything else, or a number
// outside [lo, hi], is left for the general reading and its errors.
bool FieldReader::number_line_fast(long long lo, long long hi, long long& out) {
    const char* const p = buf_.data();
    const size_t size = buf_.size();
    size_t c = pos_;
    while (c < size && p[c] == ' ') ++c;
    const bool neg = c < size && p[c] == '-';
    c += neg;
    const size_t digits = c;
    unsigned long long v = 0;
    while (c < size && static_cast<unsigned char>(p[c] - '0') < 10) v = v * 10 + static_cast<unsigned>(p[c++] - '0');
    if (c - digits - 1 >= 9) return false;
    while (c < size && p[c] == ' ') ++c;
    if (c < size && p[c] == ',') c = find_break(p, c, size);
    else if (c < size && p[c] != '\r' && p[c] != '\n') return false;
    const long long n = neg ? -static_cast<long long>(v) : static_cast<long long>(v);
    if (n < lo || n > hi) return false;
    out = n;
    next_ = c;
    if (c < size) next_ += (p[c] == '\r' && c + 1 < size && p[c + 1] == '\n') ? 2 : 1;
    next_line();
    return true;
}

long long FieldReader::number_line_rest(long long lo, long long hi) {
    long long fast = 0;
    if (!end_known_ && number_line_fast(lo, hi, fast)) return fast;
    const long long v = scanned_number();
    if (v < lo || v > hi) fail_range(v, lo, hi);
    next_line();
    return v;
}

std::string_view FieldReader::text_view() {
    need_data();
    const std::string_view l = current();
    std::string_view out;
    size_t q = col_;
    while (q < l.size() && l[q] == ' ') ++q;
    if (q < l.size() && l[q] == '"') {
        size_t end = l.find('"', q + 1);
        if (end == std::string_view::npos) end = l.size();
        out = l.substr(q + 1, end - q - 1);
        col_ = end < l.size() ? end + 1 : end;
        while (col_ < l.size() && l[col_] != ',') ++col_;
    } else {
        size_t end = l.find(',', q);
        if (end == std::string_view::npos) end = l.size();
        out = l.substr(q, end - q);
        col_ = end;
    }
    if (col_ < l.size()) ++col_;  // the comma
    if (col_ >= l.size()) next_line();
    return out;
}

void FieldReader::skip_lines(int n) {
    if (n > 0 && end_known_) {
        need_data();
        next_line();
        --n;
    }
    const char* const p = buf_.data();
    const size_t size = buf_.size();
#if defined(__x86_64__) && defined(__GNUC__)
    if (kBy32 && n > 0) {
        const int before = n;
        pos_ = pass_line_ends_by_32(p, pos_, size, n);
        line_ += static_cast<size_t>(before - n);
    }
#endif
    for (; n > 0; --n) {
        if (pos_ >= size) fail(kErrInputPastEnd, "input past end");
        const size_t e = find_break(p, pos_, size);
        pos_ = e < size ? e + ((p[e] == '\r' && e + 1 < size && p[e + 1] == '\n') ? 2 : 1) : e;
        ++line_;
    }
    col_ = 0;
    end_known_ = false;
}

std::string_view FieldReader::line_view() {
    const char* const p = buf_.data();
    const size_t size = buf_.size();
    if (!end_known_ && pos_ < size) {
        // A whole line nobody has begun (a room's text): its end is needed only to go
        // past it.
        const size_t end = find_break(p, pos_, size);
        const std::string_view out(p + pos_, end - pos_);
        pos_ = end < size ? end + ((p[end] == '\r' && end + 1 < size && p[end + 1] == '\n') ? 2 : 1) : end;
        ++line_;
        return out;
    }
    need_data();
    // Inside the buffer by how the line was found: no bounds to check again.
    const std::string_view out(buf_.data() + pos_ + col_, end_ - pos_ - col_);
    next_line();
    return out;
}

}  // namespace ostrel
