/*
 * Takes one command from the prompt to its end. turn_start resets the per-turn state, reads a line
 * and gives it to run_line, which passes it through the chain and on to the parser only if no
 * segment returns something other than Flow::Next. end_of_turn then either starts the waiting
 * second half of a compound line or clears the words and returns Flow::TurnStart. compound_state
 * links the two: 1 means a second command is waiting, 2 that it has been started.
 */
#include "interp/turn.h"

#include "common/numbers.h"
#include "economy/character.h"
#include "economy/stock.h"
#include "interp/chain.h"
#include "game/game.h"
#include "interp/parser.h"
#include "inventory/wearing.h"
#include "persist/saves.h"
#include "shell/hangup.h"
#include "shell/status_bars.h"
#include "time/calendar.h"

namespace ostrel {

Flow turn_preamble(Game& g) {
    GameState& s = g.s;
    if (s.text_colour <= 0) s.text_colour = 15;
    character_upkeep(s);
    tab_upkeep(s);
    // A death leaves here, before the status bars are drawn or the last command's fields are
    // cleared.
    if (calendar_tick(g) == Flow::Death) return Flow::Death;
    if (s.first_turn_marker == 200) {
        s.first_turn_marker = 100;
        s.calendar_frozen = 0;
    }
    draw_status_bars(g);
    s.status_bar_suppressed = 0;

    s.rust_counter = wrap16(s.rust_counter + 1);
    if (s.rust_counter >= 1000 && s.armour_class > 0) rust_armour(g);

    s.turn_handled = 0;
    s.last_answered_error.clear();  // a prompt reached: an earlier error led somewhere
    // A second command still pending here was cut off by its first half (a room presented,
    // a death): it is dropped, never run after some later command.
    s.compound_state = 0;
    s.second_verb_word.clear();
    s.second_object_word.clear();
    s.faldor_addressed = 0;
    s.preposition_form = 0;
    s.matched_object = 0;
    s.matched_object_copy = 0;
    for (int i = 1; i <= 5; ++i) s.words[i].clear();
    for (auto& b : s.message_buffers) b.clear();
    g.con.color(15);
    g.con.color(s.text_colour);

    s.clock = wrap16(s.clock + 2);
    s.water_units = wrap16(s.water_units - 2);
    s.food_units = wrap16(s.food_units - 2);

    s.command_line.clear();
    s.verb_number = 0;
    return Flow::Next;
}

Flow run_line(Game& g, const std::string& typed) {
    GameState& s = g.s;
    std::string line = typed;
    // "!!" itself is not stored, so the lookup below still finds the last real line.
    // is_immediate_word sees the text as typed, before "!!" is replaced.
    if (line != "!!") s.previous_command = line;
    // An immediate word goes straight to its own row of segment 3: no room script and no
    // per-turn event sees it.
    const bool immediate = is_immediate_word(line);
    if (!immediate) {
        if (line == "!!") line = s.previous_command;
        s.command_line = line;
        Flow f = run_chain(g, chain_segment1());
        if (f != Flow::Next) return f;
        f = run_chain(g, chain_segment2());
        if (f != Flow::Next) return f;
    } else {
        s.command_line = line;
    }
    Flow f = run_chain(g, chain_segment3(), immediate);
    if (f != Flow::Next) return f;
    return parse_and_dispatch(g);
}

Flow turn_start(Game& g) {
    if (turn_preamble(g) == Flow::Death) return Flow::Death;
    GameState& s = g.s;
    g.con.put(s.prompt_text + ">", 7);
    int old = g.con.fg();
    g.con.color(10);
    std::string line;
    try {
        line = g.con.read_command();
    } catch (const Hangup&) {
        return hangup_save(g);
    }
    g.con.color(old);
    return run_line(g, line);
}

Flow end_of_turn(Game& g) {
    GameState& s = g.s;
    // The state moves to 2 before the dispatch, so when the second command ends here in its turn
    // it falls through to the clean-up instead of being dispatched again.
    if (s.compound_state == 1) {
        s.compound_state = 2;
        return dispatch_second_command(g);
    }
    // No handler claimed the line. The extra unit comes on top of the preamble's two: a clock of
    // 100 ends at 103.
    if (s.turn_handled == 0) {
        g.con.say("Pardon me? Come again?", s.text_colour);
        s.clock = wrap16(s.clock + 1);
        s.turn_handled = 1;
    }
    for (int i = 1; i <= kMaxWords; ++i) s.words[i].clear();
    s.second_verb_word.clear();
    s.second_object_word.clear();
    s.matched_object = 0;
    s.verb_number = 0;
    s.compound_state = 0;
    return Flow::TurnStart;
}

}  // namespace ostrel
