// The program of the browser build: what main.cpp is for a terminal, started by the page
// (web/ostrel.js) with a few of the same options.  The game directory is /game, kept in the
// browser's storage; the world data the page was built with is /world.
//
//   ostrel [--seed N] [--replay FILE]           play (a recording: its keys and seed)
//   ostrel --new-character NAME [--class TEXT] [--gender TEXT]
//                                              make a character; the page gives the password
#include <emscripten.h>

#include <cstdlib>
#include <filesystem>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "common/file_error.h"
#include "game/runtime.h"
#include "interp/driver.h"
#include "persist/character_files.h"
#include "persist/new_character.h"
#include "persist/password.h"
#include "shell/cp437.h"
#include "shell/game_dir.h"
#include "shell/key_record.h"
#include "shell/startup.h"
#include "shell/web_console.h"
#include "shell/web_files.h"

namespace {

constexpr const char* kGameDir = "/game";
constexpr const char* kWorldDir = "/world";

// The page's answers: a message for the player, the password typed in its form.
EM_JS(void, js_say, (const char* text, int is_error), { Module.ostrel.say(UTF8ToString(text), !!is_error); });
EM_JS(char*, js_take_password, (int which), {
    const text = Module.ostrel.takePassword(which);
    if (text === null) return 0;
    const n = lengthBytesUTF8(text) + 1;
    const p = _malloc(n);
    stringToUTF8(text, p, n);
    return p;
});

// The program has ended (a main that awaited the page returns to no one who would say so).
EM_JS(void, js_finished, (int status), { Module.ostrel.finished(status); });

void say(const std::string& text, bool error = true) { js_say(text.c_str(), error ? 1 : 0); }

std::optional<std::string> take_password(int which) {
    char* p = js_take_password(which);
    if (!p) return std::nullopt;
    std::string out(p);
    explicit_bzero(p, out.size());
    std::free(p);
    return out;
}

// As the terminal game's start: an interrupted save is finished before anything is read.
bool tidy(ostrel::Files& files) {
    try {
        files.remove_stale_temporaries();
        for (const char* old : {"SCN.TMP", "tv2.tmp"}) files.remove(old);
    } catch (const ostrel::FileError& e) {
        say(e.describe() + ": an interrupted save could not be finished; nothing was loaded");
        return false;
    }
    return true;
}

int new_character(ostrel::Files& files, const ostrel::NewCharacter& c) {
    std::vector<std::string> problems;
    ostrel::Settings settings = ostrel::read_settings(files, problems);
    if (std::string why = ostrel::new_character_problem(files, c); !why.empty()) {
        say(why);
        return 1;
    }
    if (!files.claim_character(c.name)) {
        say(c.name + " is being played in another window");
        return 1;
    }
    auto password = take_password(0), again = take_password(1);
    std::string why = password && again ? ostrel::new_password_problem(*password, *again) : "two passwords are needed";
    if (again) ostrel::wipe(*again);
    if (!why.empty()) {
        if (password) ostrel::wipe(*password);
        say(why);
        return 1;
    }
    why = ostrel::create_character(files, settings, c, *password);
    if (!why.empty()) {
        say(why);
        return 1;
    }
    say("Character " + c.name + " made.", false);
    return 0;
}

}  // namespace

// The names of a character's files, one a line ("" for a name the game refuses): the page
// downloads and brings back exactly these.
extern "C" EMSCRIPTEN_KEEPALIVE const char* ostrel_character_files(const char* name) {
    static std::string out;
    out.clear();
    if (!ostrel::valid_character_name(name)) return "";
    for (const char* e : {ostrel::ext::kSavedGame, ostrel::ext::kFaldorRegion, ostrel::ext::kFaldorHitPoints,
                          ostrel::ext::kCalendar, ostrel::ext::kHistory, ostrel::ext::kCombatLog, ostrel::ext::kLegacy})
        out += ostrel::character_file(name, e) + "\n";
    return out.c_str();
}

// The 256 glyphs of the console's code page as UTF-8, in order, for the page's drawing.
extern "C" EMSCRIPTEN_KEEPALIVE const char* ostrel_code_page() {
    static std::string out;
    if (out.empty())
        for (int c = 0; c < 256; ++c) out += c == 0 ? std::string(" ") : ostrel::cp437_utf8(static_cast<uint8_t>(c));
    return out.c_str();
}

int run(int argc, char** argv) {
    uint64_t seed = static_cast<uint64_t>(std::time(nullptr));
    bool make_character = false;
    ostrel::NewCharacter character;
    std::string replay_file;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i], v = argv[i + 1];
        if (a == "--seed") seed = std::strtoull(v.c_str(), nullptr, 10);
        else if (a == "--new-character") make_character = true, character.name = v;
        else if (a == "--class") character.character_class = v;
        else if (a == "--gender") character.gender = v;
        else if (a == "--replay") replay_file = v;
    }

    ostrel::DiskFiles world(kWorldDir);
    ostrel::WebFiles files(kGameDir);
    // The first visit makes the game directory from the world data; a later one brings
    // that data up to date and leaves characters, logs and scores as they are.
    if (std::string why; !ostrel::update_world_data(world, files, why)) {
        say(why);
        return 1;
    }
    if (!tidy(files)) return 1;
    if (make_character) return new_character(files, character);

    std::vector<std::string> problems;
    const ostrel::Settings settings = ostrel::read_settings(files, problems);
    for (const auto& p : problems) say(p);

    std::vector<int> keys;
    const bool replaying = !replay_file.empty();
    if (replaying) {
        std::string why, text;
        try {
            // The page puts the chosen file here; read as every file is, by size and kind.
            ostrel::DiskFiles scratch(std::filesystem::path(replay_file).parent_path());
            text = scratch.read(std::filesystem::path(replay_file).filename().string()).value_or("");
        } catch (const ostrel::FileError& e) {
            say("the recording cannot be read: " + e.describe());
            return 2;
        }
        auto recording = ostrel::parse_key_recording(text, why);
        if (!recording) {
            say("the recording cannot be played: " + why);
            return 2;
        }
        seed = recording->seed;
        keys = std::move(recording->keys);
    }

    ostrel::WebConsole con(std::move(keys), replaying);
    ostrel::SeededRandom rng(seed);
    ostrel::SystemClock wall_clock;
    ostrel::RunResult r;
    {
        ostrel::Runtime runtime(con, rng, wall_clock, files, settings);
        r = ostrel::run_program(runtime.game);
    }
    con.present();
    if (!r.error.empty()) say(r.error);
    return r.status;
}

int main(int argc, char** argv) {
    const int status = run(argc, argv);
    js_finished(status);
    return status;
}
