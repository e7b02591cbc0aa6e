// The melee fight with scripted rolls: the player's and the creature's roll bands, the
// "kill" checks in their order, a whole fight to the creature's death, running away.
#include <gtest/gtest.h>

#include "combat/fight.h"
#include "game_fixture.h"
#include "shell/startup.h"
#include "world/objects.h"

using namespace ostrel;

namespace {

constexpr int kFightRoom = 5;
// Object numbers are indexes into the object_ arrays of the state, so a test gives an object its
// name, power and place by writing the same index in each array.
constexpr int kFightBandit = 52, kFightDagger = 13, kSpear = 23;

// Every test scripts both sides of a fight in advance: dice go to t.rng, keys to t.con. One call
// to kill_checks then plays the whole fight, and the test reads the state and the printed
// transcript afterwards. The scripts must match the order in which the fight draws, so one extra
// or missing roll shifts the meaning of all that follow.
struct CombatTest : ::testing::Test {
    TestGame t;
    // A reference into t, so t has to stay declared above it: members are initialised in the order
    // of declaration.
    GameState& s = t.s;

    // Also called by hand in the middle of tests to get a fresh fight. It resets the state but
    // clears neither the transcript nor rolls left in the script, so callers see to those
    // themselves.
    void SetUp() override {
        set_start_values(t.game);
        place_player(t, kFightRoom);
        s.faldor_following = 0;
        s.level = 1;
        s.skill_level = 1;
        s.max_hit_points = 10000;
        // High enough that no single blow kills: the hardest one scripted here, roll 20 from a
        // creature of power 10, takes 120 + 100 = 220.
        s.hit_points = 5000;
        s.magic_points = s.max_magic_points = 150;
        s.text_colour = 15;
        // With 1000 hit points the bandit outlives any one row of the roll table, whose hardest
        // blow does 195, so those fights have to be ended by running.
        creature(kFightBandit, "bandit", 1000, 10, 60, 35);
        s.object_name[kFightDagger] = "dagger";
        s.object_power[kFightDagger] = 3;
        s.object_location[kFightDagger] = loc::kWielded;
    }
    // Fills in the fields of a creature that the fight reads; the casts are there because the
    // arguments are plain ints. The default room puts it beside the player, without which the
    // fight is refused with "That monster isn't here!".
    void creature(int n, const char* name, int hp, int power, int value, int exp, int room = kFightRoom) {
        s.object_name[n] = name;
        s.object_hit_points[n] = static_cast<int16_t>(hp);
        s.object_power[n] = static_cast<int16_t>(power);
        s.object_value[n] = static_cast<int16_t>(value);
        s.object_experience[n] = static_cast<int16_t>(exp);
        s.object_location[n] = static_cast<int16_t>(room);
    }
    // One round's draws without allies: five ally rolls, the player's roll, the creature's.
    void round_rolls(int player, int creature_roll) { t.rng.push({1, 1, 1, 1, 1, player, creature_roll}); }
    // Keys are fed before the call because the fight reads them as it goes and returns only when
    // it is over. The string must therefore hold enough keys to reach an end: an escape or a
    // death.
    Flow fight(const std::string& keys, int opponent = kFightBandit) {
        t.con.feed(keys);
        return kill_checks(t.game, opponent);
    }
    std::string said() const { return t.con.text(); }
    // Finds the text anywhere in the transcript since it was last cleared. Two separate calls
    // prove nothing about order; to pin that down, put the lines in one string joined by their
    // line ends.
    bool says(const std::string& text) const { return said().find(text) != std::string::npos; }
};

}  // namespace

TEST_F(CombatTest, PlayerRollBands) {
    struct Case {
        int roll;
        const char* line;
        int damage;    // to the bandit (dagger power 3, level 1)
        int progress;  // level progress gained
    };
    // One roll stands for each band. The plain blows are multiples of weapon power times level,
    // here 3 x 1: glancing 1 time, solid 2, slash 5, THOR-LIKE 8, incredible 40 and crushing 65,
    // which gives 195. The 5 points of rolls 22 and 25 do not fit that pattern.
    const Case cases[] = {
        {2, "You miss.", 0, 0},
        {5, "You strike a glancing blow.", 3, 7},
        {9, "You land a solid blow!", 6, 12},
        {13, "WOW! You slashed bandit hard!", 15, 60},
        {17, "A THOR-LIKE blow! The bandit is crushed into pieces!", 24, 90},
        {20, "INCREDIBLE BLOW! The bandit is destroyed!", 120, 125},
        {21, "The bandit deflects your blow.", 0, 0},
        {22, "Your weapon dents bandit's armor", 5, 2},
        {23, "CRUSHING BLOW! The bandit is smashed into atoms!", 195, 500},
        {25, "You graze the skin of bandit!", 5, 0},
        {33, "The bandit dodges your attack.", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.roll);
        // The previous row left the bandit wounded, so each row starts from a full reset. The
        // transcript is cleared as well, or a line printed by an earlier row could satisfy this
        // one.
        SetUp();
        t.con.clear_transcript();
        // Starting from zero makes the value checked below exactly the progress gained by this one
        // blow.
        s.level_progress = 0;
        round_rolls(c.roll, 1);  // the bandit misses
        t.rng.push({1});         // then the player runs, and gets away
        // The "f" plays one round on the seven scripted rolls, and the "r" spends the eighth on
        // the escape.
        EXPECT_EQ(fight("fr"), Flow::EndTurn);
        EXPECT_TRUE(says(std::string("You attack:\n") + c.line)) << said();
        EXPECT_EQ(s.object_hit_points[kFightBandit], 1000 - c.damage);
        EXPECT_EQ(s.level_progress, c.progress);
        EXPECT_TRUE(says("You escape with ease..."));
    }
}

TEST_F(CombatTest, CreatureRollBandsAgainstArmour) {
    struct Case {
        int roll;
        const char* line;
        int hit_points;  // from 5000; bandit power S = 10, armour class A = 5
        int wear;
    };
    // Except for the glancing blow, armour gives its class of 5 back from each hit. Roll 9 costs
    // 60 + 28 - 5 = 83 and leaves 4917; roll 20 costs 120 + 100 - 5 = 215 and leaves 4785. A
    // deflected blow costs nothing, but it wears the armour by 1, and a dent by 2.
    const Case cases[] = {
        {2, "The bandit misses.", 5000, 0},
        {5, "The bandit strikes a glancing blow!", 5000 - 30 - 5, 0},
        {9, "The bandit lands a solid blow!", 5000 - 60 - 28 + 5, 0},
        {13, "WOW! The bandit slashed you hard!", 5000 - 80 - 45 + 5, 0},
        {17, "The bandit strikes a THOR-LIKE blow!", 5000 - 100 - 60 + 5, 0},
        {20, "The bandit destroys you with an INCREDIBLE BLOW!", 5000 - 120 - 100 + 5, 0},
        {21, "You deflect its blow.", 5000, 1},
        {22, "Your armor dents.", 4999, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.roll);
        SetUp();
        t.con.clear_transcript();
        s.armour_class = 5;
        s.armour_wear_counter = 0;
        // The player's roll of 1 is a miss, so the bandit is untouched and only its own blow
        // changes the state.
        round_rolls(1, c.roll);
        t.rng.push({1});
        EXPECT_EQ(fight("fr"), Flow::EndTurn);
        EXPECT_TRUE(says(std::string("The bandit attacks:\n") + c.line)) << said();
        EXPECT_EQ(s.hit_points, c.hit_points);
        EXPECT_EQ(s.armour_wear_counter, c.wear);
    }
}

TEST_F(CombatTest, AutoFightRunsUntilAHardBlowStopsIt) {
    s.auto_fight = 1;
    round_rolls(1, 9);
    round_rolls(1, 17);  // THOR-LIKE: auto fight off, the next round asks
    t.rng.push({1});
    // A single key is enough to prove the point: the first round must leave it unread, since it is
    // the "r" that answers the prompt after auto fight has gone off.
    EXPECT_EQ(fight("r"), Flow::EndTurn);
    EXPECT_TRUE(says("[(F)ight/(C)ast/(R)un/(A)uto]: Auto\n"));
    EXPECT_TRUE(says("[(F)ight/(C)ast/(R)un/(A)uto]: Run\n"));
    EXPECT_EQ(s.auto_fight, 0);
}

TEST_F(CombatTest, KillChecksInTheirOrder) {
    struct Case {
        const char* what;
        int opponent;
        bool by_faldor;
        // A plain function pointer, so the lambdas in the table cannot capture anything. It runs
        // last, after SetUp and the names, so that its changes stand.
        void (*setup)(GameState&);
        const char* first_line;
    };
    // Each row trips one check, and the rows also show which check comes first. Object 8 is no
    // creature, yet without the skill the answer is about the skill; with it, the same object
    // gives "You can't kill that!".
    const Case cases[] = {
        {"no skill beats everything", 8, false, [](GameState& s) { s.skill_level = 0; },
         "You haven't learned the Fighting skill yet!"},
        {"the sentry shields 151", 151, false,
         [](GameState& s) {
             s.object_location[151] = kFightRoom;
             // The sentry, 155, has to be in the room too: he is the one who steps in front of
             // 151.
             s.object_location[155] = kFightRoom;
         },
         "The roman sentry steps in front!"},
        {"not a creature", 8, false, [](GameState&) {}, "You can't kill that!"},
        {"not a creature, by Faldor", 8, true, [](GameState&) {}, "Faldor complains, 'But I can't kill that,Tester!'"},
        {"Faldor will not fight himself", obj::kFaldor, true, [](GameState&) {},
         "Faldor complains, 'But I can't kill that,Tester!'"},
        {"not here", kFightBandit, false, [](GameState& s) { s.object_location[kFightBandit] = 6; }, "That monster isn't here!"},
        {"not here, by Faldor", kFightBandit, true, [](GameState& s) { s.object_location[kFightBandit] = 6; },
         "Faldor scratches his head. 'But that monster isn't around!'"},
        {"too tough for Faldor", kFightBandit, true, [](GameState&) {},
         "Faldor says, 'But bandit's too tough for me! I need your help!'"},
        {"a friend", 42, false, [](GameState& s) { s.object_location[42] = kFightRoom; },
         "You sense a friendly aura about warrior and back off!"},
        {"Faldor is a friend too", obj::kFaldor, false, [](GameState& s) { s.object_location[obj::kFaldor] = kFightRoom; },
         "You sense a friendly aura about Faldor and back off!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        t.con.clear_transcript();
        s.object_name[42] = "warrior";
        s.object_name[obj::kFaldor] = "Faldor";
        s.object_name[151] = "centurion";
        c.setup(s);
        const int16_t hp = s.object_hit_points[kFightBandit];
        EXPECT_EQ(kill_checks(t.game, c.opponent, c.by_faldor), Flow::EndTurn);
        // Compares the whole transcript, not a part of it, so a fight prompt or a second refusal
        // after the first line would fail the row.
        EXPECT_EQ(said(), std::string(c.first_line) + "\n");
        EXPECT_EQ(s.turn_handled, 1);
        EXPECT_EQ(s.object_hit_points[kFightBandit], hp);
    }
}

// The same request for the bandit, number 52, is refused as too tough for Faldor. For 152 the
// prompt appears instead and the player does the fighting.
TEST_F(CombatTest, ABeastAbove150FightsEvenWhenFaldorIsAsked) {
    creature(152, "sentry", 1000, 3, 0, 0);
    round_rolls(1, 1);
    t.rng.push({1});
    t.con.feed("fr");
    EXPECT_EQ(kill_checks(t.game, 152, true), Flow::EndTurn);
    EXPECT_TRUE(says("[(F)ight/(C)ast/(R)un/(A)uto]: Fight\n"));
}

// Faldor settles this alone: no keys and no rolls are scripted. The Hobbit's 60 hit points are
// within his reach, where the bandit's 1000 are not.
TEST_F(CombatTest, FaldorDispatchesAWeakCreatureAndThePlayerIsPaid) {
    creature(47, "Hobbit", 60, 1, 25, 15);
    // The opening gold comes from the start values, so the test remembers it and checks only the
    // difference.
    const int32_t gold = s.gold;
    EXPECT_EQ(kill_checks(t.game, 47, true), Flow::EndTurn);
    EXPECT_TRUE(says("Faldor attacks Hobbit and dispatches him!\nThe Hobbit died.\n"));
    EXPECT_TRUE(says("You gain 15 experience points and 25 gold coins."));
    EXPECT_EQ(s.gold, gold + 25);
    EXPECT_EQ(s.object_location[47], loc::kDead);
}

TEST_F(CombatTest, AWholeFightToTheDeathWithLootAwardAndLevel) {
    s.object_hit_points[kFightBandit] = 20;
    s.object_name[kSpear] = "spear";
    // An object carried by a creature has the carrier base plus the creature's number as its
    // location. When the bandit dies, the spear must move from there to the room.
    s.object_location[kSpear] = loc::kCarrierBase + kFightBandit;
    // The two blows add 60 and 12, bringing this to 592 by the killing blow. The level is gained
    // after the death, and the progress then starts again from 0.
    s.level_progress = 520;
    s.clock = 40;
    const int32_t gold = s.gold;
    round_rolls(13, 9);  // 15 damage; the bandit lands a solid blow
    // Only six rolls, because the bandit dies from the player's blow (20 - 15 - 6 is below zero)
    // and never strikes back. The check for an empty script at the end would catch a roll too many
    // here.
    t.rng.push({1, 1, 1, 1, 1, 9});  // 6 damage: dead
    EXPECT_EQ(fight("xff"), Flow::EndTurn);  // "x" only repeats the prompt
    EXPECT_TRUE(says("[(F)ight/(C)ast/(R)un/(A)uto]: \n[(F)ight/(C)ast/(R)un/(A)uto]: Fight\n"));
    EXPECT_TRUE(says("You fight with the dagger.\nYou attack:\nWOW! You slashed bandit hard!\n"));
    // The solid blow costs 60 + 28 = 88 of 5000 hit points with no armour to soften it, and the
    // bandit has 20 - 15 = 5 left.
    EXPECT_TRUE(says("Your (HP): 4912/ 10000\nYour (MP): 150/ 150\nbandit (HP): 5\n")) << said();
    EXPECT_TRUE(says("You land a solid blow!\nThe bandit died.\nYou gain 35 experience points and 60 gold coins.\n"
                     "You find spear on it!\nYou gained a level!\nThor rewards you a generous sum of 240 gold!\n"))
        << said();
    EXPECT_EQ(s.object_location[kFightBandit], loc::kDead);
    EXPECT_EQ(s.object_location[kSpear], kFightRoom);
    // 60 is the bandit's own value, 240 the reward for the new level.
    EXPECT_EQ(s.gold, gold + 60 + 240);
    EXPECT_EQ(s.experience, 35);
    EXPECT_EQ(s.level, 2);
    EXPECT_EQ(s.level_progress, 0);
    EXPECT_EQ(s.clock, 20);
    EXPECT_EQ(s.kills, 1);
    EXPECT_EQ(s.kills_this_run, 1);
    EXPECT_EQ(s.kill_history[kFightBandit], 1);
    EXPECT_EQ(s.last_opponent, kFightBandit);
    EXPECT_EQ(s.last_victory, kFightBandit);
    EXPECT_EQ(s.sound_file, "mon.mp3");
    EXPECT_EQ(t.rng.left(), 0u);
}

TEST_F(CombatTest, RunningAway) {
    // A failed escape lets the creature strike at once; the next try gets away.
    t.rng.push({3, 9, 2});
    // The three rolls are a failed escape (3), the bandit's solid blow (9) and a successful escape
    // (2). Running draws no ally rolls, unlike a round of fighting.
    EXPECT_EQ(fight("rr"), Flow::EndTurn);
    EXPECT_TRUE(says("Run\nEscape failed...\nThe bandit attacks:\nThe bandit lands a solid blow!\n"));
    EXPECT_TRUE(says("Run\nYou escape with ease...\n"));
    EXPECT_EQ(s.hit_points, 5000 - 60 - 28);
    EXPECT_EQ(s.object_location[kFightBandit], kFightRoom);

    // With the flee skill the way out is bought with the creature's hit points in gold,
    // even into debt until the next turn.
    SetUp();
    s.flee_skill = 1;
    s.gold = 300;
    // No roll is scripted this time: with the skill the first "r" succeeds, and the price of 1000
    // leaves 300 - 1000 = -700 gold.
    EXPECT_EQ(fight("r"), Flow::EndTurn);
    EXPECT_TRUE(says("You escape using 'flee'..."));
    EXPECT_EQ(s.gold, 300 - 1000);
}

TEST_F(CombatTest, APlayerBelowOneHitPointDiesAfterTheRound) {
    s.hit_points = 50;
    round_rolls(1, 20);
    // One key only, as the death must end the fight before another prompt. The result is Death
    // instead of EndTurn, which is how the caller learns of it.
    EXPECT_EQ(fight("f"), Flow::Death);
    EXPECT_TRUE(says("The bandit destroys you with an INCREDIBLE BLOW!\nYou die...\n\n"));
}

TEST_F(CombatTest, BroadswordRestartsOnceWithAnIncredibleBlow) {
    // Takes the dagger out of the player's hand, so that the weapon set up below is the only one
    // wielded.
    s.object_location[kFightDagger] = 998;
    s.object_name[17] = "BROADSWORD";
    s.object_power[17] = 2;
    s.object_location[17] = loc::kWielded;
    // A roll of 33 is normally a dodge. Here it sets off the glow, and the blow that follows does
    // 40 times the power of 2, which is 80.
    round_rolls(33, 1);
    t.rng.push({1});
    EXPECT_EQ(fight("fr"), Flow::EndTurn);
    EXPECT_TRUE(says("Your BROADSWORD glows!\nYou attack:\nINCREDIBLE BLOW! The bandit is destroyed!\n"));
    EXPECT_EQ(s.object_hit_points[kFightBandit], 1000 - 80);
}

TEST_F(CombatTest, SlayerPoundsToZeroYetReportsADodgeAndTheCreatureStillDies) {
    s.object_location[kFightDagger] = 998;
    s.object_name[19] = "SLAYER";
    s.object_power[19] = 16;
    s.object_location[19] = loc::kWielded;
    round_rolls(30, 1);
    // There is no "r" and no escape roll, so the fight can end only through the creature's death,
    // in spite of the dodge that is reported.
    EXPECT_EQ(fight("f"), Flow::EndTurn);
    EXPECT_TRUE(says("Your SLAYER vibrates with a low hum!\nThe bandit is pounded into submission!\n"
                     "The bandit dodges your attack.\nThe bandit died.\n"));
}

TEST_F(CombatTest, SoulDrawingLeavesThePlayerDumbfoundedUntilAHighRoll) {
    creature(74, "fireking", 1000, 5, 0, 0);
    // The first roll still lands a solid blow for 6. In the next round a 10 would do so again, but
    // the spell swallows it; the 19 breaks the spell and strikes at once for 24, so the total is
    // 30.
    round_rolls(9, 15);  // the soul is drawn
    round_rolls(10, 1);  // staring: no blow, the creature attacks at once
    round_rolls(19, 1);  // free again
    t.rng.push({1});
    EXPECT_EQ(fight("fffr", 74), Flow::EndTurn);
    EXPECT_TRUE(says("The fireking raises his fist and draws your soul from your body!"));
    EXPECT_TRUE(says("You attack:\nYou stare dumbfounded!\nThe fireking attacks:"));
    EXPECT_EQ(s.dumbfounded, 0);
    EXPECT_EQ(s.object_hit_points[74], 1000 - 6 - 24);
}

TEST_F(CombatTest, TheDemonCursesTheWeaponAndLeavesItsNote) {
    creature(obj::kDemon, "demon", 1000, 5, 0, 0);
    // The creature's 11 triggers its special attack. The vampire test uses the same roll with
    // another opponent and gets another effect, so the opponent decides which one it is.
    round_rolls(1, 11);
    t.rng.push({1});
    EXPECT_EQ(fight("fr", obj::kDemon), Flow::EndTurn);
    EXPECT_TRUE(says("The demon utters 'Cursum Armas!'\nYour weapon vibrates oddly!\n"));
    EXPECT_EQ(s.object_location[kFightDagger], loc::kWieldedCursed);
    EXPECT_EQ(s.object_power[kFightDagger], 0);
    // The curse sets the weapon's power to 0 but keeps the old value of 3 here, and the same 3 is
    // the first line of the note.
    EXPECT_EQ(s.cursed_weapon_power, 3);
    // The lookup throws if the file was never written, which fails the test by itself.
    const std::string& note = t.files.files.at("weap.dat");
    EXPECT_EQ(note.substr(0, 5), " 3 \r\n");
    EXPECT_NE(note.find(" 0 \r\n"), std::string::npos);
}

TEST_F(CombatTest, TheVampiresGazeTakesAllEquipment) {
    creature(obj::kVampire, "vampire", 1000, 5, 0, 0);
    s.object_location[20] = loc::kWorn;
    s.object_location[9] = loc::kInBag;
    s.armour_class = 4;
    // Matches the three objects held in three different ways: wielded, worn and in the bag. All
    // three must go, and the count must come down to 0 with them.
    s.carried_count = 3;
    round_rolls(1, 11);
    t.rng.push({1});
    EXPECT_EQ(fight("fr", obj::kVampire), Flow::EndTurn);
    for (int n : {kFightDagger, 20, 9}) EXPECT_EQ(s.object_location[n], loc::kShopStock) << n;
    EXPECT_EQ(s.carried_count, 0);
    EXPECT_EQ(s.armour_class, 0);
}

TEST_F(CombatTest, TheLastOpponentRecoversAHitPointEachTurn) {
    s.last_opponent = kFightBandit;
    s.object_hit_points[kFightBandit] = 7;
    last_foe_recovers(t.game);
    EXPECT_EQ(s.object_hit_points[kFightBandit], 8);
}

TEST_F(CombatTest, CapitalKeysOnlyRepeatThePrompt) {
    // One roll is enough, since the capital "F" starts no round and the capital "R" tries no
    // escape.
    t.rng.push({1});
    EXPECT_EQ(fight("FRr"), Flow::EndTurn);
    EXPECT_TRUE(says("[(F)ight/(C)ast/(R)un/(A)uto]: \n[(F)ight/(C)ast/(R)un/(A)uto]: \n"
                     "[(F)ight/(C)ast/(R)un/(A)uto]: Run\n"));
}

// Faldor taking a blow he cannot bear falls with his farewell, stops following and rises
// again in the square before the Crooked Lantern.
TEST_F(CombatTest, FaldorFallingInAFightIsAnnouncedAndRisesInTheSquare) {
    s.object_location[obj::kFaldor] = kFightRoom;
    s.faldor_following = 1;
    // Far less than the bandit's blow on a 20 takes, 120 + 100 = 220, so stepping in front of the
    // player is certain to kill him.
    s.object_hit_points[obj::kFaldor] = 50;
    // With Faldor following, the round takes nine rolls instead of seven; the extra two come
    // between the allies' rolls and the player's.
    t.rng.push({1, 1, 1, 1, 1, 1, 42, 2, 20});  // allies, Faldor misses, the player misses, the bandit hits hard
    t.rng.push({1});                              // then the player runs and gets away
    EXPECT_EQ(fight("fr"), Flow::EndTurn);
    EXPECT_TRUE(says("But Faldor valiantly steps in front, absorbing the brunt of the blow!\n")) << said();
    EXPECT_TRUE(says("Oh horrors! Faldor has died!\nGhost of Faldor says, 'I'll be back, don't worry Tester!'\n"))
        << said();
    EXPECT_EQ(s.faldor_following, 0);
    EXPECT_EQ(s.object_location[obj::kFaldor], 2);
}
