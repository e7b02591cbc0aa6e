// Compiles the room scripts of content/scripts/*.toml into one C++ source of Script records
// (quests/script.h).  A writer's slip (an unknown step, variable, group or direction, a
// script without lines or steps) stops the build with the file and line.
// Usage: scriptgen OUT.cpp IN.toml...
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <toml++/toml.h>
#include <vector>

#include "quests/script.h"
#include "shell/cp437.h"

using namespace ostrel;

namespace {

struct Fault : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::string where(const toml::node& n) { return "line " + std::to_string(n.source().begin.line) + ": "; }

std::string quoted(const std::string& utf8) {
    std::string text = utf8_to_cp437(utf8);
    std::string out = "std::string_view(\"";
    for (unsigned char c : text) {
        char buf[8];
        std::snprintf(buf, sizeof buf, "\\x%02X", c);
        out += buf;
    }
    return out + "\", " + std::to_string(text.size()) + ")";
}

int var_index(const toml::node& at, const std::string& name) {
    for (size_t i = 0; i < kVarNames.size(); ++i)
        if (kVarNames[i] == name) return static_cast<int>(i);
    throw Fault(where(at) + "no variable named '" + name + "'");
}

int group_index(const toml::node& at, const std::string& name) {
    for (size_t i = 0; i < kGroupNames.size(); ++i)
        if (kGroupNames[i] == name) return static_cast<int>(i);
    throw Fault(where(at) + "no chain group named '" + name + "'");
}

int direction(const toml::node& at, const std::string& d) {
    static const char* const kDirs[] = {"n", "s", "e", "w", "u", "d"};
    for (int i = 0; i < 6; ++i)
        if (d == kDirs[i]) return i + 1;
    throw Fault(where(at) + "direction must be one of n s e w u d, not '" + d + "'");
}

int64_t need_int(const toml::table& t, const char* key) {
    auto v = t[key].value<int64_t>();
    if (!v) throw Fault(where(t) + "'" + key + "' must be a whole number");
    return *v;
}

std::string need_str(const toml::table& t, const char* key) {
    auto v = t[key].value<std::string>();
    if (!v) throw Fault(where(t) + "'" + key + "' must be a text");
    return *v;
}

// A variable's value: a number, or "max" for the matching maximum is written as a fill step.
std::string step_code(const toml::node& node) {
    std::ostringstream o;
    auto op = [&](const char* name, long a = 0, long b = 0, long c = 0, const std::string* text = nullptr) {
        o << "{Op::" << name << ", " << a << ", " << b << ", " << c << ", " << (text ? quoted(*text) : "{}") << "}";
    };
    if (auto word = node.value<std::string>()) {
        const std::string& w = *word;
        if (w == "blank") op("Blank");
        else if (w == "cls") op("Cls");
        else if (w == "key") op("Key");
        else if (w == "present") op("Present");
        else if (w == "death") op("Death");
        else throw Fault(where(node) + "unknown step '" + w + "'");
        return o.str();
    }
    const toml::table* t = node.as_table();
    if (!t) throw Fault(where(node) + "a step is a word or a table");
    const int colour = static_cast<int>((*t)["colour"].value_or<int64_t>(-1));
    if (colour < -1 || colour > 15) throw Fault(where(node) + "colour must be 0..15");
    if (t->contains("describe")) { auto s = need_str(*t, "text"); op("Describe", need_int(*t, "describe"), 0, 0, &s); }
    else if (t->contains("say")) { auto s = need_str(*t, "say"); op("Say", colour, 0, 0, &s); }
    else if (t->contains("put")) { auto s = need_str(*t, "put"); op("Put", colour, 0, 0, &s); }
    else if (t->contains("text")) op("Text", need_int(*t, "text"), colour);
    else if (t->contains("pause")) op("Pause", need_int(*t, "pause"));
    else if (t->contains("set")) op("Set", var_index(node, need_str(*t, "set")), need_int(*t, "to"));
    else if (t->contains("add")) op("Add", var_index(node, need_str(*t, "add")), need_int(*t, "by"));
    else if (t->contains("fill")) {
        int v = var_index(node, need_str(*t, "fill"));
        if (v != static_cast<int>(Var::HitPoints) && v != static_cast<int>(Var::MagicPoints))
            throw Fault(where(node) + "only hit_points and magic_points can be filled");
        op("Fill", v);
    } else if (t->contains("move")) op("Move", need_int(*t, "move"), need_int(*t, "to"));
    else if (t->contains("move_here")) op("MoveHere", need_int(*t, "move_here"));
    else if (t->contains("exit")) op("Exit", need_int(*t, "exit"), need_int(*t, "to"), direction(node, need_str(*t, "dir")));
    else if (t->contains("room")) op("Room", need_int(*t, "room"));
    else if (t->contains("goto")) op("Goto", need_int(*t, "goto"));
    else if (t->contains("sound")) { auto s = need_str(*t, "sound"); op("Sound", 0, 0, 0, &s); }
    else if (t->contains("fight")) op("Fight", need_int(*t, "fight"));
    else if (t->contains("call")) { auto s = need_str(*t, "call"); op("Call", 0, 0, 0, &s); }
    else throw Fault(where(node) + "unknown step");
    return o.str();
}

std::string condition_code(const toml::node& node) {
    const toml::table* t = node.as_table();
    if (!t) throw Fault(where(node) + "a condition is a table");
    auto c = [](const char* kind, long a, long b = 0) {
        return "{Cond::" + std::string(kind) + ", " + std::to_string(a) + ", " + std::to_string(b) + "}";
    };
    if (t->contains("carried")) return c("Carried", need_int(*t, "carried"));
    if (t->contains("not_carried")) return c("NotCarried", need_int(*t, "not_carried"));
    if (t->contains("here")) return c("Here", need_int(*t, "here"));
    if (t->contains("not_here")) return c("NotHere", need_int(*t, "not_here"));
    if (t->contains("here_or_carried")) return c("HereOrCarried", need_int(*t, "here_or_carried"));
    if (t->contains("object")) {
        if (t->contains("at")) return c("At", need_int(*t, "object"), need_int(*t, "at"));
        if (t->contains("not_at")) return c("NotAt", need_int(*t, "object"), need_int(*t, "not_at"));
    }
    if (t->contains("var")) {
        int v = var_index(node, need_str(*t, "var"));
        if (t->contains("is")) return c("Is", v, need_int(*t, "is"));
        if (t->contains("is_not")) return c("IsNot", v, need_int(*t, "is_not"));
        if (t->contains("above")) return c("Above", v, need_int(*t, "above"));
        if (t->contains("below")) return c("Below", v, need_int(*t, "below"));
    }
    throw Fault(where(node) + "unknown condition");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: scriptgen OUT.cpp IN.toml...\n";
        return 2;
    }
    std::ostringstream arrays, records;
    int n = 0;
    for (int arg = 2; arg < argc; ++arg) try {
        toml::table doc = toml::parse_file(argv[arg]);
        const std::string file_group = doc["group"].value_or<std::string>("room_scripts");
        const toml::array* scripts = doc["script"].as_array();
        if (!scripts) throw Fault("no [[script]] tables");
        for (const toml::node& node : *scripts) {
            const toml::table& s = *node.as_table();
            const std::string p = "s" + std::to_string(n++);
            const int group = group_index(node, s["group"].value_or(file_group));
            std::vector<std::string> rooms, lines, when, steps;
            if (auto r = s["rooms"].as_array())
                for (auto& x : *r) {
                    auto v = x.value<int64_t>();
                    if (!v || *v < 1 || *v > 8000) throw Fault(where(x) + "a room is a number 1..8000");
                    rooms.push_back(std::to_string(*v));
                }
            if (auto l = s["lines"].as_array())
                for (auto& x : *l) {
                    auto v = x.value<std::string>();
                    if (!v) throw Fault(where(x) + "an accepted line is a text");
                    lines.push_back(quoted(*v));
                }
            if (lines.empty()) throw Fault(where(node) + "a script needs at least one accepted line");
            if (auto w = s["when"].as_array())
                for (auto& x : *w) when.push_back(condition_code(x));
            if (auto st = s["steps"].as_array())
                for (auto& x : *st) steps.push_back(step_code(x));
            if (steps.empty()) throw Fault(where(node) + "a script needs at least one step");
            auto emit = [&](const char* type, const char* suffix, const std::vector<std::string>& items) {
                if (items.empty()) return std::string("{}");
                arrays << "const " << type << " " << p << suffix << "[] = {";
                for (auto& i : items) arrays << i << ", ";
                arrays << "};\n";
                return p + suffix;
            };
            const std::string r = emit("int16_t", "r", rooms), l = emit("std::string_view", "l", lines),
                              w = emit("Condition", "w", when), stp = emit("Step", "x", steps);
            records << "    {static_cast<Group>(" << group << "), " << r << ", " << l << ", " << w << ", " << stp
                    << ", " << node.source().begin.line << "},\n";
        }
    } catch (const std::exception& e) {
        std::cerr << argv[arg] << ": " << e.what() << "\n";
        return 1;
    }
    std::ofstream f(argv[1], std::ios::binary);
    f << "// Generated by scriptgen from content/scripts; do not edit.\n#include \"quests/script.h\"\n"
         "namespace ostrel {\nnamespace {\n"
      << arrays.str() << "const Script kScripts[] = {\n" << records.str()
      << "};\n}  // namespace\nstd::span<const Script> compiled_scripts() { return kScripts; }\n}  // namespace ostrel\n";
    return f ? 0 : 1;
}
