// The fight in progress, shared by the files of the fight: the round loop and the blows
// (fight.cpp), and the weapons and items with powers and creature attacks (item_powers.cpp).
#pragma once
#include <optional>
#include <string>

#include "common/numbers.h"
#include "game/game.h"

namespace ostrel {

// How a step of the player's attack hands over to the next.
enum class Next {
    On,               // the next step of the round
    CreatureAttacks,  // straight to the creature's attack; no death check this round
    Over,             // the fight is over (the opponent ran away)
};

// One fight: the record, the opponent and the round in progress.
class Fight {
public:
    Fight(Game& g, int opponent) : g_(g), s_(g.s), con_(g.con), opp_(opponent) {}

    Flow run();
    // Creature death from step `from` (1, or 2 when Faldor fell as the opponent).
    Flow creature_death(int from = 1);

private:
    const std::string& name() const { return s_.object_name[opp_]; }
    int tc() const { return s_.text_colour; }
    int16_t& opp_hp() { return s_.object_hit_points[opp_]; }
    void damage(long long d) { opp_hp() = wrap16(opp_hp() - d); }
    void progress(int p) { s_.level_progress = wrap16(s_.level_progress + p); }
    bool at(int n, int16_t code) const { return s_.object_location[n] == code; }

    std::optional<Flow> round();
    std::optional<Flow> fight();
    void choose_weapon();
    Next attack_with_slingshot(int r, bool attack = true, bool ammo_check = true);
    Next player_attack(int r);
    Next item_powers(int& r, bool& restart);
    std::optional<Flow> creature_turn();
    enum class Blow { Landed, Countered, WolfTookIt };
    Blow creature_attack();
    bool creature_special(int c);
    void ordinary_blow(int c);
    std::optional<Flow> end_of_round(bool wolf_took_it);
    void standing();

    Game& g_;
    GameState& s_;
    Console& con_;
    int opp_;
};

}  // namespace ostrel
