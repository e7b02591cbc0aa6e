#include "shell/scrollback.h"

#include <algorithm>

namespace ostrel {

void Scrollback::push(std::string line) {
    if (count_ < kLimit) {
        lines_[(first_ + count_++) % kLimit] = std::move(line);
        return;
    }
    lines_[first_] = std::move(line);
    first_ = (first_ + 1) % kLimit;
}

void Scrollback::add(std::string_view utf8) {
    // Everything the game says passes here: runs of plain characters go into the line a
    // piece at a time, and only the rest is looked at byte by byte.
    size_t i = 0;
    while (i < utf8.size()) {
        size_t run = i;
        while (run < utf8.size()) {
            const unsigned char c = static_cast<unsigned char>(utf8[run]);
            if (c == '\n' || c == '\r' || c == '\b' || c >= 0x80) break;
            ++run;
        }
        while (i < run) {
            if (open_chars_ == 80) {
                push(std::move(open_));
                open_.clear();
                open_chars_ = 0;
            }
            const size_t take = std::min(run - i, 80 - open_chars_);
            open_.append(utf8.data() + i, take);
            open_chars_ += take;
            i += take;
        }
        if (i == utf8.size()) break;
        const unsigned char c = static_cast<unsigned char>(utf8[i++]);
        if (c == '\n') {
            push(std::move(open_));
            open_.clear();
            open_chars_ = 0;
            continue;
        }
        if (c == '\r' || c == '\b') continue;
        // A line longer than the screen goes on as the next one, as it wrapped there; a
        // character's continuation bytes stay with it.
        const bool continuation = (c & 0xC0) == 0x80;
        if (!continuation && open_chars_ == 80) {
            push(std::move(open_));
            open_.clear();
            open_chars_ = 0;
        }
        open_.push_back(static_cast<char>(c));
        if (!continuation) ++open_chars_;
    }
}

RecallPage recall_page(const Scrollback& kept, size_t back, size_t rows) {
    RecallPage p;
    const size_t total = kept.size();
    rows = std::max<size_t>(rows, 1);
    const size_t end = total - std::min(back, total > rows ? total - rows : 0);
    const size_t begin = end > rows ? end - rows : 0;
    for (size_t i = begin; i < end; ++i) p.lines.push_back(kept[i]);
    p.header = "Recall: lines " + std::to_string(total ? begin + 1 : 0) + "-" + std::to_string(end) + " of " +
               std::to_string(total) + ".  PgUp back, PgDn on, any other key: the game";
    return p;
}

}  // namespace ostrel
