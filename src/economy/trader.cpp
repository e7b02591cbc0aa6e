/*
 * Matches two typed commands and runs one whole trade inside a single turn, waiting for keys as it
 * goes. Goods are looked up afresh from the object locations at each trade, so nothing is reserved
 * for the trader. Asking prices are kept in the game state instead: a slot holds its number from
 * one trade to the next until a rejection empties it. Taking a ware charges the player's gold and
 * moves the object into the room.
 */
#include "economy/trader.h"

#include <cctype>
#include <vector>

#include "common/numbers.h"
#include "economy/speech.h"
#include "game/game.h"
#include "world/screen_text.h"

namespace ostrel {


bool trader_offers(int n, int16_t location) {
    return n >= 7 && n <= 188 &&
           (location == loc::kNoFreePlace || location == loc::kShopStock || location == loc::kWieldedCursed);
}

std::string trader_line(std::string_view name, std::string_view description) {
    return after_prefix(std::string(name) + ": ", description);
}

namespace {

constexpr int kTraderRoom = 2207;
constexpr int kMostOffered = 5;
constexpr int kRejections = 5;  // the fifth ends the haggling

void trader_header(Game& g) {
    g.con.newline();
    g.con.say("(trader)", 11);
    g.con.newline();
}

// What the trader has: up to five objects 7..188 from the treasure store, the shops'
// stock or a cursed hand.
std::vector<int> trader_goods(const GameState& s) {
    std::vector<int> goods;
    // Objects are scanned in ascending number, so the five lowest that qualify are shown. Once one
    // is bought it no longer qualifies, and the next higher one can appear at the following trade.
    for (int n = 7; n <= 188 && static_cast<int>(goods.size()) < kMostOffered; ++n)
        if (trader_offers(n, s.object_location[n])) goods.push_back(n);
    return goods;
}

// Offer k (1..5) quotes price slot 1, 2, then 3 for the rest; a slot emptied by an earlier
// rejection is filled again from this trade's base price.
int16_t asking_price(GameState& s, int offer, int base) {
    static const int kKnock[4] = {0, 10, 25, 50};
    const int slot = offer < 3 ? offer : 3;
    // Zero marks an empty slot. With a base of 300 the slots fill with 290, 275 and 250; the
    // lowest base, 65, still gives 15, so a filled slot is never mistaken for an empty one.
    if (s.trader_price[slot] == 0) s.trader_price[slot] = wrap16(base - kKnock[slot]);
    return s.trader_price[slot];
}

Flow trade(Game& g) {
    GameState& s = g.s;
    trader_header(g);
    g.con.pause(440);
    say(g, "'Welcome! I have fine wares to trade! See, find, buy what you like!'");
    g.con.newline();
    g.con.say("The trader offers the following in trade:", 14);
    const std::vector<int> goods = trader_goods(s);
    for (size_t i = 0; i < goods.size(); ++i) {
        g.con.put("(", 11);
        put(g, msg_num(static_cast<long long>(i + 1)));
        g.con.say(")", 11);
        g.con.say(trader_line(s.object_name[goods[i]], s.object_description[goods[i]]), 7);
        g.con.pause(220);
    }
    const int count = static_cast<int>(goods.size());
    g.con.put("Enter [ ", 11);
    g.con.put("1-" + text_num(count), 7);
    g.con.put("] or ", 11);
    g.con.put("0", 7);
    g.con.put(" for no trade:", 11);
    int choice = 0;
    for (;;) {
        const int key = g.con.wait_key();
        if (key == '0') {
            g.con.newline();
            g.con.say("Stopped.", 12);
            return handled(g);
        }
        // One key is enough because at most five goods are listed. The range check on the next
        // line keeps the index into goods valid.
        choice = key >= '1' && key <= '9' ? key - '0' : 0;
        if (choice >= 1 && choice <= count) break;
        g.con.newline();
        g.con.say("Selection invalid.", 12);
    }
    g.con.newline();
    const int item = goods[static_cast<size_t>(choice - 1)];
    const int base = g.rng.draw(350) + 64;  // 65..414
    // Only empty slots take this trade's base. After a purchase at the first offer all three stay
    // filled, so the next trade opens at the same price, whichever ware is picked.
    for (int slot = 1; slot <= 3; ++slot)
        if (s.trader_price[slot] == 0) (void)asking_price(s, slot, base);

    for (int offer = 1;; ++offer) {
        const int16_t price = asking_price(s, offer, base);
        trader_header(g);
        say(g, "'I give the " + s.object_name[item] + " away at " + text_num(price) + "...'");
        g.con.newline();
        g.con.say("Note: Items traded are placed on the ground...", 7);
        g.con.put("Do you [A]ccept or [R]eject these conditions?: ", 11);
        int key = 0;
        do key = std::toupper(g.con.wait_key());
        while (key != 'A' && key != 'R');
        if (key == 'A') {
            say(g, "Accept");
            trader_header(g);
            // The price quoted is the price paid.
            if (s.gold < price) {
                // The trade ends with the slots untouched, so the same price can be asked again
                // later. Gold exactly equal to the price is enough.
                g.con.say("'You don't have enough gold.'", 12);
                return handled(g);
            }
            s.gold -= price;
            g.con.say("'Thank you for your business!'", 10);
            s.object_location[item] = s.current_room;
            return handled(g);
        }
        say(g, "Reject");
        // This comes before the slot is emptied, so slot 3 keeps its price after the fifth
        // rejection.
        if (offer == kRejections) {
            trader_header(g);
            say(g, "'Perhaps another time then, ok?");
            return handled(g);
        }
        g.con.say("The trader grumbles some...", 11);
        g.con.say("'Oh, alright! I'll knock in down in price!", 13);
        // Offers 3, 4 and 5 share slot 3. Emptying it makes offers 4 and 5 ask this trade's base
        // less 50, even if offer 3 quoted a price left from an earlier trade.
        s.trader_price[offer < 3 ? offer : 3] = 0;
    }
}

}  // namespace

Flow trader_lines(Game& g) {
    GameState& s = g.s;
    const std::string& line = s.command_line;
    const bool here = s.current_room == kTraderRoom;
    if (line == "examine trader" || line == "exa trader") {
        // Elsewhere the line is left to later rules, while "trade wares" is answered in every
        // room.
        if (!here) return Flow::Next;
        g.con.say("A market trader with a keen business sense.", 11);
        put(g, "To negotiate a trade, type ");
        g.con.put("trade wares", 7);
        say(g, " at the prompt.");
        return handled(g);
    }
    if (line != "trade wares") return Flow::Next;
    if (!here) {
        g.con.say("The trader isn't here.", 12);
        return handled(g);
    }
    return trade(g);
}

}  // namespace ostrel
