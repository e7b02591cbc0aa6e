#include "game_targets.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <set>
#include <sstream>

#include "common/file_error.h"
#include "interp/driver.h"
#include "game/runtime.h"
#include "interp/turn.h"
#include "persist/settings.h"
#include "shell/headless_console.h"
#include "shell/startup.h"
#include "time/calendar.h"

namespace ostrel::fuzz {

namespace {

// The prepared game directory underneath, what a run writes or removes on top: a run
// never changes the snapshot and never copies the big world files.
class OverlayFiles : public Files {
public:
    explicit OverlayFiles(const std::map<std::string, std::string>& base) : base_(base) {}
    std::optional<std::string> read(const std::string& name) override {
        check_file_name(name);
        if (auto it = own_.find(name); it != own_.end()) return it->second;
        if (gone_.count(name)) return std::nullopt;
        if (auto it = base_.find(name); it != base_.end()) return it->second;
        return std::nullopt;
    }
    void write(const std::string& name, std::string_view data) override {
        check_file_name(name);
        own_[name] = std::string(data);
    }
    void append(const std::string& name, std::string_view data) override {
        auto old = read(name);
        own_[name] = old.value_or("") + std::string(data);
    }
    bool remove(const std::string& name) override {
        bool was = read(name).has_value();
        own_.erase(name);
        gone_.insert(name);
        return was;
    }
    long long size(const std::string& name) override {
        auto f = read(name);
        return f ? static_cast<long long>(f->size()) : -1;
    }
    std::string where() const override { return "(fuzz)"; }

private:
    const std::map<std::string, std::string>& base_;
    std::map<std::string, std::string> own_;
    std::set<std::string> gone_;
};

struct Snapshot {
    std::map<std::string, std::string> files;
    std::unique_ptr<GameState> at_load_screen;  // the world read, the title passed
    std::unique_ptr<GameState> in_play;         // Demo loaded, at the first prompt
};

Snapshot& snapshot() {
    static Snapshot s;
    return s;
}

[[noreturn]] void broken(const char* target, const char* what) {
    std::fprintf(stderr, "%s: %s\n", target, what);
    std::abort();
}

bool stops_a_run(Flow f) {
    return f == Flow::TurnStart || f == Flow::Exit || f == Flow::ExitQuiet || f == Flow::TitleSequence;
}

// One run of the game from a snapshot, with its own console and files.
struct Run {
    HeadlessConsole con{""};
    SeededRandom rng{3};  // fixed: a finding replays the same way
    FixedClock clock;
    OverlayFiles files{snapshot().files};
    Runtime rt{con, rng, clock, files};
    GameState& state = rt.s;
    Game& game = rt.game;

    Run() = default;
    explicit Run(const GameState& from) { state = from; }
    // OSTREL_FUZZ_SHOW set: what the run printed goes to stderr, to see what an input did.
    ~Run() {
        if (std::getenv("OSTREL_FUZZ_SHOW")) std::fprintf(stderr, "%s\n----\n", con.text().c_str());
    }

    // Steps from `f` until the game asks for the next command, leaves, or has taken more
    // steps than any one command needs (a loop between flows is a finding).
    // Always at least one step: from the turn start that is the prompt itself.
    Flow until_prompt(Flow f, const char* target) {
        int steps = 0;
        do {
            if (++steps > 10000) broken(target, "no prompt after 10000 steps");
            f = step(game, f);
        } while (!stops_a_run(f));
        return f;
    }

    // Keys typed: the run ends where the keys run out (the game waits for more) or at the
    // next prompt.
    Flow type(const std::string& keys, Flow from, const char* target) {
        con.feed(keys);
        try {
            return until_prompt(from, target);
        } catch (const InputExhausted&) {
            return Flow::Exit;
        }
    }

    // The record still describes a place in the world.
    void check(const char* target) const {
        if (state.current_room < 0 || state.current_room > kMaxRoom) broken(target, "the player is outside the rooms");
        for (const auto& room : state.exits)
            for (int16_t to : room)
                if (to < 0 || to > kMaxRoom) broken(target, "an exit outside the rooms");
    }
};

// The load screen keys for Demo with the operator's bypass, so a run never waits on the
// password digest; then the hero list, the welcome, autosave off and the introduction.
constexpr const char* kLoadDemo = "Demo\nkelmo\nxxnx\n";

// --- targets ---------------------------------------------------------------------------

// Demo's saved game replaced, then loaded through the load screen (the file-error
// handler answering whatever the file gets wrong) and one look around.
void saved_game(std::string_view bytes) {
    Run r(*snapshot().at_load_screen);
    r.files.write("Demo.sav", bytes);
    Flow f = r.type(kLoadDemo, Flow::LoadScreen, "saved_game");
    if (f == Flow::TurnStart) {
        r.check("saved_game");
        r.type("look\n", Flow::TurnStart, "saved_game");
    }
}

// A legacy character file in place of Demo's saved game: converted on loading.
void legacy_character(std::string_view bytes) {
    Run r(*snapshot().at_load_screen);
    r.files.remove("Demo.sav");
    r.files.write("Demo", bytes);
    // The name, a key after the new password is shown, the name and password again.
    Flow f = r.type(std::string("Demo\nk") + kLoadDemo, Flow::LoadScreen, "legacy_character");
    if (f == Flow::TurnStart) {
        r.check("legacy_character");
        r.type("look\n", Flow::TurnStart, "legacy_character");
    }
}

// Demo's calendar file read into the loaded game, then a turn for the calendar to run.
void calendar_ini(std::string_view bytes) {
    Run r(*snapshot().in_play);
    r.files.write("Demo.ini", bytes);
    try {
        read_calendar_file(r.game);
    } catch (const FileError& e) {
        if (e.file != "Demo.ini") broken("calendar_ini", "an error that names another file");
        return;
    }
    r.type("time\n", Flow::TurnStart, "calendar_ini");
    r.type("s\n", Flow::TurnStart, "calendar_ini");
}

// The settings file: every problem is reported, nothing thrown.
void settings_cfg(std::string_view bytes) {
    MemoryFiles files;
    files.files[kSettingsFile] = std::string(bytes);
    std::vector<std::string> problems;
    Settings s = read_settings(files, problems);
    for (const std::string& p : problems)
        if (p.empty()) broken("settings_cfg", "an empty problem report");
    (void)s;
}

// The hero list as a load shows it, and as a save in the tavern rewrites it.
void dungeon_lst(std::string_view bytes) {
    Run r(*snapshot().at_load_screen);
    r.files.write("DUNGEON.LST", bytes);
    Flow f = r.type(kLoadDemo, Flow::LoadScreen, "dungeon_lst");
    if (f == Flow::TurnStart) r.type("save\n", Flow::TurnStart, "dungeon_lst");
}

// One command line typed at the prompt of the loaded game: any bytes but the line end
// (the line editor ends the line there), at most kMaxLine of them.
void command_line(std::string_view bytes) {
    std::string line(bytes.substr(0, kMaxLine));
    for (char& c : line)
        if (c == '\n' || c == '\r') c = ' ';
    Run r(*snapshot().in_play);
    Flow f = r.type(line + "\n", Flow::TurnStart, "command_line");
    if (f == Flow::TurnStart) r.check("command_line");
}

std::string read_disk(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream data;
    data << in.rdbuf();
    return data.str();
}

}  // namespace

const std::vector<GameTarget>& game_targets() {
    static const std::vector<GameTarget> v = {
        {"saved_game", "Demo.sav", saved_game},
        {"legacy_character", "", legacy_character},
        {"calendar_ini", "Demo.ini", calendar_ini},
        {"settings_cfg", "", settings_cfg},
        {"dungeon_lst", "DUNGEON.LST", dungeon_lst},
        {"command_line", "", command_line},
    };
    return v;
}

const GameTarget* find_game_target(std::string_view name) {
    for (const GameTarget& t : game_targets())
        if (name == t.name) return &t;
    return nullptr;
}

std::string world_file(const std::string& name) {
    auto& files = snapshot().files;
    auto it = files.find(name);
    return it == files.end() ? std::string() : it->second;
}

void prepare_world(const std::string& game_dir) {
    Snapshot& snap = snapshot();
    if (snap.in_play) return;
    namespace fs = std::filesystem;
    // The world files the MANIFEST names and Demo's files, nothing a game left there.
    std::istringstream manifest(read_disk(fs::path(game_dir) / "MANIFEST"));
    for (std::string name; std::getline(manifest, name);)
        if (!name.empty()) snap.files[name] = read_disk(fs::path(game_dir) / name);
    for (const char* ext : {".sav", ".fal", ".fhp", ".ini"})
        if (fs::exists(fs::path(game_dir) / ("Demo" + std::string(ext))))
            snap.files["Demo" + std::string(ext)] = read_disk(fs::path(game_dir) / ("Demo" + std::string(ext)));
    if (snap.files.size() < 5 || !snap.files.count("Demo.sav")) {
        std::fprintf(stderr, "no game directory with Demo in %s\n", game_dir.c_str());
        std::abort();
    }
    // Start-up with the title keys up to the load screen.
    Run r;
    r.con.feed(" 1 xsy");
    Flow f = startup(r.game);
    for (int steps = 0; f != Flow::LoadScreen; ++steps) {
        if (steps > 100 || (stops_a_run(f) && f != Flow::TitleSequence)) broken("prepare_world", "no load screen");
        f = step(r.game, f);
    }
    snap.at_load_screen = std::make_unique<GameState>(r.state);
    if (r.type(kLoadDemo, Flow::LoadScreen, "prepare_world") != Flow::TurnStart) broken("prepare_world", "Demo did not load");
    // The files the load wrote (Demo's saved game rescrambled...) become the snapshot's.
    for (const char* name : {"Demo.sav", "Demo.fal", "Demo.fhp", "Demo.ini", "tv.mrc"})
        if (auto data = r.files.read(name)) snap.files[name] = *data;
    snap.in_play = std::make_unique<GameState>(r.state);
}

}  // namespace ostrel::fuzz
