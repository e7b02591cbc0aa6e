// Password digests, the legacy form, the master password and the character-name rules.
#include <gtest/gtest.h>

#include "persist/settings.h"
#include "persist_fixture.h"

using namespace ostrel;

// Two digests of one password, set in different letter case, must differ as text and yet accept
// the same typed answers.
TEST(Password, DigestIsSaltedOneWayAndIgnoresLetterCase) {
    const std::string a = password_digest("Open Sesame", 1);
    const std::string b = password_digest("open sesame", 1);
    EXPECT_TRUE(a.starts_with("$y$")) << a;
    EXPECT_NE(a, b);  // a fresh salt each time
    EXPECT_EQ(a.find(','), std::string::npos);
    EXPECT_FALSE(is_legacy_password_line(a));
    // Only the lower-case form is searched for, which is how the word would look if the folded
    // password were stored.
    EXPECT_EQ(a.find("sesame"), std::string::npos);
    for (const char* typed : {"open sesame", "OPEN SESAME", "Open Sesame"}) {
        EXPECT_TRUE(password_matches(typed, a)) << typed;
        EXPECT_TRUE(password_matches(typed, b)) << typed;
    }
    // Letter case is ignored but length is not: a trailing space or a mere beginning of the
    // password fails.
    for (const char* typed : {"", "open sesame ", "open", "xyz"}) EXPECT_FALSE(password_matches(typed, a)) << typed;
}

// A legacy line is the password with xyz behind it. "dragonxyz" therefore accepts "Dragon" but
// neither "drago" nor the whole line typed as it stands.
TEST(Password, LegacyLineAndMasterPassword) {
    EXPECT_TRUE(is_legacy_password_line("dragonxyz"));
    EXPECT_TRUE(password_matches("Dragon", "dragonxyz"));
    EXPECT_TRUE(password_matches("DRAGON", "DRAGONXYZ"));
    EXPECT_FALSE(password_matches("drago", "dragonxyz"));
    EXPECT_FALSE(password_matches("dragonxyz", "dragonxyz"));
    EXPECT_FALSE(password_matches("anything", ""));
    // A line that is neither a digest nor ends in xyz matches nothing, so a damaged line does not
    // open the character.
    EXPECT_FALSE(password_matches("anything", "garbage"));
    // The ending is taken off before the digest is made; otherwise "dragon" would stop working
    // after the upgrade.
    const std::string up = upgrade_legacy_line("dragonxyz", 1);
    EXPECT_TRUE(up.starts_with("$y$"));
    EXPECT_TRUE(password_matches("dragon", up));

    Settings s;
    for (const char* typed : {"kelmo", "KELMO", "kElMo"}) EXPECT_TRUE(is_master_password(typed, s)) << typed;
    EXPECT_FALSE(is_master_password("kelm", s));
    // An empty master password switches the bypass off. It must not be compared like an ordinary
    // one, or pressing Enter would match it.
    s.master_password = "";
    EXPECT_FALSE(is_master_password("", s));
    EXPECT_FALSE(is_master_password("kelmo", s));
}

TEST(CharacterNames, Rules) {
    struct Case {
        // A std::string, not a char pointer, so that the case with a zero byte in the middle keeps
        // all five characters.
        std::string name;
        bool ok;
    };
    const Case cases[] = {
        {"Demo", true},
        {"Sir Ana-Bel_2", true},
        {"A", true},
        {std::string(20, 'x'), true},
        {std::string(21, 'x'), false},
        {"", false},
        {"..", false},
        {".hidden", false},
        {"a/b", false},
        {"a\\b", false},
        {"-rf", false},
        {"_x", false},
        {"9lives", false},
        {" lead", false},
        {"trail ", false},
        {"trail-", false},
        {"Ann.sav", false},
        {"con", false},
        {"CON", false},
        {"Nul", false},
        {"lpt1", false},
        {"com9", false},
        {"a\x01" "b", false},
        {std::string("ab\0cd", 5), false},
        {"caf\xE9", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(valid_character_name(c.name), c.ok) << "\"" << c.name << "\"";
        // character_file checks the name again by itself and throws, so a caller that forgot
        // valid_character_name still gets no path.
        if (!c.ok) {
            try {
                character_file(c.name, ".sav");
                ADD_FAILURE() << "file name made from \"" << c.name << "\"";
            } catch (const FileError& e) {
                EXPECT_EQ(e.number, kErrBadFileName);
            }
        }
    }
}

// "Nobody" is a well-formed name without a save. It gets the same answer as the malformed ones,
// and no password is asked for.
TEST(CharacterNames, HostileNamesAtTheLoadScreenTouchNoFile) {
    // Names that can be typed at the prompt (the line editor takes no control keys).
    const char* const names[] = {"..", "a/b", "-rf", "con", "../../etc/passwd", "x.sav", "Nobody",
                                 "abcdefghijklmnopqrstu"};
    for (const char* name : names) {
        PersistGame t;
        t.s.faldor_following = 1;
        // One unrelated file is present, so a count of 1 afterwards shows that nothing was added
        // or removed.
        t.files.files["x"] = "unrelated";
        t.con.feed(std::string(name) + "\nx");
        EXPECT_EQ(drive(t, Flow::LoadScreen), Flow::TitleSequence) << name;
        EXPECT_NE(t.said().find("File not found."), std::string::npos) << name;
        EXPECT_EQ(t.said().find("Enter password:"), std::string::npos) << name;
        EXPECT_EQ(t.files.files.size(), 1u) << name;
        EXPECT_EQ(t.files.writes, 0) << name;
    }
}

TEST(Settings, FileOverridesDefaultsAndReportsBadLines) {
    MemoryFiles files;
    std::vector<std::string> problems;
    // A missing settings file is not a problem: the defaults stand and nothing is reported.
    Settings d = read_settings(files, problems);
    EXPECT_EQ(d.master_password, "kelmo");
    EXPECT_EQ(d.default_password, "purslen");
    EXPECT_TRUE(problems.empty());

    files.files["ostrel.cfg"] =
        "# comment\r\nmaster_password =\r\ndefault_password = \"Open Up\"\r\nlatest_version_address = x.example/new\r\n"
        "colour = red\r\nno equals sign\r\npassword_cost = 99\r\n";
    Settings s = read_settings(files, problems);
    EXPECT_EQ(s.master_password, "");
    EXPECT_EQ(s.default_password, "Open Up");
    EXPECT_EQ(s.latest_version_address, "x.example/new");
    EXPECT_EQ(s.password_cost, 0u);
    ASSERT_EQ(problems.size(), 3u);
    EXPECT_NE(problems[0].find("line 5"), std::string::npos);

    problems.clear();
    // A blank default password is rejected and the built-in one stays. That gives two reports: the
    // line itself, then the notice about the master password.
    files.files["ostrel.cfg"] = "default_password =\r\n";
    Settings t = read_settings(files, problems);
    EXPECT_EQ(t.default_password, "purslen");
    // Any rejected line turns the bypass off, and says so.
    EXPECT_EQ(t.master_password, "");
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_NE(problems[1].find("master password is off"), std::string::npos);
}
