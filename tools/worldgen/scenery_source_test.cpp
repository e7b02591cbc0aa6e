/*
 * Checks the room file reader against small TOML samples written to a scratch file. One test reads
 * a well-formed sample and compares the nouns, answers and scenery flags that come back; the other
 * runs a table of broken samples and looks for a fragment of the expected message in what the
 * reader throws. Both go through RoomFile, which writes the sample when built and deletes it when
 * it goes out of scope.
 */
#include <unistd.h>
#include <gtest/gtest.h>

#include <fstream>

#include "worldgen/scenery_source.h"

using namespace ostrel::worldgen;
namespace fs = std::filesystem;

namespace {

// A room file of its own in a scratch folder.
struct RoomFile {
    fs::path path;
    explicit RoomFile(const std::string& toml) {
        // The process id and the test's name keep tests that run side by side apart. Two of these
        // alive in one test would share a path, so the loop below lets each go before it makes the
        // next.
        path = fs::temp_directory_path() / ("scenery_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".toml");
        // The unnamed stream closes at the end of this statement, so the text is on disk before a
        // reader opens the path.
        std::ofstream(path, std::ios::binary) << toml;
    }
    ~RoomFile() { fs::remove(path); }
    std::string error() const {
        try {
            read_room_sources({path});
        } catch (const std::exception& e) {
            return e.what();
        }
        // An empty result means that the file was read without complaint, which fails the search
        // for a message in the table test.
        return "";
    }
};

}  // namespace

TEST(ScenerySource, RoomsTheirMarkedNounsAndScenery) {
    RoomFile f(R"(
[[room]]
n = 1
text = "A {dartboard} hangs by the {Hearth}; {smoke-dark beams} above."
exits = { n = 811 }
[[room.scenery]]
nouns = ["dartboard", "board", "darts"]
text = "Cork gone grey."
also = [ { verbs = ["throw", "play"], text = "You miss." } ]
[[room.scenery]]
nouns = ["hearth"]
text = "Ash."

[[room]]
n = 2201
builtin = true
[[room.scenery]]
nouns = ["trader's cart"]
text = "A cart."
)");
    const auto rooms = read_room_sources({f.path});
    ASSERT_EQ(rooms.size(), 2u);
    // "{Hearth}" comes back lower-cased and "{smoke-dark beams}" stays one noun of two words.
    EXPECT_EQ(braced_nouns(rooms[0].text), (std::vector<std::string>{"dartboard", "hearth", "smoke-dark beams"}));
    ASSERT_EQ(rooms[0].scenery.size(), 2u);
    EXPECT_EQ(rooms[0].scenery[0].nouns, (std::vector<std::string>{"dartboard", "board", "darts"}));
    ASSERT_EQ(rooms[0].scenery[0].also.size(), 1u);
    EXPECT_EQ(rooms[0].scenery[0].also[0].verbs, (std::vector<std::string>{"throw", "play"}));
    EXPECT_EQ(rooms[0].scenery[0].also[0].text, "You miss.");
    // Room 2201 is builtin and has no text, so it only adds scenery; room 1 has a text of its own.
    EXPECT_TRUE(rooms[1].scenery_only());
    EXPECT_FALSE(rooms[0].scenery_only());
}

TEST(ScenerySource, AMalformedEntryIsNamedWithItsRoom) {
    struct Case {
        const char* toml;
        // A part of the message is enough, so most rows leave out the room and none depends on the
        // scratch file's name.
        const char* error;
    } cases[] = {
        {"[[room]]\nn = 5\ntext = \"x\"\n[[room.scenery]]\ntext = \"t\"\n", "room 5: a scenery entry needs a list of nouns"},
        {"[[room]]\nn = 5\ntext = \"x\"\n[[room.scenery]]\nnouns = []\ntext = \"t\"\n", "needs a list of nouns"},
        {"[[room]]\nn = 5\ntext = \"x\"\n[[room.scenery]]\nnouns = [\"Bench\"]\ntext = \"t\"\n",
         "lower-case words as a player types them, not \"Bench\""},
        {"[[room]]\nn = 5\ntext = \"x\"\n[[room.scenery]]\nnouns = [\"old  bench\"]\ntext = \"t\"\n", "not \"old  bench\""},
        {"[[room]]\nn = 5\ntext = \"x\"\n[[room.scenery]]\nnouns = [\"bench\"]\ntext = \"  \"\n",
         "the scenery of \"bench\" has no text"},
        {"[[room]]\nn = 5\ntext = \"x\"\n[[room.scenery]]\nnouns = [\"bench\"]\ntext = \"t\"\n"
         "also = [ { verbs = [\"sit\"] } ]\n",
         "\"sit bench\" has no text"},
        {"[[room]]\nn = 5\ntext = \"x\"\nscenery = \"bench\"\n", "scenery is a list of tables"},
        {"[[room]]\nn = 2201\nbuiltin = true\nexits = { n = 2202 }\n",
         "room 2201: a builtin entry without a text adds scenery only: no exits"},
        {"[[room]]\nn = 30\nbuiltin = true\n", "only rooms 2201..2220"},
        {"[[room]]\nn = 7\ntext = \"a {bench by the {well}}\"\n", "room 7: a brace opens inside another"},
        {"[[room]]\nn = 7\ntext = \"a {} here\"\n", "marks nothing"},
        {"[[room]]\nn = 7\ntext = \"a bench} here\"\n", "a brace closes that was never opened"},
        {"[[room]]\nn = 7\ntext = \"a {bench here\"\n", "a brace is never closed"},
    };
    for (const Case& c : cases) {
        RoomFile f(c.toml);
        EXPECT_NE(f.error().find(c.error), std::string::npos) << c.toml << "\n-> " << f.error();
    }
}
