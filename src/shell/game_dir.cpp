#include "shell/game_dir.h"

#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "common/fields.h"
#include "common/file_error.h"
#include "persist/character_files.h"
#include "persist/files.h"
#include "persist/scores.h"

namespace ostrel {

namespace fs = std::filesystem;

namespace {

// The files every character shares and the game rewrites while playing: a new world
// version must not wipe what was played into them.
bool written_in_play(std::string_view name) {
    // The comparison is exact and case-sensitive, so the manifest must spell these names just as
    // the constants do.
    for (std::string_view kept : {std::string_view(kModuleFlagsFile), std::string_view(kBarbarianFile),
                                  std::string_view(kSkillsFile), std::string_view(kLocateWpnFile),
                                  std::string_view(kWeaponPowerFile), std::string_view(kHiscoreFile),
                                  std::string_view(kScoreFile), std::string_view("events.dat")})
        if (name == kept) return true;
    return false;
}

constexpr const char* kDemo = "Demo";

}  // namespace

std::string installed_world_dir() {
    std::error_code ec;
    // On Linux this link names the running binary, so the result depends neither on the current
    // directory nor on how the program was started.
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    // /opt/x/bin/game leads to /opt/x/share/ostrel; a binary outside a directory called bin counts
    // as not installed.
    if (ec || exe.parent_path().filename() != "bin") return "";
    const fs::path world = exe.parent_path().parent_path() / "share" / "ostrel";
    if (!fs::is_regular_file(world / "MANIFEST", ec)) return "";
    return world.string();
}

std::string user_game_dir() {
    // A relative XDG_DATA_HOME is to be ignored, as the base directory rules say.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') return (fs::path(xdg) / "ostrel").string();
    if (const char* home = std::getenv("HOME"); home && home[0] == '/')
        return (fs::path(home) / ".local" / "share" / "ostrel").string();
    return "";
}

namespace {

// An environment variable that names an absolute path; "" otherwise.
std::string absolute_env(const char* name) {
    const char* v = std::getenv(name);
    return v && v[0] == '/' ? std::string(v) : std::string();
}

}  // namespace

bool inside_dir(const std::string& dir, const std::string& top) {
    std::error_code ec;
    const fs::path d = fs::weakly_canonical(dir, ec);
    if (ec) return false;
    const fs::path t = fs::weakly_canonical(top, ec);
    if (ec) return false;
    auto di = d.begin();
    for (auto ti = t.begin(); ti != t.end(); ++ti, ++di) {
        if (ti->empty()) continue;  // the end of a path written with a trailing slash
        if (di == d.end() || *di != *ti) return false;
    }
    return true;
}

bool players_game_dir(const std::string& installed, std::string& dir, std::string& why) {
    const char* home_env = std::getenv("HOME");
    const std::string home = absolute_env("HOME");
    auto no_home = [&] {
        why = home_env && *home_env ? std::string("HOME (") + home_env + ") is not an absolute path"
                                    : std::string("HOME is not set");
        why += "; name a game directory with --dir";
        return false;
    };
    dir = user_game_dir();
    if (dir.empty()) return no_home();
    if (!inside_dir(dir, installed)) return true;
    // Installed where the player's data lives: the games go beside, never into it, so
    // that the next install cannot write its demo over one that was played.
    const std::string state = absolute_env("XDG_STATE_HOME");
    if (state.empty() && home.empty()) return no_home();
    dir = (state.empty() ? fs::path(home) / ".local" / "state" / "ostrel" : fs::path(state) / "ostrel").string();
    if (!inside_dir(dir, installed)) return true;
    why = "the game is installed where your games would go (" + installed + "); name a game directory with --dir";
    return false;
}

// One file, thor.dat, decides it. An empty `dir` tests the current directory.
bool is_game_dir(const std::string& dir) {
    std::error_code ec;
    return fs::is_regular_file(fs::path(dir) / "thor.dat", ec);
}

// Compares what the paths resolve to, not their spelling, so a symbolic link equals its target; an
// error counts as different.
bool same_dir(const std::string& a, const std::string& b) {
    std::error_code ec;
    return fs::equivalent(a, b, ec);
}

bool update_world_data(Files& world, Files& dir, std::string& why) {
    try {
        const auto manifest = world.read("MANIFEST");
        if (!manifest) {
            why = world.where() + " holds no world data (no MANIFEST)";
            return false;
        }
        for (const std::string& name : split_lines(*manifest)) {
            if (name.empty()) continue;
            const bool there = dir.exists(name);
            if (there && written_in_play(name)) continue;
            const std::string bytes = world.read_required(name);
            if (there && dir.read(name) == bytes) continue;
            dir.write(name, bytes);
        }
        // The demo character comes once, as one set; after that its progress is the
        // player's.  A start stopped while an earlier version laid it out file by file left
        // a saved game without the files beside it: those it lacks come now.
        const bool saved = dir.exists(character_file(kDemo, ext::kSavedGame));
        if (saved || !character_has_files(dir, kDemo)) {
            FileSet demo;
            for (const char* e : {ext::kSavedGame, ext::kFaldorRegion, ext::kFaldorHitPoints, ext::kCalendar,
                                  ext::kHistory, ext::kCombatLog}) {
                const std::string name = character_file(kDemo, e);
                if (saved && (e == ext::kSavedGame || e == ext::kCombatLog || dir.exists(name))) continue;
                if (auto bytes = world.read(name)) demo.emplace_back(name, std::move(*bytes));
            }
            std::vector<std::string> replaced;
            if (!demo.empty()) dir.write_set(demo, replaced);
        }
    } catch (const FileError& e) {
        why = e.describe() + " (bringing the world data of " + dir.where() + " up to date from " + world.where() + ")";
        return false;
    }
    return true;
}

}  // namespace ostrel
