#include "world/data_files.h"

#include <memory>
#include <optional>
#include <string>

#include "common/fields.h"
#include "common/file_error.h"
#include "common/undo_log.h"
#include "game/game.h"
#include "world/builtin_content.h"
#include "world/data_layout.h"

namespace ostrel {

namespace {

// A bad file changes nothing: every cell a reading writes is logged, and a reading that
// fails puts them all back before the error goes on.
// Returns the content for another reading.
using Content = SharedContent;
template <class Fill>
Content all_or_nothing(const char* file_name, Content content, Fill fill) {
    FieldReader in(file_name, std::move(content));
    UndoLog undo;
    try {
        fill(in, undo);
    } catch (...) {
        undo.roll_back();
        throw;
    }
    return in.content();
}

template <class Fill>
void all_or_nothing(Game& g, const char* file_name, Fill fill) {
    all_or_nothing(file_name, g.files.read_required_shared(file_name), fill);
}

void read_whole(Game& g, const layout::FileLayout& f, Content content) {
    all_or_nothing(f.file_name, std::move(content),
                   [&](FieldReader& in, UndoLog& undo) { layout::read_file(f, in, g.s, {}, &undo); });
}

void read_whole(Game& g, const layout::FileLayout& f) { read_whole(g, f, g.files.read_required_shared(f.file_name)); }

Content read_ulti_world(Game& g, Content content) {
    const layout::FileLayout& f = layout::ulti_dat();
    Content kept = all_or_nothing(f.file_name, std::move(content), [&](FieldReader& in, UndoLog& undo) {
        layout::read_file(
            f, in, g.s, [&](const layout::Section& sec) { apply_ulti_section_values(g.s, sec.number, &undo); },
            &undo);
    });
    apply_after_ulti(g.s);
    // The notice stands in the world file (section 63); nothing else is shown while the
    // file is read, so showing it once the whole file is in looks the same.
    g.con.message_box("Ostrel Road: Help Box", {g.s.startup_notice});
    return kept;
}

void read_raw_lines(Game& g, Content content) {
    all_or_nothing(layout::ulti_dat().file_name, std::move(content),
                   [&](FieldReader& in, UndoLog& undo) { layout::read_raw_lines(in, g.s, &undo); });
}

Content read_ulti_file(Game& g) { return g.files.read_required_shared(layout::ulti_dat().file_name); }

}  // namespace

void read_thor_dat(Game& g) { read_whole(g, layout::thor_dat()); }

void read_ulti_dat(Game& g) { (void)read_ulti_world(g, read_ulti_file(g)); }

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

void read_ulti_raw_lines(Game& g) { read_raw_lines(g, read_ulti_file(g)); }

void read_events_dat(Game& g) { read_whole(g, layout::events_dat()); }
void read_shell_dat(Game& g) { read_whole(g, layout::shell_dat()); }
void read_weap_dat_first(Game& g) { read_whole(g, layout::weap_dat_first()); }
void read_weap_dat_powers(Game& g) { read_whole(g, layout::weap_dat()); }
void read_tvext_dat(Game& g) { read_whole(g, layout::tvext_dat()); }
void read_ulti2_dat(Game& g) { read_whole(g, layout::ulti2_dat()); }
void read_tv2_mrc(Game& g) { read_whole(g, layout::tv2_mrc()); }
void read_exp_dat(Game& g) { read_whole(g, layout::exp_dat()); }
void read_skills_dat(Game& g) {
    // Every character shares this file; a game directory without it starts with every
    // combat switch off and writes that down.
    const layout::FileLayout& f = layout::skills_dat();
    std::optional<std::string> content = g.files.read(f.file_name);
    if (!content) {
        g.s.thrust_skill = g.s.counter_skill = g.s.flee_skill = g.s.defend_skill = 0;
        g.files.write(f.file_name, layout::write_file(f, g.s));
        return;
    }
    read_whole(g, f, SharedContent::of(std::move(*content)));
}
void read_exams_dat(Game& g) { read_whole(g, layout::exams_dat()); }
void read_locate_wpn(Game& g) { read_whole(g, layout::locate_wpn()); }
void read_tv_esp(Game& g) { read_whole(g, layout::tv_esp()); }

void read_custom_wpn(Game& g) {
    all_or_nothing(g, layout::kCustomWpn,
                   [&](FieldReader& in, UndoLog& undo) { layout::read_custom_wpn(in, g.s, &undo); });
}

void read_start_up_files(Game& g) {
    // The world file is read from disk once for both of its readings.
    Content ulti = read_ulti_world(g, read_ulti_file(g));
    read_events_dat(g);
    read_shell_dat(g);
    read_raw_lines(g, std::move(ulti));
    read_weap_dat_first(g);
    read_tvext_dat(g);
    read_ulti2_dat(g);
    read_tv2_mrc(g);
    read_exp_dat(g);
    read_skills_dat(g);
    read_exams_dat(g);
}

}  // namespace ostrel
