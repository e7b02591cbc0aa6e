/*
 * Turns a file failure into text for the player; world_unreadable() builds on describe() and adds
 * the directory searched and how to start the game elsewhere.
 */
#include "common/file_error.h"

namespace ostrel {

FileError::FileError(int number_, std::string file_, int line_, const std::string& what)
    : std::runtime_error(what), number(number_), file(std::move(file_)), line(line_) {}

std::string FileError::describe() const {
    std::string s = file;
    if (line > 0) s += " line " + std::to_string(line);
    if (!s.empty()) s += ": ";
    return s + what();
}

std::string world_unreadable(const FileError& e, const std::string& where) {
    // A not-found error gives just the file name; other numbers keep the line and reason.
    std::string what = e.number == kErrNotFound ? "missing " + e.file : e.describe();
    return what + " in the game directory " + where +
           "\nStart the game in its game directory, name one with --dir DIR, or run ./play from the source folder.";
}

}  // namespace ostrel
