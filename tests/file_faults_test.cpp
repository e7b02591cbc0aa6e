// Damaged, missing and planted files: the game names what is wrong, ends or goes back
// cleanly, and never loses a character or an object on the way.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "common/fields.h"
#include "game_fixture.h"
#include "interp/driver.h"
#include "persist/file_error_handler.h"
#include "persist/files.h"
#include "persist/settings.h"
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
        // Every file the character had is as it was (a missing history may have been begun).
        auto after = files_of(t, "Hero");
        if (!before.count("Hero.his")) after.erase("Hero.his");
        EXPECT_EQ(after, before);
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

// --- the disk -----------------------------------------------------------------------

namespace {

// A private game directory on disk, and a place outside it.
struct DiskDir {
    std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("ostrel-faults-" + std::to_string(::getpid()));
    std::filesystem::path game = root / "game";
    std::filesystem::path outside = root / "outside";
    DiskDir() {
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(game);
        std::filesystem::create_directories(outside);
    }
    ~DiskDir() {
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
    std::string read(const std::filesystem::path& p) const {
        std::ifstream in(p, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

}  // namespace

// Whatever is planted at a temporary's name, a write never goes through it, and the
// clean-up at start-up takes it away without touching what it points to.
TEST(FileFaults, PlantedTemporariesAreNeverWrittenThrough) {
    DiskDir d;
    {
        std::ofstream(d.game / "Demo.sav", std::ios::binary) << "old";
        std::ofstream(d.outside / "kept", std::ios::binary) << "mine";
    }
    std::filesystem::create_symlink(d.outside / "created", d.game / "Demo.sav.tmp~");  // dangling
    std::filesystem::create_symlink(d.outside / "kept", d.game / "Demo.fal.tmp~");
    DiskFiles files(d.game, false);
    files.write("Demo.sav", "new");
    files.write("Demo.fal", "new too");
    EXPECT_FALSE(std::filesystem::exists(d.outside / "created"));
    EXPECT_EQ(d.read(d.outside / "kept"), "mine");
    for (const char* f : {"Demo.sav", "Demo.fal"}) {
        EXPECT_FALSE(std::filesystem::is_symlink(d.game / f)) << f;
        EXPECT_TRUE(std::filesystem::is_regular_file(d.game / f)) << f;
    }
    EXPECT_EQ(d.read(d.game / "Demo.sav"), "new");

    ASSERT_EQ(::mkfifo((d.game / "Demo.ini.tmp~").c_str(), 0600), 0);
    std::filesystem::create_directory(d.game / "Demo.his.tmp~");
    EXPECT_EQ(files.remove_stale_temporaries(), 4);
    for (const auto& e : std::filesystem::directory_iterator(d.game))
        EXPECT_FALSE(e.path().filename().string().ends_with(".tmp~")) << e.path();
    EXPECT_EQ(d.read(d.outside / "kept"), "mine");
}

// A file that already holds what a save would write is left alone (no sync for nothing),
// but only a plain file counts: a link holding the same bytes is still replaced by a file.
TEST(FileFaults, UnchangedFilesAreKeptAndLinksAreStillReplaced) {
    DiskDir d;
    {
        std::ofstream(d.game / "Demo.sav", std::ios::binary) << "same";
        std::ofstream(d.game / "Demo.ini", std::ios::binary) << "old";
        std::ofstream(d.outside / "twin", std::ios::binary) << "same";
    }
    std::filesystem::create_symlink(d.outside / "twin", d.game / "Demo.fal");
    auto inode = [&](const char* f) {
        struct stat st {};
        ::lstat((d.game / f).c_str(), &st);
        return st.st_ino;
    };
    const auto sav_before = inode("Demo.sav");
    DiskFiles files(d.game, false);
    std::vector<std::string> replaced;
    files.write_set({{"Demo.sav", "same"}, {"Demo.ini", "new"}, {"Demo.fal", "same"}}, replaced);
    EXPECT_EQ(inode("Demo.sav"), sav_before);
    EXPECT_EQ(replaced, (std::vector<std::string>{"Demo.ini", "Demo.fal"}));
    EXPECT_EQ(d.read(d.game / "Demo.ini"), "new");
    EXPECT_FALSE(std::filesystem::is_symlink(d.game / "Demo.fal"));
    EXPECT_EQ(d.read(d.game / "Demo.fal"), "same");

    files.write("Demo.sav", "same");
    EXPECT_EQ(inode("Demo.sav"), sav_before);
    files.write("Demo.sav", "changed");
    EXPECT_EQ(d.read(d.game / "Demo.sav"), "changed");
}

// A directory or a FIFO where a file belongs is reported by name like a damaged file: no
// crash, no wait.
TEST(FileFaults, WhatIsNotARegularFileIsReportedByName) {
    DiskDir d;
    std::filesystem::create_directory(d.game / "Demo.sav");
    ASSERT_EQ(::mkfifo((d.game / "Demo.ini").c_str(), 0600), 0);
    DiskFiles files(d.game, false);
    for (const char* f : {"Demo.sav", "Demo.ini"}) {
        try {
            files.read(f);
            ADD_FAILURE() << f << " was read";
        } catch (const FileError& e) {
            EXPECT_NE(e.describe().find(f), std::string::npos) << e.describe();
        }
        EXPECT_THROW(files.append(f, "x"), FileError) << f;
    }
    EXPECT_FALSE(files.read("Demo.fal").has_value());  // missing is still just missing
}

// A directory named like the settings file: the game starts, says so on the screen, and
// the master password is off rather than left at its default.
TEST(FileFaults, SettingsFileThatIsADirectoryIsSaidOnTheScreen) {
    DiskDir d;
    std::filesystem::create_directory(d.game / "ostrel.cfg");
    DiskFiles disk(d.game, false);
    std::vector<std::string> problems;
    Settings st = read_settings(disk, problems);
    EXPECT_EQ(st.master_password, "");
    TestGame t;
    use_game_dir(t.files);
    t.settings = st;
    t.con.feed(" 2");
    RunResult r = run_program(t.game);
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(t.con.text().find("[Ostrel Road: Settings]"), std::string::npos) << t.con.text();
    EXPECT_NE(t.con.text().find("ostrel.cfg"), std::string::npos);
    EXPECT_NE(t.con.text().find("Thornvale PC: The Trials of Edrahan"), std::string::npos);
}

// A master_password line the reader cannot take turns the bypass off; it never leaves the
// default standing.
TEST(FileFaults, RejectedMasterPasswordLineTurnsTheBypassOff) {
    struct Case {
        const char* file;
        const char* master;
    };
    const Case cases[] = {
        {"master_password kelmo2\r\n", ""},
        {"master_password = ke\x01lmo\r\n", ""},
        {"Master_Password = other\r\n", ""},
        {"master\x02_password = other\r\n", ""},
        {"\xEF\xBB\xBFmaster_password = other\r\n", "other"},  // an editor's byte-order mark
        {"web_address = x.example\r\n", "kelmo"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        MemoryFiles files;
        files.files["ostrel.cfg"] = c.file;
        std::vector<std::string> problems;
        Settings s = read_settings(files, problems);
        EXPECT_EQ(s.master_password, c.master);
        EXPECT_EQ(s.problems, problems);
        EXPECT_EQ(problems.empty(), std::string(c.master) != "");
    }
}

// One save replaces its files as a set: a failure while they are written leaves every old
// one; a failure while they take their names says exactly which are new.
TEST(FileFaults, ASaveReplacesItsFilesAsOneSet) {
    const char* const kSet[] = {"tv.mrc",   "tv2.mrc", "skills.dat", "locate.wpn",
                                "Hero.ini", "Hero.fal", "Hero.sav"};
    const int kFiles = static_cast<int>(std::size(kSet));
    for (int fail = 0; fail < 2 * kFiles; ++fail) {
        SCOPED_TRACE(fail);
        PersistGame t;
        make_player(t, "Hero", "pw", 5);
        for (const char* f : kSet) t.files.files[f] = "old";
        t.files.fail_at = fail;
        t.s.gold = 4321;
        EXPECT_EQ(save_the_game(t.game), Flow::EndTurn);
        EXPECT_EQ(t.s.save_failed_flag, 1);
        const std::string out = t.said();
        EXPECT_NE(out.find("The game was not saved"), std::string::npos);
        EXPECT_EQ(t.file("Hero.sav"), "old");  // the saved game is new only with the rest
        const int renamed = fail < kFiles ? 0 : fail - kFiles;
        for (int i = 0; i < kFiles; ++i) EXPECT_EQ(t.file(kSet[i]) == "old", i >= renamed) << kSet[i];
        if (renamed == 0) {
            EXPECT_NE(out.find("as they were"), std::string::npos) << out;
        } else {
            EXPECT_NE(out.find(std::string("Written anew: ") + kSet[0]), std::string::npos) << out;
            EXPECT_NE(out.find(std::string("Left as they were: ") + kSet[renamed]), std::string::npos) << out;
        }
        for (const auto& [name, data] : t.files.files) EXPECT_FALSE(name.ends_with(".tmp~")) << name;
    }
}

// A character's files are its name plus an extension: a name that would make one of the
// game's own files is no character's name.
TEST(FileFaults, NamesOfTheGamesOwnFilesAreRefused) {
    for (const char* name : {"MANIFEST", "manifest", "ostrel", "Ostrel"}) EXPECT_FALSE(valid_character_name(name)) << name;
    for (const char* name : {"Manifesto", "Tv", "Demo"}) EXPECT_TRUE(valid_character_name(name)) << name;

    PersistGame t;
    t.files.files["MANIFEST"] = "thor.dat\r\nulti.dat\r\n";
    t.s.faldor_following = 1;
    t.con.feed("MANIFEST\nx");
    EXPECT_EQ(drive(t, Flow::LoadScreen), Flow::TitleSequence);
    EXPECT_NE(t.said().find("File not found."), std::string::npos);
    EXPECT_EQ(t.file("MANIFEST"), "thor.dat\r\nulti.dat\r\n");
}
