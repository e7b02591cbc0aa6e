/*
 * Feeds arbitrary bytes to one data-file reader at a time and aborts when the outcome breaks a
 * rule. A static table ties a target name to a file name and a reader; find_target picks the row,
 * and run_reader stores the bytes under that file name in memory and calls the reader on a newly
 * built game. A FileError about that same file is an accepted outcome.
 */
#include "reader_targets.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "common/file_error.h"
#include "game/runtime.h"
#include "shell/headless_console.h"
#include "world/data_files.h"

namespace ostrel::fuzz {

const std::vector<Target>& reader_targets() {
    // Names must stay distinct, since the lookup stops at the first match; file names may repeat,
    // as ulti.dat does for two readers.
    static const std::vector<Target> v = {
        {"thor_dat", "thor.dat", read_thor_dat},
        {"ulti_dat", "ulti.dat", read_ulti_dat},
        {"ulti_raw_lines", "ulti.dat", read_ulti_raw_lines},
        {"events_dat", "events.dat", read_events_dat},
        {"shell_dat", "shell.dat", read_shell_dat},
        {"weap_dat_first", "weap.dat", read_weap_dat_first},
        {"weap_dat_powers", "weap.dat", read_weap_dat_powers},
        {"tvext_dat", "tvext.dat", read_tvext_dat},
        {"ulti2_dat", "ulti2.dat", read_ulti2_dat},
        {"tv2_mrc", "tv2.mrc", read_tv2_mrc},
        {"exp_dat", "exp.dat", read_exp_dat},
        {"skills_dat", "skills.dat", read_skills_dat},
        {"exams_dat", "exams.dat", read_exams_dat},
        {"custom_wpn", "custom.wpn", read_custom_wpn},
        {"locate_wpn", "locate.wpn", read_locate_wpn},
        {"tv_esp", "TV.ESP", read_tv_esp},
    };
    return v;
}

const Target* find_target(std::string_view name) {
    for (const Target& t : reader_targets())
        if (name == t.name) return &t;
    return nullptr;
}

namespace {

[[noreturn]] void broken(const Target& t, const char* what) {
    std::fprintf(stderr, "%s: %s\n", t.name, what);
    std::abort();
}

}  // namespace

// False means the reader refused the bytes with a permitted error, true that it finished and the
// exits passed.
bool run_reader(const Target& t, std::string_view bytes) {
    HeadlessConsole con{""};
    ScriptedRandom rng;
    FixedClock clock;
    MemoryFiles files;
    Runtime rt{con, rng, clock, files};
    Game& g = rt.game;
    files.files[t.file_name] = std::string(bytes);
    try {
        t.read(g);
    } catch (const FileError& e) {
        if (e.file != t.file_name) broken(t, "an error that names another file");
        if (e.number != kErrInputPastEnd && e.number != kErrTypeMismatch && e.number != kErrOverflow)
            broken(t, "an error number a reader does not raise");
        return false;
    }
    // Reached only when nothing was thrown; 0 and kMaxRoom pass, -1 and kMaxRoom + 1 abort.
    for (const auto& room : rt.s.exits)
        for (int16_t to : room)
            if (to < 0 || to > kMaxRoom) broken(t, "an exit outside the rooms");
    return true;
}

}  // namespace ostrel::fuzz
