/*
 * Typed command lines are played through the game against small test shops, and both the printed
 * answer and the state left behind are checked: gold, item locations, carried counts, Faldor's
 * tab. Each test first places the player and sets the state it depends on, then sends a line and
 * reads the output it produced. Table-driven tests set the state again for each row, so that one
 * row's purchase or price does not decide the next. The demand test calls its verb handler
 * directly instead of typing a line.
 */
#include <gtest/gtest.h>

#include "economy/shops.h"
#include "economy/stock.h"
#include "economy/trader.h"
#include "economy_fixture.h"
#include "world/screen_text.h"

using namespace ostrel;

namespace {

using Shop = ShopWorld;

// One row gives the situation before a command and what must hold after it. The rope's two
// locations tell whether a deal took place: when they are equal, the command was refused or
// concerned another item.
struct Trade {
    const char* what;
    int room;
    int gold;
    int carried;       // the player's carried count before
    int16_t rope_at;   // where the rope is before
    bool clerk;        // the clerk stands in the shop
    bool closed;       // evening
    const char* line;
    // Searched for anywhere in the output, so a row can name one sentence of a longer answer.
    const char* answer;  // a line the answer must hold
    int gold_after;
    int16_t rope_after;
};

}  // namespace

// The rope's value is 40, which gives the three prices in the rows: 80 in the ordinary shop, 48 in
// the discount shop and 40 when sold. The rows sit on both sides of each limit: 80 gold buys and
// 79 does not, 16 items carried leave room for one more and 17 do not. Buying by number follows
// other rules than buying by name: it still works in the evening, and away from the shop it is the
// clerk who is missed, not the shop.
TEST_F(Shop, BuyingAndSellingRules) {
    constexpr int16_t kStock = loc::kShopStock, kHand = loc::kCarried;
    const Trade cases[] = {
        {"buying takes twice the value", kShop, 1000, 0, kStock, true, false, "buy rope",
         "You hand the clerk 80 gold pieces.", 920, kHand},
        {"exactly enough gold", kShop, 80, 0, kStock, true, false, "buy rope", "The clerk hands you the rope.", 0,
         kHand},
        {"a coin short", kShop, 79, 0, kStock, true, false, "buy rope", "'You don't have enough gold.'", 79, kStock},
        {"hands full at 17", kShop, 1000, 17, kStock, true, false, "buy rope", "'You can't carry that.'", 1000,
         kStock},
        {"room for one more at 16", kShop, 1000, 16, kStock, true, false, "buy rope", "'Thank you.'", 920, kHand},
        {"not on the shelf", kShop, 1000, 0, 500, true, false, "buy rope", "'We don't have that.'", 1000, 500},
        {"the discount shop asks 1.2 times", kDiscountShop, 1000, 0, kStock, true, false, "buy rope",
         "You hand the clerk 48 gold pieces.", 952, kHand},
        {"closed for the evening", kShop, 1000, 0, kStock, true, true, "buy rope",
         "The shop is closed for the evening.\nIt will open for business shortly.", 1000, kStock},
        {"no shop here", kField, 1000, 0, kStock, true, false, "buy rope", "You're not in the shop!", 1000, kStock},
        {"no clerk", kShop, 1000, 0, kStock, false, false, "buy rope", "The clerk isn't here.", 1000, kStock},
        {"selling pays the value", kShop, 1000, 1, kHand, true, false, "sell rope",
         "The clerk hands you 40 gold pieces.", 1040, kStock},
        {"selling what lies on the floor", kShop, 1000, 0, kShop, true, false, "sell rope",
         "'I don't see you carrying that.'", 1000, kShop},
        {"selling worn armour is refused", kShop, 1000, 1, loc::kWorn, true, false, "sell rope",
         "'I don't see you carrying that.'", 1000, loc::kWorn},
        {"selling rusted armour is refused", kShop, 1000, 1, loc::kWornRusted, true, false, "sell rope",
         "'I don't see you carrying that.'", 1000, loc::kWornRusted},
        {"selling in the evening", kShop, 1000, 1, kHand, true, true, "sell rope",
         "The shop is closed for the evening.", 1000, kHand},
        {"selling in the field", kField, 1000, 1, kHand, true, false, "sell rope", "You're not in the shop!", 1000,
         kHand},
        {"buying the third item of the list", kShop, 1000, 0, kStock, true, false, "buy 3",
         "The clerk hands you the dagger.", 930, kStock},
        {"a number past the list", kShop, 1000, 0, kStock, true, false, "buy 9", "Selection was invalid.", 1000,
         kStock},
        {"numbers are served in the evening", kShop, 1000, 0, kStock, true, true, "buy 2",
         "The clerk hands you the oil.", 986, kStock},
        {"numbers need the clerk", kField, 1000, 0, kStock, true, false, "buy 1", "The clerk isn't here.", 1000,
         kStock},
    };
    for (const Trade& c : cases) {
        // The test framework runs SetUp once for the whole test, so each row calls it again to
        // start from the fixture's own state; otherwise a dagger bought in one row would be gone
        // in the next.
        SetUp();
        go(c.room);
        // Object 37 is the clerk. Moving him to the dead is how a row gets "The clerk isn't here."
        // while the player stands in the shop.
        if (!c.clerk) t.s.object_location[37] = loc::kDead;
        // The evening closing follows from the dark flag, so no clock has to be run.
        t.s.dark = c.closed ? 1 : 0;
        t.s.gold = c.gold;
        t.s.carried_count = static_cast<int16_t>(c.carried);
        t.s.object_location[kRope] = c.rope_at;
        if (c.rope_at == loc::kWorn || c.rope_at == loc::kWornRusted) t.s.object_hit_points[kRope] = 2;
        const std::string out = line(c.line);
        EXPECT_NE(out.find(c.answer), std::string::npos) << c.what << ":\n" << out;
        EXPECT_EQ(t.s.gold, c.gold_after) << c.what;
        EXPECT_EQ(at(kRope), c.rope_after) << c.what;
        // The expected count comes from the rope's move: into the hands adds one, from the hands
        // to the shelf takes one away. With 16 carried and a purchase it is 16 + 1 - 0 = 17; a
        // refused row leaves both at 0.
        const int bought = c.rope_after == loc::kCarried && c.rope_at != loc::kCarried;
        const int sold = c.rope_after == loc::kShopStock && c.rope_at == loc::kCarried;
        // Rows that buy by number stop here, because the dagger or oil they bring into the hands
        // would not show in a count worked out from the rope.
        if (std::string(c.line).rfind("buy ", 0) == 0 && std::string(c.line) != "buy rope") continue;
        EXPECT_EQ(t.s.carried_count, c.carried + bought - sold) << c.what;
    }
}

// The payment and the printed price part ways here: 7 times 1.2 is 8.4, the clerk names 8.4, and
// 1000 - 8.4 = 991.6 is kept as 992.
TEST_F(Shop, DiscountPurchaseRoundsTheGoldAndPrintsTheExactProduct) {
    go(kDiscountShop);
    line("buy oil");  // value 7: listed at 14, sold for 8.4
    EXPECT_TRUE(saw("You hand the clerk 8.4 gold pieces.")) << said();
    EXPECT_EQ(t.s.gold, 992);
    // The purse is measured against the exact 8.4, not a rounded 8, so 8 gold is too little. The
    // oil goes back on the shelf first, or the refusal would be for a missing item.
    t.s.gold = 8;
    t.s.object_location[kOil] = loc::kShopStock;
    line("buy oil");
    EXPECT_TRUE(saw("'You don't have enough gold.'"));
    EXPECT_EQ(t.s.gold, 8);
}

TEST_F(Shop, ListShowsWaresWithPricesColouredByWhatTheyAreToYou) {
    name(kAxe, "axe");
    t.s.object_power[kAxe] = 3;
    carry(kAxe);
    // Set after carry, so that the axe ends up in hand as the weapon the list compares with, while
    // still counting as the one item carried.
    t.s.object_location[kAxe] = loc::kWielded;  // power 3 in hand, like the dagger
    t.s.gold = 100;
    line("list");
    EXPECT_TRUE(saw("The clerk says 'Here is what we have in stock:'")) << said();
    EXPECT_EQ(t.s.skip_clock_flag, 1);
    EXPECT_NE(line_with("Item     Description").find("Cost"), std::string::npos);
    // Oil (value 7): a plain item; its price 14 starts in column 63.
    const std::string oil = line_with("oil");
    EXPECT_EQ(oil.substr(0, 5), "( 2 )");
    // Positions found in a string count from 0, so 9 is screen column 10. The prices line up on
    // their last digit: " 14 " begins at 62 and the longer " 600 " one place earlier, at 61.
    EXPECT_EQ(oil.find("oil"), 9u);
    EXPECT_EQ(oil.find(" 14 "), 62u);
    // The rope is affordable, the dagger (13) as strong as the axe in hand: counted
    // but not shown, so the longsword is number 4.
    EXPECT_EQ(line_with("rope").substr(0, 5), "( 1 )");
    EXPECT_EQ(line_with("dagger"), "");
    EXPECT_EQ(line_with("longsword").substr(0, 5), "( 4 )");
    EXPECT_EQ(line_with("longsword").find(" 600 "), 61u);
    EXPECT_EQ(colour_of("longsword"), 8);  // too dear
    EXPECT_EQ(colour_of(" 600 "), 7);
    EXPECT_EQ(colour_of("shield"), 8);
    // The total includes the hidden dagger, in step with the numbering, so a number read from the
    // list is the one to buy by.
    EXPECT_TRUE(saw("There are 6 total items in the shop.")) << said();
    EXPECT_NE(line_with("Gold: 100").find("Faldor's Tab:  0      1 items carried"), std::string::npos) << said();

    // A richer player sees the stronger sword in green and the armour plainly.
    t.s.gold = 5000;
    line("list");
    EXPECT_EQ(colour_of("longsword"), 2);
    EXPECT_EQ(colour_of("shield"), t.s.text_colour);
    // A weaker weapon than the one in hand shows in red.
    t.s.object_power[kAxe] = 5;
    t.s.object_location[kAxe] = loc::kWielded;
    line("list");
    // At power 5 the axe no longer equals the dagger's 3, so the dagger, left out above, now has a
    // row.
    EXPECT_EQ(colour_of("dagger"), 4);
}

TEST_F(Shop, ListInAnEmptyShopAndTheMapComesBack) {
    for (int n = 7; n <= 299; ++n) t.s.object_location[n] = loc::kOutOfPlay;
    // In the bag counts as being with the player, so the list leaves the map there and the shop
    // stays empty. The same holds below when it is carried; only lying elsewhere, as in room 42,
    // is it fetched back to the shelf.
    t.s.object_location[obj::kMap] = loc::kInBag;
    line("list");
    EXPECT_TRUE(saw("The clerk scratches his head. 'We have nothing in stock.'")) << said();
    t.s.object_location[obj::kMap] = 42;  // dropped somewhere: it finds its way back
    line("list");
    EXPECT_EQ(at(obj::kMap), loc::kShopStock);
    EXPECT_TRUE(saw("map"));
    t.s.object_location[obj::kMap] = loc::kCarried;
    line("list");
    EXPECT_EQ(at(obj::kMap), loc::kCarried);
}

TEST_F(Shop, ListStopsAtTwentyFiveItems) {
    // These 31 wares join six already in stock. Objects are looked at from number 7, so the
    // hundredth is 106, which is item 13; the pause falls after it and the next row is 14. Item 25
    // is ware118, which is why ware119 must not appear.
    for (int n = 100; n <= 130; ++n) ware(n, "ware" + std::to_string(n), 1);
    line("list", " ");  // a key for the pause after the hundredth object looked at
    EXPECT_TRUE(saw("ware106 ")) << said();
    EXPECT_TRUE(saw("<More>\n( 14 )"));
    EXPECT_TRUE(saw("There are 25 total items in the shop.")) << said();
    EXPECT_FALSE(saw("ware119"));
    // The number still reaches past what the list shows.
    line("buy 30");
    // With six wares ahead of it, ware100 is number 7, so number 30 is object 100 + 23 = 123.
    EXPECT_EQ(at(123), loc::kCarried);
}

TEST_F(Shop, ListOutsideTheShopsIsTheBartendersMenu) {
    go(kTavern);
    // The bartender's menu waits for a choice, and the 0 answers it.
    line("list", "0");
    EXPECT_TRUE(saw("The Bartender says 'Here is what we have on tap:'")) << said();
    go(kField);
    line("list");
    EXPECT_TRUE(saw("The Bartender isn't here.")) << said();
}

// Faldor pays the same prices as the player, but on his tab: 80 is added for the rope and 40 taken
// off when he sells it back, while the player's gold stays at 1000.
TEST_F(Shop, FaldorShopsOnHisTab) {
    faldor_here();
    line("faldor, buy rope");  // a clear tab buys
    EXPECT_EQ(at(kRope), loc::kFaldorCarried) << said();
    EXPECT_EQ(t.s.faldor_tab, 80);
    EXPECT_EQ(t.s.faldor_carried_count, 1);
    EXPECT_EQ(t.s.gold, 1000);
    EXPECT_TRUE(saw("The clerk hands Faldor the rope."));

    line("faldor, sell rope");
    EXPECT_EQ(at(kRope), loc::kShopStock);
    EXPECT_EQ(t.s.faldor_tab, 40);
    EXPECT_EQ(t.s.faldor_carried_count, 0);
    EXPECT_TRUE(saw("The clerk hands him 40 gold pieces."));

    line("faldor, sell rope");
    EXPECT_TRUE(saw("'Faldor, you must be carrying that.'"));

    // 9950 + 80 = 10030 is past the limit of 10000, whereas 9920 + 80 reaches it exactly and is
    // allowed.
    t.s.faldor_tab = 9950;  // the rope would take him past the limit
    line("faldor, buy rope");
    EXPECT_TRUE(saw("The clerk says, 'Faldor, you can't afford that.'")) << said();
    EXPECT_EQ(at(kRope), loc::kShopStock);
    t.s.faldor_tab = 9920;  // exactly to the limit
    line("faldor, buy rope");
    EXPECT_EQ(at(kRope), loc::kFaldorCarried);
    EXPECT_EQ(t.s.faldor_tab, 10000);

    // A tab already above 10000 is refused with words of its own, before the price of the item
    // matters.
    t.s.faldor_tab = 10001;
    line("faldor, buy dagger");
    EXPECT_TRUE(saw("'Faldor, your tab is already over the limit."));
    t.s.faldor_tab = 0;
    // Faldor's hands are full at 7 items, fewer than the player's 17.
    t.s.faldor_carried_count = 7;
    line("faldor, buy dagger");
    EXPECT_TRUE(saw("'Faldor, you can't carry that.'"));

    go(kField);
    faldor_here();
    line("faldor, buy dagger");
    EXPECT_TRUE(saw("Faldor scratches his head.\n'Ah, but there's no shop here,Tester!'")) << said();
}

// The longsword's value is 300, half its listed 600, so 100 - 300 would leave -200; the tab stops
// at 0 and Faldor gets no credit.
TEST_F(Shop, SellingBackAfterTheTabMakesItNoLessThanZero) {
    faldor_here();
    t.s.object_location[kLongsword] = loc::kFaldorCarried;
    t.s.faldor_carried_count = 1;
    t.s.faldor_tab = 100;
    line("faldor, sell longsword");
    EXPECT_EQ(t.s.faldor_tab, 0);
}

// Any line that passes a turn will do here. The negative tab becomes 10000, the highest one still
// accepted, so every further purchase would go past the limit.
TEST_F(Shop, ANegativeTabIsFarOverTheLimitNextTurn) {
    t.s.faldor_tab = -5;
    line("toggle");
    EXPECT_EQ(t.s.faldor_tab, 10000);
}

// The die decides the reply and the change in value: high demand raises it by a fifth (40 to 48),
// low demand halves it (41 to 20.5, kept as 20). Results are held between 0 and 32767, the top of
// a 16-bit value, so 30000 times 1.2 does not wrap. At counter 16 the base value of 40 comes back
// in place of a rise.
TEST_F(Shop, DemandMovesThePrice) {
    // The world file's value line of the rope is the base value the shops restore.
    t.s.raw_world_lines[7524 + kRope - 1] = " 40 ";
    struct Case { int counter, roll, value_before, value_after; const char* reply; };
    const Case cases[] = {
        {7, 6, 40, 48, "'The demand for rope is high.'"},
        {6, 10, 40, 40, "'The demand for rope is high.'"},  // too soon after a restore to rise
        {7, 4, 40, 40, "'The demand for rope is medium.'"},
        {7, 2, 41, 20, "'The demand for rope is low.'"},  // halved, halves to even
        {7, 1, 40, 40, "'There is currently no demand for that item.'"},
        {7, 8, 30000, 32767, "'The demand for rope is high.'"},  // stops at the top, never wraps
        {7, 8, 32767, 32767, "'The demand for rope is high.'"},
        {7, 2, -7, 0, "'The demand for rope is low.'"},  // never a price the shop pays out
        {16, 9, 99, 40, "'The demand for rope is high.'"},  // restored first, counter back to 0
    };
    for (const Case& c : cases) {
        t.s.demand_counter = static_cast<int16_t>(c.counter);
        t.s.object_value[kRope] = static_cast<int16_t>(c.value_before);
        t.rng.push({c.roll});
        verb(demand_verb, kRope);
        EXPECT_EQ(said(), std::string("The clerk says ") + c.reply + "\n");
        EXPECT_EQ(t.s.object_value[kRope], c.value_after) << c.reply << " at " << c.counter;
    }
    // This reads the counter left by the last row, the one that restores the value, so that row
    // has to stay last.
    EXPECT_EQ(t.s.demand_counter, 0);
    verb(demand_verb, 37);
    EXPECT_EQ(said(), "The clerk says 'There is no demand for that!'\n");
}

TEST_F(Shop, SellAllEmptiesHandsAndAsksAboutTheBag) {
    go(kOtherShop);
    name(obj::kSmallBag, "small bag");
    carry(obj::kSmallBag);
    carry(kRope);
    t.s.object_location[kDagger] = loc::kInBag;
    t.s.object_location[kShield] = loc::kInBag;
    // The two locations above were written directly, so the bag's own count has to be set to
    // match.
    t.s.bag_count = 2;
    // The keys answer the questions about the bag in order: y sells the dagger, n keeps the
    // shield. What is in the hands goes without asking, and the bag itself is refused.
    line("sell all", "y\nn\n");
    EXPECT_TRUE(saw("bag:cannot be sold!\nrope:Ok.\ndagger:in bag\nSell? (y/n):y\nSold:dagger\nshield:in bag\n"))
        << said();
    EXPECT_TRUE(saw("Total bounty: 75 \nThe clerk says, 'Thank you for your business.'"));
    // The rope's 40 and the dagger's 35 make the 75. The carried count falls only from 2 to 1,
    // because the dagger was counted in the bag.
    EXPECT_EQ(t.s.gold, 1075);
    EXPECT_EQ(at(kDagger), loc::kShopStock);
    EXPECT_EQ(at(kShield), loc::kInBag);
    EXPECT_EQ(t.s.bag_count, 1);
    EXPECT_EQ(t.s.carried_count, 1);

    // Selling everything at once belongs to the other shop; here the command is turned away
    // although single items can be sold.
    go(kShop);
    line("sell all");
    EXPECT_TRUE(saw("You are not in the shop!"));
    go(kOtherShop);
    t.s.object_location[obj::kSmallBag] = loc::kOutOfPlay;
    t.s.object_location[kShield] = loc::kOutOfPlay;
    line("sell all");
    EXPECT_TRUE(saw("The clerk scratches his head.'You have nothing in arm to sell.'")) << said();
}

TEST_F(Shop, ShiningRustedArmour) {
    // Rust is held in two places, the item's location and the armour_rusted flag, and both must be
    // set. The repair has to clear both and bring the armour class back from 0 to 2.
    t.s.object_location[kShield] = loc::kWornRusted;
    t.s.armour_rusted = 1;
    t.s.armour_class = 0;
    t.s.gold = 1499;
    line("shine armor");
    EXPECT_TRUE(saw("'Sorry, the cost is 1500 gold.'"));
    EXPECT_EQ(at(kShield), loc::kWornRusted);
    t.s.gold = 2000;
    line("shine armor");
    EXPECT_TRUE(saw("The clerk fixes the rust. 'Your armor should be okay now...'")) << said();
    EXPECT_EQ(at(kShield), loc::kWorn);
    EXPECT_EQ(t.s.gold, 500);
    EXPECT_EQ(t.s.armour_rusted, 0);
    EXPECT_EQ(t.s.armour_class, 2);
    line("shine armor");
    EXPECT_TRUE(saw("'Your armor isn't rusted.'\nRust level:")) << said();
    go(kField);
    line("shine armor");
    EXPECT_TRUE(saw("No clerk here!"));
}

TEST_F(Shop, TheTraderQuotesTheChosenItemAndTakesItsPrice) {
    go(kTraderRoom);
    t.rng.push({101});  // base price 165: he asks 155, then 140, then 115
    // The 2 picks the oil and A accepts the first price. What is bought lands on the floor of the
    // trader's room, not in the hands.
    line("trade wares", "2A");
    EXPECT_TRUE(saw("( 1 )\nrope: ")) << said();
    EXPECT_TRUE(saw("'I give the oil away at  155...'")) << said();
    EXPECT_TRUE(saw("'Thank you for your business!'"));
    EXPECT_EQ(at(kOil), kTraderRoom);
    EXPECT_EQ(t.s.gold, 1000 - 155);

    // His prices stay until a rejection knocks them down.
    line("trade wares", "1RRA");
    EXPECT_TRUE(saw("'I give the rope away at  155...'")) << said();
    EXPECT_TRUE(saw("'I give the rope away at  140...'"));
    EXPECT_TRUE(saw("'I give the rope away at  115...'"));
    EXPECT_EQ(t.s.gold, 1000 - 155 - 115);
    EXPECT_EQ(at(kRope), kTraderRoom);
}

// A ware's description, laid out for column 1 where "examine" shows it, is laid out anew
// after the ware's name in the trader's list: no word of it is cut at the screen's edge.
TEST_F(Shop, TheTradersListBreaksADescriptionAfterTheNameBetweenWords) {
    go(kTraderRoom);
    t.s.object_name[kRope] = "Coil of Braided Hempen Rope";
    // Laid out first, the description already carries line breaks meant for column 1. Behind the
    // name and its colon it starts 29 columns further right, where those breaks would fall in the
    // wrong places.
    t.s.object_description[kRope] = lay_out_for_screen(
        "A long coil of rope braided from hemp by the ropewalkers of the harbour, made for letting a climber down a "
        "cliff and hauling him back up again.");
    line("trade wares", "0");
    const std::string shown = said();
    const size_t at = shown.find("Coil of Braided Hempen Rope: A long coil");
    ASSERT_NE(at, std::string::npos) << shown;
    // Cuts out this one ware, up to the line break before the next item's bracketed number, so
    // that other rows cannot affect the check.
    const std::string listed = shown.substr(at, shown.find("\n(", at) - at);
    EXPECT_EQ(split_word(listed), "") << listed;
    EXPECT_NE(listed.find("made for letting a climber"), std::string::npos) << listed;
}

TEST_F(Shop, TheTraderRefusesAShortPurseAndGivesUpAfterFiveNos) {
    go(kTraderRoom);
    t.s.gold = 10;
    t.rng.push({101});
    // Neither 9 nor x names a ware, and the trader keeps asking until the 1; the A then fails on
    // the price.
    line("trade wares", "9x1A");
    EXPECT_TRUE(saw("Selection invalid.")) << said();
    EXPECT_TRUE(saw("'You don't have enough gold.'"));
    EXPECT_EQ(t.s.gold, 10);
    EXPECT_EQ(at(kRope), loc::kShopStock);
    // The fifth R ends the haggling and the rope stays in stock. The purse is checked only on
    // accepting, so 10 gold is enough to be quoted prices.
    line("trade wares", "1RRRRR");
    EXPECT_TRUE(saw("'Perhaps another time then, ok?")) << said();
    EXPECT_EQ(at(kRope), loc::kShopStock);
    line("trade wares", "0");
    EXPECT_TRUE(saw("Stopped."));
    go(kShop);
    line("trade wares");
    EXPECT_TRUE(saw("The trader isn't here."));
}
