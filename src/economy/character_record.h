// The player's character: who it is, what it has, how strong it is.
#pragma once
#include <cstdint>
#include <string>

namespace ostrel {

struct CharacterRecord {
    std::string character_name, character_class, character_gender;
    int16_t level = 1;
    int32_t experience = 0;
    int32_t gold = 1000;
    int32_t piggy_bank = 0;
    int32_t hit_points = 250, max_hit_points = 250;
    int32_t magic_points = 150, max_magic_points = 150;
    int16_t armour_class = 0;
    int16_t armour_rusted = 0;
    int16_t food_units = 600, water_units = 600;
    int16_t quest_number = 1;
    int16_t skill_level = 1;
    int16_t carried_count = 1, bag_count = 0;
    int16_t text_colour = 15, background_colour = 0;
    int16_t faldor_following = 0;
    int16_t kills = 0;
    int16_t starting_loan = 6000;  // what THOR lends a character who starts with less
    int16_t last_victory = 0;      // the creature most recently attacked
    // Hired companions.
    int16_t wolf_hired = 0, leopard_hired = 0, zombie_hired = 0, warrior_hired = 0, barbarian_hired = 0, hover_owned = 0;
};

}  // namespace ostrel
