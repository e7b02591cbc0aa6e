// The save routine, the commands around it, the revival of the monsters, and saves that
// fail half-way.
#include <gtest/gtest.h>

#include "common/fields.h"
#include "interp/chain.h"
#include "interp/turn.h"
#include "persist_fixture.h"

using namespace ostrel;

namespace {

void copy_game_files(const PersistGame& from, PersistGame& to) {
    to.files.files = from.files.files;
    to.s.faldor_following = 1;
}

}  // namespace

TEST(Save, WritesEveryFileOfTheCharacterAndTheSharedOnes) {
    PersistGame t;
    make_player(t, "Hero", "swordfish", 5);
    t.s.thrust_skill = 1;
    t.s.pegasus_tamed = 0;
    t.s.object_location[90] = 11;  // Pegasus away from its stable: tamed
    EXPECT_EQ(save_the_game(t.game), Flow::EndTurn);
    EXPECT_EQ(t.s.turn_handled, 1);
    for (const char* f : {"Hero.sav", "Hero.fal", "Hero.ini", "tv.mrc", "tv2.mrc", "skills.dat", "locate.wpn"})
        EXPECT_TRUE(t.has(f)) << f;
    EXPECT_FALSE(is_plain_saved_game(t.file("Hero.sav")));
    const auto lines = split_lines(t.plain("Hero.sav"));
    EXPECT_EQ(lines[2], " 7 ");  // the home quest number
    EXPECT_EQ(t.s.quest_number, 100);
    EXPECT_EQ(t.s.home_quest_number, 7);
    EXPECT_EQ(split_lines(t.file("tv.mrc"))[5], " 1 ");  // written before the flag is cleared
    EXPECT_EQ(t.s.pegasus_tamed, 0);
    EXPECT_EQ(split_lines(t.file("skills.dat"))[0], " 1 ");
    EXPECT_NE(t.said().find("Saving Hero..."), std::string::npos);
    EXPECT_EQ(t.s.save_failed_flag, 0);
}

TEST(Save, RoomsDecideWhetherAndWhere) {
    struct Case {
        int room;
        bool saved;
        int room_after;
        const char* says;
    };
    const Case cases[] = {
        {828, false, 828, "THORS bellows, 'Sorry, but there is no saving in THE COMPLEX.'"},
        {860, false, 860, "no saving in THE COMPLEX"},
        {861, true, 861, "Saving Hero..."},
        {2201, true, 1, "Mordimar's spell has worn off..."},
        {2202, false, 2202, "The spells of Mordimar prevent saving outside the tavern."},
        {7000, true, 7000, "Saving Hero..."},  // the sibling programs need the character saved
        {0, true, 2201, "Saving Hero..."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.room);
        PersistGame t;
        make_player(t, "Hero", "pw", c.room);
        t.s.quit_and_save_flag = 1;  // a refused save must not end the program later
        Flow f = save_the_game(t.game);
        EXPECT_NE(t.said().find(c.says), std::string::npos) << t.said();
        EXPECT_EQ(t.has("Hero.sav"), c.saved);
        EXPECT_EQ(t.s.current_room, c.room_after);
        if (!c.saved) {
            EXPECT_EQ(f, Flow::EndTurn);
            EXPECT_EQ(t.s.quit_and_save_flag, 0);
            EXPECT_EQ(t.s.save_failed_flag, 1);
            EXPECT_EQ(t.files.writes, 0);
        } else if (c.room == 7000) {
            EXPECT_EQ(f, Flow::Next);  // back to the mover
        }
        if (c.room == 2201 || c.room == 0) {
            EXPECT_EQ(split_lines(t.plain("Hero.sav"))[18], c.room ? " 1 " : " 0 ");
        }
    }
}

// After a death the save goes on to purgatory, also when the disk fails it; where saving is
// refused the turn ends with the refusal.
TEST(Save, DeathGoesOnToPurgatoryUnlessSavingIsRefused) {
    struct Case {
        int room;
        int fail_at;
        Flow flow;
    };
    for (const Case c : {Case{5, -1, Flow::Next}, Case{5, 0, Flow::Next}, Case{2300, -1, Flow::EndTurn},
                         Case{830, -1, Flow::EndTurn}}) {
        PersistGame t;
        make_player(t, "Hero", "pw", c.room);
        t.files.fail_at = c.fail_at;
        t.s.purgatory_after_save_flag = 1;
        EXPECT_EQ(save_the_game(t.game), c.flow) << c.room;
        EXPECT_EQ(t.s.purgatory_after_save_flag, 0);
    }
}

TEST(Save, QuitCommands) {
    struct Case {
        const char* line;  // "" for verb 24
        const char* keys;
        Flow flow;
        bool saved;
        const char* says;
    };
    const Case cases[] = {
        {"quit", "xY", Flow::Exit, true, "Exiting...Save game? (y/n): Yes"},
        {"exit", "n", Flow::Exit, false, "Have a nice day! :)"},
        {"bye", "N", Flow::Exit, false, "No"},
        {"", "yy", Flow::Exit, true, "THOR takes something from you!"},
        {"", "yn", Flow::Exit, false, "Have a nice day!"},
        {"", "Yn", Flow::EndTurn, false, "Quit game...Really? <y/n>: No"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.line) + "/" + c.keys);
        PersistGame t;
        make_player(t, "Hero", "pw", 5);
        t.s.command_line = c.line;
        t.con.feed(c.keys);
        Flow f = *c.line ? run_chain(t.game, chain_segment3(), true) : quit_verb(t.game);
        EXPECT_EQ(f, c.flow);
        EXPECT_EQ(t.has("Hero.sav"), c.saved);
        EXPECT_NE(t.said().find(c.says), std::string::npos) << t.said();
    }
    // "Quit game...Really?" saves the character nowhere; the next load starts it in the tavern.
    PersistGame t;
    make_player(t, "Hero", "pw", 5);
    t.con.feed("yy");
    quit_verb(t.game);
    EXPECT_EQ(split_lines(t.plain("Hero.sav"))[18], " 0 ");
    // Another line is not the quit rows'.
    t.s.command_line = "quits";
    EXPECT_EQ(run_chain(t.game, chain_segment3(), true), Flow::Next);
}

TEST(Save, LoadCommandSavesOnlyWhenAskedAndGoesToTheLoadScreen) {
    for (bool save : {true, false}) {
        PersistGame t;
        make_player(t, "Hero", "pw", 5);
        t.s.command_line = "load";
        t.con.feed(save ? "xy" : "n");
        EXPECT_EQ(run_chain(t.game, chain_segment3(), true), Flow::LoadScreen);
        EXPECT_NE(t.said().find("To load, you must quit this session"), std::string::npos);
        EXPECT_EQ(t.has("Hero.sav"), save);
        EXPECT_EQ(t.s.load_after_save_flag, 0);
        EXPECT_EQ(t.s.load_from_play, 1);
    }
}

TEST(Save, AutosaveAtClock125CarriesOnWithTheCommand) {
    PersistGame t;
    make_player(t, "Hero", "pw", 5);
    t.s.autosave = 1;
    t.s.clock = 124;
    EXPECT_EQ(autosave_event(t.game), Flow::Next);
    EXPECT_FALSE(t.has("Hero.sav"));
    t.s.clock = 125;
    EXPECT_EQ(autosave_event(t.game), Flow::Next);
    EXPECT_TRUE(t.has("Hero.sav"));
    // Typed "save" at that clock still ends its own turn.
    t.s.command_line = "save";
    EXPECT_EQ(run_chain(t.game, chain_segment3(), true), Flow::EndTurn);
    t.s.autosave = 0;
    t.files.files.clear();
    EXPECT_EQ(autosave_event(t.game), Flow::Next);
    EXPECT_FALSE(t.has("Hero.sav"));
}

TEST(Save, MonstersReviveFromTheWorldLinesAndTheCurseWearsOff) {
    PersistGame t;
    make_player(t, "Hero", "pw", 5);
    GameState& s = t.s;
    s.raw_world_lines[7699] = " 777 ";       // object 37's room
    s.raw_world_lines[7719 + 3] = " 612 ";   // object 64's room ...
    s.object_location[64] = loc::kFaldorCarried;  // ... but Faldor holds it
    s.raw_world_lines[7791 + 3] = " 45 ";    // object 40's hit points
    s.raw_world_lines[7867] = " 1300 ";      // object 167's room
    s.object_location[167] = 5;              // lies in the current room: stays
    s.object_location[20] = loc::kWieldedCursed;
    s.base_power[20] = 9;
    s.level_progress = 100;
    s.clock = 200;
    EXPECT_EQ(monsters_revived_event(t.game), Flow::Next);
    EXPECT_EQ(s.object_location[37], 300 + 37);
    s.clock = 201;
    s.quest_number = 9;
    monsters_revived_event(t.game);
    EXPECT_EQ(s.object_location[37], 300 + 37);
    s.quest_number = 100;
    monsters_revived_event(t.game);
    EXPECT_EQ(s.clock, 0);
    EXPECT_EQ(s.object_location[37], 777);
    EXPECT_EQ(s.object_location[64], loc::kFaldorCarried);
    EXPECT_EQ(s.object_hit_points[40], 45);
    EXPECT_EQ(s.object_location[167], 5);
    EXPECT_EQ(s.object_location[38], 300 + 38);  // a line the world never filled
    EXPECT_EQ(s.level_progress, -300);
    EXPECT_EQ(s.object_location[20], loc::kWielded);
    EXPECT_EQ(s.object_power[20], 9);
    EXPECT_NE(t.said().find("The monsters have been revived."), std::string::npos);
    EXPECT_NE(t.said().find("The curse has worn off..."), std::string::npos);
    // A bad world line is a file error naming ulti.dat and the line.
    s.raw_world_lines[7700] = "lots";
    try {
        revive_the_monsters(t.game);
        ADD_FAILURE();
    } catch (const FileError& e) {
        EXPECT_EQ(e.file, "ulti.dat");
        EXPECT_EQ(e.line, 7700);
    }
}

TEST(Save, InterruptedAtEveryWriteTheCharacterStillLoads) {
    // How many writes one save makes, counted on a save that succeeds.
    int writes = 0;
    {
        PersistGame t;
        make_player(t, "Hero", "swordfish", 5);
        save_the_game(t.game);
        writes = t.files.writes;
    }
    ASSERT_GE(writes, 7);
    for (int fail_at = 0; fail_at < writes; ++fail_at) {
        SCOPED_TRACE(fail_at);
        PersistGame t;
        make_player(t, "Hero", "swordfish", 5);
        t.s.gold = 111;
        write_character(t);
        t.s.gold = 222;
        t.s.quit_and_save_flag = 1;
        t.files.fail_at = t.files.writes + fail_at;
        Flow f = save_the_game(t.game);
        EXPECT_EQ(f, Flow::EndTurn);  // the program does not end with the game unsaved
        EXPECT_NE(t.said().find("The game was not saved: "), std::string::npos);
        EXPECT_EQ(t.s.save_failed_flag, 1);
        EXPECT_EQ(t.s.quest_number, 100);

        PersistGame u;
        copy_game_files(t, u);
        ASSERT_EQ(load(u, "Hero", "swordfish"), Flow::PostLoad);
        EXPECT_TRUE(u.s.gold == 111 || u.s.gold == 222) << u.s.gold;
    }
}

// A file that cannot take its name after the journal is written: the save stands in the
// journal, and the player is told once which files still wait in it, never that the game
// was not saved nor files that were never pending.
TEST(Save, ALastingRenameFailureAfterTheCommitNamesWhatTheJournalHolds) {
    PersistGame t;
    make_player(t, "Hero", "swordfish", 5);
    write_character(t);
    t.s.gold = 222;
    t.files.cannot_replace.insert("Hero.ini");
    save_the_game(t.game);
    const std::string out = t.said();
    EXPECT_EQ(out.find("The game was not saved"), std::string::npos) << out;
    EXPECT_NE(out.find("The save is not all in place: Hero.ini: cannot replace file"), std::string::npos) << out;
    const size_t keeps = out.find("ostrel.jnl keeps ");
    ASSERT_NE(keeps, std::string::npos) << out;
    const std::string kept = out.substr(keeps, out.find(" for the next start", keeps) - keeps);
    EXPECT_NE(kept.find("Hero.ini"), std::string::npos) << kept;
    // tv2.mrc and skills.dat took their names before it: nothing of them is pending.
    for (const char* never : {"tv2.mrc", "skills.dat"}) EXPECT_EQ(kept.find(never), std::string::npos) << kept;
    ASSERT_TRUE(t.has(kJournalFile));

    // The next start, with the fault gone, puts the rest in place.
    t.files.cannot_replace.clear();
    t.files.remove_stale_temporaries();
    PersistGame u;
    copy_game_files(t, u);
    ASSERT_EQ(load(u, "Hero", "swordfish"), Flow::PostLoad);
    EXPECT_EQ(u.s.gold, 222);
}

TEST(Save, NoPasswordInAnyFileOrOutput) {
    PersistGame t;
    make_player(t, "Hero", "Zanzibar", 5);
    write_character(t);
    PersistGame u;
    copy_game_files(t, u);
    ASSERT_EQ(load(u, "Hero", "Zanzibar"), Flow::PostLoad);
    u.s.current_room = 5;
    save_the_game(u.game);
    for (const auto& [name, content] : u.files.files) {
        EXPECT_EQ(content.find("anzibar"), std::string::npos) << name;
        EXPECT_EQ(content.find("ANZIBAR"), std::string::npos) << name;
    }
    EXPECT_EQ(u.said().find("anzibar"), std::string::npos);
}

TEST(Save, TypedCommandsReachTheirRowsThroughTheTurnLoop) {
    PersistGame t;
    make_player(t, "Hero", "pw", 5);
    t.s.autosave = 1;
    t.s.clock = 121;  // the preamble adds 2 per prompt
    t.con.feed("save\n");
    Flow f = turn_start(t.game);
    EXPECT_EQ(f, Flow::EndTurn);
    EXPECT_TRUE(t.has("Hero.sav"));
    t.files.files.clear();
    // An ordinary line at clock 125 is saved first and then goes on to its own answer.
    t.con.feed("xyzzy\n");
    f = turn_start(t.game);
    EXPECT_EQ(t.s.clock, 125);
    EXPECT_TRUE(t.has("Hero.sav"));
    EXPECT_NE(f, Flow::Exit);
    t.con.feed("bye\nn");
    EXPECT_EQ(turn_start(t.game), Flow::Exit);
    EXPECT_NE(t.said().find("Have a nice day! :)"), std::string::npos);
}
