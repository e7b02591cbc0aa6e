#pragma once
#include <string>

#include "game/flow.h"

namespace ostrel {

struct Game;

// Names the event's file and, only while the sound flag is 1, asks the multimedia layer to
// open and play it.  This region never turns the flag on, so every event is silent.
void play_sound_event(Game& g, const std::string& file);
// "sound on" and "no music".
Flow sound_on_command(Game& g);
Flow no_music_command(Game& g);

}  // namespace ostrel
