// The data-file readers over generated files: the fixed values between ulti.dat's
// sections, the sections that win, custom.wpn's records, and the errors of bad files.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "common/fields.h"
#include "common/file_error.h"
#include "game_fixture.h"
#include "world/builtin_content.h"
#include "world/data_files.h"
#include "world/data_layout.h"

namespace ostrel {
namespace {

// Every start-up file written from a record, into the game directory of a test game.
void install_files(TestGame& t, const GameState& world) {
    for (const layout::FileLayout* f : layout::all_files()) t.files.files[f->file_name] = layout::write_file(*f, world);
    t.files.files[layout::kCustomWpn] = layout::write_custom_wpn(world);
}

std::unique_ptr<GameState> sample_world() {
    auto w = GameState::create();
    const char* dirs[] = {"", "north", "south", "east", "west", "up", "down"};
    for (int d = 1; d <= 6; ++d) w->object_name[d] = dirs[d];
    w->startup_notice = "The road is open again.";
    return w;
}

// Replaces line `n` (from 1) of a CR LF file.
std::string with_line(std::string text, int n, const std::string& replacement) {
    size_t start = 0;
    for (int i = 1; i < n; ++i) start = text.find("\r\n", start) + 2;
    size_t end = text.find("\r\n", start);
    return text.replace(start, end - start, replacement);
}

std::string first_lines(const std::string& text, int n) {
    size_t end = 0;
    for (int i = 0; i < n; ++i) end = text.find("\r\n", end) + 2;
    return text.substr(0, end);
}

TEST(WorldFiles, UltiDatSetsItsFixedValuesAndLaterSectionsWin) {
    auto w = sample_world();
    w->exits[500][kNorth] = 42;        // sections 7 and 72 agree ...
    w->room_description[1210] = "In the cloister.";
    TestGame t;
    t.s.object_armour_value[168] = 3;
    install_files(t, *w);
    // ... until section 72 is given a different value, and section 74 another text.
    const layout::FileLayout& u = layout::ulti_dat();
    std::string text = t.files.files["ulti.dat"];
    text = with_line(text, u.first_line(72) + (500 - 1) * 6, " 43 ");
    text = with_line(text, u.first_line(74) + 1210 - 1, "The cloister, final text.");
    text = with_line(text, u.first_line(3) + 20 - 7, "A dull blade, nicked and bent");
    t.files.files["ulti.dat"] = text;

    read_ulti_dat(t.game);
    const GameState& s = t.s;
    EXPECT_EQ(s.exits[500][kNorth], 43);
    EXPECT_EQ(s.room_description[1210], "The cloister, final text.");
    EXPECT_EQ(s.object_description[20], "A dull blade");  // a text field ends at the comma
    EXPECT_EQ(s.object_keyword[1], "north");            // keyword copied from the name
    EXPECT_EQ(s.verb_table[28], "give");
    EXPECT_EQ(s.verb_table[29], "goto");
    EXPECT_EQ(s.object_keyword[19], "slayer");
    EXPECT_EQ(s.object_keyword[86], "Raider!");
    EXPECT_EQ(s.object_location[143], 775);
    EXPECT_EQ(s.object_hit_points[143], 2000);
    EXPECT_EQ(s.object_hit_points[168], 3);  // armour value, after section 17
    EXPECT_EQ(s.object_location[39], 7231);  // section 60's fixed room
    EXPECT_EQ(s.object_location[46], 0);     // ... which leaves 46 as read
    EXPECT_EQ(s.starting_loan, 6000);
    EXPECT_EQ(s.room_weather_mark[2501], 64);
    EXPECT_EQ(s.room_weather_mark[5501], 64);
    EXPECT_EQ(s.room_weather_mark[5502], 0);
    EXPECT_NE(t.con.text().find("[Ostrel Road: Help Box]\nThe road is open again.\n"), std::string::npos);
}

TEST(WorldFiles, SectionSeventyTwoOverridesEveryEarlierExitSection) {
    // One room from each earlier exit section; section 72 holds exits 1..2500.
    auto w = sample_world();
    const int rooms[] = {300, 850, 890, 950, 980, 1215, 1600};
    for (int r : rooms) w->exits[r][kEast] = 7;
    TestGame t;
    install_files(t, *w);
    std::string text = t.files.files["ulti.dat"];
    const int at72 = layout::ulti_dat().first_line(72);
    for (int r : rooms) text = with_line(text, at72 + (r - 1) * 6 + kEast - 1, " 9 ");
    t.files.files["ulti.dat"] = text;
    read_ulti_dat(t.game);
    for (int r : rooms) EXPECT_EQ(t.s.exits[r][kEast], 9) << "room " << r;
}

TEST(WorldFiles, StartUpFilesReadInOrderAndKeepTheRawLines) {
    auto w = sample_world();
    w->object_location[64] = 123;
    w->bar_closed_flag = 1;
    w->class_texts[15] = "Ranger";
    w->pegasus_tamed = 1;
    w->cursed_weapon_power = 11;
    w->room_description[6003] = "A ledge above the sea.";
    w->exits[5501][kDown] = 2501;
    w->barbarian_hired = 1;
    w->exp_commands[35] = "xyzzy";
    w->defend_skill = 1;
    w->exam_rooms[1] = 2205;
    w->exam_replies[1] = "Nothing happens.";
    TestGame t;
    install_files(t, *w);
    read_start_up_files(t.game);
    const GameState& s = t.s;
    EXPECT_EQ(s.bar_closed_flag, 1);
    EXPECT_EQ(s.class_texts[15], "Ranger");
    EXPECT_EQ(s.pegasus_tamed, 1);
    EXPECT_EQ(s.cursed_weapon_power, 11);
    EXPECT_EQ(s.room_description[6003], "A ledge above the sea.");
    EXPECT_EQ(s.exits[5501][kDown], 2501);
    EXPECT_EQ(s.barbarian_hired, 1);
    EXPECT_EQ(s.exp_commands[35], "xyzzy");
    EXPECT_EQ(s.defend_skill, 1);
    EXPECT_EQ(s.exam_rooms[1], 2205);
    EXPECT_EQ(s.exam_replies[1], "Nothing happens.");
    // The raw lines the game reads again are the file's lines: here object 64's location
    // in section 29.  The others are not kept.
    EXPECT_EQ(s.raw_world_lines[layout::ulti_dat().first_line(29) + 64 - 61], " 123 ");
    EXPECT_EQ(s.raw_world_lines[layout::kRawKeptFirst], " 0 ");
    EXPECT_EQ(s.raw_world_lines[layout::ulti_dat().first_line(6) + 64 - 7], "");
    EXPECT_EQ(s.raw_world_lines[layout::kRawKeptLast + 1], "");
}

TEST(WorldFiles, WeapDatSecondReadingGivesThePowers) {
    auto w = sample_world();
    w->cursed_weapon_power = 4;
    w->object_power[7] = 3;
    w->object_power[218] = 17;
    TestGame t;
    install_files(t, *w);
    read_weap_dat_first(t.game);
    EXPECT_EQ(t.s.cursed_weapon_power, 4);
    EXPECT_EQ(t.s.object_power[218], 0);
    read_weap_dat_powers(t.game);
    EXPECT_EQ(t.s.object_power[7], 3);
    EXPECT_EQ(t.s.object_power[218], 17);
}

TEST(WorldFiles, CustomWeaponsFillOnlyTheirRecords) {
    TestGame t;
    t.files.files["custom.wpn"] =
        " 0 \r\n 219 \r\nBone Club\r\nA club of bone.\r\n 250 \r\nStar Pick\r\nA pick.\r\n 299 \r\nLast Edge\r\nAn edge.\r\n";
    for (int n = 219; n <= 299; ++n) t.files.files["custom.wpn"] += "kw" + std::to_string(n) + "\r\n";
    read_custom_wpn(t.game);
    EXPECT_EQ(t.s.object_name[219], "Bone Club");
    EXPECT_EQ(t.s.object_name[250], "Star Pick");
    EXPECT_EQ(t.s.object_description[299], "An edge.");
    EXPECT_EQ(t.s.object_keyword[250], "kw250");
    for (int n : {220, 249, 251, 298}) EXPECT_EQ(t.s.object_name[n], "") << n;
}

TEST(WorldFiles, LocateWpnReadsLocationsThenValueAndPowerPairs) {
    TestGame t;
    std::string text;
    for (int n = 219; n <= 299; ++n) text += " " + std::to_string(n + 1000) + " \r\n";
    for (int n = 219; n <= 299; ++n) text += " " + std::to_string(n) + " \r\n " + std::to_string(n % 7) + " \r\n";
    t.files.files["locate.wpn"] = text;
    read_locate_wpn(t.game);
    EXPECT_EQ(t.s.object_location[219], 1219);
    EXPECT_EQ(t.s.object_value[250], 250);
    EXPECT_EQ(t.s.object_power[250], 250 % 7);
    EXPECT_EQ(t.s.object_power[299], 299 % 7);
}

struct BadFile {
    const char* name;
    std::string content;
    void (*read)(Game&);
    int number;
    int line;
};

TEST(WorldFiles, BadFilesRaiseTheErrorWithFileAndLine) {
    std::string custom_head = " 0 \r\n 219 \r\nBone Club\r\nA club.\r\n";
    const BadFile cases[] = {
        {"custom.wpn", custom_head + " 9999 \r\nx\r\ny\r\n", read_custom_wpn, kErrOverflow, 5},
        {"custom.wpn", custom_head + " 218 \r\nx\r\ny\r\n", read_custom_wpn, kErrOverflow, 5},
        {"custom.wpn", custom_head, read_custom_wpn, kErrInputPastEnd, 5},  // no record for 299
        {"events.dat", " 1 \r\n 0 \r\n", read_events_dat, kErrInputPastEnd, 3},
        {"events.dat", " 1 \r\n 0 \r\nlots\r\n 0 \r\n 0 \r\n", read_events_dat, kErrTypeMismatch, 3},
        {"events.dat", " 1 \r\n 40000 \r\n 0 \r\n 0 \r\n 0 \r\n", read_events_dat, kErrOverflow, 2},
        {"tvext.dat", std::string(7, '\n') + "8001\n", read_tvext_dat, kErrOverflow, 8},  // exit past 8000
        {"tvext.dat", std::string(7, '\n') + "-1\n", read_tvext_dat, kErrOverflow, 8},
        {"skills.dat", "", read_skills_dat, kErrInputPastEnd, 1},
        {"thor.dat", "only one line\r\n", read_thor_dat, kErrInputPastEnd, 2},
    };
    for (const BadFile& c : cases) {
        TestGame t;
        t.files.files[c.name] = c.content;
        t.s.object_name[219] = "unchanged";
        try {
            c.read(t.game);
            ADD_FAILURE() << c.name << " was accepted";
        } catch (const FileError& e) {
            EXPECT_EQ(e.number, c.number) << c.name << ": " << e.describe();
            EXPECT_EQ(e.file, c.name);
            EXPECT_EQ(e.line, c.line) << e.describe();
        }
        // A file that fails changes nothing.
        EXPECT_EQ(t.s.object_name[219], "unchanged") << c.name;
        EXPECT_EQ(t.s.thor_lines[1], "");
    }
}

// Every cell the file layouts name, and the values set between ulti.dat's sections, set
// to something no generated file holds: whatever a reading writes shows as a change.
void fill_every_cell(GameState& s) {
    for (const layout::FileLayout* f : layout::all_files())
        for (const layout::Section& sec : f->sections)
            for (int i = sec.first; i <= sec.last; ++i)
                for (const layout::Field& fld : sec.fields) {
                    if (fld.number) *fld.number(s, i) = static_cast<int16_t>(std::clamp(7LL, fld.lo, fld.hi));
                    if (fld.text) *fld.text(s, i) = "before";
                    if (fld.keyword_copy) s.object_keyword[i] = "before";
                    if (fld.enc == layout::Enc::Exits)
                        for (int d = 1; d <= 6; ++d) s.exits[i][d] = 7;
                }
    for (int n = layout::kCustomFirst; n <= layout::kCustomLast; ++n)
        s.object_name[n] = s.object_description[n] = s.object_keyword[n] = "before";
    for (std::string& l : s.raw_world_lines) l = "before";
    s.verb_table[28] = s.object_keyword[19] = s.object_name[204] = "before";
    s.starting_loan = s.object_hit_points[167] = s.object_location[143] = 7;
}

// Each reader over a file that holds everything up to its last line needed, which is
// cut: the reading gets to the end of the file before it fails, and takes back
// everything it wrote (the values set between sections too), and shows nothing.
TEST(WorldFiles, AFileFailingAtItsLastLineLeavesTheRecordAsItWas) {
    const struct {
        const char* file;
        void (*read)(Game&);
        int lines;  // the lines the reading needs
    } cases[] = {
        {"ulti.dat", read_ulti_dat, layout::ulti_dat().lines()},
        {"ulti.dat", read_ulti_raw_lines, layout::kRawLines},
        {"ulti2.dat", read_ulti2_dat, layout::ulti2_dat().lines()},
        {"TV.ESP", read_tv_esp, layout::tv_esp().lines()},
        {"exams.dat", read_exams_dat, layout::exams_dat().lines()},
        {"locate.wpn", read_locate_wpn, layout::locate_wpn().lines()},
        {"custom.wpn", read_custom_wpn, 0},  // every line of it
    };
    for (const auto& c : cases) {
        TestGame t;
        install_files(t, *sample_world());
        std::string& text = t.files.files[c.file];
        const int lines = c.lines ? c.lines : static_cast<int>(split_lines(text).size());
        text = first_lines(text, lines - 1);
        fill_every_cell(t.s);
        const auto before = std::make_unique<GameState>(t.s);
        try {
            c.read(t.game);
            ADD_FAILURE() << c.file << ": a cut file was accepted";
        } catch (const FileError& e) {
            EXPECT_EQ(e.number, kErrInputPastEnd) << c.file;
            EXPECT_EQ(e.line, lines) << c.file;
        }
        EXPECT_TRUE(t.s == *before) << c.file << " (lines " << c.lines << ") changed the record";
        EXPECT_EQ(t.con.text(), "") << c.file;
    }
}

// Room texts stand in the buffer of the file they were read from.  A text held elsewhere
// keeps its buffer when a new reading replaces the record's texts; a reading that fails
// puts back texts whose buffer is still there; the last line of a file with no line end
// and an empty line read as themselves.
TEST(WorldFiles, RoomTextsOutliveTheReadingsThatReplaceThem) {
    const int rooms = layout::tv_esp().lines();
    auto tv_esp = [rooms](const std::string& word) {
        std::string text;
        for (int r = 1; r <= rooms; ++r) text += word + " room " + std::to_string(r) + ".\r\n";
        return text;
    };
    TestGame t;
    t.files.files["TV.ESP"] = tv_esp("A misty");
    read_tv_esp(t.game);
    const SharedText held = t.s.room_description[7];

    std::string second = tv_esp("A sunny");
    second = with_line(second, 5, "");
    second.resize(second.size() - 2);  // the last room's text ends the file
    t.files.files["TV.ESP"] = second;
    read_tv_esp(t.game);
    t.files.files.erase("TV.ESP");  // the reading's buffer is its own
    EXPECT_EQ(held, "A misty room 7.");
    EXPECT_EQ(t.s.room_description[7], "A sunny room 7.");
    EXPECT_TRUE(t.s.room_description[5].empty());
    EXPECT_EQ(t.s.room_description[rooms], "A sunny room " + std::to_string(rooms) + ".");

    t.files.files["TV.ESP"] = first_lines(tv_esp("A stormy"), rooms - 1);
    EXPECT_THROW(read_tv_esp(t.game), FileError);
    t.files.files.erase("TV.ESP");
    EXPECT_EQ(t.s.room_description[7], "A sunny room 7.");
    EXPECT_EQ(t.s.room_description[rooms - 1], "A sunny room " + std::to_string(rooms - 1) + ".");

    // A copy of the record shares the texts and keeps them after the record is gone.
    auto copy = std::make_unique<GameState>(t.s);
    t.s.room_description[7] = "Set by the game.";
    EXPECT_EQ(copy->room_description[7], "A sunny room 7.");
    const SharedText kept = copy->room_description[8];
    copy.reset();
    EXPECT_EQ(kept, "A sunny room 8.");
}

TEST(WorldFiles, MissingFileIsFileNotFound) {
    void (*readers[])(Game&) = {read_thor_dat, read_ulti_dat,  read_ulti_raw_lines, read_events_dat,
                                read_shell_dat, read_weap_dat_first, read_weap_dat_powers, read_tvext_dat,
                                read_ulti2_dat, read_tv2_mrc,   read_exp_dat,
                                read_exams_dat, read_custom_wpn, read_locate_wpn, read_tv_esp};
    // (A missing skills.dat is written with every combat switch off instead: see the skills tests.)
    for (auto read : readers) {
        TestGame t;
        try {
            read(t.game);
            ADD_FAILURE() << "read without a file";
        } catch (const FileError& e) {
            EXPECT_EQ(e.number, kErrNotFound);
            EXPECT_STREQ(e.what(), "File not found");
            EXPECT_FALSE(e.file.empty());
        }
    }
}

TEST(WorldFiles, ShortUltiDatNamesTheLineWhereItEnds) {
    TestGame t;
    t.files.files["ulti.dat"] = first_lines(layout::write_file(layout::ulti_dat(), *sample_world()), 9000);
    try {
        read_ulti_dat(t.game);
        FAIL() << "short file accepted";
    } catch (const FileError& e) {
        EXPECT_EQ(e.number, kErrInputPastEnd);
        EXPECT_EQ(e.describe(), "ulti.dat line 9001: input past end");
    }
    EXPECT_EQ(t.s.object_name[1], "");  // nothing of the good part was kept
}

}  // namespace
}  // namespace ostrel

namespace ostrel {
namespace {

TEST(WorldFiles, ObjectNumberOutsideTheCustomWeaponsIsRefusedInOneClearLine) {
    TestGame t;
    t.files.files["custom.wpn"] = " 0 \r\n 9999 \r\nGiant Spoon\r\nA spoon.\r\n";
    try {
        read_custom_wpn(t.game);
        FAIL() << "object 9999 accepted";
    } catch (const FileError& e) {
        EXPECT_EQ(e.describe(), "custom.wpn line 2: number 9999 outside 219..299");
    }
}

}  // namespace
}  // namespace ostrel
