/*
 * Builds the world a game starts from by running the built-in content, the data files and the
 * fixed set-up over one GameState in a set sequence. Steps write to the same fields, so a later
 * one replaces what an earlier one left, and moving a step can change the result. read_weap_powers
 * loads into a state of its own and leaves the caller's world alone.
 */
#include "validate/started_world.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "common/fields.h"
#include "inventory/object_kinds.h"
#include "shell/startup.h"
#include "world/builtin_content.h"
#include "world/data_layout.h"
#include "world/objects.h"

namespace ostrel::validate {

namespace fs = std::filesystem;

// Binary mode keeps the line ends as they are in the file. A file that cannot be opened throws
// with its name alone, without the directory.
std::string slurp(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    if (!f) throw std::runtime_error(p.filename().string() + ": missing");
    std::ostringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

namespace {

void read(const fs::path& dir, const layout::FileLayout& f, GameState& s, const layout::AfterSection& after = {}) {
    const std::string text = slurp(dir / f.file_name);
    FieldReader in(f.file_name, text);
    layout::read_file(f, in, s, after);
}

// The post-load set-up's definitions and placements that every character gets.
void post_load_definitions(GameState& s) {
    place_village_folk(s);
    define_soulblade(s);
    name_the_blades(s);
    s.object_power[obj::kFunkydog] = 12;

    s.object_location[180] = 860;
    s.object_location[57] = 1039;
    s.object_location[17] = 1039;
    s.object_location[obj::kMordimar] = 2214;
    // Every character plays this continent at quest 100: the smithy stands in room 783.
    s.object_name[81] = "Smithy";
    s.object_description[81] = "An old Smithy.";
    s.object_keyword[81] = "smithy";
    s.object_location[81] = 783;
    const int16_t cubes[] = {923, 901, 925, 926, 927};
    // The cubes are objects 189..193 in turn: 189 goes to 923, 190 to 901 and 193 to 927.
    for (int i = 0; i < 5; ++i) s.object_location[189 + i] = cubes[i];
    write_fixed_armour_values(s);
    for (int n = 167; n <= 171; ++n) s.object_hit_points[n] = s.object_armour_value[n];
    // Must follow the loop above, which would otherwise overwrite the 3 with object 168's armour
    // value.
    s.object_hit_points[168] = 3;
    for (int n = 7; n <= 218; ++n)
        if (s.object_location[n] == loc::kDead && s.object_hit_points[n] == 0) s.object_location[n] = loc::kGone;
}

}  // namespace

void read_started_world(const fs::path& dir, GameState& s) {
    apply_builtin_content(s);
    read(dir, layout::thor_dat(), s);
    read(dir, layout::ulti_dat(), s, [&](const layout::Section& sec) { apply_ulti_section_values(s, sec.number); });
    apply_after_ulti(s);
    read(dir, layout::events_dat(), s);
    read(dir, layout::shell_dat(), s);
    {
        // A second pass over ulti.dat, from its beginning, this time for its raw lines.
        const std::string text = slurp(dir / layout::ulti_dat().file_name);
        FieldReader in(layout::ulti_dat().file_name, text);
        layout::read_raw_lines(in, s);
    }
    read(dir, layout::weap_dat_first(), s);
    read(dir, layout::tvext_dat(), s);
    read(dir, layout::ulti2_dat(), s);
    read(dir, layout::tv2_mrc(), s);
    read(dir, layout::exp_dat(), s);
    read(dir, layout::skills_dat(), s);
    read(dir, layout::exams_dat(), s);
    apply_fixed_values_after_loading(s);
    s.object_power[137] = 12;
    s.object_power[141] = 6;
    s.object_power[142] = 7;
    apply_object_definitions(s);
    detective_setup(s);
    {
        const std::string text = slurp(dir / layout::kCustomWpn);
        FieldReader in(layout::kCustomWpn, text);
        layout::read_custom_wpn(in, s);
    }
    read(dir, layout::locate_wpn(), s);
    post_load_definitions(s);
    // Stays last, after the names, locations and hit points have been settled.
    s.compute_item_flags();
}

std::vector<int> read_weap_powers(const fs::path& dir) {
    auto s = GameState::create();
    read(dir, layout::weap_dat(), *s);
    // Sized 219 so that the index is the object number; 0..6 stay 0.
    std::vector<int> out(219, 0);
    for (int n = 7; n <= 218; ++n) out[n] = s->object_power[n];
    return out;
}

}  // namespace ostrel::validate
