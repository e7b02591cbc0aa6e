// Replays the fuzz corpus through every reader in the normal build, so what the fuzzers
// once found stays fixed.  Besides the stored corpus (corpus/<target>/*), each reader gets
// a good file written through the shared layouts, which it must accept, and a fixed set of
// damaged copies of it, which it may refuse but must survive.  The game targets run on the
// game directory of the build: its own files (Demo's saved game, the hero list...) and
// damaged copies of them, then the stored corpus.
// Usage: fuzz_replay CORPUS_DIR GAME_DIR
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "game_targets.h"
#include "reader_targets.h"
#include "world/data_layout.h"

namespace fs = std::filesystem;
using namespace ostrel;

namespace {

// A record with something in every field the files hold.
std::unique_ptr<GameState> sample_world() {
    // Slot 0 is filled as well as the last one in both loops, so the tables are complete from end
    // to end when the layouts write them out.
    auto s = GameState::create();
    for (int r = 0; r <= kMaxRoom; ++r) {
        s->room_description[r] = "A room, numbered " + std::to_string(r) + ".";
        // The modulus keeps an exit within 0..kMaxRoom, because an exit outside the rooms counts
        // as a finding. Room 2, direction 3 gives 26 + 21 = 47 before the modulus is taken.
        for (int d = 1; d <= 6; ++d) s->exits[r][d] = static_cast<int16_t>((r * 13 + d * 7) % (kMaxRoom + 1));
    }
    for (int n = 0; n <= kMaxObject; ++n) {
        s->object_name[n] = "thing " + std::to_string(n);
        s->object_keyword[n] = "thing" + std::to_string(n);
        s->object_description[n] = "A thing, numbered " + std::to_string(n) + ".";
        // Both signs occur: thing 0 gets -900, thing 81 gets -9 and thing 82 gets 2. The hit
        // points below also start under zero, at -2, so the readers meet negative numbers in a
        // good file.
        s->object_location[n] = static_cast<int16_t>(n * 11 - 900);
        s->object_power[n] = static_cast<int16_t>(n % 30);
        s->object_value[n] = static_cast<int16_t>(n * 45);
        s->object_hit_points[n] = static_cast<int16_t>(n % 12 - 2);
    }
    s->startup_notice = "Welcome.";
    s->show_words[3] = "What has roots, yet never grows?";
    return s;
}

// Builds the text that a target must accept. The custom weapon file has a writer of its own; the
// others are found by file name among the shared layouts. With no match the result is an empty
// string, which main still hands to the reader.
std::string good_file(const fuzz::Target& t, const GameState& s) {
    if (std::string(t.file_name) == layout::kCustomWpn) return layout::write_custom_wpn(s);
    const layout::FileLayout* chosen = nullptr;
    for (const layout::FileLayout* f : layout::all_files())
        if (std::string(f->file_name) == t.file_name) chosen = f;
    // This target is told apart by its own name, not its file name, so the test comes after the
    // search and overrides whatever that found.
    if (std::string(t.name) == "weap_dat_first") chosen = &layout::weap_dat_first();
    return chosen ? layout::write_file(*chosen, s) : std::string();
}

// Works in one pass from left to right and does not look again at text it has put in. `from` must
// not be empty, since the search would then stay at the same place for ever.
std::string replace_all(const std::string& s, const std::string& from, const std::string& to) {
    std::string out;
    out.reserve(s.size());
    size_t at = 0;
    for (size_t hit; (hit = s.find(from, at)) != std::string::npos; at = hit + from.size()) {
        out.append(s, at, hit - at);
        out += to;
    }
    out.append(s, at, std::string::npos);
    return out;
}

// Line n (from 0) replaced, or the text unchanged when it has fewer lines.
std::string with_line(const std::string& text, size_t n, const std::string& line) {
    size_t start = 0;
    for (size_t i = 0; i < n; ++i) {
        start = text.find("\r\n", start);
        if (start == std::string::npos) return text;
        start += 2;
    }
    size_t end = text.find("\r\n", start);
    if (end == std::string::npos) end = text.size();
    std::string out = text;
    return out.replace(start, end - start, line);
}

// A good file of two bytes or more gives 42 copies: five cuts, 33 replaced lines (three places
// times eleven bad lines) and four changes to the whole text.
std::vector<std::string> damaged(const std::string& good) {
    std::vector<std::string> out;
    // For a 90-byte file the cuts fall at 0, 1, 30, 45 and 89. With an empty file size() - 1 wraps
    // to a huge value, and the test against the size drops it along with the others.
    for (size_t cut : {size_t{0}, size_t{1}, good.size() / 3, good.size() / 2, good.size() - 1})
        if (cut < good.size()) out.push_back(good.substr(0, cut));
    size_t lines = 0;
    for (size_t at = 0; (at = good.find("\r\n", at)) != std::string::npos; at += 2) ++lines;
    // The NUL line is built from a count because a plain literal would end at its first NUL.
    // -40000 lies below the 16-bit range of the number fields.
    const std::string bad_lines[] = {"abc", "-40000", "\"unterminated, quote", "", "1e5", "  ,,, ",
                                     std::string(5000, '7'), std::string(3, '\0'), "-", "3.5", "9999"};
    for (size_t pos : {size_t{0}, lines / 2, lines ? lines - 1 : 0})
        for (const std::string& l : bad_lines) out.push_back(with_line(good, pos, l));
    out.push_back(replace_all(good, "\r\n", "\n"));
    out.push_back(replace_all(good, "\r\n", "\r"));
    out.push_back(replace_all(good, "\r\n", ","));
    // The doubled file gives a reader a whole second copy after the point where it expects to be
    // done.
    out.push_back(good + good);
    return out;
}

// Binary mode keeps line ends and control bytes as stored. A file that cannot be opened comes back
// as an empty string.
std::string read_bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

// Exits with 2 for wrong arguments, 1 when a good file was refused or a seed file was absent, and
// 0 otherwise.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: fuzz_replay CORPUS_DIR GAME_DIR\n");
        return 2;
    }
    const fs::path corpus = argv[1];
    auto world = sample_world();
    int failures = 0;
    for (const fuzz::Target& t : fuzz::reader_targets()) {
        int runs = 0;
        const auto started = std::chrono::steady_clock::now();
        std::string good = good_file(t, *world);
        if (!fuzz::run_reader(t, good)) {
            std::fprintf(stderr, "%s: a file written through its layout was refused\n", t.name);
            ++failures;
        }
        // Line ends of either kind read the same.
        if (!fuzz::run_reader(t, replace_all(good, "\r\n", "\n"))) {
            std::fprintf(stderr, "%s: LF line ends were refused\n", t.name);
            ++failures;
        }
        for (const std::string& d : damaged(good)) {
            // The answer is dropped on purpose, since refusing damage is as good as accepting it;
            // a broken invariant aborts inside run_reader.
            fuzz::run_reader(t, d);
            ++runs;
        }
        const fs::path dir = corpus / t.name;
        // A target without a stored corpus is passed over, because directory_iterator would throw
        // on a directory that does not exist.
        if (fs::is_directory(dir))
            for (const auto& e : fs::directory_iterator(dir)) {
                if (!e.is_regular_file()) continue;
                fuzz::run_reader(t, read_bytes(e.path()));
                ++runs;
            }
        const auto ms =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started).count();
        // The 2 stands for the good file and its LF copy, which the loops do not count.
        std::printf("%s: %d inputs, %lld ms\n", t.name, runs + 2, static_cast<long long>(ms));
    }
    // Must come before the loop below, whose seeds are read from this game directory.
    fuzz::prepare_world(argv[2]);
    for (const fuzz::GameTarget& t : fuzz::game_targets()) {
        int runs = 0;
        const auto started = std::chrono::steady_clock::now();
        // An empty seed name means that the target runs on its stored corpus alone.
        if (*t.seed_file) {
            const std::string good = fuzz::world_file(t.seed_file);
            // A missing seed is counted as a failure but does not stop the target: it still runs
            // on the empty text and on the line replacements made from it.
            if (good.empty()) {
                std::fprintf(stderr, "%s: no %s in the game directory\n", t.name, t.seed_file);
                ++failures;
            }
            t.run(good);
            ++runs;
            for (const std::string& d : damaged(good)) {
                t.run(d);
                ++runs;
            }
        }
        const fs::path dir = corpus / t.name;
        if (fs::is_directory(dir))
            for (const auto& e : fs::directory_iterator(dir)) {
                if (!e.is_regular_file()) continue;
                t.run(read_bytes(e.path()));
                ++runs;
            }
        const auto ms =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started).count();
        std::printf("%s: %d inputs, %lld ms\n", t.name, runs, static_cast<long long>(ms));
    }
    return failures == 0 ? 0 : 1;
}
