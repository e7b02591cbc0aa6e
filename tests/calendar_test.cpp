/*
 * Checks the game's calendar by setting state fields, scripting random rolls and comparing the
 * exact text and state that follow. State carries over only between calls on the same TestGame.
 * The tick helper runs one calendar update on a cleared transcript; other cases drive the time
 * command, the evening flags and the calendar file directly, and one goes through the whole turn
 * loop. Rolls are used in the order they are pushed, so a script must follow the order of the
 * draws: a phase's weather first, then the month's.
 */
#include <gtest/gtest.h>

#include <map>

#include "common/file_error.h"
#include "game_fixture.h"
#include "time/calendar.h"

using namespace ostrel;

namespace {

constexpr int kAbbey = 400;    // always sheltered
constexpr int kOutdoors = 500;

// Matches the whole text of a run, so the padding of a printed number counts: " 2 " is found, "2"
// is not. The -1 also serves to show that a line was not printed.
int colour_of(const TestGame& t, const std::string& text) {
    for (const auto& r : t.con.runs())
        if (r.text == text) return r.fg;
    return -1;
}

// Runs one update and returns what it printed.
std::string tick(TestGame& t) {
    t.con.clear_transcript();
    // A fatal update fails here, which is why the exposure cases call calendar_tick themselves.
    EXPECT_EQ(calendar_tick(t.game), Flow::Next);
    return t.con.text();
}

}  // namespace

// The round starts at time 0, so up to midday each key below is also the time step just reached.
// Five rolls serve six changes because midday at 76 draws no weather.
TEST(Calendar, ADayRoundWithItsPhasesAndWeather) {
    TestGame t;
    t.s.current_room = kAbbey;
    t.s.day = 3;
    // One weather report per phase change, each setting its wind.
    t.rng.push({5, 12, 20, 24, 30});
    std::map<int, std::string> said;
    for (int n = 1; n <= 77; ++n)
        if (std::string out = tick(t); !out.empty()) said[n] = out;
    const std::map<int, std::string> want = {
        {16, "The sun is setting on day  3 .\nThe wind is calm.\n"},
        {26, "It is early evening. The wind is calm.\nThere is a slight breeze.\n"},
        {36, "It is nightfall.\nThe wind is blowing hard.\n"},
        {46, "The sun is rising on the next day.\nA steady rain pelts the ground.\n"},
        {56, "The day has begun.\nThere is a torrentual downpour.\n"},
        {76, "It is midday.\n"},
    };
    EXPECT_EQ(said, want);
    // The number changes with daybreak at 56, not with the sunrise line at 46.
    EXPECT_EQ(t.s.day, 4);
    EXPECT_EQ(t.s.time_of_day, 1);  // midday reset it to 0, one more step since
    EXPECT_EQ(t.s.day_phase, 0);
    EXPECT_EQ(t.s.wind_strength, 5);
    EXPECT_EQ(t.s.weather_roll, 30);
    EXPECT_EQ(t.s.demand_counter, 77);
    EXPECT_EQ(t.s.exposure_counter, 0);
    EXPECT_EQ(t.s.room_weather_mark[385], 64);
}

// Time and phase are set as a pair, one step short of a boundary, so that one update crosses it:
// 25 to 26 brings darkness, 55 to 56 daybreak. With the phase left behind, the update would report
// an earlier change instead.
TEST(Calendar, DarknessAndTheDaybreakMoveBlock) {
    TestGame t;
    t.s.current_room = kAbbey;
    t.s.time_of_day = 25;
    t.s.day_phase = 1;
    tick(t);
    EXPECT_EQ(t.s.dark, 1);
    t.s.time_of_day = 55;
    t.s.day_phase = 4;
    t.s.bar_closed_flag = t.s.shop_closed_flag = t.s.dim_moonlight_flag = 1;
    tick(t);
    EXPECT_EQ(t.s.dark, 0);
    EXPECT_EQ(t.s.move_blocked_flag, 1);
    EXPECT_EQ(t.s.bar_closed_flag + t.s.shop_closed_flag + t.s.dim_moonlight_flag, 0);
}

// The phase does not jump to match the time, so at 71 the game reports sunset and at 75 the
// daybreak that normally comes at 56. The sixth update finds the phase caught up just as the time
// reaches 76, and midday follows.
TEST(Calendar, AfterStartUpThePhaseCatchesUpOneStepAtATime) {
    TestGame t;
    t.s.current_room = kAbbey;
    t.s.time_of_day = 70;  // loaded late in the day, phase 0 as at every start
    t.rng.push({40, 40, 40, 40, 40});
    std::string all;
    for (int i = 0; i < 5; ++i) all += tick(t);
    EXPECT_EQ(all,
              "The sun is setting on day  0 .\nWeather is nil.\n"
              "It is early evening. The wind is calm.\nWeather is nil.\n"
              "It is nightfall.\nWeather is nil.\n"
              "The sun is rising on the next day.\nWeather is nil.\n"
              "The day has begun.\nWeather is nil.\n");
    EXPECT_EQ(t.s.time_of_day, 75);
    EXPECT_EQ(tick(t), "It is midday.\n");
    EXPECT_EQ(t.s.time_of_day, 0);
}

// Daybreak raises the day, and the month follows from the new day before the month's weather is
// drawn. Day 5 becomes 6, so the rain of month 2 falls in the same update instead of the first
// month's cold.
TEST(Calendar, MonthBoundaryAndTheYearsEnd) {
    TestGame t;
    t.s.current_room = kOutdoors;
    t.s.day = 5;
    t.s.time_of_day = 55;
    t.s.day_phase = 4;
    // weather nil, then Mars's rain (10 below 15) with thunder (4 above 3)
    t.rng.push({40, 10, 4});
    EXPECT_EQ(tick(t), "The day has begun.\nWeather is nil.\nA gentle spring rain pelts the ground...\n"
                       "You hear thunder in the distance...\n");
    EXPECT_EQ(t.s.day, 6);
    EXPECT_EQ(t.s.month, 2);
    EXPECT_EQ(colour_of(t, "A gentle spring rain pelts the ground..."), 11);

    // Day 20 becomes 21 at daybreak and the same update turns it into day 0 of Venus.
    TestGame y;
    y.s.current_room = kAbbey;
    y.s.day = 20;
    y.s.time_of_day = 55;
    y.s.day_phase = 4;
    y.s.month = 4;
    tick(y);
    EXPECT_EQ(y.s.day, 0);
    EXPECT_EQ(y.s.month, 1);
}

// The day selects the kind of weather, the first roll decides whether it comes, and some kinds
// take a second roll for an extra effect. On day 8 a 14 brings rain and a 15 does not. On day 12 a
// second roll of 7 costs 10 water units, 600 down to 590, while a 6 costs nothing.
TEST(Calendar, MonthWeather) {
    struct Case { int day; std::initializer_list<int> rolls; std::string want; int water; };
    const Case cases[] = {
        {8, {14, 3}, "A gentle spring rain pelts the ground...\n", 600},
        {8, {15}, "", 600},  // no weather, no second draw
        {12, {1, 7}, "The hot sun beats down on you...\nYou feel quite thirsty...\n", 590},
        {12, {1, 6}, "The hot sun beats down on you...\n", 600},
        {18, {1, 7}, "The leaves rustle in the distance...\nThere is a strong wind blowing...\n", 600},
        {18, {149}, "", 600},
        {2, {14}, "It is bitterly cold...\n", 600},
    };
    for (const auto& c : cases) {
        TestGame t;
        t.s.current_room = kOutdoors;
        t.s.day = static_cast<int16_t>(c.day);
        // Going from 2 to 3 crosses no phase boundary, so the first roll reaches the month's
        // weather and is not spent on a wind report.
        t.s.time_of_day = 2;
        t.rng.push(c.rolls);
        EXPECT_EQ(tick(t), c.want) << c.day;
        EXPECT_EQ(t.s.water_units, c.water) << c.day;
        EXPECT_EQ(t.rng.left(), 0u) << c.day;
    }
}

// A cold spell raises the counter before the limits are tested: 10 becomes 11 and warns, 21
// becomes 22 and kills. An update without cold leaves the count alone rather than resetting it,
// while death sets it to 0.
TEST(Calendar, ColdWarnsFromTheEleventhSpellAndKillsAtTheTwentySecond) {
    struct Case { int counter; int roll; std::string want; int after; bool dies; };
    const Case cases[] = {
        {9, 1, "It is bitterly cold...\n", 10, false},
        {10, 1, "It is bitterly cold...\nSeek refuge NOW or you will freeze to death!!!\n", 11, false},
        {21, 20, "", 21, false},  // no cold spell, no count
        {21, 1,
         "It is bitterly cold...\nSeek refuge NOW or you will freeze to death!!!\nTHOR shakes his head.\n"
         "You have died from exposure on Day: 2 \n",
         0, true},
    };
    for (const auto& c : cases) {
        TestGame t;
        t.s.current_room = kOutdoors;
        t.s.day = 2;
        t.s.time_of_day = 2;
        t.s.exposure_counter = static_cast<int16_t>(c.counter);
        t.rng.push({c.roll});
        EXPECT_EQ(calendar_tick(t.game), c.dies ? Flow::Death : Flow::Next) << c.counter;
        EXPECT_EQ(t.con.text(), c.want) << c.counter;
        EXPECT_EQ(t.s.exposure_counter, c.after) << c.counter;
        if (c.dies) {
            EXPECT_EQ(colour_of(t, "THOR shakes his head."), 13);
            EXPECT_EQ(colour_of(t, " 2 "), 12);
        }
    }
}

// Shelter is tested before the roll, so the pushed 1, which would bring cold outdoors, stays
// unused. A count of 21, one spell short of death, falls to 0. Room 2600 gets its shelter from the
// mark of 64 in the weather table.
TEST(Calendar, ShelterResetsTheColdAndDrawsNothing) {
    for (int room : {kAbbey, 2600}) {
        TestGame t;
        t.s.room_weather_mark[2600] = 64;
        t.s.current_room = static_cast<int16_t>(room);
        t.s.day = 2;
        t.s.time_of_day = 2;
        t.s.exposure_counter = 21;
        t.rng.push({1});
        EXPECT_EQ(tick(t), "");
        EXPECT_EQ(t.s.exposure_counter, 0);
        EXPECT_EQ(t.rng.left(), 1u);
    }
    // A room beyond the weather table is out in the open, not out of bounds.
    TestGame far;
    far.s.current_room = 7100;
    far.s.day = 2;
    far.s.time_of_day = 2;
    far.rng.push({1});
    EXPECT_EQ(tick(far), "It is bitterly cold...\n");
}

// The clock can be held in two ways: skip_clock_flag costs one update and clears itself, while
// calendar_frozen lasts until shades_off_command lifts it.
TEST(Calendar, StoppedAndSkippedUpdates) {
    TestGame t;
    t.s.current_room = kOutdoors;
    t.s.time_of_day = 15;
    t.s.skip_clock_flag = 1;
    EXPECT_EQ(tick(t), "");
    EXPECT_EQ(t.s.skip_clock_flag, 0);
    EXPECT_EQ(t.s.time_of_day, 15);
    t.s.calendar_frozen = 1;
    EXPECT_EQ(tick(t), "");
    EXPECT_EQ(tick(t), "");
    EXPECT_EQ(t.s.time_of_day, 15);
    EXPECT_EQ(t.s.demand_counter, 3);  // counted all the same

    EXPECT_EQ(shades_off_command(t.game), Flow::EndTurn);
    EXPECT_EQ(t.con.text(), "THOR pushes the weather on it's merry way.\n");
    EXPECT_EQ(t.s.calendar_frozen, 0);
    // The 40 goes to the sunset's weather as time moves from 15 to 16, and the 100 to the month's
    // weather, where it is too high for cold.
    t.rng.push({40, 100});
    EXPECT_EQ(tick(t), "The sun is setting on day  0 .\nWeather is nil.\n");
    t.con.clear_transcript();
    shades_on_command(t.game);
    EXPECT_EQ(t.con.text(), "THOR stops the weather in it's tracks.\n");
    EXPECT_EQ(colour_of(t, "THOR stops the weather in it's tracks."), 13);
    EXPECT_EQ(t.s.calendar_frozen, 1);
    EXPECT_EQ(t.s.turn_handled, 1);
}

// Bar, shop and moonlight are decided separately by room number: room 1 has the bar and the
// moonlight, 2201 only the bar. Rooms 79 and 80 sit on either side of the moonlight's limit.
TEST(Calendar, ClosingHours) {
    struct Case { int room; std::string want; int bar, shop, dim; };
    const Case cases[] = {
        {1, "The bar is now closed for the night.\nThe moonlight is very dim.\n", 1, 0, 1},
        {2201, "The bar is now closed for the night.\n", 1, 0, 0},
        {3, "The shop has closed for the evening.\nThe moonlight is very dim.\n", 0, 1, 1},
        {723, "The shop has closed for the evening.\n", 0, 1, 0},
        {79, "The moonlight is very dim.\n", 0, 0, 1},
        {80, "", 0, 0, 0},
    };
    for (const auto& c : cases) {
        TestGame t;
        t.s.current_room = static_cast<int16_t>(c.room);
        t.s.time_of_day = 20;
        t.s.day_phase = 1;
        t.s.inventory_function_flag = 1;
        t.s.exposure_counter = 3;
        t.rng.push({100});  // no month weather
        EXPECT_EQ(tick(t), c.want) << c.room;
        EXPECT_EQ(t.s.bar_closed_flag, c.bar) << c.room;
        EXPECT_EQ(t.s.shop_closed_flag, c.shop) << c.room;
        EXPECT_EQ(t.s.dim_moonlight_flag, c.dim) << c.room;
        // A closed bar or shop brings darkness; dim moonlight alone, as in room 79, does not.
        EXPECT_EQ(t.s.dark, c.bar || c.shop ? 1 : 0) << c.room;
        if (c.bar || c.shop || c.dim) {
            const std::string want = std::string(" ") + char('0' + c.bar) + " \r\n " + char('0' + c.shop) +
                                     " \r\n " + char('0' + c.dim) + " \r\n 1 \r\n 3 \r\n";
            EXPECT_EQ(t.files.files[kEventsFile], want) << c.room;
            EXPECT_EQ(colour_of(t, "The moonlight is very dim."), c.dim ? 12 : -1);
        } else {
            EXPECT_EQ(t.files.files.count(kEventsFile), 0u) << c.room;
        }
    }
}

// Erasing the events file after the bar closes makes a second write visible. The shop's closing
// prints its message but leaves the file absent, so the write belongs to the first closing.
TEST(Calendar, ClosingHoursOnlyInTheWindowAndEventsWrittenOnce) {
    TestGame t;
    t.s.current_room = 1;
    t.s.time_of_day = 60;
    t.s.day_phase = 5;
    t.rng.push({100});
    EXPECT_EQ(tick(t), "");  // the bar stays open by day
    t.s.time_of_day = 20;
    t.s.day_phase = 1;
    t.rng.push({100});
    tick(t);
    ASSERT_EQ(t.files.files.count(kEventsFile), 1u);
    t.files.files.erase(kEventsFile);
    t.s.current_room = 3;
    t.rng.push({100});
    EXPECT_EQ(tick(t), "The shop has closed for the evening.\n");
    EXPECT_EQ(t.files.files.count(kEventsFile), 0u);
}

// The evening runs from 16 to 55 inclusive. Both flags start opposite to the wanted value, so the
// call must set them in the evening and clear them by day.
TEST(Calendar, EveningFlagsFollowTheWindow) {
    const std::pair<int, int> cases[] = {{15, 0}, {16, 1}, {55, 1}, {56, 0}, {0, 0}};
    for (auto [time, want] : cases) {
        TestGame t;
        t.s.time_of_day = static_cast<int16_t>(time);
        t.s.bar_closed_flag = static_cast<int16_t>(1 - want);
        t.s.shop_closed_flag = static_cast<int16_t>(1 - want);
        EXPECT_EQ(evening_flags(t.game), Flow::Next);
        EXPECT_EQ(t.s.bar_closed_flag, want) << time;
        EXPECT_EQ(t.s.shop_closed_flag, want) << time;
    }
}

// Asking for the time also draws weather and stores the result: a roll of 5 gives a calm wind with
// strength 1.
TEST(TimeCommand, ClockCalendarAndWeather) {
    TestGame t;
    t.s.current_room = 2500;
    t.s.clock = 10;
    t.s.day = 3;
    t.s.month = 1;
    t.s.time_of_day = 5;
    t.rng.push({5});
    EXPECT_EQ(time_command(t.game), Flow::EndTurn);
    EXPECT_EQ(t.s.turn_handled, 1);
    EXPECT_EQ(t.con.text(), "Clock: 10 \nDay:  3 \nIt is the month of: Venus\nIt is midday.\nThe wind is calm.\n");
    EXPECT_EQ(colour_of(t, " 10 "), 12);
    EXPECT_EQ(colour_of(t, "Venus"), 12);
    EXPECT_EQ(colour_of(t, "The wind is calm."), 14);
    EXPECT_EQ(t.s.wind_strength, 1);
}

// The command does more than print: 30 and 40 bring darkness, and 150 puts the time back to 1. At
// 50 the sunrise line names day 4, one more than the heading, because the day itself has not yet
// been raised.
TEST(TimeCommand, TimeOfDayBands) {
    struct Case { int time; int room; std::string lines; int dark_after; int time_after; };
    const Case cases[] = {
        {20, 3000, "The sun is setting on day  3 .\n", 0, 20},
        {20, 100, "The sun is setting on day  3 .\nThe light fades and turns to the approaching darkness...\n", 0, 20},
        {30, 1, "It is early evening. The wind is calm.\nThe bar is now closed for the night.\nThe moonlight is very dim.\n", 1, 30},
        {40, 3000, "It is nightfall.\n", 1, 40},
        {50, 3000, "The sun is rising on day  4 .\n", 0, 50},
        {60, 1, "The day has begun.\n", 0, 60},
        {90, 3000, "It is midday.\n", 0, 90},
        {150, 3000, "It is sunset.\n", 0, 1},
        {0, 3000, "", 0, 0},
    };
    for (const auto& c : cases) {
        TestGame t;
        t.s.current_room = static_cast<int16_t>(c.room);
        t.s.day = 3;
        t.s.time_of_day = static_cast<int16_t>(c.time);
        t.s.bar_closed_flag = t.s.shop_closed_flag = static_cast<int16_t>(c.time >= 56 ? 1 : 0);
        t.rng.push({40});
        time_command(t.game);
        const std::string head = "Clock: 0 \nDay:  3 \nIt is the month of: Venus\n";
        EXPECT_EQ(t.con.text(), head + c.lines + "Weather is nil.\n") << c.time;
        EXPECT_EQ(t.s.dark, c.dark_after) << c.time;
        EXPECT_EQ(t.s.time_of_day, c.time_after) << c.time;
        if (c.time >= 56) {
            EXPECT_EQ(t.s.bar_closed_flag + t.s.shop_closed_flag, 0) << c.time;
        }
    }
}

TEST(TimeCommand, DaybreakEndsThePowerUp) {
    TestGame t;
    t.s.current_room = 2500;
    t.s.time_of_day = 60;
    t.s.dark = 1;
    t.s.dim_moonlight_flag = 1;
    t.s.power_up_bonus = 2;
    t.rng.push({40});
    time_command(t.game);
    EXPECT_NE(t.con.text().find("The day has begun.\nYour strength has returned to normal.\nWeapon not affected.\n"),
              std::string::npos);
    EXPECT_EQ(colour_of(t, "Your strength has returned to normal."), 10);
    EXPECT_EQ(colour_of(t, "Weapon not affected."), 11);
    EXPECT_EQ(t.s.power_up_bonus, 0);
    EXPECT_EQ(t.s.dim_moonlight_flag, 0);
}

// The file holds day, time, darkness, weather roll and wind strength in that order. A number that
// is not negative has a space in place of the minus sign, hence " 14 " but "-5 ". The month is not
// stored; reading works it out from the day, 14 giving month 3.
TEST(CalendarFile, RoundTrip) {
    TestGame t;
    t.s.character_name = "Aldo";
    t.s.day = 14;
    t.s.time_of_day = 33;
    t.s.dark = 1;
    t.s.weather_roll = 27;
    t.s.wind_strength = -5;
    write_calendar_file(t.game);
    EXPECT_EQ(t.files.files["Aldo.ini"], " 14 \r\n 33 \r\n 1 \r\n 27 \r\n-5 \r\n");

    TestGame back;
    back.s.character_name = "Aldo";
    back.files.files = t.files.files;
    read_calendar_file(back.game);
    EXPECT_EQ(back.s.day, 14);
    EXPECT_EQ(back.s.time_of_day, 33);
    EXPECT_EQ(back.s.dark, 1);
    EXPECT_EQ(back.s.weather_roll, 27);
    EXPECT_EQ(back.s.wind_strength, -5);
    EXPECT_EQ(back.s.month, 3);  // the month follows the day at once

    // Resetting rewrites the file at once, with time 1 in place of 33 and the other four values
    // kept.
    calendar_reset(back.game);
    EXPECT_EQ(back.files.files["Aldo.ini"], " 14 \r\n 1 \r\n 1 \r\n 27 \r\n-5 \r\n");
}

// Reading must take over all five values or none. In the overflow row the day 1 is fine before
// 99999 fails to fit 16 bits, yet the day has to stay 9. A name with a path separator or a leading
// dot gets its own error, distinct from that of a missing file.
TEST(CalendarFile, FileErrors) {
    struct Case { const char* name; const char* content; int error; };
    const Case cases[] = {
        {"Aldo", nullptr, kErrNotFound},
        {"Aldo", " 1 \r\n 2 \r\n 3 \r\n", kErrInputPastEnd},
        {"Aldo", " 1 \r\n 2 \r\n x \r\n 4 \r\n 5 \r\n", kErrTypeMismatch},
        {"Aldo", " 1 \r\n 99999 \r\n 3 \r\n 4 \r\n 5 \r\n", kErrOverflow},
        {"../Aldo", nullptr, kErrBadFileName},
        {"a/b", nullptr, kErrBadFileName},
        {".hidden", nullptr, kErrBadFileName},
        {"", nullptr, kErrBadFileName},
    };
    for (const auto& c : cases) {
        TestGame t;
        t.s.character_name = c.name;
        t.s.day = 9;
        t.s.time_of_day = 44;
        if (c.content) t.files.files[std::string(c.name) + ".ini"] = c.content;
        try {
            read_calendar_file(t.game);
            ADD_FAILURE() << c.name << ": no error";
        } catch (const FileError& e) {
            EXPECT_EQ(e.number, c.error) << c.name;
        }
        EXPECT_EQ(t.s.day, 9) << c.name;  // nothing half-read
        EXPECT_EQ(t.s.time_of_day, 44) << c.name;
    }
    TestGame w;
    w.s.character_name = "../x";
    EXPECT_THROW(write_calendar_file(w.game), FileError);
    EXPECT_TRUE(w.files.files.empty());
}

// A typed command passes through the turn's preamble, whose draws come first. Adding or removing a
// draw there shifts the script, and the final 40 no longer reaches the weather.
TEST(TimeCommand, ThroughTheTurnLoop) {
    TestGame t;
    place_player(t, 3000);
    t.s.time_of_day = 4;
    t.s.calendar_frozen = 1;  // the preamble draws nothing for the weather
    // No profound energy, vague energy (so no news and no voice), no sun or wind, neither
    // the thief nor the bluebird, no inspector, weather nil.
    t.rng.push({1, 500, 1, 799, 2987, 1, 40});
    run_command(t, "time");
    EXPECT_NE(t.con.text().find("Clock: 2 \nDay:  0 \nIt is the month of: Venus\nIt is midday.\nWeather is nil.\n"),
              std::string::npos)
        << t.con.text();
    EXPECT_EQ(t.s.clock, 2);
    EXPECT_EQ(t.con.text().find("Pardon me?"), std::string::npos);
}
