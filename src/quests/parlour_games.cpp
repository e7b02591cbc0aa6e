/*
 * Plays the text mini-games: a three-dart match for a bet, a word-opposites quiz, a vote, and a
 * random event that may lead to an interrogation. The commands and the event return a Flow that
 * tells the caller what to do next: handled(g) ends most of them, while Flow::Next lets the turn
 * carry on with other handlers. Results go straight into the game state as gold, hit points,
 * object locations and the current room. The quiz is reached both from its command and from the
 * event, and swiggle_flag gates only the event. Random draws run from 1 to n, which the bands and
 * table indexes rely on.
 */
#include "quests/parlour_games.h"

#include <string>

#include "common/numbers.h"
#include "game/game.h"
#include "shell/sound.h"
#include "world/objects.h"
#include "world/rooms.h"
#include "world/strings.h"

namespace ostrel {

namespace {

// The opening message of darts_command spells out 2000 as text, so a change here has to be made
// there too.
constexpr int kBet = 2000;

int text_colour(const Game& g) { return g.s.text_colour; }

// Single keys until one of `wanted`, as written: a capital is a key like any other the
// question does not expect, and is passed over.
int wait_for(Game& g, std::string_view wanted) {
    for (;;) {
        const int k = g.con.wait_key();
        // The range test comes before the narrowing to char: a key code such as 377 would
        // otherwise shrink to 121 and pass for 'y'.
        if (k > 0 && k < 256 && wanted.find(static_cast<char>(k)) != std::string_view::npos) return k;
    }
}

// --- darts ------------------------------------------------------------------------------

// One dart: its points, with the thrower's name ("You " or "The Drunk ") before the
// bands that name him.
int throw_dart(Game& g, bool player) {
    Console& con = g.con;
    const int tc = text_colour(g);
    con.say(player ? "You throw a dart..." : "The drunk throws...", tc);
    con.pause(440);
    const char* name = player ? "You " : "The Drunk ";
    // The 700 equally likely values 8..707 split into 50 for the bullseye, 100 for the outer ring,
    // 50 for the bartender, 258 for a miss and 242 for a plain score.
    const int d = 7 + g.rng.draw(700);  // 8 and a whole number below 700
    if (d >= 300 && d <= 349) {
        con.put(name, tc);
        con.say("hit the BULLSEYE! 500!", 14);
        return 500;
    }
    if (d >= 200 && d <= 299) {
        con.put(name, tc);
        con.say("hit the outer ring! 250!", 13);
        return 250;
    }
    if (d >= 100 && d <= 149) {
        con.put(name, tc);
        con.say("nailed the bartender! BONUS!", 10);
        return 75;
    }
    if (d >= 450) {
        con.say("Alas, miss...", 7);
        return 0;
    }
    // Reached by the gaps between the bands, 8..99, 150..199 and 350..449. The points come from a
    // second draw, 6..99, so d itself is not the score and only these throws use two random
    // numbers.
    const int points = 5 + g.rng.draw(94);  // 6 and a whole number below 94
    con.put("The dart hit for a score of:", tc);
    con.say(msg_num(points), tc);
    return points;
}

// Prints both totals and settles the bet in gold. A win adds kBet, a loss or a forfeit takes it,
// and a tie moves nothing.
void end_of_darts(Game& g, int player, int drunk, bool forfeit) {
    Console& con = g.con;
    GameState& s = g.s;
    const int tc = text_colour(g);
    con.newline();
    con.say("The game ends:", tc);
    con.newline();
    con.put("Your score:", 14);
    con.say(msg_num(player), 6);
    con.put("Drunk's score:", 12);
    con.say(msg_num(drunk), 13);
    con.newline();
    // Tested before the scores are compared, because an abort passes 0 and 0, which would
    // otherwise count as a tie and cost nothing.
    if (forfeit) {
        s.gold -= kBet;
        con.say("The bartender snickers.", 14);
        con.say("'I see, that's how it is, huh?'", tc);
    } else if (player == drunk) {
        con.say("GASP! It's a tie!", 7);
        con.say("No one wins!", tc);
        con.say("The bartender smiles.", 14);
    } else if (drunk > player) {
        con.say("Alas, the Drunk has won...", tc);
        con.say("You lost the bet of" + msg_num(kBet) + "gold coins.", 13);
        s.gold -= kBet;
    } else {
        con.say("You've beaten the Drunk!", 10);
        con.say("You win the bet of" + msg_num(kBet) + "gold coins.", 14);
        s.gold += kBet;
        con.say("The Drunk mumbles 'Cheater...'", tc);
    }
    // The stake is not checked before play, so a player with 500 gold who loses reaches -1500 here
    // and ends with 0.
    if (s.gold < 0) s.gold = 0;
}

// --- the interrogation and the game show ------------------------------------------------

struct Question {
    const char* text;  // null: the string-table text below
    long text_id;
    const char* answers[3];
    // Answers in use. With 2 the third pointer is null, so loops over the answers must stop at
    // this count.
    int count;
    // Number of the correct answer as the player types it, counted from 1 and not an index into
    // `answers`.
    int right;
};

const Question kQuestions[6] = {
    {"'Where were you when the shot was fired?'", 0,
     {"(1) In the library", "(2) I don't know what you're talking about", "(3) I don't know a Mr. Applebee"}, 3, 2},
    {"'What time was it when the crime was committed?'", 0,
     {"(1) It was 5:00 pm", "(2) It was around 7:00 pm", nullptr}, 2, 1},
    {"'What did Mr. Applebee have for dinner?'", 0,
     {"(1) Chicken soup and a peanut butter sandwhich", "(2) He ate what I ate", "(3) I don't remember"}, 3, 1},
    {nullptr, 8620, {"(1) We were close friends", "(2) I didn't know Mr. Applebee", "(3) I barely knew him"}, 3, 3},
    {nullptr, 8610,
     {"(1) Yes, he owned a GLOC 9-mm", "(2) No, he didn't own a piece", "(3) The Chef owned a gun. Maybe he did it?"}, 3, 2},
    {nullptr, 8600, {"(1) He owned life insurance", "(2) I belive it was Fire insurance", "(3) What insurance policy?"}, 3, 1},
};

// Asks one random question and gives one try at it. The caller has already moved the player into
// the interrogation room, so a right answer leaves them there with the reward.
Flow interrogation(Game& g) {
    Console& con = g.con;
    GameState& s = g.s;
    const int tc = text_colour(g);
    do {
        con.say("Press 'z'...", tc);
    } while (con.read_line() != "z");
    for (long id = 9250; id <= 9253; ++id) print_resource_text(g, id, tc);

    // The draw gives 1..6 and the table is indexed 0..5.
    const Question& q = kQuestions[g.rng.draw(6) - 1];
    con.newline();
    if (q.text) con.say(q.text, 14);
    else print_resource_text(g, q.text_id, 14);
    con.say(q.text ? "Answer:" : "Your answer:", tc);
    for (int i = 0; i < q.count; ++i) con.say(q.answers[i], tc);
    con.print("Enter selection ");
    con.put("(", 11);
    con.put("1", 7);
    con.put("-", tc);
    con.put(std::to_string(q.count), 7);
    con.put(")", 11);
    con.print(":");
    const int key = con.wait_key();
    // Keys that are not digits become 0, which matches no `right` value and so counts as a wrong
    // answer. A digit beyond the choices, such as 9, is wrong as well.
    const int value = key >= '0' && key <= '9' ? key - '0' : 0;
    con.say(msg_num(value), 7);

    if (value == q.right) {
        con.say("The Inspector nods. 'You're free to go...'", tc);
        s.level_progress = wrap16(s.level_progress + 100);
        s.gold += 150;
        return handled(g);
    }
    play_sound_event(g, "laugh.mp3");
    con.say("The Inspector grins. 'Wrong answer!'", tc);
    con.say("The Inspector slaps handcuffs on you!", 14);
    con.say("Two hours later you wake up in a dark room...", tc);
    s.gold = 0;
    s.bag_count = 0;
    // Takes everything the player holds, wields, wears or has in the bag and puts it into the
    // shop's stock. The bag count, carried count and armour class are zeroed alongside so that
    // they agree with the emptied inventory.
    for (int n = obj::kFirstThing; n <= obj::kLastThing; ++n) {
        const int16_t at = s.object_location[n];
        if (at == loc::kCarried || at == loc::kWielded || at == loc::kWorn || at == loc::kWornRusted || at == loc::kInBag)
            s.object_location[n] = loc::kShopStock;
    }
    s.carried_count = 0;
    s.armour_class = 0;
    s.current_room = rooms::kInterrogation;
    return handled(g);
}

// The show takes the whole turn: the typed command is never carried out.
Flow game_show(Game& g) {
    Console& con = g.con;
    GameState& s = g.s;
    const int tc = text_colour(g);
    con.put("Play Captain Swiggle? <y/n>: ", tc);
    if (wait_for(g, "yn") == 'n') {
        con.say("No", tc);
        return handled(g);
    }
    con.say("Yes", tc);
    con.say("Press 'z'...", 7);
    wait_for(g, "z");

    print_resource_text(g, 8888, 10);
    con.newline();
    con.pause(800);
    con.newline();
    con.put("Announcer: ", 11);
    con.say("YES!!! It's the AMAZING RICK-RANGER of DO-DREADFUL Doily!!!", 7);
    con.newline();
    con.put("BRACE yourself for ", 7);
    con.put("SUPER", 14);
    con.say(" words o' wonder!", 7);
    con.newline();
    con.say("STARRING:", tc);
    con.newline();
    con.say(s.character_name, 13);
    con.newline();
    con.say("AND", 10);
    con.newline();
    con.say("Doily Drankels", 12);
    for (int i = 0; i < 3; ++i) con.newline();
    con.say("MATCH! Any opposite word...and WIN BIG!!!!!!", 3);
    con.say("GUESS...", 13);
    con.pause(800);
    con.say("WRONG", 4);
    con.pause(800);
    con.put("......", 11);
    con.say("AND LOSE BIGGER!", 4);

    // Net score, from -10 to 10: a match ends up as +1 and a miss as 1 - 2 = -1. Seven right and
    // three wrong give 4, worth 3200 gold and 40 maximum hit points.
    int score = 0;
    for (int k = 1; k <= 10; ++k) {
        con.put("When I think of ", 14);
        // Words are stored in pairs counted from 1: the prompt at 2k - 1 and its expected answer
        // at 2k, so ten rounds use entries 1..20.
        con.put(s.show_words[2 * k - 1], 12);
        con.say(" you think of:", 14);
        con.put(">", 7);
        const std::string answer = con.read_line();
        con.newline();
        score += 1;
        // The typed line must equal the stored word exactly, letter case included.
        if (answer == s.show_words[2 * k]) {
            con.say("STUPENDOUS!", 10);
        } else {
            con.say("No. The skies are darkening...", 12);
            score -= 2;
        }
        con.newline();
    }
    con.newline();
    con.say("END!", 11);
    con.newline();
    con.put("Score:", 7);
    con.say("Uh, good.", tc);
    s.gold += 800 * score;
    s.max_hit_points += 10 * score;
    // Ten misses cost 8000 gold and 100 maximum hit points, so both are held at 50 or more. The
    // floor also lifts a player who came in with less.
    if (s.gold < 50) s.gold = 50;
    if (s.max_hit_points < 50) s.max_hit_points = 50;
    // Must follow the floor above, so that current hit points match the final maximum. Even a
    // losing player leaves fully healed.
    s.hit_points = s.max_hit_points;
    return Flow::TurnStart;
}

// Creature numbers Funkydog may arrest. The gaps 57..60 and 133..150 are exempt, and the event's
// loop over 37..187 spans the outer limits, so a wider range here needs a wider loop there.
bool suspect(int n) { return (n >= 37 && n <= 56) || (n >= 61 && n <= 132) || (n >= 151 && n <= 187); }

}  // namespace

// Three darts for the player, then three for the Drunk, with the totals handed to end_of_darts.
Flow darts_command(Game& g) {
    GameState& s = g.s;
    Console& con = g.con;
    const int tc = text_colour(g);
    // Room 10's computer sends players here to "play" as well; it has no Drunk to throw.
    if (!rooms::is_darts_room(s.current_room)) return Flow::Next;
    if (!s.object_here(obj::kDrunk)) {
        con.say("The Drunk isn't here to play darts with!", tc);
        return handled(g);
    }
    con.say("You play for the house limit (2000)...", tc);
    con.say("Your turn.", tc);
    int player = 0;
    for (int dart = 1; dart <= 3; ++dart) {
        con.put("(T)hrow dart,(A)bort: ", tc);
        // The choice comes before each dart, so aborting at the third still forfeits the bet and
        // discards the points already thrown.
        if (wait_for(g, "ta") == 'a') {
            con.say("Abort", 7);
            con.say("The Drunk laughs. 'Wimping out on me?'", tc);
            con.put("You just lost the bet of:", tc);
            con.say(msg_num(kBet), 12);
            end_of_darts(g, 0, 0, true);
            return handled(g);
        }
        con.say("Throw", 7);
        player += throw_dart(g, true);
    }
    con.say("Oops, last dart...", tc);
    con.put("Score:", tc);
    con.say(msg_num(player), 13);
    con.say("Drunk's turn to throw:", tc);
    int drunk = 0;
    for (int dart = 1; dart <= 3; ++dart) drunk += throw_dart(g, false);
    end_of_darts(g, player, drunk, false);
    return handled(g);
}

// Clears the flag before asking, so a player who then answers no has still lifted an earlier "no
// swiggle".
Flow swiggle_command(Game& g) {
    g.s.swiggle_flag = 0;
    return game_show(g);
}

// A nonzero flag keeps the show from starting by itself in the random event; asking for it by
// command still works.
Flow no_swiggle_command(Game& g) {
    if (g.s.swiggle_flag == 0) {
        g.s.swiggle_flag = 1;
        g.con.say("THOR notes a gag order has been placed on gamehost Captain Swiggle.", 13);
    } else {
        g.con.print("Captain Swiggle is already disabled. To restore him, type ");
        g.con.put("yes swiggle", 7);
        g.con.print(".");
        g.con.newline();
    }
    return handled(g);
}

Flow yes_swiggle_command(Game& g) {
    if (g.s.swiggle_flag == 0) {
        g.con.say("Captain Swiggle is already enabled.", text_colour(g));
    } else {
        g.s.swiggle_flag = 0;
        g.con.say("THOR notes the gag order has been removed from gamehost Captain Swiggle.", 13);
    }
    return handled(g);
}

// Shows the voting texts, then holds the player at the ballot until the key that goes with the
// text drawn is pressed.
Flow vote_command(Game& g) {
    Console& con = g.con;
    GameState& s = g.s;
    const int tc = text_colour(g);
    con.cls();
    con.say("Vote", 11);
    con.newline();
    for (int line = 5; line <= 6; ++line) {
        con.say(s.voting_texts[line], 7);
        con.newline();
    }
    con.print("Vote now? ");
    con.put("<", 11);
    con.put("y", 7);
    con.put("/", tc);
    con.put("n", 7);
    con.put(">", 11);
    con.print(": ");
    // The ballot takes its keys as they are written: "Y" and "N" are not its keys.
    if (wait_for(g, "yn") == 'n') {
        con.say("No", tc);
        con.say("Action stopped.", 14);
        return handled(g);
    }
    con.say("Yes", tc);
    con.newline();
    // Drawn once, outside the loop, so the text shown and the accepted key stay paired: 3 shows
    // text 41003 and accepts only '3', however often the player tries.
    const int p = g.rng.draw(5);
    print_resource_text(g, 41000, 10);
    con.newline();
    print_resource_text(g, 41000 + p, 14);
    for (;;) {
        con.print("Your vote ");
        con.put("(", 11);
        con.put("1", 7);
        con.put("-", tc);
        con.put("5", 7);
        con.put(")", 11);
        con.print(": ");
        const int key = con.wait_key();
        if (key == '0' + p) {
            con.say(std::string(1, static_cast<char>(key)), 7);
            break;
        }
        con.say("0", 7);
        con.newline();
        con.say("Selection was invalid.", 12);
        con.newline();
    }
    print_resource_text(g, 34064, 9);
    con.newline();
    con.newline();
    con.say("You may now use the teleport module.", tc);
    return handled(g);
}

// Random event with two sides: while funkydog_must_return is set, only the quiz can start, on 11
// draws in 987; otherwise Funkydog may visit.
Flow funkydog_and_swiggle_event(Game& g) {
    GameState& s = g.s;
    Console& con = g.con;
    const int tc = text_colour(g);
    const int r = g.rng.draw(987);
    if (s.funkydog_must_return) {
        if (r >= 16 && r <= 26 && s.swiggle_flag == 0) return game_show(g);
        return Flow::Next;
    }
    // He arrives when the draw equals the room number or falls in 151..161. In room 40 that is 12
    // draws in 987; a room numbered above 987 has just the 11.
    if (r != s.current_room && (r < 151 || r > 161)) return Flow::Next;

    con.say("Inspector Funkydog arrives.", 12);
    // He stays in this room if nobody is arrested; the two arrest branches below send him back to
    // his office.
    s.object_location[obj::kFunkydog] = s.current_room;
    play_sound_event(g, "insp.mp3");
    con.say("Funkydog looks around.", tc);
    con.say("'I'm looking for a suspect in a murder, have you seen him?'", tc);

    // Drawn before the suspects are looked at but used only if none of them is taken; 1 or 2 means
    // the player is arrested.
    const int grab_player = g.rng.draw(10);
    for (int n = 37; n <= 187; ++n) {
        if (!suspect(n) || !s.creature(n) || !s.object_here(n)) continue;
        // Each suspect present is taken on 7..10, four chances in ten. The lowest number that
        // fails to escape ends the search, so at most one is arrested per visit.
        if (g.rng.draw(10) <= 6) continue;
        con.put("Funkydog grabs " + s.object_name[n] + "!", 11);
        con.put("'Come with me!'", 10);
        con.say(",he growls.", tc);
        s.object_location[n] = rooms::kFunkydogOffice;
        s.object_location[obj::kFunkydog] = rooms::kFunkydogOffice;
        // Faldor held in the office is no longer at the player's side: he neither follows
        // nor fights until fetched from there.
        if (n == obj::kFaldor) s.faldor_following = 0;
        return Flow::Next;  // the suspect spares the player
    }
    if (grab_player > 2) return Flow::Next;
    con.say("Funkydog grabs you!", 14);
    con.say("'Come with me!',he growls.", tc);
    play_sound_event(g, "come.mp3");
    // Set before the questioning, since interrogation changes the room only after a wrong answer.
    s.current_room = rooms::kInterrogation;
    s.object_location[obj::kFunkydog] = rooms::kFunkydogOffice;
    return interrogation(g);
}

}  // namespace ostrel
