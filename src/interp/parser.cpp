#include "interp/parser.h"

#include "common/numbers.h"
#include "interp/command_table.h"
#include "interp/scenery.h"
#include "game/game.h"
#include "world/objects.h"
#include "world/strings.h"

namespace ostrel {
namespace {

// Objects a command can name; the rest of the tables are never matched by words.
constexpr int kLastNamedObject = 299;
// Matched objects from here on are treated as no match at all.
constexpr int kFirstUnmatchable = 500;
constexpr int kRandomReplies = 20;
constexpr int kRandomReplyBase = 15000;

bool is_door_word(std::string_view w) { return w == "door" || w == "gate"; }

// Steps shared by first and second commands once the verb and object are known.
void decide_outcome(ParsedCommand& p) {
    if (p.verb_number == 0) {
        p.outcome = ParseOutcome::UnknownVerb;
    } else if (p.last_word.empty()) {
        p.outcome = ParseOutcome::Silent;
    } else if (p.matched_object == 0 || p.matched_object >= kFirstUnmatchable) {
        p.outcome = ParseOutcome::Explain;
    } else {
        if (p.last_word.starts_with("examine")) p.verb_number = verb::kExamine;
        if (p.faldor_addressed && (p.words[1] == "examine" || p.words[1] == "exa")) p.verb_number = verb::kExamine;
        p.outcome = ParseOutcome::Dispatch;
    }
}

// The second half of a line takes the first object that could be meant rather than the
// last, and an empty word or an unnamed object stops the scan at once.
int second_object_lookup(const GameState& s, std::string_view second_object, std::string_view first_object) {
    for (int n = 1; n <= kLastNamedObject; ++n) {
        const std::string& name = s.object_name[n];
        const std::string& key = s.object_keyword[n];
        if (name == second_object || key == second_object || second_object.empty() || first_object.empty() ||
            key.empty())
            return n;
    }
    return 0;
}

void store(GameState& s, const ParsedCommand& p) {
    for (int i = 1; i <= kMaxWords; ++i) s.words[i] = p.words[i];
    s.command_line = p.last_word;
    s.verb_word = p.verb_word;
    s.object_word = p.object_word;
    s.second_verb_word = p.second_verb_word;
    s.second_object_word = p.second_object_word;
    s.compound_state = p.compound_state;
    s.preposition_form = p.preposition_form;
    s.faldor_addressed = p.faldor_addressed;
    s.verb_number = p.verb_number;
    s.matched_object = p.matched_object;
    s.matched_object_copy = p.matched_object;
}


Flow act_on(Game& g, const ParsedCommand& p) {
    GameState& s = g.s;
    if (answer_scenery(g, p)) return handled(g);  // a thing of the room's text, looked at or used
    switch (p.outcome) {
        case ParseOutcome::Usage:
            g.con.say("Oops, I need a bit more...", s.text_colour);
            g.con.say("Usage: " + p.last_word.substr(0, 3) + " " + p.object_word + " [in,from,on] <object>",
                      s.text_colour);
            return handled(g);
        case ParseOutcome::FaldorAbsent:
            g.con.say("Faldor isn't here.", s.text_colour);
            return handled(g);
        case ParseOutcome::UnknownVerb:
            print_resource_text(g, kRandomReplyBase + g.rng.draw(kRandomReplies), 7);
            // The next prompt comes without the end of turn, which is what would drop a
            // pending second half; drop it here, or it would run after some later command.
            s.compound_state = 0;
            s.second_verb_word.clear();
            s.second_object_word.clear();
            return Flow::TurnStart;
        case ParseOutcome::Silent:
            return handled(g);
        case ParseOutcome::Explain:
            explain_command_phrase(g);
            return Flow::EndTurn;
        case ParseOutcome::Dispatch:
            return verb_handler(p.verb_number)(g);
        case ParseOutcome::GoRefused:
            g.con.say("Action stopped. Please use cardinal directions (n,s,e,w,u,d).", s.text_colour);
            return handled(g);
        case ParseOutcome::NoSecondVerb:
            g.con.say("No and with then.", s.text_colour);
            return handled(g);
    }
    return Flow::EndTurn;
}

}  // namespace

int verb_lookup(const GameState& s, std::string_view verb_word) {
    int found = 0;
    for (int v = 1; v <= kMaxVerb; ++v)
        if (verb_word == s.verb_table[v] || verb_word.empty()) found = v;
    return found;
}

int object_lookup(const GameState& s, std::string_view object_word) {
    int found = 0;
    for (int n = 1; n <= kLastNamedObject; ++n)
        if (object_word == s.object_name[n] || object_word == s.object_keyword[n]) found = n;
    return found;
}

namespace {

bool within_reach(const GameState& s, int n) {
    return n >= 7 && n <= kLastNamedObject && !s.creature(n) &&
           (s.carried(n) || s.object_location[n] == loc::kInBag);
}

// Where the player could mean the thing he names: here, on him, with Faldor or the hover,
// or among the wares a shop sells.
bool at_hand(const GameState& s, int n) {
    if (n <= 0) return false;
    const int16_t c = s.object_location[n];
    return c == s.current_room || within_reach(s, n) || s.carried(n) || is_with_faldor_code(c) || c == loc::kHover ||
           c == loc::kShopStock;
}

// A thing the player carries is known by any word of the name he sees it by ("ring" for
// the Ring of Enchantment) when the word names no object exactly.
int reachable_by_name_word(const GameState& s, std::string_view word) {
    if (word.empty()) return 0;
    for (int n = 7; n <= kLastNamedObject; ++n) {
        if (!within_reach(s, n)) continue;
        const std::string name = lower_word(s.object_name[n]);
        for (size_t start = 0; start <= name.size();) {
            size_t end = name.find(' ', start);
            if (end == std::string::npos) end = name.size();
            if (std::string_view(name).substr(start, end - start) == word) return n;
            start = end + 1;
        }
    }
    return 0;
}

}  // namespace

ParsedCommand parse_words(const GameState& s, std::string_view line) {
    ParsedCommand p;

    // Every blank ends a word, so two blanks in a row make an empty word.  Words past the
    // twentieth are dropped; the last word is kept as typed whatever its position.
    size_t start = 0;
    for (;;) {
        size_t blank = line.find(' ', start);
        std::string_view w = line.substr(start, blank == std::string_view::npos ? std::string_view::npos : blank - start);
        ++p.word_count;
        if (p.word_count <= kMaxWords) p.words[p.word_count] = lower_word(w);
        if (blank == std::string_view::npos) {
            p.last_word = std::string(w);
            break;
        }
        start = blank + 1;
    }

    p.verb_word = p.words[1];
    p.object_word = p.words[2];
    if (p.words[3] == "and" || p.words[3] == "then") {
        p.second_verb_word = p.words[4];
        p.second_object_word = p.words[5];
        p.compound_state = 1;
    }
    if (p.words[3] == "in" || p.words[3] == "from" || p.words[3] == "to") p.preposition_form = 1;
    if (p.verb_word == "examine") p.verb_word = "exa";
    if (p.second_verb_word == "examine") p.second_verb_word = "exa";

    // Only the first two words move up: the rest keep their places, so handlers reading
    // word 4 see the fourth word of the line as typed, "faldor," counted.
    if (!p.preposition_form && p.words[1] == "faldor,") {
        p.words[1] = p.words[2];
        p.words[2] = p.words[3];
        p.verb_word = p.words[1];
        p.object_word = p.words[2];
        p.faldor_addressed = 1;
    }
    if (p.faldor_addressed && p.object_word == "funkydog") {
        p.matched_object = obj::kFunkydog;
        p.object_word = "detective";
    }

    std::string_view head = std::string_view(p.last_word).substr(0, 3);
    if ((head == "use" || head == "put") && !p.preposition_form) {
        p.outcome = ParseOutcome::Usage;
        return p;
    }
    if (p.faldor_addressed && !s.object_here(obj::kFaldor)) {
        p.outcome = ParseOutcome::FaldorAbsent;
        return p;
    }

    p.verb_number = static_cast<int16_t>(verb_lookup(s, p.verb_word));
    p.matched_object = static_cast<int16_t>(object_lookup(s, p.object_word));
    // A word of a carried thing's name stands in for the exact name only when that names
    // no creature and nothing at hand: the Mace lying here, a Ring in the shop's stock, a
    // Shadow to fight or to teleport to are never hidden by a Holy Mace, the Ring of
    // Enchantment or a Shadow Sword.
    const int exact = p.matched_object;
    if (!at_hand(s, exact) && !(exact > 0 && s.creature(exact)))
        if (const int seen = reachable_by_name_word(s, p.object_word)) p.matched_object = static_cast<int16_t>(seen);
    if (is_door_word(p.object_word)) p.matched_object = 1;
    decide_outcome(p);
    return p;
}

ParsedCommand parse_second(const GameState& s, const ParsedCommand& first) {
    ParsedCommand p = first;
    if (first.words[4] == "go") {
        p.outcome = ParseOutcome::GoRefused;
        return p;
    }
    p.verb_number = static_cast<int16_t>(verb_lookup(s, first.second_verb_word));
    if (p.verb_number == 0) {
        p.outcome = ParseOutcome::NoSecondVerb;
        return p;
    }
    p.compound_state = 0;
    p.verb_word = first.second_verb_word;
    p.object_word = first.second_object_word;
    p.matched_object = static_cast<int16_t>(second_object_lookup(s, first.second_object_word, first.object_word));
    if (is_door_word(p.object_word)) p.matched_object = 1;
    decide_outcome(p);
    return p;
}

ParsedCommand current_command(const GameState& s) {
    ParsedCommand p;
    for (int i = 1; i <= kMaxWords; ++i) p.words[i] = s.words[i];
    p.last_word = s.command_line;
    p.verb_word = s.verb_word;
    p.object_word = s.object_word;
    p.second_verb_word = s.second_verb_word;
    p.second_object_word = s.second_object_word;
    p.compound_state = s.compound_state;
    p.preposition_form = s.preposition_form;
    p.faldor_addressed = s.faldor_addressed;
    p.verb_number = s.verb_number;
    p.matched_object = s.matched_object;
    return p;
}

Flow parse_and_dispatch(Game& g) {
    GameState& s = g.s;
    s.parsed_line = s.command_line;
    ParsedCommand p = parse_words(s, s.parsed_line);
    store(s, p);
    return act_on(g, p);
}

Flow dispatch_second_command(Game& g) {
    GameState& s = g.s;
    // The end of turn may already have moved the state on to 2 before calling.
    if (s.compound_state != 1 && s.compound_state != 2) return Flow::EndTurn;
    s.compound_state = 2;

    g.con.put(">", s.text_colour);
    g.con.put("and ", 7);
    g.con.put(s.words[4] + " " + s.words[5], s.text_colour);
    g.con.newline();
    g.con.newline();

    ParsedCommand p = parse_second(s, current_command(s));
    store(s, p);
    return act_on(g, p);
}

void explain_command_phrase(Game& g) {
    GameState& s = g.s;
    int tc = s.text_colour;
    g.con.say("The command phrase:", tc);
    g.con.newline();
    g.con.say(s.parsed_line, 7);
    g.con.newline();
    print_resource_text(g, 1000, tc);
    print_resource_text(g, 1002, 7);
    print_resource_text(g, 1003, 7);
    print_resource_text(g, 1004, 7);
    g.con.newline();
    print_resource_text(g, 1005, tc);
    g.con.newline();
    print_resource_text(g, 1006, 13);
    s.clock = wrap16(s.clock + 1);
    s.turn_handled = 1;
}

}  // namespace ostrel
