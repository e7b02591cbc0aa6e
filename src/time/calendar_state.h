// The calendar: days, the time of day and the weather.
#pragma once
#include <cstdint>

namespace ostrel {

struct CalendarState {
    int16_t day = 0;
    int16_t time_of_day = 0;
    int16_t calendar_frozen = 0;
    int16_t dark = 0;
    int16_t wind_strength = 1;      // 1 calm .. 5 downpour
    int16_t move_blocked_flag = 0;  // the weather or daybreak drops the next move
};

}  // namespace ostrel
