// The data-file readers as fuzz targets: each takes arbitrary bytes as the content of its
// file.  Refusing the bytes with a FileError is the expected outcome for most inputs;
// anything else that goes wrong (another exception, a write outside a table, an exit
// outside the rooms) is a finding.
#pragma once
#include <string_view>
#include <vector>

namespace ostrel {
struct Game;
}

namespace ostrel::fuzz {

struct Target {
    const char* name;       // "ulti_dat"
    const char* file_name;  // "ulti.dat"
    void (*read)(Game&);
};

const std::vector<Target>& reader_targets();
const Target* find_target(std::string_view name);

// Runs the reader over the bytes; true when it accepted them.  Aborts on a broken
// invariant so the fuzzer and the replay both see it.
bool run_reader(const Target& t, std::string_view bytes);

}  // namespace ostrel::fuzz
