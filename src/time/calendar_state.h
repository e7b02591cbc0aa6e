// The calendar: days, the time of day and the weather.
#pragma once
#include <cstdint>

namespace ostrel {

struct CalendarState {
    int16_t day = 0;
    int16_t time_of_day = 0;
    int16_t calendar_frozen = 0;
    int16_t dark = 0;
    int16_t weather_roll = 0;   // last weather draw, 1..60
    int16_t wind_strength = 0;  // 1..5
};

}  // namespace ostrel
