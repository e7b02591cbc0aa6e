// The calendar: the day-and-night cycle, the months and their weather, the closing hours
// of the bar and the shops, the cold, and the files that keep it all between runs.
#pragma once
#include <string>

#include "game/flow.h"

namespace ostrel {

struct Game;
struct GameState;

// Month names by month number 1..4 ("Venus", "Mars", "Dias", "Neptune"); empty otherwise.
const char* month_name(int month);
// Month of a day of the year: 0..5 is 1, 6..10 is 2, 11..15 is 3, 16..20 is 4.
int month_of_day(int day);

// The calendar update, once before every prompt.  Advances the time of day, announces a
// change of phase with a weather report, applies the month's weather and the closing
// hours.  Flow::Death when the cold has killed the player, Flow::Next otherwise.
[[nodiscard]] Flow calendar_tick(Game& g);

// Per-turn event: the bar and shop flags are set while the time of day is 16..55 and
// cleared otherwise.  Always Flow::Next.
Flow evening_flags(Game& g);

// Draws the weather and reports it; sets the wind strength.
void weather_report(Game& g);

// "time": the clock, the calendar display and a weather report.
Flow time_command(Game& g);
// "shades on" / "shades off": stop and restart the calendar.
Flow shades_on_command(Game& g);
Flow shades_off_command(Game& g);

// The character's calendar file: its name plus ".ini"; five number lines (day, time of
// day, dark flag, weather roll, wind strength).  A missing file is error 53, a short one
// error 62, a bad name error 64.
std::string calendar_file_name(const std::string& character_name);
void read_calendar_file(Game& g);
void write_calendar_file(Game& g);
// What the calendar file holds for the record.
std::string calendar_text(const GameState& s);
// For new, converted and calendar-less characters: time of day 1, file written.
void calendar_reset(Game& g);

// events.dat, shared by all characters: bar closed, shop closed, dim moonlight, the
// inventory function flag, exposure counter.
extern const char* const kEventsFile;
void write_events_file(Game& g);

}  // namespace ostrel
