#include "persist/scores.h"

#include "common/fields.h"
#include "common/file_error.h"
#include "common/numbers.h"
#include "game/game.h"

namespace ostrel {

namespace {

const char* const kNobody = "Nobody";

int16_t read_16(FieldReader& in) { return static_cast<int16_t>(in.number_in(-32768, 32767)); }

}  // namespace

HighScore read_high_score(Game& g) {
    if (!g.files.exists(kHiscoreFile)) write_high_score(g, {kNobody, 0, 0});
    FieldReader in(kHiscoreFile, g.files.read_required(kHiscoreFile));
    HighScore h;
    h.name = in.text();
    h.kills = read_16(in);
    h.level = read_16(in);
    return h;
}

LastScore read_last_score(Game& g) {
    if (!g.files.exists(kScoreFile)) write_last_score(g, {0, kNobody});
    FieldReader in(kScoreFile, g.files.read_required(kScoreFile));
    LastScore l;
    l.kills = read_16(in);
    l.name = in.text();
    return l;
}

void write_high_score(Game& g, const HighScore& h) {
    g.files.write(kHiscoreFile, text_line(h.name) + number_line(h.kills) + number_line(h.level));
}

void write_last_score(Game& g, const LastScore& l) {
    g.files.write(kScoreFile, number_line(l.kills) + text_line(l.name));
}

Flow hiscore_command(Game& g) {
    GameState& s = g.s;
    Console& con = g.con;
    const int c = con.fg();
    // A damaged score file is named and left as it is; the game goes on.
    HighScore h;
    LastScore l;
    try {
        h = read_high_score(g);
        l = read_last_score(g);
    } catch (const FileError& e) {
        if (e.file != kHiscoreFile && e.file != kScoreFile) throw;
        con.say(e.describe(), 12);
        return handled(g);
    }
    con.say("Last high score: " + h.name, c);
    con.say("Kills:" + msg_num(h.kills), c);
    con.say("Level:" + msg_num(h.level), c);
    con.newline();
    con.say("The last known stats:", c);
    con.put("Kills:", 13);
    con.say(msg_num(l.kills), 6);
    con.put("Level:", 10);
    con.say(msg_num(s.level), 6);
    con.put("By: ", 14);
    con.say(l.name, 6);
    return handled(g);
}

Flow write_score_files(Game& g) {
    GameState& s = g.s;
    Console& con = g.con;
    // Read and written back as one: a game ending beside this one must not slip its score in
    // between and lose it.
    DirectoryLock lock(g.files);
    // A damaged high-score file is left for its owner to mend; the last score is still kept.
    try {
        const HighScore h = read_high_score(g);
        if (h.kills < s.kills) {
            con.say("You achieved a new high score! Recording...", s.text_colour);
            write_high_score(g, {s.character_name, s.kills, s.level});
        }
    } catch (const FileError& e) {
        if (e.file != kHiscoreFile) throw;
        con.say(e.describe() + ": the high score was not compared.", 12);
    }
    write_last_score(g, {s.kills, s.character_name});
    con.say("Have a nice day!", s.text_colour);
    return Flow::Exit;
}

}  // namespace ostrel
