// A game for the persistence tests: the headless console, files in memory that can be
// told to fail at their n-th write, cheap password digests, and helpers that put a
// character on disk and drive the load screen.
#pragma once
#include <set>
#include <string>

#include "common/file_error.h"
#include "interp/driver.h"
#include "game/runtime.h"
#include "persist/character_files.h"
#include "persist/password.h"
#include "persist/saved_game.h"
#include "persist/saves.h"
#include "shell/headless_console.h"

namespace ostrel {

// The program stopped dead (a kill, a power cut): nothing after it happens.
struct Killed {};

// Files in memory whose write number `fail_at` (counted from 0) fails as a full disk
// would, and whose operation number `kill_at` or `fail_op_at` (writes, renames and
// removals, counted from 0) stops the program or fails.
class FaultyFiles : public MemoryFiles {
public:
    int fail_at = -1;
    int writes = 0;
    int kill_at = -1;
    int fail_op_at = -1;
    int ops = 0;
    void write(const std::string& name, std::string_view data) override {
        operation(name, true);
        if (writes++ == fail_at) throw FileError(kErrDeviceIO, name, 0, "write failed: No space left on device");
        MemoryFiles::write(name, data);
    }
    // Names no file can take, however often it is tried.
    std::set<std::string> cannot_replace;
    void rename(const std::string& from, const std::string& to) override {
        operation(to, true);
        if (cannot_replace.count(to)) throw FileError(kErrDeviceIO, to, 0, "cannot replace file: Permission denied");
        MemoryFiles::rename(from, to);
    }
    bool remove(const std::string& name) override {
        operation(name, false);
        return MemoryFiles::remove(name);
    }

private:
    void operation(const std::string& name, bool can_fail) {
        const int n = ops++;
        if (n == kill_at) throw Killed{};
        if (can_fail && n == fail_op_at) throw FileError(kErrDeviceIO, name, 0, "Input/output error");
    }
};

// Cheap password digests keep the tests quick.
inline Settings quick_digest_settings() {
    Settings st;
    st.password_cost = 1;
    return st;
}

struct PersistGame {
    HeadlessConsole con{""};
    ScriptedRandom rng;
    FixedClock clock;
    FaultyFiles files;
    Runtime rt{con, rng, clock, files, quick_digest_settings()};
    GameState& s = rt.s;
    Sound& sound = rt.sound;
    Settings& settings = rt.settings;
    Game& game = rt.game;

    std::string said() const { return con.text(); }
    bool has(const std::string& file) const { return files.files.count(file) > 0; }
    const std::string& file(const std::string& name) { return files.files.at(name); }
    std::string plain(const std::string& name) {
        const std::string& f = files.files.at(name);
        return is_plain_saved_game(f) ? f : unscramble_saved_game(f);
    }
};

// A character in play: loaded as `name` with `password`, standing in `room`.
inline void make_player(PersistGame& t, const std::string& name, const std::string& password, int room = 1) {
    GameState& s = t.s;
    s.character_name = s.loaded_name = s.name_as_typed = name;
    s.character_class = "Ranger";
    s.character_gender = "Female";
    s.current_room = static_cast<int16_t>(room);
    s.first_turn_marker = 100;
    s.faldor_following = 1;
    s.quest_number = 100;
    s.home_quest_number = 7;
    s.level = 4;
    s.gold = 1234;
    s.password_line = password_digest(password, 1);
    // Objects sit where a load leaves them, so a load after a save changes nothing.
    for (int n = 7; n <= 211; ++n) {
        s.object_location[n] = static_cast<int16_t>(300 + n);
        s.object_visibility[n] = static_cast<int16_t>(n % 10);
    }
    const int placed[] = {165, 166, 157, 158, 159, 160, 182, 183, 184, 189, 190, 191, 192, 193, 155, 154, 202, 181, 57};
    const int16_t rooms[] = {1082, 1047, 1144, 1078, 999, 999, 1180, 1061, 1065, 923,
                             901,  925,  926,  927,  813, 813, 1053, 28,   1180};
    for (size_t i = 0; i < std::size(placed); ++i) s.object_location[placed[i]] = rooms[i];
    s.object_location[90] = 289;
}

// Puts the player's files on disk as a save would, without running the save.
inline void write_character(PersistGame& t) {
    GameState& s = t.s;
    t.files.files[s.character_name + ".sav"] = scramble_saved_game(saved_game_text(s, s.password_line));
    t.files.files[s.character_name + ".fal"] = faldor_region_text(s);
    t.files.files[s.character_name + ".fhp"] = faldor_hit_points_text(s);
}

// Runs the game from `f` until it leaves the load (and any save it makes).
inline Flow drive(PersistGame& t, Flow f) {
    do {
        f = step(t.game, f);
    } while (f == Flow::LoadScreen);
    return f;
}

// The keys of one load: name, password, and the two key waits after the hero list.
inline Flow load(PersistGame& t, const std::string& name, const std::string& password) {
    t.con.feed(name + "\n" + password + "\nxx");
    return drive(t, Flow::LoadScreen);
}

}  // namespace ostrel
