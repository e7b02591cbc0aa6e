// Passwords: kept only as a salted one-way digest, compared in constant time.  The typed
// password lives in memory only while it is checked and is wiped after.
#pragma once
#include <string>
#include <string_view>

namespace ostrel {

struct Settings;

// The protected form of a password: a yescrypt digest ("$y$...") of its lower-cased
// text with a fresh salt.  It never holds a comma and never ends in "xyz" (the legacy
// marker).  `cost` 0 takes the library's default; tests pass 1 to run quickly.
std::string password_digest(std::string_view password, unsigned long cost = 0);

// A password line in the legacy form: the lower-cased password followed by "xyz".
bool is_legacy_password_line(std::string_view line);

// Whether `typed` opens a character whose password line is `line`: the same digest, or
// for a legacy line the typed password followed by "xyz", letter case ignored.
bool password_matches(std::string_view typed, std::string_view line);

// The bypass: the typed password equals the configured master password, letter case
// ignored.  An empty master password opens nothing.
bool is_master_password(std::string_view typed, const Settings& settings);

// A legacy line turned into the protected form of the same password.
std::string upgrade_legacy_line(std::string_view line, unsigned long cost = 0);

// Compares without an early exit, so the time taken says nothing about where they differ.
bool constant_time_equal(std::string_view a, std::string_view b);

// Overwrites the characters before releasing them.
void wipe(std::string& secret);

}  // namespace ostrel
