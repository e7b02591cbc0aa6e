// The one interpreter of the room scripts: which script takes a line, and what its steps do.
#pragma once
#include <array>
#include <bitset>
#include <cstdint>
#include <span>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "game/flow.h"
#include "quests/script.h"

namespace ostrel {

struct Game;
struct GameState;

// The variables scripts read and write.  Writes wrap 16-bit fields as the record does.
int64_t script_var(const GameState& s, Var v);
void set_script_var(GameState& s, Var v, int64_t value);

// Whether the script takes this line now: its room, one of its lines (exact and
// case-sensitive) and every further condition.
bool script_takes(const GameState& s, const Script& script, std::string_view line);

// Whether some compiled script takes this line now (for the rows before the scripts that
// would otherwise take every line that starts alike).
bool any_script_takes(const GameState& s, std::string_view line);

// Runs steps in order.  A step that moves on (present, goto, death, fight, call) ends the
// run with its Flow; otherwise the turn is handled and ends.
Flow run_steps(Game& g, std::span<const Step> steps);

// A table of scripts filed, group by group, under each of the lines they take, in table
// order: every turn asks one group after another, and a script takes only the lines it
// names, so a line finds its few candidates at once.
class ScriptIndex {
public:
    explicit ScriptIndex(std::span<const Script> scripts);
    // The first script of the group that takes the command line runs; Flow::Next when none
    // does.
    Flow run(Game& g, Group group) const;

private:
    using ByLine = std::unordered_map<std::string_view, std::vector<const Script*>>;
    std::array<ByLine, 256> groups_;
    // The first characters of each group's lines (0 for the empty line).
    std::array<std::bitset<256>, 256> starts_{};
};

// The same over the compiled scripts.
Flow run_script_group(Game& g, Group group);

// The scripts that are real algorithms, by the names scripts call them with.
using ScriptFunction = Flow (*)(Game&);
struct NamedScriptFunction {
    std::string_view name;
    ScriptFunction run;
};
std::span<const NamedScriptFunction> script_functions();
ScriptFunction find_script_function(std::string_view name);

}  // namespace ostrel
