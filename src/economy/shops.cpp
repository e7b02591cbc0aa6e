/*
 * Runs trade at the clerk's counter: it lists the stock, moves objects between shelf and carrier,
 * and changes the player's gold or Faldor's tab to match. An object's entry in object_location
 * tells whether it is stock, in hand, in the bag or on the hover. A buy line ending in a number is
 * settled through shop_prefix_line, while one ending in a word is left to buy_verb through
 * Flow::Next; for the player both end in complete_purchase. demand_verb alters object_value, the
 * sum later paid on selling.
 */
#include "economy/shops.h"

#include <algorithm>
#include <cctype>

#include "common/numbers.h"
#include "economy/speech.h"
#include "economy/stock.h"
#include "economy/tavern.h"
#include "game/game.h"
#include "inventory/object_kinds.h"
#include "inventory/wearing.h"
#include "shell/sound.h"
#include "world/objects.h"
#include "world/rooms.h"
#include "world/strings.h"

namespace ostrel {

using econ::clerk;

namespace {

constexpr int kBarAttrFg = 15, kBarAttrBg = 8;  // white on dark grey
// The refusal in shine_armor_line spells out 1500 in its text, so a new cost here needs the same
// change there.
constexpr int32_t kShineCost = 1500;


// A bar of the list drawn across the whole line, white on dark grey; the cursor ends at the
// start of the next line.  The 80th cell is written in place so the stream gets one line.
void bar(Game& g, const std::string& text) {
    std::string line = text.substr(0, kCols);
    line.resize(kCols, ' ');
    const int fg = g.con.fg(), bg = g.con.bg();
    if (g.con.screen().cursor_col() != 1) g.con.newline();
    g.con.color(kBarAttrFg, kBarAttrBg);
    g.con.print(line.substr(0, kCols - 1));
    g.con.print_at(g.con.screen().cursor_row(), kCols, line.substr(kCols - 1), make_attr(kBarAttrFg, kBarAttrBg));
    g.con.color(fg, bg);
    g.con.newline();
}

// Moves along the current line to `col` with blanks (so the text stream keeps the line
// whole); back or past the end it jumps there.
void tab_to(Game& g, int col) {
    const int at = g.con.screen().cursor_col();
    if (at < col) g.con.print(std::string(static_cast<size_t>(col - at), ' '));
    else if (at > col) g.con.locate(col, g.con.screen().cursor_row());
}

void closed_for_the_evening(Game& g) {
    g.con.say("The shop is closed for the evening.", 12);
    print_resource_text(g, 6800, 10);
}

void no_shop_here_for_faldor(Game& g) {
    say(g, "Faldor scratches his head.");
    g.con.say("'Ah, but there's no shop here," + g.s.character_name + "!'", 12);
}

void no_clerk(Game& g) { g.con.say("The clerk isn't here.", 12); }

void thank_you(Game& g) { play_sound_event(g, "ty.mp3"); }

// The player pays and takes the item: the common end of buying by name and by number.
void complete_purchase(Game& g, int n) {
    // Checks nothing itself: callers must already have tested stock, gold and the carry limit, or
    // gold could go below zero. The price quoted to the player is a double, while the sum taken is
    // the whole amount from purchase_gold.
    GameState& s = g.s;
    const double price = purchase_price(s, n);
    s.object_location[n] = loc::kCarried;
    s.carried_count = wrap16(s.carried_count + 1);
    s.gold -= purchase_gold(s, n);
    g.con.say("You hand the clerk" + price_text(price) + "gold pieces.", 10);
    g.con.say("The clerk hands you the " + s.object_name[n] + ".", 11);
    econ::says(g, "The clerk says ", "'Thank you.'", 13);
    thank_you(g);
}

// An item goes back on the shelf.
void to_stock(GameState& s, int n) { s.object_location[n] = loc::kShopStock; }

void slingshot_line(Game& g, int n) {
    if (n == obj::kSlingshot) say(g, "He places the slingshot behind the counter.");
}


Flow buy_by_number(Game& g, const std::string& text) {
    GameState& s = g.s;
    if (!clerk_here(s)) {
        say(g, "The clerk isn't here.");
        return handled(g);
    }
    const long long k = line_number(text).whole;
    const int count = stock_count(s);
    if (k < 1 || k > count) {
        g.con.say("Selection was invalid.", 12);
        return handled(g);
    }
    const int n = nth_stock_item(s, static_cast<int>(k));
    if (s.carried_count >= kCarryLimit) {
        econ::says(g, "The clerk says, ", "'You can't carry that.'", 12);
        return handled(g);
    }
    if (purchase_price(s, n) > s.gold) {
        clerk(g, "'You don't have enough gold.'");
        return handled(g);
    }
    complete_purchase(g, n);
    return handled(g);
}

// Colour of a stock item's name on the list; -1 when it is counted but not shown (a
// weapon exactly as strong as the one in hand).
struct ListColours {
    int name, price;
};
// The first matching test wins. Price comes first, so a weapon the player cannot afford is shown
// even when it equals the one in hand. With held_power 5 and enough gold, a weapon of power 3 gets
// colour 4, one of power 8 gets colour 2 and one of power 5 is left out.
ListColours list_colours(const GameState& s, int n, int32_t price, int held_power) {
    const int power = s.object_power[n];
    if (price > s.gold) return {8, 7};
    if (power == 0 && armour_value(s, n) == 0) return {s.text_colour, 12};
    if (armour_value(s, n) > 0) return {s.text_colour, 12};
    if (power > 0 && power < held_power) return {4, 12};
    if (power > held_power) return {2, 12};
    if (power == held_power && power == 0) return {s.text_colour, 12};
    return {-1, -1};
}

// Each extra digit starts one column further left, so the last digits line up: 7 starts at 64, 45
// at 63 and 12000 at 60. From 10000 up the column stays at 60, and a negative price reuses the
// column of the item before.
int price_column(int32_t price, int previous) {
    if (price < 0) return previous;
    if (price <= 9) return 64;
    if (price <= 99) return 63;
    if (price <= 999) return 62;
    if (price <= 9999) return 61;
    return 60;
}

}  // namespace

Flow list_line(Game& g) {
    if (rooms::is_shop(g.s.current_room)) return list_stock(g);
    return bartender_menu(g);
}

Flow list_stock(Game& g) {
    GameState& s = g.s;
    // Asking for the list moves the clerk into this room unless the clerk is dead; the other trade
    // commands here only test for the clerk.
    if (s.object_location[kClerk] != loc::kDead) s.object_location[kClerk] = s.current_room;
    if (!clerk_here(s)) {
        no_clerk(g);
        return handled(g);
    }
    clerk(g, "'Here is what we have in stock:'");
    s.skip_clock_flag = 1;

    // The map returns to stock whenever neither the player, Faldor, the bag nor the hover holds
    // it, wherever else it lies. This comes before stock_count so that the count sees the move.
    const int16_t map_at = s.object_location[obj::kMap];
    if (map_at != loc::kCarried && map_at != loc::kFaldorCarried && map_at != loc::kInBag && map_at != loc::kHover)
        s.object_location[obj::kMap] = loc::kShopStock;

    if (stock_count(s) == 0) {
        put(g, "The clerk scratches his head. ");
        g.con.say("'We have nothing in stock.'", 12);
        return handled(g);
    }
    bar(g, "Item     Description                                          Cost");

    // A wielded ware with power 0 is recorded as 1, so an affordable weapon of power 1 then counts
    // as equal and is left out by list_colours. With no ware wielded, the value from an earlier
    // list stays in use.
    for (int n = kFirstWare; n <= kLastWare; ++n)
        if (s.object_location[n] == loc::kWielded) s.listed_weapon_power = s.object_power[n] == 0 ? 1 : s.object_power[n];
    const int held = s.listed_weapon_power;

    int visits = 0, number = 0, column = 64;
    for (int n = kFirstWare; n <= kLastWare; ++n) {
        ++visits;
        const bool stocked = in_stock(s, n);
        if (stocked) {
            // Raised before the colour test, so a hidden item still uses up its number: if the
            // fourth item is hidden, the list goes from 3 to 5. Numbers typed after "buy" are
            // positions in the stock, and this keeps the two in step.
            ++number;
            const int32_t price = list_price(s, n);
            column = price_column(price, column);
            const ListColours c = list_colours(s, n, price, held);
            if (c.name >= 0) {
                g.con.put("(", 11);
                g.con.put(msg_num(number), 7);
                g.con.put(")", 11);
                tab_to(g, 10);
                g.con.put(s.object_name[n], c.name);
                tab_to(g, column);
                g.con.put(msg_num(price), c.price);
                g.con.newline();
            }
        }
        if (number == 25 || n == kLastWare) {
            put(g, "There are");
            g.con.put(msg_num(number), 6);
            say(g, "total items in the shop.");
            break;
        }
        // visits counts objects looked at, stocked or not, so the pause falls on the first stocked
        // item from the 100th object on, and the count then starts again.
        if (visits >= 100 && stocked) {
            g.con.say("<More>", 11);
            g.con.wait_key();
            visits = 0;
        }
    }
    bar(g, "Gold: " + bare_num(s.gold) + "     Faldor's Tab: " + text_num(s.faldor_tab) + "     " +
               text_num(s.carried_count) + " items carried");
    return handled(g);
}

Flow shop_prefix_line(Game& g) {
    const GameState& s = g.s;
    const std::string& line = s.command_line;
    // This test comes before the look at the words, so in a shop without its clerk any line that
    // reaches this function is refused, not just a purchase.
    if (rooms::is_shop(s.current_room) && !clerk_here(s)) {
        no_clerk(g);
        return handled(g);
    }
    if (!line.starts_with("buy")) return Flow::Next;
    // For "buy 3" the last word is "3" and the purchase goes by number. For "buy lamp", or "buy"
    // alone where the whole line stands in as the last word, the first character is a letter and
    // the line passes on.
    const size_t space = line.rfind(' ');
    const std::string last = space == std::string::npos ? line : line.substr(space + 1);
    if (!last.empty() && std::isalpha(static_cast<unsigned char>(last[0]))) return Flow::Next;
    return buy_by_number(g, last);
}

// Buying and selling refuse alike: outside a shop, after hours, Faldor sent where there is
// no shop, no clerk behind the counter.  False when the refusal has been said.
static bool ready_to_trade(Game& g, bool faldor) {
    GameState& s = g.s;
    const bool shop = rooms::is_shop(s.current_room);
    // A player outside a shop is told so at any hour, while Faldor outside a shop hears about
    // closing time first and about the missing shop only during opening hours.
    if (!faldor && !shop) {
        say(g, "You're not in the shop!");
        return false;
    }
    if (shops_closed(s)) {
        closed_for_the_evening(g);
        return false;
    }
    if (faldor && !shop) {
        no_shop_here_for_faldor(g);
        return false;
    }
    if (!clerk_here(s)) {
        no_clerk(g);
        return false;
    }
    return true;
}

Flow buy_verb(Game& g) {
    GameState& s = g.s;
    const bool faldor = s.faldor_addressed != 0;
    if (!ready_to_trade(g, faldor)) return handled(g);
    const int n = s.matched_object;
    if (!in_stock(s, n)) {
        clerk(g, faldor ? "'Faldor, we don't have that." : "'We don't have that.'");
        return handled(g);
    }
    // A discount room is judged by purchase_price, the sum to be charged there, and other rooms by
    // list_price. Faldor skips both tests since his purchase goes on the tab.
    const bool discount = is_discount_room(s.current_room);
    if (!faldor && !discount && list_price(s, n) > s.gold) {
        clerk(g, "'You don't have enough gold.'");
        return handled(g);
    }
    if (faldor && s.faldor_tab > kTabLimit) {
        clerk(g, "'Faldor, your tab is already over the limit.");
        return handled(g);
    }
    if (!faldor && discount && purchase_price(s, n) > s.gold) {
        clerk(g, "'You don't have enough gold.'");
        return handled(g);
    }
    if (!faldor && s.carried_count > kCarryLimit - 1) {
        clerk(g, "'You can't carry that.'");
        return handled(g);
    }
    if (faldor && s.faldor_carried_count > kFaldorLimit - 1) {
        clerk(g, "'Faldor, you can't carry that.'");
        return handled(g);
    }
    if (!faldor) {
        complete_purchase(g, n);
        return handled(g);
    }
    // Faldor buys on his tab as long as the purchase keeps it within the limit.
    const int32_t price = purchase_gold(s, n);
    // The earlier tab test only catches a tab already past the limit; this one includes the new
    // item. With a tab 40 below the limit, an item at 40 is accepted and one at 41 refused.
    if (s.faldor_tab < 0 || s.faldor_tab + price > kTabLimit) {
        econ::says(g, "The clerk says, ", "'Faldor, you can't afford that.'", 12);
        return handled(g);
    }
    s.object_location[n] = loc::kFaldorCarried;
    s.faldor_tab = wrap16(s.faldor_tab + price);
    s.faldor_carried_count = wrap16(s.faldor_carried_count + 1);
    g.con.say("The clerk hands Faldor the " + s.object_name[n] + ".", 11);
    econ::says(g, "The clerk says ", "'Thank you, Faldor.'", 13);
    return handled(g);
}

Flow sell_verb(Game& g) {
    GameState& s = g.s;
    const bool faldor = s.faldor_addressed != 0;
    if (!ready_to_trade(g, faldor)) return handled(g);
    const int n = s.matched_object;
    const int16_t value = s.object_value[n];
    if (!faldor) {
        // Only what is in hand can be sold: worn or rusted armour has to come off first.
        if (s.object_location[n] != loc::kCarried) {
            clerk(g, "'I don't see you carrying that.'");
            return handled(g);
        }
        if (n < kFirstWare) {
            clerk(g, "'I cannot take that, sorry!'");
            return handled(g);
        }
        g.con.say("You hand the clerk the " + s.object_name[n] + ".", 11);
        to_stock(s, n);
        s.gold += value;
        s.carried_count = wrap16(s.carried_count - 1);
        g.con.say("The clerk hands you" + msg_num(value) + "gold pieces.", 10);
        econ::says(g, "He says ", "'Thank you for your business.'", 13);
        thank_you(g);
        slingshot_line(g, n);
        return handled(g);
    }
    if (s.object_location[n] != loc::kFaldorCarried) {
        clerk(g, "'Faldor, you must be carrying that.'", 13);
        return handled(g);
    }
    to_stock(s, n);
    s.faldor_carried_count = wrap16(s.faldor_carried_count - 1);
    // The sale pays off Faldor's tab and the player's gold is untouched. The tab stops at 0 and
    // any surplus is dropped: a tab of 100 and an item worth 250 give -150, which becomes 0.
    s.faldor_tab = wrap16(s.faldor_tab - value);
    if (s.faldor_tab < 0) s.faldor_tab = 0;
    g.con.say("Faldor hands over the " + s.object_name[n] + ".", 12);
    say(g, "The clerk hands him" + msg_num(value) + "gold pieces.");
    g.con.say("'Thank you for your business, Faldor.'", 12);
    slingshot_line(g, n);
    return handled(g);
}

Flow sell_all_line(Game& g) {
    GameState& s = g.s;
    if (s.command_line != "sell all") return Flow::Next;
    if (!is_sell_all_room(s.current_room)) {
        say(g, "You are not in the shop!");
        return handled(g);
    }
    if (shops_closed(s)) {
        closed_for_the_evening(g);
        return handled(g);
    }
    if (!clerk_here(s)) {
        no_clerk(g);
        return handled(g);
    }
    bool offered = false;
    long long total = 0;
    // Leaves the counts alone, because only the caller knows whether carried_count, bag_count or
    // neither has to drop.
    auto sell = [&](int n) {
        to_stock(s, n);
        s.gold += s.object_value[n];
        total += s.object_value[n];
    };
    // Asks about one item kept in the bag or on the hover; true when the answer was yes.
    auto ask = [&](int n, const char* where) {
        say(g, s.object_name[n] + where);
        put(g, "Sell? (y/n):");
        const std::string answer = g.con.read_line();
        if (answer != "y") return false;
        sell(n);
        say(g, "Sold:" + s.object_name[n]);
        return true;
    };
    // Only objects in hand, in the bag or on the hover are considered, so worn and wielded ones
    // stay. Those in hand go without a question, while the rest are asked about one at a time.
    for (int n = kFirstWare; n <= kLastWare; ++n) {
        const int16_t at = s.object_location[n];
        if (at == loc::kCarried && n == obj::kSmallBag) {
            say(g, "bag:cannot be sold!");
            offered = true;
        } else if (at == loc::kCarried) {
            put(g, s.object_name[n] + ":");
            g.con.put("Ok", 14);
            say(g, ".");
            sell(n);
            s.carried_count = wrap16(s.carried_count - 1);
            offered = true;
        } else if (at == loc::kInBag) {
            offered = true;
            if (ask(n, ":in bag")) s.bag_count = wrap16(s.bag_count - 1);
        } else if (at == loc::kHover) {
            offered = true;
            ask(n, ":in hover");
        }
    }
    if (!offered) {
        put(g, "The clerk scratches his head.");
        g.con.say("'You have nothing in arm to sell.'", 12);
        return handled(g);
    }
    g.con.put("Total bounty:", 10);
    g.con.say(msg_num(total), 14);
    econ::says(g, "The clerk says, ", "'Thank you for your business.'", 12);
    return handled(g);
}

// A demanded price stays a price: it stops at the largest value an object can hold and
// never wraps round into a sum the shop would pay the player.
int16_t demanded_price(double v) { return static_cast<int16_t>(std::clamp<long long>(round_half_even(v), 0, 32767)); }

Flow demand_verb(Game& g) {
    GameState& s = g.s;
    if (!rooms::is_shop(s.current_room)) {
        say(g, "You are not in the village shop!");
        return handled(g);
    }
    if (!clerk_here(s)) {
        no_clerk(g);
        return handled(g);
    }
    const int n = s.matched_object;
    if (!(in(n, obj::kFirstThing, obj::kLastEarlyItem) || in(n, obj::kFirstMidItem, obj::kLastThing))) {
        clerk(g, "'There is no demand for that!'");
        return handled(g);
    }
    // Once demand_counter has passed 15, objects 1 to 144 for which base_object_value supplies a
    // value get it back. This undoes the drift from earlier answers before the new one is worked
    // out.
    if (s.demand_counter > 15) {
        s.demand_counter = 0;
        for (int m = 1; m <= 144; ++m) {
            int16_t base = 0;
            if (base_object_value(s, m, base)) s.object_value[m] = base;
        }
    }
    const int d = g.rng.draw(10);
    const std::string& name = s.object_name[n];
    if (d >= 6) {
        clerk(g, "'The demand for " + name + " is high.'");
        // Raised only while demand_counter is above 6, so right after a reset a high demand
        // changes nothing. A value of 100 becomes 120, and 30000 would become 36000 but stops at
        // 32767.
        if (s.demand_counter > 6) s.object_value[n] = demanded_price(1.2 * s.object_value[n]);
    } else if (d >= 3) {
        clerk(g, "'The demand for " + name + " is medium.'");
    } else if (d == 2) {
        clerk(g, "'The demand for " + name + " is low.'");
        // Halving does not depend on the counter and rounds half to even: 101 gives 50.5 and then
        // 50. A value of 1 ends at 0, and raising it by a fifth leaves it at 0.
        s.object_value[n] = demanded_price(s.object_value[n] / 2.0);
    } else {
        clerk(g, "'There is currently no demand for that item.'");
    }
    return handled(g);
}

Flow shine_armor_line(Game& g) {
    GameState& s = g.s;
    if (s.command_line != "shine armor") return Flow::Next;
    if (!rooms::is_shop(s.current_room) || !clerk_here(s)) {
        say(g, "No clerk here!");
        return handled(g);
    }
    // Looks first without changing anything, so the player pays nothing when no worn piece is
    // rusted.
    bool rusted = false;
    for (int n = obj::kFirstThing; n <= obj::kLastWorldThing; ++n)
        if (s.object_location[n] == loc::kWornRusted) rusted = true;
    if (!rusted) {
        econ::says(g, "The clerk says, ", "'Your armor isn't rusted.'", 12);
        put(g, "Rust level:");
        g.con.say(msg_num(s.rust_counter), 7);
        return handled(g);
    }
    if (s.gold < kShineCost) {
        econ::says(g, "The clerk says, ", "'Sorry, the cost is 1500 gold.'", 12);
        return handled(g);
    }
    s.gold -= kShineCost;
    for (int n = obj::kFirstThing; n <= obj::kLastWorldThing; ++n)
        if (s.object_location[n] == loc::kWornRusted) s.object_location[n] = loc::kWorn;
    s.armour_rusted = 0;
    econ::says(g, "The clerk fixes the rust. ", "'Your armor should be okay now...'", 12);
    wear_all(g);
    return handled(g);
}

}  // namespace ostrel
