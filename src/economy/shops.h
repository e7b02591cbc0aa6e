// The village shops: the stock list, buying and selling (also by Faldor on his tab),
// "sell all", asking about demand and shining rusted armour.
#pragma once
#include "game/flow.h"

namespace ostrel {

struct Game;

// "list": the stock in a shop room, the bartender's menu anywhere else.
Flow list_line(Game& g);
// The stock list itself (the caller has checked the room).
Flow list_stock(Game& g);

// Lines beginning "buy", "sell" or "appraise": refused in a shop without its clerk; "buy"
// with a number buys that item of the list.  Flow::Next for anything else.
Flow shop_prefix_line(Game& g);

// Verb handlers: buy (13), sell (14), demand (27).
Flow buy_verb(Game& g);
Flow sell_verb(Game& g);
Flow demand_verb(Game& g);

Flow sell_all_line(Game& g);     // "sell all"
Flow shine_armor_line(Game& g);  // "shine armor"

}  // namespace ostrel
