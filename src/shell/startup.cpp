#include "shell/startup.h"

#include "interp/game.h"
#include "shell/stored_screen.h"

namespace ostrel {

RunResult run_program(Game& g) {
    try {
        g.con.set_title("Thornvale PC: Ostrel Road (The Sunken Isles)");
        show_stored_screen(g.con, g.files, 88);
        g.con.wait_key();
        g.con.cls();
    } catch (const InputExhausted&) {
    }
    return {};
}

}  // namespace ostrel
