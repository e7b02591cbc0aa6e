#include "persist/options_file.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>

#include "common/fields.h"
#include "common/file_error.h"
#include "persist/files.h"

namespace ostrel {

namespace {

enum class Kind { Flag, Prompt };

struct OptionRow {
    const char* key;
    Kind kind;
    bool PlayerOptions::*field;
    const char* comment;
};

// The file's rows in the order it is written.
const OptionRow kOptionRows[] = {
    {"verbose", Kind::Flag, &PlayerOptions::verbose,
     "a room's \"< Friends >\" and \"< Visible >\" (\"no verbose\", \"yes verbose\")"},
    {"more", Kind::Flag, &PlayerOptions::more, "a pause in a long listing of a room (\"no more\", \"way more\")"},
    {"status_bars", Kind::Flag, &PlayerOptions::status_bars, "the two bars at the top of the screen (\"toggle\")"},
    {"prompt", Kind::Prompt, &PlayerOptions::figures_prompt,
     "\"plain\": \">\"; \"figures\": hit points and gold before it (\"prompt\", \"normal\")"},
    {"color", Kind::Flag, &PlayerOptions::color, "false: no colours, as --no-color"},
    {"plain", Kind::Flag, &PlayerOptions::plain, "true: line-by-line text for a screen reader, as --plain"},
    {"reader_straight_to_load", Kind::Flag, &PlayerOptions::reader_straight_to_load,
     "with --plain: from the start straight to the name of the character to load"},
    {"reader_marks_grey", Kind::Flag, &PlayerOptions::reader_marks_grey,
     "with --plain: command words shown in grey are said with [grey] before them"},
};

std::string trimmed(std::string_view s) {
    const size_t a = s.find_first_not_of(" \t");
    if (a == std::string_view::npos) return "";
    const size_t b = s.find_last_not_of(" \t");
    return std::string(s.substr(a, b - a + 1));
}

// The value part of a line without a trailing comment (a '#' outside quotes).
std::string value_of(std::string_view rest) {
    bool quoted = false;
    for (size_t i = 0; i < rest.size(); ++i) {
        if (rest[i] == '"') quoted = !quoted;
        if (rest[i] == '#' && !quoted) return trimmed(rest.substr(0, i));
    }
    return trimmed(rest);
}

const OptionRow* row_of(std::string_view key) {
    for (const OptionRow& r : kOptionRows)
        if (key == r.key) return &r;
    return nullptr;
}

}  // namespace

std::string options_dir() {
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && xdg[0] == '/')
        return (std::filesystem::path(xdg) / "ostrel").string();
    if (const char* home = std::getenv("HOME"); home && home[0] == '/')
        return (std::filesystem::path(home) / ".config" / "ostrel").string();
    return "";
}

std::string default_options_text() {
    const PlayerOptions d;
    std::string t =
        "# Ostrel Road: your options, kept for every game and character.\n"
        "# The commands in the game that change one of them keep the change here.\n"
        "# A line the game cannot read is named when it starts, and skipped.\n";
    for (const OptionRow& r : kOptionRows) {
        t += "\n# " + std::string(r.comment) + "\n" + r.key + " = ";
        const bool on = d.*r.field;
        t += r.kind == Kind::Prompt ? (on ? "\"figures\"" : "\"plain\"") : (on ? "true" : "false");
        t += "\n";
    }
    return t;
}

PlayerOptions parse_options(std::string_view text, std::vector<std::string>& problems) {
    PlayerOptions o;
    int n = 0;
    for (const std::string& raw : split_lines(text)) {
        ++n;
        const std::string line = trimmed(raw);
        if (line.empty() || line[0] == '#') continue;
        const std::string where = std::string(kOptionsFile) + " line " + std::to_string(n) + ": ";
        const size_t eq = line.find('=');
        if (eq == std::string::npos) {
            problems.push_back(where + "expected key = value; skipped");
            continue;
        }
        const std::string key = trimmed(std::string_view(line).substr(0, eq));
        const std::string value = value_of(std::string_view(line).substr(eq + 1));
        const OptionRow* r = row_of(key);
        if (!r) {
            problems.push_back(where + "no option is called " + key + "; skipped");
            continue;
        }
        if (r->kind == Kind::Prompt) {
            if (value == "\"plain\"" || value == "\"figures\"")
                o.*r->field = value == "\"figures\"";
            else
                problems.push_back(where + key + " is \"plain\" or \"figures\"; skipped");
        } else if (value == "true" || value == "false") {
            o.*r->field = value == "true";
        } else {
            problems.push_back(where + key + " is true or false; skipped");
        }
    }
    return o;
}

std::string with_option(std::string_view text, std::string_view key, std::string_view value) {
    std::string out;
    bool found = false;
    for (const std::string& raw : split_lines(text)) {
        const std::string line = trimmed(raw);
        const size_t eq = line.find('=');
        if (!found && !line.empty() && line[0] != '#' && eq != std::string::npos &&
            trimmed(std::string_view(line).substr(0, eq)) == key) {
            // The comment after the value stays with it.
            const std::string_view rest = std::string_view(line).substr(eq + 1);
            const size_t hash = [&] {
                bool quoted = false;
                for (size_t i = 0; i < rest.size(); ++i) {
                    if (rest[i] == '"') quoted = !quoted;
                    if (rest[i] == '#' && !quoted) return i;
                }
                return std::string_view::npos;
            }();
            out += std::string(key) + " = " + std::string(value);
            if (hash != std::string_view::npos) out += "  " + std::string(rest.substr(hash));
            out += "\n";
            found = true;
            continue;
        }
        out += raw + "\n";
    }
    if (!found) out += std::string(key) + " = " + std::string(value) + "\n";
    return out;
}

PlayerOptions load_options(const std::string& dir, std::vector<std::string>& problems) {
    if (dir.empty()) return {};
    const std::string shown = (std::filesystem::path(dir) / kOptionsFile).string();
    try {
        DiskFiles files(dir);
        std::optional<std::string> text = files.read(kOptionsFile);
        if (!text) {
            std::error_code ec;
            std::filesystem::create_directories(dir, ec);
            files.write(kOptionsFile, default_options_text());
            return {};
        }
        std::vector<std::string> found;
        PlayerOptions o = parse_options(*text, found);
        for (const std::string& p : found) problems.push_back(shown.substr(0, shown.size() - std::strlen(kOptionsFile)) + p);
        return o;
    } catch (const FileError& e) {
        problems.push_back(shown + ": " + e.describe() + "; the options stay at their defaults");
        return {};
    }
}

std::string keep_option(const std::string& dir, std::string_view key, std::string_view value) {
    if (dir.empty()) return "";
    try {
        DiskFiles files(dir);
        std::optional<std::string> text = files.read(kOptionsFile);
        if (!text) {
            std::error_code ec;
            std::filesystem::create_directories(dir, ec);
        }
        files.write(kOptionsFile, with_option(text ? *text : default_options_text(), key, value));
        return "";
    } catch (const FileError& e) {
        return (std::filesystem::path(dir) / kOptionsFile).string() + ": " + e.describe();
    }
}

}  // namespace ostrel
