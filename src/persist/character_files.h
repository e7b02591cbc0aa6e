// A character lives in a handful of files named after it.  Every one of those names is
// built here, from a name that has passed the rules below; nothing else turns what a
// player typed into a file name.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace ostrel {

class Files;

// Letters, digits, and blank, '-' or '_' inside the name; a letter first; at most 20
// characters; not a device name the console systems reserve ("con", "nul", "com1" ...)
// and never one whose files would be the game's own ("MANIFEST").
bool valid_character_name(std::string_view name);
// What is wrong with a name, in words; empty for a valid one.
std::string character_name_problem(std::string_view name);

constexpr size_t kMaxCharacterName = 20;

// The extensions of a character's files.  The legacy character file has none.
namespace ext {
inline constexpr const char* kSavedGame = ".sav";
inline constexpr const char* kFaldorRegion = ".fal";
inline constexpr const char* kFaldorHitPoints = ".fhp";
inline constexpr const char* kCalendar = ".ini";
inline constexpr const char* kHistory = ".his";
inline constexpr const char* kCombatLog = ".log";
inline constexpr const char* kLegacy = "";
}  // namespace ext

// The file of `name` with that extension.  A name that breaks the rules is error 64
// (bad file name), raised before any file is touched.
std::string character_file(const std::string& name, const char* extension);

// True when `file` is one of the files of the character `name` (any extension above).
bool is_file_of_character(std::string_view file, std::string_view name);

// True when any file of the character exists (saved game, Faldor files, calendar,
// history, log or the legacy file).
bool character_has_files(Files& files, const std::string& name);

// Shared files every save writes.
inline constexpr const char* kModuleFlagsFile = "tv.mrc";
inline constexpr const char* kBarbarianFile = "tv2.mrc";
inline constexpr const char* kSkillsFile = "skills.dat";
inline constexpr const char* kLocateWpnFile = "locate.wpn";
inline constexpr const char* kHeroListFile = "DUNGEON.LST";
inline constexpr const char* kWeaponPowerFile = "weap.dat";

}  // namespace ostrel
