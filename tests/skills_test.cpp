// Spells in a fight, the guild skills of the church, the combat switches and their file,
// and the healing services.
#include <gtest/gtest.h>

#include "combat/fight.h"
#include "combat/spells.h"
#include "economy/skills.h"
#include "game_fixture.h"
#include "shell/startup.h"
#include "world/data_files.h"

using namespace ostrel;

namespace {

// The bandit and the spellbook are indexes into the parallel object arrays (name, hit points,
// power, location), while the first constant is a room number, stored in object_location to put
// something in that room.
constexpr int kRoomSkills = 5, kBandit = 52, kSpellbook = 36;

// gtest builds a new fixture for each test, so game state never leaks from one test to the next.
// Within a test the console transcript keeps growing, so a test that checks a message more than
// once has to clear it first. s is a reference into t and must stay declared after it.
struct SkillsTest : ::testing::Test {
    TestGame t;
    GameState& s = t.s;

    // Besides gtest's own call, the casting test runs this again for each row, so it has to
    // restore whatever a row changes. The start values go in first because the lines below
    // override some of them. Hit points begin at 400 of 500, which leaves room for healing to
    // show.
    void SetUp() override {
        set_start_values(t.game);
        place_player(t, kRoomSkills);
        s.faldor_following = 0;
        s.text_colour = 15;
        s.level = 1;
        s.skill_level = 2;
        s.max_hit_points = 500;
        s.hit_points = 400;
        s.object_name[kBandit] = "bandit";
        // Enough hit points to outlive every spell cast here, so damage can be read as a plain
        // difference from 1000.
        s.object_hit_points[kBandit] = 1000;
        s.object_power[kBandit] = 2;
        s.object_location[kBandit] = kRoomSkills;
        s.object_location[kSpellbook] = loc::kCarried;
    }
    // Calls one command rule directly with the typed line, and keys answers whatever the rule then
    // asks. The Flow returned is that rule's own: EndTurn where it dealt with the line, even by
    // refusing it, and Next where it left the line alone.
    Flow line(const std::string& typed, Flow (*rule)(Game&), const std::string& keys = "") {
        s.command_line = typed;
        t.con.feed(keys);
        return rule(t.game);
    }
    std::string said() const { return t.con.text(); }
    bool says(const std::string& text) const { return said().find(text) != std::string::npos; }
};

}  // namespace

TEST_F(SkillsTest, SpellsOpenUpByLevelAndTier) {
    struct Case {
        int level, tier;
        const char* castable;  // keys 1..9, '-' where not available
    };
    // Keys 1 to 5 open at levels 2, 4, 5, 8 and 10, and the tier plays no part in them. Keys 6 to
    // 9 follow the tier alone: level 3 with tier 4 has all four of them, yet still lacks key 2.
    const Case cases[] = {
        {1, 0, "---------"}, {2, 0, "1--------"}, {4, 0, "12-------"}, {5, 0, "123------"},
        {8, 0, "1234-----"}, {10, 0, "12345----"}, {10, 1, "123456---"}, {3, 4, "1----6789"},
    };
    for (const auto& c : cases) {
        s.level = static_cast<int16_t>(c.level);
        s.advanced_spell_tier = static_cast<int16_t>(c.tier);
        std::string got;
        for (int k = 1; k <= 9; ++k) got += spell_available(t.game, k) ? static_cast<char>('0' + k) : '-';
        EXPECT_EQ(got, c.castable) << "level " << c.level << " tier " << c.tier;
    }
}

TEST_F(SkillsTest, CastsCostTheirPointsWhetherTheyWorkOrFail) {
    struct Case {
        int level, key, roll, mp_before, mp_after, bandit_hp;
        const char* says;
    };
    // A failed fireball costs the same 5 points as a good one (30 to 25), but a caster with only 4
    // keeps them. The roll scales the damage: at level 2 a 3 gives 24 here, and a 4 gives 32 in
    // the menu test below.
    const Case cases[] = {
        {2, 1, 3, 5, 0, 1000 - 24, "You cast a fireball...\nSuccess!\n"},
        {2, 1, 2, 30, 25, 1000, "Fireball fails...\n"},
        {2, 1, 5, 4, 4, 1000, "Fireball fails...\nYou lack the spell points!\n"},
        {5, 3, 9, 20, 7, 1000 - 117, "You cast tornado...\nSuccess! A tornado crushes bandit!\n"},
        {10, 5, 5, 20, 0, 1000 - 200, "Success! Heavy rain batters bandit!\n"},
        {4, 2, 4, 9, 0, 1000, "You cast heal...\nSuccess! You regain 24 hit points.\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.says);
        // Puts the bandit back to 1000 hit points after the previous row. It also resets the level
        // to 1, so the row's own values must be set after it.
        SetUp();
        t.con.clear_transcript();
        s.level = static_cast<int16_t>(c.level);
        s.magic_points = c.mp_before;
        // cast_spell is called here without the round prompt of kill_checks, so the test raises
        // the flag itself.
        s.cast_flag = 1;
        t.rng.push({c.roll});
        t.con.feed(std::string(1, static_cast<char>('0' + c.key)));
        EXPECT_EQ(cast_spell(t.game, kBandit), CastEnd::Continue);
        EXPECT_TRUE(says(c.says)) << said();
        EXPECT_EQ(s.magic_points, c.mp_after);
        EXPECT_EQ(s.object_hit_points[kBandit], c.bandit_hp);
    }
}

TEST_F(SkillsTest, TheSpellMenuInAFight) {
    s.level = 2;
    s.magic_points = 50;
    // "c", a spell not known, then none: back to the prompt without a creature attack;
    // then "c" and a fireball, which the bandit answers; then running away.
    t.rng.push({4, 1, 1});
    // At level 2 only key 1 is open, so 2 is refused and the menu returns, 0 leaves it, and the
    // second c casts. The 4 is the fireball's roll; the two 1s serve the bandit's answer and the
    // escape.
    t.con.feed("c20c1r");
    EXPECT_EQ(kill_checks(t.game, kBandit), Flow::EndTurn);
    // The text must run straight from "Enter spell: 0" to the next round prompt; a creature attack
    // in between would break the match.
    EXPECT_TRUE(says("Cast\nSpells you can cast:\n1) Fireball\n0) None\nEnter spell: 2\nYou can't cast that!\n"
                     "Spells you can cast:\n1) Fireball\n0) None\nEnter spell: 0\n\n[(F)ight"))
        << said();
    EXPECT_TRUE(says("Enter spell: 1\nYou cast a fireball...\nSuccess!\nThe bandit attacks:\n"));
    // Only the fireball was paid for; the refused spell and the empty choice cost nothing.
    EXPECT_EQ(s.magic_points, 45);
    EXPECT_EQ(s.object_hit_points[kBandit], 1000 - 32);
}

// The wolf guards the caster once for each "c" at the round prompt: not again when the menu
// comes back after a spell that cannot be cast, but again at the next "c".
TEST_F(SkillsTest, TheWolfDefendsOncePerCast) {
    s.level = 2;
    s.magic_points = 50;
    s.wolf_hired = 1;
    s.wolf_level = 3;
    t.rng.push({6, 1, 1});  // the wolf hits at the first cast, misses at the second; then the escape
    t.con.feed("c20c0r");
    EXPECT_EQ(kill_checks(t.game, kBandit), Flow::EndTurn);
    // The refusal is followed directly by the menu, with no second "Wolf defends you!" between
    // them.
    EXPECT_TRUE(says("Cast\nWolf defends you!\nHe hits!\nSpells you can cast:\n1) Fireball\n0) None\n"
                     "Enter spell: 2\nYou can't cast that!\nSpells you can cast:\n"))
        << said();
    EXPECT_TRUE(says("Cast\nWolf defends you!\nSpells you can cast:\n1) Fireball\n0) None\nEnter spell: 0\n"))
        << said();
    // says() only proves that a text occurs, so the guards are counted to catch a third one.
    size_t defends = 0;
    for (size_t p = said().find("Wolf defends you!"); p != std::string::npos; p = said().find("Wolf defends you!", p + 1))
        ++defends;
    EXPECT_EQ(defends, 2u);
    // One hit of 15 from the first guard; the second guard missed and adds nothing.
    EXPECT_EQ(s.object_hit_points[kBandit], 1000 - 5 * 3);
    EXPECT_EQ(s.cast_flag, 0);
    EXPECT_EQ(s.magic_points, 50);  // nothing was cast
    // Two guards and the escape account for all three rolls, so the bandit never rolled an attack.
    EXPECT_EQ(t.rng.left(), 0u);
}

// Out of magic the menu never shows, yet the cast still spends the wolf's guard.
TEST_F(SkillsTest, OutOfMagicTheCastFlagIsSpentAllTheSame) {
    s.level = 2;
    s.magic_points = 0;
    s.cast_flag = 1;
    EXPECT_EQ(cast_spell(t.game, kBandit), CastEnd::Continue);
    EXPECT_TRUE(says("You are out of magic!\n")) << said();
    EXPECT_EQ(s.cast_flag, 0);
}

TEST_F(SkillsTest, NoSpellbookOrNoMagicSkill) {
    s.object_location[kSpellbook] = 999;
    t.rng.push({1});
    t.con.feed("cr");
    kill_checks(t.game, kBandit);
    EXPECT_TRUE(says("Cast\nNo spellbook!\n"));
    t.con.clear_transcript();
    // The book is returned before the skill is lowered, so the second refusal can only come from
    // the missing skill. Level 1 covers fighting alone; magic is the second skill.
    s.object_location[kSpellbook] = loc::kCarried;
    s.skill_level = 1;
    t.rng.push({1});
    t.con.feed("cr");
    kill_checks(t.game, kBandit);
    EXPECT_TRUE(says("Cast\nYou haven't learned the magic spell yet!\n"));
}

TEST_F(SkillsTest, LearningInOrderForItsPrice) {
    s.current_room = 9;
    struct Case {
        int skill_level, gold;
        const char* keys;
        int level_after, gold_after;
        const char* says;
    };
    // Only the skill just above the current level can be bought, and gold equal to the price is
    // enough (100 to 0, 6000 to 0). A refused choice asks again, so "30" needs its 0 to stop,
    // while "23" is told that 2 is known and then buys 3 for 1000.
    const Case cases[] = {
        {0, 100, "1", 1, 0, "You have now learned fighting."},
        {1, 1000, "0", 1, 1000, "Stopped."},
        {1, 5000, "30", 1, 5000, "Invalid: less gold, wrong or illegal entry."},  // out of order
        {1, 199, "20", 1, 199, "Invalid: less gold, wrong or illegal entry."},   // too poor
        {2, 5000, "10", 2, 5000, "Invalid: less gold, wrong or illegal entry."}, // an older one
        {2, 5000, "23", 3, 4000, "That skill is known."},
        {6, 6000, "7", 7, 0, "You have now learned light."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        t.con.clear_transcript();
        s.skill_level = static_cast<int16_t>(c.skill_level);
        s.gold = c.gold;
        EXPECT_EQ(line("learn", learn_line, c.keys), Flow::EndTurn);
        EXPECT_TRUE(says(c.says)) << said();
        EXPECT_EQ(s.skill_level, c.level_after);
        EXPECT_EQ(s.gold, c.gold_after);
    }
    t.con.clear_transcript();
    s.skill_level = 2;
    line("learn", learn_line, "0");
    EXPECT_TRUE(says("(1) Fight - 100 coins\n(2) Magic - 200 coins\n(3) Assess - 1000 coins\n"));
}

TEST_F(SkillsTest, SkillsListsWhatIsKnownAndRebuildsTheCodes) {
    s.current_room = 9;
    s.skill_level = 3;
    line("skills", skills_line);
    EXPECT_TRUE(says("Skill level: 3 \nThe art of 'mental burst' is known.\nSkills known:\n\n"
                     "Fighting (FT)\nMagic (MG)\nAssess (ST)\n\n"));
    // The first six codes each bring their own slash, so a partial list ends in one; the seventh
    // has none, as the full list below shows.
    EXPECT_EQ(s.skills_list, "(FT)/(MG)/(ST)/");
    s.skill_level = 7;
    line("skills", skills_line);
    EXPECT_EQ(s.skills_list, "(FT)/(MG)/(ST)/(PW)/(RT)/(DS)/(LT)");
    s.current_room = 10;
    // Outside room 9 the rule does not take the command.
    EXPECT_EQ(line("skills", skills_line), Flow::Next);
}

TEST_F(SkillsTest, CombatSwitchesNeedLevelAndGoldAndSurviveTheirFile) {
    s.level = 3;
    s.gold = 700;
    EXPECT_EQ(line("flee", combat_skill_line), Flow::EndTurn);
    EXPECT_EQ(s.flee_skill, 1);
    // The 700 gold is a sum the player must hold, not a price: the switch goes on and the purse
    // stays as it was.
    EXPECT_EQ(s.gold, 700);
    // Refused at this level and gold, yet still EndTurn, so the switch itself has to be checked.
    EXPECT_EQ(line("parry", combat_skill_line), Flow::EndTurn);
    EXPECT_EQ(s.defend_skill, 0);
    s.level = 8;
    s.gold = 2000;
    line("counter", combat_skill_line);
    EXPECT_EQ(s.counter_skill, 1);

    // Written and read back through the shared file.
    t.files.files.erase("skills.dat");
    TestGame u;
    read_skills_dat(u.game);  // missing: created with every switch off
    EXPECT_EQ(u.files.files.at("skills.dat"), " 0 \r\n 0 \r\n 0 \r\n 0 \r\n");
    // One number to a line, between blanks and ended by CR LF. The two middle lines switch on
    // counter and flee; the outer two leave thrust and defend off.
    u.files.files["skills.dat"] = " 0 \r\n 1 \r\n 1 \r\n 0 \r\n";
    read_skills_dat(u.game);
    EXPECT_EQ(u.s.thrust_skill, 0);
    EXPECT_EQ(u.s.counter_skill, 1);
    EXPECT_EQ(u.s.flee_skill, 1);
    EXPECT_EQ(u.s.defend_skill, 0);
}

TEST_F(SkillsTest, DonationsAndPrayersHealForTheirPrice) {
    s.current_room = 10;
    s.max_hit_points = 1000;
    s.hit_points = 300;
    s.gold = 2000;
    line("donation", donation_line);
    // One coin buys one hit point. Here 700 points are missing and 2000 coins are at hand, yet a
    // single donation stops at 500; the next one is limited by the purse, 50 coins for 50 points.
    EXPECT_EQ(s.hit_points, 800);
    EXPECT_EQ(s.gold, 1500);
    EXPECT_TRUE(says("You donate a total of 500 gold coins.\nYou just regained 500 hit points.\n"));
    s.hit_points = 100;
    s.gold = 50;
    line("donation", donation_line);
    EXPECT_EQ(s.hit_points, 150);
    EXPECT_EQ(s.gold, 0);

    s.current_room = 237;
    s.magic_points = 1;
    s.max_magic_points = 90;
    line("pray", pray_line);
    EXPECT_EQ(s.magic_points, 90);
    s.current_room = 2209;
    s.level = 4;
    line("pray", pray_line);
    EXPECT_EQ(s.hit_points, 1000);
    // The church's sign sends a hurt player below level 5 to its altar, and the altar heals.
    s.current_room = 9;
    s.level = 4;
    s.hit_points = 10;
    // The earlier prayers have already written to the transcript, so it is cleared to make sure
    // the lightning comes from this one.
    t.con.clear_transcript();
    line("pray", pray_line);
    EXPECT_EQ(s.hit_points, 1000);
    EXPECT_TRUE(says("A bolt of lightning streaks down and heals you fully."));
    // Level 5 is the first level refused; the same prayer healed at level 4 just above.
    s.level = 5;
    s.hit_points = 10;
    line("pray", pray_line);
    EXPECT_EQ(s.hit_points, 10);
    EXPECT_TRUE(says("'You are too high a level to ask for our help!'"));
}

TEST_F(SkillsTest, PowerUpReturnDispellLight) {
    // Level 7 opens all the skills used here: in the order of the codes, power up is the fourth,
    // return the fifth, dispell the sixth and light the seventh.
    s.skill_level = 7;
    s.magic_points = 100;
    line("power up", power_up_line);
    EXPECT_TRUE(says("You can't powerup!"));
    s.magic_points = 150;
    s.hit_points = 10;
    line("pu", power_up_line);
    EXPECT_EQ(s.magic_points, 0);
    EXPECT_EQ(s.hit_points, s.max_hit_points);

    s.magic_points = 120;
    // Return costs 100 magic points and leads to the church, room 9. Dispell below also costs 100,
    // and light costs 50.
    EXPECT_EQ(line("rt", return_line), Flow::PresentRoom);
    EXPECT_EQ(s.current_room, 9);
    EXPECT_EQ(s.magic_points, 20);

    // An object's location also records its condition: dispelling turns worn and rusted into plain
    // worn.
    s.object_location[21] = loc::kWornRusted;
    s.magic_points = 100;
    line("ds", dispell_line);
    EXPECT_EQ(s.object_location[21], loc::kWorn);
    EXPECT_EQ(s.magic_points, 0);

    s.magic_points = 60;
    line("lt", light_line);
    EXPECT_EQ(s.magic_points, 10);
    EXPECT_EQ(s.lit_flag, 1);

    // One level short of dispell. The short form is then passed on as if it were no command, while
    // the full word gets an explanation.
    s.skill_level = 5;
    EXPECT_EQ(line("ds", dispell_line), Flow::Next);
    line("dispell", dispell_line);
    EXPECT_TRUE(says("You haven't learned the dispell skill yet!"));
}

TEST_F(SkillsTest, PopsSnurfTeachesForExperience) {
    s.current_room = 568;
    s.object_location[125] = 568;
    s.level = 8;
    s.experience = 12000;
    // The first lesson costs 5000 experience (12000 to 7000) and sets tier 1, the tier that opens
    // key 6 in the spell table above.
    line("mix batch", mix_batch_line, "1");
    EXPECT_EQ(s.advanced_spell_tier, 1);
    EXPECT_EQ(s.experience, 7000);
    EXPECT_TRUE(says("You have now learned the advanced spell 'Earthquake'."));
    line("mix batch", mix_batch_line, "2");
    EXPECT_EQ(s.advanced_spell_tier, 1);  // 10,000 needed
    EXPECT_EQ(s.experience, 7000);
    // Neither x nor 3 may move the tier.
    line("mix batch", mix_batch_line, "x3");
    EXPECT_TRUE(says("Selection was invalid."));
    EXPECT_EQ(s.advanced_spell_tier, 1);
}
