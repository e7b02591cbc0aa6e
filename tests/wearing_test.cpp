// Wielding, wearing and armour.
#include "inventory/wearing.h"

#include "inventory/taking.h"
#include "inventory_fixture.h"
#include "world/objects.h"

using namespace ostrel;

namespace {

using Wearing = InventoryWorld;

// Handlers are called directly with an object number, without the parser. Each said() holds only
// the output of the latest call, so the strings can be compared whole. Leather armor is worth 2,
// which takes the armour class from 0 to 2 and back to 0.
TEST_F(Wearing, WearAndRemoveMoveTheArmourClass) {
    carry(20);
    verb(wear_verb, 20);
    EXPECT_EQ(said(), "You wear leather armor.\nArmor class: 2 \n");
    EXPECT_EQ(colour_of("Armor class:"), 11);
    EXPECT_EQ(at(20), loc::kWorn);
    EXPECT_EQ(t.s.armour_class, 2);
    verb(wear_verb, 20);
    EXPECT_EQ(said(), "You're already wearing it!\n");
    verb(remove_verb, 20);
    EXPECT_EQ(said(), "You remove leather armor.\nArmor class is now: 0 \n");
    EXPECT_EQ(at(20), loc::kCarried);

    struct Case { int n; int code; Flow (*handler)(Game&); const char* answer; };
    // Each row puts the object at one location and expects that location's own answer. The bag and
    // the room are told apart from simply not wearing the piece, and rusted armour has a refusal
    // of its own.
    const Case refusals[] = {
        {13, loc::kCarried, wear_verb, "That cannot be worn!\n"},
        {13, loc::kCarried, remove_verb, "That cannot be removed!\n"},
        {20, loc::kInBag, wear_verb, "Take it out of the bag first!\n"},
        {20, loc::kInBag, remove_verb, "Take it out of the bag first.\n"},
        {20, kRoom, wear_verb, "You're not carrying that!\n"},
        {20, kRoom, remove_verb, "You're not wearing that!\n"},
        {20, loc::kCarried, remove_verb, "You're not wearing it!\n"},
        {20, loc::kWornRusted, remove_verb, "Rusted armor cannot be removed.\n"},
    };
    for (const auto& c : refusals) {
        t.s.object_location[c.n] = static_cast<int16_t>(c.code);
        // A value that none of these pieces would produce here, so a refusal that still touched
        // the armour class would show.
        t.s.armour_class = 7;
        verb(c.handler, c.n);
        EXPECT_EQ(said(), c.answer) << c.n << " at " << c.code;
        EXPECT_EQ(at(c.n), c.code);
        EXPECT_EQ(t.s.armour_class, 7);
    }
}

TEST_F(Wearing, PairsRefuseOrReplace) {
    // Forceboots over the anklet: the anklet comes off first.
    place(149, loc::kWorn);
    // An armour piece's hit points are what it adds to the armour class. Replacing the anklet by
    // forceboots gives 5 - 5 + 4 = 4.
    t.s.object_hit_points[149] = 5;
    t.s.armour_class = 5;
    carry(140);
    verb(wear_verb, 140);
    EXPECT_EQ(said(), "You remove Glistening Anklet\nYou wear forceboots.\nArmor class: 4 \n");
    EXPECT_EQ(at(149), loc::kCarried);
    EXPECT_EQ(at(140), loc::kWorn);

    // Boots and forceboots never go together, whichever is worn.
    carry(34);
    verb(wear_verb, 34);
    EXPECT_EQ(said(), "You are already wearing a type of 'boots'!\n");
    // The two pairs are swapped by writing locations, which sets up the opposite conflict without
    // running the handlers.
    t.s.object_location[140] = loc::kCarried;
    t.s.object_location[34] = loc::kWorn;
    verb(wear_verb, 140);
    EXPECT_EQ(said(), "You are already wearing a type of 'forceboots'!\n");
    EXPECT_EQ(at(140), loc::kCarried);

    // The disc takes the shield's place.
    place(26, loc::kWorn);
    // This is the shield's own share. It must go before the disc's is added: 2 - 2 + 4 = 4, not 6.
    t.s.armour_class = 2;
    carry(147);
    verb(wear_verb, 147);
    EXPECT_EQ(said(), "You remove shield\nYou wear Disc of Athens.\nArmor class: 4 \n");
    EXPECT_EQ(t.s.object_hit_points[147], 4);
}

TEST_F(Wearing, WearAllOrderForBootsForcebootsAndAnklet) {
    carry(34);
    carry(140);
    carry(149);
    // Pieces go on in order of object number and conflicts are settled on the way: forceboots push
    // out the weaker boots, then the anklet pushes out the forceboots. The final class is the
    // anklet's 5 alone, not 1 + 4 + 5.
    EXPECT_EQ(line("wear all"),
              "You wear boots.\n"
              "Your boots (worn) are weaker than other boots carried.\n"
              "You wear forceboots.\n"
              "You wear Glistening Anklet.\n"
              "You remove forceboots.\n"
              "Ok.\n"
              "Armor class: 5 \n");
    EXPECT_EQ(at(149), loc::kWorn);
    EXPECT_EQ(at(34), loc::kCarried);
    EXPECT_EQ(at(140), loc::kCarried);
    EXPECT_EQ(t.s.armour_class, 5);
}

TEST_F(Wearing, WearAllRecomputesAndNamesTheReplacements) {
    carry(22);
    carry(139);
    carry(26);
    carry(147);
    t.s.armour_class = 40;  // whatever it was, it is summed again
    // The pieces are first put on together and the weaker of each pair comes off afterwards. The
    // sum then counts only chainmail and disc, 3 + 4 = 7, and owes nothing to the 40 set above.
    EXPECT_EQ(line("wa"),
              "You wear armor.\nYou wear shield.\nYou wear chainmail.\nYou wear Disc of Athens.\n"
              "You remove armor and wear chainmail.\nYour shield (worn) is weaker than Disc of Athens.\n"
              "Ok.\nArmor class: 7 \n");
    EXPECT_EQ(t.s.armour_class, 7);

    // Boots alone are put on without a new armour class line.
    InventoryWorld::SetUp();
    carry(34);
    // The class is still updated to 1 even though no line reports it.
    EXPECT_EQ(line("wear all"), "You wear boots.\nOk.\n");
    EXPECT_EQ(t.s.armour_class, 1);
}

TEST_F(Wearing, SilentWearAllAfterLoading) {
    carry(20);
    place(26, loc::kWorn);
    // A wrong total on purpose: the run must replace it with leather armor 2 + shield 2 = 4 rather
    // than add to it.
    t.s.armour_class = 99;
    t.s.text_colour = 11;
    wear_all_silently(t.game);
    EXPECT_EQ(t.s.armour_class, 4);
    EXPECT_EQ(t.s.text_colour, 11);
    // The run is silent by colour: its text is still written, but in colour 0, and the player's
    // own colour is back afterwards. Bare line breaks show nothing, so their colour is not
    // checked.
    for (const auto& r : t.con.runs())
        if (r.text != "\n") {
            EXPECT_EQ(r.fg, 0) << r.text;
        }

    // Rust never stops the silent run: it only starts with the armour class at 0.
    t.s.armour_rusted = 1;
    t.con.clear_transcript();
    wear_all_silently(t.game);
    // The armour class is 4 from the first run, so the second call writes nothing at all.
    EXPECT_EQ(said(), "");
    EXPECT_EQ(t.s.text_colour, 11);
    // The typed command does look at the rust flag, unlike the silent run.
    EXPECT_EQ(line("wear all"), "Your armor is rusted and useless!\n");
}

TEST_F(Wearing, RemoveAll) {
    EXPECT_EQ(line("remove all"), "No armor!\n");
    place(20, loc::kWorn);
    place(26, loc::kWorn);
    place(34, loc::kWornRusted);
    // More than the shown pieces add up to: subtracting 2 and 2 would leave 5, so the 0 expected
    // below proves that the class is cleared outright.
    t.s.armour_class = 9;
    EXPECT_EQ(line("ra"), "You remove leather armor.\nYou remove shield.\nOk.\n");
    EXPECT_EQ(t.s.armour_class, 0);
    // The rusted boots are passed over without a word and stay on.
    EXPECT_EQ(at(34), loc::kWornRusted);
}

TEST_F(Wearing, RustComesAtTheThousandthTurnOnlyWithArmourOn) {
    struct Case { bool armour; bool rusts; };
    // Both rows start at 998 with the same piece worn, and only the armour class differs. The
    // first toggle reaches 999 and must stay quiet; the second reaches 1000 and rusts the armour
    // only if the class is above 0.
    for (const Case c : {Case{true, true}, Case{false, false}}) {
        InventoryWorld::SetUp();
        t.s.armour_rusted = 0;
        place(20, loc::kWorn);
        t.s.armour_class = c.armour ? 2 : 0;
        t.s.rust_counter = 998;
        EXPECT_EQ(line("toggle").find("rust"), std::string::npos);
        const std::string out = line("toggle");
        EXPECT_EQ(out.find("Your armor begins to rust.") != std::string::npos, c.rusts);
        EXPECT_EQ(at(20), c.rusts ? loc::kWornRusted : loc::kWorn);
        EXPECT_EQ(t.s.armour_rusted, c.rusts ? 1 : 0);
        // Rusting restarts the count, while without armour it simply goes on from 998 to 1000.
        EXPECT_EQ(t.s.rust_counter, c.rusts ? 0 : 1000);
    }
    // Armour put on later rusts at the next prompt.
    InventoryWorld::SetUp();
    // The counter is already beyond the mark, so it takes only a non-zero armour class to set the
    // rust off. The test is therefore for 1000 or more, not for exactly 1000.
    t.s.rust_counter = 1500;
    carry(20);
    verb(wear_verb, 20);
    EXPECT_NE(line("toggle").find("Your armor begins to rust."), std::string::npos);
    EXPECT_EQ(at(20), loc::kWornRusted);
    EXPECT_EQ(t.s.armour_class, 0);

    // Rusted: nothing more can be worn, the rusted piece stays on.
    carry(26);
    // The rust flag stops new armour even when the piece itself is sound.
    verb(wear_verb, 26);
    EXPECT_EQ(said(), "Your armor is rusted and useless!\n");
    verb(remove_verb, 20);
    EXPECT_EQ(said(), "Rusted armor cannot be removed.\n");
}

TEST_F(Wearing, DeathRustsTheSameWay) {
    place(20, loc::kWorn);
    place(140, loc::kWorn);
    t.s.armour_class = 6;
    // Far below 1000, to show that rust_armour itself does not look at the counter; that decision
    // belongs to the turn. It rusts both worn pieces and clears class and counter together.
    t.s.rust_counter = 12;
    rust_armour(t.game);
    EXPECT_EQ(said(), "Your armor begins to rust.\n");
    EXPECT_EQ(at(20), loc::kWornRusted);
    EXPECT_EQ(at(140), loc::kWornRusted);
    EXPECT_EQ(t.s.armour_class, 0);
    EXPECT_EQ(t.s.rust_counter, 0);
    EXPECT_EQ(t.s.armour_rusted, 1);
}

TEST_F(Wearing, WieldingOneWeaponAtATime) {
    carry(13);
    verb(wield_verb, 13);
    EXPECT_EQ(said(), "You wield dagger.\n");
    // The weapon's power takes over from the base value of 1, which comes back when the dagger is
    // put away.
    EXPECT_EQ(t.s.weapon_power, 5);
    EXPECT_EQ(t.s.wielding_flag, 1);

    // A second weapon: THOR names the highest-numbered one in hand.
    place(16, loc::kWieldedCursed);
    carry(14);
    verb(wield_verb, 14);
    // Both 13 and 16 are in hand, and the message names 16. The dagger in the player's hand goes
    // unmentioned, and 14 stays merely carried.
    EXPECT_EQ(said(),
              "THOR notes you are already wielding: longsword (wielded)\n\nOf course, he could always be wrong I "
              "suppose.\n");
    EXPECT_EQ(colour_of("longsword"), 11);
    EXPECT_EQ(at(14), loc::kCarried);

    verb(unwield_verb, 16);
    // A cursed weapon cannot be put away; the answer does not mention the curse, and the location
    // code is unchanged.
    EXPECT_EQ(said(), "You're not carrying that!\n");
    EXPECT_EQ(at(16), loc::kWieldedCursed);
    verb(unwield_verb, 13);
    EXPECT_EQ(said(), "You unwield dagger.\n");
    EXPECT_EQ(t.s.weapon_power, 1);
    EXPECT_EQ(t.s.wielding_flag, 0);

    struct Case { int n; int code; Flow (*handler)(Game&); const char* answer; };
    // Answers depend on the kind of object as well as its place: 20 gets the general refusal,
    // while 148 gets one that speaks of armor. For the dagger, the bag, the room and the hand each
    // have their own reply.
    const Case refusals[] = {
        {20, loc::kCarried, wield_verb, "That cannot be wielded.\n"},
        {13, loc::kWielded, wield_verb, "You are already wielding it!\n"},
        {148, loc::kWorn, wield_verb, "Armor cannot be wielded.\n"},
        {13, loc::kInBag, wield_verb, "You must take it out of the bag first!\n"},
        {13, kRoom, wield_verb, "You're not carrying that!\n"},
        {20, loc::kWorn, unwield_verb, "That cannot be unwielded.\n"},
        {13, loc::kCarried, unwield_verb, "You're not wielding it!\n"},
        {148, loc::kWorn, unwield_verb, "Armor cannot be unwielded.\n"},
        {13, loc::kInBag, unwield_verb, "Take it out of the bag first.\n"},
    };
    for (const auto& c : refusals) {
        t.s.object_location[c.n] = static_cast<int16_t>(c.code);
        verb(c.handler, c.n);
        EXPECT_EQ(said(), c.answer) << c.n << " at " << c.code;
        EXPECT_EQ(at(c.n), c.code);
    }
}

TEST_F(Wearing, TheCurseLiftsBackToTheBasePower) {
    place(16, loc::kWieldedCursed);
    // A cursed weapon may have lost its power; the base table keeps the value to restore, here 9.
    t.s.object_power[16] = 0;
    t.s.base_power[16] = 9;
    EXPECT_TRUE(lift_curse(t.game));
    EXPECT_EQ(at(16), loc::kWielded);
    EXPECT_EQ(t.s.object_power[16], 9);
    EXPECT_EQ(said(), "The curse has worn off...\n");
    // The result tells whether a curse was lifted. The sword is now at the ordinary wielded code,
    // so the second call finds nothing to do.
    EXPECT_FALSE(lift_curse(t.game));
}

TEST_F(Wearing, FaldorWieldsAndWearsWithHisOwnCodes) {
    t.s.character_name = "Bob";
    place(13, loc::kFaldorCarried);
    place(16, loc::kFaldorCarried);
    // The last argument makes Faldor the one who acts. The same handler then uses his location
    // codes and his wording and leaves the player's own totals alone.
    verb(wield_verb, 13, "", true);
    EXPECT_EQ(said(), "Faldor wields dagger.\nFaldor says, 'Ok.'\n");
    EXPECT_EQ(colour_of("'Ok.'"), 12);
    EXPECT_EQ(at(13), loc::kFaldorWielded);
    verb(wield_verb, 16, "", true);
    EXPECT_EQ(said(), "Faldor reports, 'I'm wielding something already.'\n");
    // Wielding and unwielding change the power of Faldor's own object entry, not weapon_power:
    // here it drops from 13 to 3.
    t.s.object_power[obj::kFaldor] = 13;
    verb(unwield_verb, 13, "", true);
    EXPECT_EQ(said(), "Faldor unwields dagger.\nFaldor says, 'Ok.'\n");
    EXPECT_EQ(t.s.object_power[obj::kFaldor], 3);
    EXPECT_EQ(at(13), loc::kFaldorCarried);
    verb(wield_verb, 20, "", true);
    EXPECT_EQ(said(), "Faldor complains, 'I can't wield that,Bob!'\n");
    // This sword is in the player's hand, under the player's code, so Faldor cannot put it away.
    place(16, loc::kWieldedCursed);
    verb(unwield_verb, 16, "", true);
    EXPECT_EQ(said(), "That cannot be unwielded.\n");

    // Wearing: his armour class counts the object hit points, even from 167 on.
    t.s.object_hit_points[167] = 6;
    name(167, "helm");
    place(167, loc::kFaldorCarried);
    verb(wear_verb, 167, "", true);
    EXPECT_EQ(said(), "Faldor wears helm.\nFaldor says, 'Ok.'\nFaldor's armor class: 6 \n");
    EXPECT_EQ(at(167), loc::kFaldorWorn);
    EXPECT_EQ(t.s.faldor_armour_class, 6);
    // The player's class stays at 0: the two totals are kept apart.
    EXPECT_EQ(t.s.armour_class, 0);
    // The player's rust does not stop him.
    t.s.armour_rusted = 1;
    place(140, loc::kFaldorWorn);
    // His helm's 6 and the forceboots' 4. Changing to the anklet gives 10 - 4 + 5 = 11, and taking
    // off the helm later gives 11 - 6 = 5.
    t.s.faldor_armour_class = 10;
    place(149, loc::kFaldorCarried);
    verb(wear_verb, 149, "", true);
    EXPECT_EQ(said(), "Faldor removes forceboots\nFaldor wears Glistening Anklet.\nFaldor says, 'Ok.'\n"
                      "Faldor's armor class: 11 \n");
    EXPECT_EQ(at(140), loc::kFaldorCarried);
    carry(34);
    place(34, loc::kFaldorCarried);
    place(140, loc::kFaldorWorn);
    verb(wear_verb, 34, "", true);
    // The boots are weaker than the forceboots he has on, so nothing is exchanged.
    EXPECT_EQ(said(), "Faldor says, 'But I'm wearing a stronger type of boots!'\n");

    verb(remove_verb, 167, "", true);
    EXPECT_EQ(said(), "Faldor removes helm.\nFaldor says, 'Ok.'\nFaldor's armor class is now: 5 \n");
    verb(remove_verb, 167, "", true);
    EXPECT_EQ(said(), "Faldor says, 'I'm not wearing that!'\n");
    // Less than the forceboots are worth: a plain subtraction would give 1 - 4 = -3, so the result
    // has to be held at 0.
    t.s.faldor_armour_class = 1;
    verb(remove_verb, 140, "", true);
    EXPECT_EQ(t.s.faldor_armour_class, 0);  // never below 0 for him
}

TEST_F(Wearing, RatingOnlyInRoom860) {
    // The player starts in another room, where the command must print no rating.
    EXPECT_EQ(line("stats").find("You wear"), std::string::npos);
    t.s.current_room = 860;
    struct Case { int ac, power; int32_t xp; const char* answer; };
    // Each row tests three scales at once, and the rows take the two ends of a band in turn.
    // Armour changes its wording at 6, 9, 15 and 23, weapon power at 3, 6, 10 and 16, and
    // experience at 10000, 25000, 50000, 100000 and 1000000. From 100000 up to 999999 there is no
    // line about memory, so those rows expect only two lines.
    const Case cases[] = {
        {5, 2, 9999, "You wear little armor.\nYou are weak.\nYour memory is small.\n"},
        {6, 3, 10000, "You are well armored.\nYou are quite tough.\nYour memory is good.\n"},
        {8, 5, 24999, "You are well armored.\nYou are quite tough.\nYour memory is good.\n"},
        {9, 6, 25000, "You wear excellent armor!\nYou are very strong!\nYour memory is AMAZING!\n"},
        {14, 9, 49999, "You wear excellent armor!\nYou are very strong!\nYour memory is AMAZING!\n"},
        {15, 10, 50000, "OUTSTANDING armor!\nYou are POWERFUL!\nYour memory is second to none!\n"},
        {22, 15, 99999, "OUTSTANDING armor!\nYou are POWERFUL!\nYour memory is second to none!\n"},
        {23, 16, 100000, "INCREDIBLE armor!\nYou are THOR-like!\n"},
        {23, 16, 999999, "INCREDIBLE armor!\nYou are THOR-like!\n"},
        {23, 16, 1000000, "INCREDIBLE armor!\nYou are THOR-like!\nYou have ULTIMATE knowledge!\n"},
    };
    for (const auto& c : cases) {
        // The values are written directly and no armour is worn or weapon wielded, so the rating
        // must come from these totals and not from the objects.
        t.s.armour_class = static_cast<int16_t>(c.ac);
        t.s.weapon_power = static_cast<int16_t>(c.power);
        t.s.experience = c.xp;
        EXPECT_EQ(line("stats"), c.answer) << c.ac << " " << c.power << " " << c.xp;
    }
}

}  // namespace
