#include "quests/world_events.h"

#include "game/game.h"
#include "world/rooms.h"

namespace ostrel {

Flow vague_energy(Game& g) {
    g.s.vague_energy = 0;
    if (g.rng.draw(500) > 400) {
        g.con.say("You sense a vague energy...", 10);
        g.s.vague_energy = 1;
    }
    return Flow::Next;
}

Flow sun_and_wind(Game& g) {
    int r = g.rng.draw(1250);
    if (r == 150 || r == 100 || r == 60) {
        g.con.say("The sun shines and you feel better.", 14);
        g.s.hit_points = g.s.max_hit_points;
    } else if (r == 45 || r == 25 || r == 15) {
        g.con.say("The wind blows and you feel stronger.", 7);
        g.s.magic_points = g.s.max_magic_points;
    }
    return Flow::Next;
}

Flow room10_heal(Game& g) {
    if (g.s.current_room == rooms::kHealing && g.s.hit_points < g.s.max_hit_points) g.s.hit_points += 20;
    return Flow::Next;
}

Flow sluice(Game& g) {
    GameState& s = g.s;
    if (s.current_room != rooms::kSluice) return Flow::Next;
    auto& down = s.exits[rooms::kSluice][kDown];
    if (g.rng.draw(20) > 17 && down == 0) {
        g.con.say("The sluice opens and water begins rushing out.", s.text_colour);
        down = 706;
        s.sluice_flag = 1;
    }
    if (g.rng.draw(40) > 37 && down != 0) {
        g.con.say("The sluice closes abruptly. The water is now still.", s.text_colour);
        down = 0;
        s.sluice_flag = 0;
    }
    return Flow::Next;
}

}  // namespace ostrel
