// What loading and saving keep between the steps of a load, a save and the turns between.
#pragma once
#include <cstdint>
#include <string>

namespace ostrel {

struct PersistState {
    std::string name_as_typed;  // at the load screen
    std::string loaded_name;    // the name whose saved-game file was last opened
    int16_t return_to_title_flag = 0;
    int16_t upgrade_in_progress = 0;  // from a conversion to the reload after its save
    int16_t load_after_save_flag = 0;
    int16_t quit_and_save_flag = 0;
    int16_t purgatory_after_save_flag = 0;
    int16_t loaded_at_start_up_flag = 0;
    int16_t saved_game_line_count = 0;  // as last counted
    // The saved game's password line in its protected form (a digest, never the password).
    std::string password_line;
    // Set by the load command so the load screen knows it was not entered from the title.
    int16_t load_from_play = 0;
    // While a saved-game file is read and its password not yet checked: a damaged number
    // there must not carry the load on past the password.
    int16_t reading_saved_game = 0;
    // 1 when the last save was refused or failed, 0 after a save that wrote the character;
    // the hand-over to a sibling program checks it before leaving.
    int16_t save_failed_flag = 0;
    // The last error the file-error handler answered by going on, until the next prompt:
    // the same error again means the step that raised it would only raise it again.
    std::string last_answered_error;
    // Why the program ended when a file it cannot do without was bad; empty otherwise.
    std::string fatal_error;
    // The combat log's entries as last counted, kept up as entries are added, and the
    // log's size in bytes then: a death need not read the whole log to count them, and a
    // log of another size (changed outside the game) is counted again.
    std::string counted_log;
    long long counted_log_bytes = -1;
    int counted_log_entries = 0;

    bool operator==(const PersistState&) const = default;
};

}  // namespace ostrel
