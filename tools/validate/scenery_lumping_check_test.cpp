/*
 * Runs check_scenery_lumping on small rooms built in memory and then on the real room files. The
 * helpers build one entry, one room and one set of findings, so a case states just its text and
 * its nouns. `written` decides where a fault lands: a room inside one of its ranges gives errors,
 * a room outside them adds to the one warning. The last test first needs the real files to give no
 * errors, because it then expects exactly one from its damaged copy.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "validate/scenery_lumping_check.h"
#include "worldgen/scenery_source.h"

using namespace ostrel;
using validate::Findings;
using validate::ProseWorld;

namespace {

worldgen::SceneryEntry entry(std::vector<std::string> nouns, std::string text) {
    return {std::move(nouns), std::move(text), {}};
}

// The file name is the same for each room, as the tests tell rooms apart by `n` alone.
worldgen::RoomSource room(int n, std::string text, std::vector<worldgen::SceneryEntry> scenery) {
    worldgen::RoomSource r;
    r.file = "0001-test.toml";
    r.n = n;
    r.text = std::move(text);
    r.scenery = std::move(scenery);
    return r;
}

Findings checked(const ProseWorld& w) {
    Findings f;
    validate::check_scenery_lumping(w, f);
    return f;
}

}  // namespace

TEST(SceneryLumping, TwoThingsOfTheTextNeedTwoReplies) {
    struct Case {
        const char* what;
        worldgen::RoomSource room;
        const char* fault;  // "" for none
    };
    const Case cases[] = {
        {"each thing its own entry",
         room(5, "Bolts of {tweed} lie by the {door}.", {entry({"tweed", "bolts"}, "Tweed."), entry({"door"}, "Oak.")}),
         ""},
        {"one entry for both",
         room(5, "Bolts of {tweed} lie by the {door}.", {entry({"tweed", "bolts", "door"}, "Tweed.")}),
         "room 5: \"{tweed}\" and \"{door}\" get one reply (the entry \"tweed\")"},
        {"singular and plural are one thing",
         room(5, "A {beam} above, and more {beams} beyond.", {entry({"beam"}, "Oak.")}), ""},
        {"a noun of several words and its last word",
         room(5, "A {red door}, and beside the {door} a bell.", {entry({"door"}, "Red.")}), ""},
        {"a synonym left unmarked",
         room(5, "A {loon} calls; the bird dives.", {entry({"loon", "bird"}, "Black and white.")}), ""},
        {"a thing without an entry is another check's",
         room(5, "A {loon} and a {heron}.", {entry({"loon"}, "Black and white.")}), ""},
    };
    for (const Case& c : cases) {
        ProseWorld w;
        // Room 5 lies in 1..60, so its faults must come as errors, and the warnings must stay
        // empty in each case.
        w.written = {{1, 60}};
        w.sources = {c.room};
        const Findings f = checked(w);
        if (*c.fault) {
            // ASSERT and not EXPECT, because the next line reads errors[0].
            ASSERT_EQ(f.errors.size(), 1u) << c.what;
            EXPECT_NE(f.errors[0].find(c.fault), std::string::npos) << c.what << ": " << f.errors[0];
        } else {
            // The message is evaluated only when the expectation fails, so front() is not called
            // on an empty list.
            EXPECT_TRUE(f.errors.empty()) << c.what << ": " << f.errors.front();
        }
        EXPECT_TRUE(f.warnings.empty()) << c.what;
    }
}

// A region not yet read through (or not yet written) is counted in one warning.
TEST(SceneryLumping, WrittenRoomsAreFaultsAndUnwrittenOnesWarnings) {
    ProseWorld w;
    w.written = {{1, 60}, {500, 510}};
    // Three marked nouns with one entry make three pairs: tweed and door, tweed and window, door
    // and window. So each lumped room counts as 3 faults.
    const auto lumped = [](int n) {
        return room(n, "Bolts of {tweed} lie by the {door} and the {window}.",
                    {entry({"tweed", "door", "window"}, "Tweed.")});
    };
    // 505 lies in the range 500..510 and gives three errors; 700 lies in neither range and gives
    // one warning that counts its 3 pairs.
    w.sources = {lumped(505), lumped(700)};
    const Findings f = checked(w);
    ASSERT_EQ(f.errors.size(), 3u);
    for (const auto& e : f.errors) EXPECT_EQ(e.rfind("room 505: ", 0), 0u) << e;
    ASSERT_EQ(f.warnings.size(), 1u);
    EXPECT_NE(f.warnings[0].find("1 rooms of regions not yet written"), std::string::npos) << f.warnings[0];
    EXPECT_NE(f.warnings[0].find("3 pairs; rooms 700"), std::string::npos) << f.warnings[0];
}

// The room files as written: the regions read through answer each thing for itself, and a
// copy with two of room 7's entries merged into one is a fault.
TEST(SceneryLumping, TheWrittenRoomsAndADamagedCopy) {
    ProseWorld w;
    // A range wide enough to hold room 7 makes its faults errors, which both halves of this test
    // look at.
    w.written = {{1, 8000}};
    w.sources = worldgen::read_room_sources(worldgen::room_files(OSTREL_CONTENT));
    const Findings clean = checked(w);
    EXPECT_TRUE(clean.errors.empty()) << clean.errors.front();

    for (auto& r : w.sources) {
        if (r.n != 7) continue;
        auto wall = std::find_if(r.scenery.begin(), r.scenery.end(), [](const auto& e) { return e.nouns[0] == "wall"; });
        auto banner = std::find_if(r.scenery.begin(), r.scenery.end(), [](const auto& e) { return e.nouns[0] == "banner"; });
        // Both entries must exist before they are used: dereferencing or erasing end() is
        // undefined.
        ASSERT_TRUE(wall != r.scenery.end() && banner != r.scenery.end());
        // The noun is added before the erase, since erasing moves the later entries down and makes
        // iterators from that point on invalid, `wall` among them if it stands after `banner`.
        wall->nouns.push_back("banner");
        r.scenery.erase(banner);
    }
    const Findings damaged = checked(w);
    // Exactly one error: the merge makes one new pair, and the undamaged files gave none.
    ASSERT_EQ(damaged.errors.size(), 1u);
    EXPECT_NE(damaged.errors[0].find("room 7: \"{wall}\" and \"{banner}\" get one reply"), std::string::npos)
        << damaged.errors[0];
}
