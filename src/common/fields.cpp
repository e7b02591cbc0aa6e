#include "common/fields.h"

#include <algorithm>
#include <cstring>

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

FieldReader::FieldReader(std::string file_name, std::string&& content)
    : file_(std::move(file_name)), buf_(std::move(content)) {
    memo_ = buf_.size() < UINT32_MAX;
    // Sized from the game's own files (a line of some 25 bytes, most holding one number),
    // so the big world files are indexed without growing the tables again and again.
    if (memo_ && buf_.size() > 4096) {
        line_ends_.reserve(buf_.size() / 20);
        numbers_.reserve(buf_.size() / 24);
    }
    find_line_end();
}

void FieldReader::rewind() {
    pos_ = 0;
    line_ = 0;
    col_ = 0;
    lf_ = std::string::npos;
    replay_ = memo_;
    next_number_ = 0;
    find_line_end();
}

void FieldReader::find_line_end() {
    // The second reading of a file finds every line where the first one left it.
    if (replay_ && line_ < line_ends_.size()) {
        end_ = line_ends_[line_].first;
        next_ = line_ends_[line_].second;
        return;
    }
    const char* const p = buf_.data();
    const size_t size = buf_.size();
    // The next LF is remembered, so a file of lone CRs is not searched to its end per line.
    if (lf_ < pos_ || lf_ == std::string::npos) {
        const void* f = pos_ < size ? std::memchr(p + pos_, '\n', size - pos_) : nullptr;
        lf_ = f ? static_cast<size_t>(static_cast<const char*>(f) - p) : size;
    }
    const void* cr = std::memchr(p + pos_, '\r', lf_ - pos_);
    end_ = cr ? static_cast<size_t>(static_cast<const char*>(cr) - p) : lf_;
    next_ = end_;
    if (next_ < size) next_ += (p[next_] == '\r' && next_ + 1 < size && p[next_ + 1] == '\n') ? 2 : 1;
    if (memo_ && !replay_ && line_ == line_ends_.size())
        line_ends_.emplace_back(static_cast<uint32_t>(end_), static_cast<uint32_t>(next_));
}

void FieldReader::next_line() {
    pos_ = next_;
    ++line_;
    col_ = 0;
    find_line_end();
}

void FieldReader::fail(int number, const std::string& what) const {
    throw FileError(number, file_, static_cast<int>(line_ + 1), what);
}

void FieldReader::need_data() {
    if (at_end()) fail(kErrInputPastEnd, "input past end");
}

// After a field: skip blanks, then one comma; a field that reaches the line end takes
// the line with it.
void FieldReader::finish_field() {
    const char* const p = buf_.data();
    size_t c = pos_ + col_;
    while (c < end_ && p[c] == ' ') ++c;
    if (c < end_ && p[c] == ',') {
        ++c;
        if (c < end_) {
            col_ = c - pos_;
            return;
        }
    }
    if (c >= end_) next_line();
    else col_ = c - pos_;
}

long long FieldReader::number() {
    if (replay_ && next_number_ < numbers_.size() && numbers_[next_number_].at == pos_ + col_) {
        const ReadNumber& n = numbers_[next_number_++];
        if (n.line != line_) {
            line_ = n.line;
            pos_ = line_ ? line_ends_[line_ - 1].second : 0;
            find_line_end();
        }
        col_ = n.col;
        return n.value;
    }
    need_data();
    const size_t at = pos_ + col_;
    const char* const p = buf_.data();
    size_t c = at;
    while (c < end_ && (p[c] == ' ' || p[c] == '\t')) ++c;
    const size_t start = c;
    while (c < end_ && p[c] != ' ' && p[c] != ',' && p[c] != '\t') ++c;
    col_ = c - pos_;
    const std::string_view tok(p + start, c - start);
    if (tok.empty()) {
        finish_field();
        return 0;
    }
    size_t i = 0;
    bool neg = false;
    if (tok[i] == '+' || tok[i] == '-') neg = tok[i++] == '-';
    // Whole part, held just past the largest magnitude a field may have.
    constexpr unsigned long long kLimit = 2147483648ull;
    unsigned long long whole = 0;
    bool digits = false;
    for (; i < tok.size() && tok[i] >= '0' && tok[i] <= '9'; ++i, digits = true)
        whole = std::min(whole * 10 + static_cast<unsigned>(tok[i] - '0'), kLimit + 1);
    // A fraction rounds the whole part half to even: only its first digit and whether
    // anything follows it matter.
    int first = -1;
    bool rest = false;
    if (i < tok.size() && tok[i] == '.') {
        for (++i; i < tok.size() && tok[i] >= '0' && tok[i] <= '9'; ++i, digits = true) {
            if (first < 0) first = tok[i] - '0';
            else if (tok[i] != '0') rest = true;
        }
    }
    if (!digits || i != tok.size()) fail(kErrTypeMismatch, "not a number: \"" + std::string(tok.substr(0, 40)) + "\"");
    if (whole > kLimit || (whole == kLimit && (first > 0 || rest))) fail(kErrOverflow, "number too large");
    if (first > 5 || (first == 5 && (rest || whole % 2 == 1))) ++whole;
    finish_field();
    const auto v = static_cast<long long>(neg ? -static_cast<long long>(whole) : static_cast<long long>(whole));
    if (memo_ && !replay_)
        numbers_.push_back({static_cast<uint32_t>(at), static_cast<uint32_t>(line_), static_cast<uint32_t>(col_), v});
    return v;
}

long long FieldReader::number_in(long long lo, long long hi) {
    size_t at = line_;
    long long v = number();
    if (v < lo || v > hi) {
        line_ = at;
        fail(kErrOverflow, "number " + std::to_string(v) + " outside " + std::to_string(lo) + ".." + std::to_string(hi));
    }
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

std::string_view FieldReader::line_view() {
    need_data();
    std::string_view out = current().substr(col_);
    next_line();
    return out;
}

}  // namespace ostrel
