// Built-in content: the objects and exits the program sets itself, the continent's rooms,
// the story screen, and the string table's printing rules.
#include <gtest/gtest.h>

#include "game_fixture.h"
#include "world/builtin_content.h"
#include "world/builtin_rooms.h"
#include "world/objects.h"
#include "world/strings.h"

namespace ostrel {
namespace {

// Prints each of the twenty rooms into a game of its own, rebuilds lines from the coloured runs,
// then checks the opening line, the colours and the widths. The number after the last room must
// print nothing.
TEST(WorldContent, ContinentRoomTextsOpenWithTheirFirstLines) {
    // The order matters, as the index is the room number less 2201: room 2213 takes entry 12, the
    // small keep.
    const char* first[20] = {"You are standing in a tavern with creaky wooden floors.",
                             "You are standing on main street. Several",
                             "You are standing in the village shop.",
                             "You are walking in the town of Bergen,",
                             "You are walking along the western road",
                             "You are standing in a large stableyard.",
                             "You are standing on the main path",
                             "You stand in the city proper, overlook-",
                             "You are standing inside a small",
                             "You are standing inside a large guild",
                             "You are walking down Ostrel Road. Built",
                             "You have reached a small lake near the",
                             "You are standing inside a small keep.",
                             "You are walking down a dimly lit path.",
                             "You have reached a small Fjord west of",
                             "You are standing in a large Redwood Forest.",
                             "At long last, you have reached a less populated",
                             "You have reached the final leg of Ostrel Road.",
                             "You are traveling across a small and narrow path",
                             "You are standing inside a small log cabin."};
    for (int room = 2201; room <= 2220; ++room) {
        TestGame t;
        ASSERT_TRUE(print_builtin_room_text(t.game, room));
        // The description proper: the leading lines in colour 15; then notices in 11, 14, 12.
        std::vector<std::pair<std::string, int>> lines;
        // A line may arrive in several runs, so its text is gathered here until a newline closes
        // it. Text after the last newline would not be collected.
        std::string cur;
        int colour = -1;
        for (const TextRun& r : t.con.runs()) {
            // Only a run that is exactly one newline ends a line; a newline inside a longer run
            // would stay in the text.
            if (r.text == "\n") {
                lines.emplace_back(cur, colour);
                cur.clear();
                continue;
            }
            // The first run decides the colour of the whole line. An empty line has no such run
            // and keeps the colour of the line before it, so a blank line within the description
            // still counts as part of it.
            if (cur.empty()) colour = r.fg;
            cur += r.text;
        }
        // Stops the test here if nothing was printed, because the next check reads lines[0].
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines[0].first, first[room - 2201]);
        size_t body = 0;
        while (body < lines.size() && lines[body].second == 15) ++body;
        EXPECT_GE(body, 3u) << room;
        EXPECT_LE(body, 8u) << room;
        // Once the description has ended, colour 15 must not come back, so a description line
        // after a notice fails here.
        for (size_t i = body; i < lines.size(); ++i) {
            int c = lines[i].second;
            EXPECT_TRUE(c == 11 || c == 14 || c == 12) << room << ": " << lines[i].first;
        }
        for (const auto& l : lines) EXPECT_LE(l.first.size(), 80u) << room;
    }
    TestGame t;
    // One past the last room: the call has to report false and leave the transcript empty.
    EXPECT_FALSE(print_builtin_room_text(t.game, 2221));
    EXPECT_TRUE(t.con.text().empty());
}

// The keep shows the bowl of rice until the rice is eaten.
TEST(WorldContent, TheKeepsBowlIsEmptyOnceTheRiceIsEaten) {
    // States 0 and 1 both show the full bowl; only 2 counts as eaten.
    for (int16_t rice : {0, 1, 2}) {
        TestGame t;
        t.s.rice_state = rice;
        ASSERT_TRUE(print_builtin_room_text(t.game, 2213));
        const std::string said = t.con.text();
        // Position 0 means that the text opens with this sentence, not merely that it contains it.
        EXPECT_EQ(said.find("You are standing inside a small keep."), 0u);
        // The line break is part of the search, since the printed text wraps between these two
        // words.
        EXPECT_EQ(said.find("bowl\nof rice") != std::string::npos, rice != 2) << rice << "\n" << said;
        EXPECT_EQ(said.find("scraped almost clean") != std::string::npos, rice == 2) << rice;
    }
}

// Puts wrong values in first, then checks that the definitions replace them, both where an exit is
// missing and where one should not be there.
TEST(WorldContent, ObjectDefinitionsOverwriteTheFilesAndSetTheMap) {
    auto s = GameState::create();
    s->object_name[8] = "from the file";
    s->exits[2203][kNorth] = 77;  // a stray exit from the data files
    s->exits[2216][kWest] = 0;
    apply_object_definitions(*s);
    EXPECT_EQ(s->object_experience[obj::kMordimar], 30000);  // positive: the award adds it
    EXPECT_EQ(s->object_name[8], "lantern");
    EXPECT_EQ(s->object_description[8], "A simple lantern. Requires the use of tinderbox/oil.");
    EXPECT_EQ(s->object_value[8], 100);
    EXPECT_EQ(s->object_location[8], 999);
    // The stray 77 must be wiped to 0, so setting only the exits that exist would not be enough.
    EXPECT_EQ(s->exits[2203][kNorth], 0);
    EXPECT_EQ(s->exits[2203][kWest], 2202);
    EXPECT_EQ(s->exits[2216][kWest], 2214);
    EXPECT_EQ(s->exits[2214][kEast], 0);  // that way is one-way
    EXPECT_EQ(s->object_hit_points[143], 2000);
    EXPECT_EQ(s->object_location[180], 860);
    EXPECT_EQ(s->exits[1][kNorth], 811);
}

TEST(WorldContent, BuiltInChainsRunBothWays) {
    auto s = GameState::create();
    apply_builtin_content(*s);
    const struct {
        // The first six rows form three pairs, 1 with 811, 817 with 818 and 818 with 820, each
        // checked there and back. The last two rows check one direction only.
        int from, dir, to;
    } both_ways[] = {{1, kNorth, 811}, {811, kSouth, 1}, {817, kNorth, 818}, {818, kSouth, 817},
                     {818, kEast, 820}, {820, kWest, 818}, {151, kWest, 823}, {826, kWest, 825}};
    for (const auto& e : both_ways) EXPECT_EQ(s->exits[e.from][e.dir], e.to) << e.from;
    EXPECT_EQ(s->object_value[151], 180);
    EXPECT_EQ(s->object_experience[155], 280);
    EXPECT_EQ(s->object_keyword[145], "shroud");
    EXPECT_EQ(s->object_value[166], 14000);

    // Applied on top of the built-in content, so the checks from here on see the result of both
    // calls.
    apply_fixed_values_after_loading(*s);
    EXPECT_EQ(s->exits[988][kNorth], 27);
    EXPECT_EQ(s->exits[27][kSouth], 988);
    EXPECT_EQ(s->exits[996][kSouth], 995);
    // The Abbey's outer chapels open onto the marsh at both ends.
    const struct {
        int from, dir, to;
    } chapels[] = {{1399, kSouth, 1400}, {1400, kNorth, 1399}, {1400, kEast, 1401}, {1407, kSouth, 1406},
                   {1409, kEast, 1410},  {1410, kWest, 1409},  {1410, kSouth, 1411}, {1411, kNorth, 1410}};
    for (const auto& e : chapels) EXPECT_EQ(s->exits[e.from][e.dir], e.to) << e.from;
    EXPECT_EQ(s->object_location[389], 1407);
    EXPECT_EQ(s->object_location[212], 2389);
    // The six objects after 212 start out of play, while 212 itself has a place.
    for (int n = 213; n <= 218; ++n) EXPECT_EQ(s->object_location[n], loc::kDead);
    EXPECT_EQ(s->verb_table[30], "wealth");
    EXPECT_EQ(s->max_hit_points, 250);
}

TEST(WorldContent, StoryScreenEndsOnF1Only) {
    for (bool f1 : {true, false}) {
        TestGame t;
        // The escape sequence is what many terminals send for F1; x stands for any other key.
        t.con.feed(f1 ? "\x1bOP" : "x");
        // The result tells the caller whether to abort: true for F1, false for the other key.
        EXPECT_EQ(show_story_screen(t.game), f1);
        EXPECT_NE(t.con.text().find("1131 A.d."), std::string::npos);
        EXPECT_NE(t.con.text().find("King Olav II"), std::string::npos);
        const Screen& sc = t.con.screen();
        // The prompt is 36 characters long and starts after four columns, hence the offset and the
        // length.
        EXPECT_EQ(sc.row_text(20).substr(4, 36), "PRESS ANY KEY TO GO ON, F1 ABORTS...");
        // The attribute holds 14 in its upper four bits and 0 in its lower four, which makes 224.
        EXPECT_EQ(sc.at(20, 5).attr, 14 * 16 + 0);
    }
}

TEST(WorldContent, ResourceTextPrinting) {
    TestGame t;
    const std::string footer(resource_text(1777));
    // With an empty footer the comparisons below would pass without proving anything.
    ASSERT_FALSE(footer.empty());
    EXPECT_EQ(resource_text(1777 + 65536), footer);  // ids are 16-bit
    // Numbers below zero wrap as well: 1777 - 65536 is -63759, whose low 16 bits are 1777 again.
    EXPECT_EQ(resource_text(1777 - 65536), footer);
    print_resource_text(t.game, 1777, 11);
    print_resource_text(t.game, 17, 11);  // an id without a text: an empty line
    // One newline ends the footer and the other is the whole output of the id without a text.
    EXPECT_EQ(t.con.text(), footer + "\n\n");
    EXPECT_EQ(t.con.runs()[0].fg, 11);

    // Empties the transcript, so that the last check sees only what the buffered call prints.
    t.con.clear_transcript();
    t.s.append_buffer = "> ";
    // With the last argument true the text goes to the end of append_buffer, after what is already
    // there and without a newline, and the screen gets nothing.
    print_resource_text(t.game, 1777, 11, true);
    EXPECT_EQ(t.s.append_buffer, "> " + footer);
    EXPECT_TRUE(t.con.text().empty());
}

}  // namespace
}  // namespace ostrel
