/*
 * Drives the quest scripts and the hand-written command rows of the game against a scripted
 * console and scripted random draws, then checks the text, its colour, the changed game state and
 * the returned Flow. Tests work at three depths: steps or a small script index run directly, one
 * chain row called on a command line, or a whole command sent through run_command. Flow::Next
 * means a row left the line to others; other values mean it was taken and say how the turn goes
 * on. Keys and draws must be queued before the call that uses them, and the transcript is cleared
 * wherever earlier text could satisfy a later check. The last part checks script data for
 * references to things that do not exist, and which key closes the ending.
 */
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "game_fixture.h"
#include "quests/quest_commands.h"
#include "quests/script_check.h"
#include "quests/script_engine.h"
#include "shell/startup.h"
#include "world/strings.h"

using namespace ostrel;

namespace {

// Indexes into object_location. The entry of kMordimar also decides the ending: mordimar_slain
// answers Next while he is at 2300 and ExitQuiet once he is at loc::kDead.
constexpr int kFaldor = 156, kOrb = 57, kMordimar = 39;

// The base classes supply the game t and the output helpers printed, said and colour_of. SetUp is
// also called by hand between the cases of the first test, so it has to work on a game already
// played in, not just on a new one.
struct QuestTest : ::testing::Test, GameWithOutput {
    void SetUp() override {
        set_start_values(t.game);
        // The fill must come before the next line. The other way round Mordimar would be dead too,
        // and mordimar_slain would start the ending.
        t.s.object_location.fill(loc::kDead);
        t.s.object_location[kMordimar] = 2300;
        place_player(t, 2201);
        t.s.hit_points = t.s.max_hit_points;
        t.s.calendar_frozen = 1;
        // With every draw 1 the inspector would walk into room 1; he is gone, and the show's
        // draws (16..26) never come up.
        t.s.funkydog_must_return = 1;
    }
    // The line through one chain row, as the chain would hand it over.
    Flow line(Flow (*row)(Game&), const std::string& text) {
        // Calling the row directly skips the rows ahead of it in the chain, so the returned Flow
        // is this row's own answer. The line is put in place first because the row takes it from
        // the game state, not from an argument.
        t.s.command_line = text;
        return row(t.game);
    }
};

}  // namespace

// One step at a time: what it prints, what it changes, where the game goes next.
TEST_F(QuestTest, EachStepDoesItsOneThing) {
    struct Case {
        const char* what;
        Step step;
        Flow flow;
        // Takes the fixture as const, so a check can read state and output but cannot prepare
        // anything for the next case.
        std::function<bool(const QuestTest&)> check;
    };
    // Fields a step leaves out are zero, and a colour of -1 stands for the current text colour,
    // here 15. The gold case counts from the starting 1000, so adding 4 gives 1004. The number
    // 44444 is too big for a signed 16-bit value, where it reads as 44444 - 65536 = -21092; the
    // case expects it to be the same place as loc::kFaldorInHouse. Plain state changes give
    // EndTurn, even Room; Goto also sets the room but gives PresentRoom.
    const Case cases[] = {
        {"say in a colour", {Op::Say, 11, 0, 0, "(look at orb)"}, Flow::EndTurn,
         [](const QuestTest& q) { return q.colour_of("(look at orb)") == 11; }},
        {"say in the text colour", {Op::Say, -1, 0, 0, "Plain."}, Flow::EndTurn,
         [](const QuestTest& q) { return q.colour_of("Plain.") == 15; }},
        {"string-table text", {Op::Text, 1, -1}, Flow::EndTurn,
         [](const QuestTest& q) { return q.printed(resource_text(1)); }},
        {"set hit points", {Op::Set, static_cast<int>(Var::HitPoints), 1}, Flow::EndTurn,
         [](const QuestTest& q) { return q.t.s.hit_points == 1; }},
        {"add gold", {Op::Add, static_cast<int>(Var::Gold), 4}, Flow::EndTurn,
         [](const QuestTest& q) { return q.t.s.gold == 1004; }},
        {"fill magic points", {Op::Fill, static_cast<int>(Var::MagicPoints)}, Flow::EndTurn,
         [](const QuestTest& q) { return q.t.s.magic_points == q.t.s.max_magic_points; }},
        {"move an object (16-bit location)", {Op::Move, kFaldor, 44444}, Flow::EndTurn,
         [](const QuestTest& q) { return q.t.s.object_location[kFaldor] == loc::kFaldorInHouse; }},
        {"move an object here", {Op::MoveHere, 144}, Flow::EndTurn,
         [](const QuestTest& q) { return q.t.s.object_location[144] == 2201; }},
        {"change an exit", {Op::Exit, 454, 460, kDown}, Flow::EndTurn,
         [](const QuestTest& q) { return q.t.s.exits[454][kDown] == 460; }},
        {"change a description", {Op::Describe, 36, 0, 0, "Gone."}, Flow::EndTurn,
         [](const QuestTest& q) { return q.t.s.room_description[36] == "Gone."; }},
        {"a flag", {Op::Set, static_cast<int>(Var::SpotFlag), 1}, Flow::EndTurn,
         [](const QuestTest& q) { return q.t.s.spot_flag == 1; }},
        {"room without presenting", {Op::Room, 785}, Flow::EndTurn,
         [](const QuestTest& q) { return q.t.s.current_room == 785; }},
        {"goto presents", {Op::Goto, 2220}, Flow::PresentRoom,
         [](const QuestTest& q) { return q.t.s.current_room == 2220; }},
        {"death", {Op::Death}, Flow::Death, [](const QuestTest& q) { return q.t.s.turn_handled == 1; }},
        {"a script function", {Op::Call, 0, 0, 0, "room_number"}, Flow::EndTurn,
         [](const QuestTest& q) { return q.printed("You are in room: 2201 "); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts each case afresh. Without it the room 2220 left by the goto case would still be
        // there when the last case expects to read 2201.
        QuestTest::SetUp();
        // Below the maximum on purpose: with full magic points the fill case would pass even if
        // the step did nothing.
        t.s.magic_points = 1;
        t.con.clear_transcript();
        const Step steps[] = {c.step};
        EXPECT_EQ(run_steps(t.game, steps), c.flow);
        EXPECT_TRUE(c.check(*this));
    }
}

TEST_F(QuestTest, StepsRunInOrderAndAPresentingStepEndsTheScript) {
    // The middle step gives PresentRoom, which becomes the result of the whole run, and the third
    // step is there to show that nothing after it is carried out.
    const Step steps[] = {{Op::Say, -1, 0, 0, "first"}, {Op::Present}, {Op::Say, -1, 0, 0, "never"}};
    EXPECT_EQ(run_steps(t.game, steps), Flow::PresentRoom);
    EXPECT_TRUE(printed("first"));
    EXPECT_FALSE(printed("never"));
}

// First match wins; a script tied to a room is written before the one that answers anywhere.
TEST_F(QuestTest, MatchingIsExactCaseSensitiveAndFirstMatchWins) {
    // One script may serve several rooms. This list holds 1 and 2201, so room 5 in the cases below
    // falls through to the script without a room list.
    const int16_t tavern[] = {1, 2201};
    const std::string_view lines[] = {"examine tavern"};
    const Step in_tavern[] = {{Op::Say, -1, 0, 0, "tavern"}};
    const Step anywhere[] = {{Op::Say, -1, 0, 0, "anywhere"}};
    const Step later[] = {{Op::Say, -1, 0, 0, "later"}};
    const Condition has_orb[] = {{Cond::Carried, kOrb}};
    // An empty room list means any room and an empty condition list means no condition. For
    // "examine tavern" in room 2201 without the orb, the first entry fails its condition, the
    // second matches and answers "tavern", and the last two are not reached. Swapping the second
    // and third entries would make "anywhere" hide the tavern.
    const Script scripts[] = {
        {Group::RoomScripts, {}, lines, has_orb, later},  // a condition that fails passes the line on
        {Group::RoomScripts, tavern, lines, {}, in_tavern},
        {Group::RoomScripts, {}, lines, {}, anywhere},
        {Group::RoomScripts, {}, lines, {}, later},
    };
    const ScriptIndex index(scripts);
    struct Case { int room; const char* line; const char* answer; };
    // A null answer means no script may take the line. Capitals, a trailing space and a mere
    // beginning of the line each count as a different line.
    const Case cases[] = {
        {2201, "examine tavern", "tavern"},
        {1, "examine tavern", "tavern"},
        {5, "examine tavern", "anywhere"},
        {1, "EXAMINE TAVERN", nullptr},
        {1, "examine tavern ", nullptr},
        {1, "examine", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        t.con.clear_transcript();
        t.s.current_room = static_cast<int16_t>(c.room);
        t.s.command_line = c.line;
        Flow f = index.run(t.game, Group::RoomScripts);
        // An unmatched line must leave no trace: the result is Next and nothing is printed, so
        // later rows get it as it was typed.
        if (!c.answer) {
            EXPECT_EQ(f, Flow::Next);
            EXPECT_EQ(said(), "");
            continue;
        }
        EXPECT_EQ(f, Flow::EndTurn);
        EXPECT_EQ(said(), std::string(c.answer) + "\n");
    }
    // With the orb carried the first script's condition holds. The player is still in room 1 from
    // the last case, where the tavern script matches as well, so "later" shows that order decides
    // and not the closer fit.
    t.s.object_location[kOrb] = loc::kCarried;
    t.s.command_line = "examine tavern";
    t.con.clear_transcript();
    index.run(t.game, Group::RoomScripts);
    EXPECT_EQ(said(), "later\n");
}

TEST_F(QuestTest, TavernAnswersOnlyTheExactLine) {
    place_player(t, 1);
    run_command(t, "examine tavern");
    EXPECT_TRUE(printed(resource_text(1)));
    t.con.clear_transcript();
    // If the guard refused the capitals, the check below would pass without the scripts having
    // seen the line.
    t.s.parsed_line.clear();  // past the Caps Lock guard, as on a first command
    run_command(t, "EXAMINE TAVERN");
    EXPECT_FALSE(printed(resource_text(1)));
}

TEST_F(QuestTest, TheOrbOpensThePassageIn2212AndHealsElsewhere) {
    t.s.object_location[kOrb] = 2212;
    place_player(t, 2212);
    // A value below the maximum tells the two uses of the orb apart: opening the passage must
    // leave it at 3, healing must raise it to the maximum.
    t.s.magic_points = 3;
    run_command(t, "examine orb");
    EXPECT_EQ(t.s.current_room, 2220);
    EXPECT_TRUE(printed("A passage has opened somewhere..."));
    EXPECT_EQ(t.s.magic_points, 3);

    t.con.clear_transcript();
    t.s.object_location[kOrb] = loc::kCarried;
    place_player(t, 2205);
    run_command(t, "look orb");
    EXPECT_EQ(t.s.current_room, 2205);
    EXPECT_EQ(colour_of("You are healed fully."), 14);
    EXPECT_EQ(t.s.magic_points, t.s.max_magic_points);

    // Without the orb at hand the lines are not the orb's.
    t.con.clear_transcript();
    // The player is still in 2205, so the orb is now neither carried nor in the room. The row must
    // then pass the line on.
    t.s.object_location[kOrb] = 2212;
    t.s.command_line = "use orb";
    EXPECT_EQ(room_scripts_row(t.game), Flow::Next);
}

TEST_F(QuestTest, HammockWithAndWithoutTheTimeWarp) {
    // Faldor walks into the crooked house and is lost in time...
    place_player(t, 898);
    // Both are set so that Faldor is a follower and really stands in the room when he is sent into
    // the house. The rest of the test builds on the warp flag this leaves behind.
    t.s.faldor_following = 1;
    t.s.object_location[kFaldor] = 898;
    EXPECT_EQ(line(room_scripts_row, "faldor, enter house"), Flow::EndTurn);
    EXPECT_EQ(t.s.faldor_following, 0);
    EXPECT_EQ(t.s.faldor_in_time_warp, 1);
    EXPECT_EQ(t.s.object_location[kFaldor], loc::kFaldorInHouse);
    EXPECT_EQ(colour_of("He gets sucked into a time warp!"), 11);

    // ...the hammock of room 987 takes the player back to the house while he is gone...
    place_player(t, 987);
    // Entering the hammock must leave the warp flag set, because the examine step below still
    // relies on it to bring Faldor back.
    EXPECT_EQ(line(room_scripts_row, "enter hammock"), Flow::PresentRoom);
    EXPECT_EQ(t.s.current_room, 898);
    EXPECT_TRUE(printed("ZOOOOOWWWWWWWWWWWWWWWWW!"));

    // ...and examining it brings him back.
    place_player(t, 987);
    EXPECT_EQ(line(room_scripts_row, "examine hammock"), Flow::EndTurn);
    EXPECT_EQ(t.s.faldor_in_time_warp, 0);
    EXPECT_EQ(t.s.faldor_following, 1);
    EXPECT_EQ(t.s.object_location[kFaldor], 987);
    EXPECT_EQ(colour_of("'That time warp sucked!'"), 12);

    // Without the warp the hammock is a place to rest.
    t.con.clear_transcript();
    // Both values are lowered so the rest has something to restore. The warp flag is 0 by now, so
    // the same words that led to room 898 before end the turn in room 987.
    t.s.hit_points = 5;
    t.s.magic_points = 5;
    EXPECT_EQ(line(room_scripts_row, "enter hammock"), Flow::EndTurn);
    EXPECT_EQ(t.s.current_room, 987);
    EXPECT_EQ(t.s.hit_points, t.s.max_hit_points);
    EXPECT_EQ(t.s.magic_points, t.s.max_magic_points);
    EXPECT_TRUE(printed("You are restored to health."));
}

// The ward's castle door says what its lock says; the crypt's door is always locked.
TEST_F(QuestTest, TheCastleDoorTellsWhetherItIsLocked) {
    // In room 7 the reply follows door_lock_state: 1 is locked, while 0 and 2 both read as
    // unlocked. Room 996 has to answer "locked" even with the state at 0, which shows that it does
    // not look at the state.
    struct Case {
        int room;
        int16_t lock;
        const char* line;
        const char* reply;
    } cases[] = {
        {7, 1, "examine door", "It is locked."},
        {7, 0, "exa door", "It is unlocked"},
        {7, 2, "examine door", "It is unlocked"},
        {7, 1, "open door", "The door is locked."},
        {7, 0, "open door", "Walk west to go through."},
        {996, 0, "examine door", "It is locked."},
        {996, 0, "open door", "The door is locked."},
    };
    for (const Case& c : cases) {
        place_player(t, c.room);
        t.s.door_lock_state = c.lock;
        t.con.clear_transcript();
        EXPECT_EQ(line(room_scripts_row, c.line), Flow::EndTurn) << c.room << " " << c.line;
        EXPECT_TRUE(printed(c.reply)) << c.room << " " << c.line << ": " << said();
    }
}

TEST_F(QuestTest, TheVortexAsksAndYesForgetsEverythingButGoldAndThings) {
    place_player(t, 249);
    t.s.level = 9;
    t.s.experience = 50000;
    t.s.gold = 777;
    // A carried thing and an odd sum of gold are planted here because they must outlast the loss
    // of memory; level and experience are raised so that their reset can be seen.
    t.s.object_location[20] = loc::kCarried;
    // The x does not settle the question and the n declines, after which the level must be
    // untouched.
    t.con.feed("xn");
    EXPECT_EQ(line(room_scripts_row, "enter vortex"), Flow::EndTurn);
    EXPECT_TRUE(printed("You wisely step out of the portal."));
    EXPECT_EQ(t.s.level, 9);

    // Again the first key settles nothing. A capital Y counts as yes, and the row then gives
    // Flow::Death although gold and belongings stay with the player.
    t.con.feed("qY");
    EXPECT_EQ(line(room_scripts_row, "enter vortex"), Flow::Death);
    EXPECT_EQ(t.s.level, 1);
    EXPECT_EQ(t.s.experience, 0);
    EXPECT_EQ(t.s.max_hit_points, 200);
    EXPECT_EQ(t.s.magic_points, 50);
    EXPECT_EQ(t.s.kills, 1);
    EXPECT_EQ(t.s.skill_level, 0);
    EXPECT_EQ(t.s.quest_number, 1);
    EXPECT_EQ(t.s.gold, 777);
    EXPECT_EQ(t.s.object_location[20], loc::kCarried);
    EXPECT_EQ(colour_of("You have lost all of your memory!"), 14);
}

TEST_F(QuestTest, TheTabletIsReadOnceAndOnlyTheRuneStoneMakesSenseOfIt) {
    place_player(t, 996);
    // Without the rune stone the lines stay scrambled.
    line(room_scripts_row, "read tablet");
    EXPECT_FALSE(printed("Mordimar was not born a sorcerer."));
    EXPECT_TRUE(printed(resource_text(4499)));
    // A reading leaves 69 in the marker even when the text stayed scrambled. That is why the stone
    // comes too late for the next reading, until the marker is set back to 0.
    EXPECT_EQ(t.s.tablet_read_marker, 69);

    // A second reading in the same run gets text 4498, rune stone or not.
    t.con.clear_transcript();
    // Object 31 is the rune stone. It is handed over before the second reading to show that the
    // marker is tested ahead of the stone.
    t.s.object_location[31] = loc::kCarried;
    line(room_scripts_row, "read tablet");
    EXPECT_EQ(colour_of(resource_text(4498)), 13);
    EXPECT_FALSE(printed("Mordimar was not born a sorcerer."));

    // A fresh run with the stone reads it plainly.
    t.con.clear_transcript();
    t.s.tablet_read_marker = 0;
    line(room_scripts_row, "read tablet");
    EXPECT_EQ(colour_of("Mordimar was not born a sorcerer."), 7);
}

TEST_F(QuestTest, ContinentRoomsAnswerTheirLines) {
    struct Case { int room; const char* line; const char* answer; int colour; };
    // Each line is tried in the room that owns it, and colour_of ties the reply to its colour as
    // well as its wording. The antlers case stays last because the hit points it leaves are
    // checked after the loop.
    const Case cases[] = {
        {2210, "bodyguard", "Mordimar has restricted bodyguard use here.", 12},
        {2219, "get mailbox", "This mailbox is empty. It is bolted firmly to the ground.", 15},
        {2214, "greet bard", "'To find the orb, visit the cottage east of here.'", 10},
        {2215, "enter boat", "However, the boat is not set...", 14},
        {2220, "climb stairs", "Alas, the staircase is an illusion of Mordimar...", 12},
        {2220, "turn antlers", "You are gouged severely by an unseen force!", 13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        t.con.clear_transcript();
        place_player(t, c.room);
        EXPECT_EQ(line(room_scripts_row, c.line), Flow::EndTurn);
        EXPECT_EQ(colour_of(c.answer), c.colour);
    }
    EXPECT_EQ(t.s.hit_points, 1);  // the antlers

    place_player(t, 2210);
    EXPECT_EQ(line(room_scripts_row, "enter fireplace"), Flow::PresentRoom);
    EXPECT_EQ(t.s.current_room, 10);
}

TEST_F(QuestTest, NumberedRoomLinesShowTheRoomWhereThePlayerStands) {
    // Room 5 gets a text of its own so that its description can be told from that of the room the
    // player is in. Asking for it must not move the player.
    t.s.room_description[5] = "You are in a chandler's back room.";
    run_command(t, "5");
    EXPECT_TRUE(printed("You are in a chandler's back room."));
    EXPECT_EQ(t.s.current_room, 2201);
    struct Case { const char* line; bool taken; };
    // The number must be written plainly: a leading zero, a sign, a trailing letter and 8001 are
    // all passed on. The one suffix taken here is " #Quest", in exactly this case.
    for (const Case& c : {Case{"05", false}, Case{"+5", false}, Case{"8001", false}, Case{"5x", false},
                          Case{"5 #Quest", true}, Case{"5 #quest", false}}) {
        SCOPED_TRACE(c.line);
        t.con.clear_transcript();
        EXPECT_EQ(line(numbered_room_line, c.line) != Flow::Next, c.taken);
    }
    line(numbered_room_line, "12 #Quest");
    EXPECT_EQ(colour_of("Mordimar has de-activated this feature."), 12);
}

TEST_F(QuestTest, RoomAndReviveAnswer) {
    run_command(t, "room");
    EXPECT_TRUE(printed("You are in room: 2201 "));
    EXPECT_EQ(colour_of("2201"), 12);
}

// Every guild skill at once, but only for a hero of level 10 or more; below, the line goes
// on down the chain untouched.
TEST_F(QuestTest, BlueCollarMondayTeachesEverySkillFromLevelTen) {
    struct Case {
        int level;
        Flow flow;
        int skill_level_after;
    };
    // Levels 9 and 10 sit on either side of the limit. At 9 the skill level stays 1 and the line
    // is passed on; from 10 it becomes 7.
    const Case cases[] = {{9, Flow::Next, 1}, {10, Flow::EndTurn, 7}, {30, Flow::EndTurn, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        t.con.clear_transcript();
        t.s.level = static_cast<int16_t>(c.level);
        // Set back for every case, or the 7 left by level 10 would make the level 30 case pass by
        // itself.
        t.s.skill_level = 1;
        EXPECT_EQ(line(master_row, "blue collar monday"), c.flow);
        EXPECT_EQ(t.s.skill_level, c.skill_level_after);
        EXPECT_EQ(printed("Skills learned."), c.flow == Flow::EndTurn);
    }
    // Level 10 is enough for the lesson, so the capital B is the one thing that can make the row
    // pass this line on.
    t.s.level = 10;
    t.s.skill_level = 1;
    EXPECT_EQ(line(master_row, "Blue collar monday"), Flow::Next);
    EXPECT_EQ(t.s.skill_level, 1);
}

TEST_F(QuestTest, QuestBoardPagesUntilStopped) {
    // Gives every quest a title and a text with its number in it, so the output shows exactly
    // which entries were listed or picked.
    for (int q = 1; q <= 25; ++q) {
        t.s.quest_texts[q] = "Quest title " + std::to_string(q);
        t.s.riddle_room_lines[q] = "About quest " + std::to_string(q);
    }
    // Quests below this number are listed as done: with 4, quest 3 shows Yes and quest 4 shows No.
    t.s.quest_number = 4;
    place_player(t, 10);
    // 3 tells about quest 3; 21 is refused; 99 turns the page; 50 there shows text 6000;
    // 99 goes back; a word stops.
    t.con.feed("3\n21\n99\n50\n12\n99\nstop\n");
    t.s.command_line = "read board";
    EXPECT_EQ(quest_board_row(t.game), Flow::EndTurn);
    const std::string out = said();
    EXPECT_NE(out.find("Quest title 3                                 Yes"), std::string::npos);
    EXPECT_NE(out.find("Quest title 4                                 No"), std::string::npos);
    EXPECT_NE(out.find("About quest 3"), std::string::npos);
    EXPECT_NE(out.find("About quest 12"), std::string::npos);
    EXPECT_NE(out.find("Selection was invalid."), std::string::npos);
    EXPECT_NE(out.find(std::string(resource_text(6000))), std::string::npos);
    EXPECT_NE(out.find("Quest title 25"), std::string::npos);
    EXPECT_EQ(colour_of("Stopped."), 12);
    // Page 1 was shown three times: at first, after quest 3 and after coming back.
    size_t shown = 0;
    // Counts the prompt that belongs to page 1, starting each search one character past the last
    // find. The refused 21 must not show the page again, or the count would be 4.
    for (size_t at = out.find("Type (1-10)"); at != std::string::npos; at = out.find("Type (1-10)", at + 1)) ++shown;
    EXPECT_EQ(shown, 3u);
}

TEST_F(QuestTest, PoolsAskUntilANumberAndTheBluePoolThrowsThePlayerAway) {
    place_player(t, 826);
    t.rng.push({300});
    // The empty line, the word and the 7 are put ahead of 3, the answer that throws the player
    // into the drawn room. The row has to get past them to reach it.
    t.con.feed("\nfive\n7\n3\n");
    EXPECT_EQ(line(globals_row, "enter pool"), Flow::PresentRoom);
    EXPECT_EQ(t.s.current_room, 300);
    place_player(t, 5);
    // No keys are queued for room 5, since the refusal has to come without a question.
    line(globals_row, "enter pool");
    EXPECT_TRUE(printed("There aren't any pools here!"));
}

TEST_F(QuestTest, AThrowIntoARandomRoomNeverLandsWhereThereIsNoRoom) {
    // 300 and 301 hold no room, 5 does: the draw is repeated until it finds one.
    t.s.room_description[5] = "A room.";
    place_player(t, 826);
    // The first two draws miss and the third finds room 5, so the player lands there and not in
    // 300.
    t.rng.push({300, 301, 5});
    t.con.feed("3\n");
    EXPECT_EQ(line(globals_row, "enter pool"), Flow::PresentRoom);
    EXPECT_EQ(t.s.current_room, 5);

    // Draws that keep missing give way to the next room up from the first of them.
    t.s.room_description[700] = "Another room.";
    place_player(t, 826);
    t.rng.push({650});
    // Enough misses to outlast the repeated draws. The search then climbs from 650 and stops at
    // 700; room 5 also exists but lies below the starting point.
    for (int i = 0; i < 20; ++i) t.rng.push({651});
    t.con.feed("3\n");
    line(globals_row, "enter pool");
    EXPECT_EQ(t.s.current_room, 700);
}

TEST_F(QuestTest, TheEndingEndsTheProgramAfterAKey) {
    t.s.object_location[kMordimar] = loc::kDead;
    // The ending waits for one key, so it has to be queued before the call.
    t.con.feed("x");
    EXPECT_EQ(mordimar_slain(t.game), Flow::ExitQuiet);
    EXPECT_TRUE(printed("THE END"));
    EXPECT_EQ(t.s.quest_number, 101);
    EXPECT_EQ(t.s.current_room, 2201);
    // With Mordimar alive again the function must answer Next at once; no key is queued for it.
    t.s.object_location[kMordimar] = 2300;
    EXPECT_EQ(mordimar_slain(t.game), Flow::Next);
}

TEST(ScriptCheck, EveryCompiledScriptNamesWhatExists) {
    auto world = GameState::create();
    // Every room gets a description, because the checker takes a room without one as missing. Any
    // fault left must then come from a text, object or function that a script names.
    for (int r = 1; r <= kMaxRoom; ++r) world->room_description[r] = "A room.";
    // Comparing with an empty list, rather than testing for emptiness, makes a failing run print
    // the faults themselves.
    EXPECT_EQ(check_scripts(compiled_scripts(), *world), std::vector<std::string>{});
}

TEST(ScriptCheck, RefusesMissingTextsRoomsObjectsAndFunctions) {
    auto world = GameState::create();
    world->room_description[5] = "A room.";
    // Room 5 was just given a description and 4321 has none, so a script tied to 4321 must be
    // reported.
    const int16_t room5[] = {5}, nowhere[] = {4321};
    const std::string_view lines[] = {"look"};
    const Step missing_text[] = {{Op::Text, 65000}};
    const Step bad_object[] = {{Op::Move, 701, 5}};
    const Step bad_call[] = {{Op::Call, 0, 0, 0, "no_such"}};
    const Step good[] = {{Op::Text, 1}};
    const Script scripts[] = {
        {Group::RoomScripts, room5, lines, {}, missing_text, 11},
        {Group::RoomScripts, room5, lines, {}, bad_object, 12},
        {Group::RoomScripts, room5, lines, {}, bad_call, 13},
        {Group::RoomScripts, nowhere, lines, {}, good, 14},
        {Group::RoomScripts, room5, lines, {}, good, 15},
    };
    const auto faults = check_scripts(scripts, *world);
    // Stops the test here on a wrong count, since the lines below index the list. They also rely
    // on faults coming in the order of the scripts.
    ASSERT_EQ(faults.size(), 4u);
    EXPECT_NE(faults[0].find("65000"), std::string::npos);
    EXPECT_NE(faults[0].find("line 11"), std::string::npos);
    EXPECT_NE(faults[1].find("701"), std::string::npos);
    EXPECT_NE(faults[2].find("no_such"), std::string::npos);
    EXPECT_NE(faults[3].find("4321"), std::string::npos);
}

namespace {

// A player at a live keyboard: keys wait in `typed` until read; throwing them away leaves
// only the key pressed after that.
struct LiveKeyboardEnding : ::testing::Test {
    // Shared by the console's key source, which takes from the front, and by drop_typed_ahead,
    // which empties it. It is declared before con because the console is built with callbacks that
    // use it.
    std::deque<int> typed;
    std::vector<int> read;
    HeadlessConsole con{[this] {
                            // The value -1 tells the console that there is no key to give.
                            if (typed.empty()) return -1;
                            const int b = typed.front();
                            typed.pop_front();
                            return b;
                        },
                        nullptr, live_options()};
    ScriptedRandom rng = quiet_world_rolls();
    FixedClock clock;
    MemoryFiles files;
    // Built from the four objects above it, so it has to be declared after them.
    Runtime rt{con, rng, clock, files};
    HeadlessConsole::Options live_options() {
        HeadlessConsole::Options o;
        // Stands in for a player who presses one more key after the waiting ones are thrown away.
        // The z appears nowhere in the typed text, so reading it proves that the old keys are
        // gone.
        o.drop_typed_ahead = [this] {
            typed.clear();
            typed.push_back('z');
        };
        return o;
    }
    void SetUp() override {
        set_start_values(rt.game);
        rt.s.object_location[kMordimar] = loc::kDead;
        place_player_in(rt.s);
        // Notes each key the game receives, so a test can see which key was used and also that no
        // other was.
        con.set_key_recorder([this](int k) { read.push_back(k); });
    }
    static void place_player_in(GameState& s) {
        s.current_room = 2201;
        s.character_name = "Tester";
        s.first_turn_marker = 100;
    }
};

}  // namespace

// Keys pressed while the credits roll are not the key that ends the program at THE END.
TEST_F(LiveKeyboardEnding, KeysTypedThroughTheCreditsDoNotSkipTheEnd) {
    // These keys are waiting before the ending starts. If they were kept, the l of "look" would
    // close THE END at once.
    for (char c : std::string("look\nn\n")) typed.push_back(c);
    EXPECT_EQ(mordimar_slain(rt.game), Flow::ExitQuiet);
    EXPECT_NE(con.text().find("THE END"), std::string::npos);
    // Exactly one key is read, and it is the one pressed after the discard.
    EXPECT_EQ(read, std::vector<int>{'z'});
}

// A script's keys are all its own: the ending's key is the next one in it.
TEST_F(QuestTest, TheEndingTakesAScriptsNextKey) {
    t.s.object_location[kMordimar] = loc::kDead;
    std::vector<int> read;
    t.con.set_key_recorder([&read](int k) { read.push_back(k); });
    // Two keys are queued to show that the ending neither discards the first nor uses up the
    // second: it reads x and leaves y.
    t.con.feed("xy");
    EXPECT_EQ(mordimar_slain(t.game), Flow::ExitQuiet);
    EXPECT_EQ(read, std::vector<int>{'x'});
}
