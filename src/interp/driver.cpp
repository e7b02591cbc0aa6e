// The driver: the game as a state machine over Flow values.  Each step returns where to go
// next, so the stack never grows however long a game runs.
#include "combat/death.h"
#include "common/file_error.h"
#include "interp/driver.h"
#include "game/game.h"
#include "interp/turn.h"
#include "persist/file_error_handler.h"
#include "persist/saves.h"
#include "shell/startup.h"
#include "world/presentation.h"

namespace ostrel {

namespace {

Flow dispatch(Game& g, Flow f) {
    switch (f) {
        case Flow::TitleSequence: return title_sequence(g);
        case Flow::LoadScreen: return load_screen(g);
        case Flow::PostLoad: return post_load_setup(g);
        case Flow::PresentRoom: return present_room(g);
        case Flow::TurnStart: return turn_start(g);
        case Flow::Next:  // a line nothing took ends like any other turn
        case Flow::EndTurn: return end_of_turn(g);
        case Flow::Death: return death_sequence(g);
        case Flow::Exit:
        case Flow::ExitQuiet: return f;
    }
    return Flow::Exit;
}

}  // namespace

Flow step(Game& g, Flow f) {
    try {
        return dispatch(g, f);
    } catch (const FileError& e) {
        return handle_file_error(g, e);
    }
}

RunResult run_program(Game& g) {
    Flow f;
    try {
        f = startup(g);
    } catch (const FileError& e) {
        // Before the error handler exists, a missing world stops the program.
        return {1, world_unreadable(e, g.files.where())};
    } catch (const InputExhausted&) {
        return {};
    }
    try {
        while (f != Flow::Exit && f != Flow::ExitQuiet) f = step(g, f);
        if (f == Flow::Exit) program_exit(g);
    } catch (const InputExhausted&) {
        // The key script ran dry: the program ends as if the player had closed it.
    }
    // A file the game cannot do without was bad: said again once the screen is gone.
    if (!g.s.fatal_error.empty()) return {1, g.s.fatal_error};
    return {};
}

}  // namespace ostrel
