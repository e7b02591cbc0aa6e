// The saved-game layout, the scrambled form and the small files of a character.
#include <gtest/gtest.h>

#include "common/fields.h"
#include "persist_fixture.h"
#include "world/objects.h"

using namespace ostrel;

namespace {

// A record in which every line of the saved game holds a value of its own, the extremes
// of the 16- and 32-bit fields among them.
void fill_every_line(GameState& s) {
    int16_t* small[] = {&s.wolf_hired,   &s.leopard_hired, &s.quest_number, &s.kills,         &s.level,
                        &s.carried_count, &s.bag_count,    &s.food_units,   &s.water_units,   &s.current_room,
                        &s.armour_class,  &s.zombie_hired, &s.warrior_hired, &s.skill_level,  &s.background_colour,
                        &s.text_colour,   &s.advanced_spell_tier};
    int16_t v = -9;
    for (int16_t* f : small) *f = v++;
    s.leopard_hired = 1;  // a flag: line 2 tells a plain file from a scrambled one
    s.current_room = -32768;
    s.armour_class = 32767;
    s.character_name = "Sir Ana-Bel_2";
    // Scrambling adds 7 to a byte modulo 256: 0xF9 becomes 0 and 0xFF becomes 6. The literal is in
    // two pieces because "\xFFard" would take the "a" as a further hex digit.
    s.character_class = "W\xF9z\xFF" "ard";  // codes that wrap round when scrambled
    s.character_gender = "";
    s.experience = 2147483647;
    s.gold = 1999999999;
    // Written as a subtraction because 2147483648 does not fit an int, so the smallest value
    // cannot be a plain negated int literal.
    s.hit_points = -2147483647 - 1;
    s.max_hit_points = 250;
    s.magic_points = -5;
    s.max_magic_points = 150;
    s.wolf_experience = 123456789;
    s.wolf_level = -3;
    s.piggy_bank = 5000000;
    for (int n = 7; n <= 211; ++n) {
        // Both formulas stay within 16 bits: locations run from -14943 (n = 7) to 15861 (n = 211)
        // and visibilities from -3 to 9. Neighbouring objects differ in both numbers, so a pair
        // read one line too early or too late is noticed.
        s.object_location[n] = static_cast<int16_t>(n * 151 - 16000);
        s.object_visibility[n] = static_cast<int16_t>(n % 13 - 3);
    }
    s.object_location[7] = loc::kFaldorInHouse;
    for (int n = 37; n <= 112; ++n) s.object_hit_points[n] = static_cast<int16_t>(n * 307 - 20000);
}

}  // namespace

// The record goes out as text, comes back into a fresh record and is written again. Comparing the
// two texts covers each of the 311 lines without naming its field, and a mismatch reports the line
// counted from 1. The digest is not taken from the record: it is handed to the writer and comes
// back as the last line read.
TEST(SavedGameLayout, EveryLineReadsBackIntoTheSameRecord) {
    auto a = GameState::create();
    fill_every_line(*a);
    const std::string digest = password_digest("Secret", 1);
    const std::string text = saved_game_text(*a, digest);
    const auto lines = split_lines(text);
    ASSERT_EQ(lines.size(), 311u);
    EXPECT_EQ(lines[10], "W\xF9z\xFF" "ard");
    EXPECT_EQ(lines[12], " 2147483647 ");
    EXPECT_EQ(lines[310], digest);

    for (bool scrambled : {false, true}) {
        SCOPED_TRACE(scrambled ? "scrambled" : "plain");
        std::string on_disk = scrambled ? scramble_saved_game(text) : text;
        EXPECT_EQ(is_plain_saved_game(on_disk), !scrambled);
        if (scrambled) on_disk = unscramble_saved_game(on_disk);
        SavedGameRead r;
        read_saved_game("x.sav", on_disk, r);
        ASSERT_EQ(r.lines.size(), 311u);
        auto b = GameState::create();
        apply_saved_game(*b, r);
        EXPECT_EQ(r.lines[310].text, digest);
        const auto back = split_lines(saved_game_text(*b, r.lines[310].text));
        for (size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(back[i], lines[i]) << "line " << i + 1;
    }
}

TEST(SavedGameLayout, LineForms) {
    auto s = GameState::create();
    s->experience = -700;  // kept as its absolute value
    s->gold = -5;
    s->object_location[7] = 1082;
    s->object_visibility[7] = 1;
    s->object_location[8] = -21092;
    s->object_visibility[8] = 0;
    s->wolf_hired = 0;
    const std::string text = saved_game_text(*s, "pw");
    EXPECT_EQ(text.substr(0, 5), " 0 \r\n");
    const auto lines = split_lines(text);
    EXPECT_EQ(lines[12], " 700 ");
    EXPECT_EQ(lines[13], " 5 ");
    // Pair lines: the second number starts at the column after a multiple of 14.
    EXPECT_EQ(lines[25], " 1082" + std::string(9, ' ') + " 1 ");
    // The first number is filled up to 14 columns: " 1082" has 5 characters and gets 9 blanks,
    // "-21092" has 6 and gets 8. A minus sign takes the place of the leading blank.
    EXPECT_EQ(lines[26], "-21092" + std::string(8, ' ') + " 0 ");
    EXPECT_EQ(text.find('\n'), text.find('\r') + 1);
}

TEST(SavedGameLayout, ScrambleMovesLines1To310AndKeepsLineEndsAndPassword) {
    auto s = GameState::create();
    s->character_name = "Ann";
    // Codes 3 and 6 are chosen because 7 more makes them 10 and 13, a line feed and a carriage
    // return, which would split the line once scrambled. The writer puts "?" in their place. The
    // length of 10 takes in the closing zero byte, the last "?" expected below.
    s->character_class = std::string("\x03\x06tab\tnul", 10);  // control bytes never reach a line
    const std::string plain = saved_game_text(*s, "$y$abc");
    const std::string scrambled = scramble_saved_game(plain);
    ASSERT_EQ(scrambled.size(), plain.size());
    const auto p = split_lines(plain), q = split_lines(scrambled);
    ASSERT_EQ(q.size(), 311u);
    EXPECT_EQ(q[1], "'7'");  // " 0 " moved up by 7
    EXPECT_EQ(q[9], "Huu");
    EXPECT_EQ(q[310], "$y$abc");
    EXPECT_EQ(p[10], "??tab?nul?");
    EXPECT_EQ(unscramble_saved_game(scrambled), plain);
    // Every byte comes back, also those that wrap round past 255.
    std::string all;
    // Starting at 32 keeps line ends out of the result: 32 to 248 become 39 to 255, and 249 to 255
    // wrap to 0 to 6, so neither 10 nor 13 appears.
    for (int c = 32; c < 256; ++c) all.push_back(static_cast<char>(c));
    EXPECT_EQ(unscramble_saved_game(scramble_saved_game(all + "\r\n")), all + "\r\n");
}

TEST(SavedGameLayout, PlainOnlyWhenLineTwoIsZeroOrOne) {
    struct Case {
        const char* text;
        bool plain;
    };
    // The blanks around the digit count, so a bare "1" is not plain. A scrambled flag cannot pass
    // either, as " 0 " turns into "'7'" and " 1 " into "'8'". With fewer than two lines the answer
    // is false.
    const Case cases[] = {
        {" 0 \r\n 1 \r\n", true}, {" 0 \r\n 0 \r\n", true}, {" 0 \r\n 2 \r\n", false},
        {" 0 \r\n1\r\n", false},  {" 1 \r\n", false},        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(is_plain_saved_game(c.text), c.plain) << c.text;
}

TEST(SavedGameLayout, ReadErrorsNameFileAndLine) {
    auto s = GameState::create();
    const std::string good = saved_game_text(*s, "pw");
    auto lines = split_lines(good);
    struct Case {
        int line;
        std::string value;
        int error;
    };
    const Case cases[] = {
        {5, " x ", kErrTypeMismatch},
        {5, " 40000 ", kErrOverflow},        // 16-bit field
        {14, " 2147483648 ", kErrOverflow},  // 32-bit field
        {30, " 1 junk", kErrTypeMismatch},
    };
    for (const auto& c : cases) {
        auto l = lines;
        l[static_cast<size_t>(c.line - 1)] = c.value;
        std::string text;
        for (const auto& x : l) text += x + "\r\n";
        SavedGameRead r;
        try {
            // The checks sit in the catch block, so a read that returns normally has to be
            // reported as a failure here or the bad value would pass unnoticed.
            read_saved_game("Bad.sav", text, r);
            ADD_FAILURE() << "line " << c.line << " accepted";
        } catch (const FileError& e) {
            EXPECT_EQ(e.number, c.error) << c.value;
            EXPECT_EQ(e.file, "Bad.sav");
            EXPECT_EQ(e.line, c.line);
        }
    }
}

TEST(SavedGameLayout, LineCountDecidesTheLayout) {
    auto s = GameState::create();
    for (int n = 7; n <= 211; ++n) s->object_location[n] = static_cast<int16_t>(n);
    const auto full = split_lines(saved_game_text(*s, "pw"));
    auto first = [&](size_t count) {
        std::string t;
        for (size_t i = 0; i < count; ++i) t += full[i % full.size()] + "\r\n";
        return t;
    };
    struct Case {
        size_t lines;
        int last_object;    // older layouts
        size_t lines_read;  // before the end or the layout's last object
        bool short_file;
    };
    const Case cases[] = {
        {311, 0, 311, false}, {240, 142, 161, false}, {237, 139, 158, false}, {117, 104, 123, false},
        {287, 0, 287, true},  {243, 0, 243, true},    {400, 0, 311, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines);
        // The older layouts' 117 lines hold fewer pairs than the layout names: the
        // missing lines run into the end of the file.
        std::string text = first(c.lines);
        SavedGameRead r;
        bool short_file = false;
        try {
            read_saved_game("Old.sav", text, r);
        } catch (const FileError& e) {
            EXPECT_EQ(e.number, kErrInputPastEnd);
            short_file = true;
        }
        if (c.lines == 117) {
            EXPECT_TRUE(short_file);
            EXPECT_EQ(r.lines.size(), 117u);
            continue;
        }
        EXPECT_EQ(short_file, c.short_file);
        EXPECT_EQ(r.older_layout_last_object, c.last_object);
        EXPECT_EQ(r.lines.size(), c.lines_read);
        EXPECT_EQ(r.line_count, static_cast<int>(c.lines));
    }
}

TEST(SharedFiles, Layouts) {
    auto s = GameState::create();
    s->swiggle_flag = 1;
    s->pegasus_tamed = 1;
    s->barbarian_hired = 1;
    s->counter_skill = 1;
    s->object_location[219] = 997;
    s->object_value[299] = 50;
    s->object_power[299] = -3;
    EXPECT_EQ(module_flags_text(*s), " 1 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n 1 \r\n");
    EXPECT_EQ(barbarian_text(*s), " 1 \r\n");
    EXPECT_EQ(skills_text(*s), " 0 \r\n 1 \r\n 0 \r\n 0 \r\n");
    const auto wpn = split_lines(locate_wpn_text(*s));
    // Objects 219 to 299 are 81 objects with three lines each, 243 in all. The value and power of
    // object 299 are the last two lines.
    ASSERT_EQ(wpn.size(), 243u);
    EXPECT_EQ(wpn[0], " 997 ");
    EXPECT_EQ(wpn[241], " 50 ");
    EXPECT_EQ(wpn[242], "-3 ");

    // The module flags file is read leniently: what is there counts.
    auto r = GameState::create();
    r->hover_owned = 1;
    // The fifth line is no number and the sixth, the Pegasus flag, is absent. Neither stops the
    // read, and the lines before them still count.
    read_module_flags(" 1 \r\n 1 \r\n 1 \r\n 1 \r\n x \r\n", *r);
    EXPECT_EQ(r->flyer_carried, 1);
    EXPECT_EQ(r->hover_owned, 1);  // not a number: kept
    EXPECT_EQ(r->pegasus_tamed, 0);
}

TEST(SharedFiles, FaldorFilesRoundTripAndTheHitPointFileWins) {
    auto s = GameState::create();
    s->object_hit_points[obj::kFaldor] = 321;
    s->faldor_tab = -40;
    s->object_location[obj::kFaldor] = loc::kFaldorInHouse;
    s->faldor_following = 1;
    s->object_power[obj::kFaldor] = 9;
    s->faldor_carried_count = 3;
    s->faldor_armour_class = 12;
    const std::string fal = faldor_region_text(*s);
    EXPECT_EQ(split_lines(fal).size(), 7u);
    auto r = GameState::create();
    read_faldor_region("F.fal", fal, *r);
    // The later read decides: the region text was made while the hit points were 321, and the 77
    // from this file must be what remains.
    read_faldor_hit_points("F.fhp", " 77 \r\n", *r);
    EXPECT_EQ(r->object_hit_points[obj::kFaldor], 77);
    EXPECT_EQ(r->faldor_tab, -40);
    EXPECT_EQ(r->object_location[obj::kFaldor], loc::kFaldorInHouse);
    EXPECT_EQ(r->faldor_armour_class, 12);
    // A short region file changes nothing and is error 62.
    auto t = GameState::create();
    EXPECT_THROW(read_faldor_region("F.fal", " 1 \r\n 2 \r\n", *t), FileError);
    EXPECT_EQ(t->faldor_tab, 0);
}

TEST(HeroList, ReadsAtMostTheGivenNumberAndStopsAtDamage) {
    EXPECT_TRUE(read_hero_list("", 19).empty());
    // A hero is five fields, which may stand on lines of their own, as Ann's do, or be separated
    // by commas, as Bo's are. Both forms may be mixed in one list.
    auto two = read_hero_list(" 2 \r\nAnn\r\n 5\r\n 300\r\n 4\r\n 10\r\nBo,7,280,2,9\r\n", 19);
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(two[1].name, "Bo");
    EXPECT_EQ(two[1].kills, "9");
    std::string many = " 25 \r\n";
    for (int i = 0; i < 25; ++i) many += "H" + std::to_string(i) + ",1,1,1,1\r\n";
    EXPECT_EQ(read_hero_list(many, 19).size(), 19u);
    EXPECT_EQ(read_hero_list(" 3 \r\nAnn,1,1,1,1\r\n", 19).size(), 1u);
    // Damage is named where it starts; an empty list is no damage.
    std::string damage;
    EXPECT_TRUE(read_hero_list("", 19, &damage).empty());
    EXPECT_EQ(damage, "");
    EXPECT_TRUE(read_hero_list("\x01\x02garbage", 19, &damage).empty());
    EXPECT_NE(damage.find("DUNGEON.LST line 1"), std::string::npos) << damage;
    damage.clear();
    EXPECT_EQ(read_hero_list(" 2 \r\nAnn,1,1,1,1\r\n", 19, &damage).size(), 1u);
    EXPECT_NE(damage.find("DUNGEON.LST line 3"), std::string::npos) << damage;
}
