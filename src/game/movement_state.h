// What walking keeps between moves: the shared lock of the west door and the gate, the
// light sources the dark passages ask about, and the keepsake and quest flags the
// passage rules read.  (Lantern fuel lives with the world scalars: the start-up resets it.)
#pragma once
#include <cstdint>

namespace ostrel {

// The states of the one lock the west door of room 7 and the gate between rooms 422 and
// 427 share: unlocking the gate unlocks the door too.
namespace door {
constexpr int16_t kDoorOpen = 0, kLocked = 1, kGateOpen = 2;
}  // namespace door

struct MovementState {
    // Every run of the program starts locked; it is never saved.
    int16_t door_lock_state = door::kLocked;

    int16_t lit_flag = 0;          // lantern on in the deep rooms, or the light spell
    int16_t light_spell_flag = 0;  // lets the player down from room 990 without a lantern
    int16_t light_counter = 0;     // commands while lit; the light wears off at 250

    int16_t torch_lit_flag = 0;
    int16_t torch_spent_flag = 0;  // once blown out or burnt down; never cleared
    int16_t torch_burn_counter = 0;

    int16_t passport_carried = 0;
    int16_t passport_warned_flag = 0;
    int16_t drawbridge_flag = 0;  // the wheel of room 385 has been turned

    // Where "teleport" leads: the room of the latest save, or of the saved game loaded.
    int16_t save_point_room = 1;

    bool operator==(const MovementState&) const = default;
};

}  // namespace ostrel
