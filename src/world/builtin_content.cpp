/*
 * Writes objects, exits, verbs and starting figures straight into the game state, in steps that
 * run at different points of loading. The cells are indexed by object or room number and written
 * without a check, so when two steps set the same number the later one wins: object 160 is worth
 * 50 after the start-up step and 150 after the title sequence's. Object rows go through one helper
 * and two-way paths through another, while one-way exits are assigned directly. Only the step for
 * ulti.dat's sections can log its changes for undoing. The story screen at the end uses the
 * console alone and leaves the game state as it was.
 */
#include "world/builtin_content.h"

#include "common/numbers.h"
#include "common/undo_log.h"
#include "game/game.h"
#include "world/objects.h"
#include "world/screen_text.h"

namespace ostrel {

namespace {

// One object row, filled by position: the four numbers at the end are value, power, hit points and
// location, in that order, and swapping two of them still compiles. They are ints here and become
// 16-bit in define, so keep them within -32768..32767.
struct ObjectDef {
    int n;
    const char* name;
    const char* keyword;
    const char* description;
    int value, power, hit_points, location;
};

// Overwrites seven cells of object n and nothing else. Experience, maximum hit points and armour
// value keep what they held, so a caller that needs them sets them itself, as the guard's
// experience and Mordimar's are. The description is laid out here, so rows carry it as one
// unbroken text.
void define(GameState& s, const ObjectDef& d) {
    s.object_name[d.n] = d.name;
    s.object_keyword[d.n] = d.keyword;
    s.object_description[d.n] = lay_out_for_screen(d.description);
    s.object_value[d.n] = wrap16(d.value);
    s.object_power[d.n] = wrap16(d.power);
    s.object_hit_points[d.n] = wrap16(d.hit_points);
    s.object_location[d.n] = wrap16(d.location);
}

// The table is indexed by direction and depends on the constants running north, south, east, west,
// up, down from 1 to 6. Direction 0 gives 0; a number outside 0..6 would read past the table.
int opposite(int dir) {
    static const int opp[7] = {0, kSouth, kNorth, kWest, kEast, kDown, kUp};
    return opp[dir];
}

// An exit and the way back.
void link(GameState& s, int from, int dir, int to) {
    // Both rooms change: link(s, 1, kNorth, 811) also sets the south exit of 811 to 1, replacing
    // whatever was there. Where the far room must keep its own exit, assign the one cell instead.
    s.exits[from][dir] = static_cast<int16_t>(to);
    s.exits[to][opposite(dir)] = static_cast<int16_t>(from);
}

// Empties the ways out of the room, directions 1 to 6. Exits of other rooms that lead into it
// stay, so a caller that closes a group of rooms has to think of its neighbours too.
void clear_exits(GameState& s, int room) {
    for (int d = 1; d <= 6; ++d) s.exits[room][d] = 0;
}

}  // namespace

// Applied after section 60 of ulti.dat. The numbers are not consecutive (46, 47, 48 and 50 are
// left out), which is why each room is paired with its object. Object 39 is put in 7231 here, and
// apply_object_definitions moves it to 2214 when it runs later.
const FixedPlacement kSeventhRangePlacements[11] = {
    {37, 7003}, {38, 7010}, {39, 7231}, {40, 7021}, {41, 7034}, {42, 7045},
    {43, 7052}, {44, 7068}, {45, 7077}, {49, 7090}, {51, 7101}};

// Runs before the data files, so anything here is a default that a later record for the same
// number replaces. Nothing is logged for undoing.
void apply_builtin_content(GameState& s) {
    // The holy relics and the holywater.
    const ObjectDef relics[] = {
        {145, "Shroud of Saint Nephan", "shroud",
         "A linen shroud, yellow with age. Wounds close beneath it.", 2500, 0, 3, 1151},
        {146, "Justin's Visor", "visor", "A steel visor etched with the name of Justin the Bold.", 1260, 0, 2, 1151},
        {147, "Disc of Athens", "disc", "A bronze disc, polished like a mirror, worn on the arm.", 850, 0, 4, 455},
        {148, "Holy Mace", "mace", "A heavy mace blessed by the monks. It glows faintly.", 3180, 12, 0, 1151},
        {149, "Glistening Anklet", "anklet", "A thin anklet of silver that glistens in any light.", 990, 0, 5, 1154},
        {150, "Holywater", "holywater", "A small vial of holy water.", 276, 0, 0, 1155},
    };
    for (const ObjectDef& d : relics) define(s, d);

    // The Roman guard.
    const char* sentry = "A roman sentry, fresh from the academy. Still, a deadly foe.";
    // Kept in the same order as guard_experience below: the loop pairs the two by position, since
    // ObjectDef has no field for experience.
    const ObjectDef guard[] = {
        {151, "Centurion", "centurion", "A roman centurion. He growls at you as you pass.", 180, 12, 1300, 813},
        {152, "Sentry1", "sentry1", sentry, 45, 7, 625, 812},
        {153, "Sentry2", "sentry2", sentry, 45, 7, 750, 812},
        {154, "Sentry3", "sentry3", sentry, 55, 8, 928, 813},
        {155, "Sentry4", "sentry4", sentry, 65, 9, 998, 813},
    };
    // The first figure belongs to the Centurion (151) and the second to Sentry1 (152), who gets
    // 200. A sixth guard needs a row in both arrays and a higher loop limit.
    const int guard_experience[] = {450, 200, 225, 250, 280};
    for (int i = 0; i < 5; ++i) {
        define(s, guard[i]);
        s.object_experience[guard[i].n] = static_cast<int16_t>(guard_experience[i]);
    }

    define(s, {156, "faldor", "faldor",
               "This is Faldor, chieftain of the Sang clan of warriors. For help, type 'fhelp'.", 0, 3, 400, 2});
    define(s, {172, "Bartender", "bartender", "A sly Bartender. He nods at you with respect.", 0, 0, 0, 1});
    define(s, {173, "Carny", "carny", "This is a Carnival Master. He runs the show here in Rome.", 0, 0, 0, 821});
    // The location passed in is the one already stored, so define writes it back unchanged and
    // only the other cells are new. Kestel below is handled the same way; apply_object_definitions
    // later puts the two in rooms 859 and 860.
    define(s, {179, "Master Brannock", "master",
               "Master Brannock keeps the ledgers of the office. Ink stains his fingers.", 0, 0, 0,
               s.object_location[179]});
    define(s, {180, "Kestel", "kestel",
               "This is Kestel, a clerk of the office with quick eyes and a quicker pen.", 0, 0, 0,
               s.object_location[180]});

    // Objects 157..171: where they start, and what 157..166 are worth.
    const int16_t places[15] = {812, 815, 817, 820, 822, 824, 826, 829, 833, 835, 814, 816, 818, 821, 825};
    const int16_t values[10] = {1500, 2400, 200, 50, 5000, 1800, 500, 1600, 826, 14000};
    for (int i = 0; i < 15; ++i) s.object_location[157 + i] = places[i];
    // Only the first ten of the fifteen objects get a value; 167..171 keep theirs. Names, keywords
    // and descriptions of the whole group are untouched here. For example, index 3 is object 160,
    // placed in room 820 and worth 50.
    for (int i = 0; i < 10; ++i) s.object_value[157 + i] = values[i];

    // The road north from room 1 through the Roman camp.
    link(s, 1, kNorth, 811);
    // Each pass joins r to r + 1, so the last one, r = 817, reaches 818, where the road forks
    // north to 819 and east to 820. The south exit of 811 was set by the link from room 1 and is
    // not disturbed.
    for (int r = 811; r <= 817; ++r) link(s, r, kNorth, r + 1);
    link(s, 818, kNorth, 819);
    link(s, 818, kEast, 820);
    link(s, 819, kWest, 821);
    link(s, 820, kEast, 822);
    // The path west of room 151.
    link(s, 151, kWest, 823);
    link(s, 823, kWest, 824);
    link(s, 824, kSouth, 825);
    link(s, 825, kEast, 826);
    // These two exits are one-way as far as this function goes. Using link would also overwrite
    // the north exits of 830 and 833.
    s.exits[833][kSouth] = 830;
    s.exits[835][kSouth] = 833;
}

// Meant to run once the section has been read, so that these values replace what the section
// brought. A section without a case changes nothing.
void apply_ulti_section_values(GameState& s, int section, UndoLog* undo) {
    // Every write below goes through this helper so that the undo log, when there is one, gets it.
    // A plain assignment in a case would change the state without the log knowing. The value is
    // passed with the cell's own type, hence int16_t{...} around the numbers.
    auto put = [undo](auto& cell, auto v) { UndoLog::put(undo, cell, v); };
    switch (section) {
    case 2:
        put(s.verb_table[28], "give");
        put(s.verb_table[29], "goto");
        break;
    case 5: {
        const struct {
            int n;
            const char* keyword;
        } keywords[] = {{19, "slayer"},   {27, "ring"},     {58, "jester"},  {68, "king"},  {71, "t-rex"},
                        {74, "fireking"}, {86, "Raider!"},  {92, "gorm"},    {98, "hilda"}, {99, "osric"},
                        {101, "brenna"},  {103, "wulfric"}};
        // Only the keyword changes; the name and description read from the file remain. The word
        // "ring" is given to object 27 here, which is why the Ring of Enchantment answers to
        // another word.
        for (const auto& k : keywords) put(s.object_keyword[k.n], k.keyword);
        break;
    }
    case 14:
        put(s.starting_loan, int16_t{6000});
        break;
    case 17:
        // Copies the armour value as it stands at this moment, so it must already hold its final
        // figure; a later change to it does not reach the hit points.
        for (int n = 167; n <= 171; ++n) {
            put(s.object_hit_points[n], s.object_armour_value[n]);
            put(s.object_power[n], int16_t{0});
        }
        break;
    case 19:
    case 29:
        // Done after either section, so object 143 is in room 775 again once 29 is in, whatever
        // was written to its location between the two.
        put(s.object_location[143], int16_t{775});
        break;
    case 20:
        // Sets the current hit points only. The maximum gets its matching 2000 in
        // apply_object_definitions.
        put(s.object_hit_points[143], int16_t{2000});
        break;
    case 47:
        put(s.object_keyword[204], "dreamsword");
        break;
    case 55:
        put(s.object_name[204], "Dreamsword");
        break;
    case 60:
        for (const FixedPlacement& p : kSeventhRangePlacements) put(s.object_location[p.object], p.room);
        break;
    default:
        break;
    }
}

// Both ends are included, 3001 rooms in all. There is no undo log here, unlike the section values,
// and running it before ulti.dat is read would let the file's own marks replace these.
void apply_after_ulti(GameState& s) {
    for (int r = 2501; r <= 5501; ++r) s.room_weather_mark[r] = 64;
}

// The last word on these cells after the start-up files. It assigns directly, with no undo log,
// and the values here replace whatever the files gave.
void apply_fixed_values_after_loading(GameState& s) {
    s.max_hit_points = 250;
    s.hit_points = 250;
    s.magic_points = 150;
    s.max_magic_points = 150;
    link(s, 878, kEast, 879);
    s.exits[556][kEast] = 2600;
    // North and south of 803 both lead to room 1, and neither is made with link: linking the south
    // exit would set room 1's north exit to 803 and cut off the road to 811.
    s.exits[803][kNorth] = 1;
    s.exits[803][kSouth] = 1;
    s.verb_table[30] = "wealth";
    s.skill_level = 1;

    // The portal rooms above the church.
    link(s, 988, kNorth, 27);
    // The chain proper starts here, from room 9 to 996, and is not joined to 988, which only opens
    // on 27. Going down from 990 leads to 991, so the way back from there is up.
    link(s, 9, kNorth, 989);
    link(s, 989, kNorth, 990);
    link(s, 990, kDown, 991);
    link(s, 991, kNorth, 992);
    link(s, 992, kNorth, 993);
    link(s, 993, kNorth, 994);
    link(s, 994, kNorth, 995);
    link(s, 995, kNorth, 996);

    // Hambley Abbey's outer chapels, 1400..1410: a single winding way with a door onto the
    // marsh at each end (1399 north of the west door, 1411 south of the east door), so that
    // whoever walks in can walk out again.
    for (int r = 1400; r <= 1410; ++r) clear_exits(s, r);
    // The rooms must be cleared before these links are made, or old exits would remain beside the
    // new ones. Each row gives both directions, so every chapel ends with exactly two exits: 1402
    // has south to 1401 and east to 1403. Rooms 1399 and 1411 are not cleared and change only in
    // the one exit that meets the chapels.
    const struct {
        int from, dir, to;
    } cloister[] = {{1399, kSouth, 1400}, {1400, kEast, 1401}, {1401, kNorth, 1402}, {1402, kEast, 1403},
                    {1403, kNorth, 1404}, {1404, kNorth, 1405}, {1405, kWest, 1406},  {1406, kNorth, 1407},
                    {1407, kNorth, 1408}, {1408, kEast, 1409},  {1409, kEast, 1410},  {1410, kSouth, 1411}};
    for (const auto& c : cloister) link(s, c.from, c.dir, c.to);

    define(s, {389, "Brother Thomas", "thomas",
               "Brother Thomas, keeper of the gate of Hambley Abbey. His robe smells of candle smoke.", 50, 5, 500,
               1407});
    // Passes the stored hit points back in so that they survive the redefinition. Object 212 is
    // also a row of apply_object_definitions, as wine with no hit points in room 999; whichever
    // function runs later decides what the object is.
    define(s, {212, "vinegar", "vinegar", "This is an ancient bottle of vinegar.", 750, 0, s.object_hit_points[212],
               2389});
    // Changes the location only, so the six objects keep their other data. It starts at 213
    // because 212 has just been placed.
    for (int n = 213; n <= 218; ++n) s.object_location[n] = loc::kDead;
}

// Each row is a single exit, so a two-way path takes two rows. Link cannot replace the table: 2216
// leads west to 2214, but 2214 has no exit east, and the text of that room says so. A direction
// without a row stays 0 from the clearing above. The room texts in builtin_rooms.cpp name these
// ways in prose, so change them together.
void set_continent_map(GameState& s) {
    for (int r = 2201; r <= 2220; ++r) clear_exits(s, r);
    const struct {
        int room, dir, to;
    } map[] = {
        {2201, kSouth, 2202}, {2202, kNorth, 2201}, {2202, kSouth, 2207}, {2202, kEast, 2203}, {2202, kWest, 2205},
        {2203, kWest, 2202},  {2204, kNorth, 2208}, {2204, kSouth, 2211}, {2205, kNorth, 2206}, {2205, kEast, 2202},
        {2205, kWest, 2215},  {2206, kSouth, 2205}, {2207, kNorth, 2202}, {2207, kSouth, 2208}, {2207, kEast, 2209},
        {2207, kWest, 2210},  {2208, kNorth, 2207}, {2208, kSouth, 2204}, {2208, kWest, 2212}, {2209, kNorth, 2213},
        {2209, kWest, 2207},  {2210, kEast, 2207},  {2211, kNorth, 2204}, {2211, kSouth, 2214}, {2212, kEast, 2208},
        {2213, kSouth, 2209}, {2214, kNorth, 2211}, {2214, kSouth, 2218}, {2215, kEast, 2205},  {2216, kEast, 2217},
        {2216, kWest, 2214},  {2217, kNorth, 2219}, {2217, kWest, 2216},  {2218, kNorth, 2214}, {2219, kNorth, 2220},
        {2219, kSouth, 2217}, {2220, kSouth, 2219},
    };
    for (const auto& m : map) s.exits[m.room][m.dir] = static_cast<int16_t>(m.to);
}

// The rows come first and the single assignments after them, so where both touch a cell the
// assignment stands. Object 150, for instance, keeps its place and price from the start-up content
// but now answers to "vial" instead of "holywater".
void apply_object_definitions(GameState& s) {
    // The order of the rows is free, since define goes by the number in each. No number occurs
    // twice; a second row for one would silently replace the first.
    const ObjectDef defs[] = {
        {16, "longsword", "longsword", "A well-balanced steel longsword.", 400, 9, 0, 999},
        {10, "wolfsbane", "wolfsbane", "A sprig of purple wolfsbane. It smells bitter.", 45, 0, 0, 2216},
        {29, "wooden key", "key", "A small key carved from dark wood.", 5, 0, 0, 2219},
        // "ring" is the fire ring's (27) word.
        {31, "Ring of Enchantment", "enchantment", "A silver ring set with a pale blue stone.", 2200, 0, 0, 2209},
        {15, "pole", "pole", "A long wooden pole, good for fishing or poking.", 15, 2, 0, 2212},
        {160, "Bowie Knife", "knife", "A broad-bladed hunting knife.", 150, 5, 0, 999},
        {14, "Iron Axe", "axe", "A heavy iron axe with a worn handle.", 260, 7, 0, 999},
        {136, "torch", "torch", "A torch.", 12, 0, 0, 999},
        {8, "lantern", "lantern", "A simple lantern. Requires the use of tinderbox/oil.", 100, 0, 0, 999},
        {138, "tinderbox", "box", "A tin box holding flint, steel and dry tinder.", 20, 0, 0, 999},
        {182, "Wooden Chest", "chest", "A heavy chest of oak with iron bands.", 0, 0, 0, 1180},
        {32, "food", "food", "A parcel of dried meat and hard bread.", 10, 0, 0, 999},
        {12, "backpack", "backpack", "A sturdy canvas backpack.", 60, 0, 0, 999},
        {11, "oil", "oil", "A small flask of lantern oil.", 30, 0, 0, 999},
        {150, "holywater", "vial", "A small vial of holy water, blessed by the monks.", 276, 0, 0, 1155},
        {7, "small bag", "bag", "A small leather bag. It holds a few things.", 20, 0, 0, 999},
        {212, "wine", "wine", "A bottle of dark red wine from the south.", 25, 0, 0, 999},
        {13, "dagger", "dagger", "A short, sharp dagger.", 40, 4, 0, 999},
        {194, "Scimitar", "scimitar", "A curved blade of bright steel.", 520, 10, 0, 999},
        {17, "Wooden Buckler", "buckler", "A small round shield of oak, bound in iron.", 90, 0, 2, 999},
        {30, "boots", "boots", "A pair of soft leather boots.", 120, 0, 1, 999},
        {57, "Orb of Truth", "orb",
         "The Orb of Truth, a crystal orb set fast in the old bulletin board. Mist swirls slowly within it.", 3000,
         0, 0, 2212},
        {22, "coil of rope (20')", "rope", "Twenty feet of strong hemp rope.", 35, 0, 0, 999},
        {28, "Ancient spellbook", "spellbook", "An ancient spellbook bound in cracked leather.", 900, 0, 0, 2213},
        {33, "Chainmail", "chainmail",
         "A ragged shirt of chainmail, too torn to wear. Knotted into its collar is an iron key that opens a heavy "
         "west door.",
         750, 0, 4, 999},
        {34, "Elven Cloak", "cloak",
         "A grey-green cloak of elven weave that sweeps the ground. Worn, it keeps your feet clear of the mud as "
         "good boots would; forceboots or the anklet serve better.",
         1100, 0, 3, 2217},
        // Not a weapon by its number: a walking staff the treasure room values.
        {35, "oak staff", "staff",
         "A stout oak staff carved with old runes. It is no weapon, but a keeper of treasures would value it.", 25,
         0, 0, 2206},
        {18, "Wand of Healing", "wand", "A slender wand of white ash. It hums softly.", 1500, 0, 0, 2220},
        {39, "Mordimar", "mordimar", "Mordimar the sorcerer. Cold light burns in his eyes.", 5000, 25, 2500, 2214},
    };
    for (const ObjectDef& d : defs) define(s, d);
    // The award reads a 16-bit field: 50000 read back as -15536 and took experience away
    // at the moment of victory.  His experience is the largest round figure that fits.
    s.object_experience[obj::kMordimar] = 30000;

    set_continent_map(s);

    s.object_hit_points[143] = 2000;
    s.object_max_hit_points[143] = 2000;
    // The keywords of the bartender and the carny are the built-in ones, set again because the
    // data files are laid over the built-in content.
    s.object_keyword[obj::kBartender] = "bartender";
    s.object_keyword[obj::kCarny] = "carny";
    s.object_keyword[obj::kMap] = "map";
    const int16_t placed[7] = {829, 837, 850, 844, 853, 859, 860};
    // Objects 174 to 180 in turn: 174 goes to room 829, and the last two entries, 859 and 860, are
    // for Master Brannock and Kestel.
    for (int i = 0; i < 7; ++i) s.object_location[174 + i] = placed[i];
    // The same pair of exits as the first link in apply_builtin_content, put back in case a data
    // file changed either end.
    s.exits[1][kNorth] = 811;
    s.exits[811][kSouth] = 1;
    s.object_hit_points[139] = 3;
    // Repeats the room in the chest's row above. This line runs later, so moving the chest means
    // changing both.
    s.object_location[182] = 1180;
    s.object_location[183] = 1061;
    s.object_location[184] = 1065;
}

// Waits for one key and uses it up. F1 gives true and any other key false, so the caller has to
// act on the result for F1 to end the program.
bool show_story_screen(Game& g) {
    Console& c = g.con;
    c.cls();
    // One screen line per row, printed from top to bottom; the rows with empty text are the blank
    // lines between paragraphs.
    const struct {
        const char* text;
        int colour;
    } lines[] = {
        {"The year is 1131 A.d.", 15},
        {"", 15},
        {"For a hundred winters the Sunken Isles have slept under", 7},
        {"ice and sea-fog. Now the fog lifts, and something stirs.", 7},
        {"Ships from Trondheim have not returned. Fishermen of Bergen", 12},
        {"speak of black sails and a tower that was not there before.", 12},
        {"The sorcerer Mordimar has come back to the last continent.", 12},
        {"", 15},
        {"King Olav II calls for anyone who will sail west:", 11},
        {"'Find the tower. End the sorcerer. Bring my people home.'", 11},
        {"", 15},
        {"You answer the call. A fishing boat leaves you at the", 10},
        {"village of Bergen, where Ostrel Road begins.", 10},
        {"", 15},
        {"The tavern is warm. The road is not.", 15},
    };
    for (const auto& l : lines) c.say(l.text, l.colour);
    c.locate(5, 20);
    // The colours in force are kept before the prompt sets its own and are put back before the
    // wait, so they are restored whichever key is pressed.
    int fg = c.fg(), bg = c.bg();
    c.color(0, 14);
    c.print("PRESS ANY KEY TO GO ON, F1 ABORTS...");
    c.color(fg, bg);
    return c.wait_key() == kKeyF1;
}

}  // namespace ostrel
