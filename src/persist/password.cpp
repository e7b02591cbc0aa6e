/*
 * Turns passwords into stored lines and checks typed ones against them, lower-casing first so that
 * letter case does not matter. A stored line is told apart by its shape: a trailing "xyz" marks
 * the legacy form, a leading "$" a libcrypt digest. password_digest rejects results that end in
 * the marker, and password_matches relies on that when it tests for the legacy form first.
 */
#include "persist/password.h"

#include <crypt.h>

#include <cstring>
#include <memory>
#include <stdexcept>

#include "common/file_error.h"
#include "persist/settings.h"

namespace ostrel {

namespace {

std::string lower_ascii(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    return out;
}

bool ends_with_marker(std::string_view s) {
    // The size test comes first because size() - 3 would wrap around on a shorter line.
    return s.size() >= 3 && lower_ascii(s.substr(s.size() - 3)) == "xyz";
}

// crypt_data is large (about 32 KiB); it lives on the heap and is wiped after use.
struct CryptScratch {
    std::unique_ptr<crypt_data> data = std::make_unique<crypt_data>();
    CryptScratch() { std::memset(data.get(), 0, sizeof(crypt_data)); }
    // explicit_bzero is not optimised away, as a memset just before the memory is freed could be.
    ~CryptScratch() { explicit_bzero(data.get(), sizeof(crypt_data)); }
};

}  // namespace

bool constant_time_equal(std::string_view a, std::string_view b) {
    // The length is no secret (every digest has the same length); the bytes are.
    const size_t n = a.size() > b.size() ? a.size() : b.size();
    // Starts at 1 for unequal lengths: with the shorter side padded by zeros, "ab" would otherwise
    // equal "ab" plus a zero byte.
    unsigned diff = a.size() == b.size() ? 0u : 1u;
    for (size_t i = 0; i < n; ++i) {
        unsigned char x = i < a.size() ? static_cast<unsigned char>(a[i]) : 0;
        unsigned char y = i < b.size() ? static_cast<unsigned char>(b[i]) : 0;
        diff |= static_cast<unsigned>(x ^ y);
    }
    return diff == 0;
}

void wipe(std::string& secret) {
    if (!secret.empty()) explicit_bzero(secret.data(), secret.size());
    secret.clear();
}

std::string password_digest(std::string_view password, unsigned long cost) {
    std::string phrase = lower_ascii(password);
    CryptScratch scratch;
    for (int attempt = 0; attempt < 16; ++attempt) {
        char setting[CRYPT_GENSALT_OUTPUT_SIZE];
        // No random bytes given: the library takes them from the system.
        if (!crypt_gensalt_rn("$y$", cost, nullptr, 0, setting, sizeof setting)) break;
        const char* out = crypt_rn(phrase.c_str(), setting, scratch.data.get(), sizeof(crypt_data));
        // A library failure ends the attempts at once; only an unsuitable digest draws another
        // salt. Either way out of the loop ends in a FileError, which the save code handles like a
        // failed write.
        if (!out || out[0] == '*') break;
        std::string digest(out);
        // A digest that happened to end like the legacy marker gets a new salt.
        if (!ends_with_marker(digest) && digest.find(',') == std::string::npos) {
            wipe(phrase);
            return digest;
        }
    }
    wipe(phrase);
    throw FileError(kErrDeviceIO, "", 0, "password digest unavailable");
}

bool is_legacy_password_line(std::string_view line) { return ends_with_marker(line); }

// Typed "Oak" against the legacy line "OAKxyz" compares "oakxyz" with "oakxyz" and matches. A line
// of neither shape matches nothing.
bool password_matches(std::string_view typed, std::string_view line) {
    if (line.empty()) return false;
    std::string phrase = lower_ascii(typed);
    bool ok = false;
    if (is_legacy_password_line(line)) {
        std::string expected = phrase + "xyz";
        ok = constant_time_equal(expected, lower_ascii(line));
        wipe(expected);
    } else if (line.starts_with("$")) {
        CryptScratch scratch;
        const std::string setting(line);
        // The stored digest doubles as the setting: libcrypt takes the salt and cost from its
        // front, so changing the configured cost does not invalidate digests made earlier.
        const char* out = crypt_rn(phrase.c_str(), setting.c_str(), scratch.data.get(), sizeof(crypt_data));
        ok = out && out[0] != '*' && constant_time_equal(out, line);
    }
    wipe(phrase);
    return ok;
}

bool is_master_password(std::string_view typed, const Settings& settings) {
    if (settings.master_password.empty()) return false;
    std::string a = lower_ascii(typed), b = lower_ascii(settings.master_password);
    bool ok = constant_time_equal(a, b);
    wipe(a);
    wipe(b);
    return ok;
}

std::string upgrade_legacy_line(std::string_view line, unsigned long cost) {
    // Needs a line for which is_legacy_password_line holds: the last three characters are dropped
    // unchecked, so "oakxyz" gives "oak".
    std::string clear(line.substr(0, line.size() - 3));
    std::string digest = password_digest(clear, cost);
    wipe(clear);
    return digest;
}

}  // namespace ostrel
