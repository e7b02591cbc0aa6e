// A room script as the world's writers author it in content/scripts: the rooms it answers
// in, the exact lines it accepts, further conditions, and the steps it runs.  The scripts
// are compiled into the program at build time (tools/scriptgen); one interpreter runs
// them (quests/script_engine.h).
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace ostrel {

// What a step does.  a, b, c and text are its arguments, as noted.
enum class Op : uint8_t {
    Say,       // text in colour a (-1: the text colour), then a line break
    Put,       // text in colour a, no line break
    Blank,     // an empty line
    Text,      // string-table text a in colour b (-1: the text colour)
    Pause,     // a milliseconds
    Cls,       // clear the screen
    Key,       // wait for a key
    Set,       // variable a := b
    Add,       // variable a += b
    Fill,      // hit points or magic points (variable a) to their maximum
    Move,      // object a to location b
    MoveHere,  // object a into the current room
    Exit,      // exit c of room a := b
    Describe,  // room a's description := text
    Room,      // current room := a, not presented
    Goto,      // current room := a, then present it (the script ends)
    Present,   // present the current room (the script ends)
    Sound,     // play the sound event named by text
    Fight,     // a fight against creature a (the script ends)
    Death,     // the player's death (the script ends)
    Call,      // the script function named by text (the script ends with its Flow)
};

// The further conditions a script may ask for.
enum class Cond : uint8_t {
    Carried,     // object a carried (on hand, wielded or worn)
    NotCarried,
    Here,        // object a in the current room
    NotHere,
    HereOrCarried,
    At,          // object a at location b
    NotAt,
    Is,          // variable a == b
    IsNot,
    Above,       // variable a > b
    Below,       // variable a < b
};

// The numbers and flags of the record that scripts read and write.
enum class Var : uint8_t {
    HitPoints, MaxHitPoints, MagicPoints, MaxMagicPoints, Gold, Experience, Level, Kills,
    SkillLevel, QuestNumber, WaterUnits, FoodUnits, LanternFuel, CarriedCount,
    FaldorFollowing, FlyerCarried, ButtonCarried, TabletReadMarker, FaldorInTimeWarp, Dreaming,
    RiceState, BoltTaken, Room453Searched, Room454Searched, DrawbridgeFlag, SpotFlag,
    WolfFollowing, PegasusTamed, CurrentRoom, DoorLockState,
    Count_
};

// The names writers use for the variables, in the order of Var.
inline constexpr std::array<std::string_view, static_cast<size_t>(Var::Count_)> kVarNames = {
    "hit_points", "max_hit_points", "magic_points", "max_magic_points", "gold", "experience", "level", "kills",
    "skill_level", "quest_number", "water_units", "food_units", "lantern_fuel", "carried_count",
    "faldor_following", "flyer_carried", "button_carried", "tablet_read_marker", "faldor_in_time_warp", "dreaming",
    "rice_state", "bolt_taken", "room_453_searched", "room_454_searched", "drawbridge_flag", "spot_flag",
    "wolf_following", "pegasus_tamed", "current_room", "door_lock_state",
};

// Where in the pre-dispatch chain a script is tried: segment 2 (the room scripts), or one of
// the rows of segments 1 and 3 that hold the story commands.
enum class Group : uint8_t {
    RoomScripts,  // segment 2
    Doors,        // segment 1: room-specific and global commands (the bowl, the doors)
    Story,        // segment 1: pets, quests, sleeping
    Globals,      // segment 1: broom, button, troll, pool, floppy, room 988, quest numbers
    Master,       // segment 1: game-master and tier commands
    Search,       // segment 1: search in the rooms that hide things
    Holes,        // segment 1: enter hole, examine spot, the walls of rooms 300 and 811
    Spot,         // segment 1: out damn spot (before the unlock row)
    Walls,        // segment 1: buttons and walls (after the unlock row)
    Texts,        // segment 1: drop commands, paintings and wall texts
    RoomCommands, // segment 1: the many room commands
    Hammer,       // segment 1: hammer, drink water, the jester, Pegasus
    Wheel,        // segment 1: examine wheel, quest
    Board,        // segment 3: read board
    TurnWheel,    // segment 3: turn wheel
    Balloon,      // segment 3: the balloon of room 7
    Count_
};

inline constexpr std::array<std::string_view, static_cast<size_t>(Group::Count_)> kGroupNames = {
    "room_scripts", "doors", "story", "globals", "master", "search", "holes", "spot",
    "walls", "texts", "room_commands", "hammer", "wheel", "board", "turn_wheel", "balloon",
};

struct Step {
    Op op;
    int32_t a = 0, b = 0, c = 0;
    std::string_view text = {};
};

struct Condition {
    Cond kind;
    int32_t a = 0, b = 0;
};

struct Script {
    Group group;
    std::span<const int16_t> rooms;  // empty: any room
    std::span<const std::string_view> lines;
    std::span<const Condition> when;
    std::span<const Step> steps;
    int source_line = 0;  // where the writer wrote it, for the validator's reports
};

// Every compiled script, in the order written (generated from content/scripts).
std::span<const Script> compiled_scripts();

}  // namespace ostrel
