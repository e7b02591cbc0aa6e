// A game over the headless console, scripted rolls, a fixed clock and files in memory.
#pragma once
#include "game/runtime.h"
#include "quests/world_events.h"
#include "shell/headless_console.h"

namespace ostrel {

// Once a test's scripted rolls are used up, the world stays quiet: no voice speaks, and
// the thief and the bluebird come only to rooms no fixture uses.  Tests of those events
// script their draws.
inline ScriptedRandom quiet_world_rolls() {
    ScriptedRandom rng;
    rng.when_idle(kVoiceDraw, kVoiceDraw);
    rng.when_idle(kThiefDraw, 799);
    rng.when_idle(kBluebirdDraw, kBluebirdDraw);
    return rng;
}

struct TestGame {
    HeadlessConsole con{""};
    ScriptedRandom rng = quiet_world_rolls();
    FixedClock clock;
    MemoryFiles files;
    Runtime rt{con, rng, clock, files};
    GameState& s = rt.s;
    Sound& sound = rt.sound;
    Settings& settings = rt.settings;
    Game& game = rt.game;
};

// A fixture's test game and what it printed: all of it, whether a text was among it, and
// the colour it was printed in (-1 when it was not printed).
struct GameWithOutput {
    TestGame t;
    std::string said() const { return t.con.text(); }
    bool printed(std::string_view text) const { return said().find(text) != std::string::npos; }
    int colour_of(std::string_view text) const {
        for (const TextRun& r : t.con.runs())
            if (r.text.find(text) != std::string::npos) return r.fg;
        return -1;
    }
};

}  // namespace ostrel

#include "interp/driver.h"
#include "interp/turn.h"

namespace ostrel {

// Runs one typed line through the real turn loop (preamble, prompt, chain, parser,
// handler, end of turn) and stops at the next turn start.  Returns the Flow that stopped it.
inline Flow run_command(TestGame& t, const std::string& line) {
    t.con.feed(line + "\n");
    Flow f = turn_start(t.game);
    while (f != Flow::TurnStart && f != Flow::Exit && f != Flow::ExitQuiet && f != Flow::TitleSequence &&
           f != Flow::LoadScreen)
        f = step(t.game, f);
    return f;
}

// A fixture player in a room, past the first turn after loading.
inline void place_player(TestGame& t, int room) {
    t.s.current_room = static_cast<int16_t>(room);
    t.s.character_name = "Tester";
    t.s.first_turn_marker = 100;
}

}  // namespace ostrel

#include <filesystem>
#include <fstream>
#include <sstream>

namespace ostrel {

// Copies the world files of the build's game directory (those its MANIFEST names, so no
// characters) into the test's files in memory.
inline void use_game_dir(MemoryFiles& files) {
    const std::filesystem::path dir(OSTREL_GAMEDIR);
    std::ifstream manifest(dir / "MANIFEST");
    std::string name;
    while (std::getline(manifest, name)) {
        if (name.empty()) continue;
        std::ifstream in(dir / name, std::ios::binary);
        std::ostringstream data;
        data << in.rdbuf();
        files.files[name] = data.str();
    }
}

}  // namespace ostrel
