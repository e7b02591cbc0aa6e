// The room scripts that are real algorithms: the engine calls them by name.
#include <array>
#include <string>

#include "common/numbers.h"
#include "game/game.h"
#include "movement/travel.h"
#include "persist/saves.h"
#include "quests/quest_commands.h"
#include "quests/script_engine.h"
#include "shell/stored_screen.h"
#include "world/objects.h"
#include "world/presentation.h"
#include "world/rooms.h"
#include "world/strings.h"

namespace ostrel {

namespace {

constexpr int kTabletScramble = 7;  // the same offset the saved games are kept under

// The tablet under the church, as the masons cut it: kept scrambled until the rune stone
// turns it back into words.
const std::array<const char*, 20> kTabletPlain = {
    "Hear me, seeker, who stands where the kings once knelt.",
    "Mordimar was not born a sorcerer. He was a trader of Edrahan",
    "who sold the people their own hopes back at a price.",
    "With every bargain he grew stronger, and the land grew poor.",
    "His power lives in the relics of his trade:",
    "the ledger, the scales, the seal and the lamp of false light.",
    "While they endure, he cannot be slain by any common blade.",
    "The relics lie in the deep places beneath the dungeon,",
    "where the walls move and the gates never stand still.",
    "Extinguish the lamp first; its light hides the others.",
    "Close the ledger, and his debts are forgiven.",
    "Break the scales, and his bargains are undone.",
    "Melt the seal, and his name has no more power.",
    "Then seek him in his last chamber, beyond the silver door.",
    "The silverkey that opens it is never given, only found.",
    "Go with Faldor, for no one walks that road alone.",
    "Trust no voice that bellows from the dark,",
    "and drink from no water you have not seen flow.",
    "When Mordimar lies still, Edrahan will rest once more.",
    "-- cut by the masons of the first town, in the year of the long winter",
};

// Moves each byte up by 7, so "Hear" becomes "Olhy". The sum goes through unsigned char because
// some letters leave the ASCII range: 'y' is 121 and becomes 128, which the reverse step in tablet
// brings back to 121.
std::string scrambled(const char* plain) {
    std::string out(plain);
    for (char& c : out) c = static_cast<char>(static_cast<unsigned char>(c) + kTabletScramble);
    return out;
}

// The lines are scrambled in either case and turned back only when the rune stone is carried, so
// without it the player sees the shifted letters.
Flow tablet(Game& g) {
    GameState& s = g.s;
    print_resource_text(g, 14464, 11);
    g.con.newline();
    if (s.tablet_read_marker == 69) {
        print_resource_text(g, 4498, 13);
        return handled(g);
    }
    const bool rune_stone = s.carried(obj::kRuneStone);
    for (const char* line : kTabletPlain) {
        std::string text = scrambled(line);
        if (rune_stone)
            for (char& c : text) c = static_cast<char>(static_cast<unsigned char>(c) - kTabletScramble);
        g.con.say(text, 7);
    }
    g.con.newline();
    print_resource_text(g, 4499, 10);
    // Set whether or not the stone was carried: the next reading gets text 4498 instead of the
    // lines until something changes the marker.
    s.tablet_read_marker = 69;
    return handled(g);
}

// 1 + a whole random number below 820.  A written region leaves numbers without a room (no
// text, no exits), and a player thrown there could never leave: such a number is drawn
// again a few times, then the next room up is taken.  A world without any room keeps the
// first draw.
int16_t random_room(Game& g) {
    const auto is_room = [&](int r) { return !g.s.room_description[static_cast<size_t>(r)].empty(); };
    const int first = g.rng.draw(820);
    int r = first;
    for (int tries = 0; tries < 20 && !is_room(r); ++tries) r = g.rng.draw(820);
    // Walks upward from the first draw, not the last, and wraps at the top: from 819 it tries 819,
    // 820, 1, 2 and so on. The 820 steps cover each number once, so a room is found if there is
    // one.
    for (int k = 0; k < 820 && !is_room(r); ++k) r = 1 + (first - 1 + k) % 820;
    return static_cast<int16_t>(is_room(r) ? r : first);
}

// Gives random_room the shape of a script function. The blue pool ends here too, so both ways of
// being thrown about follow the same rules.
Flow random_room_step(Game& g) {
    g.s.current_room = random_room(g);
    return Flow::PresentRoom;
}

// A line that is a plain whole number 0..`most` (five digits at most), or -1 when it is not.
int whole_number(const std::string& line, int most) {
    const LineNumber n = line_number(line);
    if (!n.plain || line.size() > 5 || n.whole > most) return -1;
    return static_cast<int>(n.whole);
}

// The room is checked here, so a script may call this from anywhere and the player still gets an
// answer. Red kills, yellow heals and blue throws the player into a random room.
Flow pools(Game& g) {
    GameState& s = g.s;
    if (s.current_room != rooms::kPools) {
        g.con.say("There aren't any pools here!", s.text_colour);
        return handled(g);
    }
    g.con.say("There are three pools here:", s.text_colour);
    g.con.newline();
    g.con.say("1. Red pool", s.text_colour);
    g.con.say("2. Yellow pool", s.text_colour);
    g.con.say("3. Blue pool", s.text_colour);
    int choice = -1;
    // whole_number gives -1 for anything but 0 to 3, which asks the question again; 0 is the way
    // out.
    while (choice < 0) {
        g.con.print("Enter ");
        g.con.put("(", 11);
        g.con.put("1", s.text_colour);
        g.con.put("-", 7);
        g.con.put("3", s.text_colour);
        g.con.put(")", 11);
        g.con.print(" or ");
        g.con.put("0", 7);
        g.con.print(":");
        choice = whole_number(g.con.read_line(), 3);
        g.con.newline();
    }
    g.con.say(std::to_string(choice), 7);
    if (choice == 0) {
        g.con.say("Aborted.", 12);
        return handled(g);
    }
    g.con.say("You enter the pool...", s.text_colour);
    if (choice == 1) {
        g.con.say("You are burned to death in the fiery lava!", 12);
        // Flow::Death leaves without handled(g), so the turn is marked here, as the Death step of
        // a script does.
        s.turn_handled = 1;
        return Flow::Death;
    }
    if (choice == 2) {
        g.con.say("You are healed fully.", 14);
        s.hit_points = s.max_hit_points;
        return handled(g);
    }
    g.con.say("You are sucked into it!", 11);
    g.con.say("You feel your body compressed into tiny particles, until...", 14);
    return random_room_step(g);
}

// Shows two screens, each held until a key is pressed: the hero list, whose rows come from
// alias_texts 58 to 62 with the first in a brighter colour, and then stored screen 7.
Flow hall_of_heroes(Game& g) {
    GameState& s = g.s;
    print_resource_text(g, 14465, 11);
    g.con.pause(440);
    g.con.cls();
    put_hero_list_title(g);
    g.con.newline();
    g.con.locate(15, 2);
    g.con.say(kHeroListRule, 10);
    put_hero_list_header(g, "(MaxExpts)");
    g.con.newline();
    g.con.say(s.alias_texts[58], 14);
    for (int i = 59; i <= 62; ++i) g.con.say(s.alias_texts[i], 7);
    g.con.locate(1, 21);
    g.con.print("PRESS ANY KEY TO RETURN");
    g.con.wait_key();
    g.con.cls();
    show_stored_screen(g.con, 7);
    s.status_bar_suppressed = 1;
    g.con.locate(1, 21);
    g.con.put("Press any key...", 15);
    g.con.wait_key();
    g.con.cls();
    // The screen has just been cleared, so the room must be presented again; handled(g) would end
    // the turn without asking for that.
    return Flow::PresentRoom;
}

// Room 783 has a heap of hammers: one of them becomes object 29 in the pocket.
Flow hammer(Game& g) {
    GameState& s = g.s;
    // The test is "more than", so a player with exactly kCarryLimit things may still take the
    // hammer.
    if (s.carried_count > kCarryLimit) {
        g.con.say("You carry too much!", s.text_colour);
        return handled(g);
    }
    g.con.say("You pick up one of the hammers and slip it into your pocket...", s.text_colour);
    // Must be read before the location is overwritten below, or the hammer would always seem to be
    // in hand already and carried_count would never rise. Taking another while holding one leaves
    // the count as it is.
    const bool had = s.object_location[obj::kHammer] == loc::kCarried;
    // Object 29 is a single slot: its texts are rewritten and it is moved from wherever it was, so
    // there is never a second hammer object.
    s.object_name[obj::kHammer] = "hammer";
    s.object_keyword[obj::kHammer] = "hammer";
    s.object_description[obj::kHammer] = "A small hammer.";
    s.object_location[obj::kHammer] = loc::kCarried;
    if (!had) s.carried_count = wrap16(s.carried_count + 1);
    return handled(g);
}

Flow clean_sweep(Game& g) {
    GameState& s = g.s;
    // Checked before the payment, so the 10000 taken below cannot push gold under zero.
    if (s.gold < 10000) {
        print_resource_text(g, 8995, 13);
        return handled(g);
    }
    g.con.say("You pay THOR a huge amount of money!", 14);
    print_resource_text(g, 9910, 11);
    s.gold -= 10000;
    int colour = 1;
    // Moves one thing to the shop's stock if it lies in this room, and passes over it otherwise.
    // The colour steps on only for things really swept and runs from 1 to 14: after 14, 14 % 14 +
    // 1 gives 1 again, so 0 is never used.
    auto sweep = [&](int n) {
        if (!s.object_here(n)) return;
        s.object_location[n] = loc::kShopStock;
        g.con.put(s.object_name[n], colour);
        g.con.put(":", 14);
        g.con.say("swept away!", s.text_colour);
        colour = colour % 14 + 1;
    };
    for (int n = obj::kFirstThing; n <= obj::kLastEarlyItem; ++n) sweep(n);
    for (int n = obj::kFirstMidItem; n <= obj::kLastMidItem; ++n) sweep(n);
    if (s.object_here(obj::kMap)) s.object_location[obj::kMap] = loc::kShopStock;
    else if (s.object_here(obj::kSlingshot)) s.object_location[obj::kSlingshot] = loc::kShopStock;
    g.con.say("Ok.", s.text_colour);
    print_resource_text(g, 1111, 7);
    return handled(g);
}

// With both leaves and slingshot in hand, the boy takes both and the count falls by two. With the
// leaves alone, and fewer than 100 shots used, he trades the slingshot for them. In other cases
// Flow::Next leaves the line to later rows. The first test must stay first, since a player with
// both could pass the second as well.
Flow boy_leaves(Game& g) {
    GameState& s = g.s;
    if (s.carried(obj::kBirchLeaves) && s.carried(obj::kSlingshot)) {
        g.con.say("The boy smirks.", s.text_colour);
        g.con.say("'Thanks for the birch leaf," + s.character_name + "!'", s.text_colour);
        s.object_location[obj::kBirchLeaves] = loc::kCarrierBase + obj::kBoy;
        s.object_location[obj::kSlingshot] = loc::kCarrierBase + obj::kBoy;
        s.carried_count = wrap16(s.carried_count - 2);
    } else if (s.carried(obj::kBirchLeaves) && s.slingshot_shots < 100) {
        // One thing goes out and one comes in, so carried_count needs no change in this branch.
        s.object_location[obj::kBirchLeaves] = loc::kCarrierBase + obj::kBoy;
        g.con.say("The boy smiles.", s.text_colour);
        g.con.say("He hands you a slingshot.", s.text_colour);
        s.object_location[obj::kSlingshot] = loc::kCarried;
    } else {
        return Flow::Next;
    }
    return handled(g);
}

// Walking into the vortex costs everything the character has learned; gold and things stay.
Flow vortex(Game& g) {
    GameState& s = g.s;
    g.con.put("Are you sure (y/n): ", 11);
    // Keys other than y and n are ignored without a message, so the loss below cannot follow from
    // a stray key.
    while (true) {
        int k = g.con.wait_key();
        if (k == 'n' || k == 'N') {
            g.con.say("No", s.text_colour);
            g.con.say("You wisely step out of the portal.", 10);
            g.con.say("Very well then.", 7);
            return handled(g);
        }
        if (k == 'y' || k == 'Y') break;
    }
    g.con.say("Yes", s.text_colour);
    print_resource_text(g, 9950, s.text_colour);
    g.con.say("You have lost all of your memory!", 14);
    // Current and maximum points are reset together, so neither pair is left with more points than
    // its maximum.
    s.experience = 0;
    s.max_hit_points = 200;
    s.hit_points = 200;
    s.max_magic_points = 50;
    s.magic_points = 50;
    s.level = 1;
    s.kills = 1;
    s.skill_level = 0;
    // Quests count from 1 and are complete only below this number, so the quest board shows them
    // all as open again.
    s.quest_number = 1;
    g.con.say("You die!", 11);
    s.turn_handled = 1;
    return Flow::Death;
}

Flow eat_cube(Game& g) {
    GameState& s = g.s;
    // The range holds blades as well (the Scimitar is 194): only an ice cube is eaten.
    for (int n = obj::kIceCubeFirst; n <= obj::kIceCubeLast; ++n) {
        // Takes the first cube that is carried, so one command eats one cube however many the
        // player holds.
        if (!s.carried(n) || s.object_keyword[n] != "icecube") continue;
        s.carried_count = wrap16(s.carried_count - 1);
        g.con.say("You eat the ice cube and feel better!", 11);
        s.hit_points = s.max_hit_points;
        // The eaten cube goes to the store room rather than out of the world, so the object
        // remains in play.
        s.object_location[n] = rooms::kIceCubeStore;
        return handled(g);
    }
    g.con.say("Alas, you do not carry the heralded ice cubes!", 12);
    return handled(g);
}

Flow soak_rice(Game& g) {
    GameState& s = g.s;
    // Only dry rice, state 0, takes up water; later tries cost nothing.
    if (s.rice_state != 0) {
        g.con.say("This has no useful effect on the bowl of rice.", 12);
        return handled(g);
    }
    s.rice_state = 1;
    g.con.say("The rice is now saturated with water.", 14);
    // Halves the water and adds one: 10 units become 6. Dividing by 2.0 keeps the half of an odd
    // amount until to_i16 converts it, so 5 arrives there as 3.5.
    s.water_units = to_i16(s.water_units / 2.0 + 1);
    return handled(g);
}

Flow sign_220(Game& g) {
    g.con.say("The sign reads:", 14);
    // The sign's lines are counted from 1, so entry 0 is not printed.
    for (int i = 1; i <= 10; ++i) g.con.say(g.s.sign_lines[i], 2);
    return handled(g);
}

// Each new maximum is taken from the raised current value, not from the old maximum: 300 of 400
// hit points become 800 of 800. The dreaming flag is readable by scripts, which can then tell the
// dream from waking.
Flow sleep(Game& g) {
    GameState& s = g.s;
    g.con.say("You curl up and go to sleep...", s.text_colour);
    g.con.say("You dream about being a warrior and saving a princess.", s.text_colour);
    s.hit_points += 500;
    s.max_hit_points = s.hit_points;
    s.magic_points += 250;
    s.max_magic_points = s.magic_points;
    s.gold += 25000;
    s.dreaming = 1;
    return handled(g);
}

Flow drink_water(Game& g) {
    GameState& s = g.s;
    // Draws start at 1, so draw(5) gives 1 to 5 and the results 1 and 2 kill: two chances in five.
    if (g.rng.draw(5) < 3) {
        g.con.say("You drink the water and die in horrible agony!", s.text_colour);
        s.hit_points = 0;
        s.turn_handled = 1;
        return Flow::Death;
    }
    g.con.say("You drink the water and feel better!", s.text_colour);
    s.hit_points = s.max_hit_points;
    return handled(g);
}

Flow room_number(Game& g) {
    g.con.print("You are in room:");
    g.con.say(msg_num(g.s.current_room), 12);
    return handled(g);
}

Flow rainbow(Game& g) {
    const int colours[] = {14, 6, 12, 5, 10, 9, 8};
    const std::string word = "rainbow";
    g.con.print("This ");
    // The letter's position picks its colour, so colours must hold at least as many entries as the
    // word has letters, seven here; a longer word would read past the end.
    for (size_t i = 0; i < word.size(); ++i) g.con.put(word.substr(i, 1), colours[i]);
    g.con.print(" has six colors, including ");
    g.con.put("black", 8);
    g.con.print("!");
    g.con.newline();
    return handled(g);
}

// A Call step is matched against these names letter by letter, so renaming an entry means changing
// the scripts that use it. "random_room" points to random_room_step because random_room itself
// returns a room number and not a Flow.
const NamedScriptFunction kFunctions[] = {
    {"tablet", tablet},
    {"pools", pools},
    {"hall_of_heroes", hall_of_heroes},
    {"hammer", hammer},
    {"clean_sweep", clean_sweep},
    {"boy_leaves", boy_leaves},
    {"vortex", vortex},
    {"eat_cube", eat_cube},
    {"soak_rice", soak_rice},
    {"sign_220", sign_220},
    {"sleep", sleep},
    {"drink_water", drink_water},
    {"random_room", random_room_step},
    {"room_number", room_number},
    {"rainbow", rainbow},
    {"quest_board", quest_board},
    {"pegasus_flight", pegasus_flight},
};

}  // namespace

// The span looks straight at a table that lives as long as the program, so callers may keep it.
std::span<const NamedScriptFunction> script_functions() { return kFunctions; }

}  // namespace ostrel
