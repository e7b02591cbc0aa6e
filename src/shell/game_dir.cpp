#include "shell/game_dir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string_view>
#include <system_error>

#include "persist/character_files.h"
#include "persist/scores.h"

namespace ostrel {

namespace fs = std::filesystem;

namespace {

// The files every character shares and the game rewrites while playing: a new world
// version must not wipe what was played into them.
bool written_in_play(std::string_view name) {
    for (std::string_view kept : {std::string_view(kModuleFlagsFile), std::string_view(kBarbarianFile),
                                  std::string_view(kSkillsFile), std::string_view(kLocateWpnFile),
                                  std::string_view(kWeaponPowerFile), std::string_view(kHiscoreFile),
                                  std::string_view(kScoreFile), std::string_view("events.dat")})
        if (name == kept) return true;
    return false;
}

std::optional<std::string> slurp(const fs::path& p) {
    std::error_code ec;
    if (!fs::is_regular_file(p, ec)) return std::nullopt;
    std::ifstream in(p, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream s;
    s << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return s.str();
}

// Writes beside the file and renames over it, so an interrupted copy leaves the old file.
bool put(const fs::path& to, const std::string& bytes, std::string& why) {
    const fs::path tmp = to.string() + ".new";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << bytes;
        out.flush();
        if (!out) {
            why = "cannot write " + tmp.string();
            std::error_code ec;
            fs::remove(tmp, ec);
            return false;
        }
    }
    std::error_code ec;
    fs::rename(tmp, to, ec);
    if (ec) {
        why = "cannot write " + to.string() + ": " + ec.message();
        fs::remove(tmp, ec);
        return false;
    }
    return true;
}

// A plain file name: nothing that leaves the directory.
bool plain_name(std::string_view n) {
    return !n.empty() && n != "." && n != ".." && n.find('/') == std::string_view::npos && n.front() != '.';
}

}  // namespace

std::string installed_world_dir() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return "";
    const fs::path world = exe.parent_path() / ".." / "share" / "ostrel";
    if (exe.parent_path().filename() != "bin" || !fs::is_regular_file(world / "MANIFEST", ec)) return "";
    return fs::weakly_canonical(world, ec).string();
}

std::string user_game_dir() {
    // The base directory rules: a relative XDG_DATA_HOME is to be ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') return (fs::path(xdg) / "ostrel").string();
    if (const char* home = std::getenv("HOME"); home && home[0] == '/')
        return (fs::path(home) / ".local" / "share" / "ostrel").string();
    return "";
}

bool is_game_dir(const std::string& dir) {
    std::error_code ec;
    return fs::is_regular_file(fs::path(dir) / "thor.dat", ec);
}

bool same_dir(const std::string& a, const std::string& b) {
    std::error_code ec;
    return fs::equivalent(a, b, ec);
}

bool update_world_data(const std::string& world, const std::string& dir, std::string& why) {
    const fs::path from(world), to(dir);
    const auto manifest = slurp(from / "MANIFEST");
    if (!manifest) {
        why = world + " holds no world data (no MANIFEST)";
        return false;
    }
    std::error_code ec;
    fs::create_directories(to, ec);
    if (ec || !fs::is_directory(to, ec)) {
        why = "cannot make the game directory " + dir;
        return false;
    }
    std::istringstream names(*manifest);
    std::string name;
    while (std::getline(names, name)) {
        if (!name.empty() && name.back() == '\r') name.pop_back();
        if (!plain_name(name)) continue;
        const auto bytes = slurp(from / name);
        if (!bytes) {
            why = "the world data in " + world + " lacks " + name;
            return false;
        }
        const bool exists = fs::exists(to / name, ec);
        if (exists && written_in_play(name)) continue;
        if (exists && slurp(to / name) == bytes) continue;
        if (!put(to / name, *bytes, why)) return false;
    }
    // The demo character comes once; after that its progress is the player's.
    if (!fs::exists(to / "Demo.sav", ec) && fs::exists(from / "Demo.sav", ec)) {
        for (const auto& entry : fs::directory_iterator(from, ec)) {
            const std::string n = entry.path().filename().string();
            if (n.rfind("Demo.", 0) != 0 || n.ends_with(".new") || n.ends_with(".tmp") || fs::exists(to / n, ec))
                continue;
            const auto bytes = slurp(entry.path());
            if (bytes && !put(to / n, *bytes, why)) return false;
        }
    }
    return true;
}

}  // namespace ostrel
