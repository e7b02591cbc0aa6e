// One command through the whole turn loop (preamble, command chain, parser, handler, end of
// turn) on the generated world, Demo loaded, with the headless console as the program
// uses it (keys from a stream, text passed on, no transcript kept).  Every command is
// timed on its own; the counters give the median and the 99th percentile in microseconds.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "interp/driver.h"
#include "game/runtime.h"
#include "shell/headless_console.h"
#include "shell/startup.h"

namespace ostrel {
namespace {

bool at_prompt_or_gone(Flow f) {
    return f == Flow::TurnStart || f == Flow::Exit || f == Flow::ExitQuiet || f == Flow::TitleSequence;
}

struct Session {
    std::string keys;
    size_t at = 0;
    size_t printed = 0;
    HeadlessConsole con{[this]() -> int { return at < keys.size() ? static_cast<unsigned char>(keys[at++]) : -1; },
                        [this](std::string_view t) { printed += t.size(); },
                        HeadlessConsole::Options{false, false}};
    SeededRandom rng{3};
    FixedClock clock;
    MemoryFiles files;
    Runtime rt{con, rng, clock, files};
    Game& g = rt.game;

    Session() {
        // The whole game directory in memory: saves in the benchmark touch nothing on disk.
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

    // Days pass in a long run: nights, frost and hunger would end the character and the
    // figures would time a death instead of a turn.  The record goes back to the one just
    // loaded every so often, outside the timed command.
    void refresh() {
        if (++commands % 100 == 0) g.s = *fresh;
    }
    std::unique_ptr<GameState> fresh;
    long commands = 0;

    // False when the turn stopped to wait for a key of its own (an event that takes the
    // player away): the sample is dropped and the record goes back to the one just loaded.
    bool command(const std::string& line) {
        keys.erase(0, at);
        at = 0;
        keys += line;
        keys += '\n';
        Flow f = Flow::TurnStart;
        try {
            do f = step(g, f);
            while (!at_prompt_or_gone(f));
        } catch (const InputExhausted&) {
            g.s = *fresh;
            return false;
        }
        if (f != Flow::TurnStart) std::abort();
        return true;
    }
};

void report(benchmark::State& state, std::vector<double>& us) {
    std::sort(us.begin(), us.end());
    state.counters["median_us"] = us[us.size() / 2];
    state.counters["p99_us"] = us[std::min(us.size() - 1, us.size() * 99 / 100)];
    state.counters["max_us"] = us.back();
}

void run_commands(benchmark::State& state, const std::vector<std::string>& cycle) {
    static Session session;  // one load for every benchmark of the run
    std::vector<double> us;
    size_t n = 0;
    for (auto _ : state) {
        const std::string& line = cycle[n++ % cycle.size()];
        session.refresh();
        const auto t0 = std::chrono::steady_clock::now();
        const bool whole_turn = session.command(line);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - t0;
        state.SetIterationTime(took.count());
        if (whole_turn) us.push_back(took.count() * 1e6);
    }
    report(state, us);
}

// Looking round the tavern: the room presented in full every turn.
void BM_TurnLook(benchmark::State& state) { run_commands(state, {"look"}); }
BENCHMARK(BM_TurnLook)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Out of the tavern and back, the inventory and a word the parser does not know: moves
// (Faldor following), a list, the parser's refusal.
void BM_TurnMix(benchmark::State& state) { run_commands(state, {"s", "i", "n", "xyzzy"}); }
BENCHMARK(BM_TurnMix)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ostrel
