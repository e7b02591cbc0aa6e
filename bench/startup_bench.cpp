// Start-up load: every data file of the game directory read from disk and parsed into a
// new game record, against the floor of reading the same files from disk without parsing.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "game/runtime.h"
#include "persist/files.h"
#include "persist/password.h"
#include "shell/headless_console.h"
#include "world/builtin_content.h"
#include "world/data_files.h"

namespace ostrel {
namespace {

#if defined(__GLIBC__)
// The benchmarks make and drop a whole game record and two megabytes of files again and
// again, which a game that loads once never does: glibc's heap would give its top back
// to the system after one iteration and fault it in again in the next, or not, by
// thresholds that move with the sizes freed before (a reading that frees one block less
// can turn ten times slower that way).  Fixed thresholds keep the figures those of the
// code.
const bool kHeapKept = [] {
    mallopt(M_MMAP_THRESHOLD, 4 << 20);
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
    return true;
}();
#endif

// The files the readers below take, each once.  (ulti.dat and weap.dat are read twice by
// the game: the world and its raw lines, the first number and the powers.)
const char* const kDataFiles[] = {"thor.dat", "ulti.dat", "events.dat", "shell.dat", "weap.dat",
                                  "tvext.dat", "ulti2.dat", "tv2.mrc", "exp.dat", "skills.dat",
                                  "exams.dat", "custom.wpn", "locate.wpn", "TV.ESP"};

// The floor as the game reads a file (DiskFiles), without parsing.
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

// The floor with the plainest read there is: the size, then one read into a string.
std::string read_raw(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0) std::abort();
    struct stat st {};
    ::fstat(fd, &st);
    std::string data(static_cast<size_t>(st.st_size), '\0');
    for (size_t got = 0; got < data.size();) {
        ssize_t n = ::read(fd, data.data() + got, data.size() - got);
        if (n <= 0) std::abort();
        got += static_cast<size_t>(n);
    }
    ::close(fd);
    return data;
}

void BM_ReadDataFilesRaw(benchmark::State& state) {
    size_t bytes = 0;
    for (auto _ : state) {
        bytes = 0;
        for (const char* name : kDataFiles) {
            std::string data = read_raw(std::string(OSTREL_GAMEDIR) + "/" + name);
            bytes += data.size();
            benchmark::DoNotOptimize(data.data());
        }
    }
    state.counters["bytes"] = static_cast<double>(bytes);
    state.SetBytesProcessed(static_cast<int64_t>(bytes) * state.iterations());
}
BENCHMARK(BM_ReadDataFilesRaw)->Unit(benchmark::kMillisecond);

// A game as start-up makes it, with nothing read yet.
struct Fresh {
    explicit Fresh(Files& files) : rt{con, rng, clock, files} {}
    HeadlessConsole con{""};
    SeededRandom rng{3};
    FixedClock clock;
    Runtime rt;
};

void load_into(Runtime& rt) {
    Game& g = rt.game;
    apply_builtin_content(rt.s);
    read_thor_dat(g);
    read_start_up_files(g);
    read_custom_wpn(g);
    read_locate_wpn(g);
    read_weap_dat_powers(g);
    read_tv_esp(g);
    benchmark::DoNotOptimize(&rt.s);
}

void load_all(Files& files) {
    Fresh fresh(files);
    load_into(fresh.rt);
}

// The parsing alone: the same readers on the files already in memory.
void BM_ParseDataFilesInMemory(benchmark::State& state) {
    MemoryFiles files;
    for (const char* name : kDataFiles) files.files[name] = read_raw(std::string(OSTREL_GAMEDIR) + "/" + name);
    for (auto _ : state) load_all(files);
}
BENCHMARK(BM_ParseDataFilesInMemory)->Unit(benchmark::kMillisecond);

// The game's own start-up reads: the files from disk through the game directory, parsed
// into a record made beforehand (the game makes its record once, before any file).
void BM_LoadDataFiles(benchmark::State& state) {
    DiskFiles files(OSTREL_GAMEDIR);
    for (auto _ : state) {
        state.PauseTiming();
        auto fresh = std::make_unique<Fresh>(files);
        state.ResumeTiming();
        load_into(fresh->rt);
        state.PauseTiming();
        fresh.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadDataFiles)->Unit(benchmark::kMillisecond);

// The load against the floor in the same run, so the figure does not drift with the
// machine: each iteration reads the files raw, then loads them as the game does into a
// record made beforehand (the game makes its record once); `ratio` is the median of the
// pairs.
void BM_LoadOverRawRead(benchmark::State& state) {
    DiskFiles files(OSTREL_GAMEDIR);
    std::vector<double> raw_ms, load_ms, ratio;
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        state.PauseTiming();
        auto fresh = std::make_unique<Fresh>(files);
        state.ResumeTiming();
        auto t0 = Clock::now();
        for (const char* name : kDataFiles) {
            std::string data = read_raw(std::string(OSTREL_GAMEDIR) + "/" + name);
            benchmark::DoNotOptimize(data.data());
        }
        auto t1 = Clock::now();
        load_into(fresh->rt);
        auto t2 = Clock::now();
        raw_ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        load_ms.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count());
        ratio.push_back(load_ms.back() / raw_ms.back());
        state.PauseTiming();
        fresh.reset();
        state.ResumeTiming();
    }
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    state.counters["raw_ms"] = median(raw_ms);
    state.counters["load_ms"] = median(load_ms);
    state.counters["ratio"] = median(ratio);
}
BENCHMARK(BM_LoadOverRawRead)->Unit(benchmark::kMillisecond);

// The password check the load screen makes, on its own: the digest is built to be slow.
void BM_PasswordCheck(benchmark::State& state) {
    const std::string line = password_digest("demo");
    for (auto _ : state) benchmark::DoNotOptimize(password_matches("demo", line));
}
BENCHMARK(BM_PasswordCheck)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ostrel
