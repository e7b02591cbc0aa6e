// The save routine, the commands that lead to it, and the revival of the monsters.
#include <algorithm>

#include "common/fields.h"
#include "common/file_error.h"
#include "common/numbers.h"
#include "game/game.h"
#include "inventory/wearing.h"
#include "time/calendar.h"
#include "persist/character_files.h"
#include "persist/password.h"
#include "persist/saved_game.h"
#include "persist/saves.h"
#include "persist/scores.h"
#include "world/data_files.h"
#include "world/strings.h"

namespace ostrel {

namespace {

constexpr int kFirstReplacedObject = 220;

// A save that did not happen: whatever was to follow it (a reload, the end of the
// program) must not follow a later save by surprise.  A refusal ends the turn, also after
// a death; after a failed write a death still goes on to purgatory and the autosave lets
// the command go on.
Flow no_save(Game& g, bool refused) {
    GameState& s = g.s;
    s.save_failed_flag = 1;
    s.load_after_save_flag = 0;
    s.quit_and_save_flag = 0;
    if (s.purgatory_after_save_flag) {
        s.purgatory_after_save_flag = 0;
        return refused ? handled(g) : Flow::Next;
    }
    if (s.upgrade_in_progress) {
        // The conversion could not be saved: the old files are as they were; back to the title.
        s.upgrade_in_progress = 0;
        s.return_to_title_flag = 1;
        return Flow::LoadScreen;
    }
    if (s.current_room == 7000 || s.current_room == 8000) return Flow::Next;
    if (!refused && s.autosave && s.clock == 125) return Flow::Next;
    return handled(g);
}

int16_t raw_or(const GameState& s, int line, int16_t keep) { return raw_world_number(s, line).value_or(keep); }


std::string read_secret_line(Game& g) { return g.con.read_secret(); }

// An upgraded character is saved under a name and password the player gives now.
void ask_name_and_password(Game& g, std::string& password) {
    GameState& s = g.s;
    Console& con = g.con;
    con.say("SAVE GAME", 11);
    con.newline();
    for (;;) {
        con.put("Enter name: ", s.text_colour);
        std::string name = con.read_line();
        if (!valid_character_name(name)) {
            con.say("A name is letters, digits, blanks, '-' and '_', starts with a letter and has at most 20.", 12);
            continue;
        }
        // Another character's files are never overwritten.
        if (name != s.loaded_name && character_has_files(g.files, name)) {
            con.say("A character of that name already exists.", 12);
            continue;
        }
        if (!g.files.claim_character(name)) {
            con.say(name + " is being played in another window.", 12);
            continue;
        }
        s.character_name = name;
        break;
    }
    for (;;) {
        con.put("Enter a password: ", s.text_colour);
        password = read_secret_line(g);
        if (!password.empty() && password[0] != ' ') break;
        wipe(password);
        con.say("Passwords must be entered!", 14);
    }
    s.password_line = password_digest(password, g.settings.password_cost);
    // The reload after this save opens the new name, and the game goes on under it.
    s.loaded_name = s.character_name;
    s.name_as_typed = s.character_name;
}

}  // namespace

void use_loaded_name(GameState& s) {
    if (!s.loaded_name.empty()) s.character_name = s.loaded_name;
}

void revive_the_monsters(Game& g) {
    GameState& s = g.s;
    const int cw = s.cursed_weapon;
    if (cw > 0 && cw <= kMaxObject && s.object_location[cw] == loc::kWieldedCursed) {
        FieldReader r(kWeaponPowerFile, g.files.read_required(kWeaponPowerFile));
        s.cursed_weapon_power = static_cast<int16_t>(r.number_in(-32768, 32767));
    }
    s.clock = 0;
    s.level_progress = wrap16(s.level_progress - 400);
    // The world's things go back to the places its own lines give them.
    for (int n = 37; n <= 57; ++n) s.object_location[n] = raw_or(s, 7699 + (n - 37), s.object_location[n]);
    for (int n = 61; n <= 122; ++n) {
        int16_t c = s.object_location[n];
        if (is_carried_code(c) || is_with_faldor_code(c)) continue;
        s.object_location[n] = raw_or(s, 7719 + (n - 61), c);
    }
    for (int n = 37; n <= 149; ++n) s.object_hit_points[n] = raw_or(s, 7791 + (n - 37), s.object_hit_points[n]);
    for (int n = 167; n <= 173; ++n) {
        int16_t c = s.object_location[n];
        if (is_carried_code(c) || c == loc::kInBag || is_with_faldor_code(c) || c == s.current_room) continue;
        s.object_location[n] = raw_or(s, 7867 + (n - 167), c);
    }
}

void region_file_creation(Game& g) {
    GameState& s = g.s;
    g.con.cls();
    g.con.say("Creating Faldor region file...", 13);
    g.files.write(character_file(s.character_name, ext::kFaldorRegion), faldor_region_text(s));
    g.files.write(character_file(s.character_name, ext::kFaldorHitPoints), faldor_hit_points_text(s));
    g.con.say("Done!...Press any key!", 7);
    revive_the_monsters(g);
    // Out of play so that the post-load set-up places them again - which it does only for
    // 220..500.  Objects 188..219 would stay out of play for good (and those with no hit
    // points be thrown away as dead), so they keep their places.
    for (int n = kFirstReplacedObject; n <= 500; ++n) s.object_location[n] = loc::kDead;
    if (s.current_room == 0) s.current_room = 2201;
    use_loaded_name(s);
}

Flow save_the_game(Game& g) {
    GameState& s = g.s;
    Console& con = g.con;
    const bool upgrading = s.upgrade_in_progress != 0;
    s.object_location[181] = 28;
    if (!upgrading && s.current_room >= 828 && s.current_room <= 860) {
        print_resource_text(g, 34264, 13);
        return no_save(g, true);
    }
    {
        int16_t c = s.object_location[57];
        if (!(c == loc::kInBag || c == loc::kCarried || c == loc::kFaldorCarried)) s.object_location[57] = 1180;
    }
    if (s.object_location[90] != 289) s.pegasus_tamed = 1;
    // Rooms 7000 and 8000 lead to the sibling programs, which need the character
    // saved; an upgrade is saved wherever the old file left it.
    if (s.current_room == 2201) {
        s.current_room = 1;
        con.say("Mordimar's spell has worn off...", 12);
        con.pause(880);
        con.say("You find yourself in another room...", 11);
        con.pause(440);
    } else if (s.current_room > 2201 && s.current_room != 7000 && s.current_room != 8000 && !upgrading) {
        con.say("The spells of Mordimar prevent saving outside the tavern.", 12);
        return no_save(g, true);
    }
    s.quest_number = s.home_quest_number;
    bool quest_restored = false;
    std::string new_password;
    // Every file is staged as its step makes it and all are replaced together at the end;
    // the saved game goes last, so it is new only when everything beside it is.
    FileSet set;
    std::vector<std::string> replaced, pending;
    const int16_t saved_room = s.current_room;  // what the file will hold: the teleport's save point
    try {
        set.emplace_back(kModuleFlagsFile, module_flags_text(s));
        if (upgrading) {
            s.object_location[182] = 1180;
            s.object_location[183] = 1061;
            s.object_location[184] = 1065;
        }
        set.emplace_back(kBarbarianFile, barbarian_text(s));
        use_loaded_name(s);
        if (upgrading) ask_name_and_password(g, new_password);
        // The saved game in its at-rest form (scrambled, or plain
        // while an upgrade is under way).
        con.say("Saving " + s.character_name + "...", s.text_colour);
        s.object_location[154] = 813;
        s.object_location[155] = 813;
        const std::string text = saved_game_text(s, s.password_line);
        const std::string sav_file = character_file(s.character_name, ext::kSavedGame);
        std::string sav_data = upgrading ? text : scramble_saved_game(text);
        s.object_location[154] = 813;
        s.object_location[155] = 813;
        s.pegasus_tamed = 0;
        if (s.current_room == 0) s.current_room = 2201;
        set.emplace_back(kSkillsFile, skills_text(s));
        set.emplace_back(kLocateWpnFile, locate_wpn_text(s));
        s.home_quest_number = s.quest_number;
        s.quest_number = 100;
        quest_restored = true;
        set.emplace_back(calendar_file_name(s.character_name), calendar_text(s));
        set.emplace_back(character_file(s.character_name, ext::kFaldorRegion), faldor_region_text(s));
        set.emplace_back(sav_file, std::move(sav_data));
        g.files.write_set(set, replaced, &pending);
        con.say("Done.", s.text_colour);
    } catch (const FileError& e) {
        wipe(new_password);
        if (!quest_restored) s.quest_number = 100;
        if (s.current_room == 0) s.current_room = 2201;
        auto listed = [](const std::vector<std::string>& names) {
            std::string list;
            for (const auto& n : names) list += (list.empty() ? "" : ", ") + n;
            return list;
        };
        if (!pending.empty()) {
            // Past the journal the save stands; what is still to come is in the journal,
            // which the next start finishes.
            con.say("The save is not all in place: " + e.describe(), 12);
            con.say(std::string(kJournalFile) + " keeps " + listed(pending) + " for the next start to put in place.", 12);
        } else if (replaced.empty()) {
            con.say("The game was not saved: " + e.describe(), 12);
            con.say("Your saved game and every file beside it are as they were.", 12);
        } else {
            con.say("The game was saved, but the disk did not confirm it: " + e.describe(), 12);
        }
        return no_save(g, false);
    }
    s.save_failed_flag = 0;
    s.save_point_room = saved_room != 0 ? saved_room : int16_t{1};
    if (s.current_room == 7000 || s.current_room == 8000) {
        wipe(new_password);
        return Flow::Next;
    }
    if (s.load_after_save_flag) {
        s.load_after_save_flag = 0;
        s.load_from_play = 1;
        return Flow::LoadScreen;
    }
    if (s.purgatory_after_save_flag) {
        s.purgatory_after_save_flag = 0;
        return Flow::Next;
    }
    if (s.quit_and_save_flag && s.current_room < 828) {
        s.quit_and_save_flag = 0;
        return write_score_files(g);
    }
    if (s.quit_and_save_flag) {
        con.say("Have a nice day!", s.text_colour);
        con.pause(770);
        return Flow::Exit;
    }
    if (s.upgrade_in_progress) {
        s.upgrade_in_progress = 0;
        return load_from_entry_test(g, new_password);
    }
    if (s.autosave && s.clock == 125) return Flow::Next;
    return handled(g);
}

// --- commands ---------------------------------------------------------------------------

Flow save_verb(Game& g) {
    Flow f = save_the_game(g);
    // Saved by command: whatever the save says about carrying on, the command is done.
    return f == Flow::Next ? handled(g) : f;
}

Flow hangup_save(Game& g) {
    g.s.quit_and_save_flag = 1;
    save_the_game(g);
    return Flow::ExitQuiet;
}

Flow load_verb(Game& g) {
    GameState& s = g.s;
    Console& con = g.con;
    con.cls();
    print_resource_text(g, 43503, 15);
    con.put("Save this game? <y/n>: ", s.text_colour);
    for (;;) {
        int k = con.poll_key();
        if (k == 'y') {
            con.say("Yes", 7);
            s.load_after_save_flag = 1;
            return save_verb(g);
        }
        if (k == 'n') {
            con.say("No", 7);
            s.load_from_play = 1;
            return Flow::LoadScreen;
        }
    }
}

Flow quit_question(Game& g) {
    GameState& s = g.s;
    Console& con = g.con;
    con.put("Exiting...Save game? (y/n): ", s.text_colour);
    for (;;) {
        int k = con.poll_key();
        if (k == 'y' || k == 'Y') {
            con.say("Yes", 7);
            con.pause(440);
            s.quit_and_save_flag = 1;
            return save_verb(g);
        }
        if (k == 'n' || k == 'N') {
            con.say("No", 7);
            con.pause(440);
            con.say("Have a nice day! :)", 13);
            return Flow::Exit;
        }
    }
}

Flow quit_verb(Game& g) {
    GameState& s = g.s;
    Console& con = g.con;
    con.put("Quit game...Really? <y/n>: ", s.text_colour);
    for (;;) {
        int k = con.poll_key();
        if (k == 'n') {
            con.say("No", 7);
            return handled(g);
        }
        if (k != 'y') continue;
        s.current_room = 0;
        s.quest_number = s.home_quest_number;
        con.say("Yes", 7);
        s.quit_and_save_flag = 1;
        con.newline();
        con.say("THOR takes something from you!", 13);
        con.newline();
        con.put("Do you want to save this game <y/n>: ", s.text_colour);
        for (;;) {
            k = con.poll_key();
            if (k == 'y') {
                con.say("Yes", 7);
                return save_verb(g);
            }
            if (k == 'n') {
                con.say("No", 7);
                con.say("Have a nice day!", s.text_colour);
                return Flow::Exit;
            }
        }
    }
}

Flow revive_command(Game& g) {
    revive_the_monsters(g);
    g.con.say("Ok.", g.s.text_colour);
    return handled(g);
}

Flow autosave_event(Game& g) {
    if (!g.s.autosave || g.s.clock != 125) return Flow::Next;
    return save_the_game(g);
}

Flow monsters_revived_event(Game& g) {
    GameState& s = g.s;
    if (!(s.clock > 200 && s.quest_number != 9)) return Flow::Next;
    s.clock = 0;
    g.con.say("The monsters have been revived.", 12);
    revive_the_monsters(g);
    lift_curse(g);
    return Flow::Next;
}

}  // namespace ostrel
