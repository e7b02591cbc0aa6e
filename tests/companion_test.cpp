// Faldor the companion through the real turn loop: orders he refuses, giving both ways,
// the warrior who serves for jewels, following and parting, and what people answer when
// the player speaks.
#include <gtest/gtest.h>

#include <array>

#include "companion/companion.h"
#include "inventory_fixture.h"
#include "common/numbers.h"
#include "persist_fixture.h"

using namespace ostrel;

namespace {

// The numbers are object numbers, used as indexes into object_location. name() takes the
// directions 1 to 6 through the same numbering, so an object constant must not fall in that range.
constexpr int kRope = 9, kFaldorDagger = 13, kLongsword = 16, kShield = 26, kHammer = 29, kBoots = 34;
constexpr int kJewels = 28, kOrc = 44, kThief = 49, kFaldorBandit = 52;

struct CompanionWorld : InventoryWorld {
    // Several tests call this again halfway or once per table row to start over, so a field that a
    // test changes and a later row relies on has to be set here or in the base SetUp. The closing
    // loop draws until no scripted roll is left, so that a roll pushed by a test is the next one
    // used.
    void SetUp() override {
        InventoryWorld::SetUp();
        // A verb's position is its number: "go" is 1, "get" is 11, "give" is 28 and "wealth" is
        // 30. The empty entries hold places, and removing one would shift every verb after it.
        const char* verbs[] = {"", "go", "appraise", "", "", "lock", "unlock", "wield", "unwield", "wear", "remove",
                               "get", "drop", "buy", "sell", "kill", "exa", "help", "put", "", "use", "drink",
                               "load", "save", "quit", "read", "assess", "demand", "give", "goto", "wealth"};
        // Slot 0 is left alone. The list above ends at index 30, so a larger kMaxVerb needs more
        // entries or this loop reads past the array.
        for (int v = 1; v <= kMaxVerb; ++v) t.s.verb_table[v] = verbs[v];
        const char* directions[] = {"", "north", "south", "east", "west", "up", "down"};
        for (int d = 1; d <= 6; ++d) name(d, directions[d]);
        t.s.skill_level = 1;
        t.s.text_colour = 15;
        // Faldor starts beside the player, following and empty-handed. A test that wants him away
        // must move him after SetUp.
        t.s.object_location[obj::kFaldor] = kRoom;
        t.s.faldor_following = 1;
        t.s.faldor_carried_count = 0;
        name(kJewels, "jewels");
        name(kOrc, "orc");
        name(kThief, "thief");
        name(obj::kWarrior, "Great warrior");
        t.s.object_keyword[obj::kWarrior] = "warrior";
        t.s.warrior_hired = 0;
        while (t.rng.left() > 0) t.rng.draw(1000);
    }
    // An object in Faldor's hands, counted as his handlers count.
    void faldors(int n, int16_t code) {
        // The code may be carried, wielded or worn, and each adds one to the same count. The old
        // location is not looked at, so placing one object twice counts it twice.
        t.s.object_location[n] = code;
        ++t.s.faldor_carried_count;
    }
    // Everything a refusal must leave alone.
    struct Snapshot {
        // One slot per object number from 0 to kMaxObject inclusive, hence the extra element.
        std::array<int16_t, kMaxObject + 1> where;
        int16_t carried, bag, faldors, following;
        // The defaulted comparison takes in every member, so a field added to the struct is
        // compared without further work, provided snapshot() fills it.
        bool operator==(const Snapshot&) const = default;
    };
    Snapshot snapshot() const {
        // The struct starts uninitialised. Each member must be assigned below, or two snapshots of
        // the same world could differ.
        Snapshot sn;
        for (int n = 0; n <= kMaxObject; ++n) sn.where[static_cast<size_t>(n)] = t.s.object_location[n];
        sn.carried = t.s.carried_count;
        sn.bag = t.s.bag_count;
        sn.faldors = t.s.faldor_carried_count;
        sn.following = t.s.faldor_following;
        return sn;
    }
};

}  // namespace

TEST_F(CompanionWorld, OrdersFaldorCannotCarryOut) {
    struct Case {
        const char* line;
        const char* answer;
    };
    // The answers depend on the placing done in the loop below: the hammer is wielded, the boots
    // worn and the shield carried, so "give" meets a different refusal for each. The rope lies on
    // the floor, which is why he can neither drop it nor give it.
    const Case cases[] = {
        {"faldor, get longsword", "Faldor says, 'But the longsword isn't here,Tester!'\n"},
        {"faldor, get dagger", "Faldor says, 'But the dagger isn't here,Tester!'\n"},
        {"faldor, get troll", "Faldor smirks.\n'I can't take that, silly Tester!'\n"},
        {"faldor, drop rope", "Faldor complains, 'But I'm not carrying that,Tester!'\n"},
        {"faldor, exa rope", "Faldor complains, 'But I lack agility,Tester!'\n"},
        {"faldor, use rope", "Faldor says, 'But I lack agility,Tester!'\n"},
        {"faldor, drink rope", "Faldor complains, 'But I lack agility,Tester!'\n"},
        {"faldor, read rope", "Faldor reports, 'I can't seem to read it,Tester.'\n"},
        {"faldor, assess rope", "Faldor reports, 'No skills,Tester.'\n"},
        {"faldor, appraise rope", "Faldor says, 'But I lack smarts, sir!\n"},
        {"faldor, lock door", "That cannot be locked.\n"},
        {"faldor, wield rope", "Faldor complains, 'I can't wield that,Tester!'\n"},
        {"faldor, go rope", "Faldor whines, 'Um, I can't enter a monster. Only rooms!'\n"},
        {"faldor, go north", "Faldor says, 'But sir, I can't go that way!'\n"},
        {"faldor, kill rope", "Faldor complains, 'But I can't kill that,Tester!'\n"},
        {"faldor, kill faldor", "Faldor complains, 'But I can't kill that,Tester!'\n"},
        {"faldor, give hammer tester", "Faldor says, 'But I'm wielding that,Tester!'\n"},
        {"faldor, give boots tester", "Faldor says, 'But I'm wearing that,Tester!'\n"},
        {"faldor, give rope tester", "Faldor says, 'But I'm not carrying that,Tester!'\n"},
        {"faldor, give shield faldor", "Faldor protests, 'Um...But I can't give that to myself,Tester!'\n"},
        // With "to" the recipient is word 4 of the line, "faldor," counted: "to".
        {"faldor, give shield to tester", "Faldor complains, 'That didn't seem to work,Tester.'\n"},
        {"faldor, give shield orc", "The orc refuses Faldor's offering.\n"},
        {"faldor, give shield troll", "Faldor complains, 'That didn't seem to work,Tester.'\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // Each row gets a fresh world, so an order that did change something cannot affect the
        // rows after it.
        SetUp();
        here(kRope);
        // With the dagger in the player's hands, "get dagger" has to answer just as it does for
        // the longsword, which this test places nowhere.
        carry(kFaldorDagger);
        here(143);
        here(kOrc);
        faldors(kHammer, loc::kFaldorWielded);
        faldors(kBoots, loc::kFaldorWorn);
        faldors(kShield, loc::kFaldorCarried);
        // Taken after the placing and before the order, so the comparison covers the order alone.
        const Snapshot before = snapshot();
        EXPECT_EQ(line(c.line), c.answer);
        EXPECT_TRUE(snapshot() == before);
        // Text is checked by coloured run: a run that opens with a quote mark is speech and must
        // have colour 12. Answers without such a run, like the one about the lock, pass through
        // unchecked.
        for (const auto& r : t.con.runs())
            if (r.text.starts_with("'")) {
                EXPECT_EQ(r.fg, 12) << r.text;
            }
    }
}

TEST_F(CompanionWorld, OrdersWhileFaldorIsElsewhereOrFull) {
    here(kRope);
    // The following flag is still 1 from SetUp, so these refusals must come from where he is and
    // not from whether he follows.
    t.s.object_location[obj::kFaldor] = 2;
    EXPECT_EQ(line("faldor, get rope"), "Faldor isn't here.\n");
    EXPECT_EQ(line("faldor, follow"), "Faldor isn't here.\n");
    EXPECT_EQ(line("goodbye, faldor"), "Faldor isn't here.\n");

    t.s.object_location[obj::kFaldor] = kRoom;
    // Objects 100 to 106 make seven, which fills him. The limit is then met by two routes with
    // different answers: his own "get" and the player's "give".
    for (int n = 100; n < 107; ++n) faldors(n, loc::kFaldorCarried);
    EXPECT_EQ(line("faldor, get rope"), "Faldor tried to pick up the rope but is carrying too much.\n");
    carry(kFaldorDagger);
    EXPECT_EQ(line("give dagger to faldor"), "Faldor complains, 'I can't hold anymore!'\n");
    EXPECT_EQ(at(kFaldorDagger), loc::kCarried);
    // Still seven after both refusals: neither the rope nor the dagger was counted.
    EXPECT_EQ(t.s.faldor_carried_count, 7);
}

// A gift has to change three things together: the object's location, the giver's count and the
// receiver's count. The dagger goes over and back, so the player's count runs 1, 0, 1 and Faldor's
// 0, 1, 0.
TEST_F(CompanionWorld, GivingBetweenThePlayerAndFaldor) {
    carry(kFaldorDagger);
    EXPECT_EQ(line("give dagger to faldor"), "You give the dagger to Faldor.\n'Thanks,Tester!'\n");
    EXPECT_EQ(colour_of("'Thanks,Tester!'"), 11);
    EXPECT_EQ(at(kFaldorDagger), loc::kFaldorCarried);
    EXPECT_EQ(t.s.carried_count, 0);
    EXPECT_EQ(t.s.faldor_carried_count, 1);

    // The name is matched whatever its capitals, as every word of a line is lower-cased.
    EXPECT_EQ(line("faldor, give dagger Tester"), "Faldor hands you the dagger.\nFaldor says, 'Ok.'\n");
    EXPECT_EQ(colour_of("Faldor hands you"), 11);
    EXPECT_EQ(at(kFaldorDagger), loc::kCarried);
    EXPECT_EQ(t.s.carried_count, 1);
    EXPECT_EQ(t.s.faldor_carried_count, 0);

    // Full hands refuse; nothing moves.
    faldors(kShield, loc::kFaldorCarried);
    // Only the counter is raised, with no seventeen objects placed, so the refusal has to come
    // from carried_count. It goes back to 1 below because the dagger is still held.
    t.s.carried_count = 17;
    EXPECT_EQ(line("faldor, give shield tester"), "Faldor says, 'But you're carrying too much,Tester!'\n");
    EXPECT_EQ(at(kShield), loc::kFaldorCarried);
    t.s.carried_count = 1;

    struct Case {
        const char* line;
        int16_t dagger_at;
        const char* answer;
    };
    // The first three rows give the same line and differ only in where the dagger is, which is why
    // the trace text includes the location.
    const Case cases[] = {
        {"give dagger to faldor", loc::kWielded, "You need to unwield it first!\n"},
        {"give dagger to faldor", loc::kWorn, "You need to remove it first!\n"},
        {"give dagger to faldor", kRoom, "You aren't carrying that!\n"},
        {"give dagger to orc", loc::kCarried, "The orc refuses your offering.\n"},
        {"give dagger to troll", loc::kCarried, "That didn't seem to work.\n"},
        {"give dagger to thief", loc::kCarried, "That didn't seem to work.\n"},  // not here
    };
    here(kOrc);
    here(143);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line + std::to_string(c.dagger_at));
        // The location is written directly and carried_count is not adjusted to match. That does
        // no harm here, since each row only compares the state before and after its own line.
        t.s.object_location[kFaldorDagger] = c.dagger_at;
        const Snapshot before = snapshot();
        EXPECT_EQ(line(c.line), c.answer);
        EXPECT_TRUE(snapshot() == before);
    }
}

TEST_F(CompanionWorld, TheWarriorServesForJewelsOnly) {
    here(obj::kWarrior);
    carry(kJewels);
    carry(kRope);
    // The rope is offered first, so the warrior is still unhired when he turns it down and the
    // jewels alone account for the flag changing.
    EXPECT_EQ(line("give rope to warrior"),
              "The warrior refuses your offering.\n'Thanks, but I only serve with jewels.'\n");
    EXPECT_EQ(t.s.warrior_hired, 0);
    EXPECT_EQ(line("give jewels to warrior"), "You give the jewels to warrior.\nThe Warrior is now following you.\n");
    EXPECT_EQ(colour_of("The Warrior is now"), 10);
    EXPECT_EQ(t.s.warrior_hired, 1);
    // The payment goes to the shop's stock, not to the warrior or the floor. The player's count
    // falls from 2 to 1, leaving the refused rope.
    EXPECT_EQ(at(kJewels), loc::kShopStock);
    EXPECT_EQ(t.s.carried_count, 1);

    // Faldor hands them over the same way, and is refused anything else.
    SetUp();
    // SetUp has cleared warrior_hired, so the flag checked below comes from Faldor's gift and not
    // from the player's earlier one.
    here(obj::kWarrior);
    faldors(kJewels, loc::kFaldorCarried);
    faldors(kRope, loc::kFaldorCarried);
    EXPECT_EQ(line("faldor, give rope warrior"),
              "The warrior refuses Faldor's offer.\n'Sorry, but I like jewels, not rope's!'\n");
    EXPECT_EQ(line("faldor, give jewels warrior"),
              "Faldor gives the jewels to warrior.\nThe Warrior is now following you.\n");
    EXPECT_EQ(t.s.warrior_hired, 1);
    EXPECT_EQ(at(kJewels), loc::kShopStock);
    // He held two things; the jewels went and the rope stayed.
    EXPECT_EQ(t.s.faldor_carried_count, 1);
}

TEST_F(CompanionWorld, FollowingStayingAndParting) {
    // Sent away through an exit he stops following and the player's move leaves him.
    name(1, "north");
    // Exits are indexed by room, then direction: 1 is north and 2 is south, so these two entries
    // join kRoom and 101 both ways.
    t.s.exits[kRoom][1] = 101;
    t.s.exits[101][2] = kRoom;
    EXPECT_EQ(line("faldor, go north"), "Faldor leaves north.\nOk.\n");
    EXPECT_EQ(at(obj::kFaldor), 101);
    EXPECT_EQ(t.s.faldor_following, 0);
    EXPECT_EQ(line("faldor, follow"), "Faldor isn't here.\n");

    // In his room he comes along again.
    t.s.current_room = 101;
    // The player was put in room 101 by hand, without a move. The same order that failed from
    // kRoom now works because both are in one room.
    EXPECT_EQ(line("faldor, follow"), "Faldor is now following you.\n");
    EXPECT_EQ(t.s.faldor_following, 1);

    // Not following, he ignores the goodbye; following, he falls on his sword for good and
    // leaves everything he had here.
    t.s.faldor_following = 0;
    EXPECT_EQ(line("goodbye, faldor"), "Faldor ignores your command.\n");
    t.s.faldor_following = 1;
    faldors(kShield, loc::kFaldorCarried);
    faldors(kHammer, loc::kFaldorWielded);
    faldors(kBoots, loc::kFaldorWorn);
    // Both fields are given non-zero values so that the zeros expected after his death show they
    // were cleared.
    t.s.faldor_armour_class = 3;
    t.s.faldor_start_count = 3;
    // The dropped things come in rising object number, 26, 29, 34, which here is also the order
    // carried, wielded, worn. The text is compared whole, so that order matters.
    EXPECT_EQ(line("goodbye, faldor"),
              "Faldor screams, 'Et tu, Brutus?!!!'\nFaldor falls on his sword! He dies!\n"
              "He drops shield.\nHe drops hammer.\nHe drops boots.\n"
              "Being curious is good, but being a cat is silly...\n");
    // They land in 101, where he died, and not in the room where the test began.
    for (int n : {kShield, kHammer, kBoots}) EXPECT_EQ(at(n), 101);
    EXPECT_EQ(at(obj::kFaldor), loc::kDead);
    EXPECT_EQ(t.s.faldor_following, 0);
    EXPECT_EQ(t.s.faldor_carried_count, 0);
    EXPECT_EQ(t.s.faldor_start_count, 0);
    EXPECT_EQ(t.s.faldor_armour_class, 0);
    EXPECT_EQ(line("faldor, follow"), "Faldor isn't here.\n");
}

TEST_F(CompanionWorld, WhatPeopleAnswerWhenThePlayerSpeaks) {
    struct Case {
        // The single roll scripted for the turn. The shopkeeper shows its effect: silent on 6,
        // ignoring the player on 7, greeting on 9.
        int r;
        std::vector<int> here;
        const char* replies;  // after "You say 'hello.'"
        Flow flow;
    };
    // Who else is present matters as much as the roll. On 9 the bartender greets the player when
    // the carny is there, but with the drunk there only the reply from entry 55 is printed.
    const Case cases[] = {
        {6, {obj::kShopkeeper}, "", Flow::EndTurn},
        {9, {obj::kShopkeeper}, "The Clerk says 'Good day to you, sir. See anything you like?'\n", Flow::EndTurn},
        {7, {obj::kShopkeeper}, "The Clerk ignores you.\n", Flow::EndTurn},
        {9, {obj::kBartender, obj::kCarny}, "The Bartender says 'Welcome, warrior! What can I get you?'\n",
         Flow::EndTurn},
        {9, {obj::kBartender, obj::kDrunk}, "second 55\n", Flow::EndTurn},
        {9, {obj::kCarny}, "The Carnival Master says 'Step right up! Get your tickets at the booth!'\n", Flow::EndTurn},
        {10, {47}, "The Hobbit bows. 'If Faldor were around, I could teach him levels'\n", Flow::EndTurn},
        {10, {47, obj::kFaldor}, "The hobbit says, 'Mordimar is my hero...Now...LEAVE ME BE!!!'\n", Flow::PresentRoom},
        // The quiet ones say nothing until someone else here has spoken.
        {10, {obj::kWarrior, 46, 48}, "first 46\nfirst 48\n", Flow::EndTurn},
        {8, {obj::kWarrior, kOrc, kFaldorBandit}, "second 52\n", Flow::EndTurn},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.r);
        SetUp();
        // Each reply names its table and its object number, so the output shows which entry was
        // used: "second 52" can only come from entry 52 of the second table.
        for (int n = 38; n <= 56; ++n) {
            t.s.say_replies_first[static_cast<size_t>(n)] = "first " + std::to_string(n);
            t.s.say_replies_second[static_cast<size_t>(n)] = "second " + std::to_string(n);
        }
        // SetUp leaves Faldor in the room, and his presence changes the Hobbit's answer. He is
        // moved out before the row's own people are placed, so a row that lists him can bring him
        // back.
        t.s.object_location[obj::kFaldor] = 2;
        for (int n : c.here) here(n);
        t.s.command_line = "say hello";
        t.rng.push({c.r});
        t.con.clear_transcript();
        // Called directly and not through the turn loop, so that the returned flow can be checked.
        // That is why the command line is set by hand above.
        EXPECT_EQ(say_line(t.game), c.flow);
        EXPECT_EQ(said(), "You say 'hello.'\n" + std::string(c.replies));
        EXPECT_EQ(t.s.remembered_speech, "hello");
        // The one row that ends in PresentRoom also moves the player to room 1; in the others he
        // stays where he was.
        EXPECT_EQ(t.s.current_room, c.flow == Flow::PresentRoom ? 1 : kRoom);
    }
}

TEST_F(CompanionWorld, TheThiefTakesTheGoldOnAHighRoll) {
    here(kThief);
    for (int r : {8, 10}) {
        // Refilled on each pass, so both rolls start from 500: 8 leaves it whole and 10 takes it
        // all. A roll of 9 is not tried.
        t.s.gold = 500;
        t.s.command_line = "say stand and deliver";
        t.rng.push({r});
        say_line(t.game);
        EXPECT_EQ(t.s.gold, r > 9 ? 0 : 500);
    }
    // A bare "say" speaks nothing, and is remembered as nothing.
    t.con.clear_transcript();
    // The thief is still here, but on a roll of 1 he adds nothing to the output. The earlier
    // speech must be replaced, not kept.
    t.s.command_line = "say";
    t.rng.push({1});
    say_line(t.game);
    EXPECT_EQ(said(), "You say '.'\n");
    EXPECT_EQ(t.s.remembered_speech, "");
}

TEST(FollowersSaved, ASaveAndALoadKeepWhoFollows) {
    PersistGame a;
    make_player(a, "Hero", "swordfish");
    a.s.object_location[obj::kFaldor] = 1;
    a.s.wolf_hired = 1;
    // One flag is left at 0 among the ones, so a load that simply set every follower as hired
    // would be caught.
    a.s.leopard_hired = 0;
    a.s.zombie_hired = 1;
    a.s.warrior_hired = 1;
    a.s.barbarian_hired = 1;
    write_character(a);
    ASSERT_EQ(save_the_game(a.game), Flow::EndTurn);
    EXPECT_EQ(a.file("tv2.mrc"), number_line(1));  // the barbarian's flag: read back at start-up

    PersistGame b;
    // The second game receives only a copy of the first one's files, so what it knows after the
    // load came from them or from its own start.
    b.files.files = a.files.files;
    b.s.faldor_following = 1;
    ASSERT_EQ(load(b, "Hero", "swordfish"), Flow::PostLoad);
    EXPECT_EQ(b.s.wolf_hired, 1);
    EXPECT_EQ(b.s.leopard_hired, 0);
    EXPECT_EQ(b.s.zombie_hired, 1);
    EXPECT_EQ(b.s.warrior_hired, 1);
    EXPECT_EQ(b.s.faldor_following, 1);
    EXPECT_EQ(b.s.object_location[obj::kFaldor], 1);
}

TEST(FollowersSaved, FaldorGoneForGoodStaysGoneAfterALoad) {
    {
        PersistGame a;
        make_player(a, "Hero", "swordfish");
        // The location is what marks him as gone for good: the cases further down also save a
        // following flag of 0, yet there he comes back.
        a.s.object_location[obj::kFaldor] = loc::kDead;
        a.s.faldor_following = 0;
        write_character(a);
        ASSERT_EQ(save_the_game(a.game), Flow::EndTurn);

        PersistGame b;
        b.files.files = a.files.files;
        b.s.faldor_following = 1;  // as the saved-game question leaves it
        ASSERT_EQ(load(b, "Hero", "swordfish"), Flow::PostLoad);
        EXPECT_EQ(b.s.faldor_following, 0);
        EXPECT_EQ(b.s.object_location[obj::kFaldor], loc::kDead);
    }
    // Sent away, fallen in a fight or lost in the time warp (which no file remembers, so
    // nothing after the load could bring him back), he joins the loaded character again.
    for (int16_t where : {int16_t{2}, loc::kFaldorInHouse}) {
        SCOPED_TRACE(where);
        PersistGame a;
        make_player(a, "Hero", "swordfish");
        a.s.object_location[obj::kFaldor] = where;
        a.s.faldor_following = 0;
        // The flag is true only in the second case, matching the location that goes with it.
        a.s.faldor_in_time_warp = where == loc::kFaldorInHouse;
        a.s.faldor_carried_count = 2;
        write_character(a);
        ASSERT_EQ(save_the_game(a.game), Flow::EndTurn);
        PersistGame b;
        b.files.files = a.files.files;
        ASSERT_EQ(load(b, "Hero", "swordfish"), Flow::PostLoad);
        EXPECT_EQ(b.s.faldor_following, 1);
        // The carried count of 2 saved by the first game comes back as faldor_start_count.
        EXPECT_EQ(b.s.faldor_start_count, 2);
    }
}
