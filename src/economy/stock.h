// What every shop command asks first: is this a shop, is it open, is the clerk here, what
// is in stock and what does it cost.
#pragma once
#include <cstdint>
#include <string>

#include "world/objects.h"

namespace ostrel {

struct Game;
struct GameState;

constexpr int kClerk = obj::kShopkeeper;
constexpr int kFirstWare = obj::kFirstThing, kLastWare = obj::kLastThing;  // the shops deal in every thing
// Faldor's tab may not pass this; above it the clerk and the bartender stop serving him.
constexpr int kTabLimit = 10000;

bool is_discount_room(int room);
bool is_sell_all_room(int room);
// Evening and dark close the shops for sales and purchases by name.
bool shops_closed(const GameState& s);
bool clerk_here(const GameState& s);
bool in_stock(const GameState& s, int n);
// Stock items counted in object order, and the n-th of them (0 when there is none).
int stock_count(const GameState& s);
int nth_stock_item(const GameState& s, int n);

// The price on the list: twice the object value.
int32_t list_price(const GameState& s, int n);
// What a purchase costs here: twice the value, or 1.2 times it in the discount shop (the
// product as it is, before rounding).
double purchase_price(const GameState& s, int n);
// The gold a purchase takes: the price rounded, halves to even.
int32_t purchase_gold(const GameState& s, int n);
// The price as the purchase line prints it: " 14 ", or the exact product " 8.4 ".
std::string price_text(double price);

// The object values the shops started with (objects 1..144), as the world data file holds
// them; false when the world file gave no number for that object.
bool base_object_value(const GameState& s, int n, int16_t& value);

// Run at the start of every turn: a tab that has wrapped below 0 is taken as far over the
// limit.
void tab_upkeep(GameState& s);

}  // namespace ostrel
