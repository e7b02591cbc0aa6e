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
    }

    void command(const std::string& line) {
        keys.erase(0, at);
        at = 0;
        keys += line;
        keys += '\n';
        Flow f = Flow::TurnStart;
        do f = step(g, f);
        while (!at_prompt_or_gone(f));
        if (f != Flow::TurnStart) std::abort();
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
        const auto t0 = std::chrono::steady_clock::now();
        session.command(line);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - t0;
        state.SetIterationTime(took.count());
        us.push_back(took.count() * 1e6);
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
