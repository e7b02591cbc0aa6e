/*
 * Checks the name, class and gender of a new character and the password typed for it, then writes
 * its files. create_character runs new_character_problem itself but leaves new_password_problem to
 * its caller. It lets a throwaway Runtime prepare the world, lays the start values over the
 * resulting state and turns that state into four files. The password is wiped on every path that
 * returns.
 */
#include "persist/new_character.h"

#include "common/file_error.h"
#include "game/runtime.h"
#include "time/calendar.h"
#include "persist/character_files.h"
#include "persist/password.h"
#include "persist/saved_game.h"
#include "shell/headless_console.h"
#include "shell/startup.h"

namespace ostrel {

namespace {

// Commas are refused because text_on_line keeps only the part before one: "Mage, grey" would come
// back as "Mage". The unsigned char lets bytes from 128 up pass; as signed values they would fall
// below 32.
bool printable_text(const std::string& t) {
    for (unsigned char c : t)
        if (c < 32 || c == 127 || c == ',') return false;
    return true;
}

}  // namespace

std::string new_character_problem(Files& files, const NewCharacter& c) {
    if (std::string why = character_name_problem(c.name); !why.empty()) return why;
    if (character_has_files(files, c.name)) return "a character named " + c.name + " already has files here";
    if (c.character_class.size() > 40 || !printable_text(c.character_class)) return "the class is not a plain text";
    if (c.gender.size() > 40 || !printable_text(c.gender)) return "the gender is not a plain text";
    return "";
}

std::string new_password_problem(const std::string& password, const std::string& again) {
    if (password.empty() || password[0] == ' ') return "a password must not be empty or start with a blank";
    if (password.size() > kMaxLine) return "a password has at most " + std::to_string(kMaxLine) + " characters";
    for (unsigned char c : password)
        if (c < 32 || c == 127) return "a password holds no control characters";
    // The match is exact, letter case included, although password_digest lower-cases its input:
    // "Oak" and "oak" are refused here but would give the same phrase there.
    if (!constant_time_equal(password, again)) return "the two passwords differ";
    return "";
}

std::string create_character(Files& files, const Settings& settings, const NewCharacter& c, std::string& password) {
    if (std::string why = new_character_problem(files, c); !why.empty()) {
        wipe(password);
        return why;
    }
    // Nobody watches: no key is asked for and what the world's files say goes nowhere.
    HeadlessConsole con([]() -> int { return -1; }, [](std::string_view) {}, HeadlessConsole::Options{false, false});
    SeededRandom rng(1);
    FixedClock clock;
    Runtime rt(con, rng, clock, files, settings);
    Game& g = rt.game;
    GameState& s = rt.s;

    // The world as the load would find it.
    try {
        // Has to run before the start values are set, since they are laid over whatever state this
        // leaves.
        prepare_world_for_load(g);
    } catch (const FileError& e) {
        wipe(password);
        return world_unreadable(e, files.where());
    }

    s.character_name = c.name;
    s.loaded_name = c.name;
    s.name_as_typed = c.name;
    s.character_class = c.character_class;
    s.character_gender = c.gender;
    s.level = 1;
    s.experience = 0;
    s.kills = 0;
    // save_the_game copies home_quest_number over quest_number, so the two must start out alike.
    s.quest_number = 1;
    s.home_quest_number = 1;
    s.current_room = 2201;
    s.time_of_day = 1;

    std::vector<std::string> written;
    try {
        // This can throw as well; done before the first write, its failure leaves `written` empty
        // and nothing to remove.
        s.password_line = password_digest(password, settings.password_cost);
        wipe(password);
        const std::string names[] = {character_file(c.name, ext::kFaldorRegion),
                                     character_file(c.name, ext::kFaldorHitPoints),
                                     character_file(c.name, ext::kCalendar), character_file(c.name, ext::kSavedGame)};
        files.write(names[0], faldor_region_text(s));
        written.push_back(names[0]);
        files.write(names[1], faldor_hit_points_text(s));
        written.push_back(names[1]);
        write_calendar_file(g);
        written.push_back(names[2]);
        // The saved game last: a character exists once it is there.
        files.write(names[3], scramble_saved_game(saved_game_text(s, s.password_line)));
    } catch (const FileError& e) {
        wipe(password);
        for (const std::string& n : written) files.remove(n);
        return e.describe();
    }
    return "";
}

}  // namespace ostrel
