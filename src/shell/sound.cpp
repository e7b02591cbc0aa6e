/*
 * Notes the event's file in the record whatever the sound flag says, but sends the open and play
 * commands only while the flag is 1.
 */
#include "shell/sound.h"

#include "game/game.h"

namespace ostrel {

void play_sound_event(Game& g, const std::string& file) {
    g.s.sound_file = file;
    if (g.s.sound_flag != 1) return;
    g.sound.send("open " + file);
    g.sound.send("play " + file);
}

Flow sound_on_command(Game& g) {
    g.con.say("Sound events are only active in West Edrahan.", 10);
    g.s.sound_flag = 0;
    return handled(g);
}

Flow no_music_command(Game& g) {
    g.con.say("Music not in this version.", 13);
    return handled(g);
}

}  // namespace ostrel
