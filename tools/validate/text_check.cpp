/*
 * Gathers the texts a player can be shown into one list and checks them, and checks that the
 * scripts' command lines can reach their scripts. shown_texts builds the list; check_widths and
 * check_names both read it, and the column of each record tells them which records to skip. A
 * positive column is where the text starts on the screen, 0 marks a line of the help box, and -1
 * marks a whole text kept for its names and not measured. check_script_reach leaves the list
 * aside: it walks the command chain in order and runs earlier rows on a copy of the world to see
 * whether they take a script's line. check_rewards looks at the creatures' numbers alone.
 */
#include "validate/text_check.h"

#include <algorithm>
#include <map>

#include "world/shop_content.h"
#include "economy/trader.h"
#include "shell/terminal_console.h"
#include "world/presentation.h"
#include "game/runtime.h"
#include "persist/files.h"
#include "shell/headless_console.h"
#include "interp/chain.h"
#include "interp/line_replies.h"
#include "quests/quest_commands.h"
#include "shell/console.h"
#include "world/strings.h"
#include "world/screen_text.h"

namespace ostrel::validate {
namespace {

constexpr size_t kBoxCols = 74;  // a help box line between its frame and margins

// Quotes the script's first line as a handle for the reader of a fault; a script without lines
// gets an empty quote.
std::string script_name(const Script& sc) {
    return "script of line " + std::to_string(sc.source_line) + " (\"" +
           std::string(sc.lines.empty() ? "" : sc.lines[0]) + "\")";
}

}  // namespace

std::vector<ShownText> shown_texts(const GameState& s, std::span<const Script> scripts,
                                   const std::vector<std::string>& help_document) {
    std::vector<ShownText> out;
    // Drops empty texts, so unused slots of the tables give no record. Code that looks at
    // out.back() after a call must allow for this.
    auto add = [&](std::string where, std::string_view text, int col = 1) {
        if (!text.empty()) out.push_back({std::move(where), std::string(text), col});
    };
    // The numbered-room line prints any room's description as stored, from column 1.
    for (int r = 1; r <= kMaxRoom; ++r) add("room " + std::to_string(r) + "'s description", s.room_description[r]);
    for (int n = 1; n <= kMaxObject; ++n)
        add("object " + std::to_string(n) + "'s description", s.object_description[n]);
    // Starts at record 1, as do most tables below; the room hints start at 0 because there the
    // index is the room number itself.
    for (size_t i = 1; i < s.exam_replies.size(); ++i)
        add("exams record " + std::to_string(i), s.exam_replies[i]);
    for (size_t i = 1; i < s.exp_replies.size(); ++i) add("exp record " + std::to_string(i), s.exp_replies[i]);
    for (int id : resource_text_ids()) add("string-table text " + std::to_string(id), resource_text(id));
    for (int i = 63; i <= 81; ++i) add("fhelp line " + std::to_string(i), s.alias_texts[static_cast<size_t>(i)]);
    for (size_t i = 1; i < s.alias_texts.size(); ++i)
        if (i < 63 || i > 81) add("message-table line " + std::to_string(i), s.alias_texts[i]);
    for (size_t i = 1; i < s.help_notes.size(); ++i) add("version note " + std::to_string(i), s.help_notes[i]);
    for (size_t i = 1; i < s.rumour_lines.size(); ++i) add("rumour " + std::to_string(i), s.rumour_lines[i]);
    for (size_t i = 1; i < s.intro_lines.size(); ++i) add("introduction line " + std::to_string(i), s.intro_lines[i]);
    for (size_t i = 1; i < s.quest_texts.size(); ++i) add("quest text " + std::to_string(i), s.quest_texts[i]);
    for (size_t i = 1; i < s.riddle_room_lines.size(); ++i)
        add("quest description " + std::to_string(i), s.riddle_room_lines[i]);
    for (size_t i = 1; i < s.sign_lines.size(); ++i) add("sign line " + std::to_string(i), s.sign_lines[i]);
    for (size_t i = 1; i < s.ending_lines.size(); ++i) add("ending line " + std::to_string(i), s.ending_lines[i]);
    // A hint: each line of its box, and the whole (read for the names it uses).
    for (size_t i = 0; i < s.help_box_texts.size(); ++i) {
        // Column 0 sends each line to the 74-column rule of the box. check_names skips these
        // pieces, because a name may be broken over two of them, and reads the whole text added
        // below.
        for (const std::string& l : split_box_text(s.help_box_texts[i]))
            add("hint of room " + std::to_string(i), l, 0);
        add("hint of room " + std::to_string(i), s.help_box_texts[i], -1);
    }
    // Index i stands for room 2200 + i, so the first hint read here is that of room 2201.
    for (size_t i = 1; i < s.continent_hints.size(); ++i) {
        for (const std::string& l : split_box_text(s.continent_hints[i]))
            add("hint of room " + std::to_string(2200 + i), l, 0);
        add("hint of room " + std::to_string(2200 + i), s.continent_hints[i], -1);
    }
    for (size_t i = 0; i < help_document.size(); ++i)
        add("help document line " + std::to_string(i + 1), help_document[i]);
    // The help document's paragraphs, read as wholes for the names they use (no width).
    for (size_t i = 0; i < help_document.size();) {
        while (i < help_document.size() && help_document[i].find_first_not_of(' ') == std::string::npos) ++i;
        // The index of the paragraph's first line; the label adds 1 to count from one. If blank
        // lines end the document, `first` is its size and `para` stays empty, so nothing is added.
        const size_t first = i;
        std::string para;
        for (; i < help_document.size() && help_document[i].find_first_not_of(' ') != std::string::npos; ++i)
            para += help_document[i] + " ";
        if (!para.empty()) out.push_back({"help document paragraph at line " + std::to_string(first + 1), para, -1});
    }
    // Texts the program prints from places of its own: the trader's wares after their names,
    // the purgatory text at every death, the record slate of room 3 after the room's text,
    // the note a terminal without a cursor gets (for a short, a usual and a long name).
    for (int n = 7; n <= 188; ++n)
        if (!s.object_name[n].empty())
            add("the trader's line for object " + std::to_string(n),
                trader_line(s.object_name[n], s.object_description[n]));
    add("the purgatory text", s.purgatory_line);
    for (size_t i = 1; i < s.thor_lines.size(); ++i) add("THOR line " + std::to_string(i), s.thor_lines[i]);
    for (size_t i = 1; i < s.say_replies_first.size(); ++i) {
        add("first say reply " + std::to_string(i), s.say_replies_first[i]);
        add("second say reply " + std::to_string(i), s.say_replies_second[i]);
    }
    add("the record slate of room 3", kRecordSlateLine);
    // The note holds the terminal's name, so its length varies with it; the three names try an
    // empty, a usual and a long one against the screen's width.
    for (const char* term : {"", "xterm-256color", "a-terminal-nobody-has-a-description-for"})
        add(std::string("the plain terminal note for TERM=\"") + term + "\"", plain_terminal_note(term));
    for (const Script& sc : scripts) {
        // Follows the cursor from step to step. A Put of 10 characters from column 1 leaves it at
        // 11, and the next Say is measured from there; a Say ends its line and brings it back to
        // 1.
        int col = 1;  // a Put leaves the cursor after its text
        for (const Step& st : sc.steps) {
            if (st.op == Op::Say || st.op == Op::Put) {
                add(script_name(sc) + " text", st.text, col);
                // A Put does not end its line, so check_widths must not fault it for filling the
                // last column. The text is compared because `add` drops an empty one, and
                // out.back() is then an older record whose flag must stay as it is.
                if (st.op == Op::Put && !out.empty() && out.back().text == st.text) out.back().line_ends = false;
                col = st.op == Op::Put ? col + static_cast<int>(st.text.size()) : 1;
            } else if (st.op == Op::Describe) {
                // Recorded from column 1 whatever `col` holds, and `col` is left alone, so a Put
                // before this step still counts for a Say after it.
                add(script_name(sc) + " description", st.text);
            } else if (st.op == Op::Blank || st.op == Op::Text || st.op == Op::Cls) {
                col = 1;
            }
        }
    }
    return out;
}

// Measures each record by its column: below 0 not at all, 0 against the box, above 0 against the
// screen. A screen text gets at most one fault, since the last column is looked at only when no
// word is split.
std::vector<std::string> check_widths(const std::vector<ShownText>& texts) {
    std::vector<std::string> out;
    for (const ShownText& t : texts) {
        if (t.col < 0) continue;
        if (t.col == 0) {
            // Exactly 74 characters still fit; 75 are a fault.
            if (t.text.size() > kBoxCols)
                out.push_back(t.where + ": " + std::to_string(t.text.size()) + " columns, the help box holds " +
                              std::to_string(kBoxCols));
            continue;
        }
        const std::string w = split_word(t.text, t.col);
        if (!w.empty()) out.push_back(t.where + ": the screen splits \"" + w + "\"");
        else if (t.line_ends && fills_last_column(t.text, t.col))
            out.push_back(t.where + ": its last line ends at column 80, so an empty line follows it");
    }
    return out;
}

namespace {

// Changes A to Z alone, so other bytes compare as they stand.
std::string lower(std::string_view t) {
    std::string out(t);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// True when `phrase` stands in `text` as whole words (case aside).
bool names(std::string_view text, std::string_view phrase) {
    const std::string t = lower(text), p = lower(phrase);
    // Digits count as part of a word along with letters, so "axe" is found in "Bone Axe" but not
    // in "axes" or "axe2".
    auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); };
    // After a hit inside a longer word the search goes on one character further, so a later
    // whole-word hit is still found: "axes and an axe" names "axe" at the second hit.
    for (size_t at = t.find(p); at != std::string::npos; at = t.find(p, at + 1)) {
        const bool starts = at == 0 || !letter(t[at - 1]);
        const bool ends = at + p.size() >= t.size() || !letter(t[at + p.size()]);
        if (starts && ends) return true;
    }
    return false;
}

}  // namespace

// Looks for objects whose name in the data files (`read`) is no longer part of their name in the
// started world, and for texts that still use the old one. The treasure room's texts are then
// checked by another rule, against the started names alone.
std::vector<std::string> check_names(const GameState& read, const GameState& started,
                                     const std::vector<ShownText>& texts) {
    std::vector<std::string> out;
    for (int n = 7; n <= 299; ++n) {
        const std::string& old_name = read.object_name[n];
        const std::string& now = started.object_name[n];
        // A new name that keeps the old one as whole words is no fault: with "sword" become "long
        // sword", a text that says "sword" still fits.
        if (old_name.empty() || now.empty() || names(now, old_name)) continue;
        // A name that another object still carries is that object's, not a stale one.
        bool still_used = false;
        // Whole words within the other name are enough: while some other object is called "Bone
        // Axe", the old name "axe" is not treated as stale.
        for (int m = 7; m <= 299 && !still_used; ++m) still_used = m != n && names(started.object_name[m], old_name);
        if (still_used) continue;
        for (const ShownText& t : texts) {
            // The help document is read by paragraph, a hint as a whole.
            if (t.where.starts_with("help document line ") || t.col == 0) continue;
            // A command in quotes is typed as the game's rules spell it; a text that gives the
            // name the player sees as well tells the two apart.
            std::string prose;
            bool quoted = false;
            for (size_t i = 0; i < t.text.size(); ++i) {
                const char c = t.text[i];
                // A quote opens only at the start of the text or after a blank or a bracket, so
                // the apostrophe in "player's" does not open one. From "type 'get sword' now" the
                // words between the quotes are left out of `prose`.
                const bool opens = c == '\'' && (i == 0 || t.text[i - 1] == ' ' || t.text[i - 1] == '(');
                if (!quoted && opens) quoted = true;
                else if (quoted && c == '\'') quoted = false;
                else if (!quoted) prose += c;
            }
            // The old name is looked for outside quotes, the new one in the whole text, quoted
            // commands included. A text that gives both names passes.
            if (names(prose, old_name) && !names(t.text, now))
                out.push_back(t.where + ": says \"" + old_name + "\" for object " + std::to_string(n) +
                              ", which the game calls \"" + now + "\"");
        }
    }
    for (const Treasure& t : shop_content().treasures) {
        // Takes the first word of the find's text; without a blank find() gives npos, and substr
        // then returns the whole text. That word must stand in the object's present name.
        const std::string found(t.found.substr(0, t.found.find(' ')));
        if (!names(started.object_name[static_cast<size_t>(t.object)], found))
            out.push_back("the treasure room's find of object " + std::to_string(t.object) + " says \"" + found +
                          "\" for \"" + started.object_name[static_cast<size_t>(t.object)] + "\"");
    }
    return out;
}

// Faults a named creature when either number is below 0; zero passes, and objects that are not
// creatures are not looked at.
std::vector<std::string> check_rewards(const GameState& started) {
    std::vector<std::string> out;
    for (int n = 7; n <= kMaxObject; ++n)
        if (started.creature(n) && !started.object_name[n].empty() &&
            (started.object_experience[n] < 0 || started.object_value[n] < 0))
            out.push_back("creature " + std::to_string(n) + " (" + started.object_name[n] + ") gives" +
                          std::to_string(started.object_experience[n]) + " experience and" +
                          std::to_string(started.object_value[n]) + " gold: a kill must not read as a loss");
    return out;
}

namespace {

// The chain's row that runs the scripts of each group.
Flow (*group_row(Group g))(Game&) {
    // A group without a row gives nullptr. The position map of check_script_reach holds no null
    // key, so such a script is not found there and is passed over.
    switch (g) {
        case Group::RoomScripts: return room_scripts_row;
        case Group::Doors: return doors_row;
        case Group::Story: return story_row;
        case Group::Globals: return globals_row;
        case Group::Master: return master_row;
        case Group::Search: return search_row;
        case Group::Holes: return holes_row;
        case Group::Spot: return spot_row;
        case Group::Walls: return walls_row;
        case Group::Texts: return texts_row;
        case Group::RoomCommands: return room_commands_row;
        case Group::Hammer: return hammer_row;
        case Group::Wheel: return wheel_row;
        case Group::Board: return quest_board_row;
        case Group::TurnWheel: return turn_wheel_row;
        case Group::Balloon: return balloon_row;
        default: return nullptr;
    }
}

// A keyed row's key is what it may take; its rule decides. True when the rule, run on the
// line in the room, takes it (or asks for more, or fails: all of them keep the line).
bool row_takes(const GameState& world, const ChainRow& row, std::string_view line, int room,
               const Script* script = nullptr) {
    // Running a row can change the world, so each call builds its own runtime and works on a copy
    // of `world`. One trial therefore leaves nothing behind for the next, at the price of copying
    // the state each time.
    HeadlessConsole con{""};
    ScriptedRandom rng;
    FixedClock clock;
    MemoryFiles files;
    Runtime rt{con, rng, clock, files};
    rt.s = world;
    rt.s.current_room = static_cast<int16_t>(room);
    rt.s.command_line = std::string(line);
    rt.s.parsed_line = std::string(line);
    // The things the script asks for are where it wants them.
    if (script)
        for (const Condition& c : script->when) {
            // Not each condition need carry an object number in `a`; the range test keeps other
            // values from being used as an index.
            if (c.a < 1 || c.a > kMaxObject) continue;
            if (c.kind == Cond::Carried || c.kind == Cond::HereOrCarried) rt.s.object_location[c.a] = loc::kCarried;
            else if (c.kind == Cond::Here) rt.s.object_location[c.a] = static_cast<int16_t>(room);
            else if (c.kind == Cond::At) rt.s.object_location[c.a] = static_cast<int16_t>(c.b);
        }
    try {
        // Flow::Next alone passes the line on to later rows; any other result means that this row
        // kept it.
        return row.run(rt.game) != Flow::Next;
    } catch (...) {
        // A rule that throws has already begun to act on the line, so this counts as taking it.
        return true;
    }
}

// True when a script answering in `rooms` (empty: anywhere) answers in `room`.
bool answers_in(std::span<const int16_t> rooms, int room) {
    // An empty list means no limit on the rooms, not "nowhere"; rooms_meet below keeps the same
    // meaning.
    return rooms.empty() || std::find(rooms.begin(), rooms.end(), room) != rooms.end();
}

bool rooms_meet(std::span<const int16_t> a, std::span<const int16_t> b) {
    if (a.empty() || b.empty()) return true;
    for (int16_t r : a)
        if (answers_in(b, r)) return true;
    return false;
}

}  // namespace

// Lines the rows of the three chain segments up in one list, finds the row that runs each script,
// and asks of each of its lines whether something earlier takes it. The first reason found fills
// `why` and ends the search, so a line gives at most one fault. The exams records are then tested
// the same way against what stands before their own row.
std::vector<std::string> check_script_reach(const GameState& s, std::span<const Script> scripts) {
    std::vector<const ChainRow*> chain;
    for (auto seg : {chain_segment1(), chain_segment2(), chain_segment3()})
        for (const ChainRow& row : seg) chain.push_back(&row);
    std::map<Flow (*)(Game&), size_t> position;
    // A function that serves several rows keeps its first position, so its scripts are placed at
    // the earliest row that can run them.
    for (size_t i = 0; i < chain.size(); ++i)
        if (chain[i]->run && !position.count(chain[i]->run)) position[chain[i]->run] = i;

    std::vector<std::string> out;
    for (size_t k = 0; k < scripts.size(); ++k) {
        const Script& sc = scripts[k];
        const auto at = position.find(group_row(sc.group));
        if (at == position.end()) continue;
        const size_t mine = at->second;
        for (std::string_view line : sc.lines) {
            const std::string said = script_name(sc) + ": \"" + std::string(line) + "\" ";
            std::string why;
            // An immediate word is a fault unless the script's own row matches immediate words.
            if (is_immediate_word(line) && chain[mine]->match != Match::Immediate) why = "is an immediate word";
            for (size_t j = 0; j < mine && why.empty(); ++j) {
                const ChainRow& row = *chain[j];
                // A matching key makes a row just a candidate; row_takes decides by running its
                // rule. The trial uses the first of the script's rooms, or 2201 for a script
                // without rooms, with the objects its conditions name put in place.
                if (row.keys && row.match != Match::Always && key_matches(row, line) && row.run &&
                    row_takes(s, row, line, sc.rooms.empty() ? 2201 : sc.rooms[0], &sc)) {
                    why = "is taken first by the chain row \"" + std::string(row.what) + "\"";
                } else if (row.run == exams_replies) {
                    // An exams record answers in one room, so it stands in the way only if the
                    // script answers in that room too.
                    for (size_t i = 1; i < s.exam_commands.size() && why.empty(); ++i)
                        if (s.exam_commands[i] == line && answers_in(sc.rooms, s.exam_rooms[i]))
                            why = "is taken first in room " + std::to_string(s.exam_rooms[i]) + " by exams record " +
                                  std::to_string(i);
                } else if (row.run == exp_replies) {
                    // No room is compared for these records: an equal line is enough.
                    for (size_t i = 1; i < s.exp_commands.size() && why.empty(); ++i)
                        if (s.exp_commands[i] == line) why = "is taken first by exp record " + std::to_string(i);
                }
            }
            // An earlier script, of an earlier row or of the same one, that answers the line
            // unconditionally wherever this one does.
            for (size_t e = 0; e < scripts.size() && why.empty(); ++e) {
                const Script& other = scripts[e];
                // A script with conditions may let the line pass, so only unconditional ones count
                // as being in the way.
                if (e == k || !other.when.empty()) continue;
                const auto oat = position.find(group_row(other.group));
                // Within one row the order of `scripts` decides: a script with a higher index
                // comes later and cannot take the line first.
                if (oat == position.end() || oat->second > mine || (oat->second == mine && e > k)) continue;
                if (std::find(other.lines.begin(), other.lines.end(), line) == other.lines.end()) continue;
                // True when the other script answers wherever this one does. With rooms 5 and 6
                // here and only 6 there it is false, but rooms_meet finds the shared room and the
                // weaker fault is given, provided this script has no conditions of its own.
                const bool covers = other.rooms.empty() ||
                                    (!sc.rooms.empty() && std::all_of(sc.rooms.begin(), sc.rooms.end(),
                                                                      [&](int16_t r) { return answers_in(other.rooms, r); }));
                if (covers) why = "is taken first by the " + script_name(other);
                else if (!sc.rooms.empty() && rooms_meet(sc.rooms, other.rooms) && sc.when.empty())
                    why = "is taken first in some of its rooms by the " + script_name(other);
            }
            if (!why.empty()) out.push_back(said + why);
        }
    }
    // An exams record behind a row or a script that takes its line in its room never shows.
    const size_t exams_at = position.count(exams_replies) ? position[exams_replies] : 0;
    for (size_t i = 1; i < s.exam_commands.size(); ++i) {
        const std::string& line = s.exam_commands[i];
        if (line.empty()) continue;
        std::string why;
        // No script is handed to row_takes here, so the objects lie where the started state `s`
        // has them.
        for (size_t j = 0; j < exams_at && why.empty(); ++j)
            if (chain[j]->keys && chain[j]->match != Match::Always && key_matches(*chain[j], line) && chain[j]->run &&
                row_takes(s, *chain[j], line, s.exam_rooms[i]))
                why = "the chain row \"" + std::string(chain[j]->what) + "\"";
        for (const Script& other : scripts) {
            if (!why.empty()) break;
            const auto oat = position.find(group_row(other.group));
            // Only scripts of rows strictly before the exams row count, and only those without
            // conditions, for the same reason as above.
            if (oat == position.end() || oat->second >= exams_at || !other.when.empty()) continue;
            if (std::find(other.lines.begin(), other.lines.end(), line) != other.lines.end() &&
                answers_in(other.rooms, s.exam_rooms[i]))
                why = "the " + script_name(other);
        }
        if (!why.empty())
            out.push_back("exams record " + std::to_string(i) + " (room " + std::to_string(s.exam_rooms[i]) + ", \"" +
                          line + "\") never shows: " + why + " takes the line first");
    }
    return out;
}

}  // namespace ostrel::validate
