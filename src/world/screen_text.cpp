/*
 * Works out where words end when text is printed on a screen that breaks lines at its last column.
 * words_of cuts a text into words and fill packs them into lines; lay_out_for_screen joins those
 * lines with blanks, break_lines with line breaks, and after_prefix uses the latter behind a name.
 * split_word and fills_last_column lay out nothing: they follow the column through a finished text
 * and report a split word or a full last row.
 */
#include "world/screen_text.h"

#include <vector>

namespace ostrel {
namespace {

// The words are views into the given text, so that text must outlive them. Runs of blanks count as
// one, but a line break stays inside its word.
std::vector<std::string_view> words_of(std::string_view text) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && text[i] == ' ') ++i;
        const size_t start = i;
        while (i < text.size() && text[i] != ' ') ++i;
        if (i > start) out.push_back(text.substr(start, i - start));
    }
    return out;
}

// Greedy fill: the lines of at most `width` columns (the first one `first` columns).
std::vector<std::string> fill(std::string_view text, int width, int first) {
    std::vector<std::string> lines(1);
    int room = first;
    for (std::string_view w : words_of(text)) {
        std::string& cur = lines.back();
        // An empty line takes a word whatever its length, so a word wider than the limit stays
        // whole.
        if (!cur.empty() && static_cast<int>(cur.size() + 1 + w.size()) > room) {
            lines.emplace_back();
            room = width;
        }
        if (!lines.back().empty()) lines.back() += ' ';
        lines.back() += w;
    }
    return lines;
}

}  // namespace

std::string split_word(std::string_view text, int col) {
    int c = col - 1;  // 0-based column of the next character
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n') {
            c = 0;
            continue;
        }
        // A split needs a non-blank in the last column and another right after it. "castle"
        // printed from column 78 comes back as "cas|tle".
        if (c == kScreenCols - 1 && text[i] != ' ' && i + 1 < text.size() && text[i + 1] != ' ' &&
            text[i + 1] != '\n') {
            size_t a = i, b = i + 1;
            while (a > 0 && text[a - 1] != ' ' && text[a - 1] != '\n') --a;
            while (b < text.size() && text[b] != ' ' && text[b] != '\n') ++b;
            std::string w;
            w.reserve(b - a + 1);
            w.append(text.substr(a, i + 1 - a));
            w += '|';
            w.append(text.substr(i + 1, b - i - 1));
            return w;
        }
        c = (c + 1) % kScreenCols;
    }
    return {};
}

std::string lay_out_for_screen(std::string_view text) {
    if (text.size() <= static_cast<size_t>(kScreenCols)) return std::string(text);
    const std::vector<std::string> lines = fill(text, kWrapCols, kWrapCols);
    std::string out;
    for (size_t i = 0; i < lines.size(); ++i) {
        out += lines[i];
        // A line of 70 characters gets 10 blanks, so the next one starts at column 1.
        if (i + 1 < lines.size()) out.append(kScreenCols - lines[i].size(), ' ');
    }
    return out;
}

std::string break_lines(std::string_view text, int width, int col) {
    std::string out;
    size_t start = 0;
    for (;;) {
        const size_t end = text.find('\n', start);
        const std::string_view part = text.substr(start, end == std::string_view::npos ? end : end - start);
        // Starting at column 11 with width 79, the first line has 69 columns left. A part that
        // fits keeps its blanks as they are.
        if (static_cast<int>(part.size()) <= (start == 0 ? width - (col - 1) : width)) {
            out += part;
        } else {
            const auto lines = fill(part, width, start == 0 ? width - (col - 1) : width);
            for (size_t i = 0; i < lines.size(); ++i) out += (i ? "\n" : "") + lines[i];
        }
        if (end == std::string_view::npos) break;
        out += '\n';
        start = end + 1;
    }
    return out;
}

std::string after_prefix(std::string_view prefix, std::string_view text) {
    std::string words;
    for (std::string_view w : words_of(text)) {
        if (!words.empty()) words += ' ';
        words += w;
    }
    return std::string(prefix) + break_lines(words, kScreenCols - 1, static_cast<int>(prefix.size()) + 1);
}

bool fills_last_column(std::string_view text, int col) {
    if (text.empty() || text.back() == '\n') return false;
    int c = col - 1;
    // Eighty characters from column 1 bring the count back to 0, which means the row is full.
    for (char ch : text) c = ch == '\n' ? 0 : (c + 1) % kScreenCols;
    return c == 0;
}

}  // namespace ostrel
