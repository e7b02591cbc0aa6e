// The character's calendar file as saving and the conversions need it: five number lines
// (day, time of day, dark flag, weather roll, wind strength) under the name + ".ini".
#pragma once

namespace ostrel {

struct Game;

// Writes the calendar file of the current character name.
void save_calendar_file(Game& g);
// For new, converted and calendar-less characters: time of day 1, then the file written.
void reset_calendar_file(Game& g);

}  // namespace ostrel
