// libFuzzer entry for one reader, chosen at build time by OSTREL_FUZZ_TARGET.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "reader_targets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const ostrel::fuzz::Target* target = ostrel::fuzz::find_target(OSTREL_FUZZ_TARGET);
    if (!target) std::abort();
    ostrel::fuzz::run_reader(*target, {reinterpret_cast<const char*>(data), size});
    return 0;
}
