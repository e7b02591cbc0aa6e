// Taking, dropping, the bag and the hover.
#include "inventory/taking.h"

#include "inventory_fixture.h"
#include "world/objects.h"

using namespace ostrel;

namespace {

using Taking = InventoryWorld;

// Whether an object can be taken goes by its number, so the rows sit on both sides of the range
// edges: 36 is taken and 37 is not, 132 is refused and 133 is not, 171 is taken and 172 is not. A
// refused object has to stay in the room where here() put it.
TEST_F(Taking, OnlyItemNumbersCanBeTaken) {
    struct Case { int n; bool takeable; };
    const Case cases[] = {
        {7, true},    {36, true},   {37, false},  {56, false},  {58, false},  {59, true},   {60, true},
        {61, false},  {132, false}, {133, true},  {142, true},  {143, false}, {144, false}, {145, true},
        {150, true},  {151, false}, {156, false}, {157, true},  {171, true},  {172, false}, {181, false},
        {183, true},  {187, true},  {188, false}, {189, true},  {190, false}, {193, false}, {194, true},
        {299, true},  {300, false},
    };
    for (const auto& c : cases) {
        here(c.n);
        verb(take_verb, c.n);
        if (c.takeable) {
            EXPECT_EQ(said(), t.s.object_name[c.n] + ":Ok.\n") << c.n;
            EXPECT_EQ(at(c.n), loc::kCarried) << c.n;
        } else {
            EXPECT_EQ(said(), "You can't take that!\n") << c.n;
            EXPECT_EQ(at(c.n), kRoom) << c.n;
        }
        // Empties the hands again, so the carrying limit plays no part in later rows. The count
        // needs its own reset because a plain write to object_location does not touch it.
        t.s.object_location[c.n] = loc::kShopStock;
        t.s.carried_count = 0;
    }
}

TEST_F(Taking, RefusalsLeaveEverythingWhereItWas) {
    // Not here at all.
    verb(take_verb, 13);
    EXPECT_EQ(said(), "That isn't here.\n");

    // The bulletin board, and a room that is off limits.
    here(57);
    verb(take_verb, 57);
    EXPECT_EQ(said(), "The bulletin board cannot be taken.\n");
    // The room has to change before here(13), because here() uses whatever room the player is in
    // at that moment. In the other order the dagger would lie in room 100, and the refusal would
    // no longer concern an object that is present.
    t.s.current_room = 405;
    here(13);
    verb(take_verb, 13);
    EXPECT_EQ(said(), "A voice booms out: 'This room is off limits!'\n");
    EXPECT_EQ(colour_of("'This room is off limits!'"), 7);
    EXPECT_EQ(at(13), 405);
    EXPECT_EQ(t.s.carried_count, 0);

    // Seventeen on hand.
    t.s.current_room = kRoom;
    here(16);
    // Setting the count is enough, without placing seventeen objects, because the limit goes by
    // carried_count. At 17 a take is refused; at 16 one more still fits, as the first "get all"
    // test shows.
    t.s.carried_count = 17;
    verb(take_verb, 16);
    EXPECT_EQ(said(), "You can't carry more.\n");
    EXPECT_EQ(at(16), kRoom);
}

TEST_F(Taking, FromTheBagOnlyWhileTheBagIsWithinReach) {
    // place() raises bag_count to 1 and the take brings it back to 0, while carried_count goes
    // from 0 to 1. The bag itself lies on the floor and adds nothing to the carried count.
    place(13, loc::kInBag);
    here(obj::kSmallBag);  // on the floor: fine
    verb(take_verb, 13);
    EXPECT_EQ(said(), "dagger:Ok.\n");
    EXPECT_EQ(t.s.bag_count, 0);
    EXPECT_EQ(t.s.carried_count, 1);

    // In the hover the bag can be filled but not emptied one by one.
    place(16, loc::kInBag);
    // The two verbs differ in what they count as reach. With the bag on the hover, taking object
    // 16 out of it is refused and leaves it inside, while the put of object 9 that follows still
    // finds the bag.
    t.s.object_location[obj::kSmallBag] = loc::kHover;
    t.s.hover_owned = 1;
    verb(take_verb, 16);
    EXPECT_EQ(said(), "No bag on hand!\n");
    EXPECT_EQ(at(16), loc::kInBag);
    carry(9);
    verb(put_verb, 9, "bag");
    EXPECT_EQ(said(), "Ok.\n");
    EXPECT_EQ(at(9), loc::kInBag);
}

TEST_F(Taking, TheFloppyAndThorsChances) {
    // Taking the floppy prints the usual line, but its drop is silent, so the location and the
    // count are what prove that the drop happened.
    here(182);
    verb(take_verb, 182);
    EXPECT_EQ(said(), "floppy:Ok.\n");
    EXPECT_EQ(colour_of("Ok"), 14);
    // Dropping it says nothing at all.
    verb(drop_verb, 182);
    EXPECT_EQ(said(), "");
    EXPECT_EQ(at(182), kRoom);
    EXPECT_EQ(t.s.carried_count, 0);

    t.s.current_room = 998;
    here(13);
    // Attempts are counted, not successes: the dagger is in hand by the end of these four calls,
    // and asking for it again still uses up a chance.
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(verb(take_verb, 13), Flow::EndTurn) << i;
    EXPECT_EQ(at(13), loc::kCarried);
    // The fifth attempt names object 16, which isn't in the room, and that does not matter: 4 + 1
    // = 5 chances are gone. The player is moved to room 996, and PresentRoom asks for that room to
    // be shown instead of just ending the turn.
    EXPECT_EQ(verb(take_verb, 16), Flow::PresentRoom);
    EXPECT_EQ(said(), "THOR says: 'I've given you five chances. That's enough...'\n");
    EXPECT_EQ(t.s.current_room, 996);
    EXPECT_EQ(t.s.thor_chances, 5);
}

// The answer depends on the object's number, with different wording for different groups. The
// objects without a name of their own show up as "thing" plus the number, which proves that the
// name in the message is looked up and not fixed.
TEST_F(Taking, BagRefusalsByObjectNumber) {
    carry(obj::kSmallBag);
    struct Case { int n; const char* answer; };
    const Case cases[] = {
        {3, "Sorry, no compass directions in the bag!\n"},
        {7, "Sorry, but you can't put the small bag in the bag.\n"},
        {10, "Sorry, but you can't put the thing10 in the bag.\n"},
        {32, "Sorry, but you can't put the thing32 in the bag.\n"},
        {14, "The thing14 won't fit.\n"},
        {16, "The longsword won't fit.\n"},
        {17, "The thing17 won't fit.\n"},
        {19, "The thing19 won't fit.\n"},
        {22, "The armor won't fit.\n"},
        {25, "The thing25 won't fit.\n"},
        {26, "The shield won't fit.\n"},
        {29, "The hammer won't fit.\n"},
        {30, "The thing30 won't fit.\n"},
        {11, "You might want to hold onto that!\n"},
        {33, "You might want to hold onto that!\n"},
        {35, "You might want to hold onto that!\n"},
        {36, "You might want to hold onto that!\n"},
        {13, "Ok.\n"},
    };
    for (const auto& c : cases) {
        // The bag is already in hand, and a second carry() would count it twice. The count is read
        // after carry(), so the comparison below measures the put alone. Refused objects stay in
        // hand, so the count climbs to 18 before the dagger goes in and makes it 17; put has no
        // objection to a count above the carrying limit.
        if (c.n != obj::kSmallBag) carry(c.n);
        const int16_t before = t.s.carried_count;
        verb(put_verb, c.n, "bag");
        EXPECT_EQ(said(), c.answer) << c.n;
        const bool fits = std::string(c.answer) == "Ok.\n";
        EXPECT_EQ(at(c.n), fits ? loc::kInBag : loc::kCarried) << c.n;
        EXPECT_EQ(t.s.carried_count, fits ? before - 1 : before) << c.n;
    }
}

TEST_F(Taking, BagHoldsEightAndTakesOnlyWhatIsInHand) {
    carry(obj::kSmallBag);
    // Objects 194 to 201 are eight, and place() counts them, so bag_count is at the limit when the
    // dagger is offered as the ninth.
    for (int n = 194; n <= 201; ++n) place(n, loc::kInBag);
    carry(13);
    verb(put_verb, 13, "bag");
    EXPECT_EQ(said(), "The bag is full (max: 8 items).\n");
    // With the bag counted as empty, fullness can't be the reason for the next refusals. They come
    // from the dagger's location: wielded, worn or cursed in hand is not the same as carried.
    t.s.bag_count = 0;
    for (int code : {loc::kWielded, loc::kWorn, loc::kWieldedCursed}) {
        t.s.object_location[13] = code;
        verb(put_verb, 13, "bag");
        EXPECT_EQ(said(), "You aren't carrying that to place in the bag!\n");
    }
    // The dagger is still at kWieldedCursed from the last pass of the loop, yet the answer is
    // about the bag. The search for the bag therefore comes before the check on the object.
    t.s.object_location[obj::kSmallBag] = 555;
    verb(put_verb, 13, "bag");
    EXPECT_EQ(said(), "No bag on hand!\n");
    EXPECT_EQ(colour_of("No bag"), 12);
}

// The end of the word decides, not the first container named in it: "bag-or-hover" is answered as
// the hover and "hoverbag" as the bag. A word that ends in neither gets "What?".
TEST_F(Taking, TheLastWordChoosesTheContainer) {
    carry(obj::kSmallBag);
    struct Case { const char* last_word; const char* answer; };
    const Case cases[] = {
        {"bag", "Ok.\n"},
        {"hover", "You don't have the hover!\n"},
        {"bag-or-hover", "You don't have the hover!\n"},
        {"hoverbag", "Ok.\n"},
        {"bucket", "What?\n"},
    };
    for (const auto& c : cases) {
        // An "Ok." row leaves the dagger in the bag, so it has to be put back in hand before the
        // next word is tried.
        carry(13);
        t.s.bag_count = 0;
        verb(put_verb, 13, c.last_word);
        EXPECT_EQ(said(), c.answer) << c.last_word;
    }
}

TEST_F(Taking, GetAllWithSixteenOnHandTakesOnlyTheFirst) {
    // One place is left: the rope brings the count to 17 and the rest are too heavy. The objects
    // are laid down in the order 194, 13, 9 but are answered as 9, 13, 194, so the listing goes by
    // number and not by when they were placed.
    t.s.carried_count = 16;
    here(194);
    here(13);
    here(9);
    EXPECT_EQ(line("get all"), "rope:Ok\ndagger:too heavy\nthing194:too heavy\n");
    EXPECT_EQ(at(9), loc::kCarried);
    EXPECT_EQ(at(13), kRoom);
    EXPECT_EQ(t.s.carried_count, 17);
}

TEST_F(Taking, GetAllRefusalsFollowTheFixedOrder) {
    // At 17 nothing can be picked up, so the output shows the order of the checks alone. It is not
    // plain number order: the floppy is answered first and again at the end, and the Soulblade
    // twice in a row. Some words are fixed and do not come from object_name, such as "monster" for
    // object 143, which is named "troll".
    t.s.carried_count = 17;
    for (int n : {189, obj::kSoulblade, 60, 143, 145, 182}) here(n);
    EXPECT_EQ(line("ga"),
              "floppy:too heavy\n"
              "icecube:too heavy\n"
              "Soulblade:too heavy\n"
              "Soulblade:too heavy\n"
              "slingshot:too heavy\n"
              "monster:too heavy\n"
              "thing145:too heavy\n"
              "floppy:too heavy\n");
    EXPECT_EQ(colour_of("monster:"), 15);

    // Clears the floor and both counts in the same game, so the next lines meet an empty room.
    InventoryWorld::SetUp();
    EXPECT_EQ(line("get all"), "Nothing here to get!\n");
    // The room is still empty, so the full load is reported ahead of "Nothing here to get!".
    t.s.carried_count = 17;
    EXPECT_EQ(line("get all"), "You are carrying too much!\n");
    // The count is still 17, so the rule of room 998 is answered before the one about the load.
    t.s.current_room = 998;
    EXPECT_EQ(line("get all"), "THOR forbids it. Use normal get command.\n");
}

TEST_F(Taking, ShelfGoodsOfTheTreasureRoomAreNotTakenByGetAll) {
    t.s.current_room = 2502;
    // Both objects are still at kShopStock, where SetUp() puts everything; the mark is what ties
    // them to this room. "get all" takes the dagger but stops at object 145, which stays in stock
    // until it is asked for by itself.
    t.s.shop_stock_mark[13] = 2502;
    t.s.shop_stock_mark[145] = 2502;
    EXPECT_EQ(line("get all"), "dagger:Ok\nYou cannot get all with thing145 here.\n");
    EXPECT_EQ(at(145), loc::kShopStock);
    // One at a time it can be had.
    verb(take_verb, 145);
    EXPECT_EQ(said(), "thing145:Ok.\n");
}

TEST_F(Taking, DroppingOneObject) {
    place(16, loc::kWieldedCursed);
    verb(drop_verb, 16);
    EXPECT_EQ(said(), "Your weapon is CURSED and cannot be dropped!\n");
    place(20, loc::kWorn);
    verb(drop_verb, 20);
    EXPECT_EQ(said(), "You're not carrying that!\n");
    // This refusal belongs to dropping the hammer by name. "drop all" lets go of it, as a later
    // test shows.
    carry(29);
    verb(drop_verb, 29);
    EXPECT_EQ(said(), "The hammer refuses to leave your hand!\n");
    verb(drop_verb, 182);
    EXPECT_EQ(said(), "You aren't carrying that to drop!\n");
    carry(13);
    // The count is 4 here, because the cursed and the worn object count as carried too, along with
    // the hammer and the dagger. The drop makes it 3.
    const int16_t before = t.s.carried_count;
    verb(drop_verb, 13);
    EXPECT_EQ(said(), "dagger:dropped\n");
    EXPECT_EQ(colour_of("dropped"), 12);
    EXPECT_EQ(at(13), kRoom);
    EXPECT_EQ(t.s.carried_count, before - 1);
}

TEST_F(Taking, RoomSixSwallowsDroppedObjectsAboveASixInTen) {
    t.s.current_room = 6;
    for (int roll : {6, 7}) {
        carry(13);
        // Queues the roll that the drop will draw. A 6 leaves the dagger on the floor of room 6,
        // and a 7 sends it to kShopStock, out of the player's reach.
        t.rng.push({roll});
        verb(drop_verb, 13);
        const bool swallowed = roll > 6;
        EXPECT_EQ(at(13), swallowed ? loc::kShopStock : 6) << roll;
        EXPECT_EQ(saw("the ground opens up and swallows it whole!"), swallowed) << roll;
    }
    // Dropping everything there loses nothing.
    carry(13);
    carry(9);
    // Rolls of 10 would lose an object if "drop all" used them, so finding both on the floor shows
    // that it skips the swallowing rule.
    t.rng.push({10, 10, 10, 10});
    line("drop all");
    EXPECT_EQ(at(13), 6);
    EXPECT_EQ(at(9), 6);
}

TEST_F(Taking, DropAllLeavesWieldedWornAndBaggedThings) {
    carry(13);
    place(16, loc::kWielded);
    place(20, loc::kWorn);
    place(9, loc::kInBag);
    carry(29);
    EXPECT_EQ(line("drop all"), "dagger:dropped\nhammer:dropped\n");
    EXPECT_EQ(at(16), loc::kWielded);
    EXPECT_EQ(at(20), loc::kWorn);
    EXPECT_EQ(at(9), loc::kInBag);
    // Four objects were counted: two in hand, one wielded and one worn. Two were dropped and 2
    // remain, yet the next "drop all" finds nothing to drop, because it goes by location and not
    // by the count.
    EXPECT_EQ(t.s.carried_count, 2);
    EXPECT_EQ(line("drop all"), "You aren't carrying anything to drop!\n");
    t.s.current_room = 505;
    EXPECT_EQ(line("drop all"), "This room is off limits.\n");
}

TEST_F(Taking, EmptyingIntoAndOutOfTheBag) {
    EXPECT_EQ(line("put all in bag"), "The bag isn't on hand!\n");
    carry(obj::kSmallBag);
    EXPECT_EQ(line("put all in bag"), "small bag:can't place inside!\nThe bag is empty!\n");
    carry(9);
    carry(13);
    carry(16);
    place(20, loc::kWorn);
    place(26, loc::kWielded);  // odd, but the answer is by location
    // The answers come in object number order and depend on number and location. The longsword is
    // refused for what it is, the armor and the shield for where they are. The two that fit bring
    // bag_count to 2.
    EXPECT_EQ(line("put all in bag"),
              "small bag:can't place inside!\nrope:Ok\ndagger:Ok\nlongsword:too big\nleather armor:remove first...\n"
              "shield:unwield first...\n");
    EXPECT_EQ(t.s.bag_count, 2);
    // Something in the bag already: nothing more to say.
    EXPECT_EQ(line("put all in bag"), "small bag:can't place inside!\nlongsword:too big\n"
                                      "leather armor:remove first...\nshield:unwield first...\n");

    // Leaves room for one more: the rope makes 17 and comes out of the bag, while the dagger is
    // too heavy and stays inside, so bag_count drops from 2 to 1.
    t.s.carried_count = 16;
    EXPECT_EQ(line("get all from bag"), "rope:Ok\ndagger:too heavy\n");
    EXPECT_EQ(at(9), loc::kCarried);
    EXPECT_EQ(at(13), loc::kInBag);
    EXPECT_EQ(t.s.bag_count, 1);
}

TEST_F(Taking, TheHover) {
    carry(13);
    EXPECT_EQ(line("exa hover"), "You don't have the hover!\n");
    EXPECT_EQ(line("use hover"),
              "The hover says, 'I shall now carry your items!'\nSyntax#1: put <item> in hover\n"
              "Syntax#2: get <item> from hover\nThe hover is now following you.\n");
    EXPECT_EQ(t.s.hover_owned, 1);
    EXPECT_EQ(line("examine hover"),
              "This is a magical hover. You can place items on it.\nThe hover is carrying:\nNothing!\n");

    verb(put_verb, 13, "hover");
    EXPECT_EQ(said(), "The hover shimmers into view...\nOk.\n");
    EXPECT_EQ(at(13), loc::kHover);
    EXPECT_EQ(t.s.carried_count, 0);
    EXPECT_EQ(line("exa hover"),
              "This is a magical hover. You can place items on it.\nThe hover is carrying:\n  dagger\n");
    verb(put_verb, 13, "get");
    EXPECT_EQ(said(), "The hover shimmers into view...\nIt's not in the hover!\n");
    verb(take_verb, 13);
    EXPECT_EQ(said(), "dagger:Ok.\n");
    EXPECT_EQ(at(13), loc::kCarried);

    place(20, loc::kWorn);
    verb(put_verb, 20, "hover");
    EXPECT_EQ(said(), "The hover shimmers into view...\nYou aren't carrying that!\n");
    // Objects 194 to 211 are eighteen, which fills the hover. The dagger offered after them has to
    // stay in hand.
    for (int n = 194; n <= 211; ++n) place(n, loc::kHover);
    verb(put_verb, 13, "hover");
    EXPECT_EQ(said(), "The hover shimmers into view...\nThe hover is full (max items: 18).\n");
    EXPECT_EQ(at(13), loc::kCarried);

    EXPECT_EQ(line("put all in hover"),
              "The hover is not balanced enough to handle more than one item at a time.\n");
    // Once it follows, "use hover" is an ordinary use line.
    EXPECT_EQ(line("use hover"), "What you expected did not happen.\n");
}

TEST_F(Taking, FaldorTakesAndDropsForHimself) {
    t.s.character_name = "Bob";
    here(13);
    verb(take_verb, 13, "", true);
    EXPECT_EQ(said(), "Faldor takes the dagger.\nFaldor says, 'Ok.'\n");
    EXPECT_EQ(at(13), loc::kFaldorCarried);
    EXPECT_EQ(t.s.faldor_carried_count, 1);
    EXPECT_EQ(t.s.carried_count, 0);
    // The dagger is now with Faldor and not in the room, so a second request fails even though he
    // is the one holding it.
    verb(take_verb, 13, "", true);
    EXPECT_EQ(said(), "Faldor says, 'But the dagger isn't here,Bob!'\n");

    here(143);
    verb(take_verb, 143, "", true);
    EXPECT_EQ(said(), "Faldor smirks.\n'I can't take that, silly Bob!'\n");
    place(9, loc::kInBag);
    verb(take_verb, 9, "", true);
    EXPECT_EQ(said(), "No bag on hand!\n");
    carry(obj::kSmallBag);
    // Faldor has his own limit, kept in faldor_carried_count: at 7 he refuses, and at 6 he takes
    // the rope and reaches 7. The player's count is not involved.
    t.s.faldor_carried_count = 7;
    verb(take_verb, 9, "", true);
    EXPECT_EQ(said(), "Faldor tried to pick up the rope but is carrying too much.\n");
    t.s.faldor_carried_count = 6;
    verb(take_verb, 9, "", true);
    EXPECT_EQ(said(), "Faldor takes the rope from inside his bag.\nFaldor says, 'Ok.'\n");
    EXPECT_EQ(t.s.bag_count, 0);

    // The floppy goes to the player whoever is asked.
    here(182);
    verb(take_verb, 182, "", true);
    EXPECT_EQ(said(), "floppy:Ok.\n");
    EXPECT_EQ(at(182), loc::kCarried);

    verb(drop_verb, 13, "", true);
    EXPECT_EQ(said(), "Faldor drops the dagger.\nFaldor says, 'Ok.'\n");
    EXPECT_EQ(at(13), kRoom);
    EXPECT_EQ(t.s.faldor_carried_count, 6);
    verb(drop_verb, 13, "", true);
    EXPECT_EQ(said(), "Faldor complains, 'But I'm not carrying that,Bob!'\n");
    // The curse on the player's weapon is checked before the question of who was asked, so the
    // answer is the player's own and not a line from Faldor.
    place(16, loc::kWieldedCursed);
    verb(drop_verb, 16, "", true);
    EXPECT_EQ(said(), "Your weapon is CURSED and cannot be dropped!\n");
}

TEST_F(Taking, TakeAndPutBagLines) {
    // These lines go through the parser, which answers "take" with advice and leaves the dagger on
    // the floor. The other tests call take_verb directly and so never meet this answer.
    here(13);
    EXPECT_EQ(line("take dagger"), "Please use get. Refer to 'TVPC.HLP' (the help file) for syntax usage.\n");
    EXPECT_EQ(colour_of("Please use get."), 13);
    EXPECT_EQ(line("takeout"), "Please use get. Refer to 'TVPC.HLP' (the help file) for syntax usage.\n");
    EXPECT_EQ(at(13), kRoom);
    EXPECT_EQ(line("put bag"), "Put Bag where?\n");
}

}  // namespace
