// The collision checks on the build's own world, and on copies of it damaged the way a
// careless edit of the content would damage it: each damage is named with the rule it
// collides with.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "common/fields.h"
#include "validate/fault_lines.h"
#include "validate/role_check.h"
#include "validate/rule_objects_check.h"
#include "validate/started_world.h"
#include "worldgen/world_content.h"

using namespace ostrel;
using validate::joined;

namespace {

// Holds the four inputs of check_rule_objects as plain members, so a test can alter one and call
// faults() again; the check reads whatever they hold at that moment. The unique_ptr member makes
// the struct movable but not copyable, which is why fresh() copies member by member.
struct BuiltWorld {
    std::unique_ptr<GameState> s = GameState::create();
    validate::RoleTable roles = validate::load_role_table(std::string(OSTREL_CONTENT) + "/roles.toml");
    std::vector<int> wares, weap;
    // Reads from the disk in two passes: the started world and the weap.dat powers from the game
    // directory, then the ware list from the content directory. The roles are already loaded by
    // their member initialiser.
    BuiltWorld() {
        validate::read_started_world(OSTREL_GAMEDIR, *s);
        weap = validate::read_weap_powers(OSTREL_GAMEDIR);
        // load_world needs a GameState to fill, but just the ware list is wanted here. A scratch
        // record takes the rest, so that *s stays as read_started_world left it.
        auto content = GameState::create();
        worldgen::WorldExtras x;
        worldgen::load_world(OSTREL_CONTENT, *content, x);
        wares = x.wares;
    }
    std::vector<std::string> faults() { return validate::check_rule_objects(*s, roles, wares, weap); }
    // A fresh copy of the world as the build wrote it, read from the disk once: each damaged
    // copy starts from it.
    static BuiltWorld fresh() {
        static const BuiltWorld pristine;
        // The nullptr constructor reads no file, yet its GameState is already allocated, so the
        // assignment through w.s has a record to write into. Assigning the record and not the
        // pointer keeps a case's damage out of `pristine`.
        BuiltWorld w(nullptr);
        *w.s = *pristine.s;
        w.roles = pristine.roles;
        w.wares = pristine.wares;
        w.weap = pristine.weap;
        return w;
    }
    // Naming roles() here replaces the member initialiser that would read roles.toml. `s` is not
    // named, so it still gets its GameState::create().
    explicit BuiltWorld(std::nullptr_t) : roles() {}
};

}  // namespace

TEST(RuleObjects, TheBuiltWorldCollidesWithNoRule) {
    BuiltWorld w;
    // Comparing the joined text with "" and not just counting makes a failure print the fault
    // lines themselves.
    EXPECT_EQ(joined(w.faults()), "");
}

TEST(RuleObjects, EachCollisionIsNamedWithItsRule) {
    const struct {
        const char* what;
        std::function<void(BuiltWorld&)> damage;
        // A part of one fault line, looked for anywhere in the joined faults; it may stop before
        // the line's end.
        const char* fault;
    } cases[] = {
        {"a shop ware planted on 196",
         [](BuiltWorld& w) {
             // The name, value and power make 196 look like a real weapon, and location 999 puts
             // it on sale. The next case changes the value alone and so expects the other wording,
             // "is worth keeping".
             w.s->object_name[196] = "warhammer";
             w.s->object_value[196] = 330;
             w.s->object_power[196] = 8;
             w.s->object_location[196] = 999;
         },
         "object 196 (warhammer): is sold, but every load puts it in room 5 even from the player's hands"},
        {"a thing of value on 196, not sold",
         [](BuiltWorld& w) { w.s->object_value[196] = 330; },
         "object 196 (snuffer): is worth keeping (value 330, power 1, armour 0), but every load puts it in room 5"},
        {"the ringmail, which adds nothing, back on sale", [](BuiltWorld& w) { w.s->object_location[168] = 999; },
         "object 168 (ringmail): is offered as armour, but worn it adds nothing"},
        {"platemail that shows more than it gives",
         [](BuiltWorld& w) {
             // On sale at 999 with 7 stored as its hit points, the platemail shows armour class 7,
             // while the expected line says wearing it adds 2.
             w.s->object_location[169] = 999;
             w.s->object_hit_points[169] = 7;
         },
         "object 169 (platemail): shows armour class 7, but worn it adds 2"},
        {"the machete sold at the power it shows",
         [](BuiltWorld& w) { w.s->object_description[142] = "A long machete."; },
         "object 142 (machete): shows power 7, but in a fight it strikes with 10"},
        {"the rope named for what it is not", [](BuiltWorld& w) { w.s->object_name[9] = "lifeline"; },
         "object 9 (lifeline): 'use' climbs only with a line that ends in 'rope'"},
        {"a puzzle's object out of reach", [](BuiltWorld& w) { w.s->object_location[140] = 998; },
         "object 140 (forceboots): lies nowhere a player can get it, yet the forceboots carry the player"},
        {"a creature that answers to a word never shown", [](BuiltWorld& w) { w.s->object_keyword[98] = "hilda"; },
         "object 98 (Hesk the Bandit): no word of its name finds it where it lies: 'hesk' finds nothing"},
        {"two creatures of one name", [](BuiltWorld& w) { w.s->object_name[108] = "sentinel"; },
         "object 107 (sentinel): no word of its name finds it where it lies: 'sentinel' finds object 108 (sentinel)"},
        {"a capitalised name with no keyword", [](BuiltWorld& w) { w.s->object_keyword[194].clear(); },
         "object 194 (Scimitar): no word of its name finds it where it lies: 'scimitar' finds nothing"},
        {"a 26th ware", [](BuiltWorld& w) { w.wares.push_back(209); },
         "object 219 (silverkey): is a ware past the 25th, and the shop's list never shows it"},
        {"the food on sale", [](BuiltWorld& w) { w.wares.push_back(32); },
         "object 32 (food): is a ware, but every load puts it in room 1047 unless the player carries it"},
        {"a strong weapon sold for less than a weak one", [](BuiltWorld& w) { w.s->object_value[195] = 10; },
         "object 195 (battleaxe): costs 20 gold, less than object 13 (dagger) at 80, which does less (4 against 30)"},
        {"a custom weapon left lying in a room", [](BuiltWorld& w) { w.s->object_location[226] = 2450; },
         "object 226 (Bone Axe): lies in room 2450, but every load sends a custom weapon"},
    };
    for (const auto& c : cases) {
        // A new copy for each case, so that one case's damage cannot show up in the faults of the
        // next.
        BuiltWorld w = BuiltWorld::fresh();
        c.damage(w);
        const std::string got = joined(w.faults());
        // One damage may break several rules, so the expected line need only be among the faults,
        // and a failure prints the whole list.
        EXPECT_NE(got.find(c.fault), std::string::npos) << c.what << "\nexpected: " << c.fault << "\ngot:\n" << got;
    }
}
