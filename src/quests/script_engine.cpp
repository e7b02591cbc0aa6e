/*
 * Finds the script that answers a command line and carries out its steps. run_script_group looks
 * the line up in an index built once from the compiled scripts, tests the candidates in table
 * order with script_takes, and hands the first match to run_steps. Conditions and steps both work
 * on GameState and reach its numbers through script_var and set_script_var, which hide whether a
 * field has 16 or 32 bits. The Flow of the last step run goes back to the command chain, and
 * Flow::Next means that the line is still unanswered.
 */
#include "quests/script_engine.h"

#include <algorithm>
#include <array>
#include <unordered_map>
#include <vector>

#include "combat/combat_calls.h"
#include "common/numbers.h"
#include "game/game.h"
#include "shell/sound.h"
#include "world/strings.h"

namespace ostrel {

namespace {

// The address of a 16-bit field, or nullptr for the 32-bit ones handled apart.
int16_t* field16(GameState& s, Var v) {
    switch (v) {
        case Var::Level: return &s.level;
        case Var::Kills: return &s.kills;
        case Var::SkillLevel: return &s.skill_level;
        case Var::QuestNumber: return &s.quest_number;
        case Var::WaterUnits: return &s.water_units;
        case Var::FoodUnits: return &s.food_units;
        case Var::LanternFuel: return &s.lantern_fuel;
        case Var::CarriedCount: return &s.carried_count;
        case Var::FaldorFollowing: return &s.faldor_following;
        case Var::FlyerCarried: return &s.flyer_carried;
        case Var::ButtonCarried: return &s.button_carried;
        case Var::TabletReadMarker: return &s.tablet_read_marker;
        case Var::FaldorInTimeWarp: return &s.faldor_in_time_warp;
        case Var::Dreaming: return &s.dreaming;
        case Var::RiceState: return &s.rice_state;
        case Var::BoltTaken: return &s.rusted_bolt_taken;
        case Var::Room453Searched: return &s.room_453_searched;
        case Var::Room454Searched: return &s.room_454_searched;
        case Var::DrawbridgeFlag: return &s.drawbridge_flag;
        case Var::SpotFlag: return &s.spot_flag;
        case Var::WolfFollowing: return &s.wolf_hired;
        case Var::PegasusTamed: return &s.pegasus_tamed;
        case Var::CurrentRoom: return &s.current_room;
        case Var::DoorLockState: return &s.door_lock_state;
        // Null sends script_var and set_script_var on to field32. A new variable must therefore be
        // added to one of these two switches, or it reads as 0 and ignores writes.
        default: return nullptr;
    }
}

int32_t* field32(GameState& s, Var v) {
    switch (v) {
        case Var::HitPoints: return &s.hit_points;
        case Var::MaxHitPoints: return &s.max_hit_points;
        case Var::MagicPoints: return &s.magic_points;
        case Var::MaxMagicPoints: return &s.max_magic_points;
        case Var::Gold: return &s.gold;
        case Var::Experience: return &s.experience;
        default: return nullptr;
    }
}

// Only negative values mean the player's text colour; 0 is a real colour and passes through.
int colour_or_text(const GameState& s, int colour) { return colour < 0 ? s.text_colour : colour; }

// An object number outside the tables fails the negative conditions too: NotCarried and NotHere
// are false for it, not true. The range test comes first in each case because the lookups that
// follow index the object tables.
bool holds(const GameState& s, const Condition& c) {
    switch (c.kind) {
        case Cond::Carried: return in_object_tables(c.a) && s.carried(c.a);
        case Cond::NotCarried: return in_object_tables(c.a) && !s.carried(c.a);
        case Cond::Here: return in_object_tables(c.a) && s.object_here(c.a);
        case Cond::NotHere: return in_object_tables(c.a) && !s.object_here(c.a);
        case Cond::HereOrCarried: return in_object_tables(c.a) && (s.object_here(c.a) || s.carried(c.a));
        case Cond::At: return in_object_tables(c.a) && s.object_location[c.a] == c.b;
        case Cond::NotAt: return in_object_tables(c.a) && s.object_location[c.a] != c.b;
        case Cond::Is: return script_var(s, static_cast<Var>(c.a)) == c.b;
        case Cond::IsNot: return script_var(s, static_cast<Var>(c.a)) != c.b;
        case Cond::Above: return script_var(s, static_cast<Var>(c.a)) > c.b;
        case Cond::Below: return script_var(s, static_cast<Var>(c.a)) < c.b;
    }
    return false;
}

}  // namespace

int64_t script_var(const GameState& s, Var v) {
    // The cast lets reading and writing share one pair of lookups. It does no harm here because
    // the pointers are only read through.
    auto& m = const_cast<GameState&>(s);
    if (int16_t* p = field16(m, v)) return *p;
    if (int32_t* p = field32(m, v)) return *p;
    return 0;
}

void set_script_var(GameState& s, Var v, int64_t value) {
    // The two widths overflow differently. A 16-bit field wraps, so 32767 + 1 becomes -32768,
    // while a 32-bit field stops at its limit: gold of 2147483000 plus 1000 stays at 2147483647.
    if (int16_t* p = field16(s, v)) *p = wrap16(value);
    else if (int32_t* p = field32(s, v)) *p = static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

// An empty room list admits any room and an empty condition list always holds, but a script with
// no lines is never taken.
bool script_takes(const GameState& s, const Script& script, std::string_view line) {
    if (!script.rooms.empty() &&
        std::find(script.rooms.begin(), script.rooms.end(), s.current_room) == script.rooms.end())
        return false;
    if (std::find(script.lines.begin(), script.lines.end(), line) == script.lines.end()) return false;
    return std::all_of(script.when.begin(), script.when.end(), [&](const Condition& c) { return holds(s, c); });
}

// The conditions were tested before the first step and are not looked at again, so steps may
// change what they tested. Steps after one that returns are never reached.
Flow run_steps(Game& g, std::span<const Step> steps) {
    GameState& s = g.s;
    for (const Step& st : steps) {
        switch (st.op) {
            case Op::Say: g.con.say(st.text, colour_or_text(s, st.a)); break;
            case Op::Put: g.con.put(st.text, colour_or_text(s, st.a)); break;
            case Op::Blank: g.con.newline(); break;
            case Op::Text: print_resource_text(g, st.a, colour_or_text(s, st.b)); break;
            case Op::Pause: g.con.pause(st.a); break;
            case Op::Cls: g.con.cls(); break;
            case Op::Key: g.con.wait_key(); break;
            case Op::Set: set_script_var(s, static_cast<Var>(st.a), st.b); break;
            case Op::Add: {
                Var v = static_cast<Var>(st.a);
                // The sum is made in 64 bits, so it cannot overflow before set_script_var wraps or
                // clamps it.
                set_script_var(s, v, script_var(s, v) + st.b);
                break;
            }
            case Op::Fill:
                if (static_cast<Var>(st.a) == Var::HitPoints) s.hit_points = s.max_hit_points;
                else s.magic_points = s.max_magic_points;
                break;
            // Only the location changes. carried_count is left alone, so a script that puts a
            // thing in the player's hands or takes it away adjusts carried_count with a step of
            // its own.
            case Op::Move:
                if (in_object_tables(st.a)) s.object_location[st.a] = wrap16(st.b);
                break;
            case Op::MoveHere:
                // Uses the room as it stands at this step: after a Room step the object lands in
                // the new room.
                if (in_object_tables(st.a)) s.object_location[st.a] = s.current_room;
                break;
            case Op::Exit:
                if (st.a >= 0 && st.a <= kMaxRoom && st.c >= kNorth && st.c <= kDown)
                    s.exits[st.a][st.c] = wrap16(st.b);
                break;
            case Op::Describe:
                if (st.a >= 0 && st.a <= kMaxRoom) s.room_description[st.a] = std::string(st.text);
                break;
            case Op::Room: s.current_room = wrap16(st.a); break;
            case Op::Goto: s.current_room = wrap16(st.a); return Flow::PresentRoom;
            case Op::Present: return Flow::PresentRoom;
            case Op::Sound: play_sound_event(g, std::string(st.text)); break;
            // Fight and Death return without passing through handled(g), so they mark the turn as
            // handled themselves.
            case Op::Fight: s.turn_handled = 1; return start_fight(g, st.a);
            case Op::Death: s.turn_handled = 1; return Flow::Death;
            case Op::Call: {
                ScriptFunction f = find_script_function(st.text);
                if (!f) return handled(g);  // the validator refuses such a script
                // The function may itself return Flow::Next, as boy_leaves does when it has
                // nothing to trade. The line then goes on to later rows, but not to later scripts
                // of this group.
                return f(g);
            }
        }
    }
    return handled(g);
}

// The index keeps pointers to the scripts and views of their lines, not copies, so the table given
// here must outlive it.
ScriptIndex::ScriptIndex(std::span<const Script> scripts) {
    for (const Script& sc : scripts)
        for (std::string_view line : sc.lines) {
            const auto group = static_cast<uint8_t>(sc.group);
            auto& filed = groups_[group][line];
            // Guards against a script that lists the same line twice. Scripts are filed one after
            // another, so a repeat can only be the last entry.
            if (filed.empty() || filed.back() != &sc) filed.push_back(&sc);
            // The cast matters where char is signed: a byte above 127 would turn negative and fall
            // outside the bitset.
            starts_[group].set(line.empty() ? 0 : static_cast<unsigned char>(line[0]));
        }
}

Flow ScriptIndex::run(Game& g, Group group) const {
    // Most groups take no line that begins as this one does: they are passed over without
    // the line being hashed.
    const std::string& line = g.s.command_line;
    if (!starts_[static_cast<uint8_t>(group)].test(line.empty() ? 0 : static_cast<unsigned char>(line[0])))
        return Flow::Next;
    const ByLine& by_line = groups_[static_cast<uint8_t>(group)];
    const auto found = by_line.find(g.s.command_line);
    if (found == by_line.end()) return Flow::Next;
    // Several scripts may share a line and differ by room or condition. They are tried in table
    // order, so a narrower script must be written before a general one.
    for (const Script* sc : found->second)
        if (script_takes(g.s, *sc, g.s.command_line)) return run_steps(g, sc->steps);
    return Flow::Next;
}

Flow run_script_group(Game& g, Group group) {
    // The compiled table never changes: it is filed once.
    static const ScriptIndex compiled(compiled_scripts());
    return compiled.run(g, group);
}

// Names must match exactly. Null tells the Call step to end the turn without running anything.
ScriptFunction find_script_function(std::string_view name) {
    for (const auto& f : script_functions())
        if (f.name == name) return f.run;
    return nullptr;
}

// Goes through the whole table whatever the group, and runs nothing. True means that some script
// would take the line now, not which row will reach it first.
bool any_script_takes(const GameState& s, std::string_view line) {
    for (const Script& sc : compiled_scripts())
        if (script_takes(s, sc, line)) return true;
    return false;
}

}  // namespace ostrel
