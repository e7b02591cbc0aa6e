#include "persist/file_error_handler.h"

#include "game/game.h"
#include "shell/startup.h"
#include "time/calendar.h"
#include "persist/character_files.h"
#include "persist/saved_game.h"
#include "persist/saves.h"

namespace ostrel {

namespace {

// How many errors raised while answering an error are answered in turn before the
// program gives up.
constexpr int kMaxNestedErrors = 4;

// Ends the program with the reason on the screen and kept for the shell; nothing is
// written on the way out.
Flow give_up(Game& g, const FileError& e) {
    g.s.fatal_error = e.describe();
    g.con.say(g.s.fatal_error, 12);
    return Flow::Exit;
}

// A file every character shares (the world, the weapons, the module flags) is not the
// character's to repair: making the character's files anew would not mend it, and the
// step that read it would only read it again.
bool shared_file(const GameState& s, const std::string& file) {
    if (file.empty()) return false;
    for (const std::string* name : {&s.loaded_name, &s.name_as_typed, &s.character_name})
        if (is_file_of_character(file, *name)) return false;
    return true;
}

std::string error_key(const FileError& e) {
    return std::to_string(e.number) + "|" + e.file + "|" + std::to_string(e.line) + "|" + e.what();
}

Flow decide(Game& g, const FileError& e) {
    GameState& s = g.s;
    Console& con = g.con;
    use_loaded_name(s);
    if (shared_file(s, e.file)) return give_up(g, e);
    // The same error a second time before the next prompt: going on again would loop.
    if (s.last_answered_error == error_key(e)) return give_up(g, e);
    s.last_answered_error = error_key(e);
    // A number that overflowed inside a saved game whose password is not yet checked
    // must not carry that load on into play.
    const bool in_unchecked_save = s.reading_saved_game != 0;
    s.reading_saved_game = 0;
    const int n = e.number;

    if (n == kErrNotFound && s.faldor_following == 1) {
        // The Faldor region file is taken as missing and made from what the record holds.
        g.files.write(character_file(s.character_name, ext::kFaldorRegion), faldor_region_text(s));
        g.files.write(character_file(s.character_name, ext::kFaldorHitPoints), faldor_hit_points_text(s));
        calendar_reset(g);
        detective_setup(s);
        s.loaded_at_start_up_flag = 1;
        return finish_load(g);
    }
    if ((n == kErrBadFileMode || n == kErrNotFound) && s.first_turn_marker == 100) {
        con.say("No region file for character " + s.character_name + "!", 12);
        con.say("Creating...", 13);
        calendar_reset(g);
        return Flow::PresentRoom;
    }
    if (n == kErrInputPastEnd) {
        con.say("Oops, previous version character! Updating file...", 13);
        con.pause(1550);
        s.upgrade_in_progress = 1;
        region_file_creation(g);
        return save_the_game(g);
    }
    if (n == kErrNotFound || n == kErrAlreadyOpen) {
        if (valid_character_name(s.character_name)) g.files.remove(character_file(s.character_name, ext::kLegacy));
        con.say("File not found", 12);
        s.return_to_title_flag = 1;
        return Flow::LoadScreen;
    }
    if (n == kErrOverflow && !in_unchecked_save) {
        write_calendar_file(g);
        region_file_creation(g);
        return Flow::PostLoad;
    }
    // Anything else ends the program, with the reason on the screen; nothing is written.
    return give_up(g, e);
}

}  // namespace

Flow handle_file_error(Game& g, const FileError& first) {
    FileError e = first;
    for (int i = 0; i < kMaxNestedErrors; ++i) {
        try {
            return decide(g, e);
        } catch (const FileError& again) {
            e = again;
        }
    }
    return give_up(g, e);
}

}  // namespace ostrel
