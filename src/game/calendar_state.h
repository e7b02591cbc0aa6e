// The calendar: days, the time of day and the weather.
#pragma once
#include <cstdint>

namespace ostrel {

struct CalendarState {
    // Saved in the character's calendar file.
    int16_t day = 0;          // day of the year, 0..20
    int16_t time_of_day = 0;  // one step per calendar update; 76 steps make a day
    int16_t dark = 0;         // from early evening to the start of the day
    int16_t weather_roll = 0; // last weather draw, 1..60
    int16_t wind_strength = 0;  // 1..5

    // Shared by every character in events.dat.
    int16_t bar_closed_flag = 0;
    int16_t shop_closed_flag = 0;
    int16_t dim_moonlight_flag = 0;
    int16_t inventory_function_flag = 0;  // the inventory's extra column ("ipower")
    int16_t exposure_counter = 0;         // cold spells since the last shelter

    // Kept for this run only.
    int16_t day_phase = 0;  // 0..5, the last phase announced
    int16_t month = 1;      // 1..4, follows the day
    int16_t events_written_latch = 0;
    // The weather stopped flag: calendar updates do nothing ("shades on", and the first
    // turn after a load).
    int16_t calendar_frozen = 0;
    int16_t skip_clock_flag = 0;    // the next calendar update does nothing
    int16_t move_blocked_flag = 0;  // the next move is dropped
    int16_t demand_counter = 0;     // calendar updates since the shop prices were restored

    bool operator==(const CalendarState&) const = default;
};

}  // namespace ostrel
