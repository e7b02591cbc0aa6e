/*
 * Shows the room in current_room on the console and updates the state that hangs on a room being
 * seen. present_room drives it in a fixed order: the room's text by its route, placements,
 * notices, loan, exits, companions, shop shelf and the listing of what lies there. Earlier steps
 * move objects and mark companions in companion_shown; the listing reads both, so it has to come
 * after them. look_command runs the same path with look_flag set, and the option commands at the
 * end flip the flags that label and listing test.
 */
#include "world/presentation.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>

#include "common/find_equal.h"
#include "common/numbers.h"
#include "game/game.h"
#include "shell/sound.h"
#include "world/builtin_rooms.h"
#include "world/objects.h"
#include "world/rooms.h"
#include "world/strings.h"

namespace ostrel {

namespace {

constexpr int kWrapWidth = 75;
constexpr uint16_t kLabelAttr = 335;
constexpr int kTorchBurnsOut = 200;  // rooms presented before a blazing torch goes out
using namespace obj;

// How a room's own text reaches the screen. The choice matters beyond the text: present_room gives
// the worn shroud's hit point for Plain and Wrapped, not for Resource.
enum class Route { Resource, Plain, Wrapped };

// Mode 2 sends more rooms through the wrap: room 500 is Plain in other modes and Wrapped in mode
// 2, and room 990 is Resource in other modes and Wrapped in mode 2. Room 998 lies inside the
// Resource range but is kept out of it in both branches.
Route text_route(int room, int mode) {
    if (mode == 2) {
        if (in(room, 997, 1499) && room != 998) return Route::Resource;
        if (in(room, 2201, 2599)) return Route::Plain;
        return Route::Wrapped;
    }
    if (in(room, 988, 1499) && room != 998) return Route::Resource;
    if (in(room, 2201, 2599) || in(room, 1, 987) || room == 998 || in(room, 5502, 5999))
        return Route::Plain;
    return Route::Wrapped;
}

void room_text(Game& g, Route route) {
    GameState& s = g.s;
    const int room = s.current_room;
    switch (route) {
    case Route::Resource:
        // The string table holds room texts only for the portal rooms and the Abbey's outer
        // chapels; under the other numbers of the range it has nothing, or another text
        // altogether (the command-phrase help under 1000..1006), so those rooms show their
        // own description instead of an empty line or the parser's help.
        if (in(room, 988, 996) || in(room, 1400, 1410))
            print_resource_text(g, room, s.text_colour);
        else
            g.con.say(s.room_description[room], s.text_colour);
        return;
    case Route::Plain:
        // A change of state, not output: each room shown by this route puts the orb in 2212,
        // whatever location it had before.
        s.object_location[kOrbOfTruth] = 2212;
        // The built-in text goes first; the stored description stands in when the call reports
        // that it printed none.
        if (!print_builtin_room_text(g, room)) g.con.say(s.room_description[room], s.text_colour);
        return;
    case Route::Wrapped:
        print_wrapped(g, s.room_description[room]);
        return;
    }
}

// A sentence printed in pieces: narration in the text colour, command words in colour 7.
void pieces(Game& g, std::initializer_list<std::pair<const char*, bool>> parts) {
    // The final piece goes through say, which ends the line, and the others through put. The list
    // must hold at least one piece, because the last one is read without a check.
    const auto* last = parts.end() - 1;
    for (const auto* p = parts.begin(); p != last; ++p) g.con.put(p->first, p->second ? 7 : g.s.text_colour);
    g.con.say(last->first, last->second ? 7 : g.s.text_colour);
}

// Runs before the notices and the listing, so an object moved here is already in its new place
// when the same room is listed.
void fixed_placements(GameState& s) {
    const int room = s.current_room;
    if ((room == 860 || room == 793) && s.object_location[180] != loc::kDead) s.object_location[180] = wrap16(room);
    // Comes after the line above and overrides it: with quest 19 running, showing room 860 still
    // leaves object 180 in 793.
    if (s.quest_number == 19) s.object_location[180] = 793;
    if (s.quest_number == 23) {
        s.object_location[166] = 1047;
        s.object_location[47] = 37;
    }
}

// The tests stand in the order their lines appear on screen, and one room may match several of
// them. Between the lines it also moves the bartender, the carny and the shopkeeper, burns the
// torch and takes the toll, so it is not a pure printing step and must run before the listing.
void room_notices(Game& g) {
    GameState& s = g.s;
    Console& c = g.con;
    const int room = s.current_room;
    const int tc = s.text_colour;

    if (room == 1 || room == 2201) {
        c.say("For extended help, type 'help me' at the prompt.", 14);
        pieces(g, {{"Type ", false}, {"list", true}, {" to see our menu. To play darts, type ", false},
                   {"play", true}, {".", false}});
    } else if (room == 10) {
        c.say("There is a bulletin board here.", tc);
    }
    if (room == 163) pieces(g, {{"Type ", false}, {"treasures", true}, {" to see what's stored here.", false}});
    if (room == 1 || room == 2201) pieces(g, {{"Type ", false}, {"help", true}, {" for a list of commands.", false}});
    if (room == 9) {
        if (s.level < 5)
            pieces(g, {{"You can ", false}, {"pray", true}, {" at the altar when hurt.", false}});
        else
            pieces(g, {{"You are too high a level to ", false}, {"pray", true}, {" at the altar.", false}});
    }
    if (room == 1) c.say("There is an odd machine sitting behind the counter.", tc);
    // The torch burns in the middle of the notices, so its message stands among them. A look
    // passes here too and costs a step like any other showing.
    burn_torch(g);
    if (room == 811)
        c.say("There is a circle drawn in the ground here.", 11);
    else if (room == 10)
        c.say("There is an ancient computer sitting here.", tc);
    if (room == 173) c.say("There is a button fashioned to the tree here.", 11);
    if (room == 161)
        pieces(g, {{"There are six levers here. You can ", false}, {"pull lever", true}, {" if you like.", false}});
    if (room == rooms::kSluice) {
        if (s.sluice_flag == 0) c.say("The sluice is currently closed.", tc);
        if (s.sluice_flag == 1) c.say("The sluice is currently open.", tc);
    }
    if (room == 706) c.say("There is a small water puddle here.", tc);
    // A living bartender goes home to 2201 first and is then moved to the tavern being shown.
    // Without the first step he would stay in the last tavern visited.
    if (s.object_location[kBartender] != loc::kDead) {
        s.object_location[kBartender] = 2201;
        if (rooms::is_tavern(room) && room != rooms::kBackTavern) s.object_location[kBartender] = wrap16(room);
    }
    if (s.object_location[kCarny] != loc::kDead) s.object_location[kCarny] = 821;
    if (room == 988) c.say("There is a large portal here (glowing yellow).", 14);
    if (room == 178 && s.spot_flag == 0) {
        c.say("There is an annoying spot here.", 11);
    } else if (room == 292) {
        c.say("If you have at least 25 coins, the Gatekeeper will allow you to pass.", tc);
        // The toll is taken as the room is shown and stops at zero: 40 coins become 15, and 10
        // become 0.
        s.gold = std::max<int32_t>(0, s.gold - 25);
    }
    if (room == 122)
        c.say("There is a word carved in the wall.", tc);
    else if (room == 9)
        pieces(g, {{"You can ", false}, {"learn", true}, {" a skill here or find out what ", false}, {"skills", true},
                   {" you already have.", false}});
    if (room == 1200) pieces(g, {{"To exit the Abbey, think like a bird and ", false}, {"fly south", true}, {".", false}});
    if (room == 860) {
        c.put("A sign reads: ", tc);
        c.say("'Quest 19: I will be in my room at home (in the cave).'", 11);
    }
    if (room == 2211) c.say("To toggle off \"[< More ]>\", enter 'no more' at the prompt.", 14);
    if (room == 2210 && s.kills > 50) c.say("There is a plaque on the wall bearing your name.", 11);
    // A living shopkeeper follows the player from shop to shop; during quest 20 he stays where he
    // is.
    if (rooms::is_shop(room) && s.object_location[kShopkeeper] != loc::kDead && s.quest_number != 20)
        s.object_location[kShopkeeper] = wrap16(room);
    // Unlike the earlier placement, this one does not test for kDead, which is how a dead
    // bartender stands again in a tavern other than the back one.
    if (rooms::is_tavern(room) && room != rooms::kBackTavern) s.object_location[kBartender] = wrap16(room);
    if (room == 3) c.say(kRecordSlateLine, tc);
    if (room == 232 && s.object_location[kBarbarian] == room)
        pieces(g, {{"You can ", false}, {"train", true}, {" here.", false}});
}

// A label fills the first eleven cells of the cursor's row.
void label(Game& g, std::string_view text) {
    if (g.s.verbose_mode != 0) return;
    const int row = g.con.screen().cursor_row();
    // Blanks go down first so that a shorter text still gets a bar of eleven cells. Both labels in
    // use are exactly eleven characters long and skip this.
    if (text.size() < 11) g.con.print_at(row, 1, std::string(11, ' '), kLabelAttr);
    g.con.print_at(row, 1, text, kLabelAttr);
    g.con.newline();
}

// Brings object n into the current room and marks it as shown, so that listing does not name it a
// second time. An n of 0 prints the line alone, as for the Hover, which is kept as a flag.
void companion_line(Game& g, int n, const char* line, int colour) {
    g.con.say(line, colour);
    if (n > 0) {
        g.s.object_location[n] = g.s.current_room;
        g.s.companion_shown[n] = 1;
    }
}

// The label is printed even when nobody is hired. Each companion has a flag of its own, and the
// order of the tests is the order on screen.
void companions(Game& g) {
    GameState& s = g.s;
    label(g, "< Friends >");
    if (s.wolf_hired) companion_line(g, kWolf, "The wolf is here, following close behind you.", 14);
    if (s.leopard_hired) companion_line(g, kLeopard, "The leopard rests nearby, awaiting food.", 10);
    if (s.faldor_following) {
        g.con.put("Faldor is here, wielding ", 11);
        // The lowest-numbered thing in Faldor's hands is named and the search stops there; with
        // none found the line ends in "nothing but air."
        std::string what = "nothing but air.";
        for (int n = obj::kFirstThing; n <= obj::kLastThing; ++n)
            if (s.object_location[n] == loc::kFaldorWielded) {
                what = "a " + s.object_name[n] + ".";
                break;
            }
        companion_line(g, kFaldor, what.c_str(), 11);
    }
    if (s.zombie_hired) companion_line(g, kZombie, "The Zombie is here, awaiting your orders.", 13);
    if (s.warrior_hired) companion_line(g, kWarrior, "A Great warrior stands at the ready.", 12);
    if (s.barbarian_hired) companion_line(g, kBarbarian, "There is a Great barbarian here.", 6);
    if (s.hover_owned) companion_line(g, 0, "The Hover is here, floating seemlessly.", 9);
}

void more_pause(Game& g, const char* parts[], const int colours[], int n) {
    for (int i = 0; i < n; ++i) g.con.put(parts[i], colours[i]);
    // The prompt has no line break yet, so it is presented before the wait for a key; the newline
    // afterwards gives the next item a fresh line.
    g.con.present();
    g.con.wait_key();
    g.con.newline();
}

// Marks each stock item with the shelf's room number but leaves its location at kShopStock. The
// pause follows every tenth name: 23 items pause after 10 and 20. It does not depend on
// no_more_flag.
void shop_listing(Game& g) {
    GameState& s = g.s;
    int shown = 0;
    for (int n = obj::kFirstThing; n <= obj::kLastThing; ++n) {
        if (s.object_location[n] != loc::kShopStock) continue;
        g.con.say(s.object_name[n], 7);
        s.shop_stock_mark[n] = rooms::kShopShelf;
        if (++shown % 10 == 0) {
            const char* parts[] = {"<More>"};
            const int colours[] = {14};
            more_pause(g, parts, colours, 1);
        }
    }
}

// Objects 1..500 that stand in `room`, in number order.  The listing walks them three
// times on every look; the places are searched once.
struct ObjectsHere {
    std::array<int16_t, 500> n;  // the first `count` are set: no look clears the rest
    int count = 0;
};

ObjectsHere objects_in(const GameState& s, int room) {
    ObjectsHere here;
    // The span starts at object 1, so an offset of 0 means object 1 and one is added to each hit.
    // Number order matters to listing, which walks the result backwards and stops at the first low
    // number.
    each_equal(std::span(s.object_location).subspan(1, 500), static_cast<int16_t>(room), [&](size_t at) {
        here.n[here.count++] = static_cast<int16_t>(at + 1);
        return false;
    });
    return here;
}

// Works from one snapshot of the room: first whether to print the label, then creatures and
// companions upwards, then items downwards. Nothing in between may move objects, or the snapshot
// would no longer match.
void listing(Game& g) {
    GameState& s = g.s;
    const int room = s.current_room;
    const int tc = s.text_colour;
    int count = 0;
    const ObjectsHere here = objects_in(s, room);
    const std::span<const int16_t> in_room(here.n.data(), static_cast<size_t>(here.count));

    bool anything = false;
    for (int n : in_room) anything = anything || (in(n, obj::kFirstThing, obj::kLastThing) && !is_companion(n));
    if (anything) label(g, "< Visible >");

    for (int n : in_room) {
        if (s.object_name[n].empty()) continue;
        // A colour of -1 means the object is not named in this pass. A companion gets 10 when
        // companions has not shown it, which includes a look, where that step is skipped.
        int colour = -1;
        if (n == kFunkydog)
            colour = 13;
        else if (is_companion(n))
            colour = s.companion_shown[n] == 0 ? 10 : -1;
        else if (s.creature(n))
            colour = 12;
        if (colour < 0) continue;
        g.con.say(s.object_name[n], colour);
        // These lines count towards the item pause as well: after three creatures, the sixth item
        // makes nine and brings the prompt.
        ++count;
    }
    // On a look, companions does not run, so the Hover is named here instead.
    if (s.look_flag && s.hover_owned) g.con.say("hover", 9);

    // Prints one item and pauses once more than eight lines have gone by since the last pause; the
    // count then starts again at zero. With no_more_flag set it prints straight on.
    auto print_item = [&](int n, int colour) {
        g.con.say(s.object_name[n], colour);
        ++count;
        if (s.no_more_flag == 0 && count > 8) {
            count = 0;
            const char* parts[] = {"<", "[", " More ", "]", ">"};
            const int colours[] = {12, 14, 10, 14, 12};
            more_pause(g, parts, colours, 5);
        }
    };
    // Highest number first. Entries 1 to 6 of object_name hold the directions that
    // print_exits_line prints, so the walk ends before them; that works because the snapshot is in
    // ascending order.
    for (auto it = in_room.rbegin(); it != in_room.rend() && *it >= 7; ++it) {
        const int n = *it;
        if (s.object_name[n].empty()) continue;
        const bool item = s.item_flag[n] == 1;
        // Objects 133 to 135 are named whatever their item flag says. Other items need hit points
        // or visibility from 1 to 9 for the text colour: with visibility 0, hit points of 5 give
        // the text colour, 0 gives colour 7, and 50 leaves the item unnamed.
        if (n >= 133 && n <= 135) {
            print_item(n, tc);
        } else if (item && !is_companion(n)) {
            if (in(s.object_hit_points[n], 1, 9))
                print_item(n, tc);
            else if (in(s.object_visibility[n], 1, 9))
                print_item(n, tc);
        }
        if (item && n != kFunkydog && s.object_hit_points[n] <= 0) print_item(n, 7);
    }
}

}  // namespace

void print_wrapped(Game& g, std::string_view text) {
    Console& c = g.con;
    const int tc = g.s.text_colour;
    c.locate(1, c.screen().cursor_row());
    // A short text is printed as it is, leading blanks included, and an empty one still gives an
    // empty line.
    if (text.size() <= static_cast<size_t>(kWrapWidth)) {
        c.say(text, tc);
        return;
    }
    for (;;) {
        size_t start = text.find_first_not_of(' ');
        // Nothing but blanks is left, so the text ends without an extra empty line.
        if (start == std::string_view::npos) return;
        text.remove_prefix(start);
        if (text.size() <= static_cast<size_t>(kWrapWidth)) {
            c.say(text, tc);
            return;
        }
        std::string_view chunk = text.substr(0, kWrapWidth);
        size_t cut = kWrapWidth;
        // The character after the 75th decides: a blank there means the line ends on a whole word.
        // Otherwise the cut goes back to the last blank, at 69 for example if a word runs from 70
        // to 78. The chunk starts with a non-blank, so the cut is at least 1 and the loop moves
        // on.
        if (text[kWrapWidth] != ' ') {
            size_t blank = chunk.rfind(' ');
            if (blank != std::string_view::npos) cut = blank;
        }
        c.say(text.substr(0, cut), tc);
        text.remove_prefix(cut);
    }
}

void print_exits_line(Game& g) {
    const GameState& s = g.s;
    Console& c = g.con;
    c.put("Exits: ", 7);
    c.put("<", 6);
    // The directions and their commas share a colour: one piece of text.
    std::string ways;
    bool printed = false;
    for (int d = 1; d <= 6; ++d) {
        // An exit of zero or less is no way out. A room without exits prints "Exits: <.>".
        if (s.exits[s.current_room][d] <= 0) continue;
        if (printed) ways += ',';
        ways += s.object_name[d];
        printed = true;
    }
    ways += '.';
    c.put(ways, 14);
    c.say(">", 6);
}

void burn_torch(Game& g) {
    GameState& s = g.s;
    if (s.torch_lit_flag == 0) return;
    s.torch_burn_counter = wrap16(s.torch_burn_counter + 1);
    // A counter of 199 becomes 200 here and the torch goes out. The counter goes back to zero
    // below, so the next torch burns its full time.
    if (s.torch_burn_counter < kTorchBurnsOut) return;
    g.con.say("Your torch has gone out!", s.text_colour);
    s.object_description[obj::kTorch] = "A torch.";
    s.torch_burn_counter = 0;
    s.torch_lit_flag = 0;
    s.torch_spent_flag = 1;
}

void starting_loan_check(Game& g) {
    GameState& s = g.s;
    // The gold is raised to the loan, not increased by it: 1000 coins with a loan of 6000 become
    // 6000. Either no experience or a level below 2 is enough, but the clock must still be at
    // zero.
    if (s.clock == 0 && s.starting_loan > s.gold && (s.experience == 0 || s.level < 2)) {
        g.con.say("Thor loans you money to start out.", 13);
        s.gold = s.starting_loan;
    }
}

Flow present_room(Game& g) {
    GameState& s = g.s;
    if (s.current_room < 0 || s.current_room > kMaxRoom) s.current_room = 0;  // never index outside the tables
    if (s.widescreen) g.con.set_widescreen(true);
    s.passport_warned_flag = 0;  // the passport may warn once in every room presented

    Route route = text_route(s.current_room, s.screen_reader_mode);
    room_text(g, route);
    // One hit point for each showing, up to the maximum; a value above the maximum comes down to
    // it. The sum is made in 64 bits so that the largest hit point value cannot overflow.
    if (route != Route::Resource && s.object_location[kShroud] == loc::kWorn)
        s.hit_points = static_cast<int32_t>(std::min<int64_t>(int64_t{s.hit_points} + 1, s.max_hit_points));

    fixed_placements(s);
    room_notices(g);
    starting_loan_check(g);
    print_exits_line(g);
    if (!s.look_flag) companions(g);
    if (s.current_room == rooms::kShopShelf) shop_listing(g);
    listing(g);
    // The marks last for one presentation. Left set, they would hide companions from a later look,
    // which lists them by name.
    std::fill(s.companion_shown.begin(), s.companion_shown.end(), 0);

    // The distant room has been shown in full by now, so the real room can come back. Returning
    // here keeps the sound and the bolt below for rooms the player is really in.
    if (s.viewing_flag) {
        s.viewing_flag = 0;
        s.current_room = s.viewing_return_room;
        return handled(g);
    }
    if (s.current_room == 11) play_sound_event(g, "loon.mp3");
    if (s.current_room == 2204 && !s.rusted_bolt_taken) g.con.say("A rusted bolt lies on the ground.", 14);
    return Flow::TurnStart;
}

// The flag is set just around the call, so the next ordinary showing has its companions again. The
// rest of present_room, from torch to toll, takes effect as on entering.
Flow look_command(Game& g) {
    g.s.look_flag = 1;
    Flow f = present_room(g);
    g.s.look_flag = 0;
    return f;
}

namespace {
Flow switch_answer(Game& g, const char* first, const char* second) {
    g.con.say(first, 13);
    g.con.say(second, 10);
    return handled(g);
}
}  // namespace

Flow no_more_command(Game& g) {
    // The flag and the remembered option run opposite ways: 1 here goes with "more" set to
    // "false".
    g.s.no_more_flag = 1;
    remember_option(g, "more", "false");
    return switch_answer(g, "THOR notes that the More pause is now off.",
                         "To turn it back on, type 'way more' at the prompt.");
}

Flow way_more_command(Game& g) {
    g.s.no_more_flag = 0;
    remember_option(g, "more", "true");
    return switch_answer(g, "THOR notes that the More pause is now on.",
                         "To turn it off, type 'no more' at the prompt.");
}

Flow no_verbose_command(Game& g) {
    // Despite its name, verbose_mode is 1 when the labels are hidden; label prints them at 0.
    g.s.verbose_mode = 1;
    remember_option(g, "verbose", "false");
    return switch_answer(g, "THOR notes that verbose mode is now off.",
                         "To turn back on, type 'yes verbose' at the prompt.");
}

Flow yes_verbose_command(Game& g) {
    g.s.verbose_mode = 0;
    remember_option(g, "verbose", "true");
    return switch_answer(g, "THOR notes that verbose mode is now on.",
                         "To turn it off, type 'no verbose' at the prompt.");
}

}  // namespace ostrel
