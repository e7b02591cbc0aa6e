/*
 * Rolls the dice for what happens around the player: healing, gates, traps, voices and thieves. An
 * event tests the room or a random draw, where g.rng.draw(n) gives 1 to n, and changes GameState
 * directly. Flow::Next lets the caller go on; events that move the player return PresentRoom, and
 * a theft by the bluebird ends the turn. vague_energy leaves a flag that silences creature_report
 * and voices, so it has to run before them for the flag to belong to the current turn.
 */
#include "quests/world_events.h"

#include <algorithm>
#include <climits>

#include "common/numbers.h"
#include "game/game.h"
#include "world/objects.h"
#include "world/rooms.h"
#include "world/strings.h"

namespace ostrel {

namespace {

constexpr int kDungeonHead = 2273;      // the energy hums in every room beyond it
constexpr int kCollapsePit = 2274;      // where the collapsing wall drops the player
constexpr int kLostBelongings = 2360;   // where the grabbing hand leaves what it tore away
constexpr int kWakingRoom = 1221;
constexpr int kCarnival = 821;
constexpr int kPegasusHintRoom = 331, kPegasusHintObject = 97;

const char* const kAdventurers[10] = {
    "Rufus the Great.",   "Alexander the Bard.", "Frolo the Bishop.", "Ranger the Paladin.",
    "Alecia the Valkryie.", "Omas the Cleric.",  "Clyde the Thief.",  "Deron the Fighter.",
    "Frebo the Wanderer.", "Mannon the Warrior."};

}  // namespace

Flow vague_energy(Game& g) {
    g.s.vague_energy = 0;
    // Draws 401 to 500 bring the energy: one call in five.
    if (g.rng.draw(500) > 400) {
        g.con.say("You sense a vague energy...", 10);
        g.s.vague_energy = 1;
    }
    return Flow::Next;
}

Flow sun_and_wind(Game& g) {
    int r = g.rng.draw(1250);
    // Three values out of 1250 for each blessing, so either comes about once in 417 calls.
    if (r == 150 || r == 100 || r == 60) {
        g.con.say("The sun shines and you feel better.", 14);
        g.s.hit_points = g.s.max_hit_points;
    } else if (r == 45 || r == 25 || r == 15) {
        g.con.say("The wind blows and you feel stronger.", 7);
        g.s.magic_points = g.s.max_magic_points;
    }
    return Flow::Next;
}

Flow room10_heal(Game& g) {
    if (g.s.current_room == rooms::kHealing && g.s.hit_points < g.s.max_hit_points) g.s.hit_points += 20;
    return Flow::Next;
}

Flow sluice(Game& g) {
    GameState& s = g.s;
    if (s.current_room != rooms::kSluice) return Flow::Next;
    auto& down = s.exits[rooms::kSluice][kDown];
    // The draw stands before the test of the exit, so both draws are made on every call in this
    // room, whatever the sluice's state. It opens on 18 to 20, three in twenty, and closes below
    // on 38 to 40, three in forty.
    if (g.rng.draw(20) > 17 && down == 0) {
        g.con.say("The sluice opens and water begins rushing out.", s.text_colour);
        down = 706;
        s.sluice_flag = 1;
    }
    if (g.rng.draw(40) > 37 && down != 0) {
        g.con.say("The sluice closes abruptly. The water is now still.", s.text_colour);
        down = 0;
        s.sluice_flag = 0;
    }
    return Flow::Next;
}

// --- the dungeon above 2273 ---

Flow profound_energy(Game& g) {
    GameState& s = g.s;
    // The head room itself is excluded, so the first room with the hum is 2274. From there on,
    // draws 21 to 25 refill the hit points, one call in five.
    if (s.current_room <= kDungeonHead) return Flow::Next;
    if (g.rng.draw(25) > 20) {
        g.con.say("You sense a profound energy...", 10);
        s.hit_points = s.max_hit_points;
    }
    return Flow::Next;
}

namespace {

// Each row is a room, a direction and the room the gate leads to. All four lead to an end of the
// corridors listed in collapsing.
constexpr TrapGate kTrapGates[] = {
    {2338, kSouth, 2351}, {2354, kNorth, 2353}, {2366, kSouth, 2365}, {2362, kNorth, 2363}};

bool collapsing(int room) {
    for (int r : {2351, 2352, 2353, 2363, 2364, 2365})
        if (room == r) return true;
    return false;
}

}  // namespace

std::span<const TrapGate> trap_gate_table() { return kTrapGates; }

Flow trap_gates(Game& g) {
    GameState& s = g.s;
    // A room appears in one row at most, so at most one gate moves per call, and the draw is made
    // only beside a gate.
    for (const TrapGate& gate : kTrapGates) {
        if (s.current_room != gate.room) continue;
        auto& exit = s.exits[static_cast<size_t>(gate.room)][static_cast<size_t>(gate.dir)];
        if (g.rng.draw(15) > 10) {
            exit = 0;
            g.con.say("The gate has closed...", 11);
        }
        // Whatever happened, the gate is open again before the player can act.
        exit = static_cast<int16_t>(gate.to);
        g.con.say("The gate slides open...", 11);
    }
    return Flow::Next;
}

Flow collapsing_corridor(Game& g) {
    GameState& s = g.s;
    if (!collapsing(s.current_room)) return Flow::Next;
    Console& con = g.con;
    // One draw decides the danger: 41 to 50 drops the player into the pit, 1 to 4 brings spikes,
    // 35 to 40 the hand, and 5 to 34 passes quietly.
    const int w = g.rng.draw(50);
    if (w > 40) {
        con.say("The southern wall has collapsed...", 11);
        con.pause(880);
        con.say("Well, you go with it.", s.text_colour);
        con.pause(880);
        for (int colour = 1; colour <= 15; ++colour) {
            con.say("OWWWWWWWWWWWIIIIIIIIIEEEEEEEEEE!!!!!!!!!!!!!!!!", colour);
            con.pause(220);
        }
        s.current_room = kCollapsePit;
        return Flow::PresentRoom;
    }
    if (w < 5) {
        con.say("Spikes shoot out of the walls...", 11);
        con.pause(440);
        if (g.rng.draw(15) > 10) {
            con.say("You are impaled by the spikes...Oops!", 12);
            con.pause(440);
            // The loss is to the maximum itself: 200 becomes 101, and 101 becomes 50 + 1 = 51,
            // since 50.5 rounds to the even 50. The added 1 keeps a maximum of 1 from falling to
            // 0.
            s.max_hit_points = static_cast<int32_t>(round_half_even(s.max_hit_points / 2.0)) + 1;
            s.hit_points = s.max_hit_points;
        }
    } else if (w >= 35 && w <= 40) {
        con.say("A hand emerges out of nowhere and grabs you!", 11);
        con.pause(440);
        con.say("You are stretched into a million pieces!", 14);
        con.pause(440);
        // is_carried_code is asked instead of comparing with kCarried because things wielded or
        // worn must go too; the resets below rely on it.
        for (int n = 7; n <= 500; ++n)
            if (is_carried_code(s.object_location[n])) s.object_location[n] = kLostBelongings;
        s.carried_count = 0;
        // Nothing is wielded or worn any more, so nothing strikes or protects.
        s.wielding_flag = 0;
        s.weapon_power = 1;
        s.armour_class = 0;
    }
    return Flow::Next;
}

// --- the dream, the news, the carnival ---

Flow dream_ends(Game& g) {
    GameState& s = g.s;
    // No draw is made while awake. In a dream, 301 to 350 wakes the player: one call in seven.
    if (!s.dreaming || g.rng.draw(350) <= 300) return Flow::Next;
    s.dreaming = 0;
    g.con.say("You suddenly awake...", 11);
    g.con.say("'Man, what a strange dream!'", 14);
    // The dream's strength goes; its gold stays.
    s.max_hit_points -= 500;
    // Current points drop to the lowered maximum, taking back what sleep added: 700 becomes 200.
    s.hit_points = s.max_hit_points;
    s.max_magic_points -= 250;
    s.magic_points = s.max_magic_points;
    s.current_room = kWakingRoom;
    return Flow::PresentRoom;
}

Flow creature_report(Game& g) {
    GameState& s = g.s;
    if (s.vague_energy != 0) return Flow::Next;
    if (g.rng.draw(20) <= 18 || s.quest_number == 9) return Flow::Next;
    print_resource_text(g, 1001, 11);
    // Text 1001 has been printed by now, whether or not a kill follows. Only draws 37 to 56 can
    // name a victim, 20 in 56.
    const int k = g.rng.draw(56);
    if (k < 37 || s.object_location[k] == loc::kDead) return Flow::Next;
    // Heroes kill far away: never the creature before the player's eyes (nor one that
    // follows him), and never Mordimar, whose fall is the player's own ending.
    if (k == obj::kMordimar || s.object_location[k] == s.current_room) return Flow::Next;
    g.con.put("The " + s.object_name[k] + " was killed by ", 12);
    g.con.say(kAdventurers[g.rng.draw(10) - 1], 12);
    s.object_location[k] = loc::kDead;
    return Flow::Next;
}

Flow carnival_wind(Game& g) {
    GameState& s = g.s;
    if (s.current_room != kCarnival || s.clock < 51 || s.clock > 150) return Flow::Next;
    g.con.say("The cool wind blows and you feel great!", 14);
    s.hit_points = s.max_hit_points;
    s.magic_points = s.max_magic_points;
    return Flow::Next;
}

Flow voices(Game& g) {
    GameState& s = g.s;
    if (s.vague_energy != 0) return Flow::Next;
    Console& con = g.con;
    // Cleared before the draw, so that the flag then tells whether this call spoke a rumour.
    s.voice_spoke_flag = 0;
    const int v = g.rng.draw(kVoiceDraw);
    // Rumours take 1 to 50. The Funkydog branch tests v <= 55, but coming after this one it sees
    // only 51 to 55, and that number is also the object he names.
    if (v <= 50) {
        con.say("A mysterious voice bellows:", 12);
        con.newline();
        con.say(s.rumour_lines[static_cast<size_t>(v)], 11);
        con.newline();
        s.voice_spoke_flag = 1;
    } else if (v >= 445 && v <= 449) {
        con.newline();
        con.say("A loving voice fills your heart:", 11);
        con.newline();
        print_resource_text(g, 4443 + g.rng.draw(20), 13);
        con.newline();
    } else if (v <= 55 && s.object_here(obj::kFunkydog)) {
        con.say("Funkydog slaps himself!", 11);
        con.say("He says,", s.text_colour);
        con.say("'Of course, the " + s.object_name[static_cast<size_t>(v)] + " did it!'", 7);
    }
    return Flow::Next;
}

// --- the thief and the bluebird ---

namespace {

// One attempt of the thief to slip out through an exit of the player's room.  Drawing a
// direction again until one has an exit is the same as drawing among the exits; a room
// without any exit keeps him after his one try.
void thief_tries_to_leave(Game& g) {
    GameState& s = g.s;
    int exits[6], count = 0;
    for (int d = kNorth; d <= kDown; ++d)
        if (exit_of(s, s.current_room, d) > 0) exits[count++] = d;
    if (count == 0) {
        g.rng.draw(6);
        g.rng.uniform();
        return;
    }
    const int d = exits[g.rng.draw(count) - 1];
    if (g.rng.uniform() <= 0.55) return;
    s.object_location[obj::kThief] = exit_of(s, s.current_room, d);
    // Directions share object_name with the objects, so its low entries must hold the names of the
    // directions.
    g.con.say("Thief leaves " + s.object_name[static_cast<size_t>(d)] + ".", 7);
}

}  // namespace

Flow thief(Game& g) {
    GameState& s = g.s;
    const int t = g.rng.draw(kThiefDraw) + 1;
    // He arrives when t, which is at least 2, hits the room number or passes 800.
    if (!s.object_here(obj::kThief) && (t == s.current_room || t > 800)) {
        g.con.say("Thief arrives.", 13);
        s.object_location[obj::kThief] = s.current_room;
        if (g.rng.uniform() < 0.45) {
            // He cannot take more than the player has: what he says he took is what is gone.
            int32_t n = g.rng.draw(100);
            // With 30 gold and a draw of 80 he takes 30; with gold below 0 he takes nothing.
            if (n > s.gold) n = std::max<int32_t>(s.gold, 0);
            g.con.say("Thief steals" + msg_num(n) + "gold coins from you!", 13);
            s.gold -= n;
            // The purse is summed in 64 bits and capped at 32767, so 32700 plus 90 is stored as
            // 32767.
            const long long purse = std::min<long long>(int64_t{s.object_value[obj::kThief]} + n, INT16_MAX);
            s.object_value[obj::kThief] = static_cast<int16_t>(purse);
            thief_tries_to_leave(g);
        } else if (g.rng.uniform() > 0.55) {
            thief_tries_to_leave(g);
        }
    }
    // A thief who was already here gets his try now; a new arrival who stayed gets a further one.
    if (s.object_here(obj::kThief)) thief_tries_to_leave(g);
    return Flow::Next;
}

Flow bluebird(Game& g) {
    GameState& s = g.s;
    const int b = g.rng.draw(kBluebirdDraw) + 1;
    if (b != s.current_room && (b < 101 || b > 109)) return Flow::Next;
    g.con.say("A lovely bluebird arrives.", 11);
    for (int n = 7; n <= 219; ++n) {
        if (s.object_location[n] != loc::kCarried) continue;
        const std::string& name = s.object_name[static_cast<size_t>(n)];
        g.con.say("Bluebird says, 'Have you seen my " + name + "?'", s.text_colour);
        // The loop ends at the lowest-numbered thing carried. With b from 101 to 106 the bird only
        // asks, and from 107 to 109 it steals. The same limit holds when b matched the room
        // instead: below room 107 it is only a question.
        if (b < 107) return Flow::Next;
        g.con.say("Bluebird swipes " + name + "!", 7);
        s.object_location[n] = loc::kOutOfPlay;
        s.carried_count = wrap16(s.carried_count - 1);
        print_resource_text(g, 8990, 13);
        return handled(g);
    }
    return Flow::Next;
}

// Needs both the room and object 97 lying in it; the text is printed on each call while both hold.
Flow room331_hint(Game& g) {
    GameState& s = g.s;
    if (s.current_room == kPegasusHintRoom && s.object_here(kPegasusHintObject))
        print_resource_text(g, 1750, s.text_colour);
    return Flow::Next;
}

}  // namespace ostrel
