// Making a first character outside play.
#include <gtest/gtest.h>

#include "common/fields.h"
#include "persist/new_character.h"
#include "game_fixture.h"
#include "persist_fixture.h"

using namespace ostrel;

namespace {

// Both tests build on the files use_game_dir puts in place, because create_character refuses to
// work in a directory without the world files.
void minimal_world(MemoryFiles& files) { use_game_dir(files); }

}  // namespace

// Makes a character on the in-memory files, opens it through the ordinary load path, then tries
// the same name a second time.
TEST(NewCharacter, IsMadeOnceAndLoadsWithItsPassword) {
    PersistGame t;
    minimal_world(t.files);
    // The ending zxwv is unlikely to turn up by chance, so it can be searched for in the stored
    // files.
    std::string pw = "Gr8 Qzxwv";
    ASSERT_EQ(create_character(t.files, t.settings, NewCharacter{"Demo", "Bard", "Female"}, pw), "");
    // The password goes in by reference and comes back empty; the refused call at the end expects
    // the same.
    EXPECT_TRUE(pw.empty());
    for (const char* f : {"Demo.sav", "Demo.fal", "Demo.fhp", "Demo.ini"}) EXPECT_TRUE(t.has(f)) << f;
    EXPECT_FALSE(is_plain_saved_game(t.file("Demo.sav")));
    // The save is not stored as plain text, so it has to go through t.plain before it can be
    // split. Numbers then appear with a space on both sides, names without.
    const auto lines = split_lines(t.plain("Demo.sav"));
    ASSERT_EQ(lines.size(), 311u);
    EXPECT_EQ(lines[2], " 1 ");      // quest 1
    EXPECT_EQ(lines[4], " 1 ");      // level 1
    EXPECT_EQ(lines[9], "Demo");
    EXPECT_EQ(lines[10], "Bard");
    EXPECT_EQ(lines[18], " 2201 ");  // the tavern
    for (const auto& [name, content] : t.files.files) EXPECT_EQ(content.find("zxwv"), std::string::npos) << name;

    t.s.faldor_following = 1;
    // Typed in lower case although it was set with capitals: letter case does not count.
    ASSERT_EQ(load(t, "Demo", "gr8 qzxwv"), Flow::PostLoad);
    EXPECT_EQ(t.s.level, 1);
    EXPECT_EQ(t.s.gold, 1000);
    EXPECT_EQ(t.s.max_hit_points, 250);
    EXPECT_EQ(t.s.current_room, 2201);

    std::string again = "other";
    EXPECT_NE(create_character(t.files, t.settings, NewCharacter{"Demo"}, again), "");
    EXPECT_TRUE(again.empty());
}

TEST(NewCharacter, RefusesBadNamesPasswordsAndAMissingWorld) {
    MemoryFiles files;
    minimal_world(files);
    // An empty file is enough to occupy a name, even with an extension that creation itself does
    // not write.
    files.files["Taken.his"] = "";
    // Each refusal says what is wrong with that name.
    const std::pair<const char*, const char*> refused[] = {
        {"..", "starts with a letter"},   {"a/b", "only letters"},         {"-rf", "starts with a letter"},
        {"con", "device name"},           {"MANIFEST", "game's own files"}, {"Taken", "already has files"},
        {"x\x01", "only letters"},        {"abcdefghijklmnopqrstu", "at most 20"}, {"Ann-", "ends with"}};
    for (const auto& [name, why] : refused)
        EXPECT_NE(new_character_problem(files, NewCharacter{name}).find(why), std::string::npos)
            << name << ": " << new_character_problem(files, NewCharacter{name});
    EXPECT_EQ(new_character_problem(files, NewCharacter{"Fresh"}), "");
    // The name is free here, so the comma in the second field alone causes the refusal.
    EXPECT_NE(new_character_problem(files, NewCharacter{"Fresh", "Bard,Poet"}), "");

    struct Case {
        const char *a, *b;
        bool ok;
    };
    // Two equal entries are not enough: a leading space or a tab is refused even when both agree.
    const Case cases[] = {{"demo", "demo", true}, {"", "", false}, {" x", " x", false}, {"a", "b", false},
                          {"tab\there", "tab\there", false}};
    for (const auto& c : cases) EXPECT_EQ(new_password_problem(c.a, c.b).empty(), c.ok) << c.a;

    MemoryFiles empty;
    Settings st;
    std::string pw = "demo";
    // An empty directory is most often the wrong one: the message says how to name the right one.
    const std::string why = create_character(empty, st, NewCharacter{"Fresh"}, pw);
    EXPECT_NE(why.find("missing thor.dat"), std::string::npos) << why;
    EXPECT_NE(why.find("--dir DIR"), std::string::npos) << why;
    // The refusal comes before the first write, so no half-made character is left behind.
    EXPECT_TRUE(empty.files.empty());
}
