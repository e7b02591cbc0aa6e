// A game in memory for the benchmarks and the instruction counts: the build's game
// directory copied into MemoryFiles (a save touches nothing on disk), Demo loaded, the
// headless console as the program uses it (keys from a stream, text passed on, no
// transcript kept), one command at a time through the whole turn loop.
#pragma once
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

#include "game/runtime.h"
#include "interp/driver.h"
#include "shell/headless_console.h"
#include "shell/startup.h"

namespace ostrel::bench {

inline bool at_prompt_or_gone(Flow f) {
    return f == Flow::TurnStart || f == Flow::Exit || f == Flow::ExitQuiet || f == Flow::TitleSequence;
}

struct Session {
    std::string keys;
    size_t at = 0;
    size_t printed = 0;
    // With `to_stdout` the text goes to stdout as `--headless` writes it; otherwise it is
    // only counted.
    bool to_stdout = false;
    HeadlessConsole con{[this]() -> int { return next_key(); },
                        [this](std::string_view t) {
                            printed += t.size();
                            if (to_stdout) std::fwrite(t.data(), 1, t.size(), stdout);
                        },
                        HeadlessConsole::Options{false, false}};
    SeededRandom rng{3};
    FixedClock clock;
    MemoryFiles files;
    Runtime rt{con, rng, clock, files};
    Game& g = rt.game;
    std::unique_ptr<GameState> fresh;
    long commands = 0;
    // Called with each key as it is taken (a fight round starts and ends on one).
    void (*on_key)(Session&) = nullptr;

    explicit Session(bool stdout_text = false) : to_stdout(stdout_text) {
        for (const auto& e : std::filesystem::directory_iterator(OSTREL_GAMEDIR)) {
            std::ifstream in(e.path(), std::ios::binary);
            std::ostringstream data;
            data << in.rdbuf();
            files.files[e.path().filename().string()] = data.str();
        }
        keys = " 1 xsyDemo\ndemo\nxxnx";
        Flow f = startup(g);
        while (f != Flow::TurnStart) {
            if (f == Flow::Exit || f == Flow::ExitQuiet) std::abort();
            f = step(g, f);
        }
        // The roaming inspector stops the game for a key when he takes the player away.
        g.s.funkydog_must_return = 1;
        fresh = std::make_unique<GameState>(g.s);
    }

    int next_key() {
        if (at >= keys.size()) return -1;
        if (on_key) on_key(*this);
        return static_cast<unsigned char>(keys[at++]);
    }

    // Days pass in a long run: nights, frost and hunger would end the character and the
    // figures would time a death instead of a turn.  The record goes back to the one just
    // loaded every so often, outside what is measured.
    void refresh() {
        if (++commands % 100 == 0) restore();
    }

    // Keys to be read next (whatever was read before is dropped).
    void feed(const std::string& more) {
        keys.erase(0, at);
        at = 0;
        keys += more;
    }

    // One line through the turn loop.  False when the turn stopped to wait for a key of
    // its own (an event that takes the player away): the caller puts the record back to
    // the one just loaded (restore), outside what it measures.
    bool command(const std::string& line) {
        feed(line + '\n');
        Flow f = Flow::TurnStart;
        try {
            do f = step(g, f);
            while (!at_prompt_or_gone(f));
        } catch (const InputExhausted&) {
            return false;
        }
        if (f != Flow::TurnStart) std::abort();
        return true;
    }
    void restore() { g.s = *fresh; }
};

// A fight that lasts: goblins in the room with the most hit points it can hold, and a
// player with more, who has learned to fight.
inline void prepare_fight(GameState& s) {
    for (int goblin : {38, 64}) {  // two creatures answer to "goblin"
        s.object_location[goblin] = s.current_room;
        s.object_hit_points[goblin] = 32000;
    }
    s.hit_points = s.max_hit_points = 1000000;
    if (s.skill_level < 1) s.skill_level = 1;
}

}  // namespace ostrel::bench
