/*
 * Handles what passes between the player, Faldor and the people in the room: following, parting,
 * speech and gifts. give_verb() checks the matched object and passes it to player_gives() or
 * faldor_gives(), which try their cases in order until one answers. Who holds an object is told by
 * its location code, while the carried counts are kept separately, so a handover has to change the
 * location and both counts together.
 */
#include "companion/companion.h"

#include <string>

#include "common/lower_case.h"
#include "common/numbers.h"
#include "game/game.h"
#include "inventory/voice.h"
#include "world/objects.h"
#include "world/strings.h"

namespace ostrel {

namespace {

using namespace obj;

// Both ranges include their last number. They start apart: 36 and 37 can refuse a gift by name but
// are not asked for a reply to speech.
constexpr int kFirstGiftTaker = 36, kLastGiftTaker = 56;
constexpr int kFirstReplier = 38, kLastReplier = 56;
constexpr int kTavern = 1;

using inv::faldor;
using inv::to_player;

// The warrior waits for jewels; given them he follows.
bool warrior_waits(const GameState& s) { return s.object_here(kWarrior) && !s.warrior_hired; }
// The shared end of both ways to hire him. The caller first lowers the count of whoever held the
// jewels, since only the caller knows who that was; here they move to the shop's stock.
void warrior_hired(Game& g, const std::string& handed_over) {
    g.s.warrior_hired = 1;
    g.s.object_location[kJewels] = loc::kShopStock;
    say(g, handed_over);
    g.con.say("The Warrior is now following you.", 10);
}

// A creature standing here that the recipient word names; only they refuse gifts by name.
bool creature_named_here(const GameState& s, const std::string& word) {
    // A name and a keyword both match, but only for a creature that is here, so naming an absent
    // one falls through to the caller's general failure reply.
    for (int n = kFirstGiftTaker; n <= kLastGiftTaker; ++n)
        if (s.object_here(n) && (word == s.object_name[n] || word == s.object_keyword[n])) return true;
    return false;
}

// The tests on the object's location come first, so the recipient is looked at only once the
// object is known to be in the player's hands. The warrior and Faldor are tested before the
// general creature refusal, which would otherwise answer for those in its range.
Flow player_gives(Game& g, int n, const std::string& to) {
    GameState& s = g.s;
    const int16_t at = s.object_location[n];
    if (at == loc::kWielded) {
        say(g, "You need to unwield it first!");
    } else if (at == loc::kWorn) {
        say(g, "You need to remove it first!");
    } else if (at != loc::kCarried || n < 7) {
        // Objects numbered below 7 are refused here even when their location says carried.
        say(g, "You aren't carrying that!");
    } else if (n == kJewels && to == "warrior" && warrior_waits(s)) {
        // Reached only while the warrior is unhired. Once he follows, the same jewels fall to the
        // next case and are refused like any other gift.
        s.carried_count = wrap16(s.carried_count - 1);
        warrior_hired(g, "You give the " + s.object_name[n] + " to warrior.");
    } else if (to == "warrior" && s.object_here(kWarrior)) {
        say(g, "The warrior refuses your offering.");
        say(g, "'Thanks, but I only serve with jewels.'");
    } else if (to == "faldor" && s.object_here(kFaldor)) {
        // Tested before anything moves, so a refusal leaves the location and both counts as they
        // were.
        if (s.faldor_carried_count >= kFaldorLimit) {
            faldor(g, "Faldor complains, ", "'I can't hold anymore!'");
        } else {
            s.object_location[n] = loc::kFaldorCarried;
            s.faldor_carried_count = wrap16(s.faldor_carried_count + 1);
            s.carried_count = wrap16(s.carried_count - 1);
            say(g, "You give the " + s.object_name[n] + " to Faldor.");
            g.con.say(to_player(g, "'Thanks,", "!'"), 11);
        }
    } else if (creature_named_here(s, to)) {
        say(g, "The " + to + " refuses your offering.");
    } else {
        say(g, "That didn't seem to work.");
    }
    return handled(g);
}

// The mirror of player_gives(), starting from Faldor's location codes and answered in his voice.
// The player is a possible recipient here, recognised by the character's name.
Flow faldor_gives(Game& g, int n, const std::string& to) {
    GameState& s = g.s;
    const int16_t at = s.object_location[n];
    if (at == loc::kFaldorWielded) {
        faldor(g, "Faldor says, ", to_player(g, "'But I'm wielding that,", "!'"));
    } else if (at == loc::kFaldorWorn) {
        faldor(g, "Faldor says, ", to_player(g, "'But I'm wearing that,", "!'"));
    } else if (at != loc::kFaldorCarried || n < 7) {
        faldor(g, "Faldor says, ", to_player(g, "'But I'm not carrying that,", "!'"));
    } else if (n == kJewels && to == "warrior" && warrior_waits(s)) {
        s.faldor_carried_count = wrap16(s.faldor_carried_count - 1);
        warrior_hired(g, "Faldor gives the " + s.object_name[n] + " to warrior.");
    } else if (to == "warrior" && s.object_here(kWarrior)) {
        say(g, "The warrior refuses Faldor's offer.");
        say(g, "'Sorry, but I like jewels, not " + s.object_name[n] + "'s!'");
    } else if (to == "faldor") {
        faldor(g, "Faldor protests, ", to_player(g, "'Um...But I can't give that to myself,", "!'"));
    } else if (to == lower_word(s.character_name)) {
        // The words of a line are lower-cased, so the name is compared lower-cased too:
        // otherwise a character whose name has a capital could never be handed anything.
        if (s.carried_count > kCarryLimit - 1) {
            // Refused once carried_count has reached kCarryLimit, so the gift that would pass the
            // limit is not taken.
            faldor(g, "Faldor says, ", to_player(g, "'But you're carrying too much,", "!'"));
        } else {
            s.object_location[n] = loc::kCarried;
            s.carried_count = wrap16(s.carried_count + 1);
            s.faldor_carried_count = wrap16(s.faldor_carried_count - 1);
            g.con.say("Faldor hands you the " + s.object_name[n] + ".", 11);
            faldor(g, "Faldor says, ", "'Ok.'");
        }
    } else if (creature_named_here(s, to)) {
        say(g, "The " + to + " refuses Faldor's offering.");
    } else {
        faldor(g, "Faldor complains, ", to_player(g, "'That didn't seem to work,", ".'"));
    }
    return handled(g);
}

}  // namespace

// Sets the flag that goodbye_faldor_line() requires; he has to be in the room for either.
Flow faldor_follow_line(Game& g) {
    GameState& s = g.s;
    if (!s.object_here(kFaldor)) {
        say(g, "Faldor isn't here.");
        return handled(g);
    }
    s.faldor_following = 1;
    say(g, "Faldor is now following you.");
    return handled(g);
}

// Parting works only while he is present and following. His belongings are laid down in the
// current room before he is marked dead, so they stay within the player's reach.
Flow goodbye_faldor_line(Game& g) {
    GameState& s = g.s;
    if (!s.object_here(kFaldor)) {
        say(g, "Faldor isn't here.");
        return handled(g);
    }
    if (!s.faldor_following) {
        say(g, "Faldor ignores your command.");
        return handled(g);
    }
    g.con.put("Faldor screams, ", s.text_colour);
    g.con.say("'Et tu, Brutus?!!!'", 11);
    g.con.say("Faldor falls on his sword! He dies!", 12);
    for (int n = 0; n <= kMaxObject; ++n) {
        if (!is_with_faldor_code(s.object_location[n])) continue;
        s.object_location[n] = s.current_room;
        say(g, "He drops " + s.object_name[n] + ".");
    }
    // The loop above changes locations only, so the totals that went with his belongings are
    // cleared here in one go.
    s.faldor_carried_count = 0;
    s.faldor_start_count = 0;
    s.faldor_armour_class = 0;
    print_resource_text(g, 9988, 10);
    s.faldor_following = 0;
    s.object_location[kFaldor] = loc::kDead;
    return handled(g);
}

Flow say_line(Game& g) {
    GameState& s = g.s;
    const std::string& line = s.command_line;
    // Drops the first four characters, "say" and the blank after it. A line of four characters or
    // fewer gives an empty speech, which also clears the remembered one.
    const std::string text = line.size() > 4 ? line.substr(4) : std::string();
    s.remembered_speech = text;
    g.con.put("You say ", s.text_colour);
    g.con.say("'" + text + ".'", 12);
    // One roll decides for everybody below. Up to 6 nobody answers; 7 and 8 give the cooler
    // replies; 9 already wins over the clerk, bartender and Carnival Master; the Hobbit and the
    // bystanders' first replies need 10 or more.
    const int r = g.rng.draw(15);
    if (r <= 6) return handled(g);

    if (s.object_here(kHobbit) && r > 9) {
        if (!s.object_here(kFaldor)) {
            g.con.put("The Hobbit bows. ", s.text_colour);
            g.con.say("'If Faldor were around, I could teach him levels'", 12);
        } else {
            g.con.say("The hobbit says, 'Mordimar is my hero...Now...LEAVE ME BE!!!'", 13);
            g.con.pause(880);
            // The player is moved to the tavern, so the turn ends by presenting that room. This
            // path does not go through handled(), hence the flag set by hand.
            s.current_room = kTavern;
            s.turn_handled = 1;
            return Flow::PresentRoom;
        }
    }
    // The clerk does not end the turn: others in the room may still speak after him. The
    // bartender's greeting below does end it.
    if (s.object_here(kShopkeeper))
        say(g, r > 8 ? "The Clerk says 'Good day to you, sir. See anything you like?'" : "The Clerk ignores you.");
    if (s.object_here(kBartender) && r > 8 && !s.object_here(kDrunk)) {
        say(g, "The Bartender says 'Welcome, warrior! What can I get you?'");
        return handled(g);
    }
    if (s.object_here(kCarny) && r > 8)
        g.con.say("The Carnival Master says 'Step right up! Get your tickets at the booth!'", 10);
    // The bystanders answer once someone here is not one of the quiet ones.
    bool answering = false;
    // The flag stays set once raised, so the order of numbers matters. Number 48 alone says
    // nothing, but with a talkative creature of a lower number present it answers too.
    for (int n = kFirstReplier; n <= kLastReplier; ++n) {
        if (!s.object_here(n)) continue;
        switch (n) {
            case kMordimar: case kWarrior: case kWolf: case 44: case kZombie: case kHobbit: case 48: case 50: break;
            default: answering = true;
        }
        if (!answering) continue;
        say(g, r > 9 ? s.say_replies_first[static_cast<size_t>(n)] : s.say_replies_second[static_cast<size_t>(n)]);
        // The thief empties the purse only along with his first reply, on a roll of 10 or more.
        if (n == kThief && r > 9) s.gold = 0;
    }
    return handled(g);
}

Flow give_verb(Game& g) {
    GameState& s = g.s;
    const int n = s.matched_object;
    // The number indexes the object tables in both handlers, so one outside them has to be stopped
    // here.
    if (n < 0 || n > kMaxObject) {
        say(g, "You aren't carrying that!");
        return handled(g);
    }
    const std::string& to = s.words[4];
    return s.faldor_addressed ? faldor_gives(g, n, to) : player_gives(g, n, to);
}

// Without Faldor addressed the turn ends with nothing printed.
Flow clerk_verb(Game& g) {
    if (!g.s.faldor_addressed) return Flow::EndTurn;
    faldor(g, "Faldor says, ", "'But I lack smarts, sir!");
    return handled(g);
}

}  // namespace ostrel
