#include "common/fields.h"

#include <cmath>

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

FieldReader::FieldReader(std::string file_name, std::string_view content)
    : file_(std::move(file_name)), lines_(split_lines(content)) {}

bool FieldReader::at_end() const { return line_ >= lines_.size(); }

void FieldReader::fail(int number, const std::string& what) const {
    throw FileError(number, file_, static_cast<int>(line_ + 1), what);
}

void FieldReader::need_data() {
    if (at_end()) fail(kErrInputPastEnd, "input past end");
}

// After a field: skip blanks, then one comma; a field that reaches the line end takes
// the line with it.
void FieldReader::finish_field() {
    const std::string& l = lines_[line_];
    while (col_ < l.size() && l[col_] == ' ') ++col_;
    if (col_ < l.size() && l[col_] == ',') {
        ++col_;
        if (col_ < l.size()) return;
    }
    if (col_ >= l.size()) {
        ++line_;
        col_ = 0;
    }
}

long long FieldReader::number() {
    need_data();
    const std::string& l = lines_[line_];
    while (col_ < l.size() && (l[col_] == ' ' || l[col_] == '\t')) ++col_;
    size_t start = col_;
    while (col_ < l.size() && l[col_] != ' ' && l[col_] != ',' && l[col_] != '\t') ++col_;
    std::string tok = l.substr(start, col_ - start);
    const size_t at = line_;
    finish_field();
    if (tok.empty()) return 0;
    size_t i = 0;
    bool neg = false;
    if (tok[i] == '+' || tok[i] == '-') neg = tok[i++] == '-';
    double whole = 0;
    bool digits = false;
    for (; i < tok.size() && tok[i] >= '0' && tok[i] <= '9'; ++i, digits = true) whole = whole * 10 + (tok[i] - '0');
    if (i < tok.size() && tok[i] == '.') {
        double scale = 0.1;
        for (++i; i < tok.size() && tok[i] >= '0' && tok[i] <= '9'; ++i, digits = true, scale /= 10)
            whole += (tok[i] - '0') * scale;
    }
    if (!digits || i != tok.size()) {
        line_ = at;  // report the line the field was on
        fail(kErrTypeMismatch, "not a number: \"" + tok.substr(0, 40) + "\"");
    }
    if (whole > 2147483648.0) {
        line_ = at;
        fail(kErrOverflow, "number too large");
    }
    long long v = round_half_even(neg ? -whole : whole);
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

std::string FieldReader::text() {
    need_data();
    const std::string& l = lines_[line_];
    std::string out;
    size_t q = col_;
    while (q < l.size() && l[q] == ' ') ++q;
    if (q < l.size() && l[q] == '"') {
        size_t end = l.find('"', q + 1);
        if (end == std::string::npos) end = l.size();
        out = l.substr(q + 1, end - q - 1);
        col_ = end < l.size() ? end + 1 : end;
        while (col_ < l.size() && l[col_] != ',') ++col_;
    } else {
        size_t end = l.find(',', q);
        if (end == std::string::npos) end = l.size();
        out = l.substr(q, end - q);
        col_ = end;
    }
    if (col_ < l.size()) ++col_;  // the comma
    if (col_ >= l.size()) {
        ++line_;
        col_ = 0;
    }
    return out;
}

std::string FieldReader::line() {
    need_data();
    std::string out = lines_[line_].substr(col_);
    ++line_;
    col_ = 0;
    return out;
}

}  // namespace ostrel
