// Reading the game's text files: number fields, text fields and whole lines, with CR LF
// or LF line ends.  Every failure is a FileError naming the file and the line.
#pragma once
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/shared_text.h"

namespace ostrel {

// Splits file content into lines without their ends (CR LF, LF or a lone CR).  A final
// line end does not start another line.
std::vector<std::string> split_lines(std::string_view content);

// Stores a field read as a view; an empty one only clears (an empty view may hold no
// pointer at all, which the string's copy must never be handed).
inline void set_text(std::string& to, std::string_view from) {
    if (from.empty()) to.clear();
    else to.assign(from.data(), from.size());
}

// Scans its own copy of the content in place: lines and fields are views into it, and
// numbers are read without building strings, so a 1.6 MB world file costs one buffer.
// The buffer is shared: texts may go on standing in it after the reader is gone.
class FieldReader {
public:
    FieldReader(std::string file_name, SharedContent content);
    FieldReader(std::string file_name, std::string&& content)
        : FieldReader(std::move(file_name), SharedContent::of(std::move(content))) {}
    FieldReader(std::string file_name, std::string_view content)
        : FieldReader(std::move(file_name), std::string(content)) {}
    FieldReader(std::string file_name, const char* content)
        : FieldReader(std::move(file_name), std::string(content)) {}

    // A number field: leading blanks skipped, ends at a blank, a comma or the line end.
    // An empty field reads as 0.  Not a number: error 13; beyond 32 bits: error 6.
    long long number();
    // Same, checked against [lo, hi]; outside it is error 6 so nothing lands outside a table.
    long long number_in(long long lo, long long hi);
    // Same, for a number that stands first on its line: the rest of the line is skipped.
    long long number_line(long long lo, long long hi) {
        long long v = 0;
        return short_number_line(lo, hi, v) ? v : number_line_rest(lo, hi);
    }
    // A text field: leading blanks skipped, ends at a comma or the line end; a field that
    // starts with a double quote runs to the closing quote and may hold commas.
    std::string text() { return std::string(text_view()); }
    std::string_view text_view();
    // The rest of the current line, whole.
    std::string line() { return std::string(line_view()); }
    std::string_view line_view();
    // `n` number lines one after another, as number_line reads them, into `out` (the six
    // exits of a room): the game's own lines are read without the reader's place written
    // back between them.
    void number_lines(int16_t* out, int n, long long lo, long long hi) {
        int k = 0;
        if (!end_known_ && buf_.size() >= kShortReach) {
            const char* const start = buf_.data();
            const size_t last = buf_.size() - kShortReach;
            size_t pos = pos_;
            for (; k < n && pos <= last; ++k) {
                long long v = 0;
                size_t length = 0;
                if (!game_number_line(start + pos, lo, hi, v, length)) break;
                out[k] = static_cast<int16_t>(v);
                pos += length;
            }
            pos_ = pos;
            line_ += static_cast<size_t>(k);
        }
        for (; k < n; ++k) out[k] = static_cast<int16_t>(number_line(lo, hi));
    }
    // Passes over `n` whole lines; past the end is error 62 as for a line read.
    void skip_lines(int n);

    bool at_end() const { return pos_ >= buf_.size(); }
    int line_number() const { return static_cast<int>(line_ + 1); }
    const std::string& file() const { return file_; }
    // The content, for another reading of the same file.
    SharedContent content() const { return {owner_, buf_}; }
    // A field or line this reader returned, kept as a text standing in the content.
    SharedText keep(std::string_view read) const { return SharedText(owner_, read); }

    [[noreturn]] void fail(int number, const std::string& what) const;

private:
    void need_data();
    long long scanned_number();
    [[noreturn]] void fail_number(int error, size_t start, size_t stop) const;
    [[noreturn]] void fail_range(long long v, long long lo, long long hi) const;
    void finish_field();
    void find_line_end();
    // The next line's end is looked for only when a field needs it: a line that holds one
    // number finds its own end while the number is read, so it is scanned once.
    void next_line() {
        pos_ = next_;
        ++line_;
        col_ = 0;
        end_known_ = false;
    }
    // Two thirds of the world files' lines are a number as the game writes it: a blank or
    // a minus, digits, a blank and the line end (" 12 \r\n").  Away from the buffer's end
    // such a line is read from two loads with no branch on its bytes: the digit count
    // changes from line to line, and a loop over the digits pays for each change in a
    // mispredicted branch.  Any other form, or a value outside [lo, hi], goes the general
    // way, which reads everything this accepts to the same value.  Inline, so a reader of
    // many such lines pays no call for each.
    static constexpr size_t kShortReach = 12;  // the sign, eight bytes of digits, three of line end
    // The line at `q`, with kShortReach bytes of the buffer from there: its value and length.
    static bool game_number_line(const char* q, long long lo, long long hi, long long& out, size_t& length) {
        if constexpr (std::endian::native != std::endian::little) return false;
        const char sign = q[0];
        uint64_t w;
        std::memcpy(&w, q + 1, 8);
        // Each byte 0..9 for a digit; a byte of anything else gets its top bit in `other`
        // (and the last byte does in any case: eight digits or more go the general way).
        const uint64_t x = w ^ 0x3030303030303030ull;
        const uint64_t other =
            ((((x & 0x7f7f7f7f7f7f7f7full) + 0x7676767676767676ull) | x) & 0x8080808080808080ull) | (1ull << 63);
        if ((sign != ' ' && sign != '-') || (other & 0xff)) return false;
        const auto count = static_cast<unsigned>(__builtin_ctzll(other)) / 8;  // 1..7 digits
        uint32_t tail;
        std::memcpy(&tail, q + 1 + count, 4);
        if ((tail & 0xffffffu) == 0x0a0d20u) length = count + 4;  // " \r\n"
        else if ((tail & 0xffffu) == 0x0a20u) length = count + 3;  // " \n"
        else return false;
        // The digits moved to the top of a word, zeros before them, then pairs, fours
        // and eights of digits put together: in half a word for the usual four digits
        // or fewer (every room number), one step less.
        uint64_t v;
        if (count <= 4) {
            uint32_t h = static_cast<uint32_t>(x) << (32 - 8 * count);
            h = (h * 10 + (h >> 8)) & 0x00ff00ffu;
            v = (h * 100 + (h >> 16)) & 0xffffu;
        } else {
            v = x << (64 - 8 * count);
            v = (v * 10 + (v >> 8)) & 0x00ff00ff00ff00ffull;
            v = (v * 100 + (v >> 16)) & 0x0000ffff0000ffffull;
            v = (v * 10000 + (v >> 32)) & 0xffffffffull;
        }
        const long long n = sign == '-' ? -static_cast<long long>(v) : static_cast<long long>(v);
        if (n < lo || n > hi) return false;
        out = n;
        return true;
    }
    bool short_number_line(long long lo, long long hi, long long& out) {
        size_t length = 0;
        if (end_known_ || pos_ + kShortReach > buf_.size() || !game_number_line(buf_.data() + pos_, lo, hi, out, length))
            return false;
        // The line's end was not known, so nothing of it was read and no more is kept.
        pos_ += length;
        ++line_;
        return true;
    }
    long long number_line_rest(long long lo, long long hi);
    bool number_line_fast(long long lo, long long hi, long long& out);
    std::string_view current() const { return std::string_view(buf_).substr(pos_, end_ - pos_); }
    std::string file_;
    std::shared_ptr<const void> owner_;
    std::string_view buf_;  // what owner_ keeps
    size_t pos_ = 0;   // start of the current line
    size_t end_ = 0;   // its end, before the line end characters, once end_known_
    bool end_known_ = false;  // while not, nothing of the line has been read (col_ is 0)
    size_t next_ = 0;  // start of the line after it
    size_t line_ = 0;
    size_t col_ = 0;
};

}  // namespace ostrel
