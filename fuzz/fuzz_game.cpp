// libFuzzer entry for one game target, chosen at build time by OSTREL_FUZZ_TARGET.  The
// game directory is the build's (OSTREL_GAMEDIR), or the one OSTREL_FUZZ_GAMEDIR names.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "game_targets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const ostrel::fuzz::GameTarget* target = [] {
        const char* dir = std::getenv("OSTREL_FUZZ_GAMEDIR");
        ostrel::fuzz::prepare_world(dir ? dir : OSTREL_GAMEDIR);
        return ostrel::fuzz::find_game_target(OSTREL_FUZZ_TARGET);
    }();
    if (!target) std::abort();
    target->run({reinterpret_cast<const char*>(data), size});
    return 0;
}
