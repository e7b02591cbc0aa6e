#include "world/data_files.h"

#include <memory>

#include "common/fields.h"
#include "common/file_error.h"
#include "game/game.h"
#include "world/builtin_content.h"
#include "world/data_layout.h"

namespace ostrel {

namespace {

// Reads into a copy of the record and keeps it only when the whole file was good, so a
// bad file changes nothing.
template <class Fill>
void all_or_nothing(Game& g, const char* file_name, Fill fill) {
    std::string content = g.files.read_required(file_name);
    FieldReader in(file_name, content);
    auto scratch = std::make_unique<GameState>(g.s);
    fill(in, *scratch);
    g.s = std::move(*scratch);
}

void read_whole(Game& g, const layout::FileLayout& f, const layout::AfterSection& after = {}) {
    all_or_nothing(g, f.file_name, [&](FieldReader& in, GameState& s) { layout::read_file(f, in, s, after); });
}

}  // namespace

void read_thor_dat(Game& g) { read_whole(g, layout::thor_dat()); }

void read_ulti_dat(Game& g) {
    const layout::FileLayout& f = layout::ulti_dat();
    all_or_nothing(g, f.file_name, [&](FieldReader& in, GameState& s) {
        layout::read_file(f, in, s, [&](const layout::Section& sec) {
            apply_ulti_section_values(s, sec.number);
            if (sec.number == 63) g.con.message_box("Ostrel Road: Help Box", {s.startup_notice});
        });
        apply_after_ulti(s);
    });
}

std::optional<int16_t> raw_world_number(const GameState& s, int line) {
    const std::string& l = s.raw_world_lines[static_cast<size_t>(line)];
    if (l.empty()) return std::nullopt;
    try {
        FieldReader r("ulti.dat", l);
        return static_cast<int16_t>(r.number_in(-32768, 32767));
    } catch (const FileError& e) {
        throw FileError(e.number, "ulti.dat", line, e.what());
    }
}

void read_ulti_raw_lines(Game& g) {
    all_or_nothing(g, layout::ulti_dat().file_name, [](FieldReader& in, GameState& s) {
        for (int n = 1; n <= layout::kRawLines; ++n) s.raw_world_lines[n] = in.line();
    });
}

void read_events_dat(Game& g) { read_whole(g, layout::events_dat()); }
void read_shell_dat(Game& g) { read_whole(g, layout::shell_dat()); }
void read_weap_dat_first(Game& g) { read_whole(g, layout::weap_dat_first()); }
void read_weap_dat_powers(Game& g) { read_whole(g, layout::weap_dat()); }
void read_tvext_dat(Game& g) { read_whole(g, layout::tvext_dat()); }
void read_ulti2_dat(Game& g) { read_whole(g, layout::ulti2_dat()); }
void read_tv2_mrc(Game& g) { read_whole(g, layout::tv2_mrc()); }
void read_exp_dat(Game& g) { read_whole(g, layout::exp_dat()); }
void read_skills_dat(Game& g) { read_whole(g, layout::skills_dat()); }
void read_exams_dat(Game& g) { read_whole(g, layout::exams_dat()); }
void read_locate_wpn(Game& g) { read_whole(g, layout::locate_wpn()); }
void read_tv_esp(Game& g) { read_whole(g, layout::tv_esp()); }

void read_custom_wpn(Game& g) {
    all_or_nothing(g, layout::kCustomWpn, [](FieldReader& in, GameState& s) { layout::read_custom_wpn(in, s); });
}

void read_start_up_files(Game& g) {
    read_ulti_dat(g);
    read_events_dat(g);
    read_shell_dat(g);
    read_ulti_raw_lines(g);
    read_weap_dat_first(g);
    read_tvext_dat(g);
    read_ulti2_dat(g);
    read_tv2_mrc(g);
    read_exp_dat(g);
    read_skills_dat(g);
    read_exams_dat(g);
}

}  // namespace ostrel
