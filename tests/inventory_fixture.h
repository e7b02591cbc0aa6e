// A player in a small world of named objects, for the object and inventory tests.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "game_fixture.h"
#include "world/objects.h"

namespace ostrel {

struct InventoryWorld : ::testing::Test {
    TestGame t;
    static constexpr int kRoom = 100;

    void SetUp() override {
        place_player(t, kRoom);
        t.s.calendar_frozen = 1;  // no weather between the lines these tests read
        t.s.carried_count = 0;
        t.s.bag_count = 0;
        // Nothing lies anywhere the tests look unless a test puts it there.
        for (int n = 0; n <= kMaxObject; ++n) t.s.object_location[n] = loc::kShopStock;
        for (int n = 1; n <= 299; ++n) t.s.object_name[n] = "thing" + std::to_string(n);
        name(obj::kSmallBag, "small bag", "A small leather bag.");
        name(9, "rope", "A coil of rope.");
        name(13, "dagger", "A short blade.");
        t.s.object_power[13] = 5;
        name(16, "longsword", "A long blade.");
        t.s.object_power[16] = 9;
        name(20, "leather armor", "Stiff leather.");
        t.s.object_hit_points[20] = 2;
        name(22, "armor", "Plate armor.");
        t.s.object_hit_points[22] = 3;
        name(26, "shield", "A round shield.");
        t.s.object_hit_points[26] = 2;
        name(29, "hammer", "A small hammer.");
        name(34, "boots", "Sturdy boots.");
        t.s.object_hit_points[34] = 1;
        name(139, "chainmail", "Rings of steel.");
        name(140, "forceboots", "Boots that hum.");
        t.s.object_hit_points[140] = 4;
        name(147, "Disc of Athens", "A bronze disc.");
        name(149, "Glistening Anklet", "It glistens.");
        name(143, "troll", "A huge troll.");
        name(obj::kFaldor, "faldor", "This is Faldor.");
        name(182, "floppy", "A disk.");
        name(obj::kSoulblade, "Soulblade", "A singing blade.");
    }

    void name(int n, const std::string& name, const std::string& description = "") {
        t.s.object_name[n] = name;
        t.s.object_keyword[n] = name;
        t.s.object_description[n] = description;
    }
    // Puts an object somewhere, keeping the counts as the handlers would.
    void place(int n, int code) {
        t.s.object_location[n] = static_cast<int16_t>(code);
        if (is_carried_code(static_cast<int16_t>(code))) ++t.s.carried_count;
        if (code == loc::kInBag) ++t.s.bag_count;
    }
    void carry(int n) { place(n, loc::kCarried); }
    void here(int n) { place(n, t.s.current_room); }

    // Runs a verb handler as the parser would: object matched, last word of the line.
    Flow verb(Flow (*handler)(Game&), int object, const std::string& last_word = "", bool to_faldor = false) {
        t.s.matched_object = static_cast<int16_t>(object);
        t.s.matched_object_copy = t.s.matched_object;
        t.s.command_line = last_word.empty() ? t.s.object_name[object] : last_word;
        t.s.faldor_addressed = to_faldor ? 1 : 0;
        t.s.turn_handled = 0;
        t.con.clear_transcript();
        Flow f = handler(t.game);
        EXPECT_EQ(t.s.turn_handled, 1);
        return f;
    }
    // Runs a whole line through the turn loop; returns what it printed after the echo.
    std::string line(const std::string& text) {
        t.con.clear_transcript();
        run_command(t, text);
        std::string out = t.con.text();
        std::string echo = ">" + text + "\n";
        return out.compare(0, echo.size(), echo) == 0 ? out.substr(echo.size()) : out;
    }
    std::string said() const { return t.con.text(); }
    bool saw(const std::string& s) const { return said().find(s) != std::string::npos; }
    // The colour of the first run holding the text, or -1.
    int colour_of(const std::string& text) const {
        for (const auto& r : t.con.runs())
            if (r.text.find(text) != std::string::npos) return r.fg;
        return -1;
    }
    int16_t at(int n) const { return t.s.object_location[n]; }
};

}  // namespace ostrel
