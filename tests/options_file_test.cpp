/*
 * Checks the player's options through their whole round: text parsed into PlayerOptions with a
 * list of problems, one line rewritten in place, commands that report a changed setting, and
 * options applied to a game's state. The parsing and rewriting tests work on strings alone. The
 * last two build a TestGame, point it at its game files and place a player before they run a
 * command or apply options.
 */
#include <gtest/gtest.h>

#include <map>

#include "game_fixture.h"
#include "common/fields.h"
#include "persist/options_file.h"
#include "shell/startup.h"

using namespace ostrel;

TEST(OptionsFile, TheFileAsMadeReadsBackAsTheDefaults) {
    std::vector<std::string> problems;
    const PlayerOptions o = parse_options(default_options_text(), problems);
    // The message is streamed only when the check fails, so front() is reached only with at least
    // one problem in the list.
    EXPECT_TRUE(problems.empty()) << problems.front();
    const PlayerOptions d;
    EXPECT_EQ(o.verbose, d.verbose);
    EXPECT_EQ(o.more, d.more);
    EXPECT_EQ(o.status_bars, d.status_bars);
    EXPECT_EQ(o.figures_prompt, d.figures_prompt);
    EXPECT_EQ(o.reader_straight_to_load, d.reader_straight_to_load);
    // Every line fits the screen of a player who opens it in a terminal editor.
    for (const std::string& line : split_lines(default_options_text())) EXPECT_LE(line.size(), 80u) << line;
}

TEST(OptionsFile, EachBadLineIsNamedAndSkippedTheRestRead) {
    struct Case {
        const char* line;
        // The number in the text is the entry's place in the array, counted from 1, so a case
        // inserted above shifts those below it.
        const char* problem;  // "" when the line is read
    };
    const Case cases[] = {
        {"verbose = false", ""},
        {"  more=false   # no pauses", ""},
        {"prompt = \"figures\" # with a comment", ""},
        {"verbose false", "line 4: expected key = value; skipped"},
        {"colour = true", "line 5: no option is called colour; skipped"},
        {"status_bars = yes", "line 6: status_bars is true or false; skipped"},
        {"prompt = figures", "line 7: prompt is \"plain\" or \"figures\"; skipped"},
        {"plain = \"true\"", "line 8: plain is true or false; skipped"},
    };
    std::string text = "\xEF\xBB\xBF";  // an editor's byte-order mark before line 1
    for (const Case& c : cases) text += std::string(c.line) + "\r\n";
    std::vector<std::string> problems;
    const PlayerOptions o = parse_options(text, problems);
    EXPECT_FALSE(o.verbose);
    EXPECT_FALSE(o.more);
    EXPECT_TRUE(o.figures_prompt);
    EXPECT_TRUE(o.status_bars);  // its line was skipped: the default stands
    EXPECT_FALSE(o.plain);
    std::vector<std::string> expected;
    for (const Case& c : cases)
        if (*c.problem) expected.push_back(std::string("options.toml ") + c.problem);
    // Whole vectors are compared, so a missing, extra or reordered message fails too.
    EXPECT_EQ(problems, expected);
}

TEST(OptionsFile, AKeptOptionReplacesItsLineAndKeepsTheRest) {
    const std::string text = "# mine\nverbose = true   # labels\n\nmore = true\n";
    // The new value takes up the padding: false is one letter longer than true, so three spaces
    // become two and the # stays in its column.
    EXPECT_EQ(with_option(text, "verbose", "false"), "# mine\nverbose = false  # labels\n\nmore = true\n");
    // A key the file does not have yet is added at its end.
    EXPECT_EQ(with_option("# mine\n", "prompt", "\"figures\""), "# mine\nprompt = \"figures\"\n");
    // A commented-out line is the player's note, not the option.
    EXPECT_EQ(with_option("# more = false\nmore = true\n", "more", "false"), "# more = false\nmore = false\n");
}

TEST(OptionsFile, TheCommandsThatChangeASettingKeepIt) {
    struct Case {
        const char* command;
        const char* key;
        const char* value;
    };
    const Case cases[] = {
        {"no verbose", "verbose", "false"}, {"yes verbose", "verbose", "true"},
        {"no more", "more", "false"},       {"way more", "more", "true"},
        {"toggle", "status_bars", "false"}, {"prompt", "prompt", "\"figures\""},
        {"normal", "prompt", "\"plain\""},
    };
    TestGame t;
    use_game_dir(t.files);
    place_player(t, 2201);
    std::map<std::string, std::string> kept;
    // Captures kept by reference; a key reported twice in one command leaves only its last value.
    t.settings.keep_option = [&](std::string_view k, std::string_view v) { kept[std::string(k)] = v; };
    for (const Case& c : cases) {
        // Emptied before each command, so the comparison also catches a command that keeps a
        // second key or none. The game itself carries over from case to case.
        kept.clear();
        run_command(t, c.command);
        EXPECT_EQ(kept, (std::map<std::string, std::string>{{c.key, c.value}})) << c.command;
    }
}

TEST(OptionsFile, ALoadStartsFromThePlayersOptions) {
    TestGame t;
    use_game_dir(t.files);
    place_player(t, 2201);
    t.s.hit_points = 123;
    t.s.gold = 45;
    t.settings.options.verbose = false;
    t.settings.options.more = false;
    t.settings.options.status_bars = false;
    t.settings.options.figures_prompt = true;
    apply_player_options(t.game);
    // These two state fields run opposite to their options: false gives 1, while status_bars false
    // gives 0.
    EXPECT_EQ(t.s.verbose_mode, 1);
    EXPECT_EQ(t.s.no_more_flag, 1);
    EXPECT_EQ(t.s.status_bar_mode, 0);
    // rfind from position 0 can match only at the start, which makes this a prefix test.
    EXPECT_EQ(t.s.prompt_text.rfind("<hp:", 0), 0u) << t.s.prompt_text;
}
