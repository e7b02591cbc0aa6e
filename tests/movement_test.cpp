/*
 * Checks what stops, charges for or announces a move between rooms, then the lock shared by the
 * west door and the gate, and the light sources that moves depend on. A case clears the world,
 * sets the few fields and exits its rule reads, and then either feeds a typed line through the
 * turn loop or calls a handler directly. A direct call skips the prompt and its costs, so such a
 * case fills in the fields the handler reads, such as matched_object or parsed_line. Results are
 * read from the game state and the console transcript, which keeps growing until it is cleared.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game_fixture.h"
#include "movement/movement.h"
#include "shell/startup.h"
#include "world/presentation.h"

using namespace ostrel;

namespace {

// Object numbers, used as indexes into object_location. A case makes a guard or an item count by
// storing a room number or a location code there; 0 means the player has it.
constexpr int kLantern = 8, kRope = 9, kOil = 11, kDoorKey = 33, kBoots = 34, kMordimar = 39, kVampire = 40,
              kDemon = 41, kOrb = 57, kGuard262 = 82, kGuardEast = 84, kGuard418 = 107, kGuardNorth = 108,
              kGateKey = 135, kTorch = 136, kForceboots = 140, kMachete = 142, kTroll = 143, kSentry = 152,
              kFaldor = 156, kGuard837 = 175, kGuard853 = 178, kMaster = 179;

// A player in a world where nothing lies anywhere: every object is out of play until a
// case puts it somewhere.
void empty_world(TestGame& t, int room) {
    // The start values must come first, because the lines below replace parts of them. Called
    // later, this would undo the cleared world or the chosen room.
    set_start_values(t.game);
    t.s.object_location.fill(loc::kDead);
    t.s.object_location[kMordimar] = 2300;  // alive, or the victory ending would take the first turn
    const char* names[] = {"", "North", "South", "East", "West", "Up", "Down"};
    // Directions are objects 1 to 6, in the same order as the exits of a room. Messages such as
    // "Faldor leaves North." take their word from these names.
    for (int d = 1; d <= 6; ++d) t.s.object_name[d] = names[d];
    place_player(t, room);
    t.s.hit_points = t.s.max_hit_points;
    t.s.calendar_frozen = 1;  // the calendar's own weather stays out of these moves
}

// The colour of the first printed run holding the text, or -1 when it was not printed.
int colour_of(const TestGame& t, std::string_view text) {
    // The text must lie inside one run. A message printed in two colours is found only by a part
    // that has a single colour.
    for (const TextRun& r : t.con.runs())
        if (r.text.find(text) != std::string::npos) return r.fg;
    return -1;
}

// Searches the joined transcript, so unlike colour_of it also finds text that spans several runs.
bool printed(const TestGame& t, std::string_view text) { return t.con.text().find(text) != std::string::npos; }

// "light torch" as the chain would hand it over.
void light(TestGame& t) {
    // light_torch reads command_line and is called without the parser, so the line is set by hand.
    // The torch must already be with the player, or the handler returns Flow::Next and the check
    // below fails.
    t.s.command_line = "light torch";
    EXPECT_EQ(light_torch(t.game), Flow::EndTurn);
}

// The position in "nsewud" plus one is the direction number: 'n' is at 0 and gives 1, 'w' is at 3
// and gives 4. A letter outside the string gives 0, which is no direction, so the tables use just
// these six.
int dir_of(const std::string& line) { return static_cast<int>(std::string("nsewud").find(line[0])) + 1; }

// Starts in room 100, which has no exit until a test opens one. Tests that need another room call
// place_player again, and those that loop over cases mostly build their own TestGame.
struct MovementTest : ::testing::Test {
    TestGame t;
    void SetUp() override { empty_world(t, 100); }
};

}  // namespace

// One case per passage rule: the room, the typed letter and the state before; then what is
// printed (and in which colour), where the player ends up and what the attempt cost beyond
// the two food, two water and two clock ticks every prompt takes.
TEST(PassageRules, EachRuleInItsPlace) {
    // One shared target lets the loop tell a passed rule from a refusal by the room number alone.
    constexpr int kTo = 5;  // where every open exit leads
    using Setup = std::function<void(GameState&)>;
    // The trailing fields have defaults, so a row names a cost only when its rule takes something.
    // A row without an exit must spell out the three zero costs to reach open_exit.
    struct Case {
        const char* what;
        int room;
        const char* line;
        Setup setup;
        const char* message;  // "" when the move is silent
        int colour;           // -1: the text colour
        bool moves;
        int gold_cost = 0, night_cost = 0, fuel_cost = 0;
        bool open_exit = true;
    };
    // Returns a setup step that stores one location. The inner lambda captures by copy because it
    // runs long after the arguments of put are gone.
    auto put = [](int obj, int where) { return [=](GameState& s) { s.object_location[obj] = static_cast<int16_t>(where); }; };
    auto none = [](GameState&) {};
    // Rows often come in pairs, the rule refusing and the same room letting the player through, so
    // that a refusal can't come from the room itself. The numbers after moves are gold, night cost
    // and fuel: "troll paid" starts with 1500 gold, costs 1000 and must end at 500. The two rows
    // for room 7 fix an order: without an exit the answer is "You can't go that way!", not the
    // locked door.
    const Case cases[] = {
        {"broken ladder", 27, "u", none, "Alas, the ladder appears to be broken.", 12, false},
        {"locked gate", 422, "e", none, "The gate is locked!", 13, false},
        {"gate from the far side", 427, "w", none, "The gate is locked!", 13, false},
        {"open gate", 422, "e", [](GameState& s) { s.door_lock_state = 2; }, "", -1, true},
        {"night walk", 100, "n", [](GameState& s) { s.dark = 1; }, "", -1, true, 0, 4},
        {"dim moonlight walk", 100, "n", [](GameState& s) { s.dim_moonlight_flag = 1; }, "", -1, true, 0, 4},
        {"hell hound", 2216, "e", none, "The hell hound stops you.", 13, false},
        {"hell hound and the orb", 2216, "e", put(kOrb, 0), "", -1, true},
        {"bolted door of 161", 161, "n", none, "There is a door here which blocks passage to the north.", -1, false},
        {"troll and no fee", 775, "w", [](GameState& s) { s.object_location[kTroll] = 775; s.gold = 999; },
         "'The fee to pass is 1000 gold!'", 12, false},
        {"troll paid", 775, "w", [](GameState& s) { s.object_location[kTroll] = 775; s.gold = 1500; },
         "You pay the troll 1000 gold coins to pass.", 14, true, 1000},
        {"troll gone", 775, "w", [](GameState& s) { s.gold = 1500; }, "", -1, true},
        // Unskilled, so the fight he starts is refused at once.
        {"Mordimar", 2214, "s", [&](GameState& st) { put(kMordimar, 2214)(st); st.skill_level = 0; st.level = 3; },
         "Mordimar stops you.", -1, false},
        {"guard of 837", 837, "w", put(kGuard837, 837), "None and one shall pass!", 13, false},
        {"guard of 853", 853, "n", put(kGuard853, 853), "'None shall pass!'", 12, false},
        {"the Master", 859, "n", put(kMaster, 859), "'I'm sorry, but Kestel is not expecting visitors today...'", 13,
         false},
        {"guard 107 in 418", 418, "n", put(kGuard418, 418), "A guard stops you!", 13, false},
        {"guard 108 anywhere", 300, "n", put(kGuardNorth, 300), "A guard stops you!", 13, false},
        {"upper caves burn fuel", 40, "n", [&](GameState& s) { put(kLantern, 0)(s); put(kOil, 0)(s); }, "", -1, true,
         0, 0, 1},
        {"climbing burns none", 40, "u", [&](GameState& s) { put(kLantern, 0)(s); put(kOil, 0)(s); }, "", -1, true},
        {"fuel almost gone", 40, "n",
         [&](GameState& s) { put(kLantern, 0)(s); put(kOil, 0)(s); s.lantern_fuel = 21; },
         "Your lantern fuel is almost gone!", 13, true, 0, 0, 1},
        {"deep rooms burn fuel", 1000, "e", [&](GameState& s) { put(kLantern, 0)(s); put(kOil, 0)(s); }, "", -1, true,
         0, 0, 1},
        {"the spot", 178, "s", none, "The spot won't let you pass!", 12, false},
        {"spot dealt with", 178, "s", [](GameState& s) { s.spot_flag = 1; }, "", -1, true},
        {"dark south of 290", 290, "s", none, "Its too dark to move!", 12, false},
        {"a lantern alone will do in 290", 290, "s", put(kLantern, 0), "", -1, true},
        {"no torch west of 589", 589, "w", none, "Its too dark to move!", 12, false},
        {"unlit torch west of 589", 589, "w", put(kTorch, 0), "Its too dark to move!", 12, false},
        {"blazing torch west of 589", 589, "w", [&](GameState& s) { put(kTorch, 0)(s); s.torch_lit_flag = 1; }, "", -1,
         true},
        {"dark but passable 294", 294, "e", none, "It's too dark to see!", -1, true},
        {"no exit", 100, "n", none, "You can't go that way!", 12, false, 0, 0, 0, false},
        {"locked west door", 7, "w", none, "The door is locked!", -1, false},
        {"no exit behind the locked door", 7, "w", none, "You can't go that way!", 12, false, 0, 0, 0, false},
        {"fake boulder", 782, "e", none, "The boulder is fake and you pass right through it.", -1, true},
        {"well without rope", 159, "d", none, "You need a rope to descend into the well.", -1, false},
        {"well with rope", 159, "d", put(kRope, 0), "", -1, true},
        {"guard 82 in 262", 262, "e", put(kGuard262, 262), "'You cannot enter here!", 12, false},
        {"guard 84 anywhere", 300, "e", put(kGuardEast, 300), "A guard stops you. ", -1, false},
        {"drawbridge up", 63, "n", none, "The drawbridge is not lowered!", -1, false},
        {"drawbridge down", 63, "n", [](GameState& s) { s.drawbridge_flag = 1; }, "", -1, true},
        {"Gatekeeper", 292, "s", [](GameState& s) { s.gold = 24; }, "'You don't have enough gold!'", 14, false},
        {"Gatekeeper satisfied, nothing taken", 292, "s", [](GameState& s) { s.gold = 25; }, "", -1, true},
        {"demon", 13, "s", put(kDemon, 13), "The demon hisses: 'You cannot pass!'", 12, false},
        {"lantern off leaving 30", 30, "e", [&](GameState& s) { put(kLantern, 0)(s); put(kOil, 0)(s); },
         "You turn the lantern off.", -1, true, 0, 0, 1},
        {"roman sentry", 812, "n", put(kSentry, 812), "'I cannot allow you to pass, sir.'", 13, false},
        {"lantern on west of 14", 14, "w", [&](GameState& s) { put(kLantern, 0)(s); put(kOil, 0)(s); },
         "You turn the lantern on.", -1, true},
        {"dark west of 14", 14, "w", none, "It is too dark to move!", 12, false},
        {"lit west of 14", 14, "w", [](GameState& s) { s.lit_flag = 1; }, "", -1, true},
        {"vampire", 8, "w", put(kVampire, 8), "'You may not enter the sacred castle!'", 12, false},
        {"jungle without machete", 76, "e", put(kMachete, 0), "You'll need a machete to hack through this stuff!", 14,
         false},
        {"jungle with machete", 76, "e", put(kMachete, loc::kWielded), "", -1, true},
        {"time gate", 984, "s", none, "You get thrown around in space, until...", 13, true},
        {"no forceboots", 1203, "s", put(kForceboots, 0), "Alas, you must be wearing forceboots...", 12, false},
        {"forceboots", 1203, "s", put(kForceboots, loc::kWorn), "", -1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new game for each row keeps flags, spent gold and printed text from reaching the next
        // one.
        TestGame t;
        empty_world(t, c.room);
        const int dir = dir_of(c.line);
        // The exit is open unless the row says otherwise, so a player who stays put was held by
        // the rule under test and not by a missing passage.
        if (c.open_exit) t.s.exits[c.room][dir] = kTo;
        t.s.room_description[kTo] = "Room five.";
        c.setup(t.s);
        // Taken after setup, because setup itself may change gold or fuel. In "fuel almost gone"
        // the fuel before the move is thus 21 and must be 20 afterwards.
        const int gold = t.s.gold, food = t.s.food_units, water = t.s.water_units, fuel = t.s.lantern_fuel;

        run_command(t, c.line);

        if (*c.message) {
            // -1 stands for the game's current text colour, looked up after the move.
            int colour = c.colour < 0 ? t.s.text_colour : c.colour;
            EXPECT_EQ(colour_of(t, c.message), colour) << t.con.text();
        } else {  // nothing between the typed line and the new room's text
            // rfind with start position 0 can match only at the very beginning, which makes this a
            // prefix test. For "night walk" the transcript must open with ">n", then "Room five."
            // on the next line.
            EXPECT_EQ(t.con.text().rfind(std::string(">") + c.line + "\nRoom five.\n", 0), 0u) << t.con.text();
        }
        EXPECT_EQ(t.s.current_room, c.moves ? kTo : c.room);
        EXPECT_EQ(t.s.gold, gold - c.gold_cost);
        // The 2 is the prompt's own share. A night walk adds 4, so 600 units of food become 594.
        EXPECT_EQ(t.s.food_units, food - 2 - c.night_cost);
        EXPECT_EQ(t.s.water_units, water - 2 - c.night_cost);
        EXPECT_EQ(t.s.lantern_fuel, fuel - c.fuel_cost);
        // A refused move counts as handled too. Otherwise the line would go on to the parser,
        // whose "Pardon me?" the next check rules out.
        EXPECT_EQ(t.s.turn_handled, 1);
        EXPECT_FALSE(printed(t, "Pardon me?"));
    }
}

TEST_F(MovementTest, FromTheFirstRoomSouthPresentsTheNextAndWordsAreRefused) {
    place_player(t, 2201);
    t.s.exits[2201][kSouth] = 2202;
    run_command(t, "s");
    EXPECT_EQ(t.s.current_room, 2202);
    EXPECT_EQ(t.con.text().rfind(">s\n", 0), 0u);
    EXPECT_FALSE(printed(t, "can't go"));

    t.con.clear_transcript();
    run_command(t, "north");
    run_command(t, "go north");
    // The whole transcript is compared: a spelled-out direction and one after "go" get different
    // refusals, and neither takes the player anywhere.
    EXPECT_EQ(t.con.text(), ">north\nUse one letter abbreviations.\n>go north\nPlease use: n s e w u or d.\n");
    // In this transcript "n " first occurs in the list of letters, so this is the colour of that
    // list and not of the words before it.
    EXPECT_EQ(colour_of(t, "n "), 7);

    run_command(t, "get lamp");  // a line the parser reads
    t.con.clear_transcript();
    // The way north is opened first, so that staying in 2202 can only come from the capital
    // letter.
    t.s.exits[2202][kNorth] = 2201;
    run_command(t, "N");  // a capital is no direction: the Caps Lock guard answers
    EXPECT_EQ(t.s.current_room, 2202);
    EXPECT_EQ(colour_of(t, "Caps Lock"), 10);
}

TEST_F(MovementTest, FollowersAreAnnouncedWithTheDirectionName) {
    // The exit is the only one in the room. Both followers must be reported with the name "Up"
    // from the direction object, not with the typed letter.
    t.s.exits[100][kUp] = 101;
    t.s.faldor_following = 1;
    t.s.hover_owned = 1;
    run_command(t, "u");
    EXPECT_EQ(t.s.current_room, 101);
    EXPECT_EQ(colour_of(t, "Faldor follows you Up..."), 7);
    EXPECT_EQ(colour_of(t, "The hover follows you Up..."), 9);
}

TEST_F(MovementTest, PassportWindowAroundClock150) {
    // The guard of room 853 and the gate of room 422 stand for every rule the passport opens.
    struct Case { int clock; bool passes_guard; bool warned; };
    // Below 150 the passport gets the player past the guard; from 150 on it doesn't, and the
    // warning is first expected at 151. For the first row the clock is set to 147 and the prompt
    // makes it 149.
    const Case cases[] = {{149, true, false}, {150, false, false}, {151, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clock);
        TestGame u;
        empty_world(u, 853);
        u.s.passport_carried = 1;
        u.s.passport_warned_flag = 1;  // a warning from an earlier room
        u.s.object_location[kGuard853] = 853;
        u.s.exits[853][kNorth] = 854;
        // A flag that is still set holds the warning back, so the row that expects the text has to
        // start with it clear.
        if (c.clock == 151) u.s.passport_warned_flag = 0;
        u.s.clock = static_cast<int16_t>(c.clock - 2);  // the prompt advances it by two
        run_command(u, "n");
        EXPECT_EQ(u.s.current_room, c.passes_guard ? 854 : 853);
        EXPECT_EQ(printed(u, "'None shall pass!'"), !c.passes_guard);
        EXPECT_EQ(colour_of(u, "Your passport has become momentarily ineffectual..."), c.warned ? 13 : -1);
        // While the passport works, a move clears the old warning flag, which lets the warning be
        // given again the next time the passport fails.
        if (c.clock == 149) {
            EXPECT_EQ(u.s.passport_warned_flag, 0);
        }

        // The gate opens for a passport at any hour.
        empty_world(u, 422);
        u.s.passport_carried = 1;
        u.s.exits[422][kEast] = 423;
        u.s.clock = static_cast<int16_t>(c.clock - 2);
        run_command(u, "e");
        // The transcript still holds the guard's part of the case, so the room alone shows that
        // the gate opened.
        EXPECT_EQ(u.s.current_room, 423);
    }
}

TEST_F(MovementTest, PassportWarnsOnceWhileTheFlagStaysSet) {
    place_player(t, 853);
    t.s.passport_carried = 1;
    t.s.object_location[kGuard853] = 853;
    t.s.exits[853][kNorth] = 854;
    // The two prompts bring the clock to 162 and 164, both past the limit, so the second move
    // would warn again if the flag were not respected.
    t.s.clock = 160;
    run_command(t, "n");
    run_command(t, "n");
    std::string out = t.con.text();
    size_t first = out.find("ineffectual");
    ASSERT_NE(first, std::string::npos);
    // The search goes on one character after the first hit; finding nothing means the warning was
    // printed exactly once.
    EXPECT_EQ(out.find("ineffectual", first + 1), std::string::npos);
    EXPECT_EQ(t.s.passport_warned_flag, 1);
}

TEST_F(MovementTest, PassportBelow150StillMeetsExitsFootwearAndArmour) {
    t.s.passport_carried = 1;
    t.s.clock = 100;
    struct Case { int room; const char* line; const char* message; };
    // The passport sets aside guards and gates but not these three. The footwear refusal also has
    // other words than the one a player without a passport gets in room 1203.
    const Case cases[] = {
        {100, "w", "You can't go that way!"},
        {1203, "s", "You are not wearing the proper footwear to pass!"},
        {1212, "n", "Your armor is weighing you down far too much to move!"},
    };
    for (const Case& c : cases) {
        t.con.clear_transcript();
        place_player(t, c.room);
        // Armour is worn in all three rows, and the first two must still give their own reason.
        t.s.armour_class = 3;
        // Room 100 is left without an exit, because the missing exit is what its row tests.
        if (c.room != 100) t.s.exits[c.room][dir_of(c.line)] = 5;
        run_command(t, c.line);
        EXPECT_EQ(t.s.current_room, c.room) << c.message;
        EXPECT_TRUE(printed(t, c.message)) << t.con.text();
    }
}

TEST_F(MovementTest, TrollFeeStaysPaidWhenTheExitIsMissing) {
    place_player(t, 775);
    t.s.object_location[kTroll] = 775;
    t.s.gold = 1500;
    // The west exit of 775 was never opened. The fee is taken before the exit is looked up, so
    // 1500 gold becomes 500 although the player goes nowhere.
    run_command(t, "w");
    EXPECT_EQ(t.s.gold, 500);
    EXPECT_EQ(t.s.current_room, 775);
    EXPECT_EQ(t.con.text(), ">w\nYou pay the troll 1000 gold coins to pass.\nYou can't go that way!\n");
}

TEST_F(MovementTest, NightCostStaysSpentWhenAGuardBlocks) {
    place_player(t, 853);
    t.s.dark = 1;
    t.s.object_location[kGuard853] = 853;
    t.s.exits[853][kNorth] = 854;
    run_command(t, "n");
    EXPECT_EQ(t.s.current_room, 853);
    // The 2 is for the prompt and the 4 for walking in the dark, giving 594. The night cost is
    // charged before the guard is checked, and a refusal doesn't give it back.
    EXPECT_EQ(t.s.food_units, 600 - 2 - 4);
    EXPECT_EQ(t.s.water_units, 600 - 2 - 4);
}

TEST_F(MovementTest, HoleSouthOf781TakesSevenItemsNotEight) {
    for (int count : {7, 8}) {
        // The first pass leaves the player in 782, so the room has to be set again before the
        // second.
        place_player(t, 781);
        t.s.exits[781][kSouth] = 782;
        t.s.carried_count = static_cast<int16_t>(count);
        t.con.clear_transcript();
        run_command(t, "s");
        EXPECT_EQ(t.s.current_room, count == 7 ? 782 : 781) << count;
        EXPECT_EQ(printed(t, "You are carrying too many items to fit through the hole!"), count == 8);
    }
}

TEST_F(MovementTest, AnyArmourKeepsThePlayerInRoom1212) {
    place_player(t, 1212);
    t.s.exits[1212][kNorth] = 1213;
    // 1 is the lowest class that still counts as armour here. The same player passes at 0 below,
    // so nothing else in the room holds him.
    t.s.armour_class = 1;
    run_command(t, "n");
    EXPECT_EQ(t.s.current_room, 1212);
    EXPECT_EQ(colour_of(t, "Your armor is weighing you down far too much to move!"), 12);
    t.s.armour_class = 0;
    run_command(t, "n");
    EXPECT_EQ(t.s.current_room, 1213);
}

// The spell lights the way without a word about the lantern. The lantern needs oil as well, and
// turns on with its message even when a light is already burning.
TEST_F(MovementTest, DownFrom990NeedsLanternAndOilOrTheSpell) {
    struct Case { const char* what; bool lantern, oil, spell, lit_before; int room_after; const char* message; int lit_after; };
    const Case cases[] = {
        {"lantern and oil", true, true, false, false, 991, "You turn the lantern on.", 1},
        {"lantern and oil, already lit", true, true, false, true, 991, "You turn the lantern on.", 1},
        {"the light spell alone", false, false, true, true, 991, "", 1},
        {"a lantern without oil", true, false, false, false, 990, "It's too dark to move in that direction!", 0},
        {"nothing", false, false, false, false, 990, "It's too dark to move in that direction!", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestGame u;
        empty_world(u, 990);
        u.s.exits[990][kDown] = 991;
        if (c.lantern) u.s.object_location[kLantern] = 0;
        if (c.oil) u.s.object_location[kOil] = 0;
        // The spell is started before lit_flag and the counter are written, so the values of the
        // row stand whatever the spell sets.
        if (c.spell) start_light_spell(u.s);
        u.s.lit_flag = c.lit_before ? 1 : 0;
        u.s.light_counter = 40;
        run_command(u, "d");
        EXPECT_EQ(u.s.current_room, c.room_after);
        EXPECT_EQ(u.s.lit_flag, c.lit_after);
        if (*c.message) {
            // Colour 7 belongs to the lantern coming on and 12 to the refusal; the room the row
            // ends in tells which of the two to expect.
            EXPECT_EQ(colour_of(u, c.message), c.room_after == 991 ? 7 : 12);
        } else {
            EXPECT_FALSE(printed(u, "lantern"));
            EXPECT_FALSE(printed(u, "too dark")) << u.con.text();
        }
        // Lighting the lantern restarts nothing; a light already burning aged this turn.
        EXPECT_EQ(u.s.light_counter, c.lit_before ? 41 : 40);
    }
}

TEST_F(MovementTest, LanternOffClimbingOutOf991) {
    place_player(t, 991);
    t.s.exits[991][kUp] = 990;
    t.s.object_location[kLantern] = 0;
    t.s.object_location[kOil] = 0;
    t.s.lit_flag = 1;
    run_command(t, "u");
    EXPECT_EQ(t.s.current_room, 990);
    EXPECT_EQ(t.s.lit_flag, 0);
    // The climb out of 991 costs fuel, leaving 99, one less than the 100 a fresh flask gives.
    // Going up from room 40 burns none.
    EXPECT_EQ(t.s.lantern_fuel, 99);
    EXPECT_TRUE(printed(t, "You turn the lantern off."));
}

TEST_F(MovementTest, SluiceSlidesThePlayerOntoTheStreet) {
    place_player(t, 822);
    t.s.sluice_flag = 1;
    // The exit leads to 706, but the player must land in 714: with the flag set the slide replaces
    // the room's own exit.
    t.s.exits[822][kDown] = 706;
    t.s.room_description[714] = "The street.";
    run_command(t, "d");
    EXPECT_EQ(t.s.current_room, 714);
    EXPECT_EQ(colour_of(t, "As you go down the sluice, you slide faster and faster!"), 14);
    EXPECT_EQ(colour_of(t, "Soon you are shuttled outside the pipe and onto the street!"), 15);
    EXPECT_TRUE(printed(t, "The street."));
}

TEST_F(MovementTest, WindBlowsOutTheTorchOnceAndTheDarkThenStopsTheMove) {
    place_player(t, 30);
    t.s.exits[30][kNorth] = 31;
    t.s.exits[31][kNorth] = 32;
    t.s.object_location[kTorch] = 0;
    // The torch has to be lit before the wind rises, since the wind has nothing to blow out
    // otherwise.
    light(t);
    t.s.wind_strength = 3;
    run_command(t, "n");  // daylight: the torch goes out but the move goes on
    EXPECT_EQ(t.s.current_room, 31);
    EXPECT_EQ(t.s.torch_lit_flag, 0);
    // A blown-out torch is spent as well as unlit. The spent flag is what keeps the second move
    // below from printing the wind message again.
    EXPECT_EQ(t.s.torch_spent_flag, 1);
    EXPECT_EQ(t.s.object_description[kTorch], "A torch.");
    EXPECT_TRUE(printed(t, "The wind has blown out your torch!"));

    t.con.clear_transcript();
    // Night falls only for the second move, so the missing torch now matters and the player is
    // kept in 31.
    t.s.dark = 1;
    run_command(t, "n");
    EXPECT_EQ(t.s.current_room, 31);
    EXPECT_FALSE(printed(t, "The wind has blown out your torch!"));  // spent torches are not blown out twice
    EXPECT_TRUE(printed(t, "It is too dark to move in that direction!"));
    EXPECT_EQ(t.s.move_blocked_flag, 0);  // read and cleared by the move it stopped
    EXPECT_EQ(t.s.food_units, 600 - 4 - 4);  // the night cost of the refused move stays spent
}

TEST_F(MovementTest, MudNeedsBootsBeforeClock150) {
    struct Case { int clock; int boots_at; bool stuck; };
    // The mud needs all of its conditions. The first row meets them, the second takes one away by
    // wearing the boots, and the third by letting the clock reach 150, where bare feet get
    // through.
    const Case cases[] = {{100, loc::kDead, true}, {100, loc::kWorn, false}, {150, loc::kDead, false}};
    for (const Case& c : cases) {
        TestGame u;
        empty_world(u, 40);
        u.s.exits[40][kNorth] = 41;
        u.s.wind_strength = 4;
        u.s.dim_moonlight_flag = 1;
        u.s.object_location[kBoots] = static_cast<int16_t>(c.boots_at);
        // Two less than the row says, because the prompt moves the clock on before the move is
        // judged: 148 becomes 150.
        u.s.clock = static_cast<int16_t>(c.clock - 2);
        run_command(u, "n");
        EXPECT_EQ(u.s.current_room, c.stuck ? 40 : 41) << c.clock << " " << c.boots_at;
        EXPECT_EQ(printed(u, "It is far too muddy to move in that direction."), c.stuck);
    }
}

TEST_F(MovementTest, DaybreakHoldsTheNextMoveAndSaysSo) {
    t.s.exits[100][kNorth] = 101;
    // Set by hand as daybreak would leave it. It holds one move and is cleared by that move, so
    // the second "n" goes through to 101.
    t.s.move_blocked_flag = 1;
    run_command(t, "n");
    EXPECT_EQ(t.s.current_room, 100);
    EXPECT_EQ(t.con.text(), ">n\nYou stop to blink at the new day and stay where you are.\n");
    EXPECT_EQ(t.s.move_blocked_flag, 0);
    run_command(t, "n");
    EXPECT_EQ(t.s.current_room, 101);
}

TEST_F(MovementTest, DaybreakHoldUnderTheMudGivesOnlyTheMudsReason) {
    // Laid out again for room 40, the room the mud rule is tested in, in place of the fixture's
    // room 100.
    empty_world(t, 40);
    t.s.exits[40][kNorth] = 41;
    t.s.wind_strength = 4;
    t.s.dim_moonlight_flag = 1;
    t.s.move_blocked_flag = 1;
    run_command(t, "n");
    EXPECT_EQ(t.s.current_room, 40);
    EXPECT_TRUE(printed(t, "It is far too muddy to move in that direction."));
    EXPECT_FALSE(printed(t, "You stop to blink at the new day and stay where you are."));
    // The flag is used up although its own message was not shown; left set, it would hold the
    // following move too.
    EXPECT_EQ(t.s.move_blocked_flag, 0);
}

TEST_F(MovementTest, ReentryWindowOfRoom899) {
    struct Case { int roll; bool through; };
    // The two sides of the limit: a roll of 12 aborts the reentry and 11 lets the player through.
    for (const Case& c : {Case{12, false}, Case{11, true}}) {
        TestGame u;
        empty_world(u, 899);
        u.s.exits[899][kDown] = 900;
        u.rng.push({c.roll});
        // Called directly, so the turn loop can't draw the scripted roll for one of its own events
        // before the move does.
        move_player(u.game, kDown, "d");
        EXPECT_EQ(u.s.current_room, c.through ? 900 : 899);
        if (c.through)
            EXPECT_EQ(colour_of(u, "You find a window and reenter the Earth's atmosphere!"), 13);
        else
            EXPECT_EQ(colour_of(u, "You haven't found a window yet! Reentry aborted!"), 14);
    }
}

TEST_F(MovementTest, HandOverRoomsSaveAnnounceAndEndTheProgram) {
    struct Case { int to; const char* loading; };
    for (const Case& c : {Case{7000, "Loading East Edrahan..."}, Case{8000, "Loading South Edrahan..."}}) {
        TestGame u;
        empty_world(u, 826);
        u.s.exits[826][kEast] = static_cast<int16_t>(c.to);
        // run_command returns at Flow::Exit instead of waiting for a next turn. The player already
        // stands in the new room by then, even though that part can't be loaded.
        Flow f = run_command(u, "e");
        EXPECT_EQ(f, Flow::Exit);
        EXPECT_EQ(u.s.current_room, c.to);
        EXPECT_EQ(colour_of(u, c.loading), 11);
        EXPECT_TRUE(printed(u, "not installed"));
    }
}

TEST_F(MovementTest, MovementVerbTakesDirectionObjectsOnly) {
    place_player(t, 853);
    t.s.exits[853][kNorth] = 854;
    t.s.object_location[kGuard853] = 853;
    // Object 9 is the rope. Anything that isn't one of the six directions gets the plain refusal,
    // before exits or guards matter.
    t.s.matched_object = 9;
    movement_verb(t.game);
    EXPECT_EQ(colour_of(t, "You can't go that way!"), 12);
    EXPECT_EQ(t.s.current_room, 853);

    // After splitting, the line is no letter: the rules asking for a typed letter stay silent,
    // the ones asking for a direction do not.
    t.s.matched_object = kNorth;
    EXPECT_EQ(movement_verb(t.game), Flow::PresentRoom);
    EXPECT_EQ(t.s.current_room, 854);

    place_player(t, 7);
    t.s.exits[7][kWest] = 6;
    t.s.matched_object = kWest;
    // Unlike the guard's rule above, the west door's rule looks at the direction number, so it
    // stops a move that came through the parser too.
    movement_verb(t.game);
    EXPECT_EQ(t.s.current_room, 7);
    EXPECT_TRUE(printed(t, "The door is locked!"));
}

TEST_F(MovementTest, GoAsTheSecondCommandStopsTheMove) {
    t.s.exits[100][kNorth] = 101;
    t.s.matched_object = kNorth;
    // Stands for the second half of a joined command. The exit north is open, so only the word
    // "go" can be what stops the player.
    t.s.compound_state = 1;
    t.s.second_verb_word = "go";
    movement_verb(t.game);
    EXPECT_EQ(t.s.current_room, 100);
    EXPECT_TRUE(printed(t, "Action stopped. Please use cardinal directions (n,s,e,w,u,d)."));
}

TEST_F(MovementTest, FaldorSentThroughAnExitGoesAloneAndStopsFollowing) {
    t.s.object_location[kFaldor] = 100;
    t.s.faldor_following = 1;
    t.s.faldor_addressed = 1;
    t.s.object_location[kGuard853] = 100;  // no rule stands in Faldor's way

    // No exit has been opened yet. Faldor refuses in his own words and goes on following, so a
    // failed order changes nothing.
    t.s.matched_object = kNorth;
    movement_verb(t.game);
    EXPECT_EQ(t.con.text(), "Faldor says, 'But sir, I can't go that way!'\n");
    EXPECT_EQ(colour_of(t, "'But sir, I can't go that way!'"), 12);
    EXPECT_EQ(t.s.object_location[kFaldor], 100);
    EXPECT_EQ(t.s.faldor_following, 1);

    t.con.clear_transcript();
    // The guard serves twice: as a creature that doesn't get in Faldor's way, and here as a target
    // that is not a direction.
    t.s.matched_object = kGuard853;
    movement_verb(t.game);
    EXPECT_EQ(t.con.text(), "Faldor whines, 'Um, I can't enter a monster. Only rooms!'\n");

    t.con.clear_transcript();
    t.s.exits[100][kNorth] = 101;
    t.s.matched_object = kNorth;
    movement_verb(t.game);
    EXPECT_EQ(t.con.text(), "Faldor leaves North.\nOk.\n");
    EXPECT_EQ(colour_of(t, "Faldor leaves North."), 11);
    // Only Faldor's location changes. The player stays in 100, and the cleared flag keeps Faldor
    // from being counted as a follower on the next move.
    EXPECT_EQ(t.s.object_location[kFaldor], 101);
    EXPECT_EQ(t.s.faldor_following, 0);
    EXPECT_EQ(t.s.current_room, 100);
}

// --- the west door and the gate ---

TEST_F(MovementTest, GateAndDoorShareOneLock) {
    // One field serves both locks: 1 is locked, 0 is the state after unlocking the door and 2 the
    // state after unlocking the gate. This test takes it from 1 to 2 with the gate key and back to
    // 1 with the door key.
    EXPECT_EQ(t.s.door_lock_state, 1);  // every run starts locked

    place_player(t, 422);
    t.s.object_location[kGateKey] = 0;
    run_command(t, "unlock gate");
    EXPECT_TRUE(printed(t, "Click! You unlock the gate. You hear another faint click."));
    EXPECT_EQ(t.s.door_lock_state, 2);

    place_player(t, 7);
    t.s.exits[7][kWest] = 6;
    // The door key has not been used and isn't even with the player; unlocking the gate alone
    // opened the west door.
    run_command(t, "w");
    EXPECT_EQ(t.s.current_room, 6);

    place_player(t, 7);
    t.s.object_location[kDoorKey] = 0;
    // lock_verb is called without the parser and reads its words from parsed_line.
    t.s.parsed_line = "lock door";
    lock_verb(t.game);
    EXPECT_TRUE(printed(t, "You lock the west door."));
    EXPECT_EQ(t.s.door_lock_state, 1);

    place_player(t, 422);
    t.s.exits[422][kEast] = 423;
    // The gate key is still with the player, but carrying it isn't enough: locking the door locked
    // the gate, and only another unlock opens it.
    run_command(t, "e");
    EXPECT_EQ(t.s.current_room, 422);
    EXPECT_TRUE(printed(t, "The gate is locked!"));
}

TEST(DoorLock, UnlockAnswers) {
    struct Case {
        const char* line;
        int room;
        int door_key, gate_key;  // location codes
        int state_before;
        const char* answer;
        int state_after;
    };
    // mine is the player's own pocket and his is Faldor's. The rows swap the two to show that
    // whoever is asked must hold the key himself.
    const int away = loc::kDead, mine = 0, his = loc::kFaldorCarried;
    // A door unlocked with its own key leaves 0, and the gate still has to be unlocked from there,
    // as the row starting at 0 shows by ending at 2. The other way round, 2 already counts as
    // unlocked for the door. Where the room has nothing to unlock, having the key changes nothing.
    const Case cases[] = {
        // The player.
        {"unlock door", 7, away, away, 1, "You don't have the key!", 1},
        {"unlock door", 7, mine, away, 1, "You unlock the west door.", 0},
        {"unlock door", 7, mine, away, 2, "The door is already unlocked!", 2},
        {"unlock gate", 427, away, mine, 0, "Click! You unlock the gate. You hear another faint click.", 2},
        {"unlock gate", 422, away, away, 1, "You don't have the proper key!", 1},
        {"unlock gate", 7, mine, mine, 1, "That cannot be unlocked.", 1},
        {"unlock chest", 7, mine, away, 1, "That cannot be unlocked.", 1},
        {"unlock door", 161, mine, away, 1, "That door cannot be unlocked.", 1},
        {"unlock door", 100, mine, away, 1, "No door here to unlock!", 1},
        // Faldor, with the player's keys counting for nothing.
        {"faldor, unlock door", 7, mine, away, 1, "Faldor says, 'But I don't have the key,Tester!'", 1},
        {"faldor, unlock door", 7, his, away, 0, "Faldor unlocks the west door.", 0},
        {"faldor, unlock gate", 422, away, his, 1, "Faldor unlocks the gate. You both notice another faint click.", 2},
        {"faldor, unlock gate", 427, away, mine, 1, "Faldor tried unsuccessfully to unlock the gate.\nFaldor pouts!", 1},
        {"faldor, unlock door", 100, his, away, 1, "Faldor complains 'But I can't,Tester!'", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.line) + " in " + std::to_string(c.room));
        TestGame t;
        empty_world(t, c.room);
        t.s.object_location[kDoorKey] = static_cast<int16_t>(c.door_key);
        t.s.object_location[kGateKey] = static_cast<int16_t>(c.gate_key);
        // Faldor is in the room for the player's rows too, so only the address at the start of the
        // line decides who acts.
        t.s.object_location[kFaldor] = static_cast<int16_t>(c.room);
        t.s.door_lock_state = static_cast<int16_t>(c.state_before);
        run_command(t, c.line);
        // The comparison covers the whole transcript, so an additional message would fail the row
        // as well as a wrong one.
        EXPECT_EQ(t.con.text(), std::string(">") + c.line + "\n" + c.answer + "\n");
        EXPECT_EQ(t.s.door_lock_state, c.state_after);
    }
}

TEST_F(MovementTest, FaldorCanOnlyBeAskedInHisRoomAndNeverLocks) {
    place_player(t, 7);
    // He holds the right key but is in another room; his absence must be noticed before the key or
    // the door is looked at.
    t.s.object_location[kFaldor] = 2;
    t.s.object_location[kDoorKey] = loc::kFaldorCarried;
    run_command(t, "faldor, unlock door");
    EXPECT_TRUE(printed(t, "Faldor isn't here."));
    EXPECT_EQ(t.s.door_lock_state, 1);

    // Through the parser: unlock with the address stripped, lock refused.
    t.s.object_location[kFaldor] = 7;
    t.s.faldor_addressed = 1;
    // The address is still part of the line, so the handler has to strip it before it can see that
    // "thing" is neither door nor gate.
    t.s.parsed_line = "faldor, unlock thing";
    t.con.clear_transcript();
    unlock_verb(t.game);
    EXPECT_EQ(t.con.text(), "Faldor reports, 'I cannot unlock that,Tester!'\n");
    EXPECT_EQ(colour_of(t, "'I cannot unlock that,Tester!'"), 12);

    // The door is open and Faldor has its key, so nothing but the address can be the reason for
    // the refusal, and the state must stay 0.
    t.s.door_lock_state = 0;
    t.s.parsed_line = "faldor, lock door";
    t.con.clear_transcript();
    lock_verb(t.game);
    EXPECT_EQ(t.con.text(), "That cannot be locked.\n");
    EXPECT_EQ(t.s.door_lock_state, 0);
}

TEST(DoorLock, LockAnswers) {
    struct Case { const char* line; int room; bool key; int state_before; const char* answer; int state_after; };
    // The missing key is reported for an open door the player stands beside. The last row locks
    // from 2 to 1, which shuts the gate along with the door.
    const Case cases[] = {
        {"lock door", 7, false, 0, "You don't have the key!", 0},
        {"lock gate", 7, true, 0, "That cannot be locked.", 0},
        {"lock door", 422, true, 2, "No door here!", 2},
        {"lock door", 7, true, 1, "The door is already locked!", 1},
        {"lock door", 7, true, 2, "You lock the west door.", 1},
    };
    for (const Case& c : cases) {
        TestGame t;
        empty_world(t, c.room);
        if (c.key) t.s.object_location[kDoorKey] = 0;
        t.s.door_lock_state = static_cast<int16_t>(c.state_before);
        t.s.parsed_line = c.line;
        EXPECT_EQ(lock_verb(t.game), Flow::EndTurn);
        EXPECT_EQ(t.con.text(), std::string(c.answer) + "\n") << c.line << " in " << c.room;
        EXPECT_EQ(t.s.door_lock_state, c.state_after);
        EXPECT_EQ(t.s.turn_handled, 1);
    }
}

// --- light sources ---

TEST_F(MovementTest, EmptyLanternFuelUsesUpTheFlask) {
    t.s.object_location[kLantern] = 0;
    t.s.object_location[kOil] = 0;
    t.s.carried_count = 3;
    t.s.lantern_fuel = 0;
    // The word means nothing to the game, which shows that the fuel is looked after on any turn
    // and not just on a move. The flask goes back to the shop, the count falls from 3 to 2, and
    // the lantern is filled to 100.
    run_command(t, "xyzzy");
    EXPECT_TRUE(printed(t, "Your lantern fuel has been exhausted!"));
    EXPECT_EQ(t.s.object_location[kOil], loc::kShopStock);
    EXPECT_EQ(t.s.carried_count, 2);
    EXPECT_EQ(t.s.lantern_fuel, 100);

    t.con.clear_transcript();
    // Emptied again, now that the oil has gone to the shop. Without a flask the fuel stays at 0
    // and the message must not return.
    t.s.lantern_fuel = 0;
    run_command(t, "xyzzy");  // no flask left: nothing happens
    EXPECT_FALSE(printed(t, "exhausted"));
    EXPECT_EQ(t.s.lantern_fuel, 0);
}

TEST_F(MovementTest, LightWearsOffAfter250Commands) {
    start_light_spell(t.s);
    // Two short of the limit: the first call makes it 249 and the light stays, the second makes it
    // 250 and ends it. It is set after the spell starts so that this value stands.
    t.s.light_counter = 248;
    light_wears_off(t.game);
    EXPECT_EQ(t.s.lit_flag, 1);
    light_wears_off(t.game);
    EXPECT_EQ(t.s.lit_flag, 0);
    // The spell's own flag must go out together with the light, or the spell would still seem to
    // be running.
    EXPECT_EQ(t.s.light_spell_flag, 0);
    EXPECT_EQ(colour_of(t, "Light has worn off."), 14);

    t.con.clear_transcript();
    light_wears_off(t.game);  // nothing lit: nothing counted
    // The counter stays at 250 because a call with no light burning returns before counting.
    EXPECT_EQ(t.s.light_counter, 250);
    EXPECT_EQ(t.con.text(), "");
}

TEST_F(MovementTest, TorchLightsAndBurnsDownAfter200Presentations) {
    t.s.command_line = "light torch";
    // Flow::Next hands the line on to the rules after this one, and nothing may be printed or
    // changed before that.
    EXPECT_EQ(light_torch(t.game), Flow::Next);  // no torch: the line is not this rule's
    EXPECT_EQ(t.con.text(), "");
    EXPECT_EQ(t.s.torch_lit_flag, 0);

    t.con.clear_transcript();
    t.s.object_location[kTorch] = 0;
    light(t);
    EXPECT_EQ(t.con.text(), "The torch is now blazing...\n");
    EXPECT_EQ(t.s.torch_lit_flag, 1);
    EXPECT_EQ(t.s.object_description[kTorch], "A blazing torch.");

    t.con.clear_transcript();
    // burn_torch stands for one presentation of a room. After 199 calls the torch still burns, and
    // the 200th puts it out.
    for (int i = 0; i < 199; ++i) burn_torch(t.game);
    EXPECT_EQ(t.s.torch_lit_flag, 1);
    burn_torch(t.game);
    EXPECT_EQ(t.con.text(), "Your torch has gone out!\n");
    EXPECT_EQ(t.s.torch_lit_flag, 0);
    EXPECT_EQ(t.s.torch_spent_flag, 1);
    // The counter goes back to 0 when the torch dies, while the spent flag records that this one
    // has been used up.
    EXPECT_EQ(t.s.torch_burn_counter, 0);
    EXPECT_EQ(t.s.object_description[kTorch], "A torch.");
}
