// The death sequence, THOR's loan, Purgatory and the White Light.
#include <gtest/gtest.h>

#include "combat/death.h"
#include "interp/driver.h"
#include "persist_fixture.h"

using namespace ostrel;

namespace {

// The thief's purse is the object_value of object 49, so what he robs can be read back there.
constexpr int kDeathThief = 49;
constexpr int kSword = 16, kDeathShield = 20, kHelmet = 21, kDeathRope = 9, kCursed = 24;

struct DeathTest : ::testing::Test {
    PersistGame t;
    GameState& s = t.s;

    // The level 7 and 8 test calls this again between its cases, so gold, hit points and
    // belongings changed by one death must be set anew here.
    void SetUp() override {
        make_player(t, "Hero", "swordfish", 5);
        s.faldor_following = 0;
        s.level = 7;
        s.gold = 500;
        s.object_value[kDeathThief] = 120;
        s.hit_points = -40;
        s.max_hit_points = 400;
        s.magic_points = 3;
        s.max_magic_points = 90;
        s.armour_class = 6;
        s.carried_count = 3;
        s.object_location[kSword] = loc::kWielded;
        s.object_location[kDeathShield] = loc::kCarried;
        s.object_location[kHelmet] = loc::kWorn;
        s.object_location[kDeathRope] = loc::kInBag;
        s.object_location[kCursed] = loc::kWieldedCursed;
        s.wielding_flag = 1;
        for (int n = 212; n <= 299; ++n) s.object_location[n] = loc::kDead;
        // Each saying carries its own number, so a test can tell which one a scripted draw picked.
        // Filling starts at 1 and leaves element 0 alone.
        for (int i = 1; i <= 35; ++i) s.thor_lines[static_cast<size_t>(i)] = "THOR saying " + std::to_string(i);
        s.purgatory_line = "A grey place.";
    }
    // Dies and runs the driver until play goes on (or the keys run out).
    Flow die(const std::string& keys) {
        // The keys go in first because the steps read their answers from them. The loop repeats
        // only while a step returns Death, so a death that leads straight to another is played
        // through in one call.
        t.con.feed(keys);
        Flow f = Flow::Death;
        while (f == Flow::Death) f = step(t.game, f);
        return f;
    }
    std::string said() const { return t.con.text(); }
    bool says(const std::string& text) const { return said().find(text) != std::string::npos; }
};

}  // namespace

TEST_F(DeathTest, TheSequenceStripsRustsRobsRestoresAndSaves) {
    EXPECT_EQ(die("enter hole\n"), Flow::EndTurn);
    // Carried and wielded things lie where the player fell; the rest stays.
    EXPECT_EQ(s.object_location[kSword], 5);
    EXPECT_EQ(s.object_location[kDeathShield], 5);
    EXPECT_EQ(s.object_location[kDeathRope], loc::kInBag);
    // A cursed weapon is not dropped: it stays wielded even though wielding_flag goes to 0.
    EXPECT_EQ(s.object_location[kCursed], loc::kWieldedCursed);
    // The starting 3 less the dropped sword and shield.
    EXPECT_EQ(s.carried_count, 1);
    EXPECT_EQ(s.wielding_flag, 0);
    // Worn armour rusts on the body.
    EXPECT_EQ(s.object_location[kHelmet], loc::kWornRusted);
    EXPECT_EQ(s.armour_class, 0);
    EXPECT_EQ(s.armour_rusted, 1);
    // The gold went to the thief; THOR lends 800.
    EXPECT_EQ(s.object_value[kDeathThief], 620);
    EXPECT_EQ(s.gold, 800);
    EXPECT_EQ(s.hit_points, 400);
    EXPECT_EQ(s.magic_points, 90);
    EXPECT_EQ(s.death_count, 1);
    EXPECT_TRUE(t.has("Hero.sav"));
    EXPECT_TRUE(says("You DROP everything you are carrying!\nYour armor has RUSTED!\n\nYou wake up somewhere else!\n"
                     "Death has resulted in loss of gold...\nPENALTY!!! Autosave invoked!\n"));
    EXPECT_TRUE(says("Done.\n\nTHOR loans you 800 gold coins.\n\nPurgatory\nA grey place.\nExits: <NONE.>\n"));
    EXPECT_TRUE(says(">enter hole\nYou manage to squeeze through the hole...\n"));
    EXPECT_EQ(s.turn_handled, 1);
}

// The purse is a 16-bit value and 120 + 2000000 does not fit. Keeping just the low 16 bits would
// give -31496, so the sum has to stop at 32767.
TEST_F(DeathTest, ThePurseOfTheThiefFillsUpInsteadOfWrapping) {
    s.gold = 2000000;
    die("enter hole\n");
    EXPECT_EQ(s.object_value[kDeathThief], 32767);
}

TEST_F(DeathTest, DyingInRoom714LandsInRoom827WithTheThings) {
    s.current_room = 714;
    s.text_colour = 3;
    die("enter hole\n");
    EXPECT_TRUE(says("You've been sucked into Purgatory...\n\n"));
    EXPECT_EQ(s.current_room, 827);
    // The things lie in the room the player is moved to, not in 714 where the death happened.
    EXPECT_EQ(s.object_location[kSword], 827);
    EXPECT_EQ(s.text_colour, 15);
}

// After a refused or answered line Purgatory reads another one. It is entering the hole that lets
// play go on, so that line comes last in the keys.
TEST_F(DeathTest, PurgatoryAnswersOnlyTheHole) {
    die("look\nexa hole\nexamine hole\nenter hole\n");
    EXPECT_TRUE(says(">look\nYou cannot do that in your disembodied form!\n"));
    EXPECT_TRUE(says(">exa hole\nIts a large hole about 3 feet wide and 4 feet tall.\n"));
    EXPECT_TRUE(says(">examine hole\nIts a large hole about 3 feet wide and 4 feet tall.\n"));
}

TEST_F(DeathTest, ARefusedSaveEndsTheTurnWithoutLoanOrPurgatory) {
    s.current_room = 830;
    EXPECT_EQ(die(""), Flow::EndTurn);
    EXPECT_TRUE(says("no saving in THE COMPLEX"));
    EXPECT_FALSE(says("THOR loans you"));
    // The thief robs before the save and the loan comes after it, so a refusal in between leaves
    // nothing: the 500 is gone and the 800 is not lent.
    EXPECT_EQ(s.gold, 0);
    EXPECT_EQ(s.purgatory_after_save_flag, 0);
}

TEST_F(DeathTest, Level7SeesPurgatoryLevel8TheWhiteLight) {
    struct Case {
        int level;
        const char* keys;
        const char* sees;
        const char* not_sees;
    };
    const Case cases[] = {
        {7, "enter hole\n", "Purgatory\n", "In the White Light"},
        {8, "bye\n", "In the White Light\nYou are standing before a brilliant white light. All around you,\n",
         "Purgatory\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        SetUp();
        // Without this, the Purgatory text of the first case would still be in the transcript and
        // fail the second case's not_sees check.
        t.con.clear_transcript();
        s.level = static_cast<int16_t>(c.level);
        t.rng.push({1});
        EXPECT_EQ(die(c.keys), Flow::EndTurn);
        EXPECT_TRUE(says(c.sees)) << said();
        EXPECT_FALSE(says(c.not_sees));
    }
}

// Keyword ids come in the order the words stand in the question, and a repeated word adds its id
// again: 42 then LIFE gives 34014, 33977, while 42 42 gives 34014 twice. A topic gives a single
// id, even for a question with both ALIENS and FUTURE. BYE inside a longer sentence is unknown and
// gives no ids.
TEST(WhiteLight, Answers) {
    struct Case {
        const char* question;
        LightAnswer::Kind kind;
        std::vector<long> ids;
    };
    const Case cases[] = {
        {"IS 42 THE MEANING OF LIFE", LightAnswer::Keywords, {34014, 33977}},
        {"LIFE OR FORTY-TWO", LightAnswer::Keywords, {33977, 34014}},
        {"42 42", LightAnswer::Keywords, {34014, 34014}},
        {"WHERE AM I", LightAnswer::Keywords, {33964}},
        {"WHY DO HUMANS FIGHT", LightAnswer::Keywords, {33966}},
        {"ARE YOU THOR", LightAnswer::Keywords, {kWhatDoYouThink, kWhatDoYouThink}},
        {"TELL ME OF ALIENS AND THE FUTURE", LightAnswer::Topic, {33967}},
        {"THE DEVIL", LightAnswer::Topic, {33968}},
        {"MY SPIRIT", LightAnswer::Topic, {33971}},
        {"GOD BLESS", LightAnswer::Goodbye, {33972}},
        {"SAVE ME", LightAnswer::Goodbye, {33972}},
        {"I SAID BYE", LightAnswer::Unknown, {}},
        {"WHAT NOW", LightAnswer::Unknown, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.question);
        const LightAnswer a = white_light_answer(c.question);
        EXPECT_EQ(a.kind, c.kind);
        EXPECT_EQ(a.ids, c.ids);
    }
}

TEST_F(DeathTest, TheWhiteLightTalksBlessesAndSendsTheSilentBackThroughDeath) {
    s.level = 8;
    // Blessing roll, then the answers; the unknown question draws a saying.
    t.rng.push({390, 1, 12, 1, 1, 1});
    // Four lines are typed: a question with two keywords, an unknown one, an empty line that
    // brings on the second death, and the farewell that ends the second visit.
    EXPECT_EQ(die("what is 42 and life\nhmm\n\nGoodbye\n"), Flow::EndTurn);
    EXPECT_TRUE(says("You are filled with the love of the White Light.\n"
                     "'Life, the universe and everything is NOT 42.'\n'Everything exists"));
    EXPECT_TRUE(says(">hmm\nTHOR saying 12\n")) << said();
    // Blessed once: 400 + 20 here and 90 + 10 below. The second visit adds nothing.
    EXPECT_EQ(s.max_hit_points, 420);
    EXPECT_EQ(s.max_magic_points, 100);
    // Saying nothing is another death: a second autosave and a second loan.
    EXPECT_TRUE(says("'You came all this way, just to say nothing...?'\nYou die!\n"));
    EXPECT_EQ(s.death_count, 2);
    // Not 1600, because the second death robs the first loan before THOR lends again.
    EXPECT_EQ(s.gold, 800);
    EXPECT_EQ(s.object_value[kDeathThief], 120 + 500 + 800);
    EXPECT_TRUE(says("'Goodbye.'\n"));
}

TEST_F(DeathTest, BiteTheBulletAndTheDiveAreDeaths) {
    // The handlers hand back Flow::Death without running the sequence; that happens when the
    // driver is given this value, as in die.
    EXPECT_EQ(bite_the_bullet_line(t.game), Flow::Death);
    s.current_room = 180;
    EXPECT_EQ(dive_line(t.game), Flow::Death);
    EXPECT_TRUE(says("You dive stupidly over the waterfall...you die!\n"));
    s.current_room = 181;
    EXPECT_EQ(dive_line(t.game), Flow::Next);
}
