// The game directory an installed game makes for each player, and the terminals that get
// the plain stream instead of the full screen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "persist/files.h"
#include "shell/game_dir.h"
#include "shell/terminal_console.h"
#include "world/screen_text.h"

namespace ostrel {
namespace {

// Two sets of files in memory: world stands for the installed data, game for the player's
// directory, which starts empty. The manifest names four files, while the Demo files stand outside
// it, so the demo character's copying is tested apart from the list.
struct WorldUpdate : ::testing::Test {
    MemoryFiles world, game;
    std::string why;
    void SetUp() override {
        world.files = {{"MANIFEST", "thor.dat\ntag.dat\nhiscore.dat\nskills.dat\n"},
                       {"thor.dat", "world 1"},
                       {"tag.dat", "tags 1"},
                       {"hiscore.dat", "Nobody"},
                       {"skills.dat", "0"},
                       {"Demo.sav", "demo save"},
                       {"Demo.ini", "demo calendar"}};
    }
};

TEST_F(WorldUpdate, AFirstStartGetsTheWorldAndTheDemoCharacter) {
    ASSERT_TRUE(update_world_data(world, game, why)) << why;
    for (const char* f : {"thor.dat", "tag.dat", "hiscore.dat", "skills.dat", "Demo.sav", "Demo.ini"})
        EXPECT_EQ(game.files[f], world.files[f]) << f;
    // The manifest is only read as the list of names; it must not turn up among the player's
    // files.
    EXPECT_FALSE(game.exists("MANIFEST"));
}

// hiscore.dat and skills.dat are in the manifest just like thor.dat, yet once they exist in the
// game directory their contents win over the world's. The test fails if a plain copy of the whole
// list is made on a later start.
TEST_F(WorldUpdate, ALaterStartBringsTheWorldOverAndKeepsWhatWasPlayed) {
    ASSERT_TRUE(update_world_data(world, game, why)) << why;
    game.files["Demo.sav"] = "demo after a game";
    game.files["Demo.log"] = "a fight";
    game.files["hiscore.dat"] = "Demo, 12 kills";
    game.files["skills.dat"] = "1";
    game.files["Wanda.sav"] = "another character";
    // Three world files change, but only thor.dat may cross: the scores and the demo's saved game
    // already exist on the player's side.
    world.files["thor.dat"] = "world 2";
    world.files["hiscore.dat"] = "Somebody";
    world.files["Demo.sav"] = "a new demo";
    ASSERT_TRUE(update_world_data(world, game, why)) << why;
    EXPECT_EQ(game.files["thor.dat"], "world 2");
    EXPECT_EQ(game.files["hiscore.dat"], "Demo, 12 kills");
    EXPECT_EQ(game.files["skills.dat"], "1");
    EXPECT_EQ(game.files["Demo.sav"], "demo after a game");
    EXPECT_EQ(game.files["Demo.log"], "a fight");
    EXPECT_EQ(game.files["Wanda.sav"], "another character");
}

// A first start stopped while the demo character was laid out left its saved game alone;
// the next start gives it the files it lacks, and keeps what it has.
TEST_F(WorldUpdate, ADemoCharacterLaidOutHalfIsCompleted) {
    // An extra demo file, present on both sides with different contents, shows that only absent
    // files are filled in.
    world.files["Demo.fal"] = "demo faldor";
    game.files["Demo.sav"] = "demo after a game";
    game.files["Demo.fal"] = "faldor after a game";
    ASSERT_TRUE(update_world_data(world, game, why)) << why;
    EXPECT_EQ(game.files["Demo.ini"], "demo calendar");
    EXPECT_EQ(game.files["Demo.sav"], "demo after a game");
    EXPECT_EQ(game.files["Demo.fal"], "faldor after a game");
    // Leftovers without a saved game are the player's to keep: nothing is laid beside them.
    MemoryFiles other;
    // A separate store is needed because game already holds Demo.sav by now.
    other.files["Demo.log"] = "a fight";
    ASSERT_TRUE(update_world_data(world, other, why)) << why;
    EXPECT_FALSE(other.exists("Demo.sav"));
}

TEST_F(WorldUpdate, BrokenWorldDataIsSaidAndStopsTheCopy) {
    // The manifest still names tag.dat, so the update meets a listed file that isn't there and has
    // to name it in why.
    world.files.erase("tag.dat");
    EXPECT_FALSE(update_world_data(world, game, why));
    EXPECT_NE(why.find("tag.dat"), std::string::npos) << why;

    // This manifest lists a single name, one that climbs out of the directory, and the update has
    // to fail on it.
    world.files["MANIFEST"] = "../outside\n";
    EXPECT_FALSE(update_world_data(world, game, why));

    world.files.erase("MANIFEST");
    EXPECT_FALSE(update_world_data(world, game, why));
    EXPECT_NE(why.find("MANIFEST"), std::string::npos) << why;
}

TEST(PlayersDirectory, XdgDataHomeFirstThenHome) {
    const char* old_xdg = std::getenv("XDG_DATA_HOME");
    const char* old_home = std::getenv("HOME");
    // The values are copied because setenv and unsetenv may invalidate the pointers getenv
    // returned.
    const std::string saved_xdg = old_xdg ? old_xdg : "", saved_home = old_home ? old_home : "";
    setenv("HOME", "/home/player", 1);
    setenv("XDG_DATA_HOME", "/data/player", 1);
    EXPECT_EQ(user_game_dir(), "/data/player/ostrel");
    // A relative XDG_DATA_HOME counts as not set, so the path is built from HOME with .local/share
    // added.
    setenv("XDG_DATA_HOME", "relative/is/ignored", 1);
    EXPECT_EQ(user_game_dir(), "/home/player/.local/share/ostrel");
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(user_game_dir(), "/home/player/.local/share/ostrel");
    // With neither variable there is no place to choose, and the answer is an empty string.
    unsetenv("HOME");
    EXPECT_EQ(user_game_dir(), "");
    // Both variables are unset at this point, so one that was missing at the start needs no
    // undoing.
    if (old_xdg) setenv("XDG_DATA_HOME", saved_xdg.c_str(), 1);
    if (old_home) setenv("HOME", saved_home.c_str(), 1);
}

// The note a terminal without a cursor gets fits the screen, whatever the terminal's name.
TEST(Terminal, ThePlainTerminalNoteKeepsItsWordsWhole) {
    for (const char* term : {"", "xterm-256color", "a-terminal-nobody-has-a-description-for"}) {
        const std::string note = plain_terminal_note(term);
        // An empty result from split_word means that no word of the note is broken across lines.
        EXPECT_EQ(split_word(note), "") << note;
        EXPECT_NE(note.find("TERM=xterm-256color"), std::string::npos) << note;
    }
}

TEST(Terminal, OnlyATerminalThatAddressesTheCursorGetsTheFullScreen) {
    const char* old = std::getenv("TERM");
    const std::string saved = old ? old : "";
    const struct {
        const char* term;  // nullptr: unset
        bool full_screen;
    } cases[] = {{"xterm-256color", true}, {"vt100", true},  {"linux", true},         {"screen", true},
                 {"dumb", false},          {nullptr, false}, {"no-such-terminal", false}, {"", false}};
    for (const auto& c : cases) {
        if (c.term)
            setenv("TERM", c.term, 1);
        else
            unsetenv("TERM");
        std::string name;
        EXPECT_EQ(terminal_can_address_cursor(name), c.full_screen) << (c.term ? c.term : "(unset)");
        // The name is filled in on refusal as well; an unset TERM gives the same empty name as an
        // empty one.
        EXPECT_EQ(name, c.term ? c.term : "");
    }
    // The last case leaves TERM set to an empty string, so a TERM that was unset before has to be
    // removed again.
    if (old)
        setenv("TERM", saved.c_str(), 1);
    else
        unsetenv("TERM");
}

}  // namespace
}  // namespace ostrel
