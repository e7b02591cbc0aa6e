// Damaged, missing and planted files: the game names what is wrong, ends or goes back
// cleanly, and never loses a character or an object on the way.
#include <gtest/gtest.h>

#include <map>

#include "common/fields.h"
#include "game_fixture.h"
#include "persist/file_error_handler.h"
#include "persist_fixture.h"
#include "shell/startup.h"
#include "time/calendar.h"

using namespace ostrel;

namespace {

// A character on disk beside the generated world, loaded and standing at the post-load
// set-up.
void loaded_in_world(PersistGame& t) {
    use_game_dir(t.files);
    make_player(t, "Hero", "swordfish");
    write_character(t);
    write_calendar_file(t.game);
    t.s.faldor_following = 1;
    ASSERT_EQ(load(t, "Hero", "swordfish"), Flow::PostLoad);
}

std::map<std::string, std::string> files_of(const PersistGame& t, const std::string& name) {
    std::map<std::string, std::string> out;
    for (const auto& [file, data] : t.files.files)
        if (is_file_of_character(file, name)) out[file] = data;
    return out;
}

std::string with_line(const std::string& content, int line, const std::string& text) {
    auto lines = split_lines(content);
    lines[static_cast<size_t>(line - 1)] = text;
    std::string out;
    for (const auto& l : lines) out += l + "\r\n";
    return out;
}

}  // namespace

// A shared data file the post-load set-up reads is bad: the game says which file and line
// and ends; it never makes the character's files anew to read the same file again.
TEST(FileFaults, BadSharedFileAfterLoadingEndsNamingItAndKeepsTheCharacter) {
    struct Case {
        const char* file;
        int line;          // 0: the file is removed; -1: cut after its first line
        const char* text;  // the line put in its place
        const char* named;
    };
    const Case cases[] = {
        {"custom.wpn", 2, " 9999 ", "custom.wpn line 2"},
        {"locate.wpn", 1, " 99999 ", "locate.wpn line 1"},
        {"weap.dat", 2, " 99999 ", "weap.dat line 2"},
        {"custom.wpn", 0, "", "custom.wpn"},
        {"locate.wpn", 0, "", "locate.wpn"},
        {"custom.wpn", -1, "", "custom.wpn line"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + std::to_string(c.line));
        PersistGame t;
        loaded_in_world(t);
        if (c.line == 0) {
            t.files.files.erase(c.file);
        } else if (c.line < 0) {
            t.files.files[c.file] = split_lines(t.files.files[c.file])[0] + "\r\n";
        } else {
            t.files.files[c.file] = with_line(t.files.files[c.file], c.line, c.text);
        }
        const auto before = files_of(t, "Hero");
        t.con.clear_transcript();
        t.con.feed("nxxxxxxxxxxxxxxxxxxx\nHero\nfresh\n");
        Flow f = Flow::PostLoad;
        for (int i = 0; i < 6 && f != Flow::Exit && f != Flow::PresentRoom; ++i) f = step(t.game, f);
        EXPECT_EQ(f, Flow::Exit);
        EXPECT_NE(t.said().find(c.named), std::string::npos) << t.said();
        EXPECT_NE(t.s.fatal_error.find(c.named), std::string::npos);
        EXPECT_EQ(t.said().find("Creating Faldor region file..."), std::string::npos);
        EXPECT_EQ(t.said().find("SAVE GAME"), std::string::npos);
        EXPECT_EQ(files_of(t, "Hero"), before);
    }
}

// The same error twice before a prompt means the step that raised it would raise it again.
TEST(FileFaults, TheSameErrorAgainIsNotAnsweredByTheSameStep) {
    PersistGame t;
    make_player(t, "Hero", "pw", 5);
    const FileError e(kErrOverflow, "Hero.ini", 2, "number 99999 outside -32768..32767");
    EXPECT_EQ(handle_file_error(t.game, e), Flow::PostLoad);
    EXPECT_EQ(handle_file_error(t.game, e), Flow::Exit);
    EXPECT_NE(t.said().find("Hero.ini line 2"), std::string::npos);
}

// Region-file creation takes objects out of play for the post-load set-up to place again;
// the ones that set-up never places keep where they were instead of being thrown away.
TEST(FileFaults, RegionFileCreationLosesNoObject) {
    PersistGame t;
    loaded_in_world(t);
    struct Kept {
        int object;
        int16_t at;
    };
    const Kept kept[] = {{197, loc::kCarried}, {199, 1200}, {210, loc::kInBag}, {188, 700}, {218, 44}};
    for (const auto& k : kept) {
        t.s.object_location[k.object] = k.at;
        t.s.object_hit_points[k.object] = 0;
    }
    region_file_creation(t.game);
    t.con.feed("nx");
    ASSERT_EQ(post_load_setup(t.game), Flow::PresentRoom);
    for (const auto& k : kept) EXPECT_EQ(t.s.object_location[k.object], k.at) << k.object;
    EXPECT_EQ(t.s.object_location[350], 99);  // placed again, as before
}

// A character brought in from an older file is saved with the quest it brought, not 0.
TEST(FileFaults, UpgradesKeepTheQuestTheCharacterBrought) {
    // The legacy character file of a quest-3 character.
    {
        PersistGame a;
        std::string legacy = " 9 \r\n 1 \r\n 3 \r\n 2 \r\n 6 \r\n 12 \r\n 4 \r\n 500 \r\n 450 \r\nAncient\r\nMonk\r\n"
                             "Male\r\n 900 \r\n 777 \r\n 90 \r\n 100 \r\n 30 \r\n 40 \r\n 12 \r\n";
        for (int n = 7; n <= 60; ++n) legacy += " 500       1 \r\n";
        a.files.files["Ancient"] = legacy;
        a.s.faldor_following = 1;
        a.con.feed("Ancient\nk");
        a.con.feed("Ancient\nmy words\nxx");
        ASSERT_EQ(drive(a, Flow::LoadScreen), Flow::PostLoad);
        EXPECT_EQ(split_lines(a.plain("Ancient.sav"))[2], " 3 ");
    }
    // A 287-line saved game of a quest-7 character.
    {
        PersistGame a;
        make_player(a, "Old", "unused");
        a.s.quest_number = 7;
        auto full = split_lines(saved_game_text(a.s, "x"));
        std::string text;
        for (int i = 0; i < 287; ++i) text += full[static_cast<size_t>(i)] + "\r\n";
        PersistGame b;
        b.files.files["Old.sav"] = text;
        b.s.faldor_following = 1;
        b.con.feed("Old\nanything\nOld\nfresh start\nxx");
        ASSERT_EQ(drive(b, Flow::LoadScreen), Flow::PostLoad);
        EXPECT_EQ(split_lines(b.plain("Old.sav"))[2], " 7 ");
    }
}
