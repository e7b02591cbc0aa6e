// What the room scripts and quests keep between turns.  None of it is saved: every run of
// the program starts with these at 0.  (The keepsakes `flyer carried` and `button carried`
// live with the inventory's fields; the bolt of room 2204 with the world scalars.)
#pragma once
#include <cstdint>

namespace ostrel {

struct QuestState {
    int16_t tablet_read_marker = 0;   // 69 once the tablet of room 996 has been read
    int16_t faldor_in_time_warp = 0;  // Faldor went into the house of room 898
    int16_t dreaming = 0;             // set by "sleep"; the dream ends some turns later
    int16_t rice_state = 0;           // 0 dry, 1 soaked, 2 eaten
    int16_t room_453_searched = 0, room_454_searched = 0;

    bool operator==(const QuestState&) const = default;
};

}  // namespace ostrel
