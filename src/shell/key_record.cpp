/*
 * Turns a game's keys into text and back. A recording starts with the header, to which keys are
 * appended one at a time; the parser takes the whole text, reads header lines up to "keys" and
 * decodes what follows into key codes. Both directions share the title and the password token, and
 * an escape added to the writer needs its match in the parser. A parse that fails gives a reason
 * and no partial recording.
 */
#include "shell/key_record.h"

#include <charconv>

#include "shell/console.h"

namespace ostrel {

namespace {

constexpr std::string_view kTitle = "# Ostrel Road key recording";
constexpr std::string_view kSecretToken = "password";

}  // namespace

std::string key_recording_header(std::string_view version, uint64_t seed, std::string_view options) {
    return std::string(kTitle) + "\nversion " + std::string(version) + "\nseed " + std::to_string(seed) + "\n" +
           (options.empty() ? std::string() : "options " + std::string(options) + "\n") + "keys\n";
}

void append_recorded_key(std::string& out, int key) {
    if (key == kKeyEnter) {
        out += '\n';
    } else if (key == '\\') {
        // Doubled, since a single backslash starts an escape when the keys are read back.
        out += "\\\\";
    } else if (key >= 32 && key <= 126) {
        out += static_cast<char>(key);
    } else if (key == kKeySecretEntry) {
        out += "\\{" + std::string(kSecretToken) + "}";
    } else {
        out += "\\{" + std::to_string(key) + "}";
    }
}

std::optional<KeyRecording> parse_key_recording(std::string_view text, std::string& why) {
    KeyRecording rec;
    // Takes one line off the front of `text`, so that once the "keys" line is read `text` holds
    // just the keys.
    auto next_line = [&text](std::string_view& line) {
        if (text.empty()) return false;
        size_t end = text.find('\n');
        line = text.substr(0, end);
        // A last line without a newline empties `text`; npos + 1 would wrap to 0, remove nothing
        // and yield the same line forever.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        return true;
    };
    std::string_view line;
    if (!next_line(line) || line != kTitle) {
        why = "not a key recording (its first line is not \"" + std::string(kTitle) + "\")";
        return std::nullopt;
    }
    bool have_seed = false;
    for (;;) {
        if (!next_line(line)) {
            why = "the recording has no \"keys\" line";
            return std::nullopt;
        }
        if (line == "keys") break;
        if (line.substr(0, 8) == "version ") {
            rec.version = line.substr(8);
        } else if (line.substr(0, 5) == "seed ") {
            std::string_view v = line.substr(5);
            auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), rec.seed);
            // The number must fill the whole value: "12x" stops at the x and is refused.
            if (ec != std::errc() || p != v.data() + v.size()) {
                why = "the recording's seed is not a number: " + std::string(v);
                return std::nullopt;
            }
            have_seed = true;
        } else if (line.substr(0, 8) == "options ") {
            rec.options = line.substr(8);
        } else {
            why = "the recording has a line it does not know: " + std::string(line.substr(0, 60));
            return std::nullopt;
        }
    }
    if (!have_seed) {
        why = "the recording names no seed";
        return std::nullopt;
    }
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // Skipped so that a file with "\r\n" line ends still gives one Enter a line.
        if (c == '\r') continue;
        if (c == '\n') {
            rec.keys.push_back(kKeyEnter);
            continue;
        }
        if (c != '\\') {
            rec.keys.push_back(c);
            continue;
        }
        if (i + 1 < text.size() && text[i + 1] == '\\') {
            rec.keys.push_back('\\');
            ++i;
            continue;
        }
        const size_t close = text.find('}', i);
        if (i + 1 >= text.size() || text[i + 1] != '{' || close == std::string_view::npos) {
            why = "a backslash in the keys is neither \"\\\\\" nor \"\\{N}\"";
            return std::nullopt;
        }
        // With the backslash of "\{331}" at i = 3, close is 8 and the token is the 3 characters
        // from 5.
        std::string_view token = text.substr(i + 2, close - i - 2);
        int key = 0;
        if (token == kSecretToken) {
            key = kKeySecretEntry;
        } else {
            auto [p, ec] = std::from_chars(token.data(), token.data() + token.size(), key);
            // An empty token fails in from_chars; the upper bound leaves the password entry
            // reachable by its name alone.
            if (ec != std::errc() || p != token.data() + token.size() || key < 0 || key >= kKeySecretEntry) {
                why = "a key in the recording is not a key number: \\{" + std::string(token.substr(0, 20)) + "}";
                return std::nullopt;
            }
        }
        rec.keys.push_back(key);
        i = close;
    }
    return rec;
}

}  // namespace ostrel
