// The light sources: the lantern with its oil and fuel, the torch, and how long the light
// of the lantern or the spell lasts.
#include "common/numbers.h"
#include "game/game.h"
#include "movement/movement.h"
#include "world/objects.h"
#include "world/rooms.h"

namespace ostrel {

using namespace obj;

namespace {
constexpr int kFullFlask = 100;
constexpr int kLightLasts = 250;
}  // namespace

bool lantern_and_oil(const GameState& s) { return on_hand(s, kLantern) && on_hand(s, kLanternOil); }

Flow lantern_fuel_exhausted(Game& g) {
    GameState& s = g.s;
    if (lantern_and_oil(s) && s.lantern_fuel < 1) {
        s.object_location[kLanternOil] = loc::kShopStock;
        s.carried_count = wrap16(s.carried_count - 1);
        s.lantern_fuel = kFullFlask;
        g.con.say("Your lantern fuel has been exhausted!", s.text_colour);
    }
    return Flow::Next;
}

Flow light_wears_off(Game& g) {
    GameState& s = g.s;
    if (s.lit_flag == 0) return Flow::Next;
    s.light_counter = wrap16(s.light_counter + 1);
    if (s.light_counter == kLightLasts) {
        g.con.say("Light has worn off.", 14);
        s.lit_flag = 0;
        s.light_spell_flag = 0;
    }
    return Flow::Next;
}

void start_light_spell(GameState& s) {
    s.lit_flag = 1;
    s.light_spell_flag = 1;
    s.light_counter = 0;
}

// Only a carried torch that is not blazing takes the line; otherwise it goes on down the
// chain, where the room commands and the parser may still answer it.
Flow light_torch(Game& g) {
    GameState& s = g.s;
    if (!on_hand(s, kTorch) || s.torch_lit_flag != 0) return Flow::Next;
    s.torch_lit_flag = 1;
    s.object_description[kTorch] = "A blazing torch.";
    g.con.say("The torch is now blazing...", s.text_colour);
    return handled(g);
}

}  // namespace ostrel
