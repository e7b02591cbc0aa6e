// The inventory listing, examining, reading and using.
#include "inventory/examining.h"

#include "inventory/taking.h"
#include "inventory/wearing.h"
#include "inventory_fixture.h"
#include "world/objects.h"

using namespace ostrel;

namespace {

using Examining = InventoryWorld;

// The text up to the listing's extra column, padded to column 45.
std::string padded(const std::string& s) { return s + std::string(44 - s.size(), ' '); }

TEST_F(Examining, ValueRatioRoundsHalvesToEven) {
    t.s.inventory_function_flag = 1;
    // Marked as shown already, or the hint line would come before the count and break the exact
    // comparison below.
    t.s.ipower_hint_shown = 1;
    struct Case { int value; const char* ratio; };
    const Case cases[] = {{100, "2"}, {60, "2"}, {20, "0"}, {140, "4"}, {59, "1"}, {61, "2"}, {0, "0"}};
    carry(13);
    for (const auto& c : cases) {
        t.s.object_value[13] = static_cast<int16_t>(c.value);
        t.con.clear_transcript();
        list_inventory(t.game);
        EXPECT_EQ(said(), "You are carrying 1 items.\n" + padded("  dagger") + "(Value ratio: " + c.ratio + ")\n")
            << c.value;
    }
}

// The count of 5 takes in the bag itself and what is wielded or worn, cursed and rusted things
// included. The two things inside the bag are counted on their own.
TEST_F(Examining, ListingShowsEveryKindOfPossession) {
    t.s.inventory_function_flag = 1;
    carry(obj::kSmallBag);
    place(9, loc::kInBag);
    place(194, loc::kInBag);
    place(13, loc::kWielded);
    place(16, loc::kWieldedCursed);
    // Starts at 9 so that the 0 expected below has to come from the curse: listing a cursed weapon
    // wipes its stored power.
    t.s.object_power[16] = 9;
    place(20, loc::kWorn);
    place(34, loc::kWornRusted);
    t.s.armour_class = 2;
    t.s.carried_count = 3;  // drifted, but above 0: the listing recounts
    list_inventory(t.game);
    EXPECT_EQ(said(),
              "Type 'ipower' to extend inventory.\n"
              "You are carrying 5 items.\n"
              "You have 2 items in bag.\n" +
                  padded("  small bag") + "(Value ratio: 0)\n" +
                  padded("  dagger (wielded)") + "(Weap. power: 5)\n" +
                  padded("  longsword (cursed)") + "(Weap. power: 0)|\n" +
                  padded("  leather armor (worn)") + "(Armor class: 2)\n" +
                  padded("  boots (rusted)") + "(Armor class is nil)\n"
                  "Your armor is protecting 10% of your body.\n");
    EXPECT_EQ(colour_of("You have"), 15);
    EXPECT_EQ(colour_of(" 2 "), 12);
    EXPECT_EQ(colour_of("10"), 11);
    // Listing changes the game state as well as printing it: the drifted 3 has been replaced by
    // the true 5, and the weapon power checked below by 0.
    EXPECT_EQ(t.s.carried_count, 5);
    EXPECT_EQ(t.s.bag_count, 2);
    EXPECT_EQ(t.s.object_power[16], 0);
    EXPECT_EQ(t.s.cursed_weapon, 16);
    EXPECT_EQ(t.s.wielding_flag, 1);
    EXPECT_EQ(t.s.armour_rusted, 1);
    EXPECT_EQ(t.s.object_hit_points[147], 4);

    // The hint is shown once per run; without the extra column the names stand alone.
    t.s.inventory_function_flag = 0;
    t.con.clear_transcript();
    list_inventory(t.game);
    EXPECT_EQ(said().find("ipower"), std::string::npos);
    EXPECT_NE(said().find("  dagger (wielded)\n"), std::string::npos);
}

// The stored count is tested before any recount, so a 0 hides the carried dagger and is not
// repaired. A wrong count above 0 is put right, as in the listing test before this one.
TEST_F(Examining, KeptCountDecidesWhetherAnythingIsListed) {
    carry(13);
    t.s.carried_count = 0;  // drifted below the truth
    EXPECT_EQ(line("i"), "You have nothing on hand.\n");
    EXPECT_EQ(colour_of("You have nothing"), 7);
    EXPECT_EQ(t.s.carried_count, 0);
}

TEST_F(Examining, KeepsakesGiveWayToAFullLoad) {
    t.s.ipower_hint_shown = 1;
    t.s.flyer_carried = 1;
    t.s.button_carried = 1;
    t.s.passport_carried = 1;
    t.s.clock = 149;  // the prompt makes it 151
    carry(13);
    EXPECT_EQ(line("inventory"),
              "You are carrying 1 items.\n  dagger\n"
              "You are carrying a magical flyer (I survived Windows 2000!)\n"
              "You are wearing a button (Proud member of the Y2K Society)\n"
              "You carry a passport (Global entry) (ineffectual)\n");

    // Sixteen things, 194 to 209, join the dagger to make 17. The keepsake flags are left set, but
    // one general line now stands in for the three. The test does not pin the load at which this
    // starts, just that it lies above 1 and no higher than 17.
    for (int n = 194; n <= 209; ++n) carry(n);
    const std::string out = line("i");
    EXPECT_NE(out.find("You are carrying 17 items.\n"), std::string::npos);
    EXPECT_NE(out.find("  thing209\nYou are carrying other items not shown.\n"), std::string::npos);
    EXPECT_EQ(out.find("flyer"), std::string::npos);
}

// The state goes by the share of the maximum: under a sixth is terrible, under a quarter hurting,
// under a half average, under two thirds mostly good, and the rest good. For 250 the limits are
// 41.67, 62.5, 125 and 166.67, so 41 is terrible and 42 hurting, while 125, exactly half, already
// has the better state. With a maximum of 0, 0 hit points count as good and -5 as terrible.
TEST_F(Examining, ConditionReportBoundaries) {
    struct Case { int max, hp; const char* state; };
    const Case cases[] = {
        {250, 41, "is in terrible shape."},    {250, 42, "is hurting badly."},
        {250, 62, "is hurting badly."},        {250, 63, "is in average shape."},
        {250, 124, "is in average shape."},    {250, 125, "is in mostly good shape."},
        {250, 166, "is in mostly good shape."}, {250, 167, "is in good shape."},
        {0, 0, "is in good shape."},            {0, -5, "is in terrible shape."},
    };
    here(143);
    for (const auto& c : cases) {
        t.s.object_max_hit_points[143] = static_cast<int16_t>(c.max);
        t.s.object_hit_points[143] = static_cast<int16_t>(c.hp);
        verb(examine_verb, 143);
        EXPECT_EQ(said(), std::string("A huge troll.\nThe troll ") + c.state + "\nThe troll is carrying:\nNothing!\n")
            << c.max << " " << c.hp;
    }
    EXPECT_EQ(colour_of("The troll is in"), 14);

    // A creature's belongings are marked by location, as 1000 or 2000 plus its own number, so 1143
    // and 2143 both belong to troll 143.
    t.s.object_location[13] = 1143;
    t.s.object_location[14] = 2143;
    verb(examine_verb, 143);
    EXPECT_NE(said().find("The troll is carrying:\ndagger.\nthing14.\n"), std::string::npos);

    t.s.object_location[143] = 200;
    verb(examine_verb, 143);
    EXPECT_EQ(said(), "You aren't carrying that!\n");
}

TEST_F(Examining, FaldorsReport) {
    here(obj::kFaldor);
    // These are more hit points than the recorded maximum, so the report raises the maximum from
    // 300 to 400 and prints 400 of 400. The start count of 2 likewise gives way to the 3 things he
    // really has.
    t.s.object_hit_points[obj::kFaldor] = 400;
    t.s.faldor_max_hit_points = 300;
    t.s.faldor_start_count = 2;
    place(9, loc::kFaldorCarried);
    place(13, loc::kFaldorWielded);
    place(20, loc::kFaldorWorn);
    verb(examine_verb, obj::kFaldor);
    EXPECT_EQ(said(),
              "This is Faldor.\n"
              "Faldor is in good shape.\n"
              "Faldor is carrying 3 items.\n"
              "Faldor's hit points: 400 of 400 \n"
              "Faldor is carrying:\n"
              "rope.\n"
              "dagger(wielded)\n"
              "leather armor(worn)\n"
              "Faldor's armor is protecting 34% of his body.\n");
    EXPECT_EQ(t.s.faldor_max_hit_points, 400);
    EXPECT_EQ(t.s.faldor_armour_class, 2);

    // Empty-handed, he has nothing to show; a command to him cannot examine.
    InventoryWorld::SetUp();
    here(obj::kFaldor);
    t.s.object_hit_points[obj::kFaldor] = 0;
    t.s.faldor_max_hit_points = 0;
    // With nothing to count, the line telling how many items he carries is left out.
    t.s.faldor_start_count = 0;
    verb(examine_verb, obj::kFaldor);
    EXPECT_EQ(said(), "This is Faldor.\nFaldor is in good shape.\nFaldor's hit points: 0 of 0 \n"
                      "Faldor is carrying:\nNothing!\n");
    // The last argument marks the command as given to Faldor, who answers with a refusal instead
    // of a look at the dagger.
    verb(examine_verb, 13, "", true);
    EXPECT_EQ(said(), "Faldor complains, 'But I lack agility,Tester!'\n");
}

// Faldor's shape is told against the most hit points he has had, the figure his hit-point
// line shows beside it.
TEST_F(Examining, FaldorsShapeFollowsHisHitPoints) {
    struct Case { int max, hp; const char* state; };
    // The limits are the shares used for the troll: for 400 they are 66.67, 100, 200 and 266.67,
    // so 67, 100, 200 and 267 are the lowest whole numbers of their states. In the last row he has
    // more than his recorded maximum and is in good shape.
    const Case cases[] = {
        {400, 19, "Faldor is in terrible shape."},   {400, 67, "Faldor is hurting badly."},
        {400, 100, "Faldor is in average shape."},   {400, 200, "Faldor is in mostly good shape."},
        {400, 267, "Faldor is in good shape."},      {300, 400, "Faldor is in good shape."},
    };
    here(obj::kFaldor);
    t.s.faldor_start_count = 0;
    for (const auto& c : cases) {
        t.s.faldor_max_hit_points = static_cast<int16_t>(c.max);
        t.s.object_hit_points[obj::kFaldor] = static_cast<int16_t>(c.hp);
        verb(examine_verb, obj::kFaldor);
        EXPECT_NE(said().find(std::string("\n") + c.state + "\n"), std::string::npos) << c.max << " " << c.hp << "\n"
                                                                                       << said();
    }
}

TEST_F(Examining, TheShieldWearsOut) {
    carry(26);
    struct Case { int counter; const char* answer; int ac_after; };
    // The wear counter changes the answer at 20 and again at 40. Below 40 a look costs nothing; at
    // 40 it also takes a point of armour class.
    const Case cases[] = {
        {19, "The shield looks brand new.\n", 10},
        {20, "The shield looks a bit used.\n", 10},
        {39, "The shield looks a bit used.\n", 10},
        {40, "The shield has several dents. Oh well...\n", 9},
    };
    for (const auto& c : cases) {
        t.s.armour_wear_counter = static_cast<int16_t>(c.counter);
        t.s.armour_class = 10;
        verb(examine_verb, 26);
        EXPECT_EQ(said(), std::string("A round shield.\n") + c.answer) << c.counter;
        EXPECT_EQ(t.s.armour_class, c.ac_after) << c.counter;
    }
    // The class is not put back to 10 this time, so the 9 left by the last row drops further.
    verb(examine_verb, 26);
    EXPECT_EQ(t.s.armour_class, 8);  // every look costs one more
}

TEST_F(Examining, WeaponsBagsAndThingsOutOfReach) {
    place(13, loc::kWielded);
    verb(examine_verb, 13);
    EXPECT_EQ(said(), "A short blade.\nAttack power: 5 \n");
    place(16, loc::kWieldedCursed);
    verb(examine_verb, 16);
    EXPECT_EQ(said(), "A long blade.\nAttack power: 0 \n");
    EXPECT_EQ(t.s.cursed_weapon, 16);

    // The bag lies in the room and can be looked into without being carried. While it is empty, no
    // contents heading is printed.
    here(obj::kSmallBag);
    verb(examine_verb, obj::kSmallBag);
    EXPECT_EQ(said(), "A small leather bag.\n");
    place(9, loc::kInBag);
    verb(examine_verb, obj::kSmallBag);
    EXPECT_EQ(said(), "A small leather bag.\nBag contains:\n  rope\n");

    // A thing inside the bag is out of reach for examining until it is taken out.
    place(20, loc::kInBag);
    verb(examine_verb, 20);
    EXPECT_EQ(said(), "You aren't carrying that!\n");

    EXPECT_EQ(line("exa"), "What?\n");
    EXPECT_EQ(line("examine"), "What?\n");
}

// The object passed to read_verb is 13 throughout and is not what gets read. The choice follows a
// fixed order, not the order of picking up: 31 before 36, 36 before 133, 59 before 133, and 133
// before 138. With 59 on hand, the text also depends on the quest number.
TEST_F(Examining, ReadingTakesTheFirstReadableThingOnHand) {
    // Set once, ahead of the loop. The quest 13 row needs these lines after SetUp has run again,
    // so SetUp must leave alias_texts alone.
    for (int i = 13; i <= 27; ++i) t.s.alias_texts[static_cast<size_t>(i)] = "line" + std::to_string(i);
    struct Case { std::vector<int> carried; int quest; std::string start; };
    const std::vector<Case> cases = {
        {{}, 1, "You read it with little interest.\n"},
        {{31, 36}, 1, "The scroll reads:'Your destiny lies within.'\n"},
        {{36, 133}, 1, "It's a vague tongue.\n"},
        {{133, 59}, 1, "The book reads:\n\nTo make a powerful spell, type 'mix batch' in Pops' house.\n"},
        {{133, 59}, 13, "line13" + std::string(8, ' ') + " 13 \nline14" + std::string(8, ' ') + " 14 \n"},
        {{133, 138}, 13, "The book reads:\n\n2 tbs. brown sugar\n1/4 pinch of salt\n2 full yeasts\n"},
        {{138}, 1, "The Journal reads:\n\n'I shall take the castle by force at dawn.'\n"},
    };
    for (const auto& c : cases) {
        InventoryWorld::SetUp();
        for (int n : c.carried) carry(n);
        t.s.quest_number = static_cast<int16_t>(c.quest);
        verb(read_verb, 13);
        EXPECT_EQ(said().substr(0, c.start.size()), c.start) << c.carried.size() << " " << c.quest;
    }
    verb(read_verb, 13, "", true);
    EXPECT_EQ(said(), "Faldor reports, 'I can't seem to read it,Tester.'\n");
}

TEST_F(Examining, UseLinesClimbWithTheRope) {
    struct Case { int room; bool rope, hook; const char* typed; const char* answer; int room_after; };
    // Room 159 needs the rope alone, while rooms 27 and 385 need the grappling hook too. A missing
    // hook is named when the rope is carried and the wording is recognised; "use my rope" is not,
    // and gets the general answer even in room 385.
    const Case cases[] = {
        {159, true, false, "use rope", "(Descend) You use the rope to enter the well...\n", 240},
        {27, true, true, "use the rope",
         "You swing the rope and the grappling hook catches on a branch.\nYou climb up...\n", 37},
        {385, true, true, "use rope", "You throw the rope up against the wall and it catches!\nYou climb up...\n", 400},
        {27, true, false, "use rope", "You need a grappling hook!\n", 27},
        {385, true, false, "use rope", "You need a grappling hook!\n", 385},
        {385, true, false, "use my rope", "What you expected did not happen.\n", 385},
        {27, false, true, "use rope", "What you expected did not happen.\n", 27},
        {100, true, true, "use rope", "What you expected did not happen.\n", 100},
        {100, false, false, "used", "What you expected did not happen.\n", 100},
    };
    for (const auto& c : cases) {
        InventoryWorld::SetUp();
        t.s.current_room = static_cast<int16_t>(c.room);
        if (c.rope) carry(9);
        if (c.hook) carry(134);
        EXPECT_EQ(line(c.typed), c.answer) << c.room << " " << c.typed;
        EXPECT_EQ(t.s.current_room, c.room_after) << c.room << " " << c.typed;
    }
}

TEST_F(Examining, TheUseVerb) {
    t.s.current_room = 8;
    place(40, 8);
    carry(150);
    verb(use_verb, 150);
    EXPECT_EQ(said(), "You use the Holywater and the vampire recoils in horror!\n"
                      "The Vampire bellows, You've won this round,Tester!'\n");
    // Success uses the Holywater up: it returns to the shop's stock and leaves the carried count,
    // which is why the second use below is refused.
    EXPECT_EQ(at(150), loc::kShopStock);
    EXPECT_EQ(at(40), loc::kDead);
    EXPECT_EQ(t.s.kills, 1);
    EXPECT_EQ(t.s.carried_count, 0);
    verb(use_verb, 150);
    EXPECT_EQ(said(), "You aren't carrying that to use!\n");

    t.s.current_room = 27;
    carry(9);
    carry(134);
    // The handler has its own wording for the climb, different from that of the typed line, and
    // returns PresentRoom after moving the player.
    EXPECT_EQ(verb(use_verb, 9), Flow::PresentRoom);
    EXPECT_EQ(said(), "You climb the rope upwards...\n");
    EXPECT_EQ(t.s.current_room, 37);
    verb(use_verb, 134);
    EXPECT_EQ(said(), "Nothing happens.\n");
    verb(use_verb, 134, "", true);
    EXPECT_EQ(said(), "Faldor says, 'But I lack agility,Tester!'\n");
}

// This is the flag the listing tests set by hand. Each answer tells the state just entered, not
// the one left.
TEST_F(Examining, IpowerToggles) {
    EXPECT_EQ(line("ipower"), "Inventory function is now enabled. Repeat command to disable.\n");
    EXPECT_EQ(t.s.inventory_function_flag, 1);
    EXPECT_EQ(line("ipower"), "Inventory function is now disabled. Repeat command to enable.\n");
    EXPECT_EQ(t.s.inventory_function_flag, 0);
}

// A character's first minutes with its things, commands as the parser would hand them on.
TEST_F(Examining, GetDropListWearPutAndTake) {
    here(13);
    here(20);
    verb(take_verb, 13);
    EXPECT_EQ(said(), "dagger:Ok.\n");
    verb(drop_verb, 13);
    EXPECT_EQ(said(), "dagger:dropped\n");
    verb(take_verb, 13);
    verb(take_verb, 20);
    // The count is 2 and not 3 because the drop took the dagger off it before it was picked up
    // again.
    EXPECT_NE(line("i").find("You are carrying 2 items.\n"), std::string::npos);

    verb(wear_verb, 20);
    EXPECT_NE(said().find("Armor class: 2 "), std::string::npos);
    verb(remove_verb, 20);
    EXPECT_NE(said().find("Armor class is now: 0 "), std::string::npos);

    carry(obj::kSmallBag);
    verb(put_verb, 13, "bag");
    EXPECT_EQ(at(13), loc::kInBag);
    // The same handler that takes things from the floor also reaches into the bag, with the same
    // answer.
    verb(take_verb, 13);
    EXPECT_EQ(said(), "dagger:Ok.\n");
    EXPECT_EQ(at(13), loc::kCarried);
    EXPECT_EQ(t.s.bag_count, 0);
    EXPECT_EQ(t.s.carried_count, 3);

    // Typed as a line, "take" is answered with a pointer to the help file, although the handler
    // called above is named take_verb.
    EXPECT_NE(line("take dagger").find("Refer to 'TVPC.HLP'"), std::string::npos);
}

}  // namespace
