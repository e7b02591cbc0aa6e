// What the game said, kept for message recall: the text stream's lines (UTF-8), at most
// 80 characters each, the oldest given up past the limit.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace ostrel {

class Scrollback {
public:
    static constexpr size_t kLimit = 1000;
    // Text as the stream gives it: pieces with '\n' between lines.  Everything the game says
    // passes here, so it is only kept as it came; it is cut into lines when it is read.
    void add(std::string_view utf8);
    // Whole lines kept, with the one still being written when it holds anything.
    size_t size() const;
    // Line i, oldest first.
    const std::string& operator[](size_t i) const;

private:
    void cut_into_lines() const;
    std::string raw_;  // the newest text, at least kLimit lines of it
    mutable std::vector<std::string> lines_;  // raw_ cut into lines, the oldest past the limit left out
    mutable bool cut_ = true;
};

// One page of recall: the `rows` lines that end `back` lines before the newest one (0: the
// page ends with the newest), and the header that says where it is.
struct RecallPage {
    std::string header;
    std::vector<std::string> lines;
};
RecallPage recall_page(const Scrollback& kept, size_t back, size_t rows);

}  // namespace ostrel
