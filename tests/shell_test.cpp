/*
 * Checks the two status bars and the sound events by running them on a test game and reading back
 * the screen cells, the transcript and the sound commands sent. The bars take their values from
 * the game state, the clock and the settings, so a test fills those in first and then draws. Bar
 * one goes down before bar two, and text too long for its row runs on into the rows below.
 */
#include <gtest/gtest.h>

#include "game_fixture.h"
#include "shell/sound.h"
#include "shell/status_bars.h"

using namespace ostrel;

TEST(StatusBars, ExactTextsAndAttributes) {
    TestGame t;
    t.s.character_name = "Aldo";
    t.s.level = 3;
    t.s.hit_points = 120;
    t.s.experience = 4500;
    t.s.command_line = "look";
    t.clock.set(13 * 3600 + 5 * 60 + 9);
    draw_status_bars(t.game);
    const Screen& sc = t.con.screen();
    // The text takes 68 columns, so twelve blanks fill the row to 80 and the bar's colour reaches
    // the last column.
    EXPECT_EQ(sc.row_text(1), " Ostrel Road - 13:05:09 Name: Aldo Level:3 HP:120 EXP:4500 Act: look" + std::string(12, ' '));
    // 335 is 0x14F, more than a byte holds, so the cell has to keep the bits above the colours.
    EXPECT_EQ(sc.at(1, 1).attr, 335);
    EXPECT_EQ(sc.at(1, 80).attr, 335);
    EXPECT_EQ(sc.row_text(2).substr(0, 65), " Version 18.00 - Aug 2, 2001  :  Smile! :) :  ostrelroad.example ");
    EXPECT_EQ(sc.at(2, 40).attr, 95);
}

TEST(StatusBars, ModeZeroAndSuppressedLeaveTheRows) {
    // One number drives both fields, so each pass has a single reason not to draw: mode 0 without
    // suppression, then mode 1 with it.
    for (int mode : {0, 1}) {
        TestGame t;
        t.con.print("scrolled text");
        t.s.status_bar_mode = static_cast<int16_t>(mode);
        t.s.status_bar_suppressed = static_cast<int16_t>(mode);  // mode 1 but suppressed
        draw_status_bars(t.game);
        EXPECT_EQ(t.con.screen().row_text(1).substr(0, 13), "scrolled text");
    }
}

// The q's spill onto row two, so finding the version text there proves that bar two is drawn
// second.
TEST(StatusBars, LongCommandLineRunsOntoRowTwoAndIsCoveredByBarTwo) {
    TestGame t;
    t.s.command_line = std::string(100, 'q');
    draw_status_bars(t.game);
    EXPECT_EQ(t.con.screen().row_text(2).substr(0, 9), " Version ");
}

// The bars are put together on the stack when they fit and in a string when a long name,
// line, message or address makes them longer: either way they are drawn as they read.
TEST(StatusBars, LongAndShortBarsAreDrawnAsTheyRead) {
    struct Case {
        std::string name, line, message, address;
    };
    // The third row gives a first bar of 199 characters and a second of 198, which starts on row
    // two and ends on row four. The last row checks that empty fields still leave the fixed labels
    // in place.
    const Case cases[] = {
        {"Aldo", "look", "Smile! :)", "ostrelroad.example"},
        {"Aldo", std::string(80, 'l'), "Smile! :)", "ostrelroad.example"},
        {"Aldo", std::string(128, 'l'), std::string(90, 'm'), std::string(70, 'a')},
        {std::string(300, 'N'), "n", std::string(400, 'M'), ""},
        {"", "", "", ""},
    };
    for (const Case& c : cases) {
        TestGame t;
        t.s.character_name = c.name;
        t.s.command_line = c.line;
        t.s.status_message = c.message;
        t.s.level = 12;
        t.s.hit_points = -40;
        t.s.experience = 2000000000;
        t.clock.set(23 * 3600 + 59 * 60 + 58);
        t.settings.web_address = c.address;
        draw_status_bars(t.game);
        auto bar = [](std::string text) {
            // Only pads: resizing a longer text to 80 would cut off the part that must run onto
            // the next rows.
            if (text.size() < 80) text.resize(80, ' ');
            return text;
        };
        // Built with print_at in the same order as the real bars, so overlaps come out alike.
        Screen want;
        want.print_at(1, 1,
                      bar(" Ostrel Road - 23:59:58 Name: " + c.name + " Level:12 HP:-40 EXP:2000000000 Act: " + c.line),
                      kStatusBar1Attr);
        want.print_at(2, 1, bar(" Version 18.00 - Aug 2, 2001  :  " + c.message + " :  " + c.address + " "),
                      kStatusBar2Attr);
        for (int r = 1; r <= kRows; ++r) EXPECT_EQ(t.con.screen().row_text(r), want.row_text(r)) << c.name.size() << " row " << r;
        for (int r = 1; r <= kRows; ++r)
            for (int col = 1; col <= kCols; ++col) ASSERT_EQ(t.con.screen().at(r, col).attr, want.at(r, col).attr);
    }
}

TEST(StatusBars, ToggleSwitchesAndSays) {
    TestGame t;
    // A new game starts with the bars on, so the first call says off and the second brings the
    // mode back to 1.
    toggle_status_bars(t.game);
    toggle_status_bars(t.game);
    EXPECT_EQ(t.con.text(), "The menu bar is now off.\nThe menu bar is now on.\n");
    EXPECT_EQ(t.s.status_bar_mode, 1);
    EXPECT_EQ(t.s.turn_handled, 1);
}

// With the flag off, the file name is still remembered but no command goes out. Asking for sound
// here is refused both times and leaves the flag at 0, which is why the test sets it directly
// afterwards.
TEST(Sound, NothingIsSentWhileTheFlagIsOff) {
    TestGame t;
    play_sound_event(t.game, "loon.mp3");
    sound_on_command(t.game);
    sound_on_command(t.game);
    play_sound_event(t.game, "clash.mp3");
    EXPECT_TRUE(t.sound.sent().empty());
    EXPECT_EQ(t.s.sound_flag, 0);
    EXPECT_EQ(t.s.sound_file, "clash.mp3");
    EXPECT_EQ(t.con.text(), "Sound events are only active in West Edrahan.\nSound events are only active in West Edrahan.\n");
    EXPECT_EQ(t.con.runs()[0].fg, 10);
    // A module with sound on sends open, then play.
    t.s.sound_flag = 1;
    play_sound_event(t.game, "ty.mp3");
    EXPECT_EQ(t.sound.sent(), (std::vector<std::string>{"open ty.mp3", "play ty.mp3"}));
}
