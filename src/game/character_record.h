// The player's character: who it is, what it has, how strong it is.
#pragma once
#include <cstdint>
#include <string>

namespace ostrel {

// What the character can hold: gold, the piggy bank's savings, food and water units.
constexpr int32_t kGoldCap = 2000000000;
constexpr int32_t kPiggyBankCap = 5000000;
constexpr int16_t kSuppliesCap = 5000;

struct CharacterRecord {
    std::string character_name, character_class, character_gender;
    int16_t level = 1;
    int32_t experience = 0;
    // Experience earned in fights since the last level; a level costs level x 600 of it.
    int16_t level_progress = 0;
    int32_t gold = 1000;
    int32_t piggy_bank = 0;
    int32_t hit_points = 250, max_hit_points = 250;
    int32_t magic_points = 150, max_magic_points = 150;
    int16_t armour_class = 0;
    int16_t armour_rusted = 0;
    int16_t weapon_power = 1;  // power of the wielded weapon; 1 bare-handed
    int16_t wielding_flag = 0;
    int16_t food_units = 600, water_units = 600;
    int16_t quest_number = 1;
    int16_t home_quest_number = 0;  // the quest a character brings from its home region
    int16_t skill_level = 1;          // guild skills learned, 0..7
    int16_t advanced_spell_tier = 0;  // 0..4
    std::string skills_list;          // codes of the known skills
    int16_t carried_count = 1, bag_count = 0;
    int16_t text_colour = 15, background_colour = 0;
    int16_t faldor_following = 0;
    int16_t starting_loan = 6000;  // what THOR lends a character who starts with less; never saved
    int16_t last_victory = 0;      // the creature most recently attacked (37 after loading)
    // Hired companions.  `wolf_hired` is the wolf's follow flag: 1 while it follows and fights.
    int16_t wolf_hired = 0, leopard_hired = 0, zombie_hired = 0, warrior_hired = 0, barbarian_hired = 0, hover_owned = 0;
    int32_t wolf_level = 1;
    int32_t wolf_experience = 0;
    int16_t wolf_hit_count = 0;  // wolf hits since its last level

    int16_t kills = 0;           // whole career, saved
    int16_t kills_this_run = 0;  // since start-up or the bartender's menu; not saved
    // (The death count since start-up lives with the fights' fields.)

    // Kept by the tavern and the fights, read by the status screen's tagline and the calendar.
    int16_t faldor_tab = 0;       // gold Faldor owes the shop and the tavern
    // Kept in the Faldor region file.
    int16_t faldor_carried_count = 0;  // objects at -64, -65 or -66
    int16_t faldor_armour_class = 0;
    int16_t power_up_bonus = 0;   // weapon power added at the next fight; gone at daybreak
    int16_t voice_spoke_flag = 0; // the mysterious voice spoke at its latest draw
    std::string remembered_speech;  // text of the last "say"
    int16_t flyer_carried = 0, button_carried = 0;  // keepsakes the quests hand out

    bool operator==(const CharacterRecord&) const = default;
};

}  // namespace ostrel
