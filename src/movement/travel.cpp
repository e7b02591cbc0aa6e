/*
 * Moves the player without the exit table, by magic, by flight or by touching something in a
 * particular room. Handlers tied to a room return Next elsewhere, so that the line can go on down
 * the chain. A refusal ends the command through handled(), while a journey writes current_room,
 * sets turn_handled and returns PresentRoom so that the new room is shown. Looking into the rock
 * is the exception: it borrows current_room for a view and presents the room itself.
 */
#include "movement/travel.h"

#include <array>

#include "common/numbers.h"
#include "game/game.h"
#include "world/objects.h"
#include "world/presentation.h"
#include "world/strings.h"

namespace ostrel {

namespace {

constexpr int kBalloonRoom = 7, kBalloonLanding = 173;
// The prompt in rock_line spells out this limit, so the two must change together.
constexpr int kRockRoom = 592, kRockFarthest = 826;
constexpr int kPortalRoom = 988;
constexpr int kFirstGuardedRoom = 2201;  // Mordimar lets no one teleport out of rooms before his
constexpr int kTeleportFee = 500, kTeleportLevel = 5;


// The level bound is exclusive: with above_level 3, level 3 is not offered the place and level 4
// is.
struct Destination {
    const char* place;
    int room;
    int above_level;  // offered when the level is above this
};
// A row's position is its menu number, the first being 1, so reordering the rows renumbers the
// choices. Level 4 sees numbers 1 to 4, level 7 sees all seven.
constexpr std::array<Destination, 7> kDestinations = {{
    {"First Town", 11, 0},
    {"Bottom of Waterfall", 187, 0},
    {"Second Town", 222, 3},
    {"Elf town", 149, 3},
    {"Third Town", 292, 6},
    {"Jungle", 79, 6},
    {"Purple Mountains.", 39, 6},
}};

// The range is tested first, so a number such as 0 or 8 never reaches the table. The menu and the
// check of the answer both use this, so a hidden place cannot be chosen by typing its number.
bool offered(const GameState& s, int choice) {
    return choice >= 1 && choice <= static_cast<int>(kDestinations.size()) &&
           s.level > kDestinations[static_cast<size_t>(choice - 1)].above_level;
}

// Reads lines until one is not empty; what is typed shows in colour 7.
// A typed answer in colour 7; Pegasus's menu passes over empty lines, the rock does not
// (an empty line is the value 0, which it refuses).
std::string read_answer(Game& g, bool skip_empty = true) {
    // The caller's colour is kept and put back, so text printed afterwards without a colour of its
    // own is not left in 7.
    const int old = g.con.fg();
    g.con.color(7);
    std::string line;
    do line = g.con.read_line();
    while (skip_empty && line.empty());
    g.con.color(old);
    return line;
}

}  // namespace

Flow teleport_line(Game& g) {
    GameState& s = g.s;
    // Both are needed, and either one missing gives the same text and costs nothing.
    if (s.level < kTeleportLevel || s.gold < kTeleportFee) {
        print_resource_text(g, 9991, 13);
        return handled(g);
    }
    if (s.current_room < kFirstGuardedRoom) {
        g.con.say("Mordimar has blocked off that area.", 12);
        return handled(g);
    }
    // Taken only after both refusals are past; the first check guarantees at least 500, so gold
    // cannot go negative.
    s.gold -= kTeleportFee;
    s.current_room = s.save_point_room;
    g.con.say("Teleporting to last save point...", 11);
    g.con.pause(880);
    s.turn_handled = 1;
    return Flow::PresentRoom;
}

// matched_object must already be a valid object number, since it indexes three tables before
// anything is tested.
Flow goto_verb(Game& g) {
    GameState& s = g.s;
    const int target = s.matched_object;
    const std::string& name = s.object_name[static_cast<size_t>(target)];
    const int16_t at = s.object_location[static_cast<size_t>(target)];
    // The target needs 10 hit points, a power of 1 and a location that is a real room. Something
    // carried has location 0 and fails the last test.
    const bool reachable = at != loc::kDead && s.object_hit_points[static_cast<size_t>(target)] >= 10 &&
                           s.object_power[static_cast<size_t>(target)] >= 1 && at >= 1 && at <= kMaxRoom;
    if (!reachable) {
        g.con.say("Alas, you cannot teleport to " + name + ".", 12);
        return handled(g);
    }
    g.con.say("Teleporting to " + name + "...", 10);
    s.current_room = at;
    g.con.pause(440);
    s.turn_handled = 1;
    return Flow::PresentRoom;
}

Flow pegasus_flight(Game& g) {
    GameState& s = g.s;
    Console& con = g.con;
    con.say("Pegasus can fly you to these destinations:", s.text_colour);
    for (size_t i = 0; i < kDestinations.size(); ++i) {
        if (!offered(s, static_cast<int>(i + 1))) continue;
        con.put("(", 11);
        con.put(std::to_string(i + 1), 7);
        con.put(")", 11);
        con.say(kDestinations[i].place, i == 0 ? s.text_colour : 7);
    }
    long choice = 0;
    // Repeats until the answer is a place offered at this level, so there is no way to cancel, and
    // the table lookup below always has a valid index.
    do {
        con.put("Enter selection:", s.text_colour);
        choice = line_number(read_answer(g)).whole;
    } while (!offered(s, static_cast<int>(choice)));
    const int16_t room = static_cast<int16_t>(kDestinations[static_cast<size_t>(choice - 1)].room);
    s.current_room = room;
    // Pegasus lands with the player but is no longer tame, so each flight needs a new taming.
    s.object_location[obj::kPegasus] = room;
    s.pegasus_tamed = 0;
    print_resource_text(g, 9644, s.text_colour);
    con.say("Plop! You and Pegasus land safely.", s.text_colour);
    con.say("You get off the horse and must 'tame pegasus' to do this again.", s.text_colour);
    s.turn_handled = 1;
    return Flow::PresentRoom;
}

Flow balloon_touch_line(Game& g) {
    GameState& s = g.s;
    if (s.current_room != kBalloonRoom) return Flow::Next;
    g.con.say("As you touch the balloon, you feel light as air!", 14);
    g.con.say("You are teleported somewhere...", 10);
    s.current_room = kBalloonLanding;
    s.turn_handled = 1;
    return Flow::PresentRoom;
}

Flow rock_line(Game& g) {
    GameState& s = g.s;
    if (s.current_room != kRockRoom) return Flow::Next;
    Console& con = g.con;
    con.say("The surface changes to glass and you look into it:", s.text_colour);
    con.newline();
    long room = 0;
    for (;;) {
        con.say("Pick a room to look at (1-826):", 14);
        // An empty line counts as 0, which fails the range test and brings the prompt back.
        room = line_number(read_answer(g, false)).whole;
        if (room >= 1 && room <= kRockFarthest) break;
        con.say("Selection was invalid.", 12);
    }
    con.say("You gaze into the rock...", 14);
    const int16_t viewed = static_cast<int16_t>(room);
    s.viewing_flag = 1;
    // The return room must be stored before current_room is overwritten, or the way back from the
    // view would be lost.
    s.viewing_return_room = s.current_room;
    s.current_room = viewed;
    // Presenting a room brings the followers into it; only the player's eyes went there,
    // so whatever the view moved into the distant room goes back to where it was.
    const auto before = s.object_location;
    // Called directly instead of returning PresentRoom, because the object locations have to be
    // repaired after the room is shown.
    Flow f = present_room(g);
    for (size_t n = 0; n < before.size(); ++n)
        if (s.object_location[n] == viewed && before[n] != viewed) s.object_location[n] = before[n];
    return f;
}

Flow portal_line(Game& g) {
    GameState& s = g.s;
    if (s.current_room != kPortalRoom) return Flow::Next;
    Console& con = g.con;
    con.put("Are you sure (y/n): ", 11);
    // Keys other than Y and N are ignored without a message. Lower case is folded first, so 'y'
    // (121) becomes 'Y' (89).
    for (;;) {
        int k = con.wait_key();
        if (k >= 'a' && k <= 'z') k -= 'a' - 'A';
        if (k == 'N') {
            con.say("No", 7);
            con.say("You wisely step out of the portal.", 10);
            return handled(g);
        }
        // Yes ends the command just as No does: current_room is not touched and the player stays
        // in 988.
        if (k == 'Y') {
            con.say("Yes", 7);
            con.say("This portal has been de-activated by Mordimar.", 12);
            return handled(g);
        }
    }
}

}  // namespace ostrel
