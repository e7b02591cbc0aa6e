// Start-up load: every data file of the game directory read from disk and parsed into a
// new game record, against the floor of reading the same files from disk without parsing.
#include <benchmark/benchmark.h>

#include <memory>

#include "interp/game.h"
#include "persist/files.h"
#include "shell/headless_console.h"
#include "world/builtin_content.h"
#include "world/data_files.h"

namespace ostrel {
namespace {

// The files the readers below take, each once.  (ulti.dat and weap.dat are read twice by
// the game: the world and its raw lines, the first number and the powers.)
const char* const kDataFiles[] = {"thor.dat", "ulti.dat", "events.dat", "shell.dat", "weap.dat",
                                  "tvext.dat", "ulti2.dat", "tv2.mrc", "exp.dat", "skills.dat",
                                  "exams.dat", "custom.wpn", "locate.wpn", "TV.ESP"};

void BM_ReadDataFilesUnparsed(benchmark::State& state) {
    DiskFiles files(OSTREL_GAMEDIR);
    size_t bytes = 0;
    for (auto _ : state) {
        bytes = 0;
        for (const char* name : kDataFiles) {
            auto data = files.read(name);
            bytes += data->size();
            benchmark::DoNotOptimize(data->data());
        }
    }
    state.counters["bytes"] = static_cast<double>(bytes);
    state.SetBytesProcessed(static_cast<int64_t>(bytes) * state.iterations());
}
BENCHMARK(BM_ReadDataFilesUnparsed)->Unit(benchmark::kMillisecond);

void BM_LoadDataFiles(benchmark::State& state) {
    DiskFiles files(OSTREL_GAMEDIR);
    HeadlessConsole con{""};
    SeededRandom rng(3);
    FixedClock clock;
    Sound sound;
    Settings settings;
    for (auto _ : state) {
        auto s = GameState::create();
        Game g{*s, con, rng, clock, files, sound, settings};
        apply_builtin_content(*s);
        read_thor_dat(g);
        read_start_up_files(g);
        read_custom_wpn(g);
        read_locate_wpn(g);
        read_weap_dat_powers(g);
        read_tv_esp(g);
        con.clear_transcript();  // the start-up notice goes to a message box
        benchmark::DoNotOptimize(s.get());
    }
}
BENCHMARK(BM_LoadDataFiles)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ostrel
