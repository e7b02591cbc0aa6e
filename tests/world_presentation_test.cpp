// Room presentation: the three text routes, the notices, the exits line, companions, the
// listing with its More pause, and the commands that switch them.
#include <gtest/gtest.h>

#include "game_fixture.h"
#include "world/builtin_content.h"
#include "world/objects.h"
#include "world/presentation.h"
#include "world/screen_text.h"
#include "world/strings.h"

namespace ostrel {
namespace {

// The fixture most tests here start from. It sets the bartender and the carny to dead so that they
// do not turn up in a listing by themselves; a test that needs one of them puts him back, as the
// tavern test does.
struct World : TestGame {
    World() {
        const char* dirs[] = {"", "north", "south", "east", "west", "up", "down"};
        // Slots 1 to 6 hold the direction words in the same order as the second index of s.exits,
        // and the exits tests expect exactly these words.
        for (int d = 1; d <= 6; ++d) s.object_name[d] = dirs[d];
        s.compute_item_flags();
        s.clock = 5;  // past the starting loan
        s.object_location[obj::kBartender] = loc::kDead;
        s.object_location[obj::kCarny] = loc::kDead;
    }
    // The default of 5 hit points falls in the 1..9 range that gets an object listed, so a plain
    // item shows up once without any visibility. Pass hp and vis to try the other cases.
    void item(int n, const std::string& name, int room, int hp = 5, int vis = 0) {
        s.object_name[n] = name;
        s.object_location[n] = static_cast<int16_t>(room);
        s.object_hit_points[n] = static_cast<int16_t>(hp);
        s.object_visibility[n] = static_cast<int16_t>(vis);
    }
    // Splits the transcript at its newlines. Blank lines are kept as empty strings, so "a\n\nb"
    // gives "a", "" and "b".
    std::vector<std::string> lines() const {
        std::vector<std::string> out;
        std::string all = con.text(), cur;
        for (char ch : all) {
            if (ch == '\n') {
                out.push_back(cur);
                cur.clear();
            } else {
                cur += ch;
            }
        }
        // A last line without a newline still counts, while a transcript that ends in a newline
        // gets no extra empty entry.
        if (!cur.empty()) out.push_back(cur);
        return out;
    }
    // Compares whole lines, not parts of them: "wolf" is not found in "The wolf is here, following
    // close behind you.", which the companion test depends on.
    bool printed(const std::string& line) const {
        for (const auto& l : lines())
            if (l == line) return true;
        return false;
    }
    // Looks for a run with exactly this text, so a coloured piece inside a line can be asked for.
    // Only the first match counts, and -1 means there was no such run.
    int colour_of(const std::string& text) const {
        for (const TextRun& r : con.runs())
            if (r.text == text) return r.fg;
        return -1;
    }
};

TEST(WorldPresentation, TavernOfTheContinent) {
    World w;
    apply_object_definitions(w.s);
    w.s.current_room = 2201;
    w.s.object_location[obj::kBartender] = 2201;
    // TurnStart is the ordinary result: the player may act next. Viewing a distant room gives
    // EndTurn instead, as a later test shows.
    EXPECT_EQ(present_room(w.game), Flow::TurnStart);
    auto l = w.lines();
    ASSERT_FALSE(l.empty());
    EXPECT_EQ(l[0], "You are standing in a tavern with creaky wooden floors.");
    EXPECT_EQ(l[3], "smiles at you briefly, then attends to his business.");
    EXPECT_TRUE(w.printed("For help on gameplay, enter help"));
    EXPECT_TRUE(w.printed("A bartender is here, serving drinks."));
    EXPECT_TRUE(w.printed("Type list to see our menu. To play darts, type play."));
    EXPECT_TRUE(w.printed("Exits: <south.>"));
    EXPECT_EQ(w.colour_of("A bartender is here, serving drinks."), 12);
    // The full stop is drawn in the same run as the last exit, so the run to look up is "south."
    // and not "south".
    EXPECT_EQ(w.colour_of("south."), 14);
    EXPECT_EQ(w.colour_of("play"), 7);
}

// The first printed line tells which route was taken: the first line of the stored resource, all
// 100 characters in one piece, or a cut at 75. The mode matters as well as the room: 6000 is
// wrapped in mode 1, while 2300 stays plain in both modes tried.
TEST(WorldPresentation, TextRoutesByRoomRange) {
    struct Case {
        int room;
        int mode;
        const char* expect;  // "resource", "plain" or "wrapped"
    } cases[] = {{988, 1, "resource"},  {996, 1, "resource"}, {1400, 1, "resource"}, {1410, 1, "resource"},
                 // the string table has no room text under these numbers: the description stands
                 {1000, 1, "plain"},    {1007, 1, "plain"},    {1399, 1, "plain"},    {1499, 1, "plain"},
                 {997, 2, "plain"},     {998, 1, "plain"},     {987, 1, "plain"},     {2300, 1, "plain"},
                 {5600, 1, "plain"},    {1600, 1, "wrapped"},  {6000, 1, "wrapped"},  {500, 2, "wrapped"},
                 {2300, 2, "plain"}};
    const std::string long_text(100, 'x');  // wrapped: cut into a 75 and a 25
    for (const Case& c : cases) {
        // A fresh world for each case, so that l[0] is the first line of this room and not of the
        // one before.
        World w;
        w.s.screen_reader_mode = static_cast<int16_t>(c.mode);
        w.s.current_room = static_cast<int16_t>(c.room);
        w.s.room_description[c.room] = long_text;
        present_room(w.game);
        auto l = w.lines();
        // Turned into a std::string so that == compares the characters and not two pointers.
        std::string expect = c.expect;
        if (expect == "resource")
            EXPECT_EQ(l[0], std::string(resource_text(c.room).substr(0, resource_text(c.room).find('\n')))) << c.room;
        else if (expect == "plain")
            EXPECT_EQ(l[0], long_text) << c.room;
        else
            EXPECT_EQ(l[0], std::string(75, 'x')) << c.room;
    }
}

// Any number but 0 is an exit, whatever room it leads to: {3, 0, 4, 0, 0, 9} fills slots 1, 3 and
// 6 and reads "north,east,down." With no exit at all the brackets and the full stop are still
// printed.
TEST(WorldPresentation, ExitsLine) {
    struct Case {
        std::array<int, 6> exits;
        const char* line;
    } cases[] = {{{0, 0, 0, 0, 7, 0}, "Exits: <up.>"},
                 {{0, 0, 0, 0, 0, 0}, "Exits: <.>"},
                 {{3, 0, 4, 0, 0, 9}, "Exits: <north,east,down.>"},
                 {{1, 2, 3, 4, 5, 6}, "Exits: <north,south,east,west,up,down.>"}};
    for (const Case& c : cases) {
        World w;
        w.s.current_room = 500;
        // The table counts directions from 0 and the game from 1, hence d - 1.
        for (int d = 1; d <= 6; ++d) w.s.exits[500][d] = static_cast<int16_t>(c.exits[d - 1]);
        print_exits_line(w.game);
        EXPECT_EQ(w.lines().back(), c.line);
    }
}

TEST(WorldPresentation, MorePauseAfterTheNinthNameUnlessSwitchedOff) {
    for (int no_more : {0, 1}) {
        World w;
        w.s.current_room = 500;
        w.s.no_more_flag = static_cast<int16_t>(no_more);
        // Ten objects, one more than fits before the pause. They are numbered 200 to 209, so
        // thing9 comes first and thing0 is the one left over.
        for (int i = 0; i < 10; ++i) w.item(200 + i, "thing" + std::to_string(i), 500);
        // The key that answers the pause, queued before the room is presented.
        w.con.feed("k");
        present_room(w.game);
        auto l = w.lines();
        auto at = std::find(l.begin(), l.end(), "<[ More ]>");
        if (no_more) {
            EXPECT_EQ(at, l.end());
            // The iterator is at the end here, so the checks on its neighbours below must not run.
            continue;
        }
        // ASSERT rather than EXPECT: the lines below read the entries around the iterator, which
        // would be undefined at the end of the list.
        ASSERT_NE(at, l.end());
        // Objects are listed from the highest number down: nine names, then the pause.
        EXPECT_EQ(*(at - 1), "thing1");
        EXPECT_EQ(*(at + 1), "thing0");
        EXPECT_EQ(w.colour_of(" More "), 10);
    }
}

TEST(WorldPresentation, ListingColoursAndTheDoubleListing) {
    World w;
    w.s.current_room = 500;
    w.item(210, "lamp", 500, 0, 5);    // hit points 0, visibility 5: listed twice
    w.item(211, "crate", 500, 20, 0);  // neither: not listed
    w.item(212, "coin", 500, 3, 0);    // hit points 1..9
    w.item(301, "ogre", 500, 40, 0);   // a creature
    w.item(obj::kFunkydog, "Funkydog", 500);
    w.item(43, "wolf", 500);           // a companion not following
    w.item(215, "", 500, 0, 5);        // no name: never listed
    present_room(w.game);
    auto l = w.lines();
    EXPECT_EQ(std::count(l.begin(), l.end(), "lamp"), 2);
    EXPECT_EQ(std::count(l.begin(), l.end(), "crate"), 0);
    EXPECT_EQ(std::count(l.begin(), l.end(), "coin"), 1);
    // All runs are collected with their colours because colour_of stops at the first match, and
    // the lamp appears in two colours.
    std::vector<std::pair<std::string, int>> runs;
    for (const TextRun& r : w.con.runs()) runs.emplace_back(r.text, r.fg);
    auto has = [&](const std::string& t, int fg) {
        return std::find(runs.begin(), runs.end(), std::make_pair(t, fg)) != runs.end();
    };
    // The two listings of the lamp differ in colour, one in 15 and one in 7, so both have to be
    // found.
    EXPECT_TRUE(has("lamp", 15));
    EXPECT_TRUE(has("lamp", 7));
    EXPECT_TRUE(has("ogre", 12));
    EXPECT_TRUE(has("Funkydog", 13));
    EXPECT_TRUE(has("wolf", 10));
}

TEST(WorldPresentation, CompanionsFollowAndAreListedOnce) {
    World w;
    w.s.current_room = 500;
    w.s.wolf_hired = 1;
    w.s.faldor_following = 1;
    // He starts in another room, so finding him in 500 afterwards proves that the presentation
    // moved him.
    w.s.object_location[obj::kFaldor] = 2;
    w.s.object_name[obj::kFaldor] = "faldor";
    w.s.object_name[43] = "wolf";
    w.s.object_name[16] = "longsword";
    // The weapon in Faldor's line comes from the object at this location; the test sets it nowhere
    // else.
    w.s.object_location[16] = loc::kFaldorWielded;
    present_room(w.game);
    EXPECT_TRUE(w.printed("The wolf is here, following close behind you."));
    EXPECT_TRUE(w.printed("Faldor is here, wielding a longsword."));
    EXPECT_EQ(w.s.object_location[obj::kFaldor], 500);
    EXPECT_EQ(w.s.object_location[43], 500);
    auto l = w.lines();
    EXPECT_EQ(std::count(l.begin(), l.end(), "wolf"), 0);  // shown as a companion, not again
    EXPECT_EQ(w.s.companion_shown[43], 0);                  // cleared after the listing

    // A look leaves the companions out, so they are listed by name instead.
    w.con.clear_transcript();
    // The transcript was cleared just before because printed() searches all of it, and the
    // companion line of the first presentation would still be found.
    look_command(w.game);
    EXPECT_FALSE(w.printed("The wolf is here, following close behind you."));
    EXPECT_TRUE(w.printed("wolf"));
    // The look must not leave its flag set, or the next presentation would count as a look too.
    EXPECT_EQ(w.s.look_flag, 0);
}

TEST(WorldPresentation, LabelsAreDrawnOnlyWhileVerbose) {
    for (int verbose_mode : {0, 1}) {
        World w;
        w.s.current_room = 500;
        w.s.verbose_mode = static_cast<int16_t>(verbose_mode);
        w.item(210, "lamp", 500, 4);
        present_room(w.game);
        std::string screen;
        // The labels are looked for on the screen itself, all 25 rows, and not in the transcript.
        for (int r = 1; r <= 25; ++r) screen += w.con.screen().row_text(r) + "\n";
        bool labels = screen.find("< Friends >") != std::string::npos && screen.find("< Visible >") != std::string::npos;
        // The field reads the other way round from its name: 0 is verbose and draws the labels, 1
        // leaves them out.
        EXPECT_EQ(labels, verbose_mode == 0);
    }
}

// Each presentation costs 25 gold, so three of them take 100 down to 25.
TEST(WorldPresentation, GatekeeperChargesOnEveryPresentation) {
    World w;
    w.s.current_room = 292;
    w.s.gold = 100;
    for (int i = 0; i < 3; ++i) present_room(w.game);
    EXPECT_EQ(w.s.gold, 25);
    // Less than the charge: the purse is emptied and does not go below zero.
    w.s.gold = 10;
    present_room(w.game);
    EXPECT_EQ(w.s.gold, 0);
}

TEST(WorldPresentation, ViewingADistantRoomEndsTheTurnBackHome) {
    World w;
    w.s.current_room = 2204;
    w.s.viewing_flag = 1;
    w.s.viewing_return_room = 2201;
    EXPECT_EQ(present_room(w.game), Flow::EndTurn);
    EXPECT_EQ(w.s.current_room, 2201);
    EXPECT_EQ(w.s.viewing_flag, 0);
    EXPECT_EQ(w.s.turn_handled, 1);
    // The bolt belongs to a step that comes after the viewing step, so its absence shows that the
    // presentation stopped early. The second half presents the same room without the flag, and
    // there the line appears.
    EXPECT_FALSE(w.printed("A rusted bolt lies on the ground."));  // after the viewing step

    w.con.clear_transcript();
    // Set again because the viewing put the player back in 2201.
    w.s.current_room = 2204;
    present_room(w.game);
    EXPECT_TRUE(w.printed("A rusted bolt lies on the ground."));
}

TEST(WorldPresentation, RoomEffects) {
    World w;
    w.s.current_room = 11;
    w.s.object_location[145] = loc::kWorn;
    // One point below the maximum, with two presentations to follow: the first may heal a point,
    // the second must not go past 250.
    w.s.hit_points = 249;
    w.s.max_hit_points = 250;
    w.s.sound_flag = 1;
    present_room(w.game);
    present_room(w.game);
    EXPECT_EQ(w.s.hit_points, 250);  // the Shroud heals, up to the maximum
    ASSERT_FALSE(w.sound.sent().empty());
    EXPECT_EQ(w.sound.sent().back(), "play loon.mp3");

    // Not after a resource text.
    w.s.current_room = 1000;
    // Far below the maximum, so an unchanged value means that no healing took place and not that
    // the cap held it back.
    w.s.hit_points = 100;
    present_room(w.game);
    EXPECT_EQ(w.s.hit_points, 100);

    // The torch burns down over 200 presentations.
    w.s.current_room = 500;
    w.s.torch_lit_flag = 1;
    // Starts two short of the limit: the first presentation leaves the torch lit, the second puts
    // it out.
    w.s.torch_burn_counter = 198;
    present_room(w.game);
    EXPECT_EQ(w.s.torch_lit_flag, 1);
    w.con.clear_transcript();
    present_room(w.game);
    EXPECT_TRUE(w.printed("Your torch has gone out!"));
    EXPECT_EQ(w.s.torch_spent_flag, 1);
    EXPECT_EQ(w.s.object_description[136], "A torch.");
}

TEST(WorldPresentation, StartingLoanForANewCharacter) {
    World w;
    // Undoes the clock the fixture set; the loan is given only at the very start.
    w.s.clock = 0;
    w.s.gold = 100;
    w.s.current_room = 500;
    present_room(w.game);
    EXPECT_TRUE(w.printed("Thor loans you money to start out."));
    // The loan brings the purse up to 6000 and does not add 6000 to the 100 already there.
    EXPECT_EQ(w.s.gold, 6000);
}

TEST(WorldPresentation, ShopRoomListsTheStockWithAPauseEveryTenNames) {
    World w;
    w.s.current_room = 2502;
    // Set on purpose: this flag silences the pause in a room listing, but the shop pauses all the
    // same.
    w.s.no_more_flag = 1;
    for (int i = 0; i < 11; ++i) w.item(200 + i, "ware" + std::to_string(i), loc::kShopStock);
    w.con.feed("k");
    present_room(w.game);
    auto l = w.lines();
    auto at = std::find(l.begin(), l.end(), "<More>");
    ASSERT_NE(at, l.end());
    // The stock runs from the lowest number up, the opposite of a room listing: ware0 to ware9,
    // the pause, then ware10.
    EXPECT_EQ(*(at - 1), "ware9");
    EXPECT_EQ(*(at + 1), "ware10");
    // Listing a ware marks it with the shop's room. Object 205 is ware5, one of the names before
    // the pause.
    EXPECT_EQ(w.s.shop_stock_mark[205], 2502);
}

TEST(WorldPresentation, PrintWrapped) {
    const std::string a74(74, 'a');
    struct Case {
        std::string text;
        std::vector<std::string> lines;
    } cases[] = {
        {std::string(75, 'x'), {std::string(75, 'x')}},                           // exactly 75: whole
        {std::string(80, 'y'), {std::string(75, 'y'), std::string(5, 'y')}},     // no blank: a hard break
        {a74 + " b" + " c", {a74, "b c"}},                                        // at the last blank
        {std::string(75, 'z') + " tail", {std::string(75, 'z'), "tail"}},         // a blank right after
        {"   " + std::string(80, 'q'), {std::string(75, 'q'), std::string(5, 'q')}},  // leading blanks dropped
        {"  short", {"  short"}},                                                 // short texts keep theirs
        {"", {""}},
    };
    for (const Case& c : cases) {
        World w;
        // The whole transcript is compared, so an extra or missing line fails too. Empty text must
        // still print a newline, since only that gives the one empty line expected.
        print_wrapped(w.game, c.text);
        EXPECT_EQ(w.lines(), c.lines) << c.text;
    }
}

// A long room text laid out for the screen reads the same whether it is printed as stored
// (the 80-column screen breaks it) or through the 75-column wrap: no word split, the same
// rows.
TEST(WorldPresentation, LaidOutTextReadsTheSameOnBothRoutes) {
    const std::string text =
        "Smoke-dark beams hang low over a room crammed with rope, barrels and the smell of tar; "
        "a harvest fair's banner, long faded, still hangs above the door, and somewhere a cat "
        "complains about the rain that drums on the shutters all night long.";
    const std::string laid = lay_out_for_screen(text);
    // An empty result means that the 80-column screen breaks no word of the laid-out text.
    EXPECT_TRUE(split_word(laid).empty());
    auto rows = [](World& w) {
        std::vector<std::string> out;
        for (int r = 1; r <= 5; ++r) {
            std::string row = w.con.screen().row_text(r);
            // Drops the blanks that fill up the row. On a row of blanks the search gives npos, and
            // npos + 1 is 0, so the row becomes empty.
            row.erase(row.find_last_not_of(' ') + 1);
            out.push_back(row);
        }
        return out;
    };
    // Two worlds, so that both texts start at the top of their own screen and the rows can be
    // compared one by one.
    World stored, wrapped;
    stored.con.say(laid, 15);
    print_wrapped(wrapped.game, laid);
    EXPECT_EQ(rows(stored), rows(wrapped));
    for (const std::string& row : rows(stored)) EXPECT_LE(row.size(), 75u) << row;
    // Text that fits on one row comes back unchanged.
    EXPECT_EQ(lay_out_for_screen("A short room."), "A short room.");
}

// Each switch is set and then taken back, so both directions are checked in one world. Note that
// verbose_mode is 1 when verbose mode is off.
TEST(WorldPresentation, SwitchCommands) {
    World w;
    EXPECT_EQ(no_more_command(w.game), Flow::EndTurn);
    EXPECT_EQ(w.s.no_more_flag, 1);
    EXPECT_EQ(way_more_command(w.game), Flow::EndTurn);
    EXPECT_EQ(w.s.no_more_flag, 0);
    EXPECT_EQ(no_verbose_command(w.game), Flow::EndTurn);
    EXPECT_EQ(w.s.verbose_mode, 1);
    EXPECT_TRUE(w.printed("THOR notes that verbose mode is now off."));
    EXPECT_EQ(w.colour_of("To turn back on, type 'yes verbose' at the prompt."), 10);
    EXPECT_EQ(yes_verbose_command(w.game), Flow::EndTurn);
    EXPECT_EQ(w.s.verbose_mode, 0);
    EXPECT_EQ(w.s.turn_handled, 1);
}

}  // namespace
}  // namespace ostrel
