// Writes the game directory from the authored world: every data file in its layout, the
// shared files a fresh game starts with, and MANIFEST, the list of files the build owns.
// Usage: worldgen CONTENT_DIR OUT_DIR
#include <filesystem>
#include <fstream>
#include <iostream>

#include "common/numbers.h"
#include "world/data_layout.h"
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

        std::string manifest;
        for (const std::string& n : owned) manifest += n + "\n";
        std::ofstream(out / "MANIFEST", std::ios::binary) << manifest;
    } catch (const std::exception& e) {
        std::cerr << "worldgen: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
