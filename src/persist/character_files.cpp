#include "persist/character_files.h"

#include <array>

#include "common/file_error.h"
#include "persist/files.h"

namespace ostrel {

namespace {

bool is_letter(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool is_digit(unsigned char c) { return c >= '0' && c <= '9'; }

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

bool equal_ignoring_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i])) return false;
    return true;
}

// Names a console system keeps for its devices; a file of that name would open the device.
bool reserved_device_name(std::string_view name) {
    static constexpr std::string_view kFixed[] = {"con", "prn", "aux", "nul", "clock", "conin", "conout"};
    for (std::string_view r : kFixed)
        if (equal_ignoring_case(name, r)) return true;
    return name.size() == 4 &&
           (equal_ignoring_case(name.substr(0, 3), "com") || equal_ignoring_case(name.substr(0, 3), "lpt")) &&
           name[3] >= '0' && name[3] <= '9';
}

// The game's own files.  A character's files are its name plus an extension (the legacy
// file has none), so a name that makes one of these would read or overwrite it.
bool one_of_the_games_files(std::string_view name) {
    static constexpr std::string_view kGameFiles[] = {
        "MANIFEST",   "ostrel",     "ostrel.cfg", "ostrel.qst", "thor.dat",   "ulti.dat",   "events.dat",
        "shell.dat",  "weap.dat",   "tvext.dat",  "ulti2.dat",  "tv.mrc",     "tv2.mrc",    "exp.dat",
        "skills.dat", "exams.dat",  "custom.wpn", "locate.wpn", "TV.ESP",     "DUNGEON.LST", "tag.dat",
        "hiscore.dat", "score.dat", "SCN.TMP",    "tv2.tmp",    "tv2.exe",    "tv3.exe"};
    for (std::string_view own : kGameFiles) {
        if (own.size() < name.size() || !equal_ignoring_case(own.substr(0, name.size()), name)) continue;
        const std::string_view rest = own.substr(name.size());
        for (const char* e : {ext::kSavedGame, ext::kFaldorRegion, ext::kFaldorHitPoints, ext::kCalendar,
                              ext::kHistory, ext::kCombatLog, ext::kLegacy})
            if (equal_ignoring_case(rest, e)) return true;
    }
    return false;
}

}  // namespace

std::string character_name_problem(std::string_view name) {
    if (name.empty()) return "a name must not be empty";
    if (name.size() > kMaxCharacterName)
        return "a name has at most " + std::to_string(kMaxCharacterName) + " characters";
    if (!is_letter(static_cast<unsigned char>(name.front()))) return "a name starts with a letter";
    for (unsigned char c : name)
        if (!is_letter(c) && !is_digit(c) && c != ' ' && c != '-' && c != '_')
            return "a name holds only letters, digits, and blank, '-' or '_' inside it";
    const unsigned char last = static_cast<unsigned char>(name.back());
    if (!is_letter(last) && !is_digit(last)) return "a name ends with a letter or a digit";
    if (reserved_device_name(name)) return std::string(name) + " is a device name the system keeps";
    if (one_of_the_games_files(name)) return std::string(name) + " would name one of the game's own files";
    return "";
}

bool valid_character_name(std::string_view name) { return character_name_problem(name).empty(); }

std::string character_file(const std::string& name, const char* extension) {
    if (!valid_character_name(name)) throw FileError(kErrBadFileName, "", 0, "not a character name");
    return name + extension;
}

bool is_file_of_character(std::string_view file, std::string_view name) {
    if (!valid_character_name(name) || !file.starts_with(name)) return false;
    const std::string_view rest = file.substr(name.size());
    for (const char* e : {ext::kSavedGame, ext::kFaldorRegion, ext::kFaldorHitPoints, ext::kCalendar, ext::kHistory,
                          ext::kCombatLog, ext::kLegacy})
        if (rest == e) return true;
    return false;
}

bool character_has_files(Files& files, const std::string& name) {
    static const std::array<const char*, 7> kAll = {ext::kSavedGame, ext::kFaldorRegion, ext::kFaldorHitPoints,
                                                    ext::kCalendar,  ext::kHistory,      ext::kCombatLog,
                                                    ext::kLegacy};
    for (const char* e : kAll)
        if (files.exists(character_file(name, e))) return true;
    return false;
}

}  // namespace ostrel
