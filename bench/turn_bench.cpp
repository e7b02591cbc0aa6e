// One command through the whole turn loop (preamble, command chain, parser, handler, end of
// turn) on the generated world, Demo loaded (bench/session.h).  Every command is timed on
// its own; the counters give the median and the 99th percentile in microseconds.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "session.h"

namespace ostrel {
namespace {

using bench::Session;
using Clock = std::chrono::steady_clock;

Session& session() {
    static Session s;  // one load for every benchmark of the run
    return s;
}

void report(benchmark::State& state, std::vector<double>& us) {
    if (us.empty()) return;
    std::sort(us.begin(), us.end());
    state.counters["median_us"] = us[us.size() / 2];
    state.counters["p99_us"] = us[std::min(us.size() - 1, us.size() * 99 / 100)];
    state.counters["max_us"] = us.back();
}

void run_commands(benchmark::State& state, const std::vector<std::string>& cycle) {
    Session& s = session();
    std::vector<double> us;
    size_t n = 0;
    for (auto _ : state) {
        const std::string& line = cycle[n++ % cycle.size()];
        s.refresh();
        const auto t0 = Clock::now();
        const bool whole_turn = s.command(line);
        const std::chrono::duration<double> took = Clock::now() - t0;
        state.SetIterationTime(took.count());
        if (whole_turn)
            us.push_back(took.count() * 1e6);
        else
            s.restore();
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

// The same with the command history full (500 lines): it must cost what it costs empty.
void BM_TurnMixFullHistory(benchmark::State& state) {
    CommandHistory& h = session().con.history();
    for (size_t i = 0; i < CommandHistory::kLimit; ++i) h.add("history line " + std::to_string(i));
    run_commands(state, {"s", "i", "n", "xyzzy"});
}
BENCHMARK(BM_TurnMixFullHistory)->UseManualTime()->Unit(benchmark::kMicrosecond);

// A save in the tavern: the saved game and the files beside it built and written (into
// memory: the disk's own cost is not part of it).
void BM_TurnSave(benchmark::State& state) { run_commands(state, {"save"}); }
BENCHMARK(BM_TurnSave)->UseManualTime()->Unit(benchmark::kMicrosecond);

// One round of a fight: from the key that chooses to fight to the next round's prompt
// (the blows of both sides, the end-of-round checks).  A goblin that cannot die fights a
// player who cannot either; each fight is 20 rounds, then ended with the death key.  The
// benchmark's time is that of one round, the mean of the fight's twenty.
std::vector<Clock::time_point>* key_times = nullptr;

void BM_FightRound(benchmark::State& state) {
    Session& s = session();
    std::vector<Clock::time_point> times;
    key_times = &times;
    s.on_key = [](Session&) { key_times->push_back(Clock::now()); };
    constexpr int kRounds = 20;
    std::vector<double> us;
    for (auto _ : state) {
        s.refresh();
        bench::prepare_fight(s.g.s);
        times.clear();
        s.command("kill goblin\n" + std::string(kRounds, 'f') + "d");
        // Keys: "kill goblin" and its Enter, then a time for every round's key.
        double total = 0;
        const size_t first = std::string("kill goblin\n").size();
        for (size_t k = first; k + 1 < times.size() && k < first + kRounds; ++k) {
            const std::chrono::duration<double> took = times[k + 1] - times[k];
            us.push_back(took.count() * 1e6);
            total += took.count();
        }
        state.SetIterationTime(total / kRounds);
    }
    s.on_key = nullptr;
    s.restore();
    report(state, us);
}
// A short minimum time: each round timed comes with a whole fight around it.
BENCHMARK(BM_FightRound)->UseManualTime()->MinTime(0.05)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ostrel
