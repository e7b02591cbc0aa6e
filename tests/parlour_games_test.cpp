// Darts, the inspector's interrogation, Captain Swiggle's show, the ballot and the
// creature editor, driven with scripted keys and draws.
#include <gtest/gtest.h>

#include "game_fixture.h"
#include "persist/saved_game.h"
#include "combat/allies.h"
#include "quests/editor.h"
#include "quests/parlour_games.h"
#include "world/objects.h"
#include "world/rooms.h"

using namespace ostrel;

namespace {

bool said(const TestGame& t, const std::string& text) { return t.con.text().find(text) != std::string::npos; }

// A dart's draw for the landing value d (8..707).
int dart(int d) { return d - 7; }

}  // namespace

TEST(Darts, ThrowsScoreByBandAndTheBetFollowsTheResult) {
    struct Case {
        const char* what;
        std::initializer_list<int> rolls;  // the player's three darts, then the Drunk's
        const char* keys;
        int gold_before, gold_after;
        const char* verdict;
    };
    const Case cases[] = {
        // bullseye 500 + outer ring 250 + miss against bonus 75 + a plain 15 + miss
        {"player wins", {dart(300), dart(299), dart(450), dart(100), dart(150), 10, dart(707)}, "ttt", 100, 2100,
         "You've beaten the Drunk!"},
        {"drunk wins", {dart(450), dart(149), dart(460), dart(349), dart(200), dart(500)}, "ttt", 5000, 3000,
         "Alas, the Drunk has won..."},
        // a plain score takes a second draw: 5 + 94 = 99 each; capitals are passed over
        {"tie", {dart(150), 94, dart(450), dart(450), dart(400), 94, dart(500), dart(600)}, "TAttt", 10, 10,
         "GASP! It's a tie!"},
        // an abort costs the bet although both scores read 0; gold never goes negative
        {"abort", {dart(300)}, "xtAa", 1500, 0, "The bartender snickers."},
    };
    for (const Case& c : cases) {
        TestGame t;
        place_player(t, 2201);
        t.s.object_location[obj::kDrunk] = 2201;
        t.s.gold = c.gold_before;
        t.rng.push(c.rolls);
        t.con.feed(c.keys);
        EXPECT_EQ(darts_command(t.game), Flow::EndTurn) << c.what;
        EXPECT_EQ(t.s.gold, c.gold_after) << c.what;
        EXPECT_TRUE(said(t, c.verdict)) << c.what << "\n" << t.con.text();
        EXPECT_EQ(t.rng.left(), 0u) << c.what;
    }
}

TEST(Darts, NeedsTheDrunkAndATavern) {
    TestGame t;
    place_player(t, 10);
    EXPECT_EQ(darts_command(t.game), Flow::EndTurn);
    EXPECT_TRUE(said(t, "The Drunk isn't here to play darts with!"));
    place_player(t, 5);
    EXPECT_EQ(darts_command(t.game), Flow::Next);  // elsewhere "play" is not darts
}

TEST(Funkydog, ArrivesAndTakesACreatureInsteadOfThePlayer) {
    TestGame t;
    place_player(t, 20);
    const int suspect = 61;
    t.s.item_flag[suspect] = 0;
    t.s.object_name[suspect] = "Goblin";
    t.s.object_location[suspect] = 20;
    t.rng.push({20, 1, 7});  // he arrives (the room's number), would grab the player, but the goblin goes first
    EXPECT_EQ(funkydog_and_swiggle_event(t.game), Flow::Next);
    EXPECT_TRUE(said(t, "Inspector Funkydog arrives."));
    EXPECT_TRUE(said(t, "Funkydog grabs Goblin!'Come with me!',he growls."));
    EXPECT_EQ(t.s.object_location[suspect], rooms::kFunkydogOffice);
    EXPECT_EQ(t.s.object_location[obj::kFunkydog], rooms::kFunkydogOffice);
    EXPECT_EQ(t.s.current_room, 20);
}

TEST(Funkydog, InterrogationRewardsTheRightAnswerAndJailsTheWrongOne) {
    struct Case {
        int question;
        char key;
        bool right;
    };
    const Case cases[] = {{1, '2', true}, {2, '1', true}, {2, '3', false}, {6, '1', true}, {4, 'x', false}};
    for (const Case& c : cases) {
        TestGame t;
        place_player(t, 5);
        t.s.gold = 300;
        t.s.carried_count = 3;
        t.s.object_location[140] = loc::kWorn;
        t.s.object_location[141] = loc::kWieldedCursed;
        t.s.armour_class = 4;
        t.rng.push({155, 2, c.question});  // arrives (151..161), grabs the player, asks question Q
        t.con.feed(std::string("no\nz\n") + c.key);
        EXPECT_EQ(funkydog_and_swiggle_event(t.game), Flow::EndTurn);
        EXPECT_TRUE(said(t, "Funkydog grabs you!"));
        EXPECT_EQ(t.s.current_room, rooms::kInterrogation);
        if (c.right) {
            EXPECT_TRUE(said(t, "You're free to go..."));
            EXPECT_EQ(t.s.gold, 450);
            EXPECT_EQ(t.s.level_progress, 100);
            EXPECT_EQ(t.s.object_location[140], loc::kWorn);
        } else {
            EXPECT_TRUE(said(t, "The Inspector slaps handcuffs on you!"));
            EXPECT_EQ(t.s.gold, 0);
            EXPECT_EQ(t.s.object_location[140], loc::kShopStock);
            EXPECT_EQ(t.s.object_location[141], loc::kWieldedCursed);  // the curse keeps it in hand
            EXPECT_EQ(t.s.carried_count, 0);
            EXPECT_EQ(t.s.armour_class, 0);
        }
    }
}

TEST(Swiggle, ShowScoresEachPairAndTakesTheTurn) {
    TestGame t;
    place_player(t, 5);
    t.s.funkydog_must_return = 1;
    for (int k = 1; k <= 10; ++k) {
        t.s.show_words[2 * k - 1] = "cue" + std::to_string(k);
        t.s.show_words[2 * k] = "ans" + std::to_string(k);
    }
    t.s.gold = 0;
    t.s.max_hit_points = 100;
    t.rng.push({20});
    // seven right (one in the wrong letter case counts as wrong), three wrong: 7 - 3 = 4
    // (The capitals at the two questions are passed over.)
    t.con.feed("qNYyaZz" "ans1\nans2\nans3\nANS4\nans5\nans6\nx\nans8\nans9\n\n");
    EXPECT_EQ(funkydog_and_swiggle_event(t.game), Flow::TurnStart);
    EXPECT_TRUE(said(t, "When I think of cue1 you think of:"));
    EXPECT_EQ(t.s.gold, 800 * 4);
    EXPECT_EQ(t.s.max_hit_points, 140);
    EXPECT_EQ(t.s.hit_points, 140);

    // The gag order silences the draw, but "swiggle" lifts it and the show goes on.
    TestGame quiet;
    place_player(quiet, 5);
    quiet.s.funkydog_must_return = 1;
    EXPECT_EQ(run_command(quiet, "no swiggle"), Flow::TurnStart);
    EXPECT_EQ(quiet.s.swiggle_flag, 1);
    quiet.rng.push({20});
    EXPECT_EQ(funkydog_and_swiggle_event(quiet.game), Flow::Next);
    quiet.con.feed("n");
    EXPECT_EQ(swiggle_command(quiet.game), Flow::EndTurn);  // answered "n"
    EXPECT_EQ(quiet.s.swiggle_flag, 0);
    EXPECT_TRUE(said(quiet, "Play Captain Swiggle? <y/n>: No"));
}

TEST(Vote, OnlyTheShownPropositionsNumberIsAccepted) {
    TestGame t;
    place_player(t, 5);
    t.s.voting_texts[5] = "The ballot is open.";
    t.rng.push({3});
    t.con.feed("xy13");
    EXPECT_EQ(vote_command(t.game), Flow::EndTurn);
    EXPECT_TRUE(said(t, "The ballot is open."));
    EXPECT_TRUE(said(t, "Selection was invalid."));
    EXPECT_TRUE(said(t, "You may now use the teleport module."));

    TestGame no;
    place_player(no, 5);
    no.con.feed("n");
    EXPECT_EQ(vote_command(no.game), Flow::EndTurn);
    EXPECT_TRUE(said(no, "Action stopped."));

    // The ballot's keys are "y" and "n" as written: a capital is passed over.
    TestGame caps;
    place_player(caps, 5);
    caps.rng.push({3});
    caps.con.feed("YNy3");
    EXPECT_EQ(vote_command(caps.game), Flow::EndTurn);
    EXPECT_FALSE(said(caps, "Action stopped."));
    EXPECT_FALSE(said(caps, "Selection was invalid."));
    EXPECT_TRUE(said(caps, "You may now use the teleport module."));
}

TEST(Editor, AsksUntilAMonsterAndNumbersThatFitThenKeepsTheChanges) {
    TestGame t;
    place_player(t, 5);
    t.s.object_name[40] = "Vampire";
    // 36, 139 and a word start over; "N" is not "n"; 70000 does not fit and is asked again.
    t.con.feed("36\n139\nbat\n40\nN\nCount\nA tall count.\n70000\n120\n7\n33.5\n");
    EXPECT_EQ(editor_command(t.game), Flow::PresentRoom);
    EXPECT_EQ(t.s.object_name[40], "Count");
    EXPECT_EQ(t.s.object_keyword[40], "Count");
    EXPECT_EQ(t.s.object_description[40], "A tall count.");
    EXPECT_EQ(t.s.object_hit_points[40], 120);
    EXPECT_EQ(t.s.object_power[40], 7);
    EXPECT_EQ(t.s.object_value[40], 34);  // halves round to even
    EXPECT_TRUE(said(t, "Please enter a number from -32768 to 32767."));
    EXPECT_TRUE(said(t, "Changes have been made (temporary)."));

    // A sum over 10000 keeps the values but starts over; "n" then stops.
    TestGame big;
    place_player(big, 5);
    big.con.feed("50\ny\nOgre\nBig.\n9000\n50\n2000\n50\nn\n");
    EXPECT_EQ(editor_command(big.game), Flow::PresentRoom);
    EXPECT_TRUE(said(big, "Selection was invalid."));
    EXPECT_EQ(big.s.object_hit_points[50], 9000);
    EXPECT_TRUE(said(big, "Action stopped."));

    // The hit points of creatures 37..112 travel in the saved game.
    const std::string text = saved_game_text(t.s, "digest");
    SavedGameRead back;
    read_saved_game("Tester.sav", text, back);
    TestGame other;
    apply_saved_game(other.s, back);
    EXPECT_EQ(other.s.object_hit_points[40], 120);
}

// Faldor taken for questioning stays in the inspector's office: he neither follows the
// player on nor strikes in the player's next fight.
TEST(Funkydog, FaldorTakenAwayNoLongerFollowsOrFights) {
    TestGame t;
    place_player(t, 20);
    t.s.item_flag[obj::kFaldor] = 0;
    t.s.object_name[obj::kFaldor] = "faldor";
    t.s.object_location[obj::kFaldor] = 20;
    t.s.faldor_following = 1;
    t.rng.push({20, 3, 7});  // he arrives, would leave the player be, and takes Faldor
    EXPECT_EQ(funkydog_and_swiggle_event(t.game), Flow::Next);
    ASSERT_TRUE(said(t, "Funkydog grabs faldor!"));
    EXPECT_EQ(t.s.object_location[obj::kFaldor], rooms::kFunkydogOffice);
    EXPECT_EQ(t.s.faldor_following, 0);
    t.con.clear_transcript();
    ally_blows(t.game);
    EXPECT_FALSE(said(t, "Faldor attacks:"));
}
