// The balance tool: many fights of one character against one creature, fought by the
// game's own round loop and dice on the world of a game directory, and the odds they give.
// The route of content/route.toml names the loadout of each stage; the tool plays it.
#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/game_state.h"

namespace ostrel::balance {

// Who fights: the level gives the hit points a character has at that level; the weapon
// is wielded (0: bare hands); the armour objects are worn; the named allies follow.
struct Loadout {
    int level = 1;
    int weapon = 0;
    std::vector<int> armour;
    std::vector<std::string> allies;  // "faldor", "wolf", "zombie", "warrior", "leopard", "barbarian"
    std::vector<std::string> skills;  // the combat skills switched on: "parry", "thrust", "counter"
};

// What the fights gave.  A fight is won when the creature dies; lost when the player dies;
// anything else (the creature ran away) counts as neither.
struct Odds {
    int fights = 0;
    int wins = 0;
    int deaths = 0;
    double rounds = 0;         // mean rounds of a fight
    double hp_left = 0;        // mean hit points left after a win
    int hp_left_least = 0;     // fewest hit points left after a win
    double progress = 0;       // mean level progress a win brings (blows and the award)
    int max_hit_points = 0;
    int armour_class = 0;
    int weapon_power = 0;
    double win_share() const { return fights ? static_cast<double>(wins) / fights : 0; }
};

// A creature as the world has it, or with other figures (0 keeps the world's).
struct Foe {
    int object = 0;
    int hit_points = 0;
    int power = 0;
};

// One stage of the route.
struct Stage {
    std::string name;
    Loadout loadout;
    std::vector<int> creatures;
    int gold = 0;  // gold the stage expects on hand, for the note
};

// The route file: its stages in order.  Throws std::runtime_error on a bad file.
std::vector<Stage> read_route(const std::filesystem::path& file);

// The hardest creature of a stage: the one its own loadout beats least often.
struct Hardest {
    int creature = 0;
    Odds at_stage;      // with the stage's level and gear
    Odds stage_early;   // with the previous stage's (none for the first stage)
};

class Arena {
public:
    // Reads the world of `gamedir` (the files its MANIFEST names) as a load finds it.
    explicit Arena(const std::filesystem::path& gamedir);
    ~Arena();
    Arena(const Arena&) = delete;
    Arena& operator=(const Arena&) = delete;

    // `fights` fights of `who` against `creature`, each from full hit points against a
    // fresh creature, the dice seeded once with `seed`.
    Odds play(const Loadout& who, int creature, int fights, uint64_t seed);
    Odds play(const Loadout& who, const Foe& foe, int fights, uint64_t seed);
    // Faldor's attacks alone, `rounds` rounds of them, against a fresh creature in each of
    // `fights` tries: the share of tries in which the creature fell.  He is to help, not to
    // win the fight for the player.
    double faldor_alone(const Loadout& who, const Foe& foe, int rounds, int fights, uint64_t seed);
    // The object's name in the world, for tables.
    std::string name(int object) const;
    // "hit points, power" of a creature as the world starts it.
    std::string hp_and_power(int object) const;

    // "faldor, kill <creature>" with the loadout: true when Faldor dispatches it at once,
    // without a round fought.
    bool faldor_slays_at_once(const Loadout& who, int creature);
    // Stage `i` of the route: its hardest creature, fought with the stage's loadout and
    // with the loadout of the stage before it.
    Hardest hardest(const std::vector<Stage>& route, size_t i, int fights, uint64_t seed);

private:
    void set_up(const Loadout& who, const Foe& foe);
    struct World;
    std::unique_ptr<World> world_;
};

// Puts a record that has fought back as `start` was: every part, the world's text tables
// (which no fight writes) aside.
void restore_fight_state(ostrel::GameState& s, const ostrel::GameState& start);

}  // namespace ostrel::balance
