/*
 * Keeps the player's gold in the piggy bank and the treasures in the treasure room. Gold moves
 * between two capped fields, gold and piggy_bank. A stored treasure is simply an object whose
 * location is kNoFreePlace, which is what storing sets and what reclaiming and listing search for.
 * Storing also turns treasure into level_progress, which is then paid into experience and may
 * raise the level.
 */
#include "economy/vault.h"

#include <algorithm>

#include "common/numbers.h"
#include "world/shop_content.h"
#include "economy/speech.h"
#include "game/game.h"
#include "shell/sound.h"
#include "world/strings.h"

namespace ostrel {


namespace {

constexpr int32_t kDepositExperience = 1000;
constexpr int kReclaimCost = 50;
constexpr int kLevelProgressForLevel = 850;
constexpr int kFirstTreasure = 7, kLastTreasure = 60;

bool in_treasure_room(const GameState& s) { return s.current_room == shop_content().treasure_room; }

// The bank takes what fits under its cap; the rest stays in hand.
Flow deposit(Game& g) {
    GameState& s = g.s;
    if (s.experience < kDepositExperience) {
        g.con.say("THOR smacks your hands!", 13);
        g.con.say("'Nice try! It worked before, but not now!'", 12);
        return handled(g);
    }
    // The amount is limited before it moves because cap_gold cuts anything above the caps, and
    // those coins would be lost. A negative balance counts as empty here.
    const int32_t room = std::max<int32_t>(0, kPiggyBankCap - std::max<int32_t>(0, s.piggy_bank));
    // Negative gold counts as 0, so a deposit can never draw money out of the bank; an amount of 0
    // still prints its line.
    const int32_t amount = std::min(std::max<int32_t>(0, s.gold), room);
    s.piggy_bank += amount;
    g.con.say("You deposit" + msg_num(amount) + "gold coins in your piggy bank.", 14);
    play_sound_event(g, "ching.mp3");
    s.gold -= amount;
    return handled(g);
}

// Gold comes out as far as the purse's cap allows; the rest stays in the bank.
Flow withdraw(Game& g) {
    GameState& s = g.s;
    if (s.piggy_bank <= 0) {
        say(g, "Sorry, you don't have any money!");
        return handled(g);
    }
    g.con.put("Piggy bank:", 14);
    g.con.say(msg_num(s.piggy_bank), 10);
    // The same limit the other way round: with the purse 100 short of kGoldCap and 500 in the
    // bank, 100 comes out and 400 stays.
    const int32_t room = std::max<int32_t>(0, kGoldCap - std::max<int32_t>(0, s.gold));
    const int32_t amount = std::min(s.piggy_bank, room);
    s.gold += amount;
    g.con.say("You withdraw" + msg_num(amount) + "gold coins from your piggy bank.", 14);
    s.piggy_bank -= amount;
    return handled(g);
}

}  // namespace

Flow piggy_bank_lines(Game& g) {
    GameState& s = g.s;
    const std::string& line = s.command_line;
    // The room is checked before the words, so outside the bank's room these commands pass on
    // unanswered.
    if (s.current_room != kPiggyBankRoom) return Flow::Next;
    if (line == "deposit gold") return deposit(g);
    if (line == "withdrawl") return withdraw(g);
    if (line == "balance") {
        g.con.say("You have" + msg_num(s.piggy_bank) + "gold coins stored in your piggy bank.", 14);
        return handled(g);
    }
    return Flow::Next;
}

Flow store_treasure_line(Game& g) {
    GameState& s = g.s;
    if (!in_treasure_room(s)) {
        say(g, "You aren't in the treasure room!");
        return handled(g);
    }
    say(g, "I'm checking your inventory for treasures...");
    bool found = false;
    for (const Treasure& t : shop_content().treasures) {
        if (s.object_location[t.object] != loc::kCarried) continue;
        // This place is the only record that the treasure is stored. The trader also offers
        // objects found there, so a stored treasure can be sold from under the player.
        s.object_location[t.object] = loc::kNoFreePlace;
        s.carried_count = wrap16(s.carried_count - 1);
        say(g, t.found);
        s.level_progress = wrap16(s.level_progress + t.worth);
        found = true;
    }
    if (!found) {
        say(g, "No treasures found.");
        return handled(g);
    }
    if (s.level_progress < 0) s.level_progress = 0;
    say(g, "Total experience gained:" + msg_num(s.level_progress));
    // Progress of 300 with treasures worth 200 and 400 makes 900: experience rises by 900, and
    // since that is over 850 the level goes up by one. A larger sum still gives a single level.
    s.experience += s.level_progress;
    if (s.level_progress > kLevelProgressForLevel) {
        say(g, "You gained a level!");
        s.level = wrap16(s.level + 1);
        s.max_hit_points += 30;
        s.max_magic_points += 15;
    }
    // The points are now in experience; left standing, they would be paid in again with the next
    // treasure stored.
    s.level_progress = 0;
    say(g, "Treasure(s) stored. To retrieve them later, type 'reclaim'.");
    return handled(g);
}

Flow treasure_room_lines(Game& g) {
    GameState& s = g.s;
    const std::string& line = s.command_line;
    if (line == "reclaim") {
        if (!in_treasure_room(s)) return Flow::Next;
        print_resource_text(g, 43500, s.text_colour);
        bool found = false;
        for (int n = kFirstTreasure; n <= kLastTreasure; ++n) {
            // Reclaiming goes by location over objects 7 to 60 and does not consult the treasure
            // table that storing uses.
            if (s.object_location[n] != loc::kNoFreePlace) continue;
            s.object_location[n] = loc::kCarried;
            say(g, "Treasure " + s.object_name[n] + " has been reclaimed.");
            s.carried_count = wrap16(s.carried_count + 1);
            s.level_progress = wrap16(s.level_progress - kReclaimCost);
            found = true;
        }
        if (!found) {
            say(g, "No treasures found.");
            return handled(g);
        }
        // At 50 points a treasure, taking back three with 120 points of progress comes to -30,
        // which is raised to 0.
        if (s.level_progress < 0) s.level_progress = 0;
        say(g, "Total experience points to level deducted:" + msg_num(s.level_progress));
        return handled(g);
    }
    if (line == "treasures") {
        // Outside the room this command gets an answer, whereas "reclaim" is passed on to later
        // rules.
        if (!in_treasure_room(s)) {
            say(g, "You aren't in the treasure room!");
            return handled(g);
        }
        bool found = false;
        for (int n = kFirstTreasure; n <= kLastTreasure; ++n) {
            if (s.object_location[n] != loc::kNoFreePlace) continue;
            say(g, "The treasure " + s.object_name[n] + " is stored here.");
            found = true;
        }
        if (!found) say(g, "No treasures found.");
        return handled(g);
    }
    return Flow::Next;
}

}  // namespace ostrel
