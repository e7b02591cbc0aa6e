/*
 * Checks the two stores of wealth: the piggy bank, which swaps gold with the purse, and the
 * treasure room, which turns treasures into experience and gives them back on request. Tests walk
 * the player to the right room with go, type a line, and compare the reply with the purse, bank,
 * level and object locations. State carries on within a test, so later lines there depend on
 * earlier ones.
 */
#include <gtest/gtest.h>

#include "economy/vault.h"
#include "economy_fixture.h"

using namespace ostrel;

namespace {

struct Vault : ShopWorld {
    // The base class sets up its world first, so the values below have the last word. Experience
    // 1000 is the least that a deposit accepts; 999 is refused further down.
    void SetUp() override {
        ShopWorld::SetUp();
        go(kBank);
        t.s.experience = 1000;
        t.s.gold = 5000;
        t.s.level = 6;  // past THOR's pocket money for the poor
    }
};

}  // namespace

TEST_F(Vault, PiggyBankRoundTrip) {
    // No amount is given: the whole purse goes in, and withdrawl brings the whole balance back.
    line("deposit gold");
    EXPECT_TRUE(saw("You deposit 5000 gold coins in your piggy bank.")) << said();
    EXPECT_EQ(t.s.gold, 0);
    EXPECT_EQ(t.s.piggy_bank, 5000);
    line("balance");
    EXPECT_TRUE(saw("You have 5000 gold coins stored in your piggy bank."));
    t.s.gold = 0;
    line("withdrawl");
    EXPECT_TRUE(saw("Piggy bank: 5000 \nYou withdraw 5000 gold coins from your piggy bank.")) << said();
    EXPECT_EQ(t.s.gold, 5000);
    EXPECT_EQ(t.s.piggy_bank, 0);
    line("withdrawl");
    EXPECT_TRUE(saw("Sorry, you don't have any money!"));
}

TEST_F(Vault, DepositsNeedExperienceAndTheRoom) {
    t.s.experience = 999;
    line("deposit gold");
    EXPECT_TRUE(saw("THOR smacks your hands!\n'Nice try! It worked before, but not now!'"));
    EXPECT_EQ(t.s.piggy_bank, 0);
    // Now the experience is ample and only the place is wrong, so gold and bank must both stay as
    // they were.
    go(kField);
    t.s.experience = 5000;
    line("deposit gold");
    EXPECT_EQ(t.s.piggy_bank, 0);
    EXPECT_EQ(t.s.gold, 5000);
}

TEST_F(Vault, TheCapsKeepWhatDoesNotFit) {
    // The bank holds 5,000,000 at most: what does not fit stays in hand.
    t.s.piggy_bank = 4999000;
    line("deposit gold");
    // Room for 5000000 - 4999000 = 1000 is left, so 4000 of the 5000 coins stay in the purse.
    EXPECT_TRUE(saw("You deposit 1000 gold coins"));
    EXPECT_EQ(t.s.piggy_bank, 5000000);
    EXPECT_EQ(t.s.gold, 4000);
    // The purse holds 2,000,000,000 at most: what does not fit stays in the bank.
    t.s.gold = 1999999000;
    t.s.piggy_bank = 5000;
    line("withdrawl");
    // Only 2000000000 - 1999999000 = 1000 coins fit, which leaves 4000 of the 5000 in the bank.
    EXPECT_EQ(t.s.gold, 2000000000);
    EXPECT_EQ(t.s.piggy_bank, 4000);
    // A bank over its cap (from an old saved game) is brought down by the turn's caps.
    t.s.piggy_bank = 6000000;
    // The command has nothing to do with money; it only makes a turn pass so that the caps are
    // applied.
    line("toggle");
    EXPECT_EQ(t.s.piggy_bank, 5000000);
}

TEST_F(Vault, StoringTreasuresTurnsThemIntoExperience) {
    go(kTreasureRoom);
    name(35, "steak");
    name(10, "bottle");
    carry(35);
    carry(10);
    t.s.level_progress = 500;  // earned in fights since the last level
    t.s.experience = 0;
    line("store treasure");
    // The total includes the fighting progress: 350 + 500 for the treasures and 500 from
    // level_progress make 1350. Once counted, the progress goes back to 0, so it cannot be counted
    // twice.
    EXPECT_TRUE(saw("I'm checking your inventory for treasures...\n"
                    "Wolfsbane found. Worth 350 experience points.\n"
                    "Staff found. Worth 500 experience points.\n"
                    "Total experience gained: 1350 \n"
                    "You gained a level!\n"
                    "Treasure(s) stored. To retrieve them later, type 'reclaim'.\n"))
        << said();
    EXPECT_EQ(t.s.experience, 1350);
    EXPECT_EQ(t.s.level, 7);
    EXPECT_EQ(t.s.max_hit_points, 2030);
    EXPECT_EQ(t.s.max_magic_points, 2015);
    EXPECT_EQ(t.s.level_progress, 0);
    // This code marks a treasure as stored; the listing and reclaim below both find it there.
    EXPECT_EQ(at(35), loc::kNoFreePlace);
    EXPECT_EQ(t.s.carried_count, 0);

    line("treasures");
    EXPECT_TRUE(saw("The treasure bottle is stored here.\nThe treasure steak is stored here."));

    // Reclaiming must clear progress as well, so a new value is set here to make that visible.
    t.s.level_progress = 70;
    line("reclaim");
    EXPECT_TRUE(saw("Treasure bottle has been reclaimed.\nTreasure steak has been reclaimed.\n"
                    "Total experience points to level deducted: 0 "))
        << said();
    EXPECT_EQ(at(10), loc::kCarried);
    EXPECT_EQ(t.s.carried_count, 2);
    EXPECT_EQ(t.s.level_progress, 0);

    // A lesser treasure gains no level and still clears the progress.
    t.s.object_location[10] = t.s.object_location[35] = loc::kOutOfPlay;
    // The treasures were taken out of play by writing their locations, so the count has to be
    // corrected by hand.
    t.s.carried_count = 0;
    t.s.level = 2;
    name(25, "suit");
    carry(25);
    line("store treasure");
    EXPECT_TRUE(saw("Total experience gained: 75 \nTreasure(s) stored."));
    EXPECT_EQ(t.s.level, 2);
}

TEST_F(Vault, TheTreasureRoomElsewhere) {
    line("store treasure");
    EXPECT_TRUE(saw("You aren't in the treasure room!"));
    line("treasures");
    EXPECT_TRUE(saw("You aren't in the treasure room!"));
    go(kTreasureRoom);
    line("store treasure");
    // In the right room with nothing to hand in, the command still gives an answer.
    EXPECT_TRUE(saw("No treasures found."));
}
