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
    // Text as the stream gives it: pieces with '\n' between lines.
    void add(std::string_view utf8);
    // Whole lines kept, with the one still being written when it holds anything.
    size_t size() const { return count_ + (open_.empty() ? 0 : 1); }
    // Line i, oldest first.
    const std::string& operator[](size_t i) const {
        return i < count_ ? lines_[(first_ + i) % kLimit] : open_;
    }

private:
    void push(std::string line);
    std::vector<std::string> lines_ = std::vector<std::string>(kLimit);
    size_t first_ = 0, count_ = 0;
    std::string open_;
    size_t open_chars_ = 0;
};

// One page of recall: the `rows` lines that end `back` lines before the newest one (0: the
// page ends with the newest), and the header that says where it is.
struct RecallPage {
    std::string header;
    std::vector<std::string> lines;
};
RecallPage recall_page(const Scrollback& kept, size_t back, size_t rows);

}  // namespace ostrel
