/*
 * Runs the prose checks on a three-room written region built in memory, then on the real world.
 * The small world passes with no errors as it stands, so a case can make one change to a fresh
 * copy, run the five checks into one set of findings and look for the line that change should
 * cause. Separate tests cover the two text readers the checks rest on, sentence splitting and word
 * lookup. The last test loads the built world and the started game, gathers their prose and
 * expects no errors, leaving warnings aside.
 */
#include <gtest/gtest.h>

#include <functional>

#include "validate/fault_lines.h"
#include "validate/prose_check.h"
#include "validate/started_world.h"
#include "worldgen/world_content.h"

using namespace ostrel;
using validate::joined;
using validate::names;
using validate::Findings;
using validate::ProseWorld;

namespace {

namespace fs = std::filesystem;
// The tests that load the word lists depend on this file being installed: load_word_lists throws
// when it is missing.
const fs::path kDictionary = "/usr/share/dict/american-english";

// Gives an entry its nouns and its looking reply; cases that need replies to other verbs push them
// onto `also` afterwards.
worldgen::SceneryEntry entry(std::vector<std::string> nouns, std::string text) {
    return {std::move(nouns), std::move(text), {}};
}

// A written region of three rooms (10..12, written as the writers write them) and an
// unwritten one (20..22, composed), with the real word lists and dictionary.
struct Prose {
    // Public and freely changed: a damage edits this world before run() reads it.
    ProseWorld w;
    std::unique_ptr<GameState> s = GameState::create();
    // The damages pick scenery by index (in room 12, [1] is the beams and [2] the heaps), and the
    // expected faults quote an entry's first noun, as in ("beam" and "heap"). Reordering entries
    // or nouns here therefore breaks cases further down.
    Prose() {
        // Static, so the files are read once for all the fixtures. The parent folder is passed
        // because the loader looks for the lists beside the world folder, which is what
        // OSTREL_CONTENT names.
        static const validate::WordLists lists =
            validate::load_word_lists(fs::path(OSTREL_CONTENT) / "..", kDictionary);
        // A copy, so a case may add to its own `pending` without touching later cases; the large
        // dictionary is shared through its pointer and not copied.
        w.words = lists;
        // Both ends belong to the range: 10 to 12 is three rooms.
        w.written = {{10, 12}};
        w.unwritten = {{"Far Fields", {20, 22}}};
        room(10, "You are in the {mill yard}. A {millstone} leans against the {wall}, cracked through.",
             {entry({"yard", "mill"}, "Cobbles, and weeds between them."),
              entry({"millstone", "stone"}, "A wheel of gray grit, split by frost."),
              entry({"wall"}, "Whitewashed once, now the color of oatmeal.")});
        room(11, "You stand on the {weir}. Water slides over the {sill} in one smooth sheet.",
             {entry({"sill", "weir"}, "A lip of dressed stone, green with weed.")});
        room(12, "You are in the {loft}, under {smoke-dark beams}. Sacks of flour lie in {heaps}.",
             {entry({"loft"}, "Low, warm and floury."), entry({"beam", "beams"}, "Oak, black with a century of smoke."),
              entry({"heap", "sack", "flour"}, "The sacks are stamped with a red wheel.")});
        // Two sentences, each in three rooms, with nothing marked: this alone yields the warning
        // about 2 repeated sentences and the one about 3 rooms that mark no thing. These rooms
        // have no entry in `sources`, so source() throws for them.
        for (int r : {20, 21, 22}) w.descriptions[r] = "A field. Crows call over the furrows.";
        // Direction 3 is the east that the hint of room 10 speaks of; it is that room's one exit,
        // which is why a hint pointing west is a fault.
        link(10, 3, 11);
        link(11, 3, 12);
        // Passes because the millstone is in room 10 itself and the weir is in room 11, one step
        // east.
        w.hints[10] = "The millstone has seen better days. The weir lies east.";
    }
    // Stores the room in two forms that must agree: the source keeps the braces that mark things,
    // the description drops them as the room listing does.
    void room(int n, std::string text, std::vector<worldgen::SceneryEntry> scenery) {
        worldgen::RoomSource r;
        r.file = "0010-mill.toml";
        r.n = n;
        r.text = std::move(text);
        r.scenery = std::move(scenery);
        std::string plain;
        for (char c : r.text)
            if (c != '{' && c != '}') plain += c;
        w.descriptions[n] = plain;
        w.sources.push_back(std::move(r));
    }
    // The reference points into the `sources` vector, so a later call of room() may leave it
    // dangling.
    worldgen::RoomSource& source(int n) {
        for (auto& r : w.sources)
            if (r.n == n) return r;
        throw std::logic_error("no room " + std::to_string(n));
    }
    // Changes the marked source and the plain description together; editing the source alone would
    // leave the checks reading two different texts. The scenery stays as it was, so a newly marked
    // thing has no reply unless an entry already answers to it.
    void set_text(int n, const std::string& text) {
        source(n).text = text;
        std::string plain;
        for (char c : text)
            if (c != '{' && c != '}') plain += c;
        w.descriptions[n] = plain;
    }
    void link(int a, int d, int b) {
        // Pairs each direction with its opposite, 1 with 2, 3 with 4 and 5 with 6; index 0 is
        // filler. So link(10, 3, 11) sets exit 3 of room 10 to 11 and exit 4 of room 11 to 10.
        static const int rev[] = {0, 2, 1, 4, 3, 6, 5};
        s->exits[a][d] = static_cast<int16_t>(b);
        s->exits[b][rev[d]] = static_cast<int16_t>(a);
    }
    // Every check adds to the same findings, so a case also shows whether its damage sets off a
    // check it was not aimed at.
    Findings run() {
        Findings f;
        validate::check_repeated_sentences(w, f);
        validate::check_scenery(w, f);
        validate::check_marked_things(w, f);
        validate::check_hints(w, *s, f);
        validate::check_spelling(w, f);
        return f;
    }
};

}  // namespace

TEST(ProseCheck, SentencesAreSplitAsAReaderReadsThem) {
    // The cases cover two blanks after a stop, a closing quote kept with its sentence, titles and
    // initials that end nothing, three dots taken as one ending, a line break with its indent
    // reduced to one blank, and the point in 3.5, which no blank follows.
    struct Case {
        const char* text;
        std::vector<std::string> sentences;
    } cases[] = {
        {"One. Two!  Three?", {"One.", "Two!", "Three?"}},
        {"A sign reads 'Keep left.' Then dark.", {"A sign reads 'Keep left.'", "Then dark."}},
        {"Mr. Snurf sells St. John's wort here.", {"Mr. Snurf sells St. John's wort here."}},
        {"J. Smith was here... Or was he?", {"J. Smith was here...", "Or was he?"}},
        {"A line laid out\n    for the screen. Another", {"A line laid out for the screen.", "Another"}},
        {"3.5 leagues on. End.", {"3.5 leagues on.", "End."}},
        {"", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(validate::sentences(c.text), c.sentences) << c.text;
    // "Dark." stands in rooms 1, 2 and 3 and "Cold." in 1 and 4, so of the six sentences three are
    // distinct and one reaches three rooms.
    std::map<int, std::string> rooms = {{1, "Dark. Cold."}, {2, "Dark. Warm."}, {3, "Dark."}, {4, "Cold."}};
    const validate::SentenceCounts n = validate::count_sentences(rooms);
    EXPECT_EQ(n.rooms, 4);
    EXPECT_EQ(n.sentences, 6);
    EXPECT_EQ(n.distinct, 3);
    EXPECT_EQ(n.in_three_or_more, 1);
}

// The eight things are the marked ones: yard, millstone and wall in room 10, weir and sill in room
// 11, loft, beams and heaps in room 12. Unmarked words such as "flour", which the scenery answers
// to, do not add to the count.
TEST(ProseCheck, AWellWrittenRegionPasses) {
    Prose p;
    const Findings f = p.run();
    EXPECT_TRUE(f.errors.empty()) << joined(f.errors);
    // The things the written rooms name, every one answering.
    EXPECT_EQ(f.things_named, 8);
    EXPECT_EQ(f.things_answered, 8);
    Prose unmarked;
    unmarked.set_text(11, "You stand on the {weir} by a rusty sluice and a {gate}.");
    const Findings g = unmarked.run();
    EXPECT_EQ(g.things_named, 9);  // the sill went, a sluice and a gate came
    EXPECT_EQ(g.things_answered, 7);  // the gate has no reply, the sluice no mark
    // The unwritten region is only counted, once.
    EXPECT_TRUE(names(f.warnings, "region Far Fields (not yet written): 3 rooms mark no thing")) << joined(f.warnings);
}

TEST(ProseCheck, EachDamageIsNamed) {
    struct Case {
        const char* what;
        std::function<void(Prose&)> damage;
        // What names() looks for among the findings; left empty when the damage must raise no
        // error at all.
        const char* fault;
        bool error;  // an error, or a warning only
    } cases[] = {
        {"a sentence in three written rooms",
         [](Prose& p) {
             // Appended to the existing text, so the rooms keep their marks and the repetition is
             // the fault under test.
             for (int r : {10, 11, 12}) p.set_text(r, p.source(r).text + " Flour dust hangs in the air.");
         },
         "sentence in 3 rooms (10, 11, 12): \"Flour dust hangs in the air.\"", true},
        {"a sentence in three rooms of a region not yet written",
         [](Prose&) {}, "2 sentences of regions not yet written stand in three rooms or more", false},
        {"a marked thing without a reply",
         [](Prose& p) { p.set_text(11, "You stand on the {weir} by a {sluice}. Water slides over the {sill}."); },
         "room 11: \"{sluice}\" is marked but no scenery entry of the room answers \"examine sluice\"", true},
        {"a marked phrase whose last word names nothing",
         [](Prose& p) { p.source(12).scenery[1].nouns = {"smoke-dark beams"}; },
         "answers \"examine smoke-dark beams\" and \"examine beams\"", true},
        {"a noun that starts with a filler word",
         [](Prose& p) { p.source(11).scenery[0].nouns.push_back("a lip"); },
         "room 11: \"examine a lip\" does not get the reply of its entry (\"sill\")", true},
        {"an also verb that is a looking verb",
         [](Prose& p) { p.source(11).scenery[0].also.push_back({{"examine"}, "You kneel on the sill."}); },
         "room 11: \"examine sill\" does not get the reply of its entry (\"sill\")", true},
        {"a drink reply that tells of a drink",
         [](Prose& p) { p.source(11).scenery[0].also.push_back({{"drink"}, "You kneel and drink from the sill."}); },
         "room 11: \"drink sill\" tells of a drink, but scenery gives no water", true},
        {"a drink reply that says why nothing is drunk",
         [](Prose& p) {
             // The word "drink" is in this reply as in the one refused above, so the check must
             // tell a refusal from a drink taken.
             p.source(11).scenery[0].also.push_back({{"drink"}, "The water over the sill is not fit to drink."});
         },
         "", true},
        {"two entries answering to one noun",
         [](Prose& p) { p.source(12).scenery[2].nouns.push_back("beams"); },
         "room 12: two scenery entries answer to \"beams\" (\"beam\" and \"heap\")", true},
        {"one reply serving three rooms",
         [](Prose& p) {
             for (int r : {10, 11, 12}) p.source(r).scenery[0].text = "It is just what it looks like.";
         },
         "scenery reply in 3 rooms (10, 11, 12): \"It is just what it looks like.\"", true},
        {"a written room that marks nothing",
         [](Prose& p) { p.set_text(11, "You stand on the weir."); },
         "room 11: its text marks no thing a player can look at", true},
        {"a thing named but not marked",
         [](Prose& p) { p.set_text(11, "You stand on the {weir} by a rusty sluice. Water slides over the {sill}."); },
         "room 11: \"a rusty sluice\" names a thing without marking it (\"sluice\")", true},
        {"a thing named unmarked that the scenery answers to",
         [](Prose& p) { p.set_text(11, "You stand on the weir. Water slides over the {sill}."); },
         "", true},
        {"a hint naming what the room does not hold",
         [](Prose& p) { p.w.hints[10] = "Search the fireplace for the key."; },
         "hint of room 10: \"the fireplace\" names \"fireplace\"", true},
        {"a hint pointing the wrong way",
         [](Prose& p) { p.w.hints[10] = "The weir lies west."; },
         "hint of room 10: points west, but the room has no exit west", true},
        {"a hint naming a place out of reach",
         [](Prose& p) { p.w.hints[10] = "The millstone came from Quarrington."; },
         "hint of room 10: names \"Quarrington\", which no room the player can reach", true},
        {"a misspelt word of a written room",
         [](Prose& p) { p.set_text(11, "You stand on the {weir}, wier. Water slides over the {sill}."); },
         "spelling: \"wier\" in 0010-mill.toml, room 11", true},
        {"a misspelt word of a scenery reply",
         [](Prose& p) { p.source(11).scenery[0].text = "A lip of dresed stone."; },
         "spelling: \"dresed\" in 0010-mill.toml, room 11, scenery \"sill\"", true},
        {"a misspelt word of a hint",
         [](Prose& p) { p.w.hints[10] = "The millstone has seen beter days."; },
         "spelling: \"beter\" in hint of room 10", true},
        {"a dash written in UTF-8 in a scenery reply",
         [](Prose& p) { p.source(11).scenery[0].text = "A lip of stone \xE2\x80\x94 green with weed."; },
         "0010-mill.toml, room 11, scenery \"sill\": write plain ASCII", true},
        {"a misspelt word listed as pending",
         [](Prose& p) {
             // The same misspelling is an error in an earlier case; listing it as pending turns it
             // into a warning even in a written room.
             p.w.words.pending.insert("dresed");
             p.source(11).scenery[0].text = "A lip of dresed stone.";
         },
         "(listed as pending in content/words.txt)", false},
        {"a misspelt word of a text outside the regions",
         [](Prose& p) { p.w.texts.push_back({"strings/shell.toml, 99", "Welcome, travelar.", true}); },
         "spelling: \"travelar\" in strings/shell.toml, 99", true},
        {"a misspelt word of a region not yet written",
         [](Prose& p) { p.w.texts.push_back({"regions.toml, region Far Fields", "Crows caw ovr the field.", false}); },
         "spelling: \"ovr\" in regions.toml, region Far Fields", false},
    };
    for (const Case& c : cases) {
        // A new world for each case, so no damage carries over into the next.
        Prose p;
        c.damage(p);
        const Findings f = p.run();
        const auto& where = c.error ? f.errors : f.warnings;
        if (std::string(c.fault).empty()) {
            EXPECT_TRUE(f.errors.empty()) << c.what << ":\n" << joined(f.errors);
            continue;
        }
        EXPECT_TRUE(names(where, c.fault)) << c.what << "\nerrors:\n" << joined(f.errors) << "warnings:\n"
                                           << joined(f.warnings);
        // A case that expects a warning must also stay free of errors. A case that expects an
        // error may raise others beside it, which are not looked at.
        if (!c.error) {
            EXPECT_TRUE(f.errors.empty()) << c.what << ":\n" << joined(f.errors);
        }
    }
}

TEST(ProseCheck, UnknownWordsAreReadWordByWord) {
    Prose p;
    // Nothing here is rejected: possessives, a hyphenated compound, a bracketed letter inside a
    // word, a number and the world's own names.
    EXPECT_EQ(validate::unknown_words("The miller's smoke-dark (F)ight at Faldor's inn, 1999; kobolds.", p.w.words),
              std::vector<std::string>{});
    // "Teh" and "teh" are reported once, in lower case, and the hyphenated word is read in halves,
    // so "brwn" is reported and "quick" is not.
    EXPECT_EQ(validate::unknown_words("Teh quick-brwn fox, teh end.", p.w.words),
              (std::vector<std::string>{"teh", "brwn"}));
}

// The checks on the world the build made: today's regions are all still composed, so the
// world passes, with warnings; the counts are those of every room's description.
TEST(ProseCheck, TheBuiltWorldPasses) {
    auto built = GameState::create();
    worldgen::WorldExtras x;
    worldgen::load_world(OSTREL_CONTENT, *built, x);
    auto started = GameState::create();
    validate::read_started_world(OSTREL_GAMEDIR, *started);
    const ProseWorld w = validate::gather_prose(
        *built, *started, x, OSTREL_CONTENT, validate::load_word_lists(fs::path(OSTREL_CONTENT) / "..", kDictionary));
    Findings f;
    validate::check_repeated_sentences(w, f);
    validate::check_scenery(w, f);
    validate::check_marked_things(w, f);
    // Hints are checked against the started game, since exits and lying objects must be those the
    // player meets.
    validate::check_hints(w, *started, f);
    validate::check_spelling(w, f);
    EXPECT_TRUE(f.errors.empty()) << joined(f.errors);
    // Guards against an empty world, which could pass the checks by having nothing to fault.
    EXPECT_GT(validate::count_sentences(w.descriptions).rooms, 0);
    // The continent's rooms are read as the program prints them.
    ASSERT_TRUE(w.shown.count(2201));
    // The assertion before this ends the test if the room is absent, so at() does not throw here.
    EXPECT_FALSE(w.shown.at(2201).empty());
}
