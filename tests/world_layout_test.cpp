// The shared file layouts: section positions, the write/read round trip, field encoding.
#include <gtest/gtest.h>

#include "common/fields.h"
#include "common/file_error.h"
#include "world/data_layout.h"

namespace ostrel {
namespace {

using namespace layout;

// Other parts of the game read ulti.dat back by line number, so every section must start
// exactly where the world file's layout puts it.
TEST(WorldLayout, UltiSectionsStartAtTheirLines) {
    const int starts[] = {1,     1002,  1028,  1165,  1973,  2025,  2162,  7010,  7030,  7043,  7063,  7099,  7135,
                          7138,  7153,  7174,  7190,  7265,  7285,  7357,  7433,  7438,  7515,  7524,  7667,  7672,
                          7679,  7699,  7719,  7791,  7867,  7874,  8186,  8226,  8242,  8261,  8381,  8473,  8492,
                          8498,  8500,  8587,  9049,  9103,  9143,  9153,  9168,  9248,  9266,  9330,  9335,  9340,
                          9358,  9378,  9409,  9595,  9617,  9749,  9759,  9793,  9808,  10040, 11432, 11433, 11508,
                          11543, 11563, 11582, 11601, 12597, 12600, 19607, 34607, 35405};
    const FileLayout& u = ulti_dat();
    // Asserted, not just expected, so that a wrong count ends the test before the loop asks for
    // sections by number.
    ASSERT_EQ(u.sections.size(), 74u);
    for (int n = 1; n <= 74; ++n) EXPECT_EQ(u.first_line(n), starts[n - 1]) << "section " << n;
    // The last section starts at 35405, so a total of 37904 gives it 2500 lines.
    EXPECT_EQ(u.lines(), 37904);
    // Section 33 starts at 8186, which ties kRawLines to 8185: the constant has to move with any
    // change to sections 1 to 32.
    EXPECT_EQ(u.first_line(33), kRawLines + 1);
}

// Counts lines only; what stands on them is left to the round trip below. A failing case prints
// its file name, since the loop runs on through the others.
TEST(WorldLayout, OtherFilesHaveTheirLengths) {
    struct Case {
        const FileLayout& f;
        int lines;
    } cases[] = {{thor_dat(), 35},  {events_dat(), 5},     {shell_dat(), 17}, {weap_dat_first(), 1},
                 {weap_dat(), 213}, {tvext_dat(), 49},     {ulti2_dat(), 3001 * 7 + 1},
                 {tv2_mrc(), 1},    {exp_dat(), 70},       {skills_dat(), 4}, {exams_dat(), 411},
                 {locate_wpn(), 243}, {tv_esp(), 996}};
    for (const Case& c : cases) EXPECT_EQ(c.f.lines(), c.lines) << c.f.file_name;
}

// Fills every field a layout touches with a value derived from where it lives, so a value
// landing in the wrong cell shows.
void fill(GameState& s) {
    for (int r = 0; r <= kMaxRoom; ++r) {
        s.room_description[r] = "Room " + std::to_string(r) + ", with a comma";
        // The remainder keeps each exit within 0..kMaxRoom. A negative exit would make the writer
        // throw, as WriterRefusesWhatCannotReadBack shows. Direction 0 is left alone.
        for (int d = 1; d <= 6; ++d) s.exits[r][d] = static_cast<int16_t>((r * 7 + d) % (kMaxRoom + 1));
    }
    for (int n = 0; n <= kMaxObject; ++n) {
        s.object_name[n] = "Thing" + std::to_string(n);
        // Same text as the name, because reading ulti.dat takes the keyword from the name. A
        // different keyword here would not survive that file.
        s.object_keyword[n] = s.object_name[n];
        s.object_description[n] = "It is thing " + std::to_string(n) + ".";
        // Goes through both signs: object 60 gets 60 * 3 - 700 = -520 and object 234 gets 2, so a
        // lost minus sign shows.
        s.object_location[n] = static_cast<int16_t>(n * 3 - 700);
        s.object_hit_points[n] = static_cast<int16_t>(n + 1);
        s.object_power[n] = static_cast<int16_t>(n + 2);
        s.object_value[n] = static_cast<int16_t>(n * 40);
        s.object_experience[n] = static_cast<int16_t>(-n);
        s.object_armour_value[n] = static_cast<int16_t>(n % 9);
        s.object_visibility[n] = static_cast<int16_t>(n % 10);
    }
    for (int r = 0; r <= kWeatherRoomMax; ++r) s.room_weather_mark[r] = static_cast<int16_t>(r % 65);
    // From here on single cells are set: texts with and without a comma, a negative number, and
    // high slots such as thor_lines[35], which matches the 35 lines of thor.dat. A layout that
    // stops one short would lose that one.
    s.verb_table[3] = "take";
    s.show_words[4] = "What walks, on four legs?";
    s.startup_notice = "Welcome back.";
    s.character_name = "Nobody";
    s.kills = 12;
    s.world_setting_2 = -3;
    s.thor_lines[35] = "Last saying.";
    s.exam_rooms[137] = 2201;
    s.exam_commands[137] = "knock";
    s.log_entry_limit = 330;
}

// Compares file texts, not whole records, because one file carries only part of the state and the
// rest of the fresh record stays at its defaults. A cell that writer and reader both skip would
// pass that comparison, so a few ulti.dat fields are then checked directly against the source.
TEST(WorldLayout, EveryFileReadsBackWhatWasWritten) {
    auto src = GameState::create();
    fill(*src);
    for (const FileLayout* f : all_files()) {
        std::string text = write_file(*f, *src);
        // A new record for each file, so that nothing read from an earlier file can stand in for a
        // value this one failed to deliver.
        auto back = GameState::create();
        FieldReader in(f->file_name, text);
        read_file(*f, in, *back, {});
        // Leftover text would mean that the reader took fewer fields than the writer put out.
        EXPECT_TRUE(in.at_end()) << f->file_name;
        // Writing the read-back record gives the same file: nothing was lost or moved.
        EXPECT_EQ(write_file(*f, *back), text) << f->file_name;
    }
    auto back = GameState::create();
    FieldReader in("ulti.dat", write_file(ulti_dat(), *src));
    read_file(ulti_dat(), in, *back);
    EXPECT_EQ(back->room_description[1500], "Room 1500, with a comma");
    EXPECT_EQ(back->exits[2500], src->exits[2500]);
    EXPECT_EQ(back->show_words[4], "What walks, on four legs?");
    EXPECT_EQ(back->object_keyword[100], "Thing100");  // keyword copied from the name
    EXPECT_EQ(back->object_location[60], src->object_location[60]);
    EXPECT_EQ(back->kills, 12);
    EXPECT_EQ(back->startup_notice, "Welcome back.");
}

// The callback passed to read_file runs once per section, in file order. The contents play no part
// here, so a default record is enough.
TEST(WorldLayout, AfterSectionSeesEverySectionInOrder) {
    auto s = GameState::create();
    std::string text = write_file(ulti_dat(), *s);
    FieldReader in("ulti.dat", text);
    std::vector<int> seen;
    read_file(ulti_dat(), in, *s, [&](const Section& sec) { seen.push_back(sec.number); });
    ASSERT_EQ(seen.size(), 74u);
    for (int n = 1; n <= 74; ++n) EXPECT_EQ(seen[n - 1], n);
}

TEST(WorldLayout, WriterRefusesWhatCannotReadBack) {
    auto s = GameState::create();
    // Each bad value is put right before the next is tried, so that every throw has just one
    // possible cause.
    s->exits[5][2] = -1;
    EXPECT_THROW(write_file(ulti_dat(), *s), std::invalid_argument);
    s->exits[5][2] = 0;
    // A line break inside a text would push all later lines down by one, and the file is read by
    // line number.
    s->room_description[7] = "two\nlines";
    EXPECT_THROW(write_file(ulti_dat(), *s), std::invalid_argument);
    s->room_description[7] = "";
    // The comma calls for quotes around the field, and the quotes inside the text would then close
    // it too early.
    s->verb_table[1] = "say \"hi\", then go";
    EXPECT_THROW(write_file(ulti_dat(), *s), std::invalid_argument);
    // Quotes are added only where needed: for a comma, which would split the field, and for a
    // leading blank.
    EXPECT_EQ(encode_text_field("plain"), "plain");
    EXPECT_EQ(encode_text_field("a, b"), "\"a, b\"");
    EXPECT_EQ(encode_text_field(" lead"), "\" lead\"");
}

TEST(WorldLayout, CustomWeaponsRoundTrip) {
    auto src = GameState::create();
    // Two slots with a gap between them, so a reader that closed up the empty slots would put
    // Blade 250 in the wrong place.
    for (int n : {219, 250}) {
        src->object_name[n] = "Blade " + std::to_string(n);
        src->object_description[n] = "A blade.";
    }
    // Differs from the name "Blade 250", so the check further down proves that custom.wpn carries
    // the keyword itself, unlike ulti.dat.
    src->object_keyword[250] = "blade";
    std::string text = write_custom_wpn(*src);
    auto back = GameState::create();
    FieldReader in("custom.wpn", text);
    read_custom_wpn(in, *back);
    EXPECT_TRUE(in.at_end());
    EXPECT_EQ(back->object_name[219], "Blade 219");
    EXPECT_EQ(back->object_name[250], "Blade 250");
    EXPECT_EQ(back->object_keyword[250], "blade");
    EXPECT_EQ(back->object_name[251], "");
    EXPECT_EQ(write_custom_wpn(*back), text);
}

}  // namespace
}  // namespace ostrel
