/*
 * Tests a loaded world for soundness and returns one sentence per fault, going on after each so
 * that a single run shows them all. check_world passes over the rooms with their exits, then over
 * the objects, and last searches outward from the start rooms to see which places can be reached.
 * The caller's facts supply the permitted exceptions, and the small helpers at the top interpret
 * location codes and directions. Apart from this, the end of the file lists the ids of printed
 * texts and picks out those that have none.
 */
#include "validate/world_check.h"

#include <deque>

#include "world/strings.h"

namespace ostrel::validate {
namespace {

// Accepts a room number, one of the named codes, or a carrier code. It judges the number alone:
// whether the room is described or the carrier exists is left to check_world.
bool legal_location(int code) {
    if (code >= 1 && code <= kMaxRoom) return true;
    switch (code) {
    case loc::kCarried: case loc::kWielded: case loc::kWieldedCursed: case loc::kWorn: case loc::kWornRusted:
    case loc::kInBag: case loc::kFaldorCarried: case loc::kFaldorWielded: case loc::kFaldorWorn: case loc::kHover:
    case loc::kNoFreePlace: case loc::kOutOfPlay: case loc::kDead: case loc::kShopStock: case loc::kGone:
    case loc::kFaldorInHouse:
        return true;
    default:
        break;
    }
    // The lower bounds are strict because carrier numbers start at 1: 1050 stands for carrier 50,
    // and so does 2050.
    return (code > 1000 && code <= 1000 + kMaxObject) || (code > 2000 && code <= 2000 + kMaxObject);
}

// Directions come in pairs, 1 with 2, 3 with 4, 5 with 6. Pass only 1 to 6, as any other number
// falls through to 5.
constexpr int reverse(int d) { return d == 1 ? 2 : d == 2 ? 1 : d == 3 ? 4 : d == 4 ? 3 : d == 5 ? 6 : 5; }

const char* dir_name(int d) {
    // The empty first entry lets directions 1 to 6 index the table directly.
    static const char* names[] = {"", "north", "south", "east", "west", "up", "down"};
    return names[d];
}

// A creature is what can be fought: no item, with hit points of its own.
bool is_creature(const GameState& s, int n) {
    // Numbers outside 37..193 fail whatever their points are, so carried_by_creature tests the
    // later creatures separately.
    return s.object_hit_points[n] > 0 && s.object_power[n] > 0 && (n >= 37 && n <= 193);
}

// Where a number holds no room, a thing there is carried: 1000 + n (2000 + n for 212..218)
// is what creature n holds, to drop when it dies.
bool carried_by_creature(const GameState& s, int object, int code) {
    // The object's own number picks the base: object 100 at 1050 and object 214 at 2050 both have
    // carrier 50. The result can be negative or far too large, so the range test below must come
    // before the carrier indexes an array.
    const int carrier = code - (object >= 212 && object <= 218 ? loc::kCarrierBase2 : loc::kCarrierBase);
    // Only a creature's death drops what it holds; an item's hit points are its armour.
    return carrier >= 7 && carrier <= kMaxObject && !s.object_name[carrier].empty() &&
           (is_creature(s, carrier) || (carrier >= kFirstLateCreature && s.object_hit_points[carrier] > 0));
}

}  // namespace

// Rooms between these ranges owe no description by themselves, but check_world still reports an
// ordinary exit that leads into one without text.
bool described_range(int room) {
    return (room >= 1 && room <= 5501) || (room >= 6000 && room <= 6006) || (room >= 7000 && room <= 7231);
}

// An empty result means a sound world. The start rooms and must_reach index `seen` without a range
// test, so they must lie within 0..kMaxRoom.
std::vector<std::string> check_world(const GameState& s, const WorldFacts& facts) {
    std::vector<std::string> out;
    const auto room = [](int r) { return "room " + std::to_string(r); };

    for (int r = 1; r <= kMaxRoom; ++r) {
        // A number listed in no_rooms is excused from a description only; its exits are still
        // checked below.
        if (described_range(r) && !facts.no_rooms.count(r)) {
            const std::string_view d = s.room_description[r];
            if (d.empty()) out.push_back(room(r) + " has no description");
            else if (d == "Room " + std::to_string(r)) out.push_back(room(r) + " has a placeholder description");
        }
        for (int d = 1; d <= 6; ++d) {
            const int to = s.exits[r][d];
            if (to == 0) continue;
            // Must come before `to` is used as an index; the continue keeps a bad number away from
            // the lookups that follow.
            if (to < 0 || to > kMaxRoom) {
                out.push_back(room(r) + ": exit " + dir_name(d) + " leads to " + std::to_string(to) +
                              ", which is no room");
                continue;
            }
            // For a handover room neither a description nor a way back is asked.
            if (facts.handover_rooms.count(to)) continue;
            if (s.room_description[to].empty()) {
                out.push_back(room(r) + ": exit " + dir_name(d) + " leads to " + room(to) +
                              ", which has no description");
                // One fault per exit is enough, so the way back is not tested as well.
                continue;
            }
            // If direction 1 of room 10 leads to 11, then direction 2 of room 11 must lead to 10.
            // The exception is keyed by room and direction, so it excuses that one exit and not
            // the whole room.
            if (!facts.one_way.count({r, d}) && s.exits[to][reverse(d)] != r)
                out.push_back(room(r) + ": exit " + dir_name(d) + " to " + room(to) + " has no way back");
        }
    }

    for (int n = 7; n <= 500; ++n) {
        if (s.object_name[n].empty()) continue;
        // The message below may subtract kCarrierBase directly: is_creature admits only 37..193,
        // and the second base belongs to objects 212..218.
        const int code = s.object_location[n];
        // 1000 + n is a room number and also "carried by creature n": a creature standing
        // there is dropped as the other's loot when that one dies ("You find ... on it!").
        if (is_creature(s, n) && code > loc::kCarrierBase && carried_by_creature(s, n, code))
            out.push_back("object " + std::to_string(n) + " (" + s.object_name[n] + ") stands at " +
                          std::to_string(code) + ", which also means carried by " +
                          s.object_name[code - loc::kCarrierBase] + ": it would drop when that one dies");
        // An illegal code is reported once and skips the room test. In that test, a number from
        // no_rooms is accepted when it can be read as a living carrier's load, since the object
        // then lies in no room.
        if (!legal_location(code))
            out.push_back("object " + std::to_string(n) + " (" + s.object_name[n] + ") lies at " +
                          std::to_string(code) + ", which is no location");
        // 995, 997 and 999 are codes for things out of play or in the shops' stock, not rooms
        // anyone walks into: they need no description (998 is both, and is a room).
        else if (code >= 1 && code <= kMaxRoom && code != loc::kNoFreePlace && code != loc::kOutOfPlay &&
                 code != loc::kShopStock && s.room_description[code].empty() && !facts.handover_rooms.count(code) &&
                 !(facts.no_rooms.count(code) && carried_by_creature(s, n, code)))
            out.push_back("object " + std::to_string(n) + " (" + s.object_name[n] + ") lies in " + room(code) +
                          ", which has no description");
    }

    // Reachability from the start region over exits and the passages commands open.
    std::vector<std::vector<int>> extra(kMaxRoom + 1);
    // Ends outside the room range are dropped, as `from` indexes the table. A passage counts from
    // `from` to `to` only; the way back needs an entry of its own.
    for (const Passage& p : facts.passages)
        if (p.from >= 1 && p.from <= kMaxRoom && p.to >= 1 && p.to <= kMaxRoom) extra[p.from].push_back(p.to);
    std::vector<char> seen(kMaxRoom + 1, 0);
    std::deque<int> queue;
    // All start rooms are queued at once, so being reachable from any one of them is enough.
    for (int r = facts.start_first; r <= facts.start_last; ++r) {
        seen[r] = 1;
        queue.push_back(r);
    }
    while (!queue.empty()) {
        const int r = queue.front();
        queue.pop_front();
        // Rooms are marked when they are queued, so loops in the map end and no room is queued
        // twice. A missing exit, 0, fails the range test. A handover room counts as reached but is
        // not queued, so nothing is reached through it.
        auto visit = [&](int to) {
            if (to >= 1 && to <= kMaxRoom && !seen[to]) {
                seen[to] = 1;
                if (!facts.handover_rooms.count(to)) queue.push_back(to);
            }
        };
        for (int d = 1; d <= 6; ++d) visit(s.exits[r][d]);
        for (int to : extra[r]) visit(to);
    }
    for (int r : facts.must_reach)
        if (!seen[r]) out.push_back(room(r) + " cannot be reached from the start region");
    return out;
}

// Keeps the order of `ids`, and an id given twice is reported twice.
std::vector<int> missing_texts(const std::vector<int>& ids) {
    std::vector<int> out;
    for (int id : ids)
        if (resource_text(id).empty()) out.push_back(id);
    return out;
}

const std::vector<int>& printed_text_ids() {
    // Expanded on the first call and kept for the rest of the program, so the returned reference
    // stays valid.
    static const std::vector<int> ids = [] {
        // Both ends are included: {22, 24} gives 22, 23 and 24, and {65, 65} gives 65 alone.
        // Ranges must not overlap, or missing_texts would name the shared ids twice.
        const std::pair<int, int> ranges[] = {
            {1, 16}, {22, 24}, {26, 27}, {29, 47}, {49, 53}, {56, 57}, {59, 63}, {65, 65}, {67, 67}, {69, 75},
            {77, 83}, {869, 869}, {877, 877}, {987, 996}, {1000, 1006}, {1010, 1010}, {1111, 1111},
            {1400, 1410}, {1600, 1602}, {1700, 1700}, {1750, 1750}, {1760, 1763}, {1777, 1779}, {1781, 1781},
            {1896, 1906}, {2000, 2006}, {2222, 2223}, {2240, 2240}, {4000, 4000}, {4444, 4463}, {4494, 4499},
            {4999, 5015}, {5976, 5976}, {6000, 6000}, {6449, 6449}, {6464, 6464}, {6500, 6502}, {6565, 6565},
            {6600, 6601}, {6700, 6701}, {6800, 6800}, {7676, 7676}, {7777, 7777}, {7888, 7888}, {7951, 7951},
            {7999, 8013}, {8031, 8038}, {8042, 8054}, {8100, 8100}, {8500, 8500}, {8600, 8600}, {8610, 8610},
            {8620, 8620}, {8700, 8700}, {8800, 8805}, {8878, 8878}, {8888, 8888}, {8898, 8898}, {8900, 8917},
            {8943, 8947}, {8949, 8950}, {8981, 8981}, {8990, 8990}, {8995, 8997}, {9100, 9108}, {9200, 9200},
            {9250, 9253}, {9300, 9300}, {9400, 9414}, {9500, 9516}, {9550, 9551}, {9644, 9644}, {9900, 9900},
            {9910, 9911}, {9920, 9920}, {9950, 9950}, {9988, 9988}, {9990, 10001}, {11111, 11112},
            {12000, 12005}, {12241, 12249}, {14464, 14466}, {15000, 15021}, {16464, 16464}, {20000, 20005},
            {22000, 22000}, {22464, 22464}, {23464, 23466}, {23964, 23966}, {24454, 24455}, {24464, 24467},
            {25000, 25000}, {27000, 27013}, {28000, 28010}, {29000, 29006}, {30000, 30005}, {30010, 30012},
            {30020, 30021}, {30025, 30025}, {33464, 33464}, {33564, 33565}, {33664, 33670}, {33764, 33764},
            {33864, 33864}, {33964, 33977}, {34014, 34014}, {34064, 34064}, {34264, 34264}, {34365, 34368},
            {35764, 35775}, {40000, 40001}, {41000, 41005}, {42001, 42004}, {42500, 42500}, {42600, 42600},
            {42997, 43001}, {43500, 43505}, {44001, 44005}, {44449, 44449}, {45001, 45020}, {46000, 46000},
            {47000, 47000}, {48000, 48000}, {50001, 50003}, {56365, 56389}, {56462, 56463}, {60001, 60007}};
        std::vector<int> v;
        for (auto [a, b] : ranges)
            for (int id = a; id <= b; ++id) v.push_back(id);
        return v;
    }();
    return ids;
}

}  // namespace ostrel::validate
