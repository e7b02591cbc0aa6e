/*
 * Tests the world, role and stock checks and the composed room texts, each on a small input that
 * shows one rule. The check_world and check_stock tests fill a GameState by hand, so the faults
 * can be counted or quoted. The role tests work on a private copy of the build's game directory:
 * set_line breaks a file in it, then faults() loads the copy, applies further damage in memory and
 * runs check_roles. Each damaged case looks for the fault that names its damage and does not mind
 * other faults beside it.
 */
#include <algorithm>
#include <unistd.h>
#include <gtest/gtest.h>

#include "validate/fault_lines.h"
#include "validate/stock_check.h"
#include "validate/world_check.h"
#include "worldgen/world_content.h"

using namespace ostrel;
using validate::joined;
using validate::names;

namespace {

// A start region of two rooms and one room beyond, all joined both ways.
struct SmallWorld {
    std::unique_ptr<GameState> s = GameState::create();
    validate::WorldFacts facts;
    SmallWorld() {
        // Narrowed to the two described rooms; the default region 2201..2220 would take in
        // eighteen rooms that have no text here.
        facts.start_first = 2201;
        facts.start_last = 2202;
        for (int r : {2201, 2202, 10}) s->room_description[r] = "A place.";
        link(2201, 2, 2202);
        link(2202, 3, 10);
    }
    // Joins two rooms both ways. rev pairs direction 1 with 2, 3 with 4 and 5 with 6, so
    // link(2202, 3, 10) sets exits[2202][3] to 10 and exits[10][4] to 2202. d must be 1..6, since
    // slot 0 is filler and the table ends at 6.
    void link(int a, int d, int b) {
        static const int rev[] = {0, 2, 1, 4, 3, 6, 5};
        s->exits[a][d] = static_cast<int16_t>(b);
        s->exits[b][rev[d]] = static_cast<int16_t>(a);
    }
    // Runs check_world and drops the lines about rooms without a description, because this world
    // describes three rooms and leaves the rest of the described range empty. Lines that mention
    // an exit are kept. An object lying in an undescribed room is dropped too, so tests about
    // objects call check_world themselves. The list given replaces must_reach for later checks as
    // well.
    std::vector<std::string> faults_about_rooms(std::vector<int> rooms_reached) {
        facts.must_reach = std::move(rooms_reached);
        std::vector<std::string> out;
        for (auto& f : validate::check_world(*s, facts))
            if (f.find("has no description") == std::string::npos || f.find("exit") != std::string::npos)
                out.push_back(f);
        return out;
    }
};

}  // namespace

TEST(WorldCheck, ExitIntoRoomWithoutDescriptionIsNamed) {
    SmallWorld w;
    // Room 11 has no exit back to room 10 either, yet one fault is expected: the missing
    // description is reported, not the missing way back on top of it.
    w.s->exits[10][1] = 11;  // room 11 has no text
    const auto faults = w.faults_about_rooms({10});
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_EQ(faults[0], "room 10: exit north leads to room 11, which has no description");
}

TEST(WorldCheck, NumbersAWrittenRegionLeavesEmptyAreNoRoomsButStillNoExitTarget) {
    SmallWorld w;
    // Room 13 stays out of this set as the control: it must still be reported, which shows that
    // the check leaves out the listed numbers and not undescribed rooms in general.
    w.facts.no_rooms = {11, 12};
    std::vector<std::string> all = validate::check_world(*w.s, w.facts);
    for (const auto& f : all) {
        EXPECT_EQ(f.find("room 11 has no description"), std::string::npos);
        EXPECT_EQ(f.find("room 12 has no description"), std::string::npos);
    }
    EXPECT_NE(std::find(all.begin(), all.end(), "room 13 has no description"), all.end());
    w.s->exits[10][1] = 11;  // a way into a number that holds no room is still a fault
    const auto faults = w.faults_about_rooms({10});
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_EQ(faults[0], "room 10: exit north leads to room 11, which has no description");
}

TEST(WorldCheck, ThingsOutOfPlayOrInStockNeedNoRoomButAThingInAnEmptyRoomIsNamed) {
    SmallWorld w;
    w.s->object_name[7] = "bag";
    w.s->object_name[8] = "lamp";
    w.s->object_name[9] = "rope";
    w.s->object_name[10] = "cup";
    // Three objects at special places that are not rooms, then one in a real but undescribed room.
    // The fourth alone may be reported.
    w.s->object_location[7] = loc::kShopStock;
    w.s->object_location[8] = loc::kOutOfPlay;
    w.s->object_location[9] = loc::kNoFreePlace;
    w.s->object_location[10] = 11;  // room 11 has no text
    // Keeps the lines that begin with "object ", as the undescribed rooms of this small world fill
    // the list with lines of their own.
    std::vector<std::string> lying;
    for (const auto& f : validate::check_world(*w.s, w.facts))
        if (f.rfind("object ", 0) == 0) lying.push_back(f);
    ASSERT_EQ(lying.size(), 1u);
    EXPECT_EQ(lying[0], "object 10 (cup) lies in room 11, which has no description");
}

// 1000 + n is both a room number and "carried by creature n": where a written region leaves
// the number without a room, a living creature's loot there is carried, not lying anywhere.
TEST(WorldCheck, LootAtANumberThatHoldsNoRoomIsCarriedByItsCreature) {
    // A carrier counts as a living creature when both its hit points and its power are above 0.
    // The second row takes away the hit points, the third the power, and either loss makes the
    // loot a fault.
    struct Case {
        const char* what;
        int carrier, hp, power;
        bool faulted;
    } cases[] = {
        {"a living creature holds it", 68, 50, 2, false},
        {"no living creature holds it", 68, 0, 2, true},
        {"an item holds nothing: its hit points are its armour", 26, 2, 0, true},
    };
    for (const Case& c : cases) {
        SmallWorld w;
        w.s->object_name[25] = "suit";
        w.s->object_name[c.carrier] = "holder";
        w.s->object_hit_points[c.carrier] = static_cast<int16_t>(c.hp);
        w.s->object_power[c.carrier] = static_cast<int16_t>(c.power);
        // Carrier 68 gives location 1068, which no_rooms below marks as a number without a room,
        // so that being carried is the one valid reading left.
        w.s->object_location[25] = static_cast<int16_t>(1000 + c.carrier);
        w.facts.no_rooms = {1000 + c.carrier};
        // Looks at lines about the suit alone; the holder and the undescribed rooms may bring
        // faults that do not matter here.
        bool faulted = false;
        for (const auto& f : validate::check_world(*w.s, w.facts))
            if (f.find("object 25 (suit)") != std::string::npos) faulted = true;
        EXPECT_EQ(faulted, c.faulted) << c.what;
    }
}

TEST(WorldCheck, ACreatureAtAnotherCreaturesLootNumberIsNamed) {
    SmallWorld w;
    w.s->object_name[65] = "kobold";
    w.s->object_hit_points[65] = 420;
    w.s->object_power[65] = 1;
    w.s->object_name[128] = "cavetroll";
    w.s->object_hit_points[128] = 900;
    w.s->object_power[128] = 3;
    // 1000 + 65, the loot number of the kobold. Unlike the test above, no_rooms stays empty, so
    // 1065 is a room number too and the place has two meanings.
    w.s->object_location[128] = 1065;
    // Runs the whole check anew on each call, so the second question below sees the changed hit
    // points.
    const auto has = [&](const std::string& what) {
        for (const auto& f : validate::check_world(*w.s, w.facts))
            if (f.find(what) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(has("object 128 (cavetroll) stands at 1065, which also means carried by kobold"));
    w.s->object_hit_points[65] = 0;  // no living kobold: 1065 is only a room
    EXPECT_FALSE(has("object 128 (cavetroll) stands at 1065"));
}

TEST(WorldCheck, SoundWorldPassesAndUnreachableRoomsAreReported) {
    SmallWorld w;
    EXPECT_TRUE(w.faults_about_rooms({10}).empty());

    // The room gets a text but no exits, so the only thing wrong with it is that no way leads
    // there.
    w.s->room_description[500] = "Far away.";
    auto faults = w.faults_about_rooms({500});
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_EQ(faults[0], "room 500 cannot be reached from the start region");

    // A passage counts as a way from its first room to its second. Room 10 is reachable through
    // 2201 and 2202, so this one entry is enough to reach 500.
    w.facts.passages.push_back({10, 500});  // a command opens the way
    EXPECT_TRUE(w.faults_about_rooms({500}).empty());
}

TEST(WorldCheck, OneSidedExitsAndBadLocationsAreFaults) {
    SmallWorld w;
    // Room 10 does lead to 2202, but by direction 4 from link(). The way back has to be the
    // opposite direction of the same exit, here 6 for 5, so the fault still stands.
    w.s->exits[2202][5] = 10;  // 10 does not lead back down
    w.s->object_name[20] = "shield";
    // 8777 lies above 7231, the last described room, and is no special place either.
    w.s->object_location[20] = 777 + 8000;
    const auto faults = w.faults_about_rooms({});
    ASSERT_EQ(faults.size(), 2u);
    EXPECT_EQ(faults[0], "room 2202: exit up to room 10 has no way back");
    EXPECT_EQ(faults[1], "object 20 (shield) lies at 8777, which is no location");

    // The pair is room and direction, not room and room. It excuses the exit, and the one fault
    // left is the shield's location.
    w.facts.one_way.insert({2202, 5});
    EXPECT_EQ(w.faults_about_rooms({}).size(), 1u);
}

TEST(RoomText, RegionRoomsReadDifferentlyAndStayOnOneLine) {
    worldgen::Region r;
    r.first = 100;
    r.last = 199;
    r.openings = {"You are on a moor.", "You are in a glen."};
    r.sights = {"A hawk hovers.", "Cattle graze.", "A cairn stands."};
    r.sounds = {"Curlews call.", "Wind moans."};
    r.features = {"Mist creeps.", "The ground is wet."};
    std::set<std::string> texts;
    // One sentence from each list gives 2 x 3 x 2 x 2 = 24 texts, so 48 different ones for rooms
    // 100..147 need more variation than that choice alone. The set drops duplicates, and its size
    // shows whether any text came twice.
    for (int room = 100; room <= 147; ++room) {
        const std::string t = worldgen::compose_room_text(r, room);
        EXPECT_LE(t.size(), 255u);
        EXPECT_EQ(t.find('\n'), std::string::npos);
        texts.insert(t);
    }
    EXPECT_EQ(texts.size(), 48u);  // every combination once before any repeats
}

// --- the role table against the generated world, whole and damaged -------------------------

#include <filesystem>
#include <fstream>
#include <functional>

#include "common/fields.h"
#include "validate/role_check.h"
#include "validate/started_world.h"

namespace {

namespace fs = std::filesystem;

// Copies the build's game directory, breaks one line of one file, and checks the copy the
// way the validator does.
struct DamagedWorld {
    fs::path dir;
    DamagedWorld() {
        // The process id keeps parallel runs apart and the test name keeps tests apart. Two of
        // these objects alive in one test would share the directory, so build one at a time, and
        // only inside a running test, as current_test_info() is null elsewhere.
        dir = fs::temp_directory_path() / ("roles_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that was killed never reached the destructor and may have left files behind.
        fs::remove_all(dir);
        fs::create_directories(dir);
        // Copies the regular files of the top level only; subdirectories are not followed.
        for (const auto& e : fs::directory_iterator(OSTREL_GAMEDIR))
            if (e.is_regular_file()) fs::copy_file(e.path(), dir / e.path().filename());
    }
    ~DamagedWorld() { fs::remove_all(dir); }

    // Replaces one line of a file in the copy. Lines count from 1, as in the fault messages, and
    // the whole file is written again with CR LF endings.
    void set_line(const std::string& file, int line, const std::string& text) {
        std::vector<std::string> lines = split_lines(validate::slurp(dir / file));
        // A line past the end fails the test and leaves set_line before anything is written; the
        // calling test still runs on.
        ASSERT_LE(line, static_cast<int>(lines.size())) << file;
        lines[line - 1] = text;
        std::ofstream out(dir / file, std::ios::binary | std::ios::trunc);
        for (const std::string& l : lines) out << l << "\r\n";
    }

    // Loads the copy and returns what check_roles finds. also changes the loaded state and
    // also_files the companion texts; both run after loading, so that nothing read from disk
    // overwrites the damage.
    std::vector<std::string> faults(const std::function<void(GameState&)>& also = {},
                                    const std::function<void(validate::WorldFiles&)>& also_files = {}) {
        auto s = GameState::create();
        validate::read_started_world(dir, *s);
        if (also) also(*s);
        validate::WorldFiles f;
        // The weapon powers and taglines come from the copy, so set_line can break them. The help
        // document and the role table come from the content directory, out of its reach, which is
        // why help lines are damaged through also_files.
        f.weap_powers = validate::read_weap_powers(dir);
        f.taglines = split_lines(validate::slurp(dir / "tag.dat"));
        f.help_document = split_lines(validate::slurp(fs::path(OSTREL_CONTENT) / ".." / "help" / "help.txt"));
        if (also_files) also_files(f);
        return validate::check_roles(*s, validate::load_role_table(fs::path(OSTREL_CONTENT) / "roles.toml"), f);
    }
};

// ulti.dat section 1 holds objects 1..143 in records of seven lines: name, armour value,
// hit points, value, experience, power, visibility.
int object_line(int n, int field) { return (n - 1) * 7 + 1 + field; }
// Offsets into an object's seven lines. object_line(26, kName) is 25 * 7 + 1 + 0 = 176 and
// object_line(23, kPower) is 22 * 7 + 1 + 5 = 160. For armour the hit points line holds the armour
// value.
constexpr int kName = 0, kHitPoints = 2, kPower = 5;
// Section 3: the descriptions of objects 7..143, one line each from line 1028.
int description_line(int n) { return 1028 + n - 7; }
// The expected fault quotes this string's length, 60, so a change here needs the same change
// there.
const char* const kWideTagline = "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx";

}  // namespace

// The baseline for the damaged cases: with no fault in the whole world, a fault found below comes
// from the damage.
TEST(RoleCheck, TheGeneratedWorldFitsItsRoles) {
    DamagedWorld w;
    const auto faults = w.faults();
    EXPECT_TRUE(faults.empty()) << joined(faults);
}

TEST(RoleCheck, EachDamagedLineIsNamedWithItsRule) {
    struct Case {
        const char* what;
        const char* file;
        int line;
        const char* text;
        const char* fault;
        int line2 = 0;  // a second line broken with the same text (0: none)
    } cases[] = {
        {"revival reads a room number as the forceboots' hit points", "ulti.dat", 7894, " 831 ",
         "ulti.dat line 7894: the revival gives object 140 (forceboots) 831 hit points"},
        {"revival sets the troll to 0", "ulti.dat", 7897, " 0 ", "ulti.dat line 7897: the revival gives object 143"},
        {"revival sets Funkydog to 0", "ulti.dat", 7898, " 0 ", "ulti.dat line 7898: the revival gives object 144"},
        {"Faldor's power lost in weap.dat", "weap.dat", 156 - 5, " 0 ",
         "weap.dat line 151: power 0 for object 156 (faldor), whose power is 3"},
        {"the shield is a candle", "ulti.dat", object_line(26, kName), "candle",
         "object 26 (candle): keyword must be 'shield'"},
        {"armour by number given a weapon's power", "ulti.dat", object_line(23, kPower), " 5 ",
         "object 23 (jerkin): has power 5 but cannot be wielded"},
        {"armour with no armour value", "ulti.dat", object_line(27, kHitPoints), " 0 ",
         "object 27 (Ring): is armour by number but its armour value is 0"},
        {"the book named as the grappling hook", "ulti.dat", object_line(133, kName), "grappling hook",
         "object 133 (grappling hook): name or description must speak of 'book'", description_line(133)},
        {"the chainmail is a pouch", "ulti.dat", object_line(139, kName), "pouch",
         "object 139 (pouch): name or description must speak of 'mail'", description_line(139)},
        {"a second lantern", "ulti.dat", object_line(9, kName), "lantern",
         "'lantern' names both object 8 (lantern) and object 9 (lantern)"},
        {"a second spellbook", "ulti.dat", object_line(36, kName), "spellbook",
         "'spellbook' names both object 28 (Ancient spellbook) and object 36 (spellbook)"},
        {"a creature named in two words", "ulti.dat", object_line(61, kName), "rat king",
         "object 61 (rat king): cannot be named"},
        {"a Claymore saying left empty", "ulti.dat", 8381 + 30, "", "aliases line 31: not written"},
        {"a map line left empty", "ulti.dat", 8381 + 22, "", "aliases line 23: not written"},
        {"a death chart line left empty", "ulti.dat", 8381 + 44, "", "aliases line 45: not written [the death chart"},
        {"a THOR saying left empty", "thor.dat", 12, "", "thor line 12: not written"},
        {"a tagline too wide", "tag.dat", 3, kWideTagline, "tags line 3: 60 characters, wider than 50"},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case, so that one damaged line cannot cause or hide the fault of
        // the next.
        DamagedWorld w;
        w.set_line(c.file, c.line, c.text);
        // The rule about what an object speaks of is met by its name or its description, so both
        // lines must lose the word. Object 133 has its description on 1028 + 133 - 7 = 1154.
        if (c.line2) w.set_line(c.file, c.line2, c.text);
        const auto faults = w.faults();
        EXPECT_TRUE(names(faults, c.fault)) << c.what << "\nexpected: " << c.fault << "\ngot:\n" << joined(faults);
    }
}

// Faults that the program's own definitions would bring (the title sequence and the post-load
// set-up lay them over the files), shown on the record.
TEST(RoleCheck, FaultsInTheProgramsOwnDefinitionsAreNamed) {
    // The expected numbers show how the limits count. The rat's 380 hit points are within 400, so
    // power 9 alone breaks the rule. In the hint texts a backslash and e start a new box line, and
    // each box line is measured by itself without the blank after the mark, which gives 75; the
    // line number in the fault is the entry's index.
    struct Case {
        const char* what;
        std::function<void(GameState&)> damage;
        const char* fault;
    } cases[] = {
        {"the oak staff keeps a weapon's power", [](GameState& s) { s.object_power[35] = 3; },
         "object 35 (oak staff): power must be 0, not 3"},
        {"a sentry renamed", [](GameState& s) { s.object_name[152] = "Roman sentry"; },
         "object 152 (Roman sentry): must be named 'Sentry1'"},
        {"the Elven Cloak that says nothing of the mud",
         [](GameState& s) { s.object_description[34] = "A grey cloak."; },
         "object 34 (Elven Cloak): name or description must speak of 'mud'"},
        {"the bolt of Bergen gone", [](GameState& s) { s.object_keyword[211] = "nail"; },
         "object 211 (bolt): keyword must be 'bolt'"},
        {"a village creature too strong", [](GameState& s) { s.object_power[61] = 9; },
         "object 61 (rat): in room 2206 has 380 hit points and power 9; at most 400 and 3 stand there"},
        {"a creature stronger than Mordimar", [](GameState& s) { s.object_hit_points[87] = 15000; },
         "object 87 (giant): is stronger than Mordimar"},
        {"the shop left empty",
         [](GameState& s) {
             // Moves the stocked objects out of play but leaves their names and values, so what
             // changes is the number of wares, down to 0.
             for (int n = 7; n <= 299; ++n)
                 if (s.object_location[n] == loc::kShopStock) s.object_location[n] = loc::kOutOfPlay;
         },
         "shop stock: 0 wares, at least 8 expected"},
        {"a ware given away", [](GameState& s) { s.object_value[8] = 0; },
         "object 8 (lantern): is for sale but has no price"},
        {"a carried item that a load would lose", [](GameState& s) { s.object_hit_points[140] = 831; },
         "object 140 (forceboots): has 831 hit points; a carried item above 10 is lost"},
        {"a start-up notice the help box would cut", [](GameState& s) { s.startup_notice = std::string(75, 'x'); },
         "startup_notice line 1: 75 characters, wider than 74"},
        {"a room hint the help box would cut",
         [](GameState& s) { s.help_box_texts[5] = "Short line. \\e " + std::string(75, 'x'); },
         "help_box line 5: 75 characters, wider than 74"},
        {"a continent hint whose box line is too wide",
         [](GameState& s) { s.continent_hints[4] = "Bergen. \\e " + std::string(75, 'x'); },
         "continent_hints line 4: 75 characters, wider than 74"},
        {"a version note left empty", [](GameState& s) { s.help_notes[20].clear(); },
         "help_notes line 20: not written"},
    };
    for (const Case& c : cases) {
        DamagedWorld w;
        // No file is touched here; the damage goes straight into the loaded state.
        const auto faults = w.faults(c.damage);
        EXPECT_TRUE(names(faults, c.fault)) << c.what << "\nexpected: " << c.fault << "\ngot:\n" << joined(faults);
    }
}

// The help document is paged a line to a row: a line that would wrap, or a character the
// console would show as something else, is named by its line.
TEST(RoleCheck, HelpDocumentLinesFitTheirRow) {
    struct Case {
        const char* what;
        std::string line;
        const char* fault;
    } cases[] = {
        {"80 columns wrap", std::string(80, '-'), "help_document line 3: 80 characters, wider than 79"},
        {"a tab", "  Contents\tand more", "help_document line 3: a character the console cannot show"},
        {"a letter outside ASCII", "  Caf\xc3\xa9", "help_document line 3: a character the console cannot show"},
    };
    for (const Case& c : cases) {
        DamagedWorld w;
        const auto faults = w.faults({}, [&](validate::WorldFiles& f) { f.help_document[2] = c.line; });
        EXPECT_TRUE(names(faults, c.fault)) << c.what << "\ngot:\n" << joined(faults);
    }
    DamagedWorld w;
    // The other side of the limit: 79 characters fit where 80 are refused, and no fault may
    // mention the help document at all.
    const auto faults = w.faults({}, [](validate::WorldFiles& f) { f.help_document[2] = std::string(79, '='); });
    EXPECT_FALSE(names(faults, "help_document")) << joined(faults);
}

TEST(StockCheck, EveryWareCanBeTakenAndHasAPrice) {
    auto s = GameState::create();
    // Puts a named object with a value into the shops' stock. The pole below is set by hand
    // because it has to lie in a room instead.
    auto ware = [&](int n, const char* name, int value) {
        s->object_name[n] = name;
        s->object_value[n] = static_cast<int16_t>(value);
        s->object_location[n] = loc::kShopStock;
    };
    ware(9, "rope", 40);
    ware(13, "dagger", 0);   // no price
    ware(38, "goblin", 8);   // a creature
    ware(20, "shield", 80);  // in stock, but not a ware
    s->object_name[15] = "pole";
    s->object_location[15] = 17;
    // What the shops sell. The shield is left out although it is in stock, and object 12 is listed
    // although it was never given a name.
    const std::vector<int> wares = {9, 13, 38, 15, 12};
    // Pairs of object and the place the world's source gives it, where 999 stands for the shops'
    // stock. The pole is sold but placed in room 17, and the shield is placed in stock but not
    // sold: the two ways the lists can disagree.
    const std::vector<std::pair<int, int>> authored = {{9, 999}, {13, 0}, {15, 17}, {20, 999}};
    const auto faults = validate::check_stock(*s, wares, authored);
    auto said = [&](const std::string& what) {
        for (const auto& f : faults)
            if (f.find(what) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(said("ware object 13 (dagger) has no value"));
    EXPECT_TRUE(said("ware object 38 (goblin) cannot be taken"));
    EXPECT_TRUE(said("ware object 12 does not exist"));
    EXPECT_TRUE(said("puts object 15 (pole) at 17, but shops.toml sells it"));
    EXPECT_TRUE(said("puts object 20 (shield) in the shops' stock, but shops.toml does not list it"));
    // The rope is listed, stocked, priced and placed in stock, so it must not appear in any fault.
    EXPECT_FALSE(said("(rope)"));
}
