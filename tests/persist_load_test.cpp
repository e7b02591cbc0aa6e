// Loading a character: the round trip through the files, passwords, conversions of older
// characters and the file-error handler.
#include <gtest/gtest.h>

#include "common/fields.h"
#include "common/numbers.h"
#include "persist/file_error_handler.h"
#include "persist_fixture.h"
#include "world/objects.h"

using namespace ostrel;

namespace {

// The record's saved-game lines, to compare a load with the file it read.
std::vector<std::string> record_lines(const GameState& s) { return split_lines(saved_game_text(s, s.password_line)); }

// A fresh game over a copy of `from`'s files, as a new run of the program would be.
void copy_files(const PersistGame& from, PersistGame& to) {
    // Just the file map crosses over. The target keeps the state and console it was built with, so
    // what a later load puts into it has to come from the files.
    to.files.files = from.files.files;
    to.s.faldor_following = 1;  // as the saved-game question leaves it
}

std::string old_layout(const GameState& s, int lines, bool password) {
    auto full = split_lines(saved_game_text(s, "x"));
    std::string t;
    for (int i = 0; i < lines; ++i) t += full[static_cast<size_t>(i)] + "\r\n";
    if (!password) return t;
    return t;
}

}  // namespace

TEST(Load, SaveThenLoadGivesBackEveryLine) {
    // The load has to take both forms of the file: scrambled, as a save leaves it, and plain text,
    // which the second pass puts in its place.
    for (bool scrambled : {true, false}) {
        SCOPED_TRACE(scrambled ? "scrambled" : "plain");
        PersistGame a;
        make_player(a, "Hero", "swordfish");
        a.s.gold = 98765;
        a.s.experience = 4321;
        a.s.kills = 17;
        a.s.wolf_level = 3;
        a.s.advanced_spell_tier = 2;
        a.s.piggy_bank = 4000;
        // A negative value checks that the sign survives the trip through text.
        a.s.object_hit_points[100] = -77;
        write_character(a);
        ASSERT_EQ(save_the_game(a.game), Flow::EndTurn);
        if (!scrambled) a.files.files["Hero.sav"] = a.plain("Hero.sav");
        const auto written = split_lines(a.plain("Hero.sav"));
        ASSERT_EQ(written.size(), 311u);

        PersistGame b;
        copy_files(a, b);
        ASSERT_EQ(load(b, "Hero", "swordfish"), Flow::PostLoad);
        EXPECT_NE(b.said().find("Welcome back!"), std::string::npos);
        // The loaded state is turned back into text by the same function that makes a saved game,
        // with its own password line. Comparing text covers every line of the file without naming
        // fields, and a field lost or read into the wrong place shows up under its line number,
        // counted from 1.
        const auto loaded = record_lines(b.s);
        for (size_t i = 0; i < written.size(); ++i) EXPECT_EQ(loaded[i], written[i]) << "line " << i + 1;
        // At rest the file is scrambled again, whatever form it was found in.
        EXPECT_FALSE(is_plain_saved_game(b.file("Hero.sav")));
        EXPECT_EQ(b.s.home_quest_number, 7);
        EXPECT_EQ(b.s.character_name, "Hero");
    }
}

TEST(Load, WrongPasswordNeverOpensTheCharacterHoweverOften) {
    PersistGame a;
    make_player(a, "Hero", "swordfish");
    a.s.gold = 55555;
    write_character(a);
    const auto before = a.files.files;

    PersistGame b;
    copy_files(a, b);
    b.s.gold = 1;
    // Near misses: one letter short, one letter off the default master password, a trailing space,
    // and extra letters at the end. The last matters because an old-style password line carries
    // such a tail after the word, and typing the tail must not help.
    for (const char* wrong : {"swordfis", "kelmx", "swordfish ", "swordfishxyz"}) {
        // Without this the refusal printed for the previous word would satisfy the check for the
        // next one.
        b.con.clear_transcript();
        b.con.feed(std::string("Hero\n") + wrong + "\nx");
        EXPECT_EQ(drive(b, Flow::LoadScreen), Flow::TitleSequence) << wrong;
        EXPECT_NE(b.said().find("Wrong password!"), std::string::npos) << wrong;
        EXPECT_EQ(b.said().find(wrong), std::string::npos) << "the password was shown";
        // Gold was set to 1 beforehand and the file holds 55555, so any value read from the file
        // before the password was accepted would show here.
        EXPECT_EQ(b.s.gold, 1);
        EXPECT_EQ(b.files.files, before);
    }
    // The same game that was refused four times now takes the right word in other letter case:
    // failures neither lock the character nor open it.
    EXPECT_EQ(load(b, "Hero", "SwordFish"), Flow::PostLoad);
    EXPECT_EQ(b.s.gold, 55555);
}

TEST(Load, EmptyOrBlankPasswordIsRefused) {
    // The second word is right apart from its leading space, and is still refused before any
    // comparison is reported.
    for (const char* pw : {"", " swordfish"}) {
        PersistGame a;
        make_player(a, "Hero", "swordfish");
        write_character(a);
        PersistGame b;
        copy_files(a, b);
        // The refusal leads back to the name prompt.
        b.con.feed(std::string("Hero\n") + pw + "\n");
        // Back at the name prompt there is no input left to read, so the console throws. The
        // exception is the proof that the program asked again instead of going on to the title or
        // the load.
        EXPECT_THROW(drive(b, Flow::LoadScreen), InputExhausted);
        EXPECT_NE(b.said().find("Passwords must be entered!"), std::string::npos);
        EXPECT_EQ(b.said().find("Loading..."), std::string::npos);
    }
}

// Escape at either prompt, or an empty name, leads back to the title and reads nothing.
TEST(Load, BackingOutOfTheNameAndPasswordPrompts) {
    struct Case { const char* keys; };
    // In order: Escape at once, an empty name, Escape within the name, Escape at the password, and
    // Escape within the password. The letters typed in the last case are unusual enough to be
    // searched for in the output.
    const Case cases[] = {{"\x1b"}, {"\n"}, {"Her\x1b"}, {"Hero\n\x1b"}, {"Hero\nzqx\x1b"}};
    PersistGame a;
    make_player(a, "Hero", "swordfish");
    write_character(a);
    for (const auto& c : cases) {
        PersistGame b;
        copy_files(a, b);
        b.s.gold = 1;
        b.con.feed(c.keys);
        // Unlike the wrong-password cases, no extra key is fed, so a pause for a key on the way
        // back to the title would run out of input and fail the test.
        EXPECT_EQ(drive(b, Flow::LoadScreen), Flow::TitleSequence) << c.keys;
        EXPECT_EQ(b.said().find("Loading..."), std::string::npos) << c.keys;
        EXPECT_EQ(b.said().find("Wrong password!"), std::string::npos) << c.keys;
        EXPECT_EQ(b.said().find("zqx"), std::string::npos) << "the password was shown";
        EXPECT_EQ(b.s.gold, 1);
        EXPECT_EQ(b.files.files, a.files.files);
    }
}

TEST(Load, MasterPasswordInAnyCaseAndItsNotice) {
    PersistGame a;
    make_player(a, "Hero", "swordfish");
    write_character(a);
    for (const char* typed : {"kelmo", "KELMO", "KeLmO"}) {
        PersistGame b;
        copy_files(a, b);
        EXPECT_EQ(load(b, "Hero", typed), Flow::PostLoad) << typed;
        // The notice tells the player that a master password exists; the next check makes sure it
        // does not print the word itself.
        EXPECT_NE(b.said().find("If your password fails to work, enter the master password to bypass prompt..."),
                  std::string::npos);
        EXPECT_EQ(b.said().find("kelmo"), std::string::npos) << "the master password was shown";
    }
    // Another master password opens the character and is not shown either; an empty one
    // opens nothing and is not announced.
    PersistGame c;
    copy_files(a, c);
    c.settings.master_password = "Rosebud";
    EXPECT_EQ(load(c, "Hero", "rosebud"), Flow::PostLoad);
    EXPECT_NE(c.said().find("enter the master password to bypass"), std::string::npos);
    EXPECT_EQ(c.said().find("Rosebud"), std::string::npos) << "the master password was shown";

    PersistGame d;
    copy_files(a, d);
    d.settings.master_password = "";
    // With the setting changed, the default word is an ordinary wrong password. The final key
    // answers the pause after the refusal.
    d.con.feed("Hero\nkelmo\nx");
    EXPECT_EQ(drive(d, Flow::LoadScreen), Flow::TitleSequence);
    EXPECT_NE(d.said().find("Wrong password!"), std::string::npos);
    EXPECT_EQ(d.said().find("bypass"), std::string::npos);
}

TEST(Load, LegacyPasswordIsAcceptedThenReplacedByADigest) {
    PersistGame a;
    make_player(a, "Hero", "unused");
    // Replaces the digest made by make_player with an old-style line: the readable word followed
    // by three more letters. The load below is given the word alone, in other letter case.
    a.s.password_line = "goldfishxyz";
    write_character(a);
    PersistGame b;
    copy_files(a, b);
    ASSERT_EQ(load(b, "Hero", "GoldFish"), Flow::PostLoad);
    EXPECT_TRUE(b.s.password_line.starts_with("$y$"));
    // Saving depends on the room, and room 5 allows it. A refused save also returns EndTurn, so
    // the flow alone does not prove that the file was written.
    b.s.current_room = 5;
    ASSERT_EQ(save_the_game(b.game), Flow::EndTurn);
    const std::string line = split_lines(b.plain("Hero.sav"))[310];
    EXPECT_TRUE(line.starts_with("$y$")) << line;
    for (const auto& [name, content] : b.files.files)
        EXPECT_EQ(content.find("goldfish"), std::string::npos) << name << " holds the password";
    PersistGame c;
    copy_files(b, c);
    // A third game shows that the stored digest still matches the word the player knows, now typed
    // in lower case.
    EXPECT_EQ(load(c, "Hero", "goldfish"), Flow::PostLoad);
}

TEST(Load, OlderLayoutsAreRewrittenWithTheDefaultPassword) {
    for (int lines : {240, 237}) {
        SCOPED_TRACE(lines);
        PersistGame a;
        make_player(a, "Old", "unused");
        a.s.gold = 4242;
        // The old file goes in as plain text and must come out scrambled with all 311 lines.
        a.files.files["Old.sav"] = old_layout(a.s, lines, false);
        // Faldor's two files are supplied, so what is tested here is the conversion of the saved
        // game itself. The 287-line case further down leaves them out and has them created.
        a.files.files["Old.fal"] = faldor_region_text(a.s);
        a.files.files["Old.fhp"] = faldor_hit_points_text(a.s);
        PersistGame b;
        copy_files(a, b);
        // Any password: the old file has none.  A key after the new password is shown.
        b.con.feed("Old\nwhatever\nk");
        b.con.feed("xx");
        ASSERT_EQ(drive(b, Flow::LoadScreen), Flow::PostLoad);
        EXPECT_NE(b.said().find("Your new password is: purslen"), std::string::npos);
        EXPECT_EQ(count_lines(b.plain("Old.sav")), 311);
        EXPECT_FALSE(is_plain_saved_game(b.file("Old.sav")));
        EXPECT_EQ(b.s.gold, 4242);
        PersistGame c;
        copy_files(b, c);
        EXPECT_EQ(load(c, "Old", "Purslen"), Flow::PostLoad);
    }
}

TEST(Load, ShortFileIsUpdatedUnderTheNameAndPasswordGiven) {
    PersistGame a;
    make_player(a, "Old", "unused");
    a.s.gold = 3131;
    // At 287 lines the file still ends before the password, but it takes another path than the 237
    // and 240 line layouts: instead of assigning the default password, the program asks for a name
    // and a new password.
    a.files.files["Old.sav"] = old_layout(a.s, 287, false);
    PersistGame b;
    copy_files(a, b);
    b.con.feed("Old\nanything\n");
    b.con.feed("Newer\nfresh start\n");  // "Enter name: ", "Enter a password: "
    b.con.feed("xx");
    ASSERT_EQ(drive(b, Flow::LoadScreen), Flow::PostLoad);
    const std::string out = b.said();
    EXPECT_NE(out.find("Oops, previous version character! Updating file..."), std::string::npos);
    EXPECT_NE(out.find("Creating Faldor region file..."), std::string::npos);
    EXPECT_NE(out.find("SAVE GAME"), std::string::npos);
    EXPECT_EQ(out.find("fresh start"), std::string::npos);
    // The upgrade renames the character. The file is written under the new name, while the gold
    // still comes from the old one.
    EXPECT_EQ(b.s.character_name, "Newer");
    EXPECT_EQ(b.s.gold, 3131);
    EXPECT_EQ(count_lines(b.plain("Newer.sav")), 311);
    PersistGame c;
    copy_files(b, c);
    EXPECT_EQ(load(c, "Newer", "Fresh Start"), Flow::PostLoad);
}

TEST(Load, LegacyCharacterFileIsConverted) {
    PersistGame a;
    std::string legacy = " 9 \r\n 1 \r\n 3 \r\n 2 \r\n 6 \r\n 12 \r\n 4 \r\n 500 \r\n 450 \r\nAncient\r\nMonk\r\nMale\r\n"
                         " 900 \r\n 777 \r\n 90 \r\n 100 \r\n 30 \r\n 40 \r\n 12 \r\n";
    // Adds one line for each of the 54 objects from 7 to 60. The first number is the object's
    // location: 0 for objects 7 and 8, which means carried and gives a carried count of 2, and 500
    // for the others.
    for (int n = 7; n <= 60; ++n) legacy += (n == 7 || n == 8 ? " 0 " : " 500 ") + std::string("      1 \r\n");
    a.files.files["Ancient"] = legacy;
    // Set by hand because this game loads its own files and does not go through copy_files.
    a.s.faldor_following = 1;
    // The name is followed directly by the key for the new password notice: no password is asked
    // for a file of this kind. Input is consumed strictly in order, so these feeds must match the
    // order of the prompts.
    a.con.feed("Ancient\n");
    a.con.feed("k");                   // after the new password is shown
    a.con.feed("Ancient\nmy words\n");  // the upgrade's name and password
    a.con.feed("xx");
    ASSERT_EQ(drive(a, Flow::LoadScreen), Flow::PostLoad);
    const std::string out = a.said();
    EXPECT_NE(out.find("Your new password is: purslen"), std::string::npos);
    EXPECT_NE(out.find("Fixed pre-0.095 version character. Password is: Harbeck"), std::string::npos);
    // Once converted, the character lives in the .sav file alone and the file without an extension
    // is gone.
    EXPECT_FALSE(a.has("Ancient"));
    EXPECT_EQ(count_lines(a.plain("Ancient.sav")), 311);
    EXPECT_EQ(a.s.gold, 777);
    EXPECT_EQ(a.s.bag_count, 4);
    EXPECT_EQ(a.s.carried_count, 2);  // objects 7 and 8 carried
    EXPECT_EQ(a.s.level, 6);
    PersistGame c;
    copy_files(a, c);
    EXPECT_EQ(load(c, "Ancient", "my words"), Flow::PostLoad);
}

// --- the file-error handler -----------------------------------------------------------

TEST(FileErrorHandler, RowsWithoutKeys) {
    struct Case {
        int error;
        int faldor_following, first_turn_marker;
        bool reading_saved_game;
        Flow flow;
        const char* says;
    };
    // The error number does not settle the outcome by itself. Not found leads to PresentRoom when
    // first_turn_marker is 100 but to LoadScreen when it is 0, and an overflow is recovered from
    // in play but ends the program while the saved game is being read.
    const Case cases[] = {
        {kErrBadFileMode, 0, 100, false, Flow::PresentRoom, "No region file for character Hero!"},
        {kErrNotFound, 0, 100, false, Flow::PresentRoom, "Creating..."},
        {kErrNotFound, 0, 0, false, Flow::LoadScreen, "File not found"},
        {kErrAlreadyOpen, 1, 100, false, Flow::LoadScreen, "File not found"},
        {kErrOverflow, 1, 100, false, Flow::PostLoad, "Creating Faldor region file..."},
        {kErrOverflow, 1, 0, true, Flow::Exit, "Hero.sav line 40"},
        {kErrTypeMismatch, 1, 100, false, Flow::Exit, "Hero.sav line 40"},
        {kErrDeviceIO, 1, 100, false, Flow::Exit, "Hero.sav line 40"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        PersistGame t;
        make_player(t, "Hero", "pw", 5);
        t.s.character_name = "Someone else";  // the handler goes back to the loaded name
        t.s.faldor_following = static_cast<int16_t>(c.faldor_following);
        t.s.first_turn_marker = static_cast<int16_t>(c.first_turn_marker);
        t.s.reading_saved_game = c.reading_saved_game;
        // A value that differs from a reset calendar, so that the checks on Hero.ini can tell a
        // calendar written from the state from one started over.
        t.s.time_of_day = 40;
        t.files.files["Hero"] = "legacy";
        // No keys are fed, so a row that stopped to ask for one would throw. The file name and the
        // 40 passed here are what the Exit rows must report.
        EXPECT_EQ(handle_file_error(t.game, FileError(c.error, "Hero.sav", 40, "broken")), c.flow);
        EXPECT_NE(t.said().find(c.says), std::string::npos) << t.said();
        EXPECT_EQ(t.s.character_name, "Hero");
        // The two flows that carry on with the character write the calendar; going back to the
        // load screen or ending the program does not.
        const bool calendar = c.flow == Flow::PresentRoom || c.flow == Flow::PostLoad;
        EXPECT_EQ(t.has("Hero.ini"), calendar);
        if (c.flow == Flow::PresentRoom) {
            EXPECT_EQ(t.file("Hero.ini").substr(0, 10), " 0 \r\n 1 \r\n");
        }
        if (c.flow == Flow::PostLoad) {
            // A first line with one digit takes 5 characters (" 0 " and CR LF), so position 5
            // starts the second line, which holds time_of_day.
            EXPECT_EQ(t.file("Hero.ini").substr(5, 5), " 40 \r");  // written, not reset
            EXPECT_TRUE(t.has("Hero.fal") && t.has("Hero.fhp"));
            EXPECT_EQ(t.s.object_location[300], loc::kDead);
        }
        EXPECT_EQ(t.has("Hero"), c.flow != Flow::LoadScreen);  // that row deletes the legacy file
        EXPECT_EQ(t.s.return_to_title_flag, c.flow == Flow::LoadScreen ? 1 : 0);
        if (c.flow == Flow::Exit) {
            // An error that ends the program leaves the disk as it was. The test's own file was
            // put straight into the map, which does not count as a write.
            EXPECT_EQ(t.files.writes, 0);
        }
    }
}

TEST(FileErrorHandler, MissingFaldorFileIsMadeAndTheLoadGoesOn) {
    PersistGame a;
    make_player(a, "Hero", "swordfish");
    a.s.object_hit_points[obj::kFaldor] = 333;
    write_character(a);
    // Just this one file is removed, so the load gets as far as Faldor's region and has to recover
    // there in the middle of its work.
    a.files.files.erase("Hero.fal");
    PersistGame b;
    copy_files(a, b);
    ASSERT_EQ(load(b, "Hero", "swordfish"), Flow::PostLoad);
    EXPECT_TRUE(b.has("Hero.fal"));
    EXPECT_TRUE(b.has("Hero.fhp"));
    // The recovery also starts the calendar over, with the same 0 and 1 as the PresentRoom rows
    // above, even though this load carries on to PostLoad.
    EXPECT_EQ(b.file("Hero.ini").substr(0, 10), " 0 \r\n 1 \r\n");
    EXPECT_EQ(b.s.object_location[obj::kFunkydog], 809);
    EXPECT_NE(b.said().find("Welcome back!"), std::string::npos);
}

TEST(FileErrorHandler, ShortFileInPlayIsUpgraded) {
    PersistGame t;
    make_player(t, "Hero", "pw", 5);
    write_character(t);
    t.con.feed("Hero\nnew pw\nxx");
    // The file on disk is whole; the error object alone drives the handler. The character is taken
    // from memory and written again with the password typed here, which the load at the end
    // confirms.
    Flow f = handle_file_error(t.game, FileError(kErrInputPastEnd, "Hero.sav", 3, "input past end"));
    EXPECT_EQ(f, Flow::PostLoad);
    EXPECT_NE(t.said().find("Oops, previous version character! Updating file..."), std::string::npos);
    PersistGame c;
    copy_files(t, c);
    EXPECT_EQ(load(c, "Hero", "new pw"), Flow::PostLoad);
}

TEST(FileErrorHandler, DamagedNumberBeforeThePasswordEndsWithoutWriting) {
    PersistGame a;
    make_player(a, "Hero", "swordfish");
    write_character(a);
    auto lines = split_lines(a.plain("Hero.sav"));
    lines[13] = " 99999999999 ";  // gold beyond 32 bits
    std::string text;
    for (const auto& l : lines) text += l + "\r\n";
    a.files.files["Hero.sav"] = scramble_saved_game(text);
    PersistGame b;
    copy_files(a, b);
    b.con.feed("Hero\nwrong\n");
    EXPECT_EQ(drive(b, Flow::LoadScreen), Flow::Exit);
    EXPECT_NE(b.said().find("Hero.sav line 14"), std::string::npos);
    EXPECT_EQ(b.files.writes, 0);
    EXPECT_EQ(b.said().find("Welcome back!"), std::string::npos);
}

// The armour pieces 167..171 go back to the world's own places at a load, except those on
// the player or with Faldor: a worn piece that has rusted is still on the body, and stays.
TEST(Load, ArmourOnTheBodyStaysWornOrRustedAndTheRestGoesHome) {
    // Each pair is the location saved and the one expected after the load. The last piece lies in
    // room 50, neither on the player nor with Faldor, so it goes to the place named by the world.
    const struct {
        int16_t saved, loaded;
    } cases[] = {{loc::kWorn, loc::kWorn}, {loc::kWornRusted, loc::kWornRusted}, {loc::kCarried, loc::kCarried},
                 {loc::kFaldorWorn, loc::kFaldorWorn}, {50, 1500}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.saved);
        PersistGame a;
        make_player(a, "Hero", "swordfish");
        a.s.object_location[169] = c.saved;
        write_character(a);
        ASSERT_EQ(save_the_game(a.game), Flow::EndTurn);
        PersistGame b;
        copy_files(a, b);
        // Each piece has its own world line, 7433 for object 167 up to 7437 for object 171, so
        // object 169 uses 7435. It is set in the loading game because the load looks up the place
        // there, and 1500 differs from every saved location in the table.
        b.s.raw_world_lines[7433 + 169 - 167] = " 1500 ";
        ASSERT_EQ(load(b, "Hero", "swordfish"), Flow::PostLoad);
        EXPECT_EQ(b.s.object_location[169], c.loaded);
    }
}

// The hero list shows as many heroes as the file holds (at most 19), highest level first,
// below the eight numbered rows too; the character itself is the N+1-th entry and shows
// only when it ranks among them.
TEST(Load, TheHeroListShowsEveryHeroTheFileHolds) {
    // Fewer heroes than the eight numbered rows, more than those rows, and the largest number the
    // list shows.
    for (int heroes : {3, 12, 19}) {
        SCOPED_TRACE(heroes);
        PersistGame a;
        make_player(a, "Hero", "swordfish");
        write_character(a);
        PersistGame b;
        copy_files(a, b);
        std::string list = " " + std::to_string(heroes) + " \r\n";
        // Levels fall from 39 for the first hero to 21 for the nineteenth, so the file is already
        // in ranking order and no two heroes tie.
        for (int i = 1; i <= heroes; ++i) list += "Champion" + std::to_string(i) + "," + std::to_string(40 - i) + ",100,1,1\r\n";
        b.files.files["DUNGEON.LST"] = list;
        ASSERT_EQ(load(b, "Hero", "swordfish"), Flow::PostLoad);
        // The space after the number keeps "Champion1" from being found inside "Champion12".
        for (int i = 1; i <= heroes; ++i)
            EXPECT_NE(b.said().find("Champion" + std::to_string(i) + " "), std::string::npos) << i << "\n" << b.said();
        // One entry past the count must not appear as another champion.
        EXPECT_EQ(b.said().find("Champion" + std::to_string(heroes + 1) + " "), std::string::npos);
    }
}
