/*
 * Checks how a typed line becomes a verb number, an object number and an outcome, and what the
 * game then prints and records. Some tests call parse_words, then parse_second for the part after
 * "and" or "then", and inspect the ParsedCommand. Others put the line in command_line, call
 * parse_and_dispatch and, for a compound line, dispatch_second_command, and inspect text, flow and
 * state. The last test uses run_command, so the turn loop itself joins the halves. The world from
 * build_world supplies the numbers the case tables expect.
 */
#include <gtest/gtest.h>

#include "game_fixture.h"
#include "interp/command_table.h"
#include "interp/parser.h"
#include "shell/startup.h"
#include "world/objects.h"
#include "world/strings.h"

using namespace ostrel;

namespace {

// Other places are written as offsets from this number, such as kRoom + 7; they only need to
// differ from the player's room.
constexpr int kRoom = 10;

// A small world: every object 1..299 has a name, so only the ones named here can be meant.
void build_world(GameState& s) {
    // The position in this list is the verb number: "get" is 11, "exa" 16, "jump" 19. Moving an
    // entry breaks the numbers in the case tables. Entry 29 is blank, yet an empty verb word is
    // expected to give 30.
    const char* verbs[] = {"",      "go",   "appraise", "open", "close", "lock",   "unlock", "wield",
                           "unwield", "wear", "remove", "get",  "drop",  "buy",    "sell",   "kill",
                           "exa",   "help", "put",      "jump", "use",   "drink",  "load",   "save",
                           "quit",  "read", "assess",   "demand", "give", "",      "wealth"};
    for (int v = 1; v <= kMaxVerb; ++v) s.verb_table[v] = verbs[v];
    // The filler goes in first so that the names below can overwrite it; in the other order it
    // would wipe them out.
    for (int n = 1; n <= 299; ++n) s.object_name[n] = s.object_keyword[n] = "thing" + std::to_string(n);
    // Directions take objects 1 to 6, so "go north" matches object 1. The lines "unlock gate" and
    // "lock door" also expect object 1, though no object here has either name.
    const char* dirs[] = {"", "north", "south", "east", "west", "up", "down"};
    for (int n = 1; n <= 6; ++n) s.object_name[n] = s.object_keyword[n] = dirs[n];
    // The display name and the keyword are set separately because they may differ: object 30 is
    // shown as "Holy Mace" but its keyword is "mace".
    auto name = [&](int n, const char* display, const char* key) {
        s.object_name[n] = display;
        s.object_keyword[n] = key;
    };
    name(7, "bag", "bag");
    name(20, "lamp", "lamp");
    name(21, "sword", "sword");
    // The literals are split because a hex escape swallows any hex digits after it: "\x82e" would
    // be read as one escape, not as an accented letter followed by "e".
    name(22, "\x82" "p\x82" "e", "\x82" "p\x82" "e");  // "epee" with acute accents, code page 437
    name(30, "Holy Mace", "mace");
    name(40, "rope", "rope");
    // With swords at 21 and 50 the tests can tell the scans apart: the first half of a line takes
    // 50, the second half 21.
    name(50, "sword", "sword");  // a second sword, higher up
    name(144, "Detective Funkydog", "detective");
    name(156, "faldor", "faldor");
    s.current_room = kRoom;
    s.object_location[obj::kFaldor] = kRoom;
}

// The base class is constructed first, so its state exists by the time build_world fills it. Tests
// that alter names or keywords make a new World for each case.
struct World : TestGame {
    World() { build_world(s); }
};

// Empty words stay visible as neighbouring bars, so "get  lamp" reads "get||lamp". The cap of five
// matters because word_count can exceed the number of words stored.
std::string first_words(const ParsedCommand& p) {
    std::string out;
    int shown = std::min(p.word_count, 5);
    for (int i = 1; i <= shown; ++i) out += (i > 1 ? "|" : "") + p.words[i];
    return out;
}

using O = ParseOutcome;

}  // namespace

// Covers the first half of a line only; nothing is dispatched, so the outcome field tells what
// would happen next.
TEST(Parser, LinesToWordsVerbObjectFlagsAndOutcome) {
    struct Case {
        const char* line;
        const char* words;  // words 1..5 joined by '|'
        const char* verb_word;
        const char* object_word;
        int verb, object;
        int compound, preposition, faldor;
        O outcome;
        bool faldor_away = false;
    };
    // In "faldor, get lamp" the words move down one place while the count stays three, so the last
    // word appears twice: "get|lamp|lamp". With Faldor in the next room the same line keeps its
    // words, but verb and object are both 0.
    const Case cases[] = {
        {"get lamp", "get|lamp", "get", "lamp", 11, 20, 0, 0, 0, O::Dispatch},
        {"GET Lamp", "get|lamp", "get", "lamp", 11, 20, 0, 0, 0, O::Dispatch},
        {"get mace", "get|mace", "get", "mace", 11, 30, 0, 0, 0, O::Dispatch},
        {"get \x90" "P\x90" "E", "get|\x82" "p\x82" "e", "get", "\x82" "p\x82" "e", 11, 22, 0, 0, 0, O::Dispatch},
        {"get sword", "get|sword", "get", "sword", 11, 50, 0, 0, 0, O::Dispatch},
        {"get lamp and drop sword", "get|lamp|and|drop|sword", "get", "lamp", 11, 20, 1, 0, 0, O::Dispatch},
        {"get lamp then drop sword", "get|lamp|then|drop|sword", "get", "lamp", 11, 20, 1, 0, 0, O::Dispatch},
        {"put lamp in bag", "put|lamp|in|bag", "put", "lamp", 18, 20, 0, 1, 0, O::Dispatch},
        {"get lamp from bag", "get|lamp|from|bag", "get", "lamp", 11, 20, 0, 1, 0, O::Dispatch},
        {"use lamp", "use|lamp", "use", "lamp", 20, 20, 0, 0, 0, O::Dispatch},
        {"put", "put", "put", "", 0, 0, 0, 0, 0, O::Usage},
        {"use", "use", "use", "", 0, 0, 0, 0, 0, O::Usage},
        // The check reads the line's last word, whatever the verb.
        {"get putty", "get|putty", "get", "putty", 0, 0, 0, 0, 0, O::Usage},
        {"faldor, get lamp", "get|lamp|lamp", "get", "lamp", 11, 20, 0, 0, 1, O::Dispatch},
        {"faldor, get lamp", "get|lamp|lamp", "get", "lamp", 0, 0, 0, 0, 1, O::FaldorAbsent, true},
        // The preposition form keeps "faldor," as the verb word.
        {"faldor, get in bag", "faldor,|get|in|bag", "faldor,", "get", 0, 0, 0, 1, 0, O::UnknownVerb},
        {"faldor, get funkydog", "get|funkydog|funkydog", "get", "detective", 11, 144, 0, 0, 1, O::Dispatch},
        {"get funkydog", "get|funkydog", "get", "funkydog", 11, 0, 0, 0, 0, O::Explain},
        {"faldor, exa lamp", "exa|lamp|lamp", "exa", "lamp", 16, 20, 0, 0, 1, O::Dispatch},
        // Only the player's own verb word is shortened to "exa".
        {"faldor, examine lamp", "examine|lamp|lamp", "examine", "lamp", 0, 20, 0, 0, 1, O::UnknownVerb},
        {"Examine ROPE", "examine|rope", "exa", "rope", 16, 40, 0, 0, 0, O::Dispatch},
        {"read lamp examined", "read|lamp|examined", "read", "lamp", 16, 20, 0, 0, 0, O::Dispatch},
        {" lamp", "|lamp", "", "lamp", 30, 20, 0, 0, 0, O::Dispatch},
        {"", "", "", "", 30, 0, 0, 0, 0, O::Silent},
        {"unlock gate", "unlock|gate", "unlock", "gate", 6, 1, 0, 0, 0, O::Dispatch},
        {"lock door", "lock|door", "lock", "door", 5, 1, 0, 0, 0, O::Dispatch},
        {"go north", "go|north", "go", "north", 1, 1, 0, 0, 0, O::Dispatch},
        {"jump lamp", "jump|lamp", "jump", "lamp", 19, 20, 0, 0, 0, O::Dispatch},
        {"xyzzy", "xyzzy", "xyzzy", "", 0, 0, 0, 0, 0, O::UnknownVerb},
        {"get nothingatall", "get|nothingatall", "get", "nothingatall", 11, 0, 0, 0, 0, O::Explain},
        {"get lamp ", "get|lamp|", "get", "lamp", 11, 20, 0, 0, 0, O::Silent},
        {"get  lamp", "get||lamp", "get", "", 11, 0, 0, 0, 0, O::Explain},
    };
    World t;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("line \"") + c.line + "\"");
        // The world is shared by the whole table, so Faldor's place is set again for each line;
        // otherwise the case that moves him away would spoil the ones after it.
        t.s.object_location[obj::kFaldor] = c.faldor_away ? kRoom + 1 : kRoom;
        ParsedCommand p = parse_words(t.s, c.line);
        EXPECT_EQ(first_words(p), c.words);
        EXPECT_EQ(p.verb_word, c.verb_word);
        EXPECT_EQ(p.object_word, c.object_word);
        EXPECT_EQ(p.verb_number, c.verb);
        EXPECT_EQ(p.matched_object, c.object);
        EXPECT_EQ(p.compound_state, c.compound);
        EXPECT_EQ(p.preposition_form, c.preposition);
        EXPECT_EQ(p.faldor_addressed, c.faldor);
        EXPECT_EQ(p.outcome, c.outcome);
    }
}

// A carried thing answers to any word of the name it is shown by; a word that names a thing
// exactly still means that thing when the player carries it, and nothing carried is
// looked for by its name's words when the thing lies elsewhere.
TEST(Parser, CarriedThingsAnswerToTheWordsOfTheirName) {
    // Despite their names, carried_ring and carried_enchanted are locations, for objects 27 and
    // 31. The first case puts the ring in room 17 and the other object in the player's hands, so
    // "ring" means 31.
    struct Case {
        const char* what;
        int carried_ring, carried_enchanted;
        const char* line;
        int object;
    } cases[] = {
        {"the word of a carried thing's name", kRoom + 7, loc::kCarried, "wear ring", 31},
        {"worn, it still answers", kRoom + 7, loc::kWorn, "examine ring", 31},
        {"the thing the word names exactly, carried", loc::kCarried, loc::kCarried, "wear ring", 27},
        {"nothing carried: the exact name as before", kRoom, kRoom + 5, "wear ring", 27},
        {"the keyword still answers", kRoom, loc::kCarried, "wear enchantment", 31},
        // A thing the word names exactly and that is at hand is never hidden by a carried name.
        {"the exact name lying here", kRoom, loc::kCarried, "get ring", 27},
        {"the exact name in the shop's stock", loc::kShopStock, loc::kCarried, "buy ring", 27},
        {"the exact name with Faldor", loc::kFaldorCarried, loc::kWorn, "exa ring", 27},
    };
    for (const Case& c : cases) {
        World t;
        t.s.object_name[27] = "Ring";
        t.s.object_keyword[27] = "ring";
        t.s.object_name[31] = "Ring of Enchantment";
        t.s.object_keyword[31] = "enchantment";
        t.s.object_location[27] = static_cast<int16_t>(c.carried_ring);
        t.s.object_location[31] = static_cast<int16_t>(c.carried_enchanted);
        // The item flags are worked out again once the names and locations of this case are in
        // place.
        t.s.compute_item_flags();
        EXPECT_EQ(parse_words(t.s, c.line).matched_object, c.object) << c.what;
    }
}

// A creature is fought or teleported to by its name, wherever it is and whatever the
// player carries.
TEST(Parser, ACreatureIsNotHiddenByACarriedName) {
    World t;
    const int shadow = 38, blade = 220;
    t.s.object_name[shadow] = "Shadow";
    t.s.object_keyword[shadow] = "shadow";
    // "shadow" is one word of this display name but not its keyword, so only the creature is named
    // by it exactly. "night" occurs in the display name alone.
    t.s.object_name[blade] = "Shadow Sword of Night";
    t.s.object_keyword[blade] = "shadowsword";
    t.s.object_location[blade] = loc::kWielded;
    t.s.compute_item_flags();
    // Stops the test if object 38 does not count as a creature, since the checks below would then
    // prove nothing about creatures.
    ASSERT_TRUE(t.s.creature(shadow));
    t.s.object_location[shadow] = static_cast<int16_t>(kRoom);
    EXPECT_EQ(parse_words(t.s, "kill shadow").matched_object, shadow);
    t.s.object_location[shadow] = static_cast<int16_t>(kRoom + 3);
    // "goto" is not in this world's verb table. Only the object is checked, and it is matched even
    // when the verb is unknown.
    EXPECT_EQ(parse_words(t.s, "goto shadow").matched_object, shadow);
    // A word no object is named by exactly still finds the blade.
    EXPECT_EQ(parse_words(t.s, "exa night").matched_object, blade);
}

// A refused second half keeps the first half's words: after "and go north" the verb word is still
// "get" with number 11, while after "and dance sword" the number drops to 0.
TEST(Parser, SecondHalfOfACompoundLine) {
    struct Case {
        const char* line;
        const char* verb_word;
        const char* object_word;
        int verb, object;
        O outcome;
        int unnamed = 0;  // an object whose keyword is emptied for the case
    };
    // Object 9 without a keyword ends the upward scan before it reaches the sword at 21, so the
    // result is 9. With an empty word the scan ends at object 1.
    const Case cases[] = {
        // The lowest of two swords, where the first half would take the highest.
        {"get lamp and drop sword", "drop", "sword", 12, 21, O::Dispatch},
        {"get lamp then examine rope", "exa", "rope", 16, 40, O::Dispatch},
        {"get lamp and unlock gate", "unlock", "gate", 6, 1, O::Dispatch},
        {"get lamp and drop nothingatall", "drop", "nothingatall", 12, 0, O::Explain},
        // An empty word on either side, or any object without a keyword, ends the scan.
        {"get lamp and drop", "drop", "", 12, 1, O::Dispatch},
        {"get  and drop sword", "drop", "sword", 12, 1, O::Dispatch},
        {"get lamp and drop sword", "drop", "sword", 12, 9, O::Dispatch, 9},
        {"get lamp and go north", "get", "lamp", 11, 20, O::GoRefused},
        {"get lamp and dance sword", "get", "lamp", 0, 20, O::NoSecondVerb},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("line \"") + c.line + "\"");
        World t;
        // The keyword is emptied before either half is parsed. The world is new for each case, so
        // the gap does not carry over.
        if (c.unnamed) t.s.object_keyword[c.unnamed].clear();
        ParsedCommand first = parse_words(t.s, c.line);
        // parse_second works from the first result, so a line that was not recognised as compound
        // makes the rest of the case meaningless.
        ASSERT_EQ(first.compound_state, 1);
        ParsedCommand p = parse_second(t.s, first);
        EXPECT_EQ(p.verb_word, c.verb_word);
        EXPECT_EQ(p.object_word, c.object_word);
        EXPECT_EQ(p.verb_number, c.verb);
        EXPECT_EQ(p.matched_object, c.object);
        EXPECT_EQ(p.outcome, c.outcome);
    }
}

TEST(Parser, LongLinesKeepTwentyWordsAndTheLastAsTyped) {
    World t;
    ParsedCommand blanks = parse_words(t.s, std::string(128, ' '));
    // Words are separated by single blanks, so 128 blanks make 129 empty words. The count includes
    // words beyond the kMaxWords that are stored.
    EXPECT_EQ(blanks.word_count, 129);
    for (int i = 1; i <= kMaxWords; ++i) EXPECT_EQ(blanks.words[i], "");
    EXPECT_EQ(blanks.verb_number, 30);
    EXPECT_EQ(blanks.outcome, O::Silent);

    std::string line;
    // Builds "W1 W2 ... W25", five words more than are kept.
    for (int i = 1; i <= 25; ++i) line += (i > 1 ? " W" : "W") + std::to_string(i);
    t.s.command_line = line;
    parse_and_dispatch(t.game);
    EXPECT_EQ(t.s.words[20], "w20");
    // Afterwards command_line holds just the last word in its typed case, even though that word is
    // past the twentieth, while parsed_line keeps the whole line. Stored words are in lower case.
    EXPECT_EQ(t.s.command_line, "W25");
    EXPECT_EQ(t.s.parsed_line, line);
}

TEST(Parser, CompoundLineRunsBothHalvesWithTheEchoBetween) {
    World t;
    // A text colour other than 7 lets the run check below tell the player's colour from the fixed
    // 7 used for "and " and "Huh?".
    t.s.text_colour = 14;
    t.s.command_line = "open lamp and jump sword";
    EXPECT_EQ(parse_and_dispatch(t.game), Flow::EndTurn);
    // The state stays 1 after the first half to mark a second one as waiting;
    // dispatch_second_command sets it back to 0.
    EXPECT_EQ(t.s.compound_state, 1);
    EXPECT_EQ(dispatch_second_command(t.game), Flow::EndTurn);
    EXPECT_EQ(t.con.text(), "What?\n>and jump sword\n\nHuh?\n");
    std::vector<std::pair<std::string, int>> runs;
    // Runs holding only a line break are left out, so the comparison covers the visible text and
    // its colours.
    for (const TextRun& r : t.con.runs())
        if (r.text != "\n") runs.emplace_back(r.text, r.fg);
    std::vector<std::pair<std::string, int>> want = {
        {"What?", 14}, {">", 14}, {"and ", 7}, {"jump sword", 14}, {"Huh?", 7}};
    EXPECT_EQ(runs, want);
    EXPECT_EQ(t.s.compound_state, 0);
    EXPECT_EQ(t.s.verb_number, 19);
    EXPECT_EQ(t.s.verb_word, "jump");
    EXPECT_EQ(t.s.object_word, "sword");
    EXPECT_EQ(t.s.matched_object, 21);
    EXPECT_EQ(t.s.matched_object_copy, 21);
    EXPECT_EQ(t.s.turn_handled, 1);
}

TEST(Parser, SecondHalfRefusals) {
    struct Case {
        const char* line;
        const char* text;
    };
    // The echo says "and" even when the player typed "then", as the second case shows.
    const Case cases[] = {
        {"open lamp and go north", "What?\n>and go north\n\nAction stopped. Please use cardinal directions (n,s,e,w,u,d).\n"},
        {"open lamp then dance sword", "What?\n>and dance sword\n\nNo and with then.\n"},
    };
    for (const Case& c : cases) {
        World t;
        t.s.command_line = c.line;
        parse_and_dispatch(t.game);
        EXPECT_EQ(dispatch_second_command(t.game), Flow::EndTurn);
        EXPECT_EQ(t.con.text(), c.text);
        EXPECT_EQ(t.s.turn_handled, 1);
    }
}

TEST(Parser, UnknownVerbGivesEachOfTheTwentyRepliesAndSkipsTheEndOfTurn) {
    for (int roll = 1; roll <= 20; ++roll) {
        SCOPED_TRACE(roll);
        World t;
        t.rng.push({roll});
        // The known command after "and" must not run once the first verb has failed.
        t.s.command_line = "xyzzy lamp and get sword";
        EXPECT_EQ(parse_and_dispatch(t.game), Flow::TurnStart);
        std::string reply(resource_text(15000 + roll));
        // The expected text comes from the same lookup as the printed one, so a missing resource
        // could pass unnoticed without this check.
        EXPECT_FALSE(reply.empty());
        EXPECT_EQ(t.con.text(), reply + "\n");
        // Must be an ASSERT, because calling front() on an empty list is undefined.
        ASSERT_FALSE(t.con.runs().empty());
        EXPECT_EQ(t.con.runs().front().fg, 7);
        EXPECT_EQ(t.s.turn_handled, 0);
        // No "and" half is left pending for some later end of turn.
        EXPECT_EQ(t.s.compound_state, 0);
    }
}

TEST(Parser, UnknownObjectExplainsTheCommandPhrase) {
    World t;
    // The explanation costs one tick, so 40 becomes 41.
    t.s.clock = 40;
    t.s.command_line = "get nothingatall";
    EXPECT_EQ(parse_and_dispatch(t.game), Flow::EndTurn);
    std::string want = "The command phrase:\n\nget nothingatall\n\n";
    // Number 1001 is not part of the printed sequence. The last two texts are each set off by a
    // blank line.
    for (int id : {1000, 1002, 1003, 1004}) want += std::string(resource_text(id)) + "\n";
    want += "\n" + std::string(resource_text(1005)) + "\n\n" + std::string(resource_text(1006)) + "\n";
    EXPECT_EQ(t.con.text(), want);
    for (int id : {1000, 1002, 1003, 1004, 1005, 1006}) EXPECT_FALSE(resource_text(id).empty()) << id;
    EXPECT_EQ(t.s.clock, 41);
    EXPECT_EQ(t.s.turn_handled, 1);
}

TEST(Parser, EarlyAnswersHandleTheTurn) {
    struct Case {
        const char* line;
        const char* text;
    };
    // The trailing blank in "get lamp " gives an empty last word: nothing is printed, yet the turn
    // still counts as handled.
    const Case cases[] = {
        {"put", "Oops, I need a bit more...\nUsage: put  [in,from,on] <object>\n"},
        {"get use", "Oops, I need a bit more...\nUsage: use use [in,from,on] <object>\n"},
        {"faldor, get lamp", "Faldor isn't here.\n"},
        {"get lamp ", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        World t;
        t.s.object_location[obj::kFaldor] = 0;  // carried, so not in the room
        t.s.command_line = c.line;
        EXPECT_EQ(parse_and_dispatch(t.game), Flow::EndTurn);
        EXPECT_EQ(t.con.text(), c.text);
        EXPECT_EQ(t.s.turn_handled, 1);
    }
}

TEST(Parser, VerbWithoutAHandlerYetLeavesTheTurnUnhandled) {
    World t;
    t.s.command_line = "Appraise lamp";  // appraising has no handler
    // EndTurn alone does not show that a command was carried out; turn_handled staying 0 makes the
    // difference.
    EXPECT_EQ(parse_and_dispatch(t.game), Flow::EndTurn);
    EXPECT_EQ(t.con.text(), "");
    EXPECT_EQ(t.s.turn_handled, 0);
    EXPECT_EQ(t.s.parsed_line, "Appraise lamp");
    EXPECT_EQ(t.s.command_line, "lamp");
    EXPECT_EQ(t.s.words[1], "appraise");
    EXPECT_EQ(t.s.verb_number, 2);
    EXPECT_EQ(t.s.matched_object, 20);
    EXPECT_EQ(t.s.matched_object_copy, 20);

    // Numbers on both sides of the valid range 1 to 30 must still yield something callable, since
    // the result is called at once.
    for (int v : {-1, 0, 31, 32767}) {
        World u;
        EXPECT_EQ(verb_handler(v)(u.game), Flow::EndTurn);
        EXPECT_EQ(u.s.turn_handled, 0);
    }
}

// The three answers of a loaded game, through the real turn loop.
TEST(Parser, ThroughTheTurnLoop) {
    struct Case {
        const char* line;
        std::string expect;  // must appear in what is printed
        int clock_gain;      // 2 per prompt, plus what the answer adds
    };
    const Case cases[] = {
        {"open lamp and jump sword", "What?\n>and jump sword\n\nHuh?\n", 2},
        {"xyzzy", ">xyzzy\n" + std::string(resource_text(15001)) + "\n", 2},  // every roll is 1
        {"get nothingatall", "The command phrase:\n\nget nothingatall\n\n", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        TestGame t;
        set_start_values(t.game);
        // Runs after set_start_values so that this world's names and verbs are the ones in force
        // when the line is parsed.
        build_world(t.s);
        place_player(t, kRoom);
        t.s.clock = 10;
        EXPECT_EQ(run_command(t, c.line), Flow::TurnStart);
        std::string said = t.con.text();
        EXPECT_NE(said.find(c.expect), std::string::npos) << said;
        EXPECT_EQ(said.find("Pardon me?"), std::string::npos) << said;
        // For "get nothingatall" the clock goes from 10 to 13: two for the prompt and one for the
        // explanation.
        EXPECT_EQ(t.s.clock, 10 + c.clock_gain);
    }
}
