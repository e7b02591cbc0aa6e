// Saves on a real disk killed at random moments: the character always loads, as it was
// before the save or as the save left it.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <random>

#include "persist_fixture.h"

using namespace ostrel;

namespace {

struct DiskGame {
    HeadlessConsole con{""};
    ScriptedRandom rng;
    FixedClock clock;
    DiskFiles files;
    Runtime rt{con, rng, clock, files, quick_digest_settings()};
    GameState& s = rt.s;
    Game& game = rt.game;
    explicit DiskGame(const std::filesystem::path& dir) : files(dir, false) {}
};

// Puts the player of `t` and its files into a game on disk.
void prepare(DiskGame& d, const PersistGame& t) {
    for (const auto& [name, content] : t.files.files) d.files.write(name, content);
    d.s = t.s;
}

}  // namespace

TEST(SaveOnDisk, KilledAtRandomMomentsTheCharacterAlwaysLoads) {
    const auto dir = std::filesystem::temp_directory_path() / ("ostrel-kill-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::mt19937 gen(20240611);
    PersistGame before;
    make_player(before, "Hero", "swordfish", 5);
    before.s.gold = 1000;
    write_character(before);
    for (int run = 0; run < 100; ++run) {
        SCOPED_TRACE(run);
        {
            // Gone before the fork: a lock file open across it would be shared with the
            // child, and a lock the child held when it was killed would outlive the child.
            DiskGame p(dir);
            prepare(p, before);
        }
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            DiskGame d(dir);
            d.s = before.s;
            // Saves as fast as it can, each with other gold, until it is killed.
            for (int32_t gold = 2000;; ++gold) {
                d.s.gold = gold;
                d.s.current_room = 5;
                save_the_game(d.game);
            }
        }
        ::usleep(std::uniform_int_distribution<int>(0, 8000)(gen));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);

        DiskGame after(dir);
        after.files.remove_stale_temporaries();
        for (const auto& e : std::filesystem::directory_iterator(dir))
            EXPECT_FALSE(e.path().filename().string().ends_with(".tmp~")) << e.path();
        after.s.faldor_following = 1;
        after.con.feed("Hero\nswordfish\nxx");
        Flow f = Flow::LoadScreen;
        do {
            f = step(after.game, f);
        } while (f == Flow::LoadScreen);
        ASSERT_EQ(f, Flow::PostLoad) << after.con.text();
        EXPECT_GE(after.s.gold, 1000);
    }
    std::filesystem::remove_all(dir);
}
