// Where the game goes next.  Every handler returns one of these; the driver loop switches
// on it, so however long a game runs the stack stays as deep as one command.
#pragma once

namespace ostrel {

enum class Flow {
    Next,           // a chain row that did not take the line: try the next row
    EndTurn,        // the common end of every command
    TurnStart,      // straight to the next preamble, skipping the end of turn
    PresentRoom,    // describe the current room, then the turn start
    Death,          // the death sequence
    TitleSequence,  // back to the splash and first title
    LoadScreen,     // the saved-game load
    PostLoad,       // the post-load set-up after a load
    Exit,           // the program exit with the goodbye box
    ExitQuiet,      // the program ends at once, without the goodbye box
};

}  // namespace ostrel
