// The layouts of the data files: one table per file saying what stands on which line and
// where in the game record it belongs.  The readers and the world generator both walk
// these tables, so whatever the generator writes reads back into the same record.
//
// A file is a list of sections.  A section is a run of records, one per index first..last
// (an object, a room or a line of a text table); each record is a list of fields, every
// field on a line of its own unless it is marked `same_line` (then it follows the field
// before it on that line, after a comma).  Nothing marks where a section starts: every
// count is exact, so each section starts at a fixed line number.
//
// For a writer: several sections hold the same cells (locations of creatures twice,
// room descriptions 1..2500 again in section 74, exits 1..2500 again in section 72); the
// writer takes each from the one record, so the copies agree.  Section 72 also covers the
// rooms whose exits the program builds in before reading (811..826, the road north of
// room 1): a record that has had apply_builtin_content (world/builtin_content.h) keeps
// them.  The values the reader sets between sections need not be written.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "game/game_state.h"

namespace ostrel {

class FieldReader;
class UndoLog;

namespace layout {

// How a field stands in the file.
enum class Enc {
    Number,  // a number field; the rest of its line is ignored
    Text,    // a text field: ends at a comma (the rest of the line is ignored) unless quoted
    Line,    // the whole line
    Exits,   // six number lines: the exits of the record's room, directions 1..6
};

// Where a field's value lives, given the record's index.  A null target means the file
// holds the value but the game does not use it (the writer writes 0 or an empty line).
using NumberAt = int16_t* (*)(GameState&, int index);
using TextAt = std::string* (*)(GameState&, int index);
// A whole line kept where it stands in the file's buffer (the room texts: most of the file).
using SharedTextAt = SharedText* (*)(GameState&, int index);

struct Field {
    Enc enc = Enc::Line;
    const char* what = "";           // "location", "room description": for messages and tools
    NumberAt number = nullptr;       // Number
    TextAt text = nullptr;           // Text, Line
    SharedTextAt shared = nullptr;   // Line, instead of `text`
    long long lo = -32768, hi = 32767;  // allowed values of a Number (Exits: 0..kMaxRoom)
    bool keyword_copy = false;       // a name whose keyword becomes a copy of it
    bool same_line = false;          // continues the line of the field before it

    int lines() const { return same_line ? 0 : enc == Enc::Exits ? 6 : 1; }
};

struct Section {
    int number = 0;  // its place in the file, from 1
    int first = 1, last = 1;  // record indices
    std::vector<Field> fields;  // per record
    const char* what = "";

    int records() const { return last - first + 1; }
    int lines_per_record() const;
    int lines() const { return records() * lines_per_record(); }
};

struct FileLayout {
    const char* file_name = "";
    std::vector<Section> sections;

    // Line of the file (from 1) where section `number` starts; 0 if there is none.
    int first_line(int number) const;
    // Lines the whole layout occupies.
    int lines() const;
    const Section* section(int number) const;
};

// --- the files ---------------------------------------------------------------------------
const FileLayout& thor_dat();      // 35 THOR lines
const FileLayout& ulti_dat();      // the world: 74 sections, 37904 lines
const FileLayout& events_dat();    // five calendar flags
const FileLayout& shell_dat();     // magic shell, 15 class texts, Pegasus tamed
const FileLayout& weap_dat_first();  // the first number only (start-up)
const FileLayout& weap_dat();      // that number, then the powers of objects 7..218
const FileLayout& tvext_dat();     // rooms 6000..6006
const FileLayout& ulti2_dat();     // rooms 2501..5501
const FileLayout& tv2_mrc();       // barbarian following
const FileLayout& exp_dat();       // 35 command and reply records
const FileLayout& skills_dat();    // four combat-skill flags
const FileLayout& exams_dat();     // 137 room, command and reply records
const FileLayout& locate_wpn();    // locations, values and powers of objects 219..299
const FileLayout& tv_esp();        // room descriptions 1..996

// Every fixed layout above, in the order start-up reads them (weap.dat in its full form).
const std::vector<const FileLayout*>& all_files();

// custom.wpn has no fixed length: one number (not used), then records of an object number
// (219..299), a name line and a description line until the record for 299, then 81
// keyword lines for objects 219..299.
inline constexpr int kCustomFirst = 219, kCustomLast = 299;
inline constexpr const char* kCustomWpn = "custom.wpn";

// Lines 1..8185 of ulti.dat (sections 1 to 32) are also read as the raw world lines.
// The game reads lines 7433..7903 of them again (the start-up places of objects
// 167..171, the base values, the creatures' places and hit points), so only those are
// kept; the others stay empty.
inline constexpr int kRawLines = 8185;
inline constexpr int kRawKeptFirst = 7433, kRawKeptLast = 7903;
void read_raw_lines(FieldReader& in, GameState& s, UndoLog* undo = nullptr);

// --- reading and writing ---------------------------------------------------------------
// Called after each section has been read (the fixed values set between sections).
using AfterSection = std::function<void(const Section&)>;

// Reads the layout's sections from the reader into the record.  Bad data raises
// FileError (62 a short file, 13 a malformed number, 6 a number outside its field) and
// never writes outside a table.  Lines after the layout are left unread.  With a log,
// every cell written is remembered there, so the caller can take a bad file back out.
void read_file(const FileLayout& f, FieldReader& in, GameState& s, const AfterSection& after = {},
               UndoLog* undo = nullptr);

// The file's text from the record, CR LF line ends, numbers in the number-line form.
// Raises std::invalid_argument when a value cannot stand in the file (a line break in a
// text, a text field holding both a comma and a double quote, a number outside its field).
std::string write_file(const FileLayout& f, const GameState& s);

// One field as the writer puts it on its line(s), without the line end(s).
std::string encode_text_field(const std::string& text);

// custom.wpn, both ways.  The writer puts a record for every object 219..298 with a name
// and always one for 299, which ends the records.
void read_custom_wpn(FieldReader& in, GameState& s, UndoLog* undo = nullptr);
std::string write_custom_wpn(const GameState& s);

}  // namespace layout
}  // namespace ostrel
