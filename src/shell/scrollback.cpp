#include "shell/scrollback.h"

#include <algorithm>

namespace ostrel {

namespace {

// Enough text for the lines kept however long they are: kLimit lines of 80 characters of up
// to three bytes, with their breaks.
constexpr size_t kKeepBytes = Scrollback::kLimit * 241;

}  // namespace

void Scrollback::add(std::string_view utf8) {
    if (utf8.empty()) return;
    raw_.append(utf8);
    cut_ = false;
    // The oldest text goes a block at a time, from a line's start, so the copying is spread
    // over many calls.
    if (raw_.size() > 2 * kKeepBytes) {
        const size_t from = raw_.find('\n', raw_.size() - kKeepBytes);
        raw_.erase(0, from == std::string::npos ? raw_.size() - kKeepBytes : from + 1);
    }
}

size_t Scrollback::size() const {
    cut_into_lines();
    return lines_.size();
}

const std::string& Scrollback::operator[](size_t i) const {
    cut_into_lines();
    return lines_[i];
}

// A line longer than the screen goes on as the next one, as it wrapped there; a character's
// continuation bytes stay with it; carriage returns and backspaces are no text.
void Scrollback::cut_into_lines() const {
    if (cut_) return;
    cut_ = true;
    lines_.clear();
    std::string open;
    size_t open_chars = 0;
    const auto close = [&] {
        lines_.push_back(std::move(open));
        open.clear();
        open_chars = 0;
    };
    for (const char ch : raw_) {
        const unsigned char c = static_cast<unsigned char>(ch);
        if (c == '\n') {
            close();
            continue;
        }
        if (c == '\r' || c == '\b') continue;
        const bool continuation = (c & 0xC0) == 0x80;
        if (!continuation && open_chars == 80) close();
        open.push_back(ch);
        if (!continuation) ++open_chars;
    }
    const size_t keep = kLimit + (open.empty() ? 0 : 1);  // the whole lines, and the open one
    if (!open.empty()) lines_.push_back(std::move(open));
    if (lines_.size() > keep) lines_.erase(lines_.begin(), lines_.end() - static_cast<std::ptrdiff_t>(keep));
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
