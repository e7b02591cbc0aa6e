// Reading the game's text files: number fields, text fields and whole lines, with CR LF
// or LF line ends.  Every failure is a FileError naming the file and the line.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ostrel {

// Splits file content into lines without their ends (CR LF, LF or a lone CR).  A final
// line end does not start another line.
std::vector<std::string> split_lines(std::string_view content);

class FieldReader {
public:
    FieldReader(std::string file_name, std::string_view content);

    // A number field: leading blanks skipped, ends at a blank, a comma or the line end.
    // An empty field reads as 0.  Not a number: error 13; beyond 32 bits: error 6.
    long long number();
    // Same, checked against [lo, hi]; outside it is error 6 so nothing lands outside a table.
    long long number_in(long long lo, long long hi);
    // A text field: leading blanks skipped, ends at a comma or the line end; a field that
    // starts with a double quote runs to the closing quote and may hold commas.
    std::string text();
    // The rest of the current line, whole.
    std::string line();

    bool at_end() const;
    int line_number() const { return line_ + 1; }
    const std::string& file() const { return file_; }

    [[noreturn]] void fail(int number, const std::string& what) const;

private:
    void need_data();
    void finish_field();
    std::string file_;
    std::vector<std::string> lines_;
    size_t line_ = 0;
    size_t col_ = 0;
};

}  // namespace ostrel
