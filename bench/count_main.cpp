// The turn-loop scenarios of the benchmarks, a fixed number of times, for an instruction
// count under valgrind's callgrind (bench/callgrind.sh): the commands measured run inside
// measured_command, whose inclusive count callgrind reports; loading, one turn that builds
// the tables turns share, resetting the record and filling the history stay outside it.
// The text goes to stdout, as --headless writes it.
//   ostrel_count look N        N looks in the tavern
//   ostrel_count save N        N saves in the tavern
//   ostrel_count mix N         N commands of a varied mix, the command history empty
//   ostrel_count mix-full N    the same after 500 different lines entered the history
//   ostrel_count fight N       one fight of N rounds (kill goblin, N times "f", then "d")
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "session.h"

namespace ostrel::bench {
namespace {

[[gnu::noinline]] bool measured_command(Session& s, const std::string& line) { return s.command(line); }

void run(Session& s, const std::vector<std::string>& cycle, long n) {
    // The tables a turn builds the first time it needs them (the chain's rows by first
    // character, the room scripts by line) are built once per run: one turn ahead of the
    // count builds them, and the game is put back as it was loaded.
    s.command(cycle[0]);
    s.restore();
    s.con.history() = ostrel::CommandHistory{};
    for (long i = 0; i < n; ++i) {
        s.refresh();
        if (!measured_command(s, cycle[static_cast<size_t>(i) % cycle.size()])) s.restore();
    }
}

}  // namespace
}  // namespace ostrel::bench

int main(int argc, char** argv) {
    using namespace ostrel::bench;
    if (argc != 3) {
        std::fprintf(stderr, "usage: ostrel_count look|save|mix|mix-full|fight N\n");
        return 2;
    }
    const std::string what = argv[1];
    const long n = std::strtol(argv[2], nullptr, 10);
    Session s(true);
    const std::vector<std::string> mix = {"s", "i", "n", "look", "xyzzy", "score", "time", "e", "w"};
    if (what == "look") {
        run(s, {"look"}, n);
    } else if (what == "save") {
        run(s, {"save"}, n);
    } else if (what == "mix" || what == "mix-full") {
        if (what == "mix-full")
            for (size_t i = 0; i < ostrel::CommandHistory::kLimit; ++i)
                s.con.history().add("history line " + std::to_string(i));
        run(s, mix, n);
    } else if (what == "fight") {
        prepare_fight(s.g.s);
        measured_command(s, "kill goblin\n" + std::string(static_cast<size_t>(n), 'f') + "d");
    } else {
        std::fprintf(stderr, "ostrel_count: unknown scenario %s\n", what.c_str());
        return 2;
    }
    return 0;
}
