/*
 * Prints the descriptions of rooms 2201 to 2220, which are written in the program. The one entry
 * point checks the room number and calls that room's function through a table; the function prints
 * its body lines in one shared colour and then one or more notices in colours of their own. Only
 * two rooms look at the game state, for the bartender and for the bowl of rice, and none changes
 * it. The ways named in the prose follow the exits in set_continent_map by hand, so neither should
 * be edited without the other.
 */
#include "world/builtin_rooms.h"

#include <initializer_list>

#include "game/game.h"
#include "world/objects.h"

namespace ostrel {

namespace {

// For the body text only; each notice brings its own colour.
constexpr int kRoomColour = 15;

// One call to say for each string, in order. The line breaks are therefore chosen by hand, and a
// reworded sentence has to be broken again.
void text(Game& g, std::initializer_list<const char*> lines) {
    for (const char* l : lines) g.con.say(l, kRoomColour);
}

// The rooms pass 14 for a line that points out a way, 11 for hints and small details, and 12 for
// the bartender and the cold wind.
void notice(Game& g, const char* line, int colour) { g.con.say(line, colour); }

void room_2201(Game& g) {
    text(g, {"You are standing in a tavern with creaky wooden floors.",
             "Laughter and commotion surround your every move while light",
             "flickers from candles atop wooden tables. The Bartender",
             "smiles at you briefly, then attends to his business."});
    notice(g, "For help on gameplay, enter help", 11);
    notice(g, "If you get stuck, try hint", 11);
    notice(g, "To the south, you notice a large path.", 14);
    // Compares with current_room, not with 2201, so the line depends on where the player is
    // recorded to be and not on the number given to print_builtin_room_text. It goes away when the
    // bartender's location changes.
    if (g.s.object_location[obj::kBartender] == g.s.current_room) notice(g, "A bartender is here, serving drinks.", 12);
}

// All four exits are named: the tavern 2201 north, the shop 2203 east, 2205 west and 2207 south.
void room_2202(Game& g) {
    text(g, {"You are standing on main street. Several",
             "shops and timbered houses lean over the muddy road, their",
             "shutters painted red and green, and smoke curls from every",
             "chimney. The tavern lies to the north."});
    notice(g, "The village shop is east, the western road west, the main path south.", 14);
}

// The only exit is west to 2202, and the text leaves it unsaid.
void room_2203(Game& g) {
    text(g, {"You are standing in the village shop.",
             "Barrels of salt fish, coils of rope and racks of tools crowd",
             "the narrow room. A long counter, worn smooth by elbows,",
             "runs along the back wall."});
    notice(g, "Type 'list' to see what is for sale.", 11);
}

void room_2204(Game& g) {
    text(g, {"You are walking in the town of Bergen,",
             "along its wharves, where fishwives shout their prices at",
             "the gulls. Warehouses of gray stone line the harbor, and a",
             "chain of boats rocks gently against the quay."});
    notice(g, "The city rises to the north; Ostrel Road begins to the south.", 14);
}

// Three exits: 2202 east and 2206 north in the body, 2215 west in the notice.
void room_2205(Game& g) {
    text(g, {"You are walking along the western road",
             "between low stone walls and fields of barley. The village",
             "lies east of here, and the smell of horses drifts down",
             "from a stableyard gate to the north."});
    notice(g, "The road continues west toward the sea.", 14);
}

void room_2206(Game& g) {
    text(g, {"You are standing in a large stableyard.",
             "Straw covers the cobbles, and a dozen stalls line the yard.",
             "A gray mare watches you from her stall, chewing slowly, and",
             "a pitchfork stands upright in a bale of hay by the pump."});
    notice(g, "The gate to the western road is to the south.", 14);
}

// The notice gives east (2209) and west (2210). North to 2202 and south to 2208 are covered only
// by the words about four ways meeting.
void room_2207(Game& g) {
    text(g, {"You are standing on the main path",
             "at the heart of the village, where four ways meet around",
             "an old well with a mossy rim. A crier's board beside it",
             "is pinned with the King's notices, curling in the damp."});
    notice(g, "A small chapel stands to the east, the guild hall to the west.", 14);
}

// The first word broken by a hyphen runs on in the next string, so the two have to be edited as a
// pair. South to 2204 and west to 2212 are named; north to 2207 is not.
void room_2208(Game& g) {
    text(g, {"You stand in the city proper, overlook-",
             "ing the harbor of Bergen from the top of a broad stair.",
             "Tall merchants' houses face each other across a paved",
             "square, and bales of wool wait under an arcade for",
             "shipping. Westward glitters a small lake."});
    notice(g, "The town of Bergen lies below you to the south.", 14);
}

void room_2209(Game& g) {
    text(g, {"You are standing inside a small",
             "chapel of whitewashed stone. Light falls through a window",
             "of colored glass onto a plain altar under a dark wooden",
             "cross, and rows of pews face it. A narrow door at the back",
             "opens onto a yard to the north."});
    notice(g, "The gray walls of a keep rise beyond the yard.", 14);
}

// The map's one exit, east to 2207, is not mentioned.
void room_2210(Game& g) {
    text(g, {"You are standing inside a large guild",
             "hall. Banners of the old guilds hang from the beams, and",
             "the floor is scarred by years of practice blows. A great",
             "stone fireplace fills the north end, paintings of old",
             "guild masters glare down from every side, and a brass",
             "dispenser stands by the door."});
    notice(g, "Members' names are carved into the oak panels.", 11);
}

void room_2211(Game& g) {
    text(g, {"You are walking down Ostrel Road. Built",
             "by the old kings, its paving stones are cracked and green",
             "with moss. Milestones, their numbers long worn away,",
             "mark the way south into wilder country."});
    notice(g, "Bergen lies behind you to the north.", 14);
}

void room_2212(Game& g) {
    text(g, {"You have reached a small lake near the",
             "city. Reeds whisper along the shore, and a flat rock juts",
             "out over water so clear you can see the stones on the",
             "bottom. The surface shimmers strangely, and something",
             "glints among them."});
    notice(g, "The city lies to the east.", 14);
}

// Any rice_state other than 2 prints the full bowl. The two texts differ only from the bowl
// onwards, so a change to the opening lines belongs in both. The blocked stairs match the map,
// which has no way up from here.
void room_2213(Game& g) {
    // Once the rice is eaten the bowl on the table is nearly empty.
    if (g.s.rice_state == 2)
        text(g, {"You are standing inside a small keep.",
                 "Arrow slits let in thin blades of light, and a rusted",
                 "portcullis hangs half raised above the doorway. A bowl,",
                 "scraped almost clean, sits on a trestle table. Stairs",
                 "wind up into darkness, but the way up is blocked by rubble."});
    else
        text(g, {"You are standing inside a small keep.",
                 "Arrow slits let in thin blades of light, and a rusted",
                 "portcullis hangs half raised above the doorway. A bowl",
                 "of rice sits on a trestle table. Stairs wind up into",
                 "darkness, but the way up is blocked by rubble."});
    // Stands outside the if and else, so it follows either text.
    notice(g, "The chapel and its yard lie back to the south.", 14);
}

// The remark that no path leads east matters: the forest, 2216, has an exit west to this room, but
// there is none back.
void room_2214(Game& g) {
    text(g, {"You are walking down a dimly lit path.",
             "The trees close in overhead until the sky is only a thin",
             "gray seam. A bard sits on a stone by the way with a lute.",
             "Nothing else sings here. Far off to the east, chimney",
             "smoke rises above the trees, but no path leads that way."});
    notice(g, "A cold wind blows from the south.", 12);
}

void room_2215(Game& g) {
    text(g, {"You have reached a small Fjord west of",
             "the village. Steep cliffs plunge into dark water, and",
             "waterfalls hang like white threads down the rock. A",
             "fishing boat lies drawn up on the pebbles."});
    notice(g, "The western road leads back to the east.", 14);
}

// The trail west leads to 2214 and cannot be walked back. The other exit, east to 2217, is not
// mentioned.
void room_2216(Game& g) {
    text(g, {"You are standing in a large Redwood Forest.",
             "Trunks wider than houses rise into the mist, and the",
             "ground is soft with centuries of needles. Shafts of",
             "light fall slantwise between the giants."});
    notice(g, "A faint trail winds away to the west.", 14);
}

void room_2217(Game& g) {
    text(g, {"At long last, you have reached a less populated",
             "part of the isle. Abandoned farms dot the hillside, their",
             "roofs fallen in and their fields gone to heather. A",
             "scarecrow in a rotten coat leans on a broken fence post."});
    notice(g, "A narrow path climbs north; the forest lies west.", 14);
}

// The tower is scenery as far as the map goes: the only exit is north to 2214.
void room_2218(Game& g) {
    text(g, {"You have reached the final leg of Ostrel Road.",
             "The paving ends at a toppled milestone, and beyond it",
             "the land falls away into bog and black water. Far off,",
             "a tower stands against the sky where no tower should be."});
    notice(g, "The road runs back to the north.", 14);
}

// Two exits, 2220 north and 2217 south; the smoke hints at the cabin, and the way south is not
// named.
void room_2219(Game& g) {
    text(g, {"You are traveling across a small and narrow path",
             "along the edge of a ravine. Loose stones skitter over",
             "the rim as you walk and vanish without a sound. A",
             "mailbox stands beside the path, bolted to a boulder."});
    notice(g, "Wood smoke drifts down from the north.", 14);
}

// The staircase is part of the description only, as the map gives this room a single exit, south
// to 2219.
void room_2220(Game& g) {
    text(g, {"You are standing inside a small log cabin.",
             "A fire of pine logs crackles in the fireplace, and a pair",
             "of great antlers hangs above the mantle. A staircase",
             "climbs into the roof. A cot, a table and one chair are",
             "all the cabin holds; fresh bread sits on the table, still",
             "warm. Carvings of wolves and ravens cover every wall."});
    notice(g, "The narrow path leads back to the south.", 14);
}

using RoomText = void (*)(Game&);
// Position is meaning here: entry i serves room 2201 + i, so the order must stay unbroken. With
// the size fixed at 20, an extra entry does not compile, but a missing one would leave a null
// pointer at the end.
constexpr RoomText kRooms[20] = {room_2201, room_2202, room_2203, room_2204, room_2205, room_2206, room_2207,
                                 room_2208, room_2209, room_2210, room_2211, room_2212, room_2213, room_2214,
                                 room_2215, room_2216, room_2217, room_2218, room_2219, room_2220};

}  // namespace

// Returns false with nothing printed for a room outside the range, which tells the caller that the
// text must come from elsewhere. Room 2213, for example, calls entry 12.
bool print_builtin_room_text(Game& g, int room) {
    // Has to come before the lookup, which does no check of its own. Adding a room means changing
    // this limit along with the table's size.
    if (room < 2201 || room > 2220) return false;
    kRooms[room - 2201](g);
    return true;
}

}  // namespace ostrel
