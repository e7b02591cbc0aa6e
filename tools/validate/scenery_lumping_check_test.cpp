#include <gtest/gtest.h>

#include "validate/scenery_lumping_check.h"
#include "worldgen/scenery_source.h"

using namespace ostrel;
using validate::Findings;
using validate::ProseWorld;

namespace {

worldgen::SceneryEntry entry(std::vector<std::string> nouns, std::string text) {
    return {std::move(nouns), std::move(text), {}};
}

Findings run(const ProseWorld& w, std::vector<std::pair<int, int>> held_to = {{1, 9999}}) {
    Findings f;
    validate::check_scenery_lumping(w, f, held_to);
    return f;
}

ProseWorld one_room(std::string text, std::vector<worldgen::SceneryEntry> scenery) {
    ProseWorld w;
    worldgen::RoomSource r;
    r.n = 100;
    r.text = std::move(text);
    r.scenery = std::move(scenery);
    w.sources.push_back(std::move(r));
    return w;
}

}  // namespace

TEST(SceneryLumping, TwoThingsOneReplyIsAFaultButOneThingNamedTwiceIsNot) {
    struct Case {
        const char* text;
        std::vector<worldgen::SceneryEntry> scenery;
        bool fault;
    } cases[] = {
        // The shop's bolts of cloth answer for its door too.
        {"{Bolts} of tweed lean by the {door}.", {entry({"bolt", "door"}, "Tweed, moth-eaten.")}, true},
        {"{Bolts} of tweed lean by the {door}.",
         {entry({"bolt"}, "Tweed, moth-eaten."), entry({"door"}, "Oak, on leather hinges.")}, false},
        // A plural and its singular, a thing in full and by its last word: one thing each.
        {"One {beam} sags; the other {beams} hold.", {entry({"beam"}, "Oak.")}, false},
        {"An {oak door} stands open; the {door} creaks.", {entry({"door"}, "Oak.")}, false},
        {"{Shelves} hold jars; one {shelf} has split.", {entry({"shelf"}, "Pine.")}, false},
        // Three things in one entry are one line, naming all three.
        {"A {bench}, a {table} and a {stool}.", {entry({"bench", "table", "stool"}, "Furniture.")}, true},
        // A thing no entry answers is the scenery check's fault, not this one's.
        {"A {well} and a {bucket}.", {entry({"well"}, "Deep.")}, false},
    };
    for (const Case& c : cases) {
        const Findings f = run(one_room(c.text, c.scenery));
        EXPECT_EQ(!f.errors.empty(), c.fault) << c.text;
    }
    const Findings f = run(one_room("A {bench}, a {table} and a {stool}.",
                                    {entry({"bench", "table", "stool"}, "Furniture.")}));
    ASSERT_EQ(f.errors.size(), 1u);
    EXPECT_NE(f.errors[0].find("room 100: {bench}, {table}, {stool}"), std::string::npos) << f.errors[0];
    EXPECT_NE(f.errors[0].find("\"bench\""), std::string::npos) << f.errors[0];
}

TEST(SceneryLumping, RoomsOutsideTheHeldRangeOnlyWarn) {
    const ProseWorld w = one_room("{Bolts} of tweed lean by the {door}.", {entry({"bolt", "door"}, "Tweed.")});
    const Findings outside = run(w, {{200, 300}});
    EXPECT_TRUE(outside.errors.empty());
    EXPECT_EQ(outside.warnings.size(), 1u);
    const Findings inside = run(w, {{1, 60}, {61, 150}});
    EXPECT_EQ(inside.errors.size(), 1u);
    EXPECT_TRUE(inside.warnings.empty());
}

// The world's own rooms hold no lumped reply where they are held to it, and a damaged copy
// (two things of a real room folded into one entry) is caught.
TEST(SceneryLumping, TheWorldPassesAndADamagedCopyFails) {
    ProseWorld w;
    w.sources = worldgen::read_room_sources(worldgen::room_files(OSTREL_CONTENT));
    const std::vector<std::pair<int, int>> held = {{61, 999}};
    const Findings clean = run(w, held);
    EXPECT_TRUE(clean.errors.empty()) << clean.errors.front();

    // The first room of the held range whose text marks two things with entries of their own.
    for (auto& r : w.sources) {
        if (r.n < 61 || r.n > 999 || r.scenery_only() || r.scenery.size() < 2) continue;
        const std::vector<std::string> marked = worldgen::braced_nouns(r.text);
        auto owner = [&](const std::string& noun) {
            for (size_t i = 0; i < r.scenery.size(); ++i)
                for (const std::string& n : r.scenery[i].nouns)
                    if (n == noun) return static_cast<int>(i);
            return -1;
        };
        int a = -1, b = -1;
        for (const std::string& m : marked) {
            const int e = owner(m);
            if (e < 0) continue;
            if (a < 0) a = e;
            else if (e != a) {
                b = e;
                break;
            }
        }
        if (b < 0) continue;
        auto& keep = r.scenery[static_cast<size_t>(a)];
        const auto& fold = r.scenery[static_cast<size_t>(b)];
        keep.nouns.insert(keep.nouns.end(), fold.nouns.begin(), fold.nouns.end());
        r.scenery.erase(r.scenery.begin() + b);
        const Findings damaged = run(w, held);
        ASSERT_EQ(damaged.errors.size(), 1u);
        EXPECT_NE(damaged.errors[0].find("room " + std::to_string(r.n) + ":"), std::string::npos) << damaged.errors[0];
        return;
    }
    FAIL() << "no room of 61..999 marks two things with entries of their own";
}
