/*
 * Builds a game record from the TOML sources of one folder and gathers beside it the facts kept
 * outside the record. load_world runs one loader after another in a fixed order, because later
 * ones overwrite what earlier ones set: weapons over objects, shop stock over both. The loaders
 * write straight into the shared record and extras, and a source they refuse ends in fail, which
 * throws with the file's name. Rooms take the most steps: regions give composed texts and a grid
 * of exits, links and hand-written rooms override them, and a last pass drops exits that do not
 * lead back.
 */
#include "worldgen/world_content.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <toml++/toml.h>

#include "world/screen_text.h"

namespace ostrel::worldgen {
namespace {

namespace fs = std::filesystem;

// Only the last part of the path is named, so rooms/inn.toml is reported as inn.toml. It never
// returns, which is why callers use a pointer right after "if (!a) fail(...)" without an else.
[[noreturn]] void fail(const fs::path& file, const std::string& why) {
    throw std::runtime_error(file.filename().string() + ": " + why);
}

// Turns the parser's own exception into the runtime_error that callers of load_world are promised.
// Only the description is passed on, not the position in the file.
toml::table parse(const fs::path& file) {
    try {
        return toml::parse_file(file.string());
    } catch (const toml::parse_error& e) {
        fail(file, std::string(e.description()));
    }
}

// A missing key and a value that is not an array fail alike; an empty array is accepted and gives
// an empty list, so a caller that needs entries must check for itself.
std::vector<std::string> strings(const fs::path& file, const toml::node_view<const toml::node>& node,
                                 const char* what) {
    std::vector<std::string> out;
    const toml::array* a = node.as_array();
    if (!a) fail(file, std::string("missing array ") + what);
    for (const toml::node& n : *a) {
        auto v = n.value<std::string>();
        if (!v) fail(file, std::string(what) + ": every entry must be a string");
        out.push_back(*v);
    }
    return out;
}

// Fills table[1..] from a list of lines.
template <size_t N>
void fill_table(std::array<std::string, N>& table, const std::vector<std::string>& lines, const fs::path& file,
                const char* what, int first = 1) {
    // Slot 0 counts towards N but stays unused when first is 1: a table of 21 takes 20 lines (1 +
    // 20 = 21), and a 21st is refused before anything is written.
    if (first + lines.size() > N) fail(file, std::string(what) + ": too many lines");
    for (size_t i = 0; i < lines.size(); ++i) table[first + i] = lines[i];
}

// The numbers are the second index of GameState::exits. An unknown word gives 0, which is no
// direction, and callers that write exits must refuse it.
int direction_of(const std::string& d) {
    static const std::map<std::string, int> dirs = {{"n", 1}, {"s", 2}, {"e", 3}, {"w", 4}, {"u", 5}, {"d", 6}};
    auto it = dirs.find(d);
    return it == dirs.end() ? 0 : it->second;
}

// Swaps the pairs 1-2, 3-4 and 5-6. Meant for 1..6 only: any other number falls through to 5.
constexpr int reverse(int d) { return d == 1 ? 2 : d == 2 ? 1 : d == 3 ? 4 : d == 4 ? 3 : d == 5 ? 6 : 5; }

bool is_room(int r) { return r >= 1 && r <= kMaxRoom; }

// The record holds 16-bit numbers. Values are read wide and checked here, so 40000 is reported
// instead of being stored as -25536.
int16_t i16(const fs::path& file, long long v, const char* what) {
    if (v < -32768 || v > 32767) fail(file, std::string(what) + " out of range: " + std::to_string(v));
    return static_cast<int16_t>(v);
}

// Reads the regions in file order. A key that is absent or of the wrong type takes its default;
// the checks on range and fragments then protect the later steps, which index the record by room
// number and divide by the width and by the lengths of the lists.
std::vector<Region> load_regions(const fs::path& file, const toml::table& doc) {
    std::vector<Region> out;
    const toml::array* arr = doc["region"].as_array();
    if (!arr) fail(file, "no [[region]] entries");
    for (const toml::node& n : *arr) {
        const toml::table& t = *n.as_table();
        Region r;
        r.name = t["name"].value_or(std::string());
        r.first = t["first"].value_or(0);
        r.last = t["last"].value_or(0);
        // With the default width of 1 every room is in the first column, so the grid becomes a
        // single line of rooms joined north-south, or up-down for "ud".
        r.width = t["width"].value_or(1);
        r.grid = t["grid"].value_or(true);
        r.indoors = t["indoors"].value_or(false);
        r.up_down = t["vertical"].value_or(std::string("ns")) == "ud";
        r.written = t["written"].value_or(false);
        if (!is_room(r.first) || r.last < r.first || r.last > kMaxRoom || r.width < 1)
            fail(file, "region " + r.name + ": bad room range");
        // Fragments in a written region would never be used, so they are refused rather than
        // silently ignored.
        if (r.written) {
            if (t.contains("openings") || t.contains("sights") || t.contains("sounds") || t.contains("features"))
                fail(file, "region " + r.name + ": a written region has no fragments");
            out.push_back(std::move(r));
            continue;
        }
        const auto view = toml::node_view<const toml::node>(n);
        r.openings = strings(file, view["openings"], "openings");
        r.sights = strings(file, view["sights"], "sights");
        r.sounds = strings(file, view["sounds"], "sounds");
        r.features = strings(file, view["features"], "features");
        // compose_room_text takes remainders by these sizes, and an empty list would make it
        // divide by zero.
        if (r.openings.empty() || r.sights.empty() || r.sounds.empty() || r.features.empty())
            fail(file, "region " + r.name + ": every fragment list needs at least one entry");
        out.push_back(std::move(r));
    }
    return out;
}

// Exits of a region laid out in rows: rooms of a row are joined east-west; rows are joined
// at the first column and at a few other columns picked by the room number, so the maps do
// not all look like chessboards but every room stays reachable.
void lay_out(const Region& r, GameState& s) {
    if (!r.grid) return;
    // Rows normally follow each other southwards; in an up_down region the next row lies below
    // instead, while rooms within a row still run east-west.
    const int down = r.up_down ? 6 : 2, up = r.up_down ? 5 : 1;
    for (int room = r.first; room <= r.last; ++room) {
        const int idx = room - r.first, col = idx % r.width;
        // The second test matters in a last row that is not full: the region's last room gets no
        // neighbour to the east.
        if (col + 1 < r.width && room + 1 <= r.last) {
            s.exits[room][3] = static_cast<int16_t>(room + 1);
            s.exits[room + 1][4] = static_cast<int16_t>(room);
        }
        const int below = room + r.width;
        // The formula picks rooms whose number leaves 1 or 4 when divided by 5: room 101 gives 710
        // % 5 = 0 and is joined downwards, room 102 gives 717 % 5 = 2 and is not. Column 0 is
        // joined in every row, so each row can be reached whatever the formula picks.
        if (below <= r.last && (col == 0 || (room * 7 + 3) % 5 < 2)) {
            s.exits[room][down] = static_cast<int16_t>(below);
            s.exits[below][up] = static_cast<int16_t>(room);
        }
    }
}

// Sets an exit and, unless it is one-way, the way back in the opposite direction: from 12,
// direction 3 (east), to 40 also makes 40's west exit lead to 12. Whatever stood in either slot is
// overwritten, so the last caller wins. A target of 0 closes the exit and has no way back to set.
void set_two_way(GameState& s, int from, int dir, int to, bool one_way) {
    s.exits[from][dir] = static_cast<int16_t>(to);
    if (!one_way && to > 0 && to <= kMaxRoom) s.exits[to][reverse(dir)] = static_cast<int16_t>(from);
}

// A room's text marks the things a player can look at with braces ("a {hearth}"); the game
// prints the text without them.
std::string without_marks(const std::string& text) {
    // Drops every brace without looking at pairs: "a {hearth}" becomes "a hearth". Unbalanced
    // braces are refused earlier, by read_room_sources.
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (c != '{' && c != '}') out += c;
    return out;
}

// The order of the steps decides who wins: region layout first, then the links, then the exits of
// hand-written rooms, and last the pass that removes strays. Weather marks go the same way, from
// the regions to indoor_rooms to the rooms' own indoors flag. The later two only ever set the mark
// to 64, so they cannot make an indoor region's room an outdoor one.
void load_rooms(const fs::path& dir, GameState& s, WorldExtras& x) {
    const fs::path regions_file = dir / "regions.toml";
    const toml::table regions_doc = parse(regions_file);
    x.regions = load_regions(regions_file, regions_doc);
    const std::vector<Region>& regions = x.regions;

    for (const Region& r : regions) {
        if (r.written) {
            if (r.indoors)
                for (int room = r.first; room <= r.last && room <= 996; ++room) s.room_weather_mark[room] = 64;
            continue;
        }
        for (int room = r.first; room <= r.last; ++room) {
            s.room_description[room] = compose_room_text(r, room);
            if (room <= 996) s.room_weather_mark[room] = r.indoors ? 64 : 0;
        }
        lay_out(r, s);
    }
    if (const toml::array* links = regions_doc["links"].as_array()) {
        for (const toml::node& n : *links) {
            const toml::table& t = *n.as_table();
            const int from = t["from"].value_or(0), to = t["to"].value_or(0);
            const int d = direction_of(t["dir"].value_or(std::string()));
            const bool one_way = t["oneway"].value_or(false);
            if (!is_room(from) || !is_room(to) || d == 0) fail(regions_file, "bad link from " + std::to_string(from));
            set_two_way(s, from, d, to, one_way);
            // Remembered so that the pass at the end of load_rooms does not take the missing way
            // back for a stray.
            if (one_way) x.one_way.insert({from, d});
        }
    }
    if (const toml::array* ps = regions_doc["passages"].as_array()) {
        for (const toml::node& n : *ps) {
            const toml::table& t = *n.as_table();
            x.passages.push_back({t["from"].value_or(0), t["to"].value_or(0), t["how"].value_or(std::string())});
        }
    }
    if (const toml::array* h = regions_doc["handover"].as_array())
        for (const toml::node& n : *h) x.handover_rooms.insert(static_cast<int>(n.value_or(0)));
    if (const toml::array* in = regions_doc["indoor_rooms"].as_array())
        for (const toml::node& n : *in) {
            const int room = static_cast<int>(n.value_or(0));
            // An entry that is not a number was read as 0 and is skipped here, as is a room above
            // 996; neither is an error.
            if (room >= 1 && room <= 996) s.room_weather_mark[room] = 64;
        }

    // Hand-written rooms: their text, then their exits (which win over the layout).
    struct Written {
        fs::path file;
        const toml::table* room;
    };
    std::vector<toml::table> docs;
    const std::vector<fs::path> files = room_files(dir);
    // Written points into the parsed tables, so docs must live as long as written is used.
    // Reserving the full count keeps the tables from being moved while the list grows.
    docs.reserve(files.size());
    std::vector<Written> written;
    for (const fs::path& file : files) {
        docs.push_back(parse(file));
        const toml::array* rooms = docs.back()["room"].as_array();
        // rooms.toml empties as the regions move into rooms/; a region's own file must hold rooms.
        if (!rooms && file.filename() == "rooms.toml") continue;
        if (!rooms) fail(file, "no [[room]] entries");
        for (const toml::node& n : *rooms) written.push_back({file, n.as_table()});
    }
    // Reads the same files a second time, for the scenery and the texts with their braces. It
    // stands before the texts are stored, so a malformed entry stops the load before its braces
    // are stripped.
    x.rooms = read_room_sources(files);
    // A builtin room may have one entry with a text and one that only adds scenery. Two of the
    // latter are refused here; two with a text are refused through seen below.
    std::set<int> builtin;
    for (const RoomSource& r : x.rooms)
        if (r.scenery_only() && !builtin.insert(r.n).second)
            fail(r.file, "room " + std::to_string(r.n) + ": two entries that only add scenery");
    // Holds the rooms whose text comes from a room file. Entries that only add scenery are left
    // out, so they neither clash with a text entry nor fill a gap in a written region.
    std::set<int> seen;
    for (const Written& w : written) {
        const toml::table& t = *w.room;
        const int room = t["n"].value_or(0);
        if (!is_room(room)) fail(w.file, "bad room number " + std::to_string(room));
        // Scenery for a room whose text the program builds: no text, no exits of its own.
        if (t["builtin"].value_or(false) && !t.contains("text")) continue;
        if (!seen.insert(room).second) fail(w.file, "room " + std::to_string(room) + " is written twice");
        auto text = t["text"].value<std::string>();
        if (!text || text->empty()) fail(w.file, "room " + std::to_string(room) + " has no text");
        s.room_description[room] = without_marks(*text);
        if (t["indoors"].value_or(false) && room <= 996) s.room_weather_mark[room] = 64;
    }
    // Lists the gaps in written regions: if a region covers 100..105 and the files write all but
    // 103, then 103 is recorded as no room.
    for (const Region& r : regions)
        if (r.written)
            for (int room = r.first; room <= r.last; ++room)
                if (!seen.count(room)) x.no_rooms.insert(room);
    // A second pass, after every room number and text has been checked. Exits are set in file
    // order, so where two rooms claim the same slot the later entry wins.
    for (const Written& w : written) {
        const toml::table& t = *w.room;
        const int room = t["n"].value_or(0);
        if (t["builtin"].value_or(false) && !t.contains("text")) continue;
        // Directions this room marks as one-way. They are needed twice: here, so that set_two_way
        // leaves the target room alone, and in x.one_way, so that the last pass keeps the exit.
        std::set<int> one_way;
        if (const toml::array* ow = t["oneway"].as_array())
            for (const toml::node& d : *ow) {
                const int dir = direction_of(d.value_or(std::string()));
                one_way.insert(dir);
                x.one_way.insert({room, dir});
            }
        if (const toml::table* ex = t["exits"].as_table()) {
            for (auto&& [key, value] : *ex) {
                const int d = direction_of(std::string(key.str()));
                // A value that is not a number becomes -1 and is refused. 0 is allowed and closes
                // a direction that the layout or a link had opened.
                const int to = static_cast<int>(value.value_or(-1));
                if (d == 0 || to < 0 || to > kMaxRoom)
                    fail(w.file, "room " + std::to_string(room) + ": bad exit " + std::string(key.str()));
                // Closing an exit changes this room only; the neighbour's exit towards it no
                // longer has a way back and falls to the pass below, unless it is marked one-way.
                set_two_way(s, room, d, to, one_way.count(d) > 0 || to == 0);
            }
        }
    }

    for (const Region& r : regions)
        if (r.written)
            for (int room = r.first; room <= r.last; ++room)
                if (!seen.count(room)) x.no_rooms.insert(room);

    // An exit whose room does not lead back is dropped unless it is meant to be one-way:
    // the layout may leave such strays where a hand-written room took over a direction.
    for (int room = 1; room <= kMaxRoom; ++room)
        for (int d = 1; d <= 6; ++d) {
            const int to = s.exits[room][d];
            // Exits into a handover room stay even when that room has no exit back.
            if (to == 0 || x.one_way.count({room, d}) || x.handover_rooms.count(to)) continue;
            // Say the layout joined 10 and 11, and room 11 then sends its west exit to 50. Room 10
            // still leads east to 11, but 11's west exit is no longer 10, so 10's exit is cleared.
            // The range test comes first because the target is used as an index.
            if (to > kMaxRoom || s.exits[to][reverse(d)] != room) s.exits[room][d] = 0;
        }
}

// Must run before load_weapons and load_wares: the loop that puts objects out of play covers the
// whole range from 7 up and would wipe the locations those two set.
void load_objects(const fs::path& dir, GameState& s) {
    const fs::path file = dir / "objects.toml";
    const toml::table doc = parse(file);
    const toml::array* objs = doc["objects"].as_array();
    if (!objs) fail(file, "no objects array");
    // A number the content leaves empty is no object: it lies out of play, never "carried"
    // (location 0), or a new character would start with a nameless thing on hand.
    for (int n = 7; n <= kMaxObject; ++n) s.object_location[n] = loc::kDead;
    for (const toml::node& node : *objs) {
        const toml::table& t = *node.as_table();
        // A missing number becomes -1 and fails the range check, so an entry can't slip into slot
        // 0.
        const int n = t["n"].value_or(-1);
        if (n < 1 || n > kMaxObject) fail(file, "bad object number " + std::to_string(n));
        // No data file holds these: the program defines them itself.
        if ((n >= 144 && n <= 156) || n > 300)
            fail(file, "object " + std::to_string(n) + " is the program's own; no data file holds it");
        const std::string name = t["name"].value_or(std::string());
        if (name.empty()) fail(file, "object " + std::to_string(n) + " has no name");
        // ulti.dat keeps a keyword of its own only for objects 37..56 and 113..125; every other
        // object's keyword is a copy of its name, so a keyword written for it would be lost.
        if (t.contains("keyword") && !((n >= 37 && n <= 56) || (n >= 113 && n <= 125)))
            fail(file, "object " + std::to_string(n) + ": its keyword is its name (only 37..56 and 113..125 keep one)");
        // An object outside the two ranges ends up with its name here, since the check above let
        // no keyword of its own through; one inside them may leave the key out and gets its name
        // too.
        std::string keyword = t["keyword"].value_or(name);
        s.object_name[n] = name;
        s.object_keyword[n] = keyword;
        s.object_description[n] = t["desc"].value_or(std::string());
        // An entry without a loc gets location 0, which counts as carried. The out-of-play default
        // above holds only for numbers that have no entry at all.
        s.object_location[n] = i16(file, t["loc"].value_or(0LL), "location");
        s.object_hit_points[n] = i16(file, t["hp"].value_or(0LL), "hit points");
        s.object_max_hit_points[n] = i16(file, t["max_hp"].value_or(0LL), "maximum hit points");
        s.object_power[n] = i16(file, t["power"].value_or(0LL), "power");
        s.object_value[n] = i16(file, t["value"].value_or(0LL), "value");
        s.object_experience[n] = i16(file, t["exp"].value_or(0LL), "experience");
        s.object_armour_value[n] = i16(file, t["armour"].value_or(0LL), "armour value");
        s.object_visibility[n] = i16(file, t["vis"].value_or(0LL), "visibility");
    }
}

// Replaces the name, keyword, description, value, power and location of objects 219..299 and
// leaves their other fields as load_objects set them. An entry without a loc goes to location 997.
void load_weapons(const fs::path& dir, GameState& s) {
    const fs::path file = dir / "weapons.toml";
    const toml::table doc = parse(file);
    const toml::array* ws = doc["weapons"].as_array();
    if (!ws) fail(file, "no weapons array");
    for (const toml::node& node : *ws) {
        const toml::table& t = *node.as_table();
        const int n = t["n"].value_or(0);
        if (n < 219 || n > 299) fail(file, "custom weapons are objects 219..299, not " + std::to_string(n));
        s.object_name[n] = t["name"].value_or(std::string());
        s.object_keyword[n] = t["keyword"].value_or(std::string());
        s.object_description[n] = t["desc"].value_or(std::string());
        s.object_value[n] = i16(file, t["value"].value_or(0LL), "value");
        s.object_power[n] = i16(file, t["power"].value_or(0LL), "power");
        s.object_location[n] = i16(file, t["loc"].value_or(997LL), "location");
    }
}

// Fills the record's text tables and settings. Each key read through list must be present, even if
// its array is empty; the single strings and most of the settings fall back to a default when
// absent.
void load_texts(const fs::path& dir, GameState& s, WorldExtras& x) {
    const fs::path file = dir / "texts.toml";
    const toml::table doc = parse(file);
    auto list = [&](const char* key) { return strings(file, doc[key], key); };
    fill_table(s.intro_lines, list("intro"), file, "intro");
    fill_table(s.quest_texts, list("quests"), file, "quests");
    fill_table(s.rumour_lines, list("rumours"), file, "rumours");
    fill_table(s.riddle_room_lines, list("riddle_rooms"), file, "riddle_rooms");
    fill_table(s.sign_lines, list("signs"), file, "signs");
    fill_table(s.alias_texts, list("aliases"), file, "aliases");
    fill_table(s.voting_texts, list("votes"), file, "votes");
    fill_table(s.game_master_texts, list("game_master"), file, "game_master");
    fill_table(s.ending_lines, list("endings"), file, "endings");
    fill_table(s.faldor_help_lines, list("faldor_help"), file, "faldor_help");
    fill_table(s.help_box_texts, list("help_box"), file, "help_box");
    {
        auto notes = list("version_notes");
        auto aliases = list("alias_table");
        // Both lists share help_notes: the version notes take slots 1..20 and the alias table
        // 21..30. Without the first limit a 21st note would be overwritten by the first alias
        // line.
        if (notes.size() > 20 || aliases.size() > 10) fail(file, "version_notes: at most 20 lines, alias_table: at most 10");
        fill_table(s.help_notes, notes, file, "version_notes");
        fill_table(s.help_notes, aliases, file, "alias_table", 21);
        auto continent = list("continent_hints");
        if (continent.size() > 20) fail(file, "continent_hints: rooms 2201..2220, at most 20 lines");
        fill_table(s.continent_hints, continent, file, "continent_hints");
    }
    fill_table(s.editor_texts, list("editor"), file, "editor");
    // Both lists of say replies start at slot 38, so the first line in the file is number 38 in
    // the table.
    fill_table(s.say_replies_first, list("say_first"), file, "say_first", 38);
    fill_table(s.say_replies_second, list("say_second"), file, "say_second", 38);
    fill_table(s.thor_lines, list("thor"), file, "thor");
    fill_table(s.class_texts, list("classes"), file, "classes");
    fill_table(s.verb_table, list("verbs"), file, "verbs");
    x.taglines = list("tags");
    s.startup_notice = doc["startup_notice"].value_or(std::string());
    s.purgatory_line = doc["purgatory"].value_or(std::string());

    const toml::array* show = doc["show_words"].as_array();
    if (!show || show->size() != 10) fail(file, "show_words: ten pairs of a cue and its opposite");
    // The ten pairs are laid flat over slots 1..20: the first pair goes to 1 and 2, the last to 19
    // and 20, so a cue has an odd number and its opposite is the next one up.
    int i = 1;
    for (const toml::node& n : *show) {
        const toml::array* pair = n.as_array();
        if (!pair || pair->size() != 2) fail(file, "show_words: ten pairs of a cue and its opposite");
        s.show_words[i++] = pair->get(0)->value_or(std::string());
        s.show_words[i++] = pair->get(1)->value_or(std::string());
    }

    const toml::table* set = doc["settings"].as_table();
    if (!set) fail(file, "no [settings]");
    const toml::table& st = *set;
    const toml::array* ev = st["events"].as_array();
    // The five numbers are told apart by position alone, so their order in the file must match the
    // assignments below.
    if (!ev || ev->size() != 5) fail(file, "settings.events: five numbers");
    s.bar_closed_flag = i16(file, ev->get(0)->value_or(0LL), "events");
    s.shop_closed_flag = i16(file, ev->get(1)->value_or(0LL), "events");
    s.dim_moonlight_flag = i16(file, ev->get(2)->value_or(0LL), "events");
    s.inventory_function_flag = i16(file, ev->get(3)->value_or(0LL), "events");
    s.exposure_counter = i16(file, ev->get(4)->value_or(0LL), "events");
    s.magic_shell = i16(file, st["magic_shell"].value_or(0LL), "magic_shell");
    s.pegasus_tamed = i16(file, st["pegasus_tamed"].value_or(0LL), "pegasus_tamed");
    s.cursed_weapon_power = i16(file, st["cursed_weapon"].value_or(0LL), "cursed_weapon");
    s.barbarian_hired = i16(file, st["barbarian_following"].value_or(0LL), "barbarian_following");
    s.log_entry_limit = i16(file, st["log_limit"].value_or(0LL), "log_limit");
    const toml::array* sk = st["skills"].as_array();
    if (!sk || sk->size() != 4) fail(file, "settings.skills: four flags");
    s.thrust_skill = i16(file, sk->get(0)->value_or(0LL), "skills");
    s.counter_skill = i16(file, sk->get(1)->value_or(0LL), "skills");
    s.flee_skill = i16(file, sk->get(2)->value_or(0LL), "skills");
    s.defend_skill = i16(file, sk->get(3)->value_or(0LL), "skills");
    x.hiscore_name = st["hiscore_name"].value_or(std::string());
    x.hiscore_kills = st["hiscore_kills"].value_or(0);
    x.hiscore_level = st["hiscore_level"].value_or(1);
    if (const toml::array* hs = st["heroes"].as_array())
        for (const toml::node& n : *hs) {
            const toml::array* h = n.as_array();
            if (!h || h->size() != 5) fail(file, "settings.heroes: five text fields per hero");
            // A field that is not a string, such as a level written as a bare number, reads as
            // empty text; only the count of five is enforced.
            auto f = [&](size_t k) { return h->get(k)->value_or(std::string()); };
            x.heroes.push_back({f(0), f(1), f(2), f(3), f(4)});
        }
}

void load_records(const fs::path& dir, GameState& s) {
    {
        const fs::path file = dir / "exp.toml";
        const toml::table doc = parse(file);
        const toml::array* a = doc["exp"].as_array();
        // Records carry no number of their own: their place in the file is their slot, counted
        // from 1. Inserting or removing one would shift all that follow, and the exact count
        // refuses such a change.
        if (!a || a->size() != 35) fail(file, "exactly 35 records");
        int i = 1;
        for (const toml::node& n : *a) {
            const toml::table& t = *n.as_table();
            s.exp_commands[i] = t["command"].value_or(std::string());
            s.exp_replies[i] = t["reply"].value_or(std::string());
            ++i;
        }
    }
    {
        const fs::path file = dir / "exams.toml";
        const toml::table doc = parse(file);
        const toml::array* a = doc["exams"].as_array();
        // As with exp.toml, the place in the file is the record's number, from 1 to 137.
        if (!a || a->size() != 137) fail(file, "exactly 137 records");
        int i = 1;
        for (const toml::node& n : *a) {
            const toml::table& t = *n.as_table();
            s.exam_rooms[i] = i16(file, t["room"].value_or(0LL), "room");
            s.exam_commands[i] = t["command"].value_or(std::string());
            s.exam_replies[i] = t["reply"].value_or(std::string());
            ++i;
        }
    }
}

// The shops' opening stock: every ware goes to location 999.  What objects.toml said
// is kept so the validator can point out a ware placed elsewhere there.
void load_wares(const fs::path& dir, GameState& s, WorldExtras& x) {
    const fs::path file = dir / "shops.toml";
    const toml::table doc = parse(file);
    const toml::array* wares = doc["shops"]["wares"].as_array();
    if (!wares) fail(file, "no shops.wares list");
    // Must come before the loop that moves wares into stock, or the old locations would be lost.
    // Unnamed numbers are skipped, and objects 219..299 appear with the location load_weapons gave
    // them if weapons.toml lists them.
    for (int n = 7; n <= 299; ++n)
        if (!s.object_name[n].empty()) x.authored_locations.push_back({n, s.object_location[n]});
    for (const toml::node& node : *wares) {
        const int n = node.value_or(-1);
        if (n < 1 || n > kMaxObject) fail(file, "shops.wares: bad object number " + std::to_string(n));
        x.wares.push_back(n);
        s.object_location[n] = loc::kShopStock;
    }
}

}  // namespace

// Gives the same text for the same region and room on every call, with no random choice. It needs
// room >= r.first and four lists that are not empty, which load_regions ensures for regions that
// aren't written.
std::string compose_room_text(const Region& r, int room) {
    // The fragments are picked as the digits of a mixed-radix number, so rooms of a region
    // get different combinations until every combination has been used once.
    const long long no = r.openings.size(), ns = r.sights.size(), nd = r.sounds.size(), nf = r.features.size();
    // The factor 2 is the order of sight and sound, the last digit taken from k.
    const long long combos = no * ns * nd * nf * 2;
    // 7919 is prime, so stepping by it reaches every combination before one repeats, unless a
    // list's length is a multiple of it. With 3 openings, 4 sights, 2 sounds and 2 features there
    // are 96 combinations; the region's second room gets 7919 % 96 = 47, which splits into opening
    // 2, sight 3, sound 1, feature 1 and sight first.
    long long k = (static_cast<long long>(room - r.first) * 7919) % combos;
    const size_t o = k % no;
    k /= no;
    const size_t si = k % ns;
    k /= ns;
    const size_t so = k % nd;
    k /= nd;
    const size_t fe = k % nf;
    k /= nf;
    const bool sound_first = k % 2 == 1;
    const std::string& a = sound_first ? r.sounds[so] : r.sights[si];
    const std::string& b = sound_first ? r.sights[si] : r.sounds[so];
    std::string text = r.openings[o] + " " + a + " " + b;
    // The text is kept to 255 characters by leaving out whole fragments, never by cutting one. The
    // feature goes first; if opening, sight and sound are still too long together, only opening
    // and sight remain. That last pair is not measured again, so the authored fragments must keep
    // it short enough.
    if (text.size() + 1 + r.features[fe].size() <= 255) text += " " + r.features[fe];
    if (text.size() > 255) text = r.openings[o] + " " + r.sights[si];
    return text;
}

// Expects a fresh record and fresh extras: passages, wares, heroes and the old locations are
// appended, and exits left from an earlier load would stay. If a loader throws, both are left
// partly filled and should be thrown away.
void load_world(const std::filesystem::path& content_dir, GameState& s, WorldExtras& x) {
    load_objects(content_dir, s);
    load_weapons(content_dir, s);
    // Needs the names and locations from both loaders above, and its shop stock must have the last
    // word on where a ware lies.
    load_wares(content_dir, s, x);
    load_texts(content_dir, s, x);
    load_records(content_dir, s);
    load_rooms(content_dir, s, x);
    // Texts the game prints as stored, from column 1: laid out so no word meets the edge.
    for (auto& d : s.room_description) d = lay_out_for_screen(d);
    for (auto& d : s.object_description) d = lay_out_for_screen(d);
    for (auto& d : s.exam_replies) d = lay_out_for_screen(d);
    for (auto& d : s.exp_replies) d = lay_out_for_screen(d);
    s.purgatory_line = lay_out_for_screen(s.purgatory_line);
    s.compute_item_flags();
}

}  // namespace ostrel::worldgen
