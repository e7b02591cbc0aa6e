/*
 * Turns five calendar fields of the game state into number lines and writes them as one file in a
 * single call.
 */
#include "persist/calendar_file.h"

#include "common/numbers.h"
#include "interp/game.h"
#include "persist/character_files.h"

namespace ostrel {

void save_calendar_file(Game& g) {
    const GameState& s = g.s;
    g.files.write(character_file(s.character_name, ext::kCalendar),
                  number_line(s.day) + number_line(s.time_of_day) + number_line(s.dark) + number_line(s.weather_roll) +
                      number_line(s.wind_strength));
}

void reset_calendar_file(Game& g) {
    // Only this field is reset; the other four are written as they stand.
    g.s.time_of_day = 1;
    save_calendar_file(g);
}

}  // namespace ostrel
