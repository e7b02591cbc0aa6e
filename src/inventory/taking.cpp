/*
 * Moves objects between the floor, the player's hands, the bag, the hover and Faldor by rewriting
 * their location codes. The single-object verbs work on the object number already matched in the
 * game state, while the line handlers walk ranges of numbers. Hands, bag and Faldor each have a
 * stored count beside the location codes, so a move into or out of them must change both or the
 * limits go wrong. The hover has no stored count and is tallied from the codes. A move is made
 * after its checks, so a refused object stays where it was.
 */
#include "inventory/taking.h"

#include <array>
#include <string>

#include "common/numbers.h"
#include "inventory/object_kinds.h"
#include "inventory/voice.h"
#include "world/objects.h"
#include "world/rooms.h"
#include "world/strings.h"

namespace ostrel {

using namespace inv;

namespace {

// Blocks single takes from the floor and "drop all". Objects coming out of the bag or off the
// hover are still allowed in these rooms, because take_verb returns from those branches before it
// asks.
bool off_limits(const GameState& s) { return s.current_room == 405 || s.current_room == 505; }

// The stricter of the two bag tests, used when a single object is taken out by the player or by
// Faldor: a bag riding on the hover does not count.
bool bag_in_reach(const GameState& s) { return s.carried(obj::kSmallBag) || s.object_here(obj::kSmallBag); }

// Where the bag can be for filling and emptying it: the hover counts as well.
bool bag_available(const GameState& s) { return bag_in_reach(s) || s.object_location[obj::kSmallBag] == loc::kHover; }

// Objects that never go in the bag, and what the player is told about them.
enum class BagRule { Fits, NotInside, TooBig, HoldOn };

// Numbers not listed fit by default, so a new object can go in the bag until it is added here.
// Both the single and the bulk put ask this function; the hover does not.
BagRule bag_rule(int n) {
    switch (n) {
        case 7: case 10: case 32:
            return BagRule::NotInside;
        case 14: case 16: case 17: case 19: case 22: case 25: case 26: case 29: case 30:
            return BagRule::TooBig;
        case 11: case 33: case 35: case 36:
            return BagRule::HoldOn;
        default:
            return BagRule::Fits;
    }
}

// Tests no limit and leaves the count of the place the object came from alone. Callers check
// kCarryLimit first, and lower bag_count themselves when the object was in the bag.
void take_into_hand(GameState& s, int n) {
    s.object_location[n] = loc::kCarried;
    s.carried_count = wrap16(s.carried_count + 1);
}

// "get all": visits the objects in its fixed order.
struct GetAll {
    Game& g;
    bool answered = false;                          // anything taken or refused
    std::array<bool, kMaxObject + 1> left_on_shelf{};  // refused in the shop-shelf room

    bool present(int n) const {
        const GameState& s = g.s;
        // This test comes first so that an object refused on the shelf stays skipped by the later
        // visits, even though its stock mark still says it is there.
        if (left_on_shelf[n]) return false;
        return s.object_location[n] == s.current_room ||
               (s.current_room == rooms::kShopShelf && s.shop_stock_mark[n] == rooms::kShopShelf);
    }

    // `refusal_colour` -1 prints "too heavy" in the text colour.
    void visit(int n, std::string_view name, int refusal_colour = -1) {
        GameState& s = g.s;
        if (!present(n)) return;
        // Set before the limit test, so a "too heavy" answer also counts and the closing "Nothing
        // here to get!" is held back.
        answered = true;
        if (s.carried_count < kCarryLimit) {
            take_into_hand(s, n);
            name_ok(g, name, false);
        } else {
            name_tag(g, name, "too heavy", refusal_colour < 0 ? s.text_colour : refusal_colour);
        }
    }
    void visit(int n, int refusal_colour = -1) { visit(n, g.s.object_name[n], refusal_colour); }
};

enum class Container { None, Bag, Hover, OutOfHover };

// The last word picks the container; where several words hide in it, the last one wins.
Container container_of(std::string_view last_word) {
    Container c = Container::None;
    // Tries every starting position, so a word inside another word matches and a later match
    // replaces an earlier one. "handbag" gives Bag at position 4; "hoverbag" gives Hover at 0,
    // then Bag at 5, and ends as Bag.
    for (size_t i = 0; i < last_word.size(); ++i) {
        std::string_view rest = last_word.substr(i);
        if (rest.starts_with("hover") || rest.starts_with("put")) c = Container::Hover;
        else if (rest.starts_with("get")) c = Container::OutOfHover;
        else if (rest.starts_with("bag")) c = Container::Bag;
    }
    return c;
}

Flow put_in_bag(Game& g, int n) {
    GameState& s = g.s;
    if (!bag_available(s)) {
        g.con.say("No bag on hand!", 12);
        return handled(g);
    }
    if (s.object_location[n] != loc::kCarried) {
        say(g, "You aren't carrying that to place in the bag!");
        return handled(g);
    }
    // Compass directions are objects 1 to 6. They are refused here even if their location code
    // says carried, which is why this test stands apart from the one above.
    if (n < 7) {
        say(g, "Sorry, no compass directions in the bag!");
        return handled(g);
    }
    if (s.bag_count > kBagLimit - 1) {
        say(g, "The bag is full (max: 8 items).");
        return handled(g);
    }
    switch (bag_rule(n)) {
        case BagRule::NotInside:
            say(g, "Sorry, but you can't put the " + s.object_name[n] + " in the bag.");
            return handled(g);
        case BagRule::TooBig:
            say(g, "The " + s.object_name[n] + " won't fit.");
            return handled(g);
        case BagRule::HoldOn:
            say(g, "You might want to hold onto that!");
            return handled(g);
        case BagRule::Fits:
            break;
    }
    // The three writes belong together: the object leaves the hands, so one count falls as the
    // other rises, and the location code agrees with both.
    s.object_location[n] = loc::kInBag;
    s.carried_count = wrap16(s.carried_count - 1);
    s.bag_count = wrap16(s.bag_count + 1);
    say(g, "Ok.");
    return handled(g);
}

Flow use_hover(Game& g, int n, Container c) {
    GameState& s = g.s;
    if (!s.hover_owned) {
        say(g, "You don't have the hover!");
        return handled(g);
    }
    g.con.say("The hover shimmers into view...", 7);
    if (c == Container::OutOfHover) {
        // Things come off the hover with the get command.
        say(g, "It's not in the hover!");
        return handled(g);
    }
    // The compass directions are never on hand, whatever their location code says.
    if (s.object_location[n] != loc::kCarried || n < 7) {
        say(g, "You aren't carrying that!");
        return handled(g);
    }
    // The load is counted afresh from the location codes, so the move below lowers only
    // carried_count and has no hover counter to raise.
    if (hover_count(s) >= kHoverLimit) {
        g.con.say("The hover is full (max items: 18).", 11);
        return handled(g);
    }
    s.carried_count = wrap16(s.carried_count - 1);
    s.object_location[n] = loc::kHover;
    say(g, "Ok.");
    return handled(g);
}

// Wielded and worn pieces have their own location codes, so they are reported and left in place.
// Refusals skip to the next object instead of ending the loop, and each object left behind gets
// its own reason.
Flow put_all_in_bag(Game& g) {
    GameState& s = g.s;
    for (int n = obj::kFirstThing; n <= obj::kLastThing; ++n) {
        const std::string& name = s.object_name[n];
        int16_t at = s.object_location[n];
        if (at == loc::kWielded) {
            name_tag(g, name, "unwield first...", 12);
            continue;
        }
        if (at == loc::kWorn) {
            name_tag(g, name, "remove first...", 12);
            continue;
        }
        if (at != loc::kCarried) continue;
        switch (bag_rule(n)) {
            case BagRule::NotInside: name_tag(g, name, "can't place inside!", 13); continue;
            case BagRule::TooBig: name_tag(g, name, "too big", 12); continue;
            case BagRule::HoldOn: name_tag(g, name, "hold onto this!", 11); continue;
            case BagRule::Fits: break;
        }
        // Tested after bag_rule, so an object that could never go in hears that reason rather than
        // "bag is full". The count rises inside the loop, so the bag can fill partway through the
        // pass.
        if (s.bag_count > kBagLimit - 1) {
            name_tag(g, name, "bag is full (max: 8 items)", 12);
            continue;
        }
        name_ok(g, name, false);
        s.object_location[n] = loc::kInBag;
        s.carried_count = wrap16(s.carried_count - 1);
        s.bag_count = wrap16(s.bag_count + 1);
    }
    // Appears only when nothing went in and the bag held nothing before. With objects already
    // inside, a pass that moves nothing ends without this line.
    if (s.bag_count == 0) say(g, "The bag is empty!");
    return handled(g);
}

Flow get_all_from_bag(Game& g) {
    GameState& s = g.s;
    for (int n = obj::kFirstThing; n <= obj::kLastThing; ++n) {
        if (s.object_location[n] != loc::kInBag) continue;
        // Full hands do not stop the loop: each remaining object is named as too heavy and stays
        // in the bag, with bag_count untouched.
        if (s.carried_count > kCarryLimit - 1) {
            name_tag(g, s.object_name[n], "too heavy", 12);
            continue;
        }
        name_ok(g, s.object_name[n], false);
        take_into_hand(s, n);
        s.bag_count = wrap16(s.bag_count - 1);
    }
    return handled(g);
}

Flow drop_all(Game& g) {
    GameState& s = g.s;
    if (off_limits(s)) {
        say(g, "This room is off limits.");
        return handled(g);
    }
    bool any = false;
    for (int n = obj::kFirstThing; n <= obj::kLastThing; ++n) {
        // Only the plain carried code matches, so wielded and worn pieces stay on the player and
        // are not mentioned.
        if (s.object_location[n] != loc::kCarried) continue;
        s.object_location[n] = s.current_room;
        s.carried_count = wrap16(s.carried_count - 1);
        name_tag(g, s.object_name[n], "dropped", 12);
        any = true;
    }
    if (!any) say(g, "You aren't carrying anything to drop!");
    return handled(g);
}

void faldor_ok(Game& g) { faldor(g, "Faldor says, ", "'Ok.'"); }

// The order of the branches decides the answer. Faldor's own limit is tested before the bag, so a
// full load is reported even when the bag is out of reach. Objects in the bag skip the takeable
// and off-limits tests, which apply to the floor only. Things on the hover, or known to be in the
// shop by their stock mark alone, count as not here.
Flow faldor_take(Game& g, int n) {
    GameState& s = g.s;
    const int16_t at = s.object_location[n];
    const std::string& name = s.object_name[n];
    if (at != s.current_room && at != loc::kInBag) {
        faldor(g, "Faldor says, ", to_player(g, "'But the " + name + " isn't here,", "!'"));
    } else if (at == loc::kFaldorCarried) {
        faldor(g, "Faldor complains, ", to_player(g, "'But I'm already carrying that,", "!'"));
    } else if (s.faldor_carried_count > kFaldorLimit - 1) {
        say(g, "Faldor tried to pick up the " + name + " but is carrying too much.");
    } else if (at == loc::kInBag && !bag_in_reach(s)) {
        g.con.say("No bag on hand!", 12);
    } else if (at == loc::kInBag) {
        s.object_location[n] = loc::kFaldorCarried;
        s.faldor_carried_count = wrap16(s.faldor_carried_count + 1);
        s.bag_count = wrap16(s.bag_count - 1);
        say(g, "Faldor takes the " + name + " from inside his bag.");
        faldor_ok(g);
    } else if (!is_takeable(n)) {
        say(g, "Faldor smirks.");
        g.con.say(to_player(g, "'I can't take that, silly ", "!'"), 12);
    } else if (n == obj::kBulletinBoard) {
        say(g, "The bulletin board cannot be taken.");
    } else if (off_limits(s)) {
        g.con.put("A voice booms out: ", 12);
        g.con.say("'This room is off limits!'", 7);
    } else {
        s.object_location[n] = loc::kFaldorCarried;
        s.faldor_carried_count = wrap16(s.faldor_carried_count + 1);
        say(g, "Faldor takes the " + name + ".");
        faldor_ok(g);
    }
    return handled(g);
}

Flow faldor_drop(Game& g, int n) {
    GameState& s = g.s;
    const int16_t at = s.object_location[n];
    if (at == loc::kWieldedCursed) {
        say(g, "Your weapon is CURSED and cannot be dropped!");
    } else if (at != loc::kFaldorCarried) {
        faldor(g, "Faldor complains, ", to_player(g, "'But I'm not carrying that,", "!'"));
    } else {
        s.object_location[n] = s.current_room;
        s.faldor_carried_count = wrap16(s.faldor_carried_count - 1);
        say(g, "Faldor drops the " + s.object_name[n] + ".");
        faldor_ok(g);
    }
    return handled(g);
}

}  // namespace

// Covers every valid object number, not just the range the bulk commands use. It reads the codes
// on each call, so code that moves an object to or from the hover has nothing else to keep in
// step.
int hover_count(const GameState& s) {
    int c = 0;
    for (int n = 1; n <= kMaxObject; ++n)
        if (s.object_location[n] == loc::kHover) ++c;
    return c;
}

Flow take_verb(Game& g) {
    GameState& s = g.s;
    const int n = s.matched_object;
    // Must come before the table lookups below, since the matched number is used directly as an
    // index.
    if (!valid_object(n)) {
        say(g, "That isn't here.");
        return handled(g);
    }
    const int16_t at = s.object_location[n];
    // The floppy is always taken for the player, whoever is asked.
    const bool floppy_for_player = n == obj::kFloppy && at == s.current_room && s.carried_count < kCarryLimit;
    // The floppy test includes the player's limit. With full hands it is false, so a command to
    // Faldor falls to him after all, and a command to the player meets the normal refusals below.
    if (s.faldor_addressed && !floppy_for_player) return faldor_take(g, n);
    if (s.current_room == rooms::kThors) {
        // Each get of a valid object by the player counts here, even one that would fail further
        // down. A count of 3 becomes 4 and the get goes on; 4 becomes 5 and the player is moved
        // out with nothing taken. The count stops at 5, so while it stands there another get in
        // this room ends the same way.
        if (s.thor_chances < 5) s.thor_chances = wrap16(s.thor_chances + 1);
        if (s.thor_chances >= 5) {
            g.con.say("THOR says: 'I've given you five chances. That's enough...'", 13);
            s.current_room = rooms::kThorsExit;
            s.turn_handled = 1;
            return Flow::PresentRoom;
        }
    }
    // In the shop-shelf room an object may be present through its stock mark while its location
    // code says something else. Numbers above kShopStockMax are not looked up as stock.
    const bool on_shelf = s.current_room == rooms::kShopShelf && n <= kShopStockMax && s.shop_stock_mark[n] == rooms::kShopShelf;
    if (at != s.current_room && at != loc::kInBag && at != loc::kHover && !on_shelf) {
        say(g, "That isn't here.");
        return handled(g);
    }
    if (floppy_for_player) {
        take_into_hand(s, n);
        put(g, "floppy:");
        g.con.put("Ok", 14);
        say(g, ".");
        return handled(g);
    }
    if (at == loc::kCarried) {
        say(g, "You're already carrying that!");
        return handled(g);
    }
    // Applies to the bag and the hover too, since taking from either puts the object in the hands
    // and needs a free place there.
    if (s.carried_count > kCarryLimit - 1) {
        say(g, "You can't carry more.");
        return handled(g);
    }
    if (at == loc::kInBag && !bag_in_reach(s)) {
        g.con.say("No bag on hand!", 12);
        return handled(g);
    }
    // Both container branches return before the takeable, bulletin board and off-limits tests,
    // which therefore concern only things on the floor or the shelf. The bag has a stored count to
    // lower; the hover has none.
    if (at == loc::kInBag) {
        take_into_hand(s, n);
        s.bag_count = wrap16(s.bag_count - 1);
        name_ok(g, s.object_name[n], true);
        return handled(g);
    }
    if (at == loc::kHover) {
        take_into_hand(s, n);
        name_ok(g, s.object_name[n], true);
        return handled(g);
    }
    if (!is_takeable(n)) {
        say(g, "You can't take that!");
        return handled(g);
    }
    if (n == obj::kBulletinBoard && at == s.current_room) {
        say(g, "The bulletin board cannot be taken.");
        return handled(g);
    }
    if (off_limits(s)) {
        g.con.put("A voice booms out: ", 12);
        g.con.say("'This room is off limits!'", 7);
        return handled(g);
    }
    name_ok(g, s.object_name[n], true);
    take_into_hand(s, n);
    return handled(g);
}

Flow drop_verb(Game& g) {
    GameState& s = g.s;
    const int n = s.matched_object;
    // The compass directions are never on hand, whatever their location code says.
    if (!valid_object(n) || n < 7) {
        say(g, "You're not carrying that!");
        return handled(g);
    }
    if (s.faldor_addressed) return faldor_drop(g, n);
    const int16_t at = s.object_location[n];
    if (at == loc::kWieldedCursed) {
        say(g, "Your weapon is CURSED and cannot be dropped!");
        return handled(g);
    }
    // Handled before the hammer and swallowing steps, so a dropped floppy stays in the room and
    // cannot be swallowed.
    if (n == obj::kFloppy) {
        if (s.carried(n)) {
            s.object_location[n] = s.current_room;
            s.carried_count = wrap16(s.carried_count - 1);
        } else {
            say(g, "You aren't carrying that to drop!");
        }
        return handled(g);
    }
    if (at != loc::kCarried) {
        say(g, "You're not carrying that!");
        return handled(g);
    }
    if (n == obj::kHammer) {  // handed out by a room script; it never leaves the hand
        say(g, "The " + s.object_name[n] + " refuses to leave your hand!");
        return handled(g);
    }
    s.object_location[n] = s.current_room;
    s.carried_count = wrap16(s.carried_count - 1);
    name_tag(g, s.object_name[n], "dropped", 12);
    // The room test comes first, so a random number is drawn only in the swallowing room and drops
    // elsewhere do not advance the generator. The hand count is already lowered by now, so being
    // swallowed changes just the location code, from this room to shop stock.
    if (s.current_room == rooms::kSwallowing && g.rng.draw(10) > 6) {
        g.con.say("As you drop the item, the ground opens up and swallows it whole!", 13);
        s.object_location[n] = loc::kShopStock;
    }
    return handled(g);
}

// The container is settled before the object, so an unrecognised one gets "What?" whatever was
// named. Both hover cases go to use_hover, which answers the "get" form itself.
Flow put_verb(Game& g) {
    GameState& s = g.s;
    const Container c = container_of(s.command_line);
    if (c == Container::None) {
        say(g, "What?");
        return handled(g);
    }
    const int n = s.matched_object;
    if (!valid_object(n)) {
        say(g, "You aren't carrying that!");
        return handled(g);
    }
    if (c == Container::Bag) return put_in_bag(g, n);
    return use_hover(g, n, c);
}

Flow get_all_line(Game& g) {
    GameState& s = g.s;
    // Bulk taking never touches thor_chances, so without this refusal it would get round the count
    // that take_verb keeps in this room.
    if (s.current_room == rooms::kThors) {
        g.con.say("THOR forbids it. Use normal get command.", 13);
        return handled(g);
    }
    // The visits follow a fixed list and do not ask is_takeable, so a new object is picked up by
    // "get all" only if its number falls in one of these ranges. The order of the visits is the
    // order of the printed lines, and when few places are left it also decides which objects are
    // taken.
    GetAll ga{g};
    for (int n = 7; n <= 36; ++n) ga.visit(n);
    for (int n = 182; n <= 187; ++n) ga.visit(n);
    ga.visit(189, "icecube");
    for (int n = 194; n <= 219; ++n) ga.visit(n);
    ga.visit(obj::kSoulblade, "Soulblade", 12);
    // These refusals must run before the visits further down, which cover the map and the 133 and
    // 157 ranges. The left_on_shelf marks make those visits pass over the refused objects.
    // Anything visited above, and object 60 below, can still be taken from the shelf.
    if (s.current_room == rooms::kShopShelf) {
        auto refuse = [&](int n) {
            if (s.shop_stock_mark[n] != rooms::kShopShelf) return;
            g.con.say("You cannot get all with " + s.object_name[n] + " here.", 11);
            ga.left_on_shelf[n] = true;
            ga.answered = true;
        };
        refuse(58);
        refuse(obj::kMap);
        for (int n = 133; n <= 150; ++n) refuse(n);
        for (int n = 157; n <= 171; ++n) refuse(n);
    }
    ga.visit(60, "slingshot");
    // Objects 58 and 143 share one line, so it is printed once even when both are here. The loop
    // below leaves 143 out for that reason.
    if (s.object_here(58) || s.object_here(143)) {
        name_tag(g, "monster", "too heavy", 12);
        ga.answered = true;
    }
    ga.visit(obj::kMap);
    for (int n = 133; n <= 150; ++n)
        if (n != 143 && n != obj::kFunkydog) ga.visit(n, 12);
    for (int n = 157; n <= 171; ++n) ga.visit(n, 12);
    ga.visit(obj::kFloppy);
    // Reached without an answer only when no visited object was present, so full hands get the
    // first text here just in that case. Otherwise each object has already been reported as too
    // heavy.
    if (!ga.answered) say(g, s.carried_count > kCarryLimit - 1 ? "You are carrying too much!" : "Nothing here to get!");
    return handled(g);
}

Flow drop_all_line(Game& g) { return drop_all(g); }

Flow put_all_in_bag_line(Game& g) {
    // Uses the wider bag test, so the bulk commands also work while the bag rides on the hover.
    if (!bag_available(g.s)) {
        say(g, "The bag isn't on hand!");
        return handled(g);
    }
    return put_all_in_bag(g);
}

Flow get_all_from_bag_line(Game& g) {
    if (!bag_available(g.s)) {
        say(g, "The bag isn't on hand!");
        return handled(g);
    }
    return get_all_from_bag(g);
}

Flow take_refusal_line(Game& g) {
    print_resource_text(g, 30005, 13);
    return handled(g);
}

Flow put_bag_line(Game& g) {
    say(g, "Put Bag where?");
    return handled(g);
}

// Once the hover is owned, "use hover" goes on to the use rows further down.
Flow call_hover_line(Game& g) {
    GameState& s = g.s;
    if (s.hover_owned) return Flow::Next;
    // Opens the rest of the hover commands: use_hover and examine_hover_line refuse until this is
    // set.
    s.hover_owned = 1;
    print_resource_text(g, 30010, 14);
    print_resource_text(g, 30011, 7);
    print_resource_text(g, 30012, 7);
    say(g, "The hover is now following you.");
    return handled(g);
}

// Moves no objects, whether or not the hover is owned; use_hover loads it one object at a time.
Flow put_all_in_hover_line(Game& g) {
    print_resource_text(g, 30025, 13);
    return handled(g);
}

Flow examine_hover_line(Game& g) {
    GameState& s = g.s;
    if (!s.hover_owned) {
        say(g, "You don't have the hover!");
        return handled(g);
    }
    print_resource_text(g, 33864, 11);
    say(g, "The hover is carrying:");
    bool any = false;
    // Walks the same range as hover_count, so the listing shows exactly the objects that count
    // towards the limit.
    for (int n = 1; n <= kMaxObject; ++n) {
        if (s.object_location[n] != loc::kHover) continue;
        g.con.say("  " + s.object_name[n], 7);
        any = true;
    }
    if (!any) say(g, "Nothing!");
    return handled(g);
}

}  // namespace ostrel
