#include <gtest/gtest.h>

#include <sstream>

#include "game_fixture.h"
#include "interp/parser.h"
#include "interp/scenery.h"
#include "shell/startup.h"
#include "world/data_files.h"

using namespace ostrel;

namespace {

constexpr int kRoom = 40;
constexpr std::string_view kRoomText = "An old oak bench stands by the well, under a row of smoke-dark beams.";

const SceneryAlso kAlso[] = {
    {"sit|rest", "You sit on the bench a while."},
    {"drink", "The water is cold and tastes of iron."},
    {"climb up|climb", "The beams are out of reach."},
    {"search", "Nothing is hidden in the straw but more straw."},
};
const SceneryThing kThings[] = {
    {kRoom - 1, "bench", "Another room's bench.", 0, 0},
    {kRoom, "bench|seat", "A bench of grey oak.", 0, 1},
    {kRoom, "well", "A well of mossy stones.", 1, 1},
    {kRoom, "beam", "Beams of black oak.", 2, 1},
    {kRoom, "straw", "Old straw.", 3, 1},
    {kRoom, "pile of sacks|sack", "Sacks of grain.", 0, 0},
    {kRoom, "gate", "A gate of split oak.", 0, 0},
    {kRoom + 1, "shelf", "A shelf.", 0, 0},
};
const SceneryTable kTable{kThings, kAlso};

std::vector<std::string> words(std::string_view line) {
    std::vector<std::string> out;
    std::istringstream in{std::string(line)};
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

}  // namespace

TEST(Scenery, SingularAndPluralNameOneThing) {
    struct Case {
        const char *a, *b;
        bool same;
    } cases[] = {
        {"beam", "beam", true},       {"beams", "beam", true},       {"beam", "beams", true},
        {"bench", "benches", true},   {"shelf", "shelves", true},    {"knife", "knives", true},
        {"berry", "berries", true},   {"glass", "glasses", true},    {"house", "houses", true},
        {"man", "men", false},        {"fisherman", "fishermen", true}, {"foot", "feet", true},
        {"glass", "glas", false},     {"beam", "bean", false},       {"wells", "well", true},
        {"bench", "bunch", false},    {"ties", "tie", true},         {"s", "", false},
    };
    for (const Case& c : cases) EXPECT_EQ(same_noun(c.a, c.b), c.same) << c.a << " / " << c.b;
}

TEST(Scenery, PhrasesFindTheirThingInTheRoom) {
    struct Case {
        const char* phrase;
        const char* reply;  // "" when nothing answers
    } cases[] = {
        {"examine bench", "A bench of grey oak."},
        {"exa seat", "A bench of grey oak."},
        {"x benches", "A bench of grey oak."},
        {"look at the bench", "A bench of grey oak."},
        {"l at bench", "A bench of grey oak."},
        {"look bench", "A bench of grey oak."},
        {"examine old oak bench", "A bench of grey oak."},  // the room's own words before the noun
        {"examine red bench", ""},                          // a word the room never uses
        {"examine beams", "Beams of black oak."},
        {"examine pile of sacks", "Sacks of grain."},       // a noun of several words
        {"examine sacks", "Sacks of grain."},
        {"examine pile", ""},
        {"sit on the bench", "You sit on the bench a while."},
        {"rest bench", "You sit on the bench a while."},
        {"sit on the well", ""},                            // the well has no seat
        {"drink from well", "The water is cold and tastes of iron."},
        {"climb up beam", "The beams are out of reach."},
        {"climb the beams", "The beams are out of reach."},
        {"search straw", "Nothing is hidden in the straw but more straw."},  // its own verb first
        {"search well", "A well of mossy stones."},         // a looking verb otherwise
        {"examine shelf", ""},                              // the next room's
        {"examine", ""},
        {"examine the", ""},
        {"kick bench", ""},
        {"bench", ""},
    };
    for (const Case& c : cases) {
        const auto phrase = words(c.phrase);
        EXPECT_EQ(scenery_reply(kTable, kRoom, kRoomText, phrase), c.reply) << c.phrase;
    }
    EXPECT_EQ(scenery_reply(kTable, kRoom - 1, "", words("examine bench")), "Another room's bench.");
    EXPECT_EQ(scenery_reply(kTable, 999, "", words("examine bench")), "");
    // Two blanks in a row make an empty word, which is no word of the phrase.
    EXPECT_EQ(scenery_reply(kTable, kRoom, kRoomText, std::vector<std::string>{"examine", "", "well"}),
              "A well of mossy stones.");
}

namespace {

// The parser's world: the verb table, one real object and everything else named out of the way.
struct Parlour : GameWithOutput {
    Parlour() {
        GameState& s = t.s;
        const char* verbs[] = {"",     "go",   "appraise", "smell", "listen", "lock", "unlock", "wield",
                               "unwield", "wear", "remove", "get", "drop",   "buy",  "sell",   "kill",
                               "exa",  "help", "put",      "hmm",  "use",    "drink", "load",  "save",
                               "quit", "read", "assess",   "demand", "give", "goto", "wealth"};
        for (int v = 1; v <= kMaxVerb; ++v) s.verb_table[v] = verbs[v];
        for (int n = 1; n <= 299; ++n) s.object_name[n] = s.object_keyword[n] = "thing" + std::to_string(n);
        s.object_name[20] = s.object_keyword[20] = "bench";  // a real bench, lying elsewhere
        s.object_description[20] = "A bench you could carry.";
        s.object_location[20] = 999;
        s.object_name[156] = s.object_keyword[156] = "faldor";
        place_player(t, kRoom);
        s.room_description[kRoom] = std::string(kRoomText);
        s.text_colour = 11;
    }
    bool answers(const std::string& line) {
        t.con.clear_transcript();
        ParsedCommand p = parse_words(t.s, line);
        if (p.compound_state == 1 && line.find(" and ") != std::string::npos) {
            p = parse_second(t.s, p);  // the second half, as the end of turn runs it
        }
        return answer_scenery(t.game, p, kTable);
    }
};

}  // namespace

TEST(Scenery, AnswersOnlyWhatTheParserWouldRefuse) {
    Parlour w;
    struct Case {
        const char* line;
        bool answered;
    } cases[] = {
        {"examine well", true},        // a known verb, a word naming no object
        {"sit on bench", true},        // an unknown verb
        {"drink from well", true},     // the drink verb, no object named "from"
        {"examine bench", true},       // the object of that name lies elsewhere
        {"get bench", false},          // the object's own verb: its handler answers
        {"examine shelf", false},      // nothing of this room
        {"faldor, examine well", false},
        {"examine bench and examine well", true},
        {"examine gate", true},        // the door rule's object 1 is no thing: its description is empty
        {"unlock gate", false},
    };
    for (const Case& c : cases) EXPECT_EQ(w.answers(c.line), c.answered) << c.line;

    // Lying here, the object answers as itself.
    w.t.s.object_location[20] = kRoom;
    EXPECT_FALSE(w.answers("examine bench"));
    w.t.s.object_location[20] = 0;  // carried
    EXPECT_FALSE(w.answers("examine bench"));
    EXPECT_TRUE(w.answers("sit on bench"));  // a verb the object has no handler for
}

// A word the room's text uses that no entry answers gets the sentence that names it, so
// what the player read is never refused; only for looking, and only for the text's words.
TEST(Scenery, AWordOfTheTextWithoutAnEntryGetsItsSentence) {
    Parlour w;
    const std::string sentence = "An old oak bench stands by the well, under a row of smoke-dark beams.";
    struct Case {
        const char* line;
        const char* word;  // "" when the line stays unanswered
    } cases[] = {
        {"examine row", "row"},
        {"x the rows", "rows"},   // the plural of a word of the text
        {"search row", "row"},
        {"examine shelf", ""},    // not in the text
        {"sit on row", ""},       // not a looking verb
        {"examine by", ""},       // a small word of the text
        {"examine well", ""},     // the well's own reply, below
    };
    for (const Case& c : cases) {
        const bool answered = w.answers(c.line);
        if (!*c.word) {
            if (std::string(c.line) == "examine well") EXPECT_TRUE(w.printed("A well of mossy stones.")) << c.line;
            else EXPECT_FALSE(answered) << c.line;
            continue;
        }
        EXPECT_TRUE(answered) << c.line;
        EXPECT_TRUE(w.printed("smoke-dark beams.")) << c.line;
        EXPECT_TRUE(w.printed(std::string("There is no more to the ") + c.word + " than that.")) << c.line;
    }
}

// "look at" is a row of its own that points to "examine"; a thing of the room's text that no
// object here stands for answers it instead.
TEST(Scenery, LookAtReachesTheRoomsThingsButNotItsObjects) {
    Parlour w;
    struct Case {
        const char* line;
        int16_t bench_at;
        const char* reply;  // "" when the pointer to "examine" stays
    } cases[] = {
        {"look at well", 999, "A well of mossy stones."},
        {"look at the old oak bench", 999, "A bench of grey oak."},  // the object lies elsewhere
        {"look at bench", kRoom, ""},                                // the object is here
        {"look at benches", 0, ""},                                  // carried, named in the plural
        {"look at shelf", 999, ""},                                  // the next room's
        {"look at", 999, ""},
    };
    for (const Case& c : cases) {
        w.t.s.object_location[20] = c.bench_at;
        w.t.s.command_line = c.line;
        w.t.con.clear_transcript();
        EXPECT_EQ(answer_scenery_look(w.t.game, kTable), *c.reply != 0) << c.line;
        if (*c.reply) EXPECT_TRUE(w.printed(c.reply)) << c.line;
    }
}

TEST(Scenery, TheHalfOfAnAndLineIsItsOwnPhrase) {
    Parlour w;
    // The first half is words 1 and 2; the second words 4 and 5 (as the end of turn echoes them).
    ParsedCommand first = parse_words(w.t.s, "examine well and examine beams");
    ASSERT_EQ(first.compound_state, 1);
    EXPECT_TRUE(answer_scenery(w.t.game, first, kTable));
    EXPECT_TRUE(w.printed("A well of mossy stones."));
    w.t.con.clear_transcript();
    EXPECT_TRUE(answer_scenery(w.t.game, parse_second(w.t.s, first), kTable));
    EXPECT_TRUE(w.printed("Beams of black oak."));
    EXPECT_FALSE(w.printed("mossy"));
}

TEST(Scenery, TheReplyIsWrappedLikeARoomTextInTheTextColour) {
    Parlour w;
    const std::string long_reply =
        "The well is older than the village: its stones are worn into a lip where ropes ran for two "
        "hundred years, and moss grows thick on the shaded side.";
    const SceneryThing things[] = {{kRoom, "well", long_reply, 0, 0}};
    ASSERT_TRUE(answer_scenery(w.t.game, parse_words(w.t.s, "examine well"), SceneryTable{things, {}}));
    const std::string said = w.said();
    EXPECT_EQ(w.colour_of("The well is older"), 11);
    std::istringstream lines(said);
    int count = 0;
    for (std::string line; std::getline(lines, line);) {
        if (line.empty()) continue;
        EXPECT_LE(line.size(), 75u) << line;
        ++count;
    }
    EXPECT_EQ(count, 2);
    EXPECT_NE(said.find("into a lip where\nropes ran"), std::string::npos) << said;
}

// The table the build compiled from content/world, played in the generated world through the
// whole turn loop: every thing answers "examine <its first noun>" in its room, with its own
// reply unless a row, script or record before the scenery took the line first; never with
// the parser's refusal.
TEST(Scenery, EveryCompiledThingAnswersExamineInItsRoom) {
    const SceneryTable table = compiled_scenery();
    if (table.things.empty()) GTEST_SKIP() << "no room file has scenery yet";
    GameWithOutput w;
    use_game_dir(w.t.files);
    set_start_values(w.t.game);
    read_start_up_files(w.t.game);
    w.t.s.calendar_frozen = 1;  // no weather: the cold would end the walk
    w.t.s.hit_points = w.t.s.max_hit_points = 1000;
    const auto start = GameState::create();
    *start = w.t.s;
    int own = 0, other = 0;
    for (const SceneryThing& thing : table.things) {
        const std::string noun(thing.nouns.substr(0, thing.nouns.find('|')));
        w.t.s = *start;
        place_player(w.t, thing.room);
        w.t.con.clear_transcript();
        try {
            run_command(w.t, "examine " + noun);
        } catch (const std::exception& e) {
            ADD_FAILURE() << "room " << thing.room << ": examine " << noun << ": " << e.what() << "\n" << w.said();
            continue;
        }
        const std::string said = w.said();
        EXPECT_EQ(said.find("The command phrase:"), std::string::npos) << "room " << thing.room << ": " << noun;
        EXPECT_EQ(said.find("You aren't carrying that!"), std::string::npos) << "room " << thing.room << ": " << noun;
        // Something is said after the echoed line: an empty description is no answer.
        const size_t echo = said.find("examine " + noun);
        const size_t reply = echo == std::string::npos ? echo : said.find_first_not_of(" \n>", echo + 8 + noun.size());
        EXPECT_NE(reply, std::string::npos) << "room " << thing.room << ": examine " << noun << " says nothing";
        // The reply as printed: wrapped, so compared by its first words.
        const std::string_view head = thing.text.substr(0, std::min<size_t>(thing.text.size(), 30));
        (said.find(head) != std::string::npos ? own : other) += 1;
    }
    EXPECT_GT(own, other) << "most things answer with their own reply";
}
