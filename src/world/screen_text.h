// Texts as the 80-column screen shows them.  The console breaks a long line at the last
// column whatever stands there, so a text printed as stored must put its own line breaks
// where words end; the room texts of some routes are printed as stored, others through the
// 75-column wrap, and one layout must read whole on both.
#pragma once
#include <string>
#include <string_view>

namespace ostrel {

constexpr int kScreenCols = 80;
constexpr int kWrapCols = 75;

// The first word the screen splits when `text` is printed from column `col` (1-based),
// a line break ('\n') going back to column 1; empty when every word shows whole.
std::string split_word(std::string_view text, int col = 1);

// A text that would run past the screen's last column, laid out from column 1 in lines of
// at most 75 characters, each but the last filled with blanks to the screen's edge: printed
// as stored every line starts at column 1, and the 75-column wrap breaks at the same blanks.
// A text that fits is returned as it is.
std::string lay_out_for_screen(std::string_view text);

// The same text broken at blanks by line breaks into lines of at most `width` columns
// (the first line starting at column `col`), for texts that may hold a line break.
std::string break_lines(std::string_view text, int width = kScreenCols - 1, int col = 1);

// `prefix` followed by `text` (laid out for column 1, or not at all): the text's words
// broken anew into lines of at most 79 columns, the first from the column the prefix
// leaves.  For a text shown both on its own and after a name.
std::string after_prefix(std::string_view prefix, std::string_view text);

// Whether a line break after `text`, printed from column `col`, leaves an empty line: its
// last line fills the row to the screen's edge, and the console has moved on already.
bool fills_last_column(std::string_view text, int col = 1);

}  // namespace ostrel
