/*
 * Answers what the shop commands need to know before a trade: which room is a shop, whether it is
 * open, what is in stock and at what price. Stock has no list of its own; it is read from
 * object_location on every call, so moving an object to or from kShopStock is all it takes to
 * stock or sell it. Counting and numbering walk the same range in the same order, so positions 1
 * to stock_count name the items.
 */
#include "economy/stock.h"

#include <algorithm>
#include <cstdio>

#include "common/fields.h"
#include "common/file_error.h"
#include "common/numbers.h"
#include "world/shop_content.h"
#include "game/game_state.h"

namespace ostrel {

namespace {

// The first line of the world data file's object values (object 1); objects 1..144 follow.
constexpr int kBaseValueLine = 7524;

}  // namespace

bool is_discount_room(int room) { return room == shop_content().discount_room; }
bool is_sell_all_room(int room) { return listed(shop_content().sell_all_rooms, room); }

bool shops_closed(const GameState& s) { return s.shop_closed_flag != 0 || s.dark != 0; }
bool clerk_here(const GameState& s) { return s.object_location[kClerk] == s.current_room; }

bool in_stock(const GameState& s, int n) {
    return n >= kFirstWare && n <= kLastWare && s.object_location[n] == loc::kShopStock;
}

int stock_count(const GameState& s) {
    int count = 0;
    for (int n = kFirstWare; n <= kLastWare; ++n)
        if (in_stock(s, n)) ++count;
    return count;
}

// k drops only on items in stock, so the scan stops at the k-th of them; a k of 0 or less never
// comes down to 0 and gives 0.
int nth_stock_item(const GameState& s, int k) {
    for (int n = kFirstWare; n <= kLastWare; ++n)
        if (in_stock(s, n) && --k == 0) return n;
    return 0;
}

int32_t list_price(const GameState& s, int n) { return 2 * static_cast<int32_t>(s.object_value[n]); }

double purchase_price(const GameState& s, int n) {
    return is_discount_room(s.current_room) ? 1.2 * s.object_value[n] : 2.0 * s.object_value[n];
}

// For a value of 7 the discount room charges 8 gold, though price_text shows 8.4.
int32_t purchase_gold(const GameState& s, int n) {
    return static_cast<int32_t>(round_half_even(purchase_price(s, n)));
}

// Seven significant digits: the product 1.2 x 7 shows as 8.4, not as the binary
// fraction's 8.3999...
std::string price_text(double price) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.7g", price < 0 ? -price : price);
    return std::string(price < 0 ? "-" : " ") + buf + " ";
}

bool base_object_value(const GameState& s, int n, int16_t& value) {
    if (n < 1 || n > 144) return false;
    // Object 1 is read at index 7524 and object 144 at 7667; value is written only when the field
    // parses.
    const std::string& line = s.raw_world_lines[static_cast<size_t>(kBaseValueLine + n - 1)];
    if (line.empty()) return false;
    try {
        FieldReader r("ulti.dat", line);
        value = static_cast<int16_t>(r.number_in(-32768, 32767));
        return true;
    } catch (const FileError&) {
        return false;
    }
}

void tab_upkeep(GameState& s) {
    if (s.faldor_tab < 0) s.faldor_tab = kTabLimit;
}

}  // namespace ostrel
