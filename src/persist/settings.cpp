#include "persist/settings.h"

#include <cstdlib>
#include <optional>

#include "common/fields.h"
#include "common/file_error.h"
#include "persist/files.h"

namespace ostrel {

namespace {

std::string trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t");
    if (a == std::string::npos) return "";
    size_t b = s.find_last_not_of(" \t");
    return s.substr(a, b - a + 1);
}

Settings read_lines(Files& files, std::vector<std::string>& problems);

bool printable(const std::string& s) {
    for (unsigned char c : s)
        if (c < 32 || c == 127) return false;
    return true;
}

}  // namespace

Settings read_settings(Files& files, std::vector<std::string>& problems) {
    const size_t problems_before = problems.size();
    Settings s = read_lines(files, problems);
    // Any line that was not taken may have been meant to change the master password (a
    // misspelt key, a stray character): the bypass is never left open on a guess.
    if (problems.size() > problems_before && !s.master_password.empty()) {
        s.master_password.clear();
        problems.push_back("the master password is off until ostrel.cfg is mended");
    }
    s.problems.assign(problems.begin() + static_cast<long>(problems_before), problems.end());
    return s;
}

namespace {

// One "key = value" line into the settings, or its problem.
void read_setting(Settings& s, const std::string& line, int n, std::vector<std::string>& problems) {
    const std::string where = std::string(kSettingsFile) + " line " + std::to_string(n) + ": ";
    size_t eq = line.find('=');
    if (eq == std::string::npos) {
        problems.push_back(where + "expected key = value");
        return;
    }
    const std::string key = trim(line.substr(0, eq));
    std::string value = trim(line.substr(eq + 1));
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    if (!printable(value)) {
        problems.push_back(where + "control characters in the value of " + key);
        return;
    }
    if (key == "master_password") {
        s.master_password = value;
    } else if (key == "default_password") {
        // A converted character must be able to type it at the password prompt.
        if (value.empty() || value[0] == ' ')
            problems.push_back(where + "default_password must not be empty or start with a blank");
        else
            s.default_password = value;
    } else if (key == "latest_version_address") {
        s.latest_version_address = value;
    } else if (key == "web_address") {
        s.web_address = value;
    } else if (key == "contact_address") {
        s.contact_address = value;
    } else if (key == "password_cost") {
        char* end = nullptr;
        unsigned long v = std::strtoul(value.c_str(), &end, 10);
        if (value.empty() || *end || v > 11)
            problems.push_back(where + "password_cost must be a number 0..11");
        else
            s.password_cost = v;
    } else {
        problems.push_back(where + "unknown key " + key);
    }
}

Settings read_lines(Files& files, std::vector<std::string>& problems) {
    Settings s;
    std::optional<std::string> text;
    try {
        text = files.read(kSettingsFile);
    } catch (const FileError& e) {
        problems.push_back(e.describe());
    }
    if (!text) return s;
    // A byte-order mark an editor put before the first line is not part of the key.
    if (text->starts_with("\xEF\xBB\xBF")) text->erase(0, 3);
    // Wide characters (an editor's UTF-16) or binary bytes: no line of it can be trusted.
    if (text->find('\0') != std::string::npos) {
        problems.push_back(std::string(kSettingsFile) + ": not plain text (saved as UTF-16?); none of it was used");
        return s;
    }
    int n = 0;
    for (const std::string& raw : split_lines(*text)) {
        ++n;
        const std::string line = trim(raw);
        if (line.empty() || line[0] == '#') continue;
        read_setting(s, line, n, problems);
    }
    return s;
}

}  // namespace

}  // namespace ostrel
