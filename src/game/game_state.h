// The one game record: every table and field of the game, created once at start-up and
// living until the program exits.  Each subsystem keeps its fields in its own part.
#pragma once
#include <memory>

#include "game/calendar_state.h"
#include "game/character_record.h"
#include "game/combat_state.h"
#include "game/companion_state.h"
#include "game/economy_state.h"
#include "game/inventory_state.h"
#include "game/turn_state.h"
#include "game/movement_state.h"
#include "game/persist_state.h"
#include "game/quest_state.h"
#include "game/shell_state.h"
#include "game/world_tables.h"

namespace ostrel {

struct WorldScalars {
    int16_t current_room = 0;
    int16_t lantern_fuel = 100;
    int16_t look_flag = 0;
    std::string append_buffer;  // print resource text in append mode

    // Read from the data files at start-up for the subsystems named beside them.
    std::string startup_notice;               // ulti.dat: the start-up message box
    std::string purgatory_line;               // ulti.dat: shown under "Purgatory" after a death
    int16_t world_setting_1 = 0, world_setting_2 = 0;  // ulti.dat, before any game is loaded
    int16_t log_entry_counter = 0, log_entry_limit = 0;  // ulti.dat: scores and logs
    int16_t cursed_weapon_power = 0;                   // weap.dat, first line
    int16_t thrust_skill = 0, counter_skill = 0, flee_skill = 0, defend_skill = 0;  // skills.dat
    int16_t swiggle_flag = 0;  // tv.mrc

    // Room presentation.
    int16_t verbose_mode = 0;  // 0 on, 1 off: the "< Friends >" and "< Visible >" labels
    int16_t no_more_flag = 0;
    int16_t viewing_flag = 0, viewing_return_room = 0;
    int16_t sluice_flag = 0;
    int16_t spot_flag = 0;
    int16_t rusted_bolt_taken = 0;

    bool operator==(const WorldScalars&) const = default;
};

struct GameState : WorldTables, WorldScalars, CharacterRecord, TurnState, ShellState, CalendarState, InventoryState,
                   MovementState, PersistState, CombatState, CompanionState, EconomyState, QuestState {
    // The record is large; it always lives on the heap.  Every member has an initialiser of
    // its own, so the record is not also cleared as a whole before they run.
    static std::unique_ptr<GameState> create() { return std::unique_ptr<GameState>(new GameState); }

    bool object_here(int n) const { return object_location[n] == current_room; }
    bool carried(int n) const { return is_carried_code(object_location[n]); }
    bool creature(int n) const { return n >= 0 && n <= kItemFlagMax && item_flag[n] == 0; }

    // Cell for cell, every part: what a reading that failed must leave exactly as it was.
    bool operator==(const GameState&) const = default;
};

// Where an object is, the ways the rules ask.  (carried() above counts wielded and worn too.)
inline bool on_hand(const GameState& s, int n) { return s.object_location[n] == loc::kCarried; }
inline bool wielded(const GameState& s, int n) { return s.object_location[n] == loc::kWielded; }
inline bool worn(const GameState& s, int n) { return s.object_location[n] == loc::kWorn; }
inline bool stands_in(const GameState& s, int n, int room) { return s.object_location[n] == room; }
inline bool with_faldor(const GameState& s, int n) { return is_with_faldor_code(s.object_location[n]); }

// The exit table, with rooms outside it leading nowhere.
inline int16_t exit_of(const GameState& s, int room, int dir) {
    if (room < 0 || room > kMaxRoom || dir < kNorth || dir > kDown) return 0;
    return s.exits[static_cast<size_t>(room)][static_cast<size_t>(dir)];
}

}  // namespace ostrel
