#include "interp/line_replies.h"
#include "shell/cp437.h"


#include "common/find_equal.h"
#include "common/numbers.h"
#include "game/game.h"
#include "interp/scenery.h"
#include "quests/script_engine.h"
#include "shell/status_bars.h"
#include "world/strings.h"

namespace ostrel {

Flow go_bug(Game& g) {
    g.con.say("'Go Bug' zapped by Tallowby.", 11);
    return handled(g);
}

Flow prompt_command(Game& g) {
    GameState& s = g.s;
    s.prompt_text = figures_prompt(s);
    remember_option(g, "prompt", "\"figures\"");
    g.con.print("Prompt set to: ");
    g.con.say(s.character_name, 7);
    g.con.print("To set back, type ");
    g.con.put("normal", 7);
    g.con.print(" at the prompt.");
    g.con.newline();
    return handled(g);
}

Flow normal_prompt_command(Game& g) {
    g.s.prompt_text.clear();
    remember_option(g, "prompt", "\"plain\"");
    print_resource_text(g, 33464, 15);
    return handled(g);
}

// The quest-number commands further down read the line as a number.
Flow numeric_value(Game& g) {
    g.s.numeric_line_value = wrap16(line_number(g.s.command_line).whole);
    return Flow::Next;
}

Flow go_phrase(Game& g) {
    g.con.print("Please use: ");
    g.con.put("n s e w u ", 7);
    g.con.print("or ");
    g.con.put("d", 7);
    g.con.print(".");
    g.con.newline();
    return handled(g);
}

Flow look_at_phrase(Game& g) {
    // "look at orb" is the orb's own line: the script answers it.
    if (any_script_takes(g.s, g.s.command_line)) return Flow::Next;
    // A thing of the room's text answers "look at" as it answers "examine": pointing the
    // player to "examine" for it only makes them type the line again.
    if (answer_scenery_look(g)) return handled(g);
    g.con.print("Please use: ");
    g.con.put("examine <object>", 7);
    g.con.newline();
    return handled(g);
}

// The empty line lets time pass and goes on down the chain.
Flow empty_line(Game& g) {
    g.con.say("Time passes...", 11);
    g.s.clock = wrap16(g.s.clock + 2);
    return Flow::Next;
}

// A line that starts with anything but a lower-case letter is refused, unless the last
// parsed line gives no reason to think Caps Lock is on.
Flow caps_lock_guard(Game& g) {
    const GameState& s = g.s;
    if (s.command_line.empty()) return Flow::Next;
    if (cp437_is_lower(static_cast<unsigned char>(s.command_line[0]))) return Flow::Next;
    const std::string& p = s.parsed_line;
    if (p.empty() || p == " " || p == "\r" || p == "?" || p == "!!") return Flow::Next;
    print_resource_text(g, 6600, 10);
    return handled(g);
}

Flow exams_replies(Game& g) {
    const GameState& s = g.s;
    // Records 1..137, looked at only where they stand in this room.
    const bool answered = each_equal(std::span(s.exam_rooms).subspan(1, 137), s.current_room, [&](size_t at) {
        const size_t i = at + 1;
        if (s.command_line != s.exam_commands[i] || s.exam_commands[i].empty()) return false;
        g.con.say(s.exam_replies[i], s.text_colour);
        return true;
    });
    return answered ? handled(g) : Flow::Next;
}

// Every matching record answers; any match handles the turn.
Flow exp_replies(Game& g) {
    bool any = false;
    const std::string& line = g.s.command_line;
    for (int i = 1; i <= 35; ++i) {
        const std::string& command = g.s.exp_commands[i];
        // (A line's first character, '\0' for an empty line, turns nearly all of them away.)
        if (!command.empty() && command[0] == line[0] && command == line) {
            g.con.say(g.s.exp_replies[i], g.s.text_colour);
            any = true;
        }
    }
    return any ? handled(g) : Flow::Next;
}

Flow long_directions(Game& g) {
    g.con.say("Use one letter abbreviations.", g.s.text_colour);
    return handled(g);
}

Flow return_unlearned(Game& g) {
    if (g.s.skill_level >= 5) return Flow::Next;  // the skill is known: not this row's line
    g.con.say("You haven't learned the return skill yet!", g.s.text_colour);
    return handled(g);
}

}  // namespace ostrel
