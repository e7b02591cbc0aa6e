#pragma once
#include <stdexcept>
#include <string>

namespace ostrel {

// Error numbers the one file-error handler decides by.
enum FileErrorNumber : int {
    kErrOverflow = 6,
    kErrTypeMismatch = 13,
    kErrNotFound = 53,
    kErrBadFileMode = 54,
    kErrAlreadyOpen = 55,
    kErrInputPastEnd = 62,
    kErrDeviceIO = 57,
    kErrBadFileName = 64,
};

// Raised by the file layer and the readers; caught only by the driver, which hands it to
// the file-error handler.  `line` is 1-based, 0 when no line applies.
struct FileError : std::runtime_error {
    int number;
    std::string file;
    int line;
    FileError(int number, std::string file, int line, const std::string& what);
    // "ulti.dat line 12: input past end" - one line for the player.
    std::string describe() const;
};

// What the player reads when the world itself cannot be read before the game starts: the
// file, the directory it was looked for in and how to point the game at the right one.
std::string world_unreadable(const FileError& e, const std::string& where);

}  // namespace ostrel
