// What the shops, the tavern and the treasure room offer: authored in
// content/world/shops.toml and compiled into the program by tools/shopgen.
#pragma once
#include <algorithm>
#include <cstdint>
#include <span>
#include <string_view>

namespace ostrel {

// One piece of a menu line's effect part; colour -1 is the player's text colour.
struct AdvertPiece {
    std::string_view text;
    int colour;
};

struct Drink {
    char key;                 // '1'..'9' or a letter
    std::string_view name;    // as shown, padded
    int colour;
    std::span<const AdvertPiece> advert;
    std::string_view shown;   // the price as shown
    int32_t price;
    int32_t hp, mp;
    int16_t food, water;
    bool full_hp;
    int16_t power_up;         // added to the power-up bonus of the next fight
    bool tab;                 // pays Faldor's tab, whatever it is
    std::string_view bought;  // the confirmation, colour 11
    int pause_ms;
    std::string_view after;   // a further line, in after_colour
    int after_colour;
    std::string_view echo;    // how the key is echoed; empty: its number
};

struct Treasure {
    int object;
    std::string_view found;
    int worth;
};

struct ShopContent {
    std::span<const int> shop_rooms;
    int discount_room;
    std::span<const int> sell_all_rooms;
    std::span<const int> tavern_rooms;    // the menu is served
    std::span<const int> greeting_rooms;  // the bartender only greets
    std::span<const Drink> drinks;
    int treasure_room;
    std::span<const Treasure> treasures;
};

const ShopContent& shop_content();

// `room` is one of `rooms`.
inline bool listed(std::span<const int> rooms, int room) {
    return std::find(rooms.begin(), rooms.end(), room) != rooms.end();
}

}  // namespace ostrel
