#include "persist/kill_history.h"

#include <string_view>

#include "common/fields.h"
#include "common/numbers.h"
#include "game/game.h"
#include "persist/character_files.h"

namespace ostrel {

namespace {

std::string history_file(Game& g) { return character_file(g.s.character_name, ext::kHistory); }
std::string log_file(Game& g) { return character_file(g.s.character_name, ext::kCombatLog); }

// A field of a number line: leading blanks skipped, ends at a blank or a comma.
bool read_count(std::string_view line, int16_t& out) {
    size_t i = line.find_first_not_of(' ');
    if (i == std::string_view::npos) return false;
    bool negative = false;
    if (line[i] == '-' || line[i] == '+') negative = line[i++] == '-';
    long long v = 0;
    size_t digits = 0;
    for (; i < line.size() && line[i] >= '0' && line[i] <= '9'; ++i, ++digits) {
        v = v * 10 + (line[i] - '0');
        if (v > 40000) return false;
    }
    if (digits == 0 || (i < line.size() && line[i] != ' ' && line[i] != ',')) return false;
    v = negative ? -v : v;
    if (v < -32768 || v > 32767) return false;
    out = static_cast<int16_t>(v);
    return true;
}

// Pauses a listing after every 16 lines.
void more_after_16(Game& g, int count) {
    if (count % 16 != 0) return;
    g.con.say("<More>", 11);
    g.con.wait_key();
}

// The entries of a log: its lines, as split_lines finds them.
int log_entries(std::string_view text) {
    int n = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') continue;
        ++n;
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    }
    const char last = text.empty() ? '\n' : text.back();
    return n + (last != '\r' && last != '\n' ? 1 : 0);
}

// An entry added to the log; the count follows it when it was in step with the file.
void append_log_entry(Game& g, const std::string& name, const std::string& entry) {
    GameState& s = g.s;
    const std::string line = text_line(entry);
    g.files.append(name, line);
    if (s.counted_log != name) return;
    s.counted_log_bytes += static_cast<long long>(line.size());
    ++s.counted_log_entries;
}

}  // namespace

void write_kill_history(Game& g) {
    std::string text;
    for (int n = kHistoryFirst; n <= kHistoryLast; ++n) text += number_line(g.s.kill_history[static_cast<size_t>(n)]);
    g.files.write(history_file(g), text);
    read_kill_history(g);
}

void read_kill_history(Game& g) {
    const std::string name = history_file(g);
    const std::string text = g.files.read_required(name);
    const std::vector<std::string> lines = split_lines(text);
    int damaged = 0;
    for (int n = kHistoryFirst; n <= kHistoryLast; ++n) {
        const size_t i = static_cast<size_t>(n - kHistoryFirst);
        int16_t v = 0;
        if (i < lines.size() && !read_count(lines[i], v)) ++damaged;
        g.s.kill_history[static_cast<size_t>(n)] = v;
    }
    if (damaged > 0)
        g.con.say("THOR notes " + std::to_string(damaged) + " unreadable line(s) in " + name + "; they count as 0.", 13);
}

void prepare_kill_history(Game& g) {
    if (g.files.size(history_file(g)) <= 0)
        write_kill_history(g);
    else
        read_kill_history(g);
}

std::string combat_log_entry(Game& g, const std::string& first, const std::string& second) {
    static const char* const kPhrases[] = {"was dismantled by", "was destroyed by", "was pulverized by",
                                           "was slain by", "was creamed by"};
    const int r = g.rng.draw(5);
    return first + " " + kPhrases[r - 1] + " " + second + " at " + g.wall_clock.hhmmss() + ".";
}

void record_kill(Game& g, int creature) {
    GameState& s = g.s;
    if (creature < 0 || creature > kItemFlagMax) return;
    const std::string& who = s.object_name[static_cast<size_t>(creature)];
    // The fight has already counted the kill in the table; the file follows it.
    append_log_entry(g, log_file(g), combat_log_entry(g, who, s.character_name));
    write_kill_history(g);
}

void record_death(Game& g, int killer) {
    GameState& s = g.s;
    const std::string name = log_file(g);
    // A log counted before and not changed since is not read again.
    if (s.counted_log != name || s.counted_log_bytes <= 0 || g.files.size(name) != s.counted_log_bytes) {
        auto text = g.files.read(name);
        if (!text) return;
        if (text->empty()) {
            g.files.remove(name);
            return;
        }
        s.counted_log = name;
        s.counted_log_bytes = static_cast<long long>(text->size());
        s.counted_log_entries = log_entries(*text);
    }
    if (s.counted_log_entries > kLogEntryLimit) return;
    const std::string who = killer >= 0 && killer <= kMaxObject ? s.object_name[static_cast<size_t>(killer)] : "";
    append_log_entry(g, name, combat_log_entry(g, s.character_name, who));
}

bool conquest_creature(int n) {
    return (n >= kFirstLateCreature && n <= kLastKindByNumber) || is_early_creature(n);
}

Flow history_command(Game& g) {
    GameState& s = g.s;
    Console& con = g.con;
    if (s.current_room != 10) return Flow::Next;  // the line goes on down the chain
    write_kill_history(g);
    int listed = 0;
    for (int n = kHistoryFirst; n <= kHistoryLast; ++n) {
        const size_t i = static_cast<size_t>(n);
        if (!conquest_creature(n) || s.kill_history[i] <= 0) continue;
        if (!(s.object_hit_points[i] > 10 || s.object_location[i] == loc::kDead)) continue;
        ++listed;
        con.put(msg_num(listed) + ">", 7);
        con.put(s.object_name[i] + "    ", 12);
        // The count stands at column 35, or after a name too long to leave room for it.
        const int col = con.screen().cursor_col();
        if (col < 35) con.put(std::string(static_cast<size_t>(35 - col), ' '), s.text_colour);
        con.say(msg_num(s.kill_history[i]) + " times", s.text_colour);
        more_after_16(g, listed);
    }
    if (listed == 0) con.say("No conquests.", 14);
    return handled(g);
}

Flow view_logs_command(Game& g) {
    GameState& s = g.s;
    Console& con = g.con;
    if (s.current_room != 1) {
        con.say("You are not in the main tavern!", s.text_colour);
        return handled(g);
    }
    if (s.kills_this_run == 0) {
        con.say("THOR notes you must have a kill this run to view logs.", 13);
        return handled(g);
    }
    // A log gone missing shows nothing: the file error handler's answers to a missing file
    // (a new Faldor region file and a reload, or a calendar started afresh) would cost the
    // player his day and weather for a list he only wanted to read.
    const auto text = g.files.read(log_file(g));
    const std::vector<std::string> entries = text ? split_lines(*text) : std::vector<std::string>{};
    int read = 0;
    for (const std::string& e : entries) {
        if (++read > kLogEntryLimit) {
            con.say("Maximum data reached (330 entries).", 14);
            con.say("Action stopped.", 14);
            break;
        }
        con.say(e, s.text_colour);
        more_after_16(g, read);
    }
    return handled(g);
}

}  // namespace ostrel
