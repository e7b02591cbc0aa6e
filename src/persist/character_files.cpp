/*
 * Judges a character name by the naming rules, and builds, recognises and looks for the files that
 * carry it. One function holds the rules and answers with a reason or an empty text; the yes/no
 * test, the file name builder and the matcher rest on it. Device names and the game's own files
 * are compared without regard to ASCII case, a character's files by exact case.
 */
#include "persist/character_files.h"

#include <array>

#include "common/file_error.h"
#include "persist/files.h"

namespace ostrel {

namespace {

// Plain ASCII ranges, whatever the locale: accented letters and other bytes above 127 fail.
bool is_letter(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool is_digit(unsigned char c) { return c >= '0' && c <= '9'; }

std::string lower_ascii(std::string_view s) {
    std::string out(s);
    // In ASCII a small letter lies 32 above its capital: 'A' is 65, 'a' is 97.
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    return out;
}

// Names a console system keeps for its devices; a file of that name would open the device.
bool reserved_device_name(std::string_view name) {
    const std::string n = lower_ascii(name);
    static const char* const kFixed[] = {"con", "prn", "aux", "nul", "clock", "conin", "conout"};
    for (const char* r : kFixed)
        if (n == r) return true;
    // Exactly one digit must follow: "COM1" is reserved, "com" and "com10" are not.
    if (n.size() == 4 && (n.starts_with("com") || n.starts_with("lpt")) && n[3] >= '0' && n[3] <= '9') return true;
    return false;
}

// The game's own files.  A character's files are its name plus an extension (the legacy
// file has none), so a name that makes one of these would read or overwrite it.
bool one_of_the_games_files(std::string_view name) {
    static const char* const kGameFiles[] = {
        "MANIFEST",   "ostrel",     "ostrel.cfg", "ostrel.qst", "thor.dat",   "ulti.dat",   "events.dat",
        "shell.dat",  "weap.dat",   "tvext.dat",  "ulti2.dat",  "tv.mrc",     "tv2.mrc",    "exp.dat",
        "skills.dat", "exams.dat",  "custom.wpn", "locate.wpn", "TV.ESP",     "DUNGEON.LST", "tag.dat",
        "hiscore.dat", "score.dat", "SCN.TMP",    "tv2.tmp",    "tv2.exe",    "tv3.exe"};
    // "Ostrel" with the empty legacy extension gives "ostrel", a game file, and is refused; "tv"
    // gives "tv.sav", "tv" and so on, none of them listed, and passes.
    for (const char* e : {ext::kSavedGame, ext::kFaldorRegion, ext::kFaldorHitPoints, ext::kCalendar, ext::kHistory,
                          ext::kCombatLog, ext::kLegacy}) {
        const std::string file = lower_ascii(std::string(name) + e);
        for (const char* own : kGameFiles)
            if (file == lower_ascii(own)) return true;
    }
    return false;
}

}  // namespace

// The first broken rule is the one reported. The empty test must stay ahead of front() and back(),
// which need at least one character.
std::string character_name_problem(std::string_view name) {
    if (name.empty()) return "a name must not be empty";
    if (name.size() > kMaxCharacterName)
        return "a name has at most " + std::to_string(kMaxCharacterName) + " characters";
    if (!is_letter(static_cast<unsigned char>(name.front()))) return "a name starts with a letter";
    for (unsigned char c : name)
        if (!is_letter(c) && !is_digit(c) && c != ' ' && c != '-' && c != '_')
            return "a name holds only letters, digits, and blank, '-' or '_' inside it";
    // Catches a trailing blank, '-' or '_': "Al-" fails here, "Al-2" passes.
    const unsigned char last = static_cast<unsigned char>(name.back());
    if (!is_letter(last) && !is_digit(last)) return "a name ends with a letter or a digit";
    if (reserved_device_name(name)) return std::string(name) + " is a device name the system keeps";
    if (one_of_the_games_files(name)) return std::string(name) + " would name one of the game's own files";
    return "";
}

bool valid_character_name(std::string_view name) { return character_name_problem(name).empty(); }

std::string character_file(const std::string& name, const char* extension) {
    // The error carries no file name, so the file error handler does not take it for a fault in a
    // shared file.
    if (!valid_character_name(name)) throw FileError(kErrBadFileName, "", 0, "not a character name");
    return name + extension;
}

bool is_file_of_character(std::string_view file, std::string_view name) {
    if (!valid_character_name(name) || !file.starts_with(name)) return false;
    // The prefix alone proves nothing: for "Al", "Alice.sav" leaves "ice.sav", which equals no
    // extension.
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
    // An invalid name throws on the first round instead of answering false.
    for (const char* e : kAll)
        if (files.exists(character_file(name, e))) return true;
    return false;
}

}  // namespace ostrel
