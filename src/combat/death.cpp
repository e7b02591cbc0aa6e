/*
 * Carries out the player's death and the scene that follows it. death_sequence takes armour, gold
 * and belongings, restores the hit points, saves the game, and then sends the player by level to
 * purgatory or to the white light. Both scenes run their own input loop and return a Flow when the
 * player gets out; the light can also return Flow::Death and so bring on another death. The two
 * command rules at the end do none of this work themselves: they return Flow::Death and leave the
 * sequence to the driver.
 */
#include "combat/death.h"

#include <cstdint>

#include "common/numbers.h"
#include "game/game.h"
#include "persist/saves.h"
#include "shell/status_bars.h"
#include "world/objects.h"
#include "world/rooms.h"
#include "world/strings.h"

namespace ostrel {

namespace {

constexpr int32_t kLoan = 800;

std::string upper(std::string s) {
    // Changes a..z alone, so digits, punctuation and bytes outside ASCII pass through whatever the
    // locale is.
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

// rfind with position 0 tries the start of the string and nowhere else, so it does not search the
// rest.
bool begins(const std::string& s, const char* p) { return s.rfind(p, 0) == 0; }
bool has(const std::string& s, const char* p) { return s.find(p) != std::string::npos; }

}  // namespace

Flow death_sequence(Game& g) {
    GameState& s = g.s;
    Console& con = g.con;
    con.pause(880);
    s.death_count = wrap16(s.death_count + 1);

    con.say("You DROP everything you are carrying!", 7);
    con.say("Your armor has RUSTED!", 14);
    s.armour_class = 0;
    // Worn pieces get a code of their own, which is neither carried nor wielded, so the drop loop
    // further down leaves them on the player.
    for (int n = obj::kFirstThing; n <= obj::kLastWorldThing; ++n)
        if (s.object_location[n] == loc::kWorn) s.object_location[n] = loc::kWornRusted;
    s.armour_rusted = 1;

    con.newline();
    con.say("You wake up somewhere else!", s.text_colour);
    s.hit_points = s.max_hit_points;
    s.magic_points = s.max_magic_points;

    // The thief's purse is a 16-bit value: it fills up to its top instead of wrapping into
    // a debt the player would pay for killing him.
    long long purse = static_cast<long long>(s.object_value[obj::kThief]) + s.gold;
    // A purse of 30000 and 5000 gold make 35000, which is held at 32767. The sum is made in long
    // long, so it cannot overflow before this test.
    if (purse > INT16_MAX) purse = INT16_MAX;
    if (purse < INT16_MIN) purse = INT16_MIN;
    s.object_value[obj::kThief] = static_cast<int16_t>(purse);
    s.gold = 0;
    con.say("Death has resulted in loss of gold...", s.text_colour);
    con.say("PENALTY!!! Autosave invoked!", 12);

    if (s.current_room == rooms::kSluiceStreet) {
        con.say("You've been sucked into Purgatory...", 11);
        con.newline();
        con.pause(770);
        // The room changes before the drop loop, so the belongings land in purgatory and not in
        // the street.
        s.current_room = rooms::kPurgatory;
        s.text_colour = 15;
    }

    s.wielding_flag = 0;
    // The weapon itself is dropped below, so its power must not stay behind in the character's
    // figures.
    s.weapon_power = 1;
    for (int n = obj::kFirstThing; n <= obj::kLastThing; ++n) {
        const int16_t c = s.object_location[n];
        // Wielded things lower the carried count too, as they are part of it.
        if (c != loc::kCarried && c != loc::kWielded) continue;
        s.object_location[n] = s.current_room;
        s.carried_count = wrap16(s.carried_count - 1);
    }

    // Set before the save so that it is already in place when save_the_game runs. The gold is
    // still 0 at that point; the loan comes afterwards and is not in this save.
    s.purgatory_after_save_flag = 1;
    const Flow saved = save_the_game(g);
    // A refused save ends here, without the loan and without either scene; the losses above stay.
    if (saved != Flow::Next) return saved;  // refused here: the turn ends with the refusal

    con.newline();
    con.say("THOR loans you 800 gold coins.", 13);
    con.newline();
    s.gold = kLoan;
    // Level 7 still goes to purgatory, level 8 and above to the white light.
    return s.level >= 8 ? white_light(g) : purgatory(g);
}

Flow purgatory(Game& g) {
    GameState& s = g.s;
    Console& con = g.con;
    con.say("Purgatory", 11);
    con.say(s.purgatory_line, s.text_colour);
    con.put("Exits:", 7);
    con.put(" <", 6);
    con.put("NONE.", 14);
    con.say(">", 6);
    // "enter hole", typed exactly so, is the way out. The room is not changed here, so the player
    // comes back in the room where death_sequence left him.
    for (;;) {
        con.put(">", 7);
        const std::string line = con.read_line();
        if (line == "exa hole" || line == "examine hole") {
            con.say("Its a large hole about 3 feet wide and 4 feet tall.", s.text_colour);
        } else if (line == "enter hole") {
            con.say("You manage to squeeze through the hole...", s.text_colour);
            return handled(g);
        } else {
            con.say("You cannot do that in your disembodied form!", s.text_colour);
        }
    }
}

// Expects the question in upper case, as white_light passes it. Keywords are tried first, then
// topics, then goodbyes, so "GOODBYE LIFE" is answered as a keyword and the talk goes on.
LightAnswer white_light_answer(const std::string& q) {
    struct Keyword {
        const char* word;
        long id;
    };
    static const Keyword kFirst[] = {
        {"42", 34014},      {"FORTY TWO", 34014}, {"FORTY-TWO", 34014}, {"EXIST", 33977},
        {"LIFE", 33977},    {"LIVE", 33977},      {"SHIT", 33974},      {"FUCK", 33974},
        {"SHUT", 33974},    {"WHERE A", 33964},   {"WHY A", 33965},     {"WHY DO WE", 33966},
        {"WHY DO HUMAN", 33966}, {"ARE YOU", kWhatDoYouThink}, {"IS GOD", kWhatDoYouThink},
        {"THOR", kWhatDoYouThink},
    };
    LightAnswer a;
    // Goes through the question by position, so the answers come in the order of the words and a
    // repeated word is answered again. Matches inside longer words count: "ALIVE" contains "LIVE".
    for (size_t i = 0; i < q.size(); ++i)
        for (const Keyword& k : kFirst)
            if (q.compare(i, std::char_traits<char>::length(k.word), k.word) == 0) a.ids.push_back(k.id);
    if (!a.ids.empty()) {
        a.kind = LightAnswer::Keywords;
        return a;
    }
    // Just one topic is answered, the first in this order: a question with both ALIEN and BIBLE
    // gets 33967.
    long topic = 0;
    if (has(q, "ALIEN"))
        topic = 33967;
    else if (has(q, "JESUS") || has(q, "SATAN") || has(q, "DEVIL"))
        topic = 33968;
    else if (has(q, "BIBLE"))
        topic = 33969;
    else if (has(q, "FUTURE"))
        topic = 33970;
    else if (has(q, "SOUL") || has(q, "SPIRIT"))
        topic = 33971;
    if (topic) {
        a.kind = LightAnswer::Topic;
        a.ids.push_back(topic);
        return a;
    }
    // These must open the question: "SAY GOODBYE" is not a farewell, whereas "ENTERTAIN ME" is,
    // because it begins with ENTER.
    for (const char* w : {"QUIT", "GOODBYE", "GOD", "BYE", "HELP", "EXIT", "SAVE", "ENTER"})
        if (begins(q, w)) {
            a.kind = LightAnswer::Goodbye;
            a.ids.push_back(33972);
            return a;
        }
    return a;
}

Flow white_light(Game& g) {
    GameState& s = g.s;
    Console& con = g.con;
    con.say("In the White Light", 7);
    for (long id = 12241; id <= 12249; ++id) print_resource_text(g, id, 15);
    con.newline();
    con.pause(1440);
    for (;;) {
        con.put("\"NOW...\" asks the White Light. ", 13);
        con.pause(840);
        con.say("\"What do you wish to know?\"", 13);
        con.pause(582);
        if (s.status_bar_mode == 1) draw_status_bars(g);
        // No command of the game turns command logging on, so nothing is appended to an
        // action log here: that step can never run.
        con.put(">", 7);
        // The typed question is shown in colour 11, and the colour found before is put back
        // afterwards.
        const int old = con.fg();
        con.color(11);
        const std::string question = upper(con.read_line());
        con.color(old);

        // Rolls 390..420, 31 in 420 or about one in 14, raise both maxima and refill the points.
        // This comes before the question is looked at, so even an empty one can bring it.
        if (g.rng.draw(420) >= 390) {
            print_resource_text(g, 33976, 7);
            add32(s.max_hit_points, 20);
            s.hit_points = s.max_hit_points;
            add32(s.max_magic_points, 10);
            s.magic_points = s.max_magic_points;
        }
        // An empty question is fatal: the driver runs the death sequence again, with another death
        // counted.
        if (question.empty()) {
            print_resource_text(g, 33975, 14);
            con.pause(1440);
            con.say("You die!", 10);
            return Flow::Death;
        }
        const LightAnswer a = white_light_answer(question);
        for (long id : a.ids) {
            // This id is a marker for a fixed line and not a text to be looked up.
            if (id == kWhatDoYouThink)
                con.say("'What do YOU think?'", 14);
            else
                print_resource_text(g, id, 14);
        }
        if (a.kind == LightAnswer::Goodbye) return handled(g);
        // A keyword or a topic has been answered by now, so the random reply is kept for questions
        // that matched nothing.
        if (a.kind != LightAnswer::Unknown) continue;
        // Rolls 36..75 print the stock text. Rolls 1..35 are used directly as an index, so
        // thor_lines needs at least 36 entries, and entry 0 is not picked here.
        const int r = g.rng.draw(75);
        if (r >= 36)
            print_resource_text(g, 33973, 7);
        else
            con.say(s.thor_lines[static_cast<size_t>(r)], 14);
    }
}

Flow bite_the_bullet_line(Game& g) {
    // Set by hand because the rule returns Flow::Death and does not go through handled.
    g.s.turn_handled = 1;
    return Flow::Death;
}

Flow dive_line(Game& g) {
    // Anywhere but at the waterfall the word is left to the other rules.
    if (g.s.current_room != rooms::kWaterfall) return Flow::Next;
    g.con.say("You dive stupidly over the waterfall...you die!", g.s.text_colour);
    g.s.turn_handled = 1;
    return Flow::Death;
}

}  // namespace ostrel
