// Small rules of the turn loop, the passage rules and the post-load set-up that are easy
// to get nearly right: exact colours, who takes a line, and what a presentation resets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_fixture.h"
#include "interp/line_replies.h"
#include "movement/movement.h"
#include "persist_fixture.h"
#include "shell/startup.h"
#include "shell/status_bars.h"
#include "time/calendar.h"
#include "world/objects.h"
#include "world/presentation.h"

using namespace ostrel;

namespace {

struct Loop : ::testing::Test {
    TestGame t;
    void SetUp() override {
        set_start_values(t.game);
        place_player(t, 2201);
        t.s.calendar_frozen = 1;
    }
};

}  // namespace

TEST_F(Loop, GoPhraseNamesTheLettersInOneRunAndOneOr) {
    t.s.text_colour = 15;
    t.con.color(15);  // as the preamble leaves it
    t.s.command_line = "go north";
    EXPECT_EQ(go_phrase(t.game), Flow::EndTurn);
    const std::vector<TextRun> want = {
        {"Please use: ", 15, 0}, {"n s e w u ", 7, 0}, {"or ", 15, 0}, {"d", 7, 0}, {".", 15, 0}, {"\n", 15, 0}};
    ASSERT_EQ(t.con.runs().size(), want.size()) << t.con.text();
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(t.con.runs()[i].text, want[i].text);
        EXPECT_EQ(t.con.runs()[i].fg, want[i].fg) << want[i].text;
    }
}

// Any small letter of the code page starts a line Caps Lock did not type.
TEST_F(Loop, CapsLockGuardKnowsTheAccentedSmallLetters) {
    struct Case {
        const char* line;
        bool refused;
    };
    const Case cases[] = {
        {"look", false},    {"\x82tude", false}, {"\x87" "a", false}, {"\x94l", false}, {"\xA4o", false},
        {"\x85la", false},  {"Look", true},      {"\x90tude", true},  {"\x80" "a", true}, {"1", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        t.con.clear_transcript();
        t.s.parsed_line = "look";
        t.s.command_line = c.line;
        EXPECT_EQ(caps_lock_guard(t.game) != Flow::Next, c.refused);
    }
}

TEST_F(Loop, ReturnRowAnswersOnlyBelowSkillLevelFive) {
    for (int skill : {0, 4, 5, 7}) {
        SCOPED_TRACE(skill);
        t.con.clear_transcript();
        t.s.skill_level = static_cast<int16_t>(skill);
        t.s.command_line = "return";
        const bool answers = skill < 5;
        EXPECT_EQ(return_unlearned(t.game) != Flow::Next, answers);
        EXPECT_EQ(t.con.text().find("You haven't learned the return skill yet!") != std::string::npos, answers);
    }
}

TEST_F(Loop, LightTorchTakesTheLineOnlyForACarriedUnlitTorch) {
    struct Case {
        int16_t where;
        int16_t lit;
        bool takes;
    };
    const Case cases[] = {{loc::kCarried, 0, true}, {loc::kCarried, 1, false}, {2201, 0, false}, {loc::kShopStock, 0, false}};
    for (const auto& c : cases) {
        TestGame u;
        u.s.object_location[obj::kTorch] = c.where;
        u.s.torch_lit_flag = c.lit;
        u.s.command_line = "light torch";
        EXPECT_EQ(light_torch(u.game) != Flow::Next, c.takes) << c.where << " " << c.lit;
        EXPECT_EQ(u.con.text().empty(), !c.takes);
    }
}

TEST_F(Loop, PresentingARoomRearmsThePassportWarning) {
    t.s.passport_warned_flag = 1;
    present_room(t.game);
    EXPECT_EQ(t.s.passport_warned_flag, 0);
}

// "go south and get bag": the first half presented a room, so the second never runs -
// neither then nor after the next command.
TEST_F(Loop, SecondHalfIsDroppedWhenTheFirstPresentsARoom) {
    t.s.compound_state = 1;
    t.s.words[4] = "get";
    t.s.words[5] = "bag";
    t.s.second_verb_word = "get";
    t.s.second_object_word = "bag";
    EXPECT_EQ(step(t.game, Flow::PresentRoom), Flow::TurnStart);
    t.con.clear_transcript();
    run_command(t, "toggle");
    EXPECT_EQ(t.con.text().find("and "), std::string::npos) << t.con.text();
    EXPECT_EQ(t.s.compound_state, 0);
}

TEST_F(Loop, StatusBarTwoCopiesFaldorsHitPointsAndFirstSetsHisMaximum) {
    t.s.status_bar_mode = 1;
    t.s.faldor_following = 1;
    t.s.object_hit_points[obj::kFaldor] = 77;
    draw_status_bars(t.game);
    EXPECT_EQ(t.s.faldor_hit_points_mirror, 77);
    EXPECT_EQ(t.s.faldor_max_hit_points, 77);
    t.s.object_hit_points[obj::kFaldor] = 50;
    draw_status_bars(t.game);
    EXPECT_EQ(t.s.faldor_hit_points_mirror, 50);
    EXPECT_EQ(t.s.faldor_max_hit_points, 77);  // only the first copy sets it
    t.s.faldor_following = 0;
    t.s.object_hit_points[obj::kFaldor] = 20;
    draw_status_bars(t.game);
    EXPECT_EQ(t.s.faldor_hit_points_mirror, 50);
}

// The set-up scatters the custom weapons 220..299 that the locations file puts in room 998
// and that stay there because the player was loaded in it; a number that holds no room is
// drawn again, then the next room up is taken, so nothing lands where no one can reach.
TEST(PostLoad, ScatteredThingsLandOnlyInRooms) {
    struct Case {
        std::vector<int> draws;
        int16_t lands;
    };
    const Case cases[] = {
        {{5}, 5},                // a room: kept
        {{300, 301, 5}, 5},      // no room twice, then a room
        {{105}, 995},            // a code that would read as wielded: out of play
        {{650}, 700},            // every draw misses: the next room up from the first
    };
    for (const Case& c : cases) {
        PersistGame t;
        use_game_dir(t.files);
        make_player(t, "Hero", "pw", 998);
        write_calendar_file(t.game);
        for (int r = 1; r <= 995; ++r) t.s.room_description[static_cast<size_t>(r)] = "";
        t.s.room_description[5] = "A room.";
        t.s.room_description[700] = "Another room.";
        std::string& locations = t.files.files.at("locate.wpn");  // one line a weapon from 219
        size_t at = 0;
        for (int n = 219; n < 250; ++n) at = locations.find('\n', at) + 1;
        locations.replace(at, locations.find('\n', at) - at, " 998 \r");
        for (int d : c.draws) t.rng.push({d});
        t.rng.when_idle(995, c.draws.back());
        t.con.feed("nx");
        ASSERT_EQ(post_load_setup(t.game), Flow::PresentRoom);
        EXPECT_EQ(t.s.object_location[250], c.lands) << c.draws.front();
    }
}

TEST(PostLoad, AdvancedSpellTierIsCappedAtFour) {
    for (int tier : {2, 4, 5, 30}) {
        PersistGame t;
        use_game_dir(t.files);
        make_player(t, "Hero", "pw");
        write_calendar_file(t.game);
        t.s.advanced_spell_tier = static_cast<int16_t>(tier);
        t.con.feed("nx");
        ASSERT_EQ(post_load_setup(t.game), Flow::PresentRoom);
        EXPECT_EQ(t.s.advanced_spell_tier, std::min(tier, 4));
    }
}
