// balance: plays fights with the game's own combat code and prints the odds.
//   balance --dir GAMEDIR --route FILE [--fights N] [--seed S]
//       every stage of the route against each of its creatures, as a Markdown table
//   balance --dir GAMEDIR --creature N [--level L] [--weapon N] [--armour N,N..]
//           [--allies faldor,wolf,..] [--skills parry,thrust,counter] [--hp N] [--power N]
//           [--fights N] [--seed S]
//       one loadout against one creature (--hp and --power try other figures for it)
// The route's tables: every fight of every stage; then each stage's hardest creature with the
// stage's loadout and with the loadout of the stage before, and what Faldor alone does to it
// in two rounds.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <sstream>
#include <string>

#include "balance/balance.h"

using namespace ostrel::balance;

namespace {

// Gives back 2, so that main can return it directly; a run that fails with an exception ends with
// 1 instead.
int usage() {
    std::cerr << "usage: balance --dir GAMEDIR --route FILE [--fights N] [--seed S]\n"
                 "       balance --dir GAMEDIR --creature N [--level L] [--weapon N] [--armour N,N..]\n"
                 "               [--allies faldor,wolf,zombie,warrior,leopard,barbarian]\n"
                 "               [--skills parry,thrust,counter] [--hp N] [--power N] [--fights N] [--seed S]\n";
    return 2;
}

// The whole text must be a number that is not negative: "12x" stops strtol at the x and is
// refused, and so is "-3".
long number(const std::string& text, const char* what) {
    char* end = nullptr;
    const long v = std::strtol(text.c_str(), &end, 10);
    // The empty text needs its own test: strtol leaves `end` on its terminator, so it would
    // otherwise pass as 0.
    if (text.empty() || *end != '\0' || v < 0) throw std::runtime_error(std::string(what) + " is not a number: " + text);
    return v;
}

// Empty items are dropped, so "13,,20," gives "13" and "20", and an empty text gives an empty
// list.
std::vector<std::string> split(const std::string& text) {
    std::vector<std::string> out;
    std::stringstream in(text);
    std::string item;
    while (std::getline(in, item, ','))
        if (!item.empty()) out.push_back(item);
    return out;
}

std::string fixed(double v, int digits) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.*f", digits, v);
    return buf;
}

// The seven cells must keep the order of kHeader's columns. win_share is a fraction, hence the
// factor: 250 wins in 400 fights give 0.625, printed as 62.5%.
std::string row(const std::string& first, const std::string& creature, const Odds& o) {
    return "| " + first + " | " + creature + " | " + fixed(100.0 * o.win_share(), 1) + "% | " + fixed(o.rounds, 1) +
           " | " + fixed(o.hp_left, 0) + " / " + std::to_string(o.max_hit_points) + " | " +
           std::to_string(o.hp_left_least) + " | " + fixed(o.progress, 0) + " |";
}

// The second line is Markdown's separator and needs one cell for each column; the closing newline
// is left to the caller.
const char* kHeader =
    "| Stage (level, weapon power, armour class) | Creature (hp, power) | Won | Rounds | HP left (mean / most) | "
    "HP left (least) | Level progress per win |\n"
    "|---|---|---|---|---|---|---|";

}  // namespace

int main(int argc, char** argv) {
    try {
        std::string dir, route;
        Loadout who;
        // -1 means that no creature was given. number() refuses negatives, so no option can
        // produce it, and object 0 still counts as given.
        int creature = -1;
        Foe foe;
        long fights = 1000;
        unsigned long long seed = 1;
        for (int i = 1; i < argc; ++i) {
            const std::string a = argv[i];
            // Every option takes a value, so a last word standing alone gets the usage text; the
            // `++i` below then steps over the value.
            if (i + 1 >= argc) return usage();
            const std::string v = argv[++i];
            if (a == "--dir") dir = v;
            else if (a == "--route") route = v;
            else if (a == "--fights") fights = number(v, "--fights");
            else if (a == "--seed") seed = static_cast<unsigned long long>(number(v, "--seed"));
            else if (a == "--creature") creature = static_cast<int>(number(v, "--creature"));
            else if (a == "--level") who.level = static_cast<int>(number(v, "--level"));
            else if (a == "--weapon") who.weapon = static_cast<int>(number(v, "--weapon"));
            else if (a == "--armour")
                for (const std::string& n : split(v)) who.armour.push_back(static_cast<int>(number(n, "--armour")));
            else if (a == "--allies") who.allies = split(v);
            else if (a == "--hp") foe.hit_points = static_cast<int>(number(v, "--hp"));
            else if (a == "--power") foe.power = static_cast<int>(number(v, "--power"));
            else if (a == "--skills") who.skills = split(v);
            else return usage();
        }
        // The two sides are equal when both --route and --creature are given or neither is, so
        // exactly one must be there. The upper bound on fights also keeps the later casts to int
        // exact.
        if (dir.empty() || fights < 1 || fights > 1000000 || (route.empty() == (creature < 0))) return usage();
        if (who.level < 1 || who.level > 50) throw std::runtime_error("--level is 1..50");
        Arena arena(dir);
        std::cout << kHeader << "\n";
        if (!route.empty()) {
            const std::vector<Stage> stages = read_route(route);
            for (const Stage& st : stages) {
                for (int c : st.creatures) {
                    // The dice are seeded anew for each pairing, so a row's rolls do not depend on
                    // the creatures listed before it.
                    const Odds o = arena.play(st.loadout, c, static_cast<int>(fights), seed);
                    // Weapon power and armour class come out of the fights' result, so this label
                    // can only be built after play().
                    const std::string first = st.name + " (" + std::to_string(st.loadout.level) + ", " +
                                              std::to_string(o.weapon_power) + ", " + std::to_string(o.armour_class) +
                                              ")";
                    std::cout << row(first, arena.name(c) + " (" + arena.hp_and_power(c) + ")", o) << "\n";
                }
            }
            // The leading blank line ends the first Markdown table; without it these rows would
            // run on as part of it.
            std::cout << "\n| Stage | Hardest creature | Won | Won without Faldor | Won a stage early | Faldor alone "
                         "kills it in two rounds |\n|---|---|---|---|---|---|\n";
            // Goes by index because hardest() also needs the stage before.
            for (size_t i = 0; i < stages.size(); ++i) {
                const Hardest h = arena.hardest(stages, i, static_cast<int>(fights), seed);
                // Works on a copy, so the route's own loadout keeps Faldor for the faldor_alone
                // call below; the other allies stay in the fight.
                Loadout alone_player = stages[i].loadout;
                std::erase(alone_player.allies, std::string("faldor"));
                const Odds without = arena.play(alone_player, h.creature, static_cast<int>(fights), seed);
                // Foe{h.creature} leaves hit points and power at 0, which keeps the world's
                // figures.
                const double alone =
                    arena.faldor_alone(stages[i].loadout, Foe{h.creature}, 2, static_cast<int>(fights), seed);
                // The first stage has no stage before it, so its early odds hold no fights and
                // would read 0.0%; a dash is printed instead.
                std::cout << "| " << stages[i].name << " | " << arena.name(h.creature) << " | "
                          << fixed(100.0 * h.at_stage.win_share(), 1) << "% | "
                          << fixed(100.0 * without.win_share(), 1) << "% | "
                          << (i ? fixed(100.0 * h.stage_early.win_share(), 1) + "%" : std::string("-")) << " | "
                          << fixed(100.0 * alone, 1) << "% |\n";
            }
            return 0;
        }
        // --hp and --power have already filled the other fields; one left out, or given as 0,
        // keeps the world's figure.
        foe.object = creature;
        const Odds o = arena.play(who, foe, static_cast<int>(fights), seed);
        const std::string first = "level " + std::to_string(who.level) + " (" + std::to_string(who.level) + ", " +
                                  std::to_string(o.weapon_power) + ", " + std::to_string(o.armour_class) + ")";
        // The world's figures, with those given on the command line in their place.
        std::string figures = arena.hp_and_power(creature);
        // The text has the form "120, 14". With --hp 90 the part from the comma on is kept, giving
        // "90, 14".
        const size_t comma = figures.find(", ");
        if (foe.hit_points) figures = std::to_string(foe.hit_points) + figures.substr(comma);
        // The comma is looked up again because new hit points may have fewer or more digits: in
        // "90, 14" it stands at 2, not at 3 as before. With --power 20 the result is "90, 20".
        if (foe.power) figures = figures.substr(0, figures.find(", ")) + ", " + std::to_string(foe.power);
        std::cout << row(first, arena.name(creature) + " (" + figures + ")", o) << "\n";
        // What is neither won nor lost is the remainder: 400 fights with 250 wins and 130 deaths
        // leave 20.
        std::cout << o.wins << " won, " << o.deaths << " lost, " << (o.fights - o.wins - o.deaths)
                  << " ran away, of " << o.fights << " fights\n";
        return 0;
    } catch (const std::exception& e) {
        // Errors go to stderr, apart from the tables on stdout; rows printed before the failure
        // stay there.
        std::cerr << "balance: " << e.what() << "\n";
        return 1;
    }
}
