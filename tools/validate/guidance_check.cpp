/*
 * Checks that the commands the game's own texts tell the player to type are really taken. Two
 * routes lead through it: named_commands collects orders from the room hints and Faldor's help,
 * and check_guidance plays each one in a world of its own through refusal_of, looking for a
 * refusal in what the console printed. Phrases from the help document are not played;
 * check_help_commands only looks them up in the tables and scripts that accept input. Both checks
 * return one line of text per problem, so an empty list means none was found.
 */
#include "validate/guidance_check.h"

#include "game/runtime.h"
#include "interp/chain.h"
#include "interp/driver.h"
#include "interp/turn.h"
#include "quests/script.h"
#include "quests/world_events.h"
#include "shell/console.h"
#include "shell/headless_console.h"
#include "world/objects.h"
#include "world/strings.h"

namespace ostrel::validate {
namespace {

// The apostrophe is left out on purpose of the scan in quoted_commands, which stops at the first
// character refused here and then needs it to be the closing quote. A capital or a full stop
// inside the quotes therefore disqualifies the phrase.
bool command_char(char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == ' ' || c == ',' || c == '!';
}

// Single-quoted phrases that read as typed commands: lower case, opened after a blank or
// the start (an apostrophe inside a word opens nothing).
std::vector<std::string> quoted_commands(const std::string& text) {
    std::vector<std::string> out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\'' || (i > 0 && text[i - 1] != ' ' && text[i - 1] != '(' && text[i - 1] != ':')) continue;
        size_t j = i + 1;
        while (j < text.size() && command_char(text[j])) ++j;
        // The phrase must be closed, not empty, and start with a letter: "type 'open door' or 'n'"
        // gives "open door" and "n", while '3 coins' gives nothing.
        if (j < text.size() && text[j] == '\'' && j > i + 1 && text[i + 1] >= 'a' && text[i + 1] <= 'z') {
            out.push_back(text.substr(i + 1, j - i - 1));
            // Moves on to the closing quote so that it is not tried as an opening one. After a
            // failed try i stays put, and later quotes still get their chance.
            i = j;
        }
    }
    return out;
}

}  // namespace

// Each command is paired with the room where it will be tried, and its source is put in words for
// the report.
std::vector<NamedCommand> named_commands(const GameState& s) {
    std::vector<NamedCommand> out;
    for (int room = 1; room <= 75; ++room)
        for (const std::string& c : quoted_commands(s.help_box_texts[static_cast<size_t>(room)]))
            out.push_back({"the hint of room " + std::to_string(room), room, c});
    // These hints are stored from index 1, so room 2201 reads entry 1 and room 2220 entry 20.
    for (int room = 2201; room <= 2220; ++room)
        for (const std::string& c : quoted_commands(s.continent_hints[static_cast<size_t>(room - 2200)]))
            out.push_back({"the hint of room " + std::to_string(room), room, c});
    // Faldor's help: an order is the line's start, up to the blanks before what it does.
    for (int i = 63; i <= 81; ++i) {
        const std::string& l = s.alias_texts[static_cast<size_t>(i)];
        const size_t gap = l.find("  ");
        // Lines without a double blank hold no order to cut out. A '<' before the gap marks an
        // order with a part to fill in, which can't be typed as it stands; a '<' after it does no
        // harm.
        if (gap == std::string::npos || l.find('<') < gap) continue;
        out.push_back({"fhelp line " + std::to_string(i), 2201, l.substr(0, gap), true});
    }
    return out;
}

// Plays one command for one turn and returns the refusal found in the output, or an empty string
// if there was none. The world and files are copied, so nothing a command changes reaches the next
// one.
std::string refusal_of(const GameState& read, const GameState& started, const MemoryFiles& world,
                       const NamedCommand& c) {
    HeadlessConsole con{""};
    ScriptedRandom rng;
    rng.when_idle(kVoiceDraw, kVoiceDraw);
    rng.when_idle(kThiefDraw, 799);
    rng.when_idle(kBluebirdDraw, kBluebirdDraw);
    FixedClock clock;
    MemoryFiles files = world;
    Runtime rt{con, rng, clock, files};
    GameState& s = rt.s;
    // Must come before the settings below, which it would otherwise overwrite.
    s = started;
    s.current_room = static_cast<int16_t>(c.room);
    s.character_name = "Tester";
    s.first_turn_marker = 100;
    s.level = 20;
    s.kills = 100;
    s.gold = 100000;
    s.hit_points = s.max_hit_points = 2000;
    s.magic_points = s.max_magic_points = 500;
    std::vector<std::string> words;
    for (size_t start = 0; start < c.line.size();) {
        size_t end = c.line.find(' ', start);
        if (end == std::string::npos) end = c.line.size();
        if (end > start) words.push_back(c.line.substr(start, end - start));
        start = end + 1;
    }
    // Brings the things the command names within reach, so that their absence is not what gets
    // refused. Both the started world's names and those in read are compared, each with single
    // words of the command. Creatures are put in the room, other objects in the player's hands;
    // Faldor is left to with_faldor.
    for (int n = 7; n <= 299; ++n) {
        if (n == obj::kFaldor) continue;
        bool named = false;
        for (const std::string& w : words)
            named = named || w == s.object_keyword[n] || w == s.object_name[n] || w == read.object_name[n];
        if (!named) continue;
        if (s.creature(n)) s.object_location[n] = static_cast<int16_t>(c.room);
        else if (!s.carried(n)) {
            // The count goes up together with the location, and only for an object not yet
            // carried, so the two stay in step.
            s.object_location[n] = loc::kCarried;
            ++s.carried_count;
        }
    }
    if (c.with_faldor) {
        s.object_location[obj::kFaldor] = static_cast<int16_t>(c.room);
        s.faldor_following = 1;
    }
    con.feed(c.line + "\n");
    try {
        // Steps until the turn comes round to its start again or the flow leaves play. Only one
        // line was fed, so a command that asks a further question ends in the catch below, and
        // what it printed until then is still searched.
        Flow f = turn_start(rt.game);
        while (f != Flow::TurnStart && f != Flow::Exit && f != Flow::ExitQuiet && f != Flow::TitleSequence &&
               f != Flow::LoadScreen)
            f = step(rt.game, f);
    } catch (const InputExhausted&) {
        // It asked for more: an answer, not a refusal.
    }
    const std::string said = con.text();
    std::vector<std::string> refusals = {"Pardon me? Come again?", "The command phrase:", "Usage: ",
                                         "Please use cardinal directions", "You can't go that way!"};
    for (int id = 15001; id <= 15020; ++id) refusals.emplace_back(resource_text(id));
    // An empty text would be found in any output and make every command look refused, so it is
    // passed over.
    for (const std::string& r : refusals)
        if (!r.empty() && said.find(r) != std::string::npos) return r;
    return {};
}

std::vector<std::string> check_help_commands(const GameState& s, const std::vector<std::string>& help_document) {
    std::vector<std::string> out;
    for (size_t i = 0; i < help_document.size(); ++i) {
        for (const std::string& c : quoted_commands(help_document[i])) {
            bool known = false;
            for (auto seg : {chain_segment1(), chain_segment2(), chain_segment3()})
                for (const ChainRow& row : seg)
                    known = known || (row.keys && row.match != Match::Always && key_matches(row, c));
            for (const Script& sc : compiled_scripts())
                for (std::string_view l : sc.lines) known = known || l == c;
            for (size_t k = 1; k < s.exam_commands.size(); ++k) known = known || s.exam_commands[k] == c;
            for (size_t k = 1; k < s.exp_commands.size(); ++k) known = known || s.exp_commands[k] == c;
            // Here the first word alone decides: a phrase whose verb is in the table passes
            // whatever follows it. The script lines and the two command lists above need the whole
            // phrase to be equal.
            const std::string verb = c.substr(0, c.find(' '));
            known = known || verb == "examine";  // the parser's long form of "exa"
            for (int v = 1; v <= kMaxVerb; ++v) known = known || (!verb.empty() && s.verb_table[v] == verb);
            if (!known)
                out.push_back("help document line " + std::to_string(i + 1) + " names '" + c +
                              "', which nothing in the game takes");
        }
    }
    return out;
}

std::vector<std::string> check_guidance(const GameState& read, const GameState& started, const MemoryFiles& world,
                                        const std::vector<NamedCommand>& commands) {
    std::vector<std::string> out;
    for (const NamedCommand& c : commands) {
        const std::string r = refusal_of(read, started, world, c);
        if (!r.empty())
            out.push_back(c.where + " names '" + c.line + "', which room " + std::to_string(c.room) + " answers \"" +
                          r + "\"");
    }
    return out;
}

}  // namespace ostrel::validate
