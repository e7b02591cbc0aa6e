#include "combat/allies.h"

#include "game/game.h"
#include "persist/character_files.h"
#include "persist/saved_game.h"
#include "world/objects.h"

namespace ostrel {

int ally_blows(Game& g) {
    // Leopard, warrior, zombie, barbarian and wolf each draw, present or not.
    for (int ally = 0; ally < 5; ++ally) (void)g.rng.draw(45);
    int roll = g.rng.draw(45);
    if (g.s.faldor_following) roll = g.rng.draw(35);
    return roll;
}

void faldor_dies_in_fight(Game& g) {
    GameState& s = g.s;
    s.faldor_addressed = 0;
    s.faldor_following = 0;
    g.con.say("Oh horrors! Faldor has died!", 12);
    g.con.say("Ghost of Faldor says, 'I'll be back, don't worry " + s.character_name + "!'", 11);
    const std::string file = character_file(s.character_name, ext::kFaldorHitPoints);
    if (auto text = g.files.read(file)) read_faldor_hit_points(file, *text, s);
    s.object_location[obj::kFaldor] = 2;
}

}  // namespace ostrel
