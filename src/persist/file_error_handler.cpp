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

Flow decide(Game& g, const FileError& e) {
    GameState& s = g.s;
    Console& con = g.con;
    use_loaded_name(s);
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
    con.say(e.describe(), 12);
    return Flow::Exit;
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
    g.con.say(e.describe(), 12);
    return Flow::Exit;
}

}  // namespace ostrel
