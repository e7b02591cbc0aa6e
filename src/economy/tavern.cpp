/*
 * Sells drinks and supplies from the shop_content table, runs Faldor's tab, and handles drinking a
 * carried object or from the well. A visit to the bar goes in a fixed order: checks on bartender,
 * hour and room, then the menu, a single key, the purchase or tab payment, Faldor's own round, and
 * last the penalty for an order that was not paid. The local variable bought carries the outcome
 * of the key through those later steps. Drinking and the well stand apart from the bar and share
 * only the character's fields in GameState with it.
 */
#include "economy/tavern.h"

#include <algorithm>
#include <cstdlib>

#include "common/file_error.h"
#include "common/numbers.h"
#include "world/shop_content.h"
#include "economy/speech.h"
#include "economy/stock.h"
#include "game/game.h"
#include "persist/character_files.h"
#include "persist/saved_game.h"
#include "shell/sound.h"
#include "world/objects.h"
#include "world/strings.h"

namespace ostrel {


namespace {

constexpr int kWell = 775;
constexpr int kUsedUp = 99;
constexpr int32_t kTabDemand = 1000;  // from here on the bartender wants his tab settled
constexpr int32_t kSavingsForCredit = 1000;

// Following is not enough: he must also be in this room to order a round or be stopped over his
// tab.
bool faldor_with_us(const GameState& s) { return s.faldor_following != 0 && s.object_here(obj::kFaldor); }

void thanks(Game& g) { say(g, "The bartender says 'Thanks for your business.'"); }

void menu_line(Game& g, const Drink& d) {
    g.con.put("(", 11);
    g.con.put(std::string(1, d.key), 7);
    g.con.put(")", 11);
    g.con.put(d.name, d.colour);
    // A colour below 0 in the table stands for the player's own text colour.
    for (const AdvertPiece& p : d.advert) g.con.put(p.text, p.colour < 0 ? g.s.text_colour : p.colour);
    g.con.say(d.shown, 10);
}

void prompt(Game& g) {
    put(g, "Enter selection ");
    g.con.put("(", 11);
    g.con.put("1", 7);
    put(g, "-");
    g.con.put("9", 7);
    g.con.put(")", 11);
    put(g, ", or ");
    g.con.put("0", 7);
    put(g, " for no sale:");
}

// The drink a key chooses, or nullptr; `value` is the key's numeric value (0 for anything
// but a digit), which a key without a drink is taken as.
const Drink* drink_for_key(int key, int& value) {
    // The key's value matters only when no drink has that key: it is what gets echoed, and 0 then
    // means no sale. A letter without a drink therefore counts as 0, while a digit without one
    // keeps its value and goes on as an order.
    value = key >= '0' && key <= '9' ? key - '0' : 0;
    for (const Drink& d : shop_content().drinks)
        if (static_cast<unsigned char>(d.key) == key) return &d;
    return nullptr;
}

void echo_key(Game& g, const Drink* d, int value) {
    if (d && !d->echo.empty()) g.con.say(d->echo, 7);
    else g.con.say(msg_num(value), 7);
}

// The caller has already checked that gold covers the price. Hit points and magic may pass their
// maximum here, since bartender_menu trims them afterwards. full_hp is applied after hp, so it
// sets the maximum whatever hp added.
void apply_drink(Game& g, const Drink& d) {
    GameState& s = g.s;
    s.gold -= d.price;
    g.con.say(d.bought, 11);
    if (d.pause_ms > 0) g.con.pause(d.pause_ms);
    if (!d.after.empty()) g.con.say(d.after, d.after_colour);
    s.hit_points += d.hp;
    s.magic_points += d.mp;
    if (d.full_hp) s.hit_points = s.max_hit_points;
    s.food_units = wrap16(s.food_units + d.food);
    s.water_units = wrap16(s.water_units + d.water);
    s.power_up_bonus = wrap16(s.power_up_bonus + d.power_up);
}

// Faldor's hit points come back as his hit-point file last recorded them.  A missing or
// damaged file leaves them as they are: the round is not worth losing the visit over.
void restore_faldor_hit_points(Game& g) {
    try {
        const std::string name = character_file(g.s.character_name, ext::kFaldorHitPoints);
        if (auto text = g.files.read(name)) read_faldor_hit_points(name, *text, g.s);
    } catch (const FileError&) {
    }
}

}  // namespace

Flow bartender_menu(Game& g) {
    GameState& s = g.s;
    const ShopContent& c = shop_content();
    if (!s.object_here(obj::kBartender)) {
        say(g, "The Bartender isn't here.");
        return handled(g);
    }
    if (s.bar_closed_flag != 0 || s.dark != 0) {
        g.con.say("The bar is closed for the evening.", 12);
        print_resource_text(g, 6800, 10);
        return handled(g);
    }
    // The greeting is heard in more rooms than the sale: a greeting room that is not a tavern room
    // gets the first line and is then turned away.
    const bool serves = listed(c.tavern_rooms, s.current_room);
    if (serves || listed(c.greeting_rooms, s.current_room)) econ::says(g, "The Bartender says ", "'Here is what we have on tap:'", 13);
    if (!serves) {
        say(g, "You are not in the shop or tavern!");
        return handled(g);
    }
    for (const Drink& d : c.drinks) menu_line(g, d);
    g.con.put("Gold:", 14);
    g.con.say(msg_num(std::abs(static_cast<long long>(s.gold))), 10);
    if (s.faldor_following) {
        g.con.put("Faldor's Tab:", 11);
        g.con.say(msg_num(s.faldor_tab), 7);
    }
    // This comes before the key is read, so with faldor_following cleared he buys no round and the
    // tab is not collected during the rest of this visit. He lands in the room numbered one above
    // this one, and the tab itself stays as it was.
    if (s.faldor_tab > kTabLimit && s.object_here(obj::kFaldor)) {
        g.con.say("The bartender grabs Faldor and throws him out of the bar!", 12);
        s.object_location[obj::kFaldor] = wrap16(s.current_room + 1);
        s.faldor_following = 0;
    }
    prompt(g);
    // Reaching the prompt is enough to reset this count, whichever key follows.
    s.kills_this_run = 0;

    const int key = g.con.wait_key();
    int value = 0;
    const Drink* d = drink_for_key(key, value);
    echo_key(g, d, value);

    bool bought = false;
    // The table row marked tab pays Faldor's debt and is not a drink. A purse of 1000 against a
    // tab of 800 keeps 200 and clears the tab.
    if (d && d->tab) {
        if (s.faldor_tab <= s.gold) {
            s.gold -= s.faldor_tab;
            s.faldor_tab = 0;
            g.con.say(d->bought, 11);
            thanks(g);
            bought = true;
        } else {
            g.con.say("The Bartender frowns.", 12);
            g.con.say("'You don't have enough money!", 13);
            g.con.say("He takes the rest from you!", 7);
            // What he takes comes off the tab: gold is never taken for nothing.
            const int32_t taken = std::max<int32_t>(0, std::min<int32_t>(s.gold, s.faldor_tab));
            // The tab is larger than the purse here, so the whole purse goes, or nothing if gold
            // is below 0: 300 gold against a tab of 800 leaves 0 gold and a tab of 500. bought
            // stays false, so the visit goes on as an unpaid order.
            s.gold -= taken;
            s.faldor_tab = static_cast<int16_t>(s.faldor_tab - taken);
        }
    } else if (d && s.gold >= d->price) {
        apply_drink(g, *d);
        thanks(g);
        bought = true;
    }

    // Only a tab paid in full skips this block. Faldor's round follows a drink bought and an order
    // refused alike.
    if (!(bought && d->tab)) {
        // No sale leaves here, ahead of Faldor's round and the penalty at the end.
        if (!d && value == 0) {
            econ::says(g, "The Bartender says ", "'I see, that's how it is, huh?'", 13);
            return handled(g);
        }
        // The round goes on the tab and takes no gold now, but it can push the tab over the 1000
        // mark tested just below.
        if (faldor_with_us(s)) {
            g.con.say("Faldor purchases a Nirvana Trip, plus food and water.", 13);
            restore_faldor_hit_points(g);
            s.water_units = wrap16(s.water_units + 150);
            s.food_units = wrap16(s.food_units + 150);
            s.faldor_tab = wrap16(s.faldor_tab + kFaldorDrinkCost);
        }
        if (s.faldor_tab > kTabDemand && faldor_with_us(s)) {
            g.con.put("The bartender stops Faldor. ", 12);
            g.con.say("'Trying to overrun your tab, eh wiseguy?'", 13);
        }
        // A tab of 900 becomes 1230 with his round. A player with 2000 gold pays it at once and
        // keeps 770; one with 500 is put out together with Faldor. A purse from 1000 to 1229 meets
        // neither test, and the tab stands.
        if (s.faldor_following && s.faldor_tab >= kTabDemand && s.faldor_tab <= s.gold) {
            g.con.say("The bartender takes the tab from you!", 14);
            s.gold -= s.faldor_tab;
            s.faldor_tab = 0;
        } else if (s.faldor_following && s.faldor_tab >= kTabDemand && s.gold < kTabDemand) {
            g.con.say("'Neither of you can pay for this! Out of my bar, jokers!'", 12);
            // Both are moved to the same room so that Faldor stays beside the player. The room has
            // changed, so the flow returned is PresentRoom, and turn_handled is set by hand on
            // this path.
            s.current_room = wrap16(s.current_room + 1);
            s.object_location[obj::kFaldor] = s.current_room;
            s.turn_handled = 1;
            return Flow::PresentRoom;
        }
    }
    // Takes back whatever the drink added above the maximum.
    if (s.hit_points > s.max_hit_points) s.hit_points = s.max_hit_points;
    if (s.magic_points > s.max_magic_points) s.magic_points = s.max_magic_points;
    if (bought) return handled(g);

    // No credit: asking for what one cannot pay for costs every coin on hand, unless the
    // piggy bank shows the player good for it.
    if (s.piggy_bank >= kSavingsForCredit) {
        econ::says(g, "The bartender says ", "'Sorry, I cannot run a tab for you.'", 13);
        g.con.say("'My policy is simple: No credit allowed even if its good.'", 13);
    } else {
        say(g, "He frowns:'Trying to cheat me?'");
        say(g, "The bartender takes away all your money!");
        play_sound_event(g, "cheat.mp3");
        s.gold = 0;
    }
    return handled(g);
}

Flow drink_verb(Game& g) {
    GameState& s = g.s;
    if (s.faldor_addressed) {
        econ::says(g, "Faldor complains, ", "'But I lack agility," + s.character_name + "!'", 12);
        return handled(g);
    }
    const int n = s.matched_object;
    if (s.object_location[n] != loc::kCarried) {
        say(g, "You aren't carrying that to drink!");
        return handled(g);
    }
    // Holy water is tested before the drinks that heal and ends the turn in death, with hit points
    // set to 0 first.
    if (n == obj::kHolywater) {
        s.hit_points = 0;
        g.con.say("You mistakenly burn your stomach!", 12);
        s.turn_handled = 1;
        return Flow::Death;
    }
    // The bottle helps only when water supplies stand at exactly 0. Setting them to 1 means
    // another drink does nothing until they are back at 0. The bottle stays in hand with a new
    // description.
    if (n == obj::kBottle && s.water_units == 0) {
        s.water_units = 1;
        s.object_description[n] = "An empty bottle.";
        s.hit_points = s.max_hit_points;
        s.magic_points = s.max_magic_points;
        say(g, "You drink the water and feel better.");
    } else if (n == obj::kVial) {
        // The vial is used up, so its location and the carried count must change together. The
        // vinegar below keeps its place and can be drunk again.
        s.object_location[n] = kUsedUp;
        say(g, "You drink from the vial...your wounds are healed.");
        s.hit_points = s.max_hit_points;
        s.carried_count = wrap16(s.carried_count - 1);
    } else if (n == obj::kVinegar) {
        g.con.say("You drink from the vinegar...", 14);
        g.con.say("It has a funny taste, but ok.", 10);
        s.hit_points = s.max_hit_points;
        s.magic_points = s.max_magic_points;
    } else {
        say(g, "Nothing happens.");
    }
    return handled(g);
}

Flow well_water_line(Game& g) {
    GameState& s = g.s;
    if (s.current_room != kWell) return Flow::Next;
    // The draw runs from 1 to 5, so 1 and 2 kill: two chances in five.
    if (g.rng.draw(5) <= 2) {
        say(g, "You drink the water and die in horrible agony!");
        s.hit_points = 0;
        s.turn_handled = 1;
        return Flow::Death;
    }
    say(g, "You drink the water and feel better!");
    s.hit_points = s.max_hit_points;
    return handled(g);
}

}  // namespace ostrel
