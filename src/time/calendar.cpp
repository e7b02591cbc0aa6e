/*
 * Moves the game's day, months and weather forward and keeps them in files. Each tick advances
 * time_of_day, lets day_phase follow it one announcement at a time, derives the month from the
 * day, and then applies cold, thirst and closing hours to the room the player stands in. The time
 * command reads the same state but also changes it: it can clear flags, end a bonus and roll new
 * weather. time_of_day says where the day stands, while day_phase says how much of it has been
 * announced, so the two can differ for a while.
 */
#include "time/calendar.h"

#include "common/fields.h"
#include "common/numbers.h"
#include "game/game.h"
#include "persist/character_files.h"
#include "world/rooms.h"

namespace ostrel {

namespace {

// The value in room_weather_mark that makes a room count as indoors.
constexpr int kShelterMark = 64;

// The day cycle: steps at which each phase begins.
constexpr int kSunset = 16, kEvening = 26, kNightfall = 36, kSunrise = 46, kDaybreak = 56, kDayLength = 76;

// Covers steps 16 to 55: the window opens at sunset and ends just before daybreak at 56.
bool in_closing_window(int t) { return t >= kSunset && t < kDaybreak; }

// Rooms beyond the weather table (the far regions) have no shelter.
bool sheltered(const GameState& s, int room) {
    // The range test comes first, so a negative or too large room number is not used as an index.
    return room >= 0 && room <= kWeatherRoomMax && s.room_weather_mark[room] == kShelterMark;
}

// A sentence with the day number in colour 12: "The sun is setting on day 4."
void say_with_day(Game& g, const char* lead, int day) {
    g.con.put(lead, g.s.text_colour);
    g.con.put(bare_num(day), 12);
    g.con.say(".", g.s.text_colour);
}

// Announces the first phase the time of day has reached, one per update.
bool announce_phase(Game& g) {
    // day_phase climbs from 0 to 5 and each branch needs the phase before it, so no announcement
    // is skipped when the time jumps. With time_of_day at 40 and day_phase at 0, three calls in a
    // row announce sunset, early evening and nightfall.
    GameState& s = g.s;
    const int t = s.time_of_day;
    const int tc = s.text_colour;
    if (t >= kSunset && s.day_phase == 0) {
        s.day_phase = 1;
        say_with_day(g, "The sun is setting on day ", s.day);
    } else if (t >= kEvening && s.day_phase == 1) {
        s.day_phase = 2;
        g.con.say("It is early evening. The wind is calm.", tc);
        s.dark = 1;
    } else if (t >= kNightfall && s.day_phase == 2) {
        s.day_phase = 3;
        g.con.say("It is nightfall.", tc);
        s.dark = 1;
    } else if (t >= kSunrise && s.day_phase == 3) {
        s.day_phase = 4;
        g.con.say("The sun is rising on the next day.", tc);
    } else if (t >= kDaybreak && s.day_phase == 4) {
        s.day_phase = 5;
        g.con.say("The day has begun.", tc);
        // The day number changes here, at step 56, and not when time_of_day goes back to 0.
        // calendar_tick brings a day above 20 back into range right after this.
        s.day = wrap16(s.day + 1);
        s.dark = 0;
        s.bar_closed_flag = s.shop_closed_flag = s.dim_moonlight_flag = 0;
        // Whoever was about to walk off at daybreak stays put for that one move.
        s.move_blocked_flag = 1;
    } else {
        return false;
    }
    weather_report(g);
    return true;
}

// The month's weather for a player out in the open.  Flow::Death when the cold kills.
Flow month_weather(Game& g) {
    GameState& s = g.s;
    // Drawn once whatever the month; a low roll brings the month's message and, in month 1, one
    // more point of exposure.
    const int r = g.rng.draw(150);
    const bool spell = r < 15;
    switch (s.month) {
        case 1:
            if (spell) {
                g.con.say("It is bitterly cold...", 11);
                s.exposure_counter = wrap16(s.exposure_counter + 1);
                if (s.exposure_counter > 10) g.con.say("Seek refuge NOW or you will freeze to death!!!", 13);
            }
            // Tested on each outdoor tick of month 1, with or without a spell. The warnings start
            // at 11, and the counter goes up by one at a time, so it meets 22 exactly.
            if (s.exposure_counter == 22) {
                g.con.say("THOR shakes his head.", 13);
                g.con.put("You have died from exposure on Day:", s.text_colour);
                g.con.say(msg_num(s.day), 12);
                g.con.pause(770);
                // Cleared before returning; left at 22, it would kill again on the next outdoor
                // tick of month 1 without a cold spell.
                s.exposure_counter = 0;
                return Flow::Death;
            }
            break;
        case 2:
            if (spell) {
                g.con.say("A gentle spring rain pelts the ground...", 11);
                if (g.rng.draw(5) > 3) g.con.say("You hear thunder in the distance...", 11);
            }
            break;
        case 3:
            if (spell) {
                g.con.say("The hot sun beats down on you...", 11);
                if (g.rng.draw(10) > 6) {
                    g.con.say("You feel quite thirsty...", 11);
                    s.water_units = wrap16(s.water_units - 10);
                }
            }
            break;
        case 4:
            if (spell) {
                g.con.say("The leaves rustle in the distance...", 11);
                if (g.rng.draw(10) > 6) g.con.say("There is a strong wind blowing...", 11);
            }
            break;
        default:
            break;
    }
    return Flow::Next;
}

// The bar and the shops close for the night while the player stands in them; the first
// closing of the run is remembered in events.dat for every character.
void closing_hours(Game& g, bool from_display) {
    GameState& s = g.s;
    const int room = s.current_room;
    // The closed flag keeps the message to one per night, as it holds until the flags are cleared
    // at daybreak or midday.
    if ((room == 1 || room == 2201) && !s.bar_closed_flag) {
        g.con.say("The bar is now closed for the night.", 14);
        s.bar_closed_flag = 1;
        s.dark = 1;
    }
    if ((room == 3 || room == 230 || room == 723 || room == 322 || room == 129) && !s.shop_closed_flag) {
        g.con.say("The shop has closed for the evening.", 14);
        s.shop_closed_flag = 1;
        s.dark = 1;
    }
    if (room < 80 && !s.dim_moonlight_flag) {
        g.con.say("The moonlight is very dim.", 12);
        s.dim_moonlight_flag = 1;
    }
    // A room below 80 has its moonlight flag set by the step above, so this line is for rooms 80
    // to 2899. It sets no flag and can show again at the next time command.
    if (from_display && room < 2900 && !s.dim_moonlight_flag)
        g.con.say("The light fades and turns to the approaching darkness...", 9);
    // Comes after the flags are set, because write_events_file saves them as they stand. The latch
    // limits this function to one write until something clears it.
    if ((s.bar_closed_flag || s.shop_closed_flag || s.dim_moonlight_flag) && !s.events_written_latch) {
        s.events_written_latch = 1;
        write_events_file(g);
    }
}

}  // namespace

const char* month_name(int month) {
    // The empty first entry lets month numbers from 1 to 4 index the table directly.
    static const char* const names[] = {"", "Venus", "Mars", "Dias", "Neptune"};
    return month >= 1 && month <= 4 ? names[month] : "";
}

// Five days to a month: day 5 gives 1 and day 6 gives 2. Day 0, negative days and days above 20
// fall in month 1, so the result is a valid month for any input.
int month_of_day(int day) {
    if (day <= 5) return 1;
    if (day <= 10) return 2;
    if (day <= 15) return 3;
    if (day <= 20) return 4;
    return 1;
}

Flow calendar_tick(Game& g) {
    GameState& s = g.s;
    // Counted before the two early returns, so it goes on while the clock is skipped or frozen.
    s.demand_counter = wrap16(s.demand_counter + 1);
    if (s.skip_clock_flag) {
        // The flag holds back a single tick and is used up here.
        s.skip_clock_flag = 0;
        return Flow::Next;
    }
    if (s.calendar_frozen) return Flow::Next;

    s.time_of_day = wrap16(s.time_of_day + 1);
    announce_phase(g);

    // Must follow announce_phase, which may have just raised the day. Day 20 becomes 21 and then
    // 0, which belongs to month 1; day 5 becomes 6, and month 2's weather applies in this same
    // tick.
    if (s.day > 20) s.day = 0;
    s.month = static_cast<int16_t>(month_of_day(s.day));

    // The abbey and its cellars count as indoors whatever the world file says.
    for (int r = rooms::kAbbeyFirst; r <= rooms::kAbbeyLast; ++r) s.room_weather_mark[r] = kShelterMark;
    if (sheltered(s, s.current_room)) {
        // One tick under shelter wipes out all the exposure gathered so far.
        s.exposure_counter = 0;
    } else if (Flow f = month_weather(g); f != Flow::Next) {
        // Death ends the tick here, before midday and closing hours are looked at.
        return f;
    }

    // Closes the cycle, normally at step 76. The test for an early step catches a clock that was
    // set back: after calendar_reset with day_phase at 5, the next tick finds step 2 and starts
    // the new cycle at once.
    if ((s.time_of_day >= kDayLength || s.time_of_day < kSunset) && s.day_phase == 5) {
        g.con.say("It is midday.", s.text_colour);
        s.day_phase = 0;
        s.time_of_day = 0;
        s.bar_closed_flag = s.shop_closed_flag = 0;
    }

    if (in_closing_window(s.time_of_day)) closing_hours(g, false);
    return Flow::Next;
}

Flow evening_flags(Game& g) {
    GameState& s = g.s;
    // Sets both flags from the time alone and prints nothing. When they are set here,
    // closing_hours takes the bar and shops as already closed and does not announce it.
    const int16_t v = in_closing_window(s.time_of_day) ? 1 : 0;
    s.bar_closed_flag = s.shop_closed_flag = v;
    return Flow::Next;
}

void weather_report(Game& g) {
    GameState& s = g.s;
    // Both a phase change and the time command come through here, so asking the time can change
    // the wind.
    const int r = g.rng.draw(60);
    s.weather_roll = static_cast<int16_t>(r);
    const char* text;
    // The order of the tests makes the bands: 0 to 9 calm, 10 to 16 breeze, 17 to 21 hard wind, 22
    // to 26 rain, 27 to 34 downpour. A roll of 30 fails each test and ends in the last branch.
    if (r > 34) {
        text = "Weather is nil.";  // the wind keeps its strength
    } else if (r < 10) {
        text = "The wind is calm.";
        s.wind_strength = 1;
    } else if (r <= 16) {
        text = "There is a slight breeze.";
        s.wind_strength = 2;
    } else if (r <= 21) {
        text = "The wind is blowing hard.";
        s.wind_strength = 3;
    } else if (r <= 26) {
        text = "A steady rain pelts the ground.";
        s.wind_strength = 4;
    } else {
        text = "There is a torrentual downpour.";
        s.wind_strength = 5;
    }
    g.con.say(text, 14);
    g.con.color(s.text_colour);
}

Flow time_command(Game& g) {
    GameState& s = g.s;
    const int tc = s.text_colour;
    g.con.put("Clock:", tc);
    g.con.say(msg_num(s.clock), 12);
    g.con.put("Day: ", tc);
    g.con.say(bare_num(s.day), 12);
    g.con.put("It is the month of: ", tc);
    g.con.say(month_name(s.month), 12);

    // Chooses by time_of_day and not by day_phase, so the answer can be ahead of what
    // announce_phase has reached.
    const int t = s.time_of_day;
    if (t >= 1 && t < kSunset) {
        g.con.say("It is midday.", tc);
    } else if (t >= kSunset && t < kEvening) {
        say_with_day(g, "The sun is setting on day ", s.day);
    } else if (t >= kEvening && t < kNightfall) {
        g.con.say("It is early evening. The wind is calm.", tc);
        s.dark = 1;
    } else if (t >= kNightfall && t < kSunrise) {
        g.con.say("It is nightfall.", tc);
        s.dark = 1;
    } else if (t >= kSunrise && t < kDaybreak) {
        // The day is not raised until step 56, so the coming day is named: at step 50 of day 4
        // this says day 5.
        say_with_day(g, "The sun is rising on day ", s.day + 1);
    } else if (t >= kDaybreak && t < kDayLength) {
        g.con.say("The day has begun.", tc);
        s.dark = 0;
        s.bar_closed_flag = s.shop_closed_flag = s.dim_moonlight_flag = 0;
        // calendar_tick leaves this bonus alone; here it ends when the player asks the time
        // between steps 56 and 75.
        if (s.power_up_bonus > 0) {
            s.power_up_bonus = 0;
            g.con.say("Your strength has returned to normal.", 10);
            g.con.say("Weapon not affected.", 11);
        }
    } else if (t >= kDayLength && t <= 100) {
        g.con.say("It is midday.", tc);
        s.bar_closed_flag = s.shop_closed_flag = 0;
    } else if (t > 100) {
        s.time_of_day = 1;
        g.con.say("It is sunset.", tc);
        s.bar_closed_flag = s.shop_closed_flag = 0;
    }
    // Uses the stored time again, since the branch above may have changed it after t was taken.
    if (in_closing_window(s.time_of_day)) closing_hours(g, true);
    weather_report(g);
    return handled(g);
}

Flow shades_on_command(Game& g) {
    // calendar_tick then stops before the clock, the month and the exposure, but the time command
    // still rolls weather.
    g.s.calendar_frozen = 1;
    g.con.say("THOR stops the weather in it's tracks.", 13);
    return handled(g);
}

Flow shades_off_command(Game& g) {
    // The clock goes on from the step it stopped at; the ticks missed meanwhile are not made up.
    g.s.calendar_frozen = 0;
    g.con.say("THOR pushes the weather on it's merry way.", 13);
    return handled(g);
}

std::string calendar_file_name(const std::string& character_name) {
    return character_file(character_name, ext::kCalendar);
}

void read_calendar_file(Game& g) {
    GameState& s = g.s;
    const std::string name = calendar_file_name(s.character_name);
    const std::string data = g.files.read_required(name);
    FieldReader in(name, data);
    // The accepted range is that of int16_t, so the cast loses nothing.
    auto field = [&in] { return static_cast<int16_t>(in.number_in(-32768, 32767)); };
    // Read all five before storing any, so a short file leaves the calendar as it was.
    const int16_t day = field(), time = field(), dark = field(), roll = field(), wind = field();
    s.day = day;
    s.time_of_day = time;
    s.dark = dark;
    s.weather_roll = roll;
    s.wind_strength = wind;
    // The month is not in the file; it follows from the day, so day 12 gives month 3.
    s.month = static_cast<int16_t>(month_of_day(day));
}

void write_calendar_file(Game& g) {
    const GameState& s = g.s;
    const std::string name = calendar_file_name(s.character_name);
    std::string data;
    // The order must match read_calendar_file, which tells the numbers apart by position alone.
    for (int v : {s.day, s.time_of_day, s.dark, s.weather_roll, s.wind_strength}) data += number_line(v);
    g.files.write(name, data);
}

void calendar_reset(Game& g) {
    // The day stays as it is, and day_phase is not touched; the file gets the other current values
    // along with the new time.
    g.s.time_of_day = 1;
    write_calendar_file(g);
}

const char* const kEventsFile = "events.dat";

void write_events_file(Game& g) {
    const GameState& s = g.s;
    std::string data;
    // The name has no character in it, so each write replaces the one file that all characters
    // share.
    for (int v : {s.bar_closed_flag, s.shop_closed_flag, s.dim_moonlight_flag, s.inventory_function_flag, s.exposure_counter})
        data += number_line(v);
    g.files.write(kEventsFile, data);
}

}  // namespace ostrel
