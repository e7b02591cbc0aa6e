/*
 * Checks buying, running a tab and drinking by their effect on gold, points and supplies. The
 * fixture puts the player in the tavern with known amounts. line("list", key) plays a turn with
 * the key as the answer to the menu, while verb and direct calls reach the drinking code without
 * it. State carries over between the steps of a test, so a later expectation builds on the earlier
 * ones unless the value is set again.
 */
#include <gtest/gtest.h>

#include "economy/tavern.h"
#include "economy_fixture.h"
#include "persist/character_files.h"

using namespace ostrel;

namespace {

// Gives the tests one starting point. Table loops call SetUp again for each row, so that no row
// inherits the gold or points the previous one left.
struct Tavern : ShopWorld {
    void SetUp() override {
        // The base set-up has to run first, since the lines below replace amounts in the state it
        // prepares.
        ShopWorld::SetUp();
        go(kTavern);
        t.s.hit_points = 10;
        t.s.magic_points = 10;
        t.s.food_units = 100;  // 98 once the turn has begun
        t.s.water_units = 100;
        t.s.gold = 5000;
    }
};

}  // namespace

TEST_F(Tavern, EveryDrinkGivesWhatTheMenuSaysForWhatItCosts) {
    struct Case {
        const char* key;
        const char* bought;
        // Price is what leaves the purse, but the other three are totals after the turn, not
        // gains. Gin and Tonic gives 20 and 5, so 10 becomes 30 hit points and 15 magic points.
        // Food and Water adds 800 to the 98 left once the turn has begun, which makes 898.
        int price, hp, mp, food_water;
        // Defaults to 0, so a row names it only when the purchase raises strength, as the chewing
        // gum does.
        int power_up = 0;
    };
    const Case cases[] = {
        {"1", "You purchase a Gin and Tonic.", 25, 30, 15, 98},
        {"2", "You purchase a Vodka Lovers.", 75, 55, 30, 98},
        {"3", "You purchase a Wizard's Potion.", 275, 85, 50, 98},
        {"4", "You purchase a Drunk's delight.", 575, 260, 110, 98},
        {"5", "You purchase a Nirvana Trip.", 700, 510, 260, 98},
        {"6", "You purchase a Rum Revival.", 1200, 760, 510, 98},
        {"7", "You purchase a Blue Elixir.", 1500, 910, 610, 98},
        {"8", "You purchase some Food and Water.", 300, 10, 10, 898},
        {"r", "You purchase a Root Beer.", 850, 310, 160, 398},
        {"s", "A sacred flute begins to play...\nYou are well in spirit.", 350, 2000, 10, 298},
        {"g", "You purchase a stick of chewing gum.\nStrength increased momentarily by 1.", 500, 10, 10, 98, 1},
    };
    for (const Case& c : cases) {
        SetUp();
        line("list", c.key);
        EXPECT_TRUE(saw(std::string(c.bought) + "\nThe bartender says 'Thanks for your business.'")) << c.key << said();
        EXPECT_EQ(t.s.gold, 5000 - c.price) << c.key;
        EXPECT_EQ(t.s.hit_points, c.hp) << c.key;
        EXPECT_EQ(t.s.magic_points, c.mp) << c.key;
        EXPECT_EQ(t.s.food_units, c.food_water) << c.key;
        EXPECT_EQ(t.s.water_units, c.food_water) << c.key;
        EXPECT_EQ(t.s.power_up_bonus, c.power_up) << c.key;
    }
}

// The advertised amounts must agree with the totals in the purchase table: Vodka Lovers promises
// 45 and 20, and there 10 and 10 become 55 and 30. Answering "0" prints the whole menu without a
// sale, so the gold stays at 5000.
TEST_F(Tavern, TheMenuAdvertisesWhatTheDrinksDo) {
    line("list", "0");
    EXPECT_TRUE(saw("(2) Vodka Lovers    (+45 hp,+20 mp)          75\n")) << said();
    EXPECT_TRUE(saw("(8) Food/Water      (800 moves)             300\n"));
    EXPECT_TRUE(saw("(1) Gin and Tonic   (+20 hp,+ 5 mp)          25\n"));
    EXPECT_TRUE(saw("(f) Reimburse Tab   (Faldor)             Varies\n"));
    EXPECT_EQ(colour_of("+"), 13);
    EXPECT_EQ(colour_of("hp"), 7);
    EXPECT_EQ(colour_of(" Rum Revival     "), 13);
    EXPECT_TRUE(saw("Gold: 5000 \n"));
    EXPECT_TRUE(saw("Enter selection (1-9), or 0 for no sale: 0 \n"));
    EXPECT_TRUE(saw("The Bartender says 'I see, that's how it is, huh?'"));
    EXPECT_EQ(t.s.gold, 5000);
}

// Blue Elixir gives 900 hit points, so 1990 would become 2890 and is cut to 2000. The magic points
// still rise by the full 600, from 10 to 610.
TEST_F(Tavern, HighHitPointsStopAtTheMaximum) {
    t.s.hit_points = 1990;
    line("list", "7");
    EXPECT_EQ(t.s.hit_points, 2000);
    EXPECT_EQ(t.s.magic_points, 610);
}

TEST_F(Tavern, NoCreditUnlessThereAreSavings) {
    struct Case { const char* key; int gold, bank, gold_after; const char* answer; };
    // The rows sit on both sides of two limits. Savings of 999 do not protect the purse but 1000
    // do, and 24 gold is one short of a Gin and Tonic while 25 buys it and leaves nothing. A
    // player who is short but has savings is refused and keeps his gold. An unknown key counts as
    // no sale.
    const Case cases[] = {
        {"9", 500, 0, 0, "He frowns:'Trying to cheat me?'\nThe bartender takes away all your money!"},
        {"9", 500, 999, 0, "He frowns:'Trying to cheat me?'"},
        {"9", 500, 1000, 500, "The bartender says 'Sorry, I cannot run a tab for you.'\n"
                             "'My policy is simple: No credit allowed even if its good.'"},
        {"1", 24, 0, 0, "He frowns:'Trying to cheat me?'"},
        {"1", 25, 0, 0, "You purchase a Gin and Tonic."},
        {"7", 1499, 5000, 1499, "'Sorry, I cannot run a tab for you.'"},
        {"x", 500, 0, 500, "'I see, that's how it is, huh?'"},
    };
    for (const Case& c : cases) {
        SetUp();
        t.s.gold = c.gold;
        t.s.piggy_bank = c.bank;
        line("list", c.key);
        EXPECT_TRUE(saw(c.answer)) << c.key << " with " << c.gold << ":\n" << said();
        EXPECT_EQ(t.s.gold, c.gold_after) << c.key << " with " << c.gold;
    }
}

// Uses "0" to show that the visit itself clears the count, with no purchase needed.
TEST_F(Tavern, VisitingTheMenuResetsTheKillsThisRun) {
    t.s.kills_this_run = 7;
    line("list", "0");
    EXPECT_EQ(t.s.kills_this_run, 0);
}

TEST_F(Tavern, ClosedOrNoBartender) {
    t.s.bar_closed_flag = 1;
    // No key is given, because a closed bar answers before the menu asks for one.
    line("list");
    EXPECT_TRUE(saw("The bar is closed for the evening.\nIt will open for business shortly.")) << said();
    EXPECT_EQ(t.s.gold, 5000);
    t.s.bar_closed_flag = 0;
    t.s.object_location[obj::kBartender] = 146;
    go(146);  // he greets here, but serves only in the tavern proper
    line("list", "1");
    EXPECT_TRUE(saw("'Here is what we have on tap:'\nYou are not in the shop or tavern!")) << said();
    EXPECT_EQ(t.s.gold, 5000);
}

TEST_F(Tavern, FaldorDrinksOnHisTab) {
    faldor_here();
    t.s.object_hit_points[obj::kFaldor] = 3;
    // Faldor's round restores him from 3 to the number stored in this file. The blanks and the
    // line ending around 250 have to be tolerated when it is read.
    t.files.files[character_file("Tester", ext::kFaldorHitPoints)] = " 250 \r\n";
    line("list", "1");
    EXPECT_TRUE(saw("Faldor purchases a Nirvana Trip, plus food and water.")) << said();
    EXPECT_EQ(t.s.object_hit_points[obj::kFaldor], 250);
    // The player pays 25 for his own drink, while Faldor's round puts 330 on the tab and adds 150
    // to the player's food.
    EXPECT_EQ(t.s.faldor_tab, 330);
    EXPECT_EQ(t.s.food_units, 98 + 150);
    // The menu is printed before his round is added, so it still shows an empty tab.
    EXPECT_TRUE(saw("Faldor's Tab: 0 "));

    // Settling the tab leaves his round for the next visit.
    line("list", "f");
    EXPECT_TRUE(saw(" f\nYou have now reimbursed Faldor's tab.\nThe bartender says 'Thanks for your business.'"))
        << said();
    EXPECT_EQ(t.s.faldor_tab, 0);
    // The gold carries over from the first visit: 5000 less 25 for the drink and 330 for the tab.
    EXPECT_EQ(t.s.gold, 5000 - 25 - 330);

    // Even a visit that buys nothing adds his round.
    line("list", "0");
    EXPECT_EQ(t.s.faldor_tab, 0);  // "0" ends before his round
    line("list", "9");
    EXPECT_EQ(t.s.faldor_tab, 330);
}

// Three outcomes, by the size of the tab and the gold at hand: the tab is collected, both are put
// out, or Faldor alone is.
TEST_F(Tavern, ABigTabIsCollectedOrBothAreThrownOut) {
    faldor_here();
    t.s.faldor_tab = 900;
    t.s.gold = 3000;
    line("list", "1");  // 900 + 330 passes 1000: he collects
    EXPECT_TRUE(saw("The bartender stops Faldor. 'Trying to overrun your tab, eh wiseguy?'")) << said();
    EXPECT_TRUE(saw("The bartender takes the tab from you!"));
    EXPECT_EQ(t.s.faldor_tab, 0);
    // The drink is paid first, and the 2975 left covers the whole tab of 900 + 330 = 1230.
    EXPECT_EQ(t.s.gold, 3000 - 25 - 1230);

    t.s.faldor_tab = 900;
    // After the drink 475 is left, less than the 1230 owed, so both land in the room after the
    // tavern.
    t.s.gold = 500;
    line("list", "1");
    EXPECT_TRUE(saw("'Neither of you can pay for this! Out of my bar, jokers!'")) << said();
    EXPECT_EQ(t.s.current_room, kTavern + 1);
    EXPECT_EQ(at(obj::kFaldor), kTavern + 1);

    // The previous step moved both of them out, so they must be brought back before the next
    // visit.
    go(kTavern);
    faldor_here();
    // A tab this large gets Faldor thrown out even on "0", which otherwise ends before his round.
    // He also stops following.
    t.s.faldor_tab = 10001;
    line("list", "0");
    EXPECT_TRUE(saw("The bartender grabs Faldor and throws him out of the bar!"));
    EXPECT_EQ(at(obj::kFaldor), kTavern + 1);
    EXPECT_EQ(t.s.faldor_following, 0);
}

// What the bartender takes comes off the tab: gold and tab together lose nothing.
TEST_F(Tavern, PayingATabOneCannotAffordTakesTheRestOffTheTab) {
    t.s.faldor_tab = 800;
    t.s.gold = 300;
    line("list", "f");
    EXPECT_TRUE(saw("The Bartender frowns.\n'You don't have enough money!\nHe takes the rest from you!")) << said();
    EXPECT_EQ(t.s.gold, 0);
    // The 300 gold comes off the 800 owed, leaving 500.
    EXPECT_EQ(t.s.faldor_tab, 500);
}

TEST_F(Tavern, DrinkingWhatOneCarries) {
    struct Case { int object; int water_before; const char* answer; int hp_after; };
    const Case cases[] = {
        {10, 0, "You drink the water and feel better.", 2000},
        {10, 5, "Nothing happens.", 10},  // the bottle only helps when the water is gone
        {32, 100, "You drink from the vial...your wounds are healed.", 2000},
        {212, 100, "You drink from the vinegar...\nIt has a funny taste, but ok.", 2000},
        {9, 100, "Nothing happens.", 10},
    };
    for (const Case& c : cases) {
        SetUp();
        carry(c.object);
        t.s.water_units = static_cast<int16_t>(c.water_before);
        verb(drink_verb, c.object);
        EXPECT_EQ(said(), std::string(c.answer) + "\n") << c.object;
        EXPECT_EQ(t.s.hit_points, c.hp_after) << c.object;
        // The turn counts as handled even when nothing happens.
        EXPECT_EQ(t.s.turn_handled, 1);
    }
    t.s.carried_count = 0;
    carry(32);
    verb(drink_verb, 32);
    // A drunk vial leaves the player for location 99 and no longer counts as carried.
    EXPECT_EQ(at(32), 99);
    EXPECT_EQ(t.s.carried_count, 0);

    carry(10);
    t.s.water_units = 0;
    verb(drink_verb, 10);
    // Drinking the bottle with no water left sets the supply to 1 and changes its description to
    // an empty bottle.
    EXPECT_EQ(t.s.water_units, 1);
    EXPECT_EQ(t.s.object_description[10], "An empty bottle.");

    t.s.object_location[9] = kTavern;
    verb(drink_verb, 9);
    EXPECT_EQ(said(), "You aren't carrying that to drink!\n");

    carry(150);
    // This drink kills: hit points drop to 0 and the caller learns of it through Flow::Death.
    EXPECT_EQ(verb(drink_verb, 150), Flow::Death);
    EXPECT_EQ(t.s.hit_points, 0);
    EXPECT_EQ(said(), "You mistakenly burn your stomach!\n");

    // With Faldor addressed, the command is refused in his words. drink_verb is called directly
    // here, so the matched object and a clean transcript are set by hand.
    t.s.faldor_addressed = 1;
    t.s.hit_points = 10;
    t.s.matched_object = 10;
    t.con.clear_transcript();
    drink_verb(t.game);
    EXPECT_EQ(said(), "Faldor complains, 'But I lack agility,Tester!'\n");
}

TEST_F(Tavern, TheWellOfRoom775) {
    go(775);
    // The pushed number decides the drink: 3 heals fully and 2 kills. In room 776 none is pushed,
    // and the call simply passes on with Flow::Next.
    t.rng.push({3});
    EXPECT_EQ(well_water_line(t.game), Flow::EndTurn);
    EXPECT_EQ(t.s.hit_points, 2000);
    t.rng.push({2});
    t.con.clear_transcript();
    EXPECT_EQ(well_water_line(t.game), Flow::Death);
    EXPECT_EQ(said(), "You drink the water and die in horrible agony!\n");
    go(776);
    EXPECT_EQ(well_water_line(t.game), Flow::Next);
}
