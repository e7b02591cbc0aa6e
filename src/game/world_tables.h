// The world's tables: rooms, exits, objects and the text tables the data files fill.
// Bounds are fixed; nothing here is resized while playing.
#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace ostrel {

constexpr int kMaxRoom = 8000;
constexpr int kMaxObject = 700;
// Any index of the object tables; 0 is a real row that records and scripts may name.
constexpr bool in_object_tables(int n) { return n >= 0 && n <= kMaxObject; }
constexpr int kItemFlagMax = 605;
constexpr int kBasePowerMax = 505;
constexpr int kCompanionShownMax = 500;
constexpr int kShopStockMax = 800;
constexpr int kWeatherRoomMax = 5600;
constexpr int kMaxVerb = 30;
constexpr int kRawWorldLines = 9185;
constexpr int kMaxWords = 20;

enum Direction : int { kNorth = 1, kSouth = 2, kEast = 3, kWest = 4, kUp = 5, kDown = 6 };

// Location codes of the object location table.
namespace loc {
constexpr int16_t kCarried = 0;
constexpr int16_t kWielded = 105;
constexpr int16_t kWieldedCursed = -105;
constexpr int16_t kWorn = 205;
constexpr int16_t kWornRusted = -205;
constexpr int16_t kInBag = 305;
constexpr int16_t kFaldorCarried = -64;
constexpr int16_t kFaldorWielded = -65;
constexpr int16_t kFaldorWorn = -66;
constexpr int16_t kHover = 5000;
constexpr int16_t kCarrierBase = 1000;   // 1000 + n: carried by creature n
constexpr int16_t kCarrierBase2 = 2000;  // 2000 + n: objects 212..218
constexpr int16_t kNoFreePlace = 995;
constexpr int16_t kOutOfPlay = 997;
constexpr int16_t kDead = 998;
constexpr int16_t kShopStock = 999;
constexpr int16_t kGone = -605;
constexpr int16_t kFaldorInHouse = static_cast<int16_t>(44444 - 65536);  // -21092
}  // namespace loc

// Carried in the counting sense: on hand, wielded or worn.
inline bool is_carried_code(int16_t code) {
    return code == loc::kCarried || code == loc::kWielded || code == loc::kWieldedCursed || code == loc::kWorn ||
           code == loc::kWornRusted;
}

// Carried, wielded or worn by Faldor.
inline bool is_with_faldor_code(int16_t code) {
    return code == loc::kFaldorCarried || code == loc::kFaldorWielded || code == loc::kFaldorWorn;
}

// Objects 1..500 are items or creatures by number alone.
constexpr int kLastKindByNumber = 500;
bool is_item_number(int n);

// The creatures: those among objects 37..193 that are not items, and the objects from 301 up.
constexpr int kFirstCreature = 37, kLastEarlyCreature = 193, kFirstLateCreature = 301;
inline bool is_early_creature(int n) { return n >= kFirstCreature && n <= kLastEarlyCreature && !is_item_number(n); }

struct WorldTables {
    std::array<std::array<int16_t, 7>, kMaxRoom + 1> exits{};
    std::array<std::string, kMaxRoom + 1> room_description;

    std::array<std::string, kMaxObject + 1> object_name;
    std::array<std::string, kMaxObject + 1> object_keyword;
    std::array<std::string, kMaxObject + 1> object_description;
    std::array<int16_t, kMaxObject + 1> object_location{};
    std::array<int16_t, kMaxObject + 1> object_hit_points{};
    std::array<int16_t, kMaxObject + 1> object_max_hit_points{};
    std::array<int16_t, kMaxObject + 1> object_power{};
    std::array<int16_t, kMaxObject + 1> object_value{};
    std::array<int16_t, kMaxObject + 1> object_experience{};
    std::array<int16_t, kMaxObject + 1> object_armour_value{};
    std::array<int16_t, kMaxObject + 1> object_visibility{};
    std::array<int16_t, kItemFlagMax + 1> item_flag{};
    std::array<int16_t, kItemFlagMax + 1> kill_history{};
    std::array<int16_t, kBasePowerMax + 1> base_power{};
    std::array<int16_t, kCompanionShownMax + 1> companion_shown{};
    std::array<int16_t, kShopStockMax + 1> shop_stock_mark{};
    std::array<int16_t, kWeatherRoomMax + 1> room_weather_mark{};

    std::array<std::string, kMaxVerb + 1> verb_table;
    std::array<std::string, kRawWorldLines + 1> raw_world_lines;

    // Text tables (their users are the subsystems named beside them).
    std::array<std::string, 26> intro_lines;      // start-up
    std::array<std::string, 26> quest_texts;      // quests
    std::array<std::string, 21> ending_lines;     // quests
    std::array<std::string, 701> rumour_lines;    // world events
    std::array<std::string, 506> help_box_texts;  // help, per room
    // Help: lines 1..20 the version notes, 21..30 the alias table, 31..34 spare.
    std::array<std::string, 35> help_notes;
    // Help: the hints of the continent's rooms 2201..2220 at 1..20; 21..36 spare.
    std::array<std::string, 37> continent_hints;
    std::array<std::string, 96> alias_texts;      // news and aliases
    // Captain Swiggle's game show: each odd line a cue, the line after it the opposite
    // word the contestant must give.
    std::array<std::string, 21> show_words;
    std::array<std::string, 23> sign_lines;
    std::array<std::string, 76> thor_lines;       // thor.dat
    std::array<std::string, 101> exp_commands;    // exp.dat
    std::array<std::string, 101> exp_replies;
    std::array<int16_t, 201> exam_rooms{};        // exams.dat
    std::array<std::string, 201> exam_commands;
    std::array<std::string, 201> exam_replies;
    std::array<std::string, 31> rank_titles;
    std::array<std::string, 6> planet_names;
    std::array<std::string, 21> score_columns;
    std::array<std::string, 26> riddle_room_lines;   // quests
    std::array<std::string, 7> voting_texts;         // quests
    std::array<std::string, 11> game_master_texts;   // quests
    std::array<std::string, 21> faldor_help_lines;   // companion
    std::array<std::string, 21> editor_texts;        // editor
    std::array<std::string, 57> say_replies_first;   // companion, creatures 38..56
    std::array<std::string, 57> say_replies_second;
    std::array<std::string, 16> class_texts;         // shell.dat

    // Sets the item flag of objects 1..500 from their numbers.
    void compute_item_flags();

    bool operator==(const WorldTables&) const = default;
};

}  // namespace ostrel
