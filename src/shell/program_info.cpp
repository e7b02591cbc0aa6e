/*
 * Builds the --paths and --scores reports as strings and leaves the printing to the caller.
 * paths_report works from directory names alone and opens no file, while scores_report reads
 * through the Files object it is given and turns a FileError into a line of the report. The hero
 * list and the two score files are read in separate try blocks, so a hero list that cannot be read
 * still leaves the scores below it to be told.
 */
#include "shell/program_info.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "common/fields.h"
#include "common/file_error.h"
#include "common/numbers.h"
#include "persist/character_files.h"
#include "persist/files.h"
#include "persist/options_file.h"
#include "persist/saved_game.h"
#include "persist/scores.h"
#include "persist/settings.h"

namespace ostrel {

namespace {

std::string path_in(const std::string& dir, const char* name) {
    return (std::filesystem::path(dir) / name).string();
}

std::string report_row(const char* what, const std::string& where) {
    char head[24];
    // The width 16 pads a label but does not cut it. The longest one used, "game directory:", has
    // 15 characters, so the places line up one blank after it.
    std::snprintf(head, sizeof head, "%-16s", what);
    return head + where + "\n";
}

// A whole number as the files keep it (" 12 ") without its blanks.
std::string figure(const std::string& field) { return std::to_string(line_number(field).whole); }

}  // namespace

std::string paths_report(const ProgramPaths& p) {
    std::string out;
    std::error_code ec;
    std::filesystem::path full = std::filesystem::absolute(p.game_dir, ec).lexically_normal();
    // A trailing separator survives lexically_normal: "/srv/game/" has an empty filename, and its
    // parent is "/srv/game". The root is its own parent and stays as it is.
    if (full.has_filename() == false && full.has_parent_path()) full = full.parent_path();
    const std::string game_dir = full.string();
    out += report_row("game directory:", game_dir);
    out += report_row("world data:", p.world_dir.empty() ? "none (the game directory's own)" : p.world_dir);
    out += report_row("options file:", p.options_dir.empty() ? "none (neither XDG_CONFIG_HOME nor HOME is set)"
                                                        : path_in(p.options_dir, kOptionsFile));
    out += report_row("settings file:", path_in(game_dir, kSettingsFile));
    out += report_row("lock file:", path_in(game_dir, kLockFile));
    out += report_row("save journal:", path_in(game_dir, kJournalFile));
    return out;
}

std::string scores_report(Files& files) {
    std::string out = "Hero list (" + files.where() + "):\n";
    try {
        std::string damage;
        std::vector<Hero> heroes;
        if (auto list = files.read(kHeroListFile)) heroes = read_hero_list(*list, 1000, &damage);
        // Stable, so heroes of equal level keep the order of the list file.
        std::stable_sort(heroes.begin(), heroes.end(), [](const Hero& a, const Hero& b) {
            return line_number(a.level).value > line_number(b.level).value;
        });
        if (heroes.empty()) out += "  nobody yet\n";
        char line[160];
        if (!heroes.empty()) {
            std::snprintf(line, sizeof line, "  %-4s %-20s %6s %6s %10s %6s\n", "Pos", "Character", "Level", "Quest",
                          "HitPoints", "Kills");
            out += line;
        }
        int pos = 0;
        for (const Hero& h : heroes) {
            std::snprintf(line, sizeof line, "  %-4d %-20s %6s %6s %10s %6s\n", ++pos, h.name.c_str(),
                          figure(h.level).c_str(), figure(h.quest).c_str(), figure(h.max_hit_points).c_str(),
                          figure(h.kills).c_str());
            out += line;
        }
        if (!damage.empty()) out += "  (" + damage + "; the heroes from there on are not shown)\n";
    } catch (const FileError& e) {
        out += "  " + e.describe() + "\n";
    }
    // Both score files share this try: an error in the high score file also skips the last score,
    // but what was added to the report before it stays.
    try {
        if (auto hi = files.read(kHiscoreFile)) {
            FieldReader in(kHiscoreFile, *hi);
            const std::string name = in.text();
            // The two are initialised from left to right, so the kills are taken from the file
            // before the level.
            const long long kills = in.number(), level = in.number();
            out += "High score: " + name + ", " + std::to_string(kills) + " kills at level " + std::to_string(level) +
                   "\n";
        } else {
            out += "High score: nobody yet\n";
        }
        if (auto last = files.read(kScoreFile)) {
            FieldReader in(kScoreFile, *last);
            // Here the kills come before the name, the reverse of the high score file.
            const long long kills = in.number();
            const std::string name = in.text();
            out += "Last to quit with a save: " + name + ", " + std::to_string(kills) + " kills\n";
        }
    } catch (const FileError& e) {
        out += e.describe() + "\n";
    }
    return out;
}

}  // namespace ostrel
