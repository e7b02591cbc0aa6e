/*
 * Checks the scripts against the world data and returns a readable message for each reference that
 * leads nowhere. check_scripts walks each script's rooms, conditions and steps, and goes on after
 * a fault so that one run reports them all. Neither the scripts nor the world are changed.
 */
#include "quests/script_check.h"

#include "game/game_state.h"
#include "quests/script_engine.h"
#include "world/strings.h"

namespace ostrel {

namespace {

// The range test comes first because room is used as an index. A description in the world or a
// string-table text under the room's own number is enough.
bool described(const GameState& w, int room) {
    if (room < 1 || room > kMaxRoom) return false;
    return !w.room_description[room].empty() || !resource_text(room).empty();
}

bool real_object(int n) { return n >= 1 && n <= kMaxObject; }

}  // namespace

std::vector<std::string> check_scripts(std::span<const Script> scripts, const GameState& world) {
    std::vector<std::string> faults;
    for (const Script& sc : scripts) {
        const std::string at = "script of line " + std::to_string(sc.source_line) + " (\"" +
                               std::string(sc.lines.empty() ? "" : sc.lines[0]) + "\"): ";
        auto fault = [&](const std::string& what) { faults.push_back(at + what); };
        for (int16_t r : sc.rooms)
            if (!described(world, r)) fault("room " + std::to_string(r) + " has no description");
        // For these four kinds `a` is a variable, not an object, so it is not checked as one. A
        // new condition on variables must be added to this list.
        for (const Condition& c : sc.when)
            if (c.kind != Cond::Is && c.kind != Cond::IsNot && c.kind != Cond::Above && c.kind != Cond::Below &&
                !real_object(c.a))
                fault("object " + std::to_string(c.a) + " does not exist");
        for (const Step& st : sc.steps) {
            switch (st.op) {
                case Op::Text:
                    if (resource_text(st.a).empty()) fault("string-table text " + std::to_string(st.a) + " is missing");
                    break;
                case Op::Move:
                case Op::MoveHere:
                case Op::Fight:
                    if (!real_object(st.a)) fault("object " + std::to_string(st.a) + " does not exist");
                    break;
                case Op::Exit:
                    if (!described(world, st.a)) fault("room " + std::to_string(st.a) + " has no description");
                    // Destination 0 is let through without a description, while the room that owns
                    // the exit must have one.
                    if (st.b != 0 && !described(world, st.b))
                        fault("room " + std::to_string(st.b) + " has no description");
                    break;
                case Op::Describe:
                case Op::Room:
                case Op::Goto:
                    if (!described(world, st.a)) fault("room " + std::to_string(st.a) + " has no description");
                    break;
                case Op::Call:
                    if (!find_script_function(st.text)) fault("no script function named '" + std::string(st.text) + "'");
                    break;
                case Op::Sound:
                    if (st.text.empty()) fault("a sound without a file");
                    break;
                // The remaining steps, such as Say, Set and Pause, have no reference that is
                // checked here.
                default: break;
            }
        }
    }
    return faults;
}

}  // namespace ostrel
