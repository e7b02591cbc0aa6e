/*
 * Turns the player's options text into a PlayerOptions and back, and keeps it on disk. One table
 * of rows drives both the default text and the parser, so the two agree on keys and value forms.
 * At the start load_options reads and parses the file, or makes it when there is none. A later
 * change goes through keep_option, which reads the text again, edits one line with with_option and
 * writes the whole file back. Trouble is handed back as text for the caller to show. The one-line
 * form for a key recording goes through the same parser.
 */
#include "persist/options_file.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "common/fields.h"

namespace ostrel {

namespace {

// Both kinds are stored in a bool. The kind decides only how it is spelled in the file: true/false
// for a Flag, "figures" (true) or "plain" (false) for a Prompt.
enum class Kind { Flag, Prompt };

// `field` is a pointer to member, so one row reaches its option in whichever PlayerOptions is at
// hand. A row added to the table is written and parsed with no further code, but recorded_options
// names its options by hand.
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
    // Must come before the length is worked out: a text of blanks alone has no first or last
    // character to count from.
    if (a == std::string_view::npos) return "";
    const size_t b = s.find_last_not_of(" \t");
    return std::string(s.substr(a, b - a + 1));
}

// The value part of a line without a trailing comment (a '#' outside quotes).
std::string value_of(std::string_view rest) {
    // Each quote flips the state and there are no escapes, so `"plain" # my "choice"` ends at the
    // '#' and gives `"plain"`. The quotes stay in the result, and parse_options compares with
    // them.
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
    // The test for '/' also passes over a variable that is set but empty, so a relative directory
    // is never used.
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
        // A row comes out as a blank line, its explanation, then the setting, such as `more =
        // true`.
        t += "\n# " + std::string(r.comment) + "\n" + r.key + " = ";
        const bool on = d.*r.field;
        t += r.kind == Kind::Prompt ? (on ? "\"figures\"" : "\"plain\"") : (on ? "true" : "false");
        t += "\n";
    }
    return t;
}

PlayerOptions parse_options(std::string_view text, std::vector<std::string>& problems) {
    // Starts from the defaults, so an option whose line is missing or skipped keeps its default.
    // When a key has several readable lines, the last one wins.
    PlayerOptions o;
    // A byte-order mark an editor put before the first line is not part of its key.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    int n = 0;
    for (const std::string& raw : split_lines(text)) {
        // Counted before blank and comment lines are passed over, so the number named in a problem
        // is the one an editor shows.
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

// `value` goes in unchecked and must already be in the file's form, quotes included. With key
// "more" and value "false", the line `more = true # mine` becomes `more = false  # mine`.
std::string with_option(std::string_view text, std::string_view key, std::string_view value) {
    std::string out;
    bool found = false;
    for (const std::string& raw : split_lines(text)) {
        const std::string line = trimmed(raw);
        const size_t eq = line.find('=');
        // A commented-out setting does not count as the key's line. Lines that are not the key's
        // are copied from `raw`, so their indentation and any unknown keys survive.
        if (!found && !line.empty() && line[0] != '#' && eq != std::string::npos &&
            trimmed(std::string_view(line).substr(0, eq)) == key) {
            // The comment after the value stays with it.
            const std::string_view rest = std::string_view(line).substr(eq + 1);
            // Finds the '#' by the same quote rule as value_of, which cannot be used here because
            // it drops the comment.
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

std::string recorded_options(const PlayerOptions& o) {
    auto flag = [](bool on) { return on ? "true" : "false"; };
    // The "; " between the parts is what options_from_recording splits on, so no value written
    // here may contain it.
    return std::string("verbose = ") + flag(o.verbose) + "; more = " + flag(o.more) + "; status_bars = " +
           flag(o.status_bars) + "; prompt = " + (o.figures_prompt ? "\"figures\"" : "\"plain\"");
}

PlayerOptions options_from_recording(std::string_view line, std::vector<std::string>& problems) {
    std::string text(line);
    for (size_t at; (at = text.find("; ")) != std::string::npos;) text.replace(at, 2, "\n");
    return parse_options(text, problems);
}

namespace {

// The options file is the player's, outside any game directory: read and written on its
// own, with the limits every file of the game keeps (a regular file, of bounded size) and
// written whole or not at all (a temporary beside it, synced, then renamed over it).
std::optional<std::string> read_file(const std::string& path, std::string& why) {
    // Without O_NONBLOCK, opening a named pipe that has no writer would hang here, before the
    // check below could refuse it.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // A missing file leaves `why` empty. Both callers rely on this to tell "not there yet"
        // from "there but unreadable".
        if (errno != ENOENT) why = std::strerror(errno);
        return std::nullopt;
    }
    struct stat st {};
    // Asks the open descriptor, not the path, so the file checked is the file read. Exactly 65536
    // bytes is still accepted.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > 64 * 1024) {
        why = S_ISREG(st.st_mode) ? "larger than an options file can be" : "not a regular file";
        ::close(fd);
        return std::nullopt;
    }
    std::string text(static_cast<size_t>(st.st_size), '\0');
    size_t got = 0;
    while (got < text.size()) {
        const ssize_t n = ::read(fd, text.data() + got, text.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += static_cast<size_t>(n);
    }
    ::close(fd);
    // If the file shrank after its size was taken, the unread tail is cut off and no zero bytes
    // reach the parser.
    text.resize(got);
    return text;
}

std::string write_file(const std::string& dir, const std::string& path, const std::string& text) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) return "cannot make " + dir + ": " + ec.message();
    // A name of this process's own, made afresh: two windows keeping an option at once
    // never write into one temporary.
    const std::string tmp = path + "." + std::to_string(::getpid()) + ".new";
    ::unlink(tmp.c_str());
    // O_EXCL makes the open fail if the name has reappeared since the unlink, so the text goes
    // only into a file created here. Being in the same directory as the target lets the rename
    // replace it in one step.
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return "cannot write " + tmp + ": " + std::strerror(errno);
    bool ok = true;
    // A write may take only part of the text, so `put` moves on by what was accepted and the rest
    // is tried again.
    for (size_t put = 0; ok && put < text.size();) {
        const ssize_t n = ::write(fd, text.data() + put, text.size() - put);
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok) put += static_cast<size_t>(n);
    }
    const int err = errno;
    // Synced before the rename, so that after a crash the options file's name does not lead to
    // text that never reached the disk.
    ok = ok && ::fsync(fd) == 0;
    ::close(fd);
    if (!ok || ::rename(tmp.c_str(), path.c_str()) != 0) {
        const std::string why = std::strerror(ok ? errno : err);
        ::unlink(tmp.c_str());
        return "cannot write " + path + ": " + why;
    }
    return "";
}

}  // namespace

PlayerOptions load_options(const std::string& dir, std::vector<std::string>& problems) {
    if (dir.empty()) return {};
    const std::string path = (std::filesystem::path(dir) / kOptionsFile).string();
    std::string why;
    std::optional<std::string> text = read_file(path, why);
    if (!text) {
        // A file that exists but cannot be read is left alone. Only a missing one is made below.
        if (!why.empty()) {
            problems.push_back(path + ": " + why + "; the options stay at their defaults");
            return {};
        }
        // The first start: the file is made, every option in it at its default.
        if (std::string failed = write_file(dir, path, default_options_text()); !failed.empty())
            problems.push_back(failed);
        return {};
    }
    // Gathered apart from `problems` so that each message can be given its directory, and entries
    // the caller already had stay untouched.
    std::vector<std::string> found;
    PlayerOptions o = parse_options(*text, found);
    const std::string at = dir + "/";
    for (const std::string& p : found) problems.push_back(at + p);
    return o;
}

// The file is read afresh for each change, so edits the player made in an editor since the start
// are kept.
std::string keep_option(const std::string& dir, std::string_view key, std::string_view value) {
    if (dir.empty()) return "";
    const std::string path = (std::filesystem::path(dir) / kOptionsFile).string();
    std::string why;
    std::optional<std::string> text = read_file(path, why);
    // A file the game cannot read is the player's to mend, never written over.
    if (!why.empty()) return path + ": " + why;
    // Without text the file is simply missing here. The change is then made in the default text,
    // so the new file still explains every option.
    return write_file(dir, path, with_option(text ? *text : default_options_text(), key, value));
}

}  // namespace ostrel
