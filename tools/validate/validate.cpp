// Checks a generated game directory: every data file reads back through the game's own
// readers into the same world the content describes, and that world is sound.
// Usage: validate GAME_DIR CONTENT_DIR        (exit status 1 and one line per fault)
//        validate --map CONTENT_DIR FIRST LAST  (the rooms FIRST..LAST as the content makes
//        them: text, exits and what lies there at the start, for a region's writer)
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "common/fields.h"
#include "common/file_error.h"
#include "quests/script_check.h"
#include "quests/world_events.h"
#include "validate/stock_check.h"
#include "validate/guidance_check.h"
#include "validate/prose_check.h"
#include "validate/role_check.h"
#include "validate/scenery_lumping_check.h"
#include "validate/started_world.h"
#include "validate/text_check.h"
#include "validate/world_check.h"
#include "world/data_layout.h"
#include "worldgen/world_content.h"

namespace fs = std::filesystem;
using namespace ostrel;

namespace {

using validate::slurp;

// The places the game's rules send the player to, by walking, command or rule.
const std::vector<int> kMustReach = {
    1, 2, 3, 7, 8, 9, 10, 11, 13, 14, 27, 30, 36, 39, 63, 76, 79, 111, 122, 137, 149, 151, 159, 161, 163, 173,
    178, 181, 187, 220, 222, 232, 245, 249, 289, 290, 292, 385, 390, 418, 422, 427, 454, 460, 470, 589, 592,
    706, 714, 775, 781, 782, 784, 785, 811, 812, 821, 822, 826, 827, 837, 853, 859, 860, 898, 899, 910, 923,
    924, 984, 987, 988, 990, 996, 1200, 1221, 1203, 1212, 1407, 2201, 2210, 2212, 2214, 2216, 2220, 2273, 2274,
    2338, 2351, 2354, 2360, 2362, 2366, 2389, 2501, 2502, 2810, 6000, 7000, 8000};

}  // namespace

// Prints the rooms of a range as the generator makes them, before any rule moves a thing.
int print_map(const fs::path& content, int first, int last) {
    auto s = GameState::create();
    worldgen::WorldExtras x;
    worldgen::load_world(content, *s, x);
    static const char* const kDirs[] = {"", "n", "s", "e", "w", "u", "d"};
    for (int room = std::max(first, 1); room <= std::min(last, static_cast<int>(kMaxRoom)); ++room) {
        std::string exits;
        for (int d = 1; d <= 6; ++d)
            if (s->exits[room][d] != 0) exits += std::string(" ") + kDirs[d] + "=" + std::to_string(s->exits[room][d]);
        if (s->room_description[room].empty() && exits.empty()) continue;
        // The stored text is laid out in screen lines; one line of prose reads better here.
        std::string text;
        for (char c : std::string_view(s->room_description[room]))
            if (c != ' ' || text.empty() || text.back() != ' ') text += c;
        std::cout << room << (room <= 996 && s->room_weather_mark[room] == 64 ? " (indoors)" : "") << ":" << exits
                  << "\n  " << text << "\n";
        for (int n = 1; n <= kMaxObject; ++n)
            if (s->object_location[n] == room) std::cout << "  object " << n << " " << s->object_name[n] << "\n";
    }
    return 0;
}

int main(int argc, char** argv) {
    if (argc == 5 && std::string(argv[1]) == "--map") {
        try {
            return print_map(argv[2], std::atoi(argv[3]), std::atoi(argv[4]));
        } catch (const std::exception& e) {
            std::cerr << e.what() << "\n";
            return 1;
        }
    }
    if (argc != 3) {
        std::cerr << "usage: validate GAME_DIR CONTENT_DIR\n";
        return 2;
    }
    const fs::path dir = argv[1], content = argv[2];
    std::vector<std::string> faults;
    auto built = GameState::create();
    worldgen::WorldExtras x;
    auto loaded = GameState::create();
    auto started = GameState::create();
    validate::RoleTable roles;
    validate::WorldFiles files;
    try {
        worldgen::load_world(content, *built, x);
        for (const layout::FileLayout* f : layout::all_files()) {
            const std::string text = slurp(dir / f->file_name);
            FieldReader in(f->file_name, text);
            layout::read_file(*f, in, *loaded);
            if (!in.at_end()) faults.push_back(std::string(f->file_name) + ": lines after the layout's end");
        }
        const std::string wpn = slurp(dir / layout::kCustomWpn);
        FieldReader in(layout::kCustomWpn, wpn);
        layout::read_custom_wpn(in, *loaded);
        for (const char* name : {"tag.dat", "hiscore.dat", "DUNGEON.LST", "MANIFEST"}) {
            const auto lines = split_lines(slurp(dir / name));
            if (std::string(name) == "tag.dat") {
                if (lines.size() != 17) faults.push_back("tag.dat: 17 lines expected");
                files.taglines = lines;
            }
        }
        validate::read_started_world(dir, *started);
        files.weap_powers = validate::read_weap_powers(dir);
        // The help document lives beside the world's content and is compiled into the program.
        files.help_document = split_lines(slurp(content / ".." / "help" / "help.txt"));
        roles = validate::load_role_table(content / "roles.toml");
    } catch (const FileError& e) {
        std::cerr << "validate: " << e.file << " line " << e.line << ": error " << e.number << "\n";
        return 1;
    } catch (const std::exception& e) {
        std::cerr << "validate: " << e.what() << "\n";
        return 1;
    }

    // What the readers got must be what the content says.
    for (int r = 1; r <= kMaxRoom; ++r) {
        if (validate::described_range(r) && loaded->room_description[r] != built->room_description[r])
            faults.push_back("room " + std::to_string(r) + ": description does not read back");
        if (loaded->exits[r] != built->exits[r]) faults.push_back("room " + std::to_string(r) + ": exits do not read back");
    }
    for (int n = 219; n <= 299; ++n)
        if (loaded->object_name[n] != built->object_name[n] || loaded->object_location[n] != built->object_location[n])
            faults.push_back("custom weapon " + std::to_string(n) + " does not read back");

    validate::WorldFacts facts;
    for (const auto& p : x.passages) facts.passages.push_back({p.from, p.to});
    facts.handover_rooms = x.handover_rooms;
    facts.one_way = x.one_way;
    facts.no_rooms = x.no_rooms;
    facts.must_reach = kMustReach;
    for (auto& f : validate::check_world(*loaded, facts)) faults.push_back(f);
    for (auto& f : check_scripts(compiled_scripts(), *loaded)) faults.push_back("content/scripts: " + f);
    for (auto& f : validate::check_roles(*started, roles, files)) faults.push_back(f);
    for (auto& f : validate::check_stock(*loaded, x.wares, x.authored_locations)) faults.push_back(f);
    // The trap gates slide open to the same rooms the world's exits lead to.
    for (const TrapGate& gate : trap_gate_table())
        if (exit_of(*loaded, gate.room, gate.dir) != gate.to)
            faults.push_back("room " + std::to_string(gate.room) + ": the trap gate must open to room " +
                             std::to_string(gate.to));
    const auto shown = validate::shown_texts(*started, compiled_scripts(), files.help_document);
    for (auto& f : validate::check_widths(shown)) faults.push_back(f);
    for (auto& f : validate::check_names(*loaded, *started, shown)) faults.push_back(f);
    for (auto& f : validate::check_rewards(*started)) faults.push_back(f);
    for (auto& f : validate::check_script_reach(*started, compiled_scripts())) faults.push_back(f);
    {
        MemoryFiles world;
        for (const std::string& name : split_lines(slurp(dir / "MANIFEST")))
            if (!name.empty()) world.files[name] = slurp(dir / name);
        for (auto& f : validate::check_help_commands(*started, files.help_document)) faults.push_back(f);
        for (auto& f : validate::check_guidance(*loaded, *started, world, validate::named_commands(*started)))
            faults.push_back(f);
    }
    for (int id : validate::missing_texts(validate::printed_text_ids()))
        faults.push_back("string table: id " + std::to_string(id) + " has no text");

    // The world as it reads.
    try {
        const validate::ProseWorld prose = validate::gather_prose(
            *built, *started, x, content, validate::load_word_lists(content / "..", "/usr/share/dict/american-english"));
        const validate::SentenceCounts c = validate::count_sentences(prose.descriptions);
        std::cout << "room listing: " << c.rooms << " rooms, " << c.sentences << " sentences, " << c.distinct
                  << " distinct, " << c.in_three_or_more << " in three rooms or more\n";
        validate::Findings found;
        validate::check_repeated_sentences(prose, found);
        validate::check_scenery(prose, found);
        // Rooms 61..999 have been read for one reply answering several things; the rest
        // warn until their writers have mended them.
        validate::check_scenery_lumping(prose, found, {{61, 999}});
        validate::check_marked_things(prose, found);
        validate::check_hints(prose, *started, found);
        validate::check_spelling(prose, found);
        for (const std::string& w : found.warnings) std::cout << "warning: " << w << "\n";
        for (auto& f : found.errors) faults.push_back(f);
    } catch (const std::exception& e) {
        faults.push_back(std::string("the world's prose: ") + e.what() +
                         " (the dictionary is the Debian package wamerican: tools/scripts/deps.sh installs it)");
    }

    for (const auto& f : faults) std::cerr << f << "\n";
    if (!faults.empty()) {
        std::cerr << faults.size() << " fault(s)\n";
        return 1;
    }
    std::cout << "world is sound\n";
    return 0;
}
