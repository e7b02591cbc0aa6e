/*
 * Reads the rooms and their scenery from TOML files into RoomSource records and refuses entries
 * that break the rules. room_files gives the files in a fixed order; read_room_sources parses
 * each, checks the room's own fields and braces, and hands each scenery table to read_entry. The
 * first fault throws and ends the whole read, so a caller gets all rooms or none. braced_nouns
 * stands apart and takes the marked nouns out of a room text.
 */
#include "worldgen/scenery_source.h"

#include <algorithm>
#include <stdexcept>
#include <toml++/toml.h>

namespace ostrel::worldgen {
namespace {

namespace fs = std::filesystem;

// Being noreturn, it lets callers use a pointer or optional right after the check that calls it. A
// room without a number shows as room 0.
[[noreturn]] void fail(const fs::path& file, int room, const std::string& why) {
    throw std::runtime_error(file.filename().string() + ": room " + std::to_string(room) + ": " + why);
}

// What the parser can meet: lower-case words of letters (a hyphen or an apostrophe inside
// one) with single blanks between them.
bool typable(const std::string& w) {
    // The empty test comes first because front() and back() need a character. Digits pass as well
    // as letters: "oak tree" and "gate 2" are accepted, "Oak" and " oak" are not.
    if (w.empty() || w.front() == ' ' || w.back() == ' ' || w.find("  ") != std::string::npos) return false;
    return std::all_of(w.begin(), w.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || c == ' ' || c == '-' || c == '\'' || (c >= '0' && c <= '9');
    });
}

// A missing key, a value that is no list and an empty list all fail alike. The result therefore
// holds at least one word, which read_entry relies on when it calls front().
std::vector<std::string> word_list(const fs::path& file, int room, const toml::node* node, const char* what) {
    std::vector<std::string> out;
    const toml::array* a = node ? node->as_array() : nullptr;
    if (!a || a->empty()) fail(file, room, std::string("a scenery entry needs a list of ") + what);
    for (const toml::node& n : *a) {
        auto v = n.value<std::string>();
        // v is empty when the element is not a string; the message then shows "?".
        if (!v || !typable(*v))
            fail(file, room, std::string(what) + " are lower-case words as a player types them, not \"" +
                                 v.value_or("?") + "\"");
        out.push_back(*v);
    }
    return out;
}

// A text of blanks alone counts as missing. Any other text is returned as written, untrimmed.
std::string reply_text(const fs::path& file, int room, const toml::node* node, const std::string& what) {
    auto v = node ? node->value<std::string>() : std::nullopt;
    if (!v || v->find_first_not_of(' ') == std::string::npos) fail(file, room, what + " has no text");
    return *v;
}

SceneryEntry read_entry(const fs::path& file, int room, const toml::table& t) {
    SceneryEntry e;
    // Read first, because the first noun names the entry in the messages for everything after it.
    e.nouns = word_list(file, room, t.get("nouns"), "nouns");
    e.text = reply_text(file, room, t.get("text"), "the scenery of \"" + e.nouns.front() + "\"");
    // Optional: without the key the entry has its one text and no replies for particular verbs.
    if (const toml::node* also = t.get("also")) {
        const toml::array* a = also->as_array();
        if (!a) fail(file, room, "also is a list of { verbs = [...], text = \"...\" }");
        for (const toml::node& n : *a) {
            const toml::table* at = n.as_table();
            if (!at) fail(file, room, "also is a list of { verbs = [...], text = \"...\" }");
            SceneryVerbs v;
            v.verbs = word_list(file, room, at->get("verbs"), "verbs");
            v.text = reply_text(file, room, at->get("text"), "\"" + v.verbs.front() + " " + e.nouns.front() + "\"");
            e.also.push_back(std::move(v));
        }
    }
    return e;
}

}  // namespace

std::vector<fs::path> room_files(const fs::path& dir) {
    std::vector<fs::path> files;
    if (fs::exists(dir / "rooms.toml")) files.push_back(dir / "rooms.toml");
    std::vector<fs::path> more;
    if (fs::is_directory(dir / "rooms"))
        for (const fs::directory_entry& e : fs::directory_iterator(dir / "rooms"))
            if (e.is_regular_file() && e.path().extension() == ".toml") more.push_back(e.path());
    // A directory iterator gives no fixed order; sorting makes the room order the same on every
    // machine, with rooms.toml still in front.
    std::sort(more.begin(), more.end());
    files.insert(files.end(), more.begin(), more.end());
    return files;
}

// Returns the nouns in text order, repeats included: "an {Oak} by a {well}" gives "oak" and
// "well". An unclosed brace ends the search. It expects braces that are not nested, as
// read_room_sources enforces.
std::vector<std::string> braced_nouns(const std::string& text) {
    std::vector<std::string> out;
    for (size_t open = text.find('{'); open != std::string::npos; open = text.find('{', open + 1)) {
        const size_t close = text.find('}', open);
        if (close == std::string::npos) break;
        std::string noun = text.substr(open + 1, close - open - 1);
        // Lower case, as typable demands of the scenery nouns; only ASCII letters change.
        for (char& c : noun)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        out.push_back(noun);
    }
    return out;
}

std::vector<RoomSource> read_room_sources(const std::vector<fs::path>& files) {
    std::vector<RoomSource> out;
    for (const fs::path& file : files) {
        toml::table doc;
        try {
            doc = toml::parse_file(file.string());
        } catch (const toml::parse_error& e) {
            throw std::runtime_error(file.filename().string() + ": " + std::string(e.description()));
        }
        const toml::array* rooms = doc["room"].as_array();
        // rooms.toml empties as the regions move into rooms/; a region's own file must hold rooms.
        if (!rooms && file.filename() == "rooms.toml") continue;
        if (!rooms) throw std::runtime_error(file.filename().string() + ": no [[room]] entries");
        for (const toml::node& n : *rooms) {
            const toml::table* t = n.as_table();
            if (!t) throw std::runtime_error(file.filename().string() + ": a [[room]] is not a table");
            RoomSource r;
            r.file = file;
            // A missing key, or one of another type, takes the default given here.
            r.n = (*t)["n"].value_or(0);
            r.text = (*t)["text"].value_or(std::string());
            r.builtin = (*t)["builtin"].value_or(false);
            // builtin: the program prints the room's own text.  With a text (what the room
            // listing shows) the entry is the room's; without one it only adds scenery.
            if (r.builtin && !t->contains("text") && t->contains("exits"))
                fail(file, r.n, "a builtin entry without a text adds scenery only: no exits");
            // The same numbers as the default start region in WorldFacts.
            if (r.builtin && !(r.n >= 2201 && r.n <= 2220))
                fail(file, r.n, "only rooms 2201..2220 have a text the program builds (builtin)");
            // Braces mark single things: none unclosed, none inside another, none empty.
            int depth = 0;
            for (size_t i = 0; i < r.text.size(); ++i) {
                const char c = r.text[i];
                // ++depth runs only on an opening brace. "{a {b}" fails at the second one with
                // depth 2, and "{}" fails at the first by looking one character ahead.
                if (c == '{' && (++depth > 1 || (i + 1 < r.text.size() && r.text[i + 1] == '}')))
                    fail(file, r.n, "a brace opens inside another, or marks nothing");
                if (c == '}' && --depth < 0) fail(file, r.n, "a brace closes that was never opened");
            }
            if (depth != 0) fail(file, r.n, "a brace is never closed");
            // No scenery key is fine, but one that is not a list is refused instead of being
            // passed over.
            if (const toml::array* sc = (*t)["scenery"].as_array())
                for (const toml::node& e : *sc) {
                    const toml::table* et = e.as_table();
                    if (!et) fail(file, r.n, "scenery is a list of tables ([[room.scenery]])");
                    r.scenery.push_back(read_entry(file, r.n, *et));
                }
            else if (t->contains("scenery"))
                fail(file, r.n, "scenery is a list of tables ([[room.scenery]])");
            // Entries are not merged: a room with several entries appears several times, in file
            // order.
            out.push_back(std::move(r));
        }
    }
    return out;
}

}  // namespace ostrel::worldgen
