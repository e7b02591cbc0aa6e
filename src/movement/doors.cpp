// The west door of room 7 and the gate between rooms 422 and 427.  They share one lock, so
// unlocking the gate opens the door as well (the second, faint click) and locking the
// door shuts the gate again.
#include <string>
#include <string_view>

#include "game/game.h"
#include "movement/movement.h"
#include "world/objects.h"
#include "world/rooms.h"

namespace ostrel {

using namespace obj;

namespace {

using namespace door;

// The handlers read the whole line, whoever it was addressed to.
std::string_view without_address(std::string_view line) {
    constexpr std::string_view kAddress = "faldor, ";
    if (line.substr(0, kAddress.size()) == kAddress) line.remove_prefix(kAddress.size());
    return line;
}

Flow answer(Game& g, std::string_view text) {
    g.con.say(text, g.s.text_colour);
    return handled(g);
}

// Faldor's words: a lead-in in the text colour, what he says in colour 12.
Flow faldor_answer(Game& g, std::string_view lead, const std::string& words) {
    g.con.put(lead, g.s.text_colour);
    g.con.say(words, 12);
    return handled(g);
}

Flow player_unlocks(Game& g, std::string_view line) {
    GameState& s = g.s;
    const int room = s.current_room;
    if (room == rooms::kDoor && line == "unlock door" && !on_hand(s, kDoorKey)) return answer(g, "You don't have the key!");
    if (line == "unlock gate" && rooms::is_gate(room)) {
        if (!on_hand(s, kGateKey)) return answer(g, "You don't have the proper key!");
        s.door_lock_state = kGateOpen;
        return answer(g, "Click! You unlock the gate. You hear another faint click.");
    }
    if (line != "unlock door") return answer(g, "That cannot be unlocked.");
    if (room == rooms::kBoltedDoor) return answer(g, "That door cannot be unlocked.");
    if (room != rooms::kDoor) return answer(g, "No door here to unlock!");
    if (s.door_lock_state != kLocked) return answer(g, "The door is already unlocked!");
    s.door_lock_state = kDoorOpen;
    return answer(g, "You unlock the west door.");
}

// Faldor opens with a key he carries himself, and does not look whether the door was
// open already.
Flow faldor_unlocks(Game& g, std::string_view line) {
    GameState& s = g.s;
    const int room = s.current_room;
    const std::string& name = s.character_name;
    auto faldor_has = [&](int key) { return s.object_location[key] == loc::kFaldorCarried; };
    if (room == rooms::kDoor && line == "unlock door" && !faldor_has(kDoorKey))
        return faldor_answer(g, "Faldor says, ", "'But I don't have the key," + name + "!'");
    if (line == "unlock gate" && rooms::is_gate(room)) {
        if (!faldor_has(kGateKey)) {
            g.con.say("Faldor tried unsuccessfully to unlock the gate.", s.text_colour);
            return answer(g, "Faldor pouts!");
        }
        s.door_lock_state = kGateOpen;
        return answer(g, "Faldor unlocks the gate. You both notice another faint click.");
    }
    if (line != "unlock door") return faldor_answer(g, "Faldor reports, ", "'I cannot unlock that," + name + "!'");
    if (room != rooms::kDoor) return faldor_answer(g, "Faldor complains ", "'But I can't," + name + "!'");
    s.door_lock_state = kDoorOpen;
    return answer(g, "Faldor unlocks the west door.");
}

Flow unlock(Game& g, std::string_view raw_line, bool by_faldor) {
    std::string_view line = without_address(raw_line);
    return by_faldor ? faldor_unlocks(g, line) : player_unlocks(g, line);
}

}  // namespace

Flow unlock_verb(Game& g) { return unlock(g, g.s.parsed_line, g.s.faldor_addressed != 0); }

Flow lock_verb(Game& g) {
    GameState& s = g.s;
    // Faldor leaves locking to the player.
    if (s.faldor_addressed != 0) return answer(g, "That cannot be locked.");
    std::string_view line = without_address(s.parsed_line);
    const int room = s.current_room;
    if (room == rooms::kDoor && line == "lock door" && !on_hand(s, kDoorKey)) return answer(g, "You don't have the key!");
    if (room == rooms::kDoor && line != "lock door") return answer(g, "That cannot be locked.");
    if (room != rooms::kDoor) return answer(g, "No door here!");
    if (s.door_lock_state == kLocked) return answer(g, "The door is already locked!");
    s.door_lock_state = kLocked;
    return answer(g, "You lock the west door.");
}

Flow faldor_unlock_line(Game& g) {
    GameState& s = g.s;
    // Taken before the parser, so the parser's presence check is made here.
    if (s.object_location[kFaldor] != s.current_room) return answer(g, "Faldor isn't here.");
    return unlock(g, s.command_line, true);
}

Flow unlock_line(Game& g) { return unlock(g, g.s.command_line, false); }

Flow unlock_door_in_room7(Game& g) {
    if (g.s.current_room != rooms::kDoor) return Flow::Next;
    return unlock(g, g.s.command_line, false);
}

}  // namespace ostrel
