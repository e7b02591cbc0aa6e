// The allies with scripted rolls: their blows and banners, Faldor's attack with its
// berserk runs and special items, the wolf's levels, bodyguards hired, fighting, talking
// and fired, the barbarian's training bouts, and the steak that buys a friend.
#include <gtest/gtest.h>

#include "combat/allies.h"
#include "combat/fight.h"
#include "game_fixture.h"
#include "shell/startup.h"
#include "world/objects.h"

using namespace ostrel;

namespace {

constexpr int kRoom = 5;
constexpr int kBandit = 52, kDagger = 13, kSteak = 35;
constexpr int kBodyguardRoom = 10, kTrainingRoom = 232;

// A level 3 player with 5000 of 10000 hit points wields the dagger in room 5 and faces a bandit of
// 1000. The tests read results as differences from these figures, so changing one here shifts the
// expected damage. s refers into t and must stay declared after it.
struct AlliesTest : ::testing::Test {
    TestGame t;
    GameState& s = t.s;

    void SetUp() override {
        // The general start values go in first, because the lines below overwrite some of them.
        // Tests with a table call SetUp again by hand for each case, on the same game object.
        set_start_values(t.game);
        place_player(t, kRoom);
        s.faldor_following = 0;
        s.object_location[obj::kFaldor] = 2;
        s.level = 3;
        s.skill_level = 1;
        s.max_hit_points = 10000;
        s.hit_points = 5000;
        s.text_colour = 15;
        s.calendar_frozen = 1;
        creature(kBandit, "bandit", 1000, 10, 60, 35);
        s.object_name[kDagger] = "dagger";
        s.object_power[kDagger] = 3;
        s.object_location[kDagger] = loc::kWielded;
        s.object_power[obj::kLeopard] = 6;
        s.object_power[obj::kFaldor] = 4;
        s.object_hit_points[obj::kFaldor] = 300;
        s.faldor_max_hit_points = 400;
        s.opponent = kBandit;
        // Cases of a table run one after another on the same record: nothing of the last
        // case may carry over.
        s.leopard_hired = s.warrior_hired = s.zombie_hired = s.barbarian_hired = s.wolf_hired = 0;
        s.faldor_berserk = s.bodyguard_gag = s.vague_energy = 0;
        s.broadsword_used = s.mace_used = s.slingshot_shots = s.slingshot_chain = 0;
        s.remembered_speech.clear();
        // The numbered objects are the special items the tests hand to Faldor or the player. Back
        // in the shop stock, a ring worn in one case cannot answer in the next. The loop after
        // this drains unused rolls, so a case that stops early does not shift the script of its
        // successor.
        for (int n : {17, 19, 27, 60, 145, 147, 148, 166, obj::kZombie, obj::kWarrior}) s.object_location[n] = loc::kShopStock;
        while (t.rng.left() > 0) t.rng.draw(1000);
        t.con.clear_transcript();
    }
    // The name doubles as the keyword. The figures come in the order hit points, power, value in
    // gold, experience, and are narrowed to 16 bits, so they must stay below 32768.
    void creature(int n, const char* name, int hp, int power, int value, int exp, int room = kRoom) {
        s.object_name[n] = name;
        s.object_keyword[n] = name;
        s.object_hit_points[n] = static_cast<int16_t>(hp);
        s.object_power[n] = static_cast<int16_t>(power);
        s.object_value[n] = static_cast<int16_t>(value);
        s.object_experience[n] = static_cast<int16_t>(exp);
        s.object_location[n] = static_cast<int16_t>(room);
    }
    std::string said() const { return t.con.text(); }
    bool says(const std::string& text) const { return said().find(text) != std::string::npos; }
    // The text must lie within a single run: one that crosses a change of run gives -1, just as a
    // text that was never printed does.
    int colour_of(const std::string& text) const {
        for (const auto& r : t.con.runs())
            if (r.text.find(text) != std::string::npos) return r.fg;
        return -1;
    }
    int16_t bandit_hp() const { return s.object_hit_points[kBandit]; }
};

}  // namespace

// Each ally has a roll that lands and one that misses. An ally who follows shows his banner in
// both cases; only a roll inside his band adds the blow and takes hit points.
TEST_F(AlliesTest, EachAllyStrikesOnlyInsideItsBand) {
    struct Case {
        // A pointer to the member lets one loop switch on whichever ally the case is about.
        int16_t GameState::*following;
        int roll;
        const char* banner;
        const char* blow;  // nullptr: the roll misses the band and only the banner shows
        int damage;
        int colour;
    };
    // Level 3, the leopard's power 6, the wolf at level 2.  A roll of 1 is in no band.
    const Case cases[] = {
        {&GameState::leopard_hired, 12, "The leopard springs to life!", "She claws at bandit!", 3 * 6 - 3, 10},
        {&GameState::leopard_hired, 18, "The leopard springs to life!", nullptr, 0, 10},
        {&GameState::warrior_hired, 6, "The warrior attacks!", "He hammers bandit!", 60, 14},
        {&GameState::warrior_hired, 14, "The warrior attacks!", nullptr, 0, 14},
        {&GameState::zombie_hired, 8, "The zombie guards your back...", "He slashes at bandit!", 96, 13},
        {&GameState::zombie_hired, 2, "The zombie guards your back...", nullptr, 0, 13},
        {&GameState::barbarian_hired, 17, "The barbarian joins in the fray!", "He pummels bandit!", 306, 6},
        {&GameState::barbarian_hired, 12, "The barbarian joins in the fray!", nullptr, 0, 6},
        {&GameState::wolf_hired, 11, "Wolf defends you!", "He hits!", 10, 12},
        {&GameState::wolf_hired, 4, "Wolf defends you!", nullptr, 0, 12},
    };
    // This is the order in which ally_blows draws, and it decides which ally a scripted roll
    // reaches. Reordering it would hand the rolls to the wrong allies.
    int16_t GameState::*const order[] = {&GameState::leopard_hired, &GameState::warrior_hired,
                                          &GameState::zombie_hired, &GameState::barbarian_hired,
                                          &GameState::wolf_hired};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.banner + std::string(" ") + std::to_string(c.roll));
        SetUp();
        t.con.clear_transcript();
        s.wolf_level = 2;
        s.*c.following = 1;
        // The ally under test gets the case's roll and the other four get 1. For the warrior's 6
        // the script is 1, 6, 1, 1, 1.
        for (auto flag : order) t.rng.push({flag == c.following ? c.roll : 1});
        // With Faldor not following, the sixth draw is the player's own roll, which ally_blows
        // returns to its caller.
        t.rng.push({33});
        EXPECT_EQ(ally_blows(t.game), 33);
        // The whole transcript is compared, so a line from any of the four absent allies would
        // fail the case too.
        const std::string expected = std::string(c.banner) + "\n" + (c.blow ? std::string(c.blow) + "\n" : "");
        EXPECT_EQ(said(), expected);
        EXPECT_EQ(colour_of(c.banner), c.colour);
        if (c.blow) {
            EXPECT_EQ(colour_of(c.blow), c.colour);
        }
        EXPECT_EQ(bandit_hp(), 1000 - c.damage);
    }
}

// Since absent allies use up a draw as well, the player's roll keeps its place in the script
// whoever is hired. Skipping the draw for an absent ally would shift the scripts of the fights
// below.
TEST_F(AlliesTest, RollsAreDrawnForAbsentAlliesAndFaldorsComeLast) {
    // Nobody follows: the sixth draw is the player's roll and nothing is said.
    t.rng.push({20, 20, 20, 20, 20, 41});
    EXPECT_EQ(ally_blows(t.game), 41);
    EXPECT_EQ(said(), "");
    EXPECT_EQ(bandit_hp(), 1000);

    // With Faldor: the sixth draw is thrown away, he attacks, and a roll 1..35 follows.
    s.faldor_following = 1;
    // The five ones are for the allies and 44 is the draw thrown away. Faldor's own 5 is a
    // glancing blow, and 35 comes back as the player's roll.
    t.rng.push({1, 1, 1, 1, 1, 44, 5, 35});
    EXPECT_EQ(ally_blows(t.game), 35);
    EXPECT_EQ(said(), "Faldor attacks:\nFaldor strikes a glancing blow.\n");
    // All eight rolls must be gone, which proves that the 44 was drawn and not just passed over in
    // favour of a later number.
    EXPECT_EQ(t.rng.left(), 0u);
}

TEST_F(AlliesTest, TheLeopardHealsTheOpponentOnceTheCharacterOutgrowsHer) {
    s.leopard_hired = 1;
    s.level = 25;  // 3 x 6 - 25: seven hit points back
    // The 10 goes to the leopard and falls inside her band; without a hit there would be no
    // healing to see.
    t.rng.push({10, 1, 1, 1, 1, 1});
    ally_blows(t.game);
    // The negative damage is subtracted like any other, and the 1000 the bandit started with is no
    // ceiling.
    EXPECT_EQ(bandit_hp(), 1007);
}

// One roll decides the line, the damage and the level progress together. No special item is in
// Faldor's hands here, so rolls such as 25, 30 and 33, which items react to in a later test, have
// just their plain result.
TEST_F(AlliesTest, FaldorsBlowsByRoll) {
    struct Case {
        int f;
        const char* line;
        // These figures hold for the power and level SetUp gives; changing either there may mean
        // working the column out again.
        int damage;  // Faldor's power 4, level 3
        int progress;
    };
    const Case cases[] = {
        {2, nullptr, 0, 0},
        {5, "Faldor strikes a glancing blow.", 4, 5},
        {9, "Faldor lands a solid blow!", 8, 10},
        {13, "WOW! Faldor slashed bandit hard!", 20, 50},
        {17, "A THOR-LIKE blow! Faldor crushed bandit into pieces!", 16, 75},
        {20, "INCREDIBLE BLOW! Faldor destroys bandit!", 160, 100},
        {21, "The bandit deflects Faldor's blow.", 0, 0},
        {22, "Faldor's weapon dents bandit's armor", 15, 2},
        {23, "CRUSHING BLOW! Faldor smashes bandit into atoms!", 260, 400},
        {25, "Faldor grazes the skin of bandit!", 6, 0},
        {27, "The bandit dodges Faldor's attack.", 0, 0},
        {38, "The bandit dodges Faldor's attack.", 0, 0},
        {42, "Faldor missed.", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.f);
        SetUp();
        t.con.clear_transcript();
        // The gain is compared as an absolute figure, so the progress has to start from 0 in each
        // case.
        s.level_progress = 0;
        t.rng.push({c.f});
        faldor_attacks(t.game);
        // A null line means complete silence: a roll of 2 does nothing and prints nothing, not
        // even a miss.
        EXPECT_EQ(said(), c.line ? std::string(c.line) + "\n" : "");
        EXPECT_EQ(bandit_hp(), 1000 - c.damage);
        EXPECT_EQ(s.level_progress, c.progress);
        EXPECT_EQ(s.faldor_berserk, 0);
    }
}

TEST_F(AlliesTest, ABerserkRunEndsAtADodgeAndKeepsTheRestForTheNextRound) {
    // 46: berserk.  Each further attack draws 1..50, then its own roll 1..40.
    t.rng.push({46, 50, 5, 50, 30});
    faldor_attacks(t.game);
    EXPECT_EQ(said(),
              "Faldor suddenly goes berzerk! He charges bandit!\n"
              "Faldor loses control!\nFaldor strikes a glancing blow.\n"
              "Faldor loses control!\nThe bandit dodges Faldor's attack.\n");
    // The run began with three further attacks and two are spent, so one is left over for the next
    // call.
    EXPECT_EQ(s.faldor_berserk, 1);
    EXPECT_EQ(t.rng.left(), 0u);

    // The next attack is the last of the run: its 1..50 draw is set aside for the 1..40.
    t.con.clear_transcript();
    t.rng.push({50, 40});
    faldor_attacks(t.game);
    EXPECT_EQ(said(), "Faldor loses control!\nFaldor missed.\n");
    EXPECT_EQ(s.faldor_berserk, 0);

    // A run that is never dodged gives exactly three more attacks.
    SetUp();
    t.con.clear_transcript();
    // 47 starts a run as 46 does. Then come three pairs, each a draw set aside and a 9 that does 8
    // points. The last 9 is one roll too many on purpose: a fourth attack would consume it.
    t.rng.push({47, 1, 9, 1, 9, 1, 9, 9});
    faldor_attacks(t.game);
    EXPECT_EQ(bandit_hp(), 1000 - 3 * 8);
    // Exactly one roll left shows that the run stopped after its third attack and did not go on to
    // a fourth.
    EXPECT_EQ(t.rng.left(), 1u);
}

// An item answers only to its own rolls and only when held the right way. Some add to the plain
// result of the roll, as the ring does, and others replace it: the broadsword's glow at 33 leaves
// no dodge line behind.
TEST_F(AlliesTest, FaldorsSpecialItems) {
    struct Case {
        int item;
        int16_t code;
        // Whether Faldor wears or wields the item. The last case takes the slayer at the same roll
        // of 30 but worn, and gets the ordinary dodge.
        int f;
        std::vector<int> more;  // draws after f
        const char* text;
        // The ring's case shows both parts of the sum: 12 from the orange fire and the 6 a plain
        // 25 does anyway, leaving 982.
        int bandit_hp;   // from 1000; level 3, Faldor's power 4
        int bandit_power;  // from 10
        int faldor_hp;   // from 300
    };
    const Case cases[] = {
        {27, loc::kFaldorWorn, 25, {}, "Faldor's RING pulsates! A flash of orange fire strikes bandit!\n"
                                       "Faldor grazes the skin of bandit!\n", 1000 - 12 - 6, 10, 300},
        {19, loc::kFaldorWielded, 30, {}, "Faldor's SLAYER vibrates with a low hum!\n"
                                          "The bandit is pounded into submission!\nFaldor missed.\n", 800, 10, 300},
        {17, loc::kFaldorWielded, 33, {}, "Faldor's BROADSWORD glows!\n", 1000, 10, 300},
        {166, loc::kFaldorWielded, 40, {}, "Faldor's GLOWBALL splits in pieces! It hammers bandit!\n", 860, 10, 300},
        {145, loc::kFaldorWorn, 27, {}, "Faldor's SHROUD emits a holy light! The bandit is weakened!\n"
                                        "The bandit dodges Faldor's attack.\n", 1000, 3, 300},
        {145, loc::kFaldorWorn, 21, {30}, "The bandit deflects Faldor's blow.\n"
                                          "Faldor's SHROUD glows and he feels warm!\n"
                                          "He just regained 30 hit points.\n", 1000, 10, 330},
        {147, loc::kFaldorWorn, 35, {}, "Faldor's DISC OF ATHENS drains bandit's life!\n"
                                        "The bandit dodges Faldor's attack.\n", 500, 10, 300},
        {148, loc::kFaldorWielded, 35, {}, "Faldor's HOLY MACE shimmers!\n", 1000, 10, 300},
        // Worn or wielded the wrong way, an item does nothing.
        {19, loc::kFaldorWorn, 30, {}, "The bandit dodges Faldor's attack.\n", 1000, 10, 300},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.item) + " at " + std::to_string(c.f));
        SetUp();
        t.con.clear_transcript();
        // The expected lines speak of a RING or a SLAYER although the object is called "item", so
        // those words do not come from the object's name.
        s.object_name[c.item] = "item";
        s.object_location[c.item] = c.code;
        t.rng.push({c.f});
        // The shroud's warmth is the one case with a second draw: its 30 is the number of hit
        // points Faldor regains, from 300 to 330.
        for (int m : c.more) t.rng.push({m});
        faldor_attacks(t.game);
        EXPECT_EQ(said(), c.text);
        EXPECT_EQ(bandit_hp(), c.bandit_hp);
        EXPECT_EQ(s.object_power[kBandit], c.bandit_power);
        EXPECT_EQ(s.object_hit_points[obj::kFaldor], c.faldor_hp);
    }
}

TEST_F(AlliesTest, AGlowingWeaponOfFaldorsBlocksThePlayersGlowInTheSameRound) {
    s.object_location[17] = loc::kFaldorWielded;
    t.rng.push({33});
    faldor_attacks(t.game);
    // The flag outlives the call. The second attack below is made without resetting it, and that
    // is what makes it count as the same round.
    EXPECT_EQ(s.broadsword_used, 1);
    // Already used this round: the roll is simply dodged.
    t.con.clear_transcript();
    t.rng.push({33});
    faldor_attacks(t.game);
    EXPECT_EQ(said(), "The bandit dodges Faldor's attack.\n");
}

TEST_F(AlliesTest, TheShroudsWarmthAbove400FallsBackToHisMaximum) {
    s.object_location[145] = loc::kFaldorWorn;
    s.object_hit_points[obj::kFaldor] = 390;
    // A 20 sets off the warmth as 21 does in the item table, and 50 is the amount: 390 + 50 = 440.
    t.rng.push({20, 50});
    faldor_attacks(t.game);
    EXPECT_EQ(s.object_hit_points[obj::kFaldor], 400);  // 440 is above 400: his maximum
}

TEST_F(AlliesTest, FaldorsSlingshot) {
    s.object_name[60] = "slingshot";
    s.object_location[60] = loc::kFaldorWielded;
    // A 2 fires a shot; the first shots end his attack even in a berserk run.
    s.faldor_berserk = 2;
    // The 1 is the draw a berserk attack sets aside and 5 is the blow. The 2 is a separate draw
    // for the slingshot, made after the blow.
    t.rng.push({1, 5, 2});
    faldor_attacks(t.game);
    EXPECT_EQ(said(), "Faldor loses control!\nFaldor strikes a glancing blow.\nFaldor's slingshot fires a shot!\n");
    EXPECT_EQ(s.slingshot_shots, 1);
    EXPECT_EQ(s.slingshot_chain, 1);
    // One attack of the two is used up. The shot ended the call, so the other stays waiting
    // although nothing was dodged.
    EXPECT_EQ(s.faldor_berserk, 1);

    // Spent: the note, and no more shots.
    t.con.clear_transcript();
    // A count of 100 shots means the ammunition is gone.
    s.slingshot_shots = 100;
    // The run above left one attack over. Without this reset the 1 below would be set aside as a
    // berserk draw and the 2 taken for the blow.
    s.faldor_berserk = 0;
    // Outside a run the 1 is the blow itself, which does nothing and prints nothing; the 2 then
    // goes to the slingshot.
    t.rng.push({1, 2});
    faldor_attacks(t.game);
    EXPECT_EQ(said(), "Faldor's slingshot has exhausted the magical ammo...\n");
    EXPECT_EQ(colour_of("exhausted"), 3);
    EXPECT_EQ(s.slingshot_shots, 100);
}

// This goes through the whole fight loop instead of calling ally_blows directly, so it also checks
// that the two meet in the right order: allies, Faldor, the player.
TEST_F(AlliesTest, InAFightFaldorAndTheAlliesStrikeBeforeThePlayer) {
    s.faldor_following = 1;
    s.object_location[obj::kFaldor] = kRoom;
    s.wolf_hired = 1;
    s.object_location[obj::kWolf] = kRoom;
    // Allies (the wolf's 7 lands), the sixth draw, Faldor's 9, the player's 5, the bandit
    // misses; then the player runs away.
    t.rng.push({1, 1, 1, 1, 7, 1, 9, 5, 1, 1});
    // The keys answer the fight prompt: f fights one round, r runs. Without the r the fight would
    // ask for more input than the script holds.
    t.con.feed("fr");
    EXPECT_EQ(kill_checks(t.game, kBandit), Flow::EndTurn);
    EXPECT_TRUE(says("You fight with the dagger.\nWolf defends you!\nHe hits!\nFaldor attacks:\n"
                     "Faldor lands a solid blow!\nYou attack:\nYou strike a glancing blow.\n"))
        << said();
    EXPECT_TRUE(says("Faldor's (HP):  300 \n"));
    // The wolf takes 5, Faldor's solid blow 8 as in his table, and the player's glancing blow 3.
    // The wolf's level is left as SetUp leaves it, which is why he does less here than the 10 he
    // does at level 2.
    EXPECT_EQ(bandit_hp(), 1000 - 5 - 8 - 3);
}

// The wolf gains a level only at a kill and only if his count of damage done is high enough. The
// killing blow counts too: 50 becomes 60 and suffices, 40 becomes 50 and does not.
TEST_F(AlliesTest, TheWolfLevelsUpAtAKillOnceItHasHitEnough) {
    struct Case {
        int hit_count;
        bool levels;
    };
    for (const Case c : {Case{50, true}, Case{40, false}}) {
        SCOPED_TRACE(c.hit_count);
        SetUp();
        t.con.clear_transcript();
        s.wolf_hired = 1;
        s.wolf_level = 2;
        s.wolf_experience = 100;
        s.wolf_hit_count = static_cast<int16_t>(c.hit_count);
        // Exactly the 10 points a level 2 wolf deals, so his blow alone is the kill.
        s.object_hit_points[kBandit] = 10;
        // The wolf's 5 does 10: the bandit falls before the player's miss.
        t.rng.push({1, 1, 1, 1, 5, 2});
        t.con.feed("f");
        EXPECT_EQ(kill_checks(t.game, kBandit), Flow::EndTurn);
        EXPECT_TRUE(says("The bandit died."));
        // The experience for the kill comes whether or not he levels: 175 in both cases.
        EXPECT_EQ(s.wolf_experience, 100 + 15 + 20 * 3);
        EXPECT_EQ(says("Wolf gained a level! Damage up 4 !"), c.levels) << said();
        EXPECT_EQ(s.wolf_level, c.levels ? 3 : 2);
        // Gaining the level sets the count back to 0; otherwise the 10 points of this blow stay on
        // it towards a later kill.
        EXPECT_EQ(s.wolf_hit_count, c.levels ? 0 : c.hit_count + 10);
    }
}

// The gold cases lie on both sides of each price: exactly 1000 or 2000 coins buys, one coin less
// is refused and nothing is taken. Input that is no number aborts as 0 does, while a number off
// the list brings the question back.
TEST_F(AlliesTest, HiringABodyguard) {
    struct Case {
        int gold;
        const char* keys;
        // In the last case the text begins in the middle of the first prompt, so that the echoed
        // keys and the repeated questions are checked as one unbroken piece.
        const char* answer;
        int gold_after;
        int zombie, warrior;
    };
    const Case cases[] = {
        {1000, "1\n", "You hire the Zombie...", 0, 1, 0},
        {999, "1\n", "You lack the gold coins to do that!", 999, 0, 0},
        {2000, "2\n", "You hire the Warrior...", 0, 0, 1},
        {1999, "2\n", "You lack the gold coins to do that!", 1999, 0, 0},
        {5000, "0\n", "Aborted.", 5000, 0, 0},
        {5000, "none\n", "Aborted.", 5000, 0, 0},
        {5000, "3\n-1\n1\n", "abort:3\nSelection invalid.\nSelect bodyguard to hire (1-2), or '0' to abort:-1\n"
                             "Selection invalid.\nSelect bodyguard to hire (1-2), or '0' to abort:1\n"
                             "You hire the Zombie...", 4000, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        SetUp();
        t.con.clear_transcript();
        s.current_room = kBodyguardRoom;
        s.gold = c.gold;
        t.con.feed(c.keys);
        EXPECT_EQ(bodyguard_line(t.game), Flow::EndTurn);
        EXPECT_TRUE(says("Available bodyguards:\n(1) Zombie - 1000 coins\n(2) Warrior - 2000 coins\n"
                         "Select bodyguard to hire (1-2), or '0' to abort:"));
        EXPECT_TRUE(says(c.answer)) << said();
        EXPECT_EQ(s.gold, c.gold_after);
        EXPECT_EQ(s.zombie_hired, c.zombie);
        EXPECT_EQ(s.warrior_hired, c.warrior);
        // Hiring also brings the bodyguard into the room. One who was not hired must still be in
        // the stock where SetUp put him, so the two truths have to agree.
        EXPECT_EQ(s.object_location[obj::kZombie] == kBodyguardRoom, c.zombie == 1);
        EXPECT_EQ(s.object_location[obj::kWarrior] == kBodyguardRoom, c.warrior == 1);
    }
    // Elsewhere the line goes on down the chain.
    SetUp();
    // SetUp has put the player back in room 5. Flow::Next leaves the command to the handlers after
    // this one, whereas EndTurn would swallow it.
    EXPECT_EQ(bodyguard_line(t.game), Flow::Next);
    EXPECT_EQ(fire_line(t.game), Flow::Next);
    EXPECT_EQ(silence_line(t.game), Flow::Next);
}

TEST_F(AlliesTest, ABodyguardHiredFightsAndIsFired) {
    s.current_room = kBodyguardRoom;
    s.gold = 3000;
    // The words go through the full command chain here, and the 1 after the line break answers the
    // menu.
    run_command(t, "bodyguard\n1");
    ASSERT_EQ(s.zombie_hired, 1);
    EXPECT_EQ(s.gold, 2000);

    // He walks along and fights.
    s.current_room = kRoom;
    // The test changes the player's room by hand instead of walking, so the zombie has to be moved
    // by hand as well.
    s.object_location[obj::kZombie] = kRoom;
    t.con.clear_transcript();
    // The third draw is the zombie's. His 5 does 60, twelve times the roll, the same rate as the
    // 96 for an 8 in the table of bands.
    t.rng.push({1, 1, 5, 1, 1, 1, 1, 1, 1});
    t.con.feed("fr");
    kill_checks(t.game, kBandit);
    EXPECT_TRUE(says("The zombie guards your back...\nHe slashes at bandit!\n")) << said();
    EXPECT_EQ(bandit_hp(), 1000 - 60);

    // Fired in room 10, he fights no more.
    s.current_room = kBodyguardRoom;
    t.con.clear_transcript();
    run_command(t, "fire");
    EXPECT_TRUE(says("You fire your bodyguard.")) << said();
    EXPECT_EQ(s.zombie_hired, 0);
    s.current_room = kRoom;
    t.con.clear_transcript();
    // The script is the same as before the firing, with a 5 that would land. The zombie's silence
    // is therefore due to his dismissal and not to a poor roll.
    t.rng.push({1, 1, 5, 1, 1, 1, 1, 1, 1});
    t.con.feed("fr");
    kill_checks(t.game, kBandit);
    EXPECT_FALSE(says("zombie")) << said();
}

// The refusal comes before the menu, so the player is never asked for a choice and his 5000 coins
// stay whole.
TEST_F(AlliesTest, MordimarForbidsBodyguardsInHisRoom) {
    s.current_room = 2210;
    s.gold = 5000;
    run_command(t, "bodyguard");
    EXPECT_TRUE(says("Mordimar has restricted bodyguard use here.")) << said();
    EXPECT_FALSE(says("Available bodyguards:"));
    EXPECT_EQ(s.gold, 5000);
}

// A single roll picks the remark, and some remarks also need a reason. The cases sit on the
// limits: armour 11 is criticised and 12 is not, 999 coins draw a comment and 1000 do not, and the
// same goes for supplies of 99 and 100.
TEST_F(AlliesTest, BodyguardRemarks) {
    struct Case {
        int r;
        // A null stands for silence. The two last cases have no armour, money or supplies at all,
        // yet nothing is said: rolls of 80 and 400 lie beyond the remarks, whatever there would be
        // to complain about.
        const char* lines;  // after "The Zombie "
        int armour;
        int gold;
        int supplies;
        bool broadsword;
    };
    const Case cases[] = {
        {1, "smiles.", 20, 5000, 600, false},
        {5, "frowns.", 20, 5000, 600, false},
        {10, "cries.", 20, 5000, 600, false},
        {14, "laughs.", 20, 5000, 600, false},
        {17, "says 'You need some better armor.'", 11, 5000, 600, false},
        {17, nullptr, 12, 5000, 600, false},
        {21, "says 'You need a better weapon.'", 20, 5000, 600, false},
        {21, nullptr, 20, 5000, 600, true},
        {25, nullptr, 20, 5000, 600, false},
        {30, "says 'You're running out of cash, Tester!'", 20, 999, 600, false},
        {30, nullptr, 20, 1000, 600, false},
        {33, "says 'Let's go kill some monsters!'", 20, 5000, 600, false},
        {37, "says 'When do we eat?'", 20, 5000, 600, false},
        {42, "says 'You're almost out of supplies!'", 20, 5000, 99, false},
        {42, nullptr, 20, 5000, 100, false},
        {52, "says 'So few monsters, so little time...'", 20, 5000, 600, false},
        {57, "says 'I saw you run away from that monster, you coward!'", 20, 5000, 600, false},
        {62, "says 'Sure, make me do all the work!'", 20, 5000, 600, false},
        {67, "looks around.", 20, 5000, 600, false},
        {72, "looks at your weapon.\nThe Zombie laughs.\nThe Zombie says 'You need a better weapon.'", 20, 5000,
         600, false},
        {72, "looks at your weapon.", 20, 5000, 600, true},
        {77, "looks at your armor.\nThe Zombie cries.\nThe Zombie says 'You need better armor.'", 5, 5000, 600,
         false},
        {77, "looks at your armor.", 12, 5000, 600, false},
        {80, nullptr, 0, 0, 0, false},
        {400, nullptr, 0, 0, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.r);
        SetUp();
        t.con.clear_transcript();
        s.zombie_hired = 1;
        // The speaker is introduced by the object's name as it stands, so its capital letter has
        // to match the expected lines.
        s.object_name[obj::kZombie] = "Zombie";
        s.armour_class = static_cast<int16_t>(c.armour);
        s.gold = c.gold;
        // Food and water always get the same figure, so these cases do not tell which of the two
        // the remark looks at.
        s.water_units = s.food_units = static_cast<int16_t>(c.supplies);
        // The dagger from SetUp stays wielded in every case; only the broadsword stops the
        // complaints about the weapon at 21 and 72.
        s.object_location[17] = c.broadsword ? loc::kWielded : loc::kShopStock;
        t.rng.push({c.r});
        // Remarks do not use up the turn: the chain goes on whether or not anything was said.
        EXPECT_EQ(bodyguard_moods(t.game), Flow::Next);
        EXPECT_EQ(said(), c.lines ? "The Zombie " + std::string(c.lines) + "\n" : "");
        if (c.lines) {
            EXPECT_EQ(colour_of("The Zombie"), 14);
        }
    }
}

TEST_F(AlliesTest, WhoSpeaksAndWhenNobodyDoes) {
    // The warrior speaks only when no zombie is hired.
    s.warrior_hired = 1;
    s.object_name[obj::kWarrior] = "Great warrior";
    t.rng.push({5});
    bodyguard_moods(t.game);
    EXPECT_EQ(said(), "The Great warrior frowns.\n");

    // A "hello" said earlier earns a smile whatever the roll, and is forgotten.
    t.con.clear_transcript();
    // The smile comes in addition to the remark for the roll, so the 5 still brings its frown
    // after it. The capital letter does no harm to the match.
    s.remembered_speech = "Hello";
    t.rng.push({5});
    bodyguard_moods(t.game);
    EXPECT_EQ(said(), "The Great warrior smiles.\nThe Great warrior frowns.\n");
    EXPECT_EQ(s.remembered_speech, "");

    // Gagged, on a turn of vague energy, or with no bodyguard: silence, and no draw.
    for (int what = 0; what < 3; ++what) {
        SCOPED_TRACE(what);
        SetUp();
        t.con.clear_transcript();
        s.warrior_hired = static_cast<int16_t>(what != 2);
        s.bodyguard_gag = static_cast<int16_t>(what == 0);
        s.vague_energy = static_cast<int16_t>(what == 1);
        t.rng.push({5});
        bodyguard_moods(t.game);
        EXPECT_EQ(said(), "");
        // The 5 is still waiting, so the checks come before the draw and a silent turn leaves
        // later rolls where they were.
        EXPECT_EQ(t.rng.left(), 1u);
    }

    // "silence" in room 10 places the gag.
    SetUp();
    s.current_room = kBodyguardRoom;
    EXPECT_EQ(silence_line(t.game), Flow::EndTurn);
    EXPECT_TRUE(says("Thor notes that a gag order has been placed on your bodyguard."));
    EXPECT_EQ(s.bodyguard_gag, 1);
}

// Covers refusal for poor health, a bout with the barbarian himself, one with Faldor in his place,
// and the places where the command does not apply.
TEST_F(AlliesTest, TrainingBouts) {
    creature(obj::kBarbarian, "barbarian", 1000, 12, 200, 300, kTrainingRoom);
    s.current_room = kTrainingRoom;

    // Not healed enough.
    s.hit_points = 149;
    EXPECT_EQ(train_line(t.game), Flow::EndTurn);
    EXPECT_EQ(said(), "The Barbarian frowns. 'Come back when you are fully healed!'\n");

    // Against the barbarian: straight into the rounds; the player gets away.
    s.hit_points = 150;
    t.con.clear_transcript();
    t.rng.push({1, 1, 1, 1, 1, 1, 1, 1});
    t.con.feed("fr");
    EXPECT_EQ(train_line(t.game), Flow::EndTurn);
    EXPECT_TRUE(says("The Barbarian says 'Prepare to fight warrior!'\n")) << said();
    EXPECT_TRUE(says("[(F)ight/(C)ast/(R)un/(A)uto]: Fight\n"));
    EXPECT_EQ(s.opponent, obj::kBarbarian);

    // With Faldor here he is the opponent: he stops following, is worth 2500 and, beaten,
    // waits in room 2.
    SetUp();
    // SetUp creates only the bandit, so the barbarian has to be set up anew before each bout.
    creature(obj::kBarbarian, "barbarian", 1000, 12, 200, 300, kTrainingRoom);
    s.current_room = kTrainingRoom;
    s.object_name[obj::kFaldor] = "Faldor";
    s.object_location[obj::kFaldor] = kTrainingRoom;
    s.faldor_following = 1;
    s.object_experience[obj::kFaldor] = 0;
    // Taken after SetUp and before the bout, because the test checks the gain and not a fixed sum.
    const int32_t gold = s.gold;
    t.con.clear_transcript();
    t.con.feed("d");
    EXPECT_EQ(train_line(t.game), Flow::EndTurn);
    EXPECT_TRUE(says("The Barbarian says 'Let's see how you fare against...Faldor!\n")) << said();
    // As the opponent he must not also strike as an ally, which is why he has to stop following
    // before the rounds begin.
    EXPECT_FALSE(says("Faldor attacks:"));
    EXPECT_EQ(s.faldor_following, 0);
    EXPECT_EQ(s.object_value[obj::kFaldor], 2500);
    EXPECT_TRUE(says("2500 gold coins")) << said();
    // At least 2500 more: the check leaves room for other gold won in the same bout.
    EXPECT_GE(s.gold, gold + 2500);
    EXPECT_EQ(s.object_location[obj::kFaldor], 2);

    // Elsewhere, or with the barbarian gone, "train" goes on down the chain.
    SetUp();
    EXPECT_EQ(train_line(t.game), Flow::Next);
    s.current_room = kTrainingRoom;
    // The room is right this time, so only the barbarian's death can make the command pass on.
    s.object_location[obj::kBarbarian] = loc::kDead;
    EXPECT_EQ(train_line(t.game), Flow::Next);
}

// The same call is made twice, with the barbarian alive and then dead. Only his death ends the
// hire; merely being in another room than the player does not.
TEST_F(AlliesTest, ASlainBarbarianFollowsNoMore) {
    s.barbarian_hired = 1;
    s.object_location[obj::kBarbarian] = kTrainingRoom;
    barbarian_gone(t.game);
    EXPECT_EQ(s.barbarian_hired, 1);
    s.object_location[obj::kBarbarian] = loc::kDead;
    barbarian_gone(t.game);
    EXPECT_EQ(s.barbarian_hired, 0);
}

TEST_F(AlliesTest, ASteakBuysTheLeopard) {
    s.object_name[kSteak] = "steak";
    s.object_location[obj::kLeopard] = kRoom;
    s.object_location[kSteak] = loc::kCarried;
    s.carried_count = 3;
    // steak_line reads the command from the game state, so the test writes it there and needs no
    // run through the whole chain.
    s.command_line = "give steak to leopard";
    EXPECT_EQ(steak_line(t.game), Flow::EndTurn);
    EXPECT_EQ(said(), "You give the steak to leopard.\nThe leopard growls in contentment.\n");
    EXPECT_EQ(colour_of("growls"), 14);
    EXPECT_EQ(s.leopard_hired, 1);
    // The steak returns to the shop stock, and the count of carried things drops with it from 3 to
    // 2. Changing one without the other would leave the count wrong.
    EXPECT_EQ(s.object_location[kSteak], loc::kShopStock);
    EXPECT_EQ(s.carried_count, 2);

    // Without a steak the wolf is refused by name; the leopard line goes on down the chain.
    t.con.clear_transcript();
    // The first gift used up the steak, so from here on the player has none to give.
    s.object_location[obj::kWolf] = kRoom;
    s.command_line = "give steak to wolf";
    EXPECT_EQ(steak_line(t.game), Flow::EndTurn);
    EXPECT_EQ(said(), "You don't have the steak!\n");
    s.command_line = "give steak to leopard";
    EXPECT_EQ(steak_line(t.game), Flow::Next);
}
