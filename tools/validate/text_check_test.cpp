// The checks of what the player reads, on the build's own world and on damaged copies.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "common/fields.h"
#include "quests/script.h"
#include "validate/fault_lines.h"
#include "validate/guidance_check.h"
#include "validate/started_world.h"
#include "validate/text_check.h"
#include "world/objects.h"
#include "world/screen_text.h"
#include "worldgen/world_content.h"

using namespace ostrel;
using validate::joined;
using validate::names;

namespace {

namespace fs = std::filesystem;

// Keeps one world in two states, as the content describes it (`read`) and as the player meets it
// (`started`), beside the help lines and the game's files, so that one object feeds every check
// here. The default constructor fills it from the disk; `fresh` copies an instance that was filled
// once. The states sit behind unique_ptr, which does not copy, so `fresh` assigns through the
// pointers and each copy owns its own states.
struct BuiltWorld {
    std::unique_ptr<GameState> read = GameState::create();
    std::unique_ptr<GameState> started = GameState::create();
    std::vector<std::string> help;
    // Keyed by the names that MANIFEST lists; check_guidance reads it beside the two states.
    MemoryFiles files;
    // A fresh copy of the world as the build wrote it, read from the disk once: each damaged
    // copy starts from it.
    static BuiltWorld fresh() {
        // Built on the first call and const from then on, so no case's damage can reach the
        // instance that later copies start from.
        static const BuiltWorld pristine;
        // The nullptr picks the constructor that leaves the disk alone; the default one would read
        // the whole world again for each case.
        BuiltWorld w(nullptr);
        *w.read = *pristine.read;
        *w.started = *pristine.started;
        w.help = pristine.help;
        w.files = pristine.files;
        return w;
    }
    // The member initializers still allocate both states, so the caller can assign into them at
    // once; help and files stay empty until it does.
    explicit BuiltWorld(std::nullptr_t) {}
    BuiltWorld() {
        const fs::path dir(OSTREL_GAMEDIR);
        // The started state comes from the generated game directory, while `read` below comes from
        // the content. load_world also demands the extras, which no test here uses.
        validate::read_started_world(dir, *started);
        worldgen::WorldExtras extras;
        worldgen::load_world(OSTREL_CONTENT, *read, extras);
        help = split_lines(validate::slurp(fs::path(OSTREL_CONTENT) / ".." / "help" / "help.txt"));
        // An empty name would make the path the directory itself, so blank lines of the manifest
        // are passed over.
        for (const std::string& name : split_lines(validate::slurp(dir / "MANIFEST")))
            if (!name.empty()) files.files[name] = validate::slurp(dir / name);
    }
    std::vector<std::string> width_faults() const {
        return validate::check_widths(validate::shown_texts(*started, compiled_scripts(), help));
    }
};

}  // namespace

TEST(TextCheck, TheBuiltWorldReadsWholeAndTrue) {
    BuiltWorld w;
    // The streamed part runs only when the expectation fails, so the second call of the check
    // costs nothing on a sound world.
    EXPECT_TRUE(w.width_faults().empty()) << joined(w.width_faults());
    const auto reach = validate::check_script_reach(*w.started, compiled_scripts());
    EXPECT_TRUE(reach.empty()) << joined(reach);
    const auto shown = validate::shown_texts(*w.started, compiled_scripts(), w.help);
    EXPECT_TRUE(validate::check_names(*w.read, *w.started, shown).empty());
    EXPECT_TRUE(validate::check_rewards(*w.started).empty()) << joined(validate::check_rewards(*w.started));
    const auto guidance = validate::check_guidance(*w.read, *w.started, w.files, validate::named_commands(*w.started));
    EXPECT_TRUE(guidance.empty()) << joined(guidance);
}

// Each case damages its own copy in one way, runs one check on it and looks for the fault that
// names the damage. A new case needs only a row in the table, and a check of its own unless the
// widths are meant.
TEST(TextCheck, EachDamageIsNamed) {
    using Check = std::function<std::vector<std::string>(BuiltWorld&)>;
    const Check widths = [](BuiltWorld& w) { return w.width_faults(); };
    const Check reach = [](BuiltWorld& w) { return validate::check_script_reach(*w.started, compiled_scripts()); };
    // The texts are gathered inside the check, after the damage, so a planted rumour is among
    // them.
    const Check names_used = [](BuiltWorld& w) {
        return validate::check_names(*w.read, *w.started, validate::shown_texts(*w.started, compiled_scripts(), w.help));
    };
    // The field has 16 bits: a reward of 50000 would be stored as 50000 - 65536 = -15536, the
    // value the damaged case plants.
    const Check rewards = [](BuiltWorld& w) { return validate::check_rewards(*w.started); };
    const Check guidance = [](BuiltWorld& w) {
        return validate::check_guidance(*w.read, *w.started, w.files, validate::named_commands(*w.started));
    };
    // The x's fill columns 1 to 77 and the space column 78, so "wo" lands on 79 and 80 and "rd"
    // falls to the next row: the fault shows "wo|rd". With 75 x's the word ends exactly at column
    // 80, which is the other fault, the empty line.
    const std::string edge = std::string(77, 'x') + " word";  // "word" meets column 80
    struct Case {
        const char* what;
        std::function<void(GameState& read, GameState& started)> damage;
        const char* fault;
        Check check = {};  // none: the widths
    } cases[] = {
        {"a room text as stored that the edge splits",
         [&](GameState&, GameState& s) { s.room_description[5] = edge; },
         "room 5's description: the screen splits \"wo|rd\""},
        {"an object text that the edge splits", [&](GameState&, GameState& s) { s.object_description[8] = edge; },
         "object 8's description: the screen splits"},
        {"an exams reply that the edge splits", [&](GameState&, GameState& s) { s.exam_replies[3] = edge; },
         "exams record 3: the screen splits"},
        {"Faldor's help that the edge splits",
         [&](GameState&, GameState& s) { s.alias_texts[70] = edge; }, "fhelp line 70: the screen splits"},
        {"a room text that fills its last row before the line break",
         [&](GameState&, GameState& s) { s.room_description[5] = std::string(75, 'x') + " word"; },
         "room 5's description: its last line ends at column 80, so an empty line follows it"},
        {"a ware's description the trader cannot break after its name",
         [&](GameState&, GameState& s) { s.object_description[20] = std::string(80, 'x'); },
         "the trader's line for object 20: the screen splits"},
        {"a purgatory text that the edge splits", [&](GameState&, GameState& s) { s.purgatory_line = edge; },
         "the purgatory text: the screen splits \"wo|rd\""},
        {"a hint line wider than its box",
         [&](GameState&, GameState& s) { s.help_box_texts[9] = "Pray. \\e " + std::string(75, 'x'); },
         "hint of room 9: 75 columns, the help box holds 74"},
        {"an exams record planted over a script",
         [](GameState&, GameState& s) {
             // Room and command are planted together: the record stands in the script's way only
             // where both match.
             s.exam_rooms[1] = 898;
             s.exam_commands[1] = "examine house";
         },
         "\"examine house\" is taken first in room 898 by exams record 1", reach},
        {"an exams record behind the doors row",
         [](GameState&, GameState& s) {
             // Here the record itself is what cannot be reached, so the fault names the record and
             // not a script.
             s.exam_rooms[2] = 161;
             s.exam_commands[2] = "examine door";
         },
         "exams record 2 (room 161, \"examine door\") never shows", reach},
        {"an exp record that takes a script's line",
         [](GameState&, GameState& s) { s.exp_commands[1] = "examine tavern"; },
         "\"examine tavern\" is taken first by exp record 1", reach},
        {"a text that keeps the files' name of a renamed object",
         [](GameState& read, GameState& s) {
             // The old name goes into the files' state alone; the started state keeps "Wand of
             // Healing", and this difference marks the rumour's wording as outdated.
             read.object_name[18] = "willow rod";
             s.rumour_lines[1] = "The willow rod heals.";
         },
         "rumour 1: says \"willow rod\" for object 18, which the game calls \"Wand of Healing\"", names_used},
        {"a kill announced as a loss",
         [](GameState&, GameState& s) { s.object_experience[obj::kMordimar] = -15536; },
         "creature 39 (Mordimar) gives-15536 experience", rewards},
        {"a hint that names a command nobody answers",
         [](GameState&, GameState& s) { s.help_box_texts[5] = "Try 'sing to the barn'."; },
         "the hint of room 5 names 'sing to the barn', which room 5 answers", guidance},
        {"Faldor's help naming an order he is not given that way",
         [](GameState&, GameState& s) { s.alias_texts[72] = "faldor, n               He walks off alone."; },
         "fhelp line 72 names 'faldor, n'", guidance},
    };
    for (const Case& c : cases) {
        BuiltWorld w = BuiltWorld::fresh();
        // Both states are handed over, though only the renamed object needs `read` changed.
        c.damage(*w.read, *w.started);
        const auto faults = (c.check ? c.check : widths)(w);
        EXPECT_TRUE(names(faults, c.fault)) << c.what << "\nexpected: " << c.fault << "\ngot:\n" << joined(faults);
    }
}

// A script line that a keyed row of the chain takes before the script's own row.
TEST(TextCheck, ScriptLinesBehindAnEarlierRowAreNamed) {
    // An empty state is enough: the row that takes "say hello" belongs to the chain, not to the
    // world's records.
    auto s = GameState::create();
    // Room, lines and steps are separate arrays that the Script below is built over, so they must
    // outlive the check.
    static const int16_t rooms[] = {2214};
    static const std::string_view lines[] = {"say hello", "greet bard"};
    static const Step steps[] = {{Op::Say, -1, 0, 0, "'Go east.'"}};
    const Script script{Group::RoomScripts, rooms, lines, {}, steps, 7};
    const auto faults = validate::check_script_reach(*s, std::span<const Script>(&script, 1));
    // ASSERT ends the test here when the count is wrong, so that faults[0] is not read from an
    // empty list.
    ASSERT_EQ(faults.size(), 1u) << joined(faults);
    EXPECT_EQ(faults[0],
              "script of line 7 (\"say hello\"): \"say hello\" is taken first by the chain row \"begins with say\"");
}

TEST(TextCheck, ATextPrintedAfterAPrefixIsMeasuredFromItsColumn) {
    // From column 1 the first text ends at 75. From column 8 the a's reach column 77 and the space
    // takes 78, so "sp" fills 79 and 80. The third starts at 30 and reaches 69, then the line
    // break puts the b's back at column 1, where they fit again.
    const std::vector<validate::ShownText> texts = {
        {"from column 1", std::string(70, 'a') + " fits", 1},
        {"after a prefix", std::string(70, 'a') + " splits", 8},
        {"broken by a line break", std::string(40, 'a') + "\n" + std::string(70, 'b') + " fits", 30},
    };
    const auto faults = validate::check_widths(texts);
    ASSERT_EQ(faults.size(), 1u) << joined(faults);
    EXPECT_EQ(faults[0], "after a prefix: the screen splits \"sp|lits\"");
}

TEST(TextCheck, HelpDocumentCommandsAreLinesTheGameTakes) {
    BuiltWorld w;
    // The undamaged document must pass first, so the fault found afterwards can only come from the
    // line replaced below.
    EXPECT_TRUE(validate::check_help_commands(*w.started, w.help).empty());
    w.help[9] = "  Try 'sing to the barn', 'examine faldor' and 'save'.";
    const auto faults = validate::check_help_commands(*w.started, w.help);
    ASSERT_EQ(faults.size(), 1u) << joined(faults);
    EXPECT_EQ(faults[0], "help document line 10 names 'sing to the barn', which nothing in the game takes");
}
