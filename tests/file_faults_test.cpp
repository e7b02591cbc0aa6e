// Damaged, missing and planted files: the game names what is wrong, ends or goes back
// cleanly, and never loses a character or an object on the way.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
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

// What a start finds of a save stopped on disk: a whole journal is finished, also when
// some files already took their names; a torn one is undone; names that are not plain
// temporaries of the directory are never followed.
TEST(FileFaults, AJournalOnDiskIsFinishedAndATornOneUndone) {
    struct Case {
        const char* what;
        std::string journal;
        bool sav_renamed_already;
        const char* expected;
    };
    const std::string moves = "Demo.sav.9-1.tmp~\tDemo.sav\r\nDemo.ini.9-2.tmp~\tDemo.ini\r\n";
    const Case cases[] = {
        {"whole", "ostrel save set 2\r\n" + moves + "end\r\n", false, "new"},
        {"whole, half renamed", "ostrel save set 2\r\n" + moves + "end\r\n", true, "new"},
        {"torn before its end", "ostrel save set 2\r\n" + moves, false, "old"},
        {"a line short", "ostrel save set 3\r\n" + moves + "end\r\n", false, "old"},
        {"names outside", "ostrel save set 1\r\n../x.tmp~\t../Demo.sav\r\nend\r\n", false, "old"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DiskDir d;
        auto put = [&](const std::string& name, const std::string& text) {
            std::ofstream(d.game / name, std::ios::binary) << text;
        };
        put("Demo.sav", c.sav_renamed_already ? "new" : "old");
        put("Demo.ini", "old");
        if (!c.sav_renamed_already) put("Demo.sav.9-1.tmp~", "new");
        put("Demo.ini.9-2.tmp~", "new");
        put(kJournalFile, c.journal);
        std::ofstream(d.root / "x.tmp~") << "outside";
        DiskFiles files(d.game, false);
        files.remove_stale_temporaries();
        EXPECT_EQ(d.read(d.game / "Demo.sav"), c.expected);
        EXPECT_EQ(d.read(d.game / "Demo.ini"), c.expected);
        EXPECT_TRUE(std::filesystem::exists(d.root / "x.tmp~"));
        for (const auto& e : std::filesystem::directory_iterator(d.game)) {
            EXPECT_FALSE(e.path().filename().string().ends_with(".tmp~")) << e.path();
            EXPECT_NE(e.path().filename(), kJournalFile);
        }
    }
}

// One character, one window: a second claim is refused, in this program or another, and
// a program that dies frees its claim however it died.
TEST(FileFaults, ACharacterIsPlayedInOneWindowOnly) {
    DiskDir d;
    {
        DiskFiles a(d.game, false), b(d.game, false);
        EXPECT_TRUE(a.claim_character("Demo"));
        EXPECT_TRUE(a.claim_character("Demo"));  // its own claim again
        EXPECT_FALSE(b.claim_character("Demo"));
        EXPECT_TRUE(b.claim_character("Other"));  // two characters may play side by side
        EXPECT_TRUE(a.claim_character("Third"));  // a load of another gives Demo up
        EXPECT_TRUE(b.claim_character("Demo"));
    }
    int ready[2], hold[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(hold), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        DiskFiles c(d.game, false);
        char k = c.claim_character("Demo") ? 'y' : 'n';
        (void)!::write(ready[1], &k, 1);
        (void)!::read(hold[0], &k, 1);  // until the parent is done with it
        ::_exit(0);
    }
    char k = 0;
    ASSERT_EQ(::read(ready[0], &k, 1), 1);
    ASSERT_EQ(k, 'y');
    DiskFiles p(d.game, false);
    EXPECT_FALSE(p.claim_character("Demo"));
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    EXPECT_TRUE(p.claim_character("Demo"));
    for (int fd : {ready[0], ready[1], hold[0], hold[1]}) ::close(fd);
}

// Something at the lock file's name that cannot hold the locks leaves nothing to keep a
// second window out: no claim is granted, no save is written, and the reason names it.
TEST(FileFaults, ALockFileThatCannotHoldLocksClaimsAndSavesNothing) {
    const std::vector<std::pair<const char*, std::function<void(const std::filesystem::path&)>>> cases = {
        {"a directory", [](const std::filesystem::path& p) { std::filesystem::create_directory(p); }},
        {"a symbolic link", [](const std::filesystem::path& p) { std::filesystem::create_symlink("elsewhere", p); }},
        {"a FIFO", [](const std::filesystem::path& p) { ::mkfifo(p.c_str(), 0644); }},
    };
    for (const auto& [what, make] : cases) {
        SCOPED_TRACE(what);
        DiskDir d;
        make(d.game / kLockFile);
        DiskFiles f(d.game, false);
        EXPECT_NE(f.lock_problem().find(std::string("ostrel.lck is ") + what), std::string::npos) << f.lock_problem();
        EXPECT_FALSE(f.claim_character("Demo"));
        std::vector<std::string> replaced;
        EXPECT_THROW(f.write_set({{"Demo.sav", "new"}}, replaced), FileError);
        EXPECT_FALSE(std::filesystem::exists(d.game / "Demo.sav"));
    }
    // The file the game makes serves every player of a shared directory.
    DiskDir d;
    DiskFiles f(d.game, false);
    EXPECT_EQ(f.lock_problem(), "");
    EXPECT_TRUE(f.claim_character("Demo"));
    EXPECT_EQ(std::filesystem::status(d.game / kLockFile).permissions() & std::filesystem::perms::all,
              std::filesystem::perms(0666));
}

// A load of a character another window plays is refused by name before the password.
TEST(FileFaults, TheLoadOfACharacterInPlayElsewhereIsRefusedByName) {
    PersistGame t;
    make_player(t, "Hero", "swordfish");
    write_character(t);
    t.files.played_elsewhere.insert("Hero");
    t.con.feed("Hero\nx");
    EXPECT_EQ(drive(t, Flow::LoadScreen), Flow::TitleSequence);
    EXPECT_NE(t.said().find("Hero is being played in another window."), std::string::npos) << t.said();
    EXPECT_EQ(t.said().find("Enter password"), std::string::npos);
}

// A file far past any the game writes (a sparse 100 GB one costs no disk) is refused by
// name with the limit, before anything is allocated for it.
TEST(FileFaults, AHugeFileIsRefusedByNameWithItsLimit) {
    DiskDir d;
    std::ofstream(d.game / "ulti.dat");
    if (::truncate((d.game / "ulti.dat").c_str(), 100LL << 30) != 0) GTEST_SKIP() << "no sparse files here";
    DiskFiles files(d.game, false);
    try {
        files.read("ulti.dat");
        ADD_FAILURE() << "read";
    } catch (const FileError& e) {
        EXPECT_NE(e.describe().find("ulti.dat: too large"), std::string::npos) << e.describe();
        EXPECT_NE(e.describe().find("at most 16 MB"), std::string::npos) << e.describe();
    }
}

// A directory, a FIFO or a huge file at the saved game's name is named at the load, and
// the player picks again; it is never "File not found", and the game goes on.
TEST(FileFaults, ASavedGameThatCannotBeReadIsNamedAtTheLoad) {
    for (const char* kind : {"directory", "FIFO", "huge"}) {
        SCOPED_TRACE(kind);
        DiskDir d;
        const auto sav = d.game / "Demo.sav";
        if (kind[0] == 'F') ASSERT_EQ(::mkfifo(sav.c_str(), 0600), 0);
        else if (kind[0] == 'd') std::filesystem::create_directory(sav);
        else {
            std::ofstream{sav};
            if (::truncate(sav.c_str(), 100LL << 30) != 0) continue;  // no sparse files here
        }
        HeadlessConsole con{""};
        ScriptedRandom rng;
        FixedClock clock;
        DiskFiles files(d.game, false);
        Runtime rt{con, rng, clock, files, quick_digest_settings()};
        con.feed("Demo\nx\nx");
        Flow f = Flow::LoadScreen;
        do f = step(rt.game, f);
        while (f == Flow::LoadScreen);
        EXPECT_EQ(f, Flow::TitleSequence);
        EXPECT_NE(con.text().find("Demo.sav: "), std::string::npos) << con.text();
        EXPECT_EQ(con.text().find("File not found"), std::string::npos) << con.text();
    }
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
        {"mastr_password = other\r\n", ""},
        {"web_address = x.example\r\nnonsense\r\n", ""},
        {"password_cost = 99\r\n", ""},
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
    // Saved by an editor as UTF-16: nothing of it is taken, and it says so.
    std::string wide = "\xFF\xFE";
    for (char c : std::string("master_password = other\r\n")) wide += {c, '\0'};
    MemoryFiles files;
    files.files["ostrel.cfg"] = wide;
    std::vector<std::string> problems;
    Settings s = read_settings(files, problems);
    EXPECT_EQ(s.master_password, "");
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_NE(problems[0].find("UTF-16"), std::string::npos) << problems[0];
    EXPECT_NE(problems[1].find("master password is off"), std::string::npos) << problems[1];
}

// One save is one set.  Stopped dead or failing at any write, rename or removal it makes,
// the files are - once the next start has finished what the journal holds - wholly the
// old set or wholly the new one; a failure says why, and nothing of the save is left lying.
TEST(FileFaults, ASaveCommitsItsFilesAsOneSet) {
    const char* const kSet[] = {"tv.mrc",   "tv2.mrc", "skills.dat", "locate.wpn",
                                "Hero.ini", "Hero.fal", "Hero.sav"};
    const size_t kFiles = std::size(kSet);
    auto prepared = [&](PersistGame& t) {
        make_player(t, "Hero", "pw", 5);
        for (const char* f : kSet) t.files.files[f] = "old";
        t.s.gold = 4321;
    };
    int ops = 0;  // of one whole save
    {
        PersistGame t;
        prepared(t);
        save_the_game(t.game);
        ops = t.files.ops;
    }
    ASSERT_GT(ops, static_cast<int>(2 * kFiles));
    int wholly_old = 0, wholly_new = 0;
    for (int at = 0; at < ops; ++at) {
        for (bool kill : {true, false}) {
            SCOPED_TRACE(std::to_string(at) + (kill ? " killed" : " failed"));
            PersistGame t;
            prepared(t);
            (kill ? t.files.kill_at : t.files.fail_op_at) = at;
            if (kill) EXPECT_THROW(save_the_game(t.game), Killed);
            else save_the_game(t.game);
            // The next start.
            t.files.kill_at = t.files.fail_op_at = -1;
            t.files.remove_stale_temporaries();
            size_t fresh = 0;
            for (const char* f : kSet) fresh += t.file(f) != "old";
            EXPECT_TRUE(fresh == 0 || fresh == kFiles) << fresh;
            (fresh == 0 ? wholly_old : wholly_new) += 1;
            for (const auto& [name, data] : t.files.files) {
                EXPECT_FALSE(name.ends_with(".tmp~")) << name;
                EXPECT_NE(name, kJournalFile);
            }
            if (kill) continue;
            const std::string out = t.said();
            if (fresh == 0) {
                EXPECT_EQ(t.s.save_failed_flag, 1);
                EXPECT_NE(out.find("The game was not saved: "), std::string::npos) << out;
                EXPECT_NE(out.find("Input/output error"), std::string::npos) << out;
                EXPECT_NE(out.find("as they were"), std::string::npos) << out;
            } else {
                EXPECT_EQ(t.s.save_failed_flag, 0) << out;
                EXPECT_NE(out.find("Done."), std::string::npos) << out;
            }
        }
    }
    // Both outcomes were met: the sweep reached past the journal.
    EXPECT_GT(wholly_old, 0);
    EXPECT_GT(wholly_new, 0);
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
