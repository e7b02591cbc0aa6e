// The content the program sets itself, around and over the data files: the objects and
// exits it defines at start-up, the fixed values set while and after ulti.dat is read,
// the title sequence's object definitions with the map of the continent, and the story
// screen.  Later layers overwrite earlier ones: built-in content, the data files, the
// saved game, the post-load set-up.
#pragma once
#include <cstdint>

#include "game/game_state.h"

namespace ostrel {

struct Game;
class UndoLog;

// Start-up, before any data file: objects 145..173, 179, 180 and the exit chains of rooms
// 811..826 and 151, 823..826.
void apply_builtin_content(GameState& s);

// The fixed values ulti.dat's reader sets after section `section` (1..74) has been read,
// each logged in `undo` when there is one.
void apply_ulti_section_values(GameState& s, int section, UndoLog* undo = nullptr);
// After the whole of ulti.dat: rooms 2501..5501 have no weather.
void apply_after_ulti(GameState& s);

// After all start-up files: hit and magic points, a few exits and verbs, the exit chains
// of rooms 988..996 and 1400..1410, Brother Thomas, the vinegar, objects 213..218.
void apply_fixed_values_after_loading(GameState& s);

// The title sequence's object definitions (they overwrite the data files' records), the
// placements that go with them, and the map of rooms 2201..2220.
void apply_object_definitions(GameState& s);
// Clears every exit of rooms 2201..2220 and sets the continent's map.
void set_continent_map(GameState& s);

// The story screen of the title sequence; true when F1 was pressed (the program then ends
// at once).
bool show_story_screen(Game& g);

// The creatures of section 60 that are fixed to rooms of the 7000 range: {object, room}.
struct FixedPlacement {
    int object;
    int16_t room;
};
extern const FixedPlacement kSeventhRangePlacements[11];

}  // namespace ostrel
