// Writes the game directory from the authored world: every data file in its layout, the
// shared files a fresh game starts with, and MANIFEST, the list of files the build owns.
// Usage: worldgen CONTENT_DIR OUT_DIR
#include <filesystem>
#include <fstream>
#include <iostream>

#include "common/numbers.h"
#include "world/data_layout.h"
#include "validate/started_world.h"
#include "worldgen/world_content.h"

namespace fs = std::filesystem;
using namespace ostrel;

namespace {

void write(const fs::path& dir, const std::string& name, const std::string& text, std::vector<std::string>& owned) {
    const fs::path tmp = dir / (name + ".tmp");
    {
        std::ofstream f(tmp, std::ios::binary);
        f << text;
        if (!f) throw std::runtime_error("cannot write " + tmp.string());
    }
    fs::rename(tmp, dir / name);
    owned.push_back(name);
}

std::string lines(const std::vector<std::string>& v) {
    std::string out;
    for (const std::string& l : v) out += text_line(l);
    return out;
}

// Lines 7874..7903 are section 32's exits of rooms 827..831, which section 72 overrides; the
// revival of the monsters reads the same lines as the hit points of objects 120..149, so they
// hold those hit points (as the game has them after start-up: the troll's 2000, Funkydog's 500
// and the relics' armour values come from the program) rather than the exits.
std::string with_revival_lines(const std::string& text, const GameState& started) {
    std::string out;
    size_t pos = 0;
    for (int line = 1; pos < text.size(); ++line) {
        size_t end = text.find("\r\n", pos);
        end = end == std::string::npos ? text.size() : end + 2;
        const int n = 37 + line - 7791;
        if (line >= 7874 && line <= 7903) out += number_line(started.object_hit_points[n]);
        else out.append(text, pos, end - pos);
        pos = end;
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: worldgen CONTENT_DIR OUT_DIR\n";
        return 2;
    }
    try {
        const fs::path content = argv[1], out = argv[2];
        fs::create_directories(out);
        auto s = GameState::create();
        worldgen::WorldExtras x;
        worldgen::load_world(content, *s, x);

        std::vector<std::string> owned;
        for (const layout::FileLayout* f : layout::all_files())
            write(out, f->file_name, layout::write_file(*f, *s), owned);
        write(out, layout::kCustomWpn, layout::write_custom_wpn(*s), owned);
        write(out, "tag.dat", lines(x.taglines), owned);
        write(out, "hiscore.dat",
              text_line(x.hiscore_name) + number_line(x.hiscore_kills) + number_line(x.hiscore_level), owned);
        std::string heroes = number_line(static_cast<long long>(x.heroes.size()));
        for (const worldgen::Hero& h : x.heroes)
            heroes += text_line(h.name) + text_line(h.level) + text_line(h.max_hp) + text_line(h.quest) +
                      text_line(h.kills);
        write(out, "DUNGEON.LST", heroes, owned);

        // The files the program lays its own definitions over: the world as a loaded game has
        // it decides the revival lines of ulti.dat and the powers weap.dat restores.
        std::vector<std::string> again;
        auto started = GameState::create();
        validate::read_started_world(out, *started);
        write(out, layout::ulti_dat().file_name,
              with_revival_lines(validate::slurp(out / layout::ulti_dat().file_name), *started), again);
        write(out, layout::weap_dat().file_name, layout::write_file(layout::weap_dat(), *started), again);

        std::string manifest;
        for (const std::string& n : owned) manifest += n + "\n";
        std::ofstream(out / "MANIFEST", std::ios::binary) << manifest;
    } catch (const std::exception& e) {
        std::cerr << "worldgen: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
