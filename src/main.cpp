// Command line of the program; everything else lives in the library.
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include "common/fields.h"
#include "common/file_error.h"
#include "game/runtime.h"
#include "interp/driver.h"
#include "persist/new_character.h"
#include "persist/options_file.h"
#include "persist/password.h"
#include "shell/game_dir.h"
#include "shell/hangup.h"
#include "shell/headless_console.h"
#include "shell/key_record.h"
#include "shell/program_info.h"
#include "shell/startup.h"
#include "shell/terminal_console.h"

namespace ostrel {
extern const char* const kBuildCommit;  // made at every build
}

namespace {

const char kUsage[] =
    "usage: ostrel [--dir DIR] [--world DIR] [--seed N] [--headless] [--plain]\n"
    "              [--no-wait] [--no-color] [--record FILE] [--replay FILE]\n"
    "              [--transcript FILE] [--version] [--help]\n"
    "       ostrel --paths | --scores [--dir DIR]\n"
    "       ostrel --new-character NAME [--class TEXT] [--gender TEXT] [--dir DIR]\n"
    "              [--headless]\n"
    "  --dir DIR       the game directory with the data files (default: the current\n"
    "                  directory when it holds a game; an installed game uses\n"
    "                  ~/.local/share/ostrel)\n"
    "  --world DIR     first bring the game directory's world data up to date from\n"
    "                  DIR (a build's gamedir); characters, logs and scores stay\n"
    "  --seed N        seed the random generator (the same seed plays the same game)\n"
    "  --headless      keys from stdin, the text stream to stdout, no pauses\n"
    "  --plain         line-by-line text for screen readers and pipes\n"
    "  --no-wait       skip pauses in --plain mode\n"
    "  --no-color      no colours (also when NO_COLOR is set)\n"
    "  --record FILE   write the seed and every key of the game to FILE (a password\n"
    "                  entry is marked, never written)\n"
    "  --replay FILE   play a recording again, headless, and stop at its end; a\n"
    "                  password entry is taken from OSTREL_REPLAY_PASSWORD or asked\n"
    "                  for on the terminal\n"
    "  --transcript FILE  append the text of the game (what --plain prints) to FILE\n"
    "  --paths         print the game directory, the world data, the options file\n"
    "                  and the lock and journal names, and stop\n"
    "  --scores        print the hero list and the high score, and stop\n"
    "  --version       print the version and the commit of the build\n"
    "  --new-character NAME  make a first character in the game directory; the\n"
    "                  password is asked twice (two lines from stdin with --headless\n"
    "                  or without a terminal)\n"
    "Options are kept in $XDG_CONFIG_HOME/ostrel/options.toml; see ostrel(6).\n";

// Returns the exit status, so main can report and leave in one statement. Status 2 marks a start
// that could not be carried out as asked; failures in the game directory use 1.
int usage_error(const std::string& msg) {
    std::cerr << "ostrel: " << msg << " (try --help)\n";
    return 2;
}

// One line from stdin without its line end; false at the end of input.
bool read_stdin_line(std::string& out) {
    // Reads a byte at a time so that nothing past the line end is taken: the second password line
    // is still there for the next call. A last line without a line end counts ("abc" gives true),
    // and a blank line gives true with an empty string.
    out.clear();
    for (;;) {
        char c;
        ssize_t n = ::read(0, &c, 1);
        if (n <= 0) return !out.empty();
        if (c == '\n') break;
        out.push_back(c);
    }
    if (!out.empty() && out.back() == '\r') out.pop_back();
    return true;
}

// A password typed at the terminal without echo.
bool read_hidden_line(const char* prompt, std::string& out) {
    // The prompt goes to stderr, which keeps stdout free of it.
    std::cerr << prompt << std::flush;
    termios old{};
    // If stdin is no terminal, the settings can't be read and the line is simply read as it comes.
    bool restore = tcgetattr(0, &old) == 0;
    if (restore) {
        termios quiet = old;
        quiet.c_lflag &= static_cast<tcflag_t>(~ECHO);
        // TCSAFLUSH also throws away input typed before the prompt, so it can't become part of the
        // password.
        tcsetattr(0, TCSAFLUSH, &quiet);
    }
    bool ok = read_stdin_line(out);
    if (restore) tcsetattr(0, TCSAFLUSH, &old);
    // The Enter key was not echoed, so the cursor has to be moved to the next line by hand.
    std::cerr << "\n";
    return ok;
}

std::string program_version() { return std::string(ostrel::kVersionNumber) + " (" + ostrel::kVersionDate + ")"; }

// The keyboard of --plain: keys one by one as they are pressed, not echoed by the terminal
// (the game echoes what it reads, and a password only as stars).  The terminal's own
// settings come back at exit, on the signals that end the program, and while it is stopped.
termios g_cooked{};
// True while the raw keyboard is in charge. restore_cooked leaves it set, which is how on_continue
// knows to switch back to raw after a stop.
bool g_raw_active = false;

// Starts from the saved settings each time, so repeated calls give the same result. ISIG is left
// alone, so Ctrl-C and Ctrl-Z still send their signals; VMIN 1 with VTIME 0 makes a read wait for
// at least one byte.
void apply_raw() {
    termios raw = g_cooked;
    raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO | IEXTEN));
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    tcsetattr(0, TCSANOW, &raw);
}

void restore_cooked() {
    if (g_raw_active) tcsetattr(0, TCSANOW, &g_cooked);
}

void on_ending_signal(int sig) {
    restore_cooked();
    // The default action is put back and the signal raised again, so the program really ends by
    // that signal and its parent sees it as the cause.
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

// Works like on_ending_signal, but the default action stops the program, and on_continue takes
// over when it resumes.
void on_stop(int) {
    restore_cooked();
    std::signal(SIGTSTP, SIG_DFL);
    std::raise(SIGTSTP);
}

void on_continue(int) {
    // on_stop had set SIGTSTP to its default, so without this a second Ctrl-Z would stop the
    // program with the terminal still raw.
    std::signal(SIGTSTP, on_stop);
    if (g_raw_active) apply_raw();
}

struct RawKeyboard {
    RawKeyboard() {
        if (tcgetattr(0, &g_cooked) != 0) return;
        g_raw_active = true;
        // SIGHUP and SIGTERM save the game first (see hangup.h); the terminal's settings
        // come back when it ends.
        for (int sig : {SIGINT, SIGQUIT}) std::signal(sig, on_ending_signal);
        std::signal(SIGTSTP, on_stop);
        std::signal(SIGCONT, on_continue);
        apply_raw();
    }
    ~RawKeyboard() {
        restore_cooked();
        g_raw_active = false;
        for (int sig : {SIGINT, SIGQUIT, SIGTSTP, SIGCONT}) std::signal(sig, SIG_DFL);
    }
    RawKeyboard(const RawKeyboard&) = delete;
    RawKeyboard& operator=(const RawKeyboard&) = delete;
};

// Standard input read in blocks; the text stream is passed on before every wait.
class StdinBytes {
public:
    int next() {
        // A hangup is answered at the next key, before any typed ahead.
        if (ostrel::hangup_signal()) return ostrel::HeadlessConsole::kHangupByte;
        if (pos_ == buf_.size()) {
            std::fflush(stdout);  // about to wait for keys
            buf_.resize(4096);
            ssize_t n;
            do n = ::read(0, buf_.data(), buf_.size());
            while (n < 0 && errno == EINTR && !ostrel::hangup_signal());
            // A terminal that went away without its signal reaching the game reads as
            // the end of input; it is a hangup all the same (a pipe's end is not).
            if (n <= 0 && tty_ && !ostrel::hangup_signal() && (n < 0 || ostrel::terminal_gone(0)))
                ostrel::note_hangup();
            if (n <= 0 && ostrel::hangup_signal()) {
                buf_.clear();
                pos_ = 0;
                return ostrel::HeadlessConsole::kHangupByte;
            }
            buf_.resize(n > 0 ? static_cast<size_t>(n) : 0);
            pos_ = 0;
            if (buf_.empty()) return -1;
        }
        return static_cast<unsigned char>(buf_[pos_++]);
    }
    // The keys typed and not yet read are forgotten.
    void drop() {
        buf_.clear();
        pos_ = 0;
        if (tty_) tcflush(0, TCIFLUSH);
    }
    // Whether another byte is there within a moment (the rest of a key's sequence).
    bool more_waiting() {
        if (pos_ < buf_.size()) return true;
        pollfd p{0, POLLIN, 0};
        return ::poll(&p, 1, 30) > 0;
    }

private:
    std::string buf_;
    size_t pos_ = 0;
    const bool tty_ = isatty(0) != 0;
};

// The keys of a recording; a password entry is typed from OSTREL_REPLAY_PASSWORD or, on a
// terminal, asked for.
class ReplayKeys {
public:
    explicit ReplayKeys(std::vector<int> keys) : keys_(std::move(keys)) {}
    // Password keys still pending come before the recording's own. The marker itself is never
    // returned: the password's characters take its place, and an empty password goes straight on
    // to the next recorded key.
    int next() {
        if (!secret_.empty()) {
            int k = static_cast<unsigned char>(secret_.back());
            secret_.pop_back();
            return k;
        }
        if (at_ >= keys_.size()) return -1;
        int k = keys_[at_++];
        if (k != ostrel::kKeySecretEntry) return k;
        std::string pw;
        // A variable that is set but empty still counts as an answer, so the terminal is asked
        // only when it is absent.
        if (const char* env = std::getenv("OSTREL_REPLAY_PASSWORD")) {
            pw = env;
        } else if (!isatty(0) || !read_hidden_line("The recording enters a password here; type it: ", pw)) {
            std::cerr << "ostrel: the recording enters a password; set OSTREL_REPLAY_PASSWORD to replay it\n";
            return -1;
        }
        // Stored backwards so that taking from the end gives the right order: "abc" is kept as
        // "cba" and comes out as a, b, c.
        secret_.assign(pw.rbegin(), pw.rend());
        ostrel::wipe(pw);
        return next();
    }

private:
    std::vector<int> keys_;
    size_t at_ = 0;
    std::string secret_;  // the password's keys still to come, last first
};

// A recording named on the command line: a regular file of bounded size, read without
// waiting (a FIFO has no writer to wait for).
bool read_recording_file(const std::string& path, std::string& text, std::string& why) {
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        why = "cannot read " + path + ": " + std::strerror(errno);
        return false;
    }
    // The open descriptor is examined rather than the path, so the checks apply to the very file
    // that is read. Zeroed beforehand, the mode matches no directory if fstat fails, and the
    // general message is used.
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        why = path + (S_ISDIR(st.st_mode) ? ": a directory, not a key recording" : ": not a regular file");
        return false;
    }
    // Refuses an oversized file before reading any of it; the loop below checks again, because a
    // file can grow while it is read.
    if (st.st_size > ostrel::kMaxFileSize) {
        ::close(fd);
        why = path + ": too large for a key recording (at most " + std::to_string(ostrel::kMaxFileSize / (1024 * 1024)) +
              " MB)";
        return false;
    }
    char chunk[4096];
    for (;;) {
        ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            // The message is built before the descriptor is closed, since close may change errno.
            why = "cannot read " + path + ": " + std::strerror(errno);
            ::close(fd);
            return false;
        }
        if (n == 0) break;
        text.append(chunk, static_cast<size_t>(n));
        if (static_cast<long long>(text.size()) > ostrel::kMaxFileSize) {
            why = path + ": too large for a key recording";
            ::close(fd);
            return false;
        }
    }
    ::close(fd);
    return true;
}

// Leftovers of a program that was stopped: a save set to finish, temporaries, and the
// scratch files earlier versions kept beside the world.  False, with the reason said,
// when an interrupted save cannot be finished: a load would read half of it.
// Unlocked, a second window could load a character in play and each would save over the
// other; so the game does not start where it cannot lock.  False with the reason said.
bool can_lock(ostrel::DiskFiles& files) {
    const std::string why = files.lock_problem();
    if (why.empty()) return true;
    std::cerr << "ostrel: the game cannot keep each character to one window here.\n";
    for (const std::string& line : ostrel::split_lines(why)) std::cerr << "ostrel: " << line << "\n";
    return false;
}

bool tidy_game_directory(ostrel::DiskFiles& files) {
    if (!can_lock(files)) return false;
    try {
        files.remove_stale_temporaries();
        for (const char* old : {"SCN.TMP", "tv2.tmp"}) files.remove(old);
    } catch (const ostrel::FileError& e) {
        // Something that is no journal at the journal's name holds no save: it only stands
        // in the way of the next one.
        const auto journal = std::filesystem::path(files.where()) / ostrel::kJournalFile;
        std::error_code ec;
        const auto st = std::filesystem::symlink_status(journal, ec);
        if (e.file == ostrel::kJournalFile && !ec && std::filesystem::exists(st) &&
            !std::filesystem::is_regular_file(st)) {
            const bool dir = std::filesystem::is_directory(st);
            std::cerr << "ostrel: " << journal.string() << " is " << (dir ? "a directory" : "not a regular file")
                      << ", not the journal a save writes there;\nostrel: it holds no save. Remove it while no game "
                         "runs there, and start again:\nostrel:     "
                      << (dir ? "rm -r " : "rm ") << journal.string() << "\n";
            return false;
        }
        std::cerr << "ostrel: " << e.describe() << "\nostrel: an interrupted save in " << files.where()
                  << " could not be finished; nothing was loaded\n";
        return false;
    }
    return true;
}

// Everything that can be refused without a password is checked first: the directory, the
// character's details and the claim on the name. Returns 0 when the character is made, otherwise
// 1.
int new_character(const std::string& dir, const ostrel::NewCharacter& c, bool from_stdin) {
    ostrel::DiskFiles files(dir);
    if (!tidy_game_directory(files)) return 1;
    std::vector<std::string> problems;
    ostrel::Settings settings = ostrel::read_settings(files, problems);
    for (const auto& p : problems) std::cerr << "ostrel: " << p << "\n";
    if (std::string why = ostrel::new_character_problem(files, c); !why.empty()) {
        std::cerr << "ostrel: " << why << "\n";
        return 1;
    }
    // Two makings of one name at once would write each other's files.
    if (!files.claim_character(c.name)) {
        std::cerr << "ostrel: " << c.name << " is being played in another window\n";
        return 1;
    }
    std::string password, again;
    // The && skips the second reading when the first fails. Input from stdin is read without
    // prompts.
    bool ok = from_stdin ? read_stdin_line(password) && read_stdin_line(again)
                         : read_hidden_line("Password: ", password) && read_hidden_line("Password again: ", again);
    std::string why = ok ? ostrel::new_password_problem(password, again) : "two password lines are needed";
    // The repeated entry has served its purpose after the comparison, so it is wiped whether or
    // not the passwords were accepted.
    ostrel::wipe(again);
    if (!why.empty()) {
        ostrel::wipe(password);
        std::cerr << "ostrel: " << why << "\n";
        return 1;
    }
    why = ostrel::create_character(files, settings, c, password);
    if (!why.empty()) {
        std::cerr << "ostrel: " << why << "\n";
        return 1;
    }
    std::cout << "Character " << c.name << " made in " << files.where() << ".\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string dir, world;
    uint64_t seed = 0;
    bool have_seed = false, headless = false, plain = false, no_wait = false;
    bool color = !(std::getenv("NO_COLOR") && *std::getenv("NO_COLOR"));
    bool make_character = false, show_paths = false, show_scores = false;
    std::string record_file, replay_file, transcript_file;
    ostrel::NewCharacter character;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](const char* name) -> const char* {
            if (i + 1 >= argc) return nullptr;
            (void)name;
            return argv[++i];
        };
        if (a == "--dir") {
            const char* v = value("--dir");
            if (!v) return usage_error("--dir needs a directory");
            dir = v;
        } else if (a == "--world") {
            const char* v = value("--world");
            if (!v || !*v) return usage_error("--world needs a directory");
            world = v;
        } else if (a == "--seed") {
            const char* v = value("--seed");
            char* end = nullptr;
            if (!v || !*v) return usage_error("--seed needs a number");
            seed = std::strtoull(v, &end, 10);
            if (*end) return usage_error("--seed needs a number");
            have_seed = true;
        } else if (a == "--new-character" || a == "--class" || a == "--gender") {
            const char* v = value(a.c_str());
            if (!v) return usage_error(a + " needs a value");
            if (a == "--new-character") {
                make_character = true;
                character.name = v;
            } else if (a == "--class") {
                character.character_class = v;
            } else {
                character.gender = v;
            }
        } else if (a == "--record" || a == "--replay" || a == "--transcript") {
            const char* v = value(a.c_str());
            if (!v || !*v) return usage_error(a + " needs a file");
            (a == "--record" ? record_file : a == "--replay" ? replay_file : transcript_file) = v;
        } else if (a == "--headless") {
            headless = true;
        } else if (a == "--plain") {
            plain = true;
        } else if (a == "--no-wait") {
            no_wait = true;
        } else if (a == "--no-color") {
            color = false;
        } else if (a == "--paths") {
            show_paths = true;
        } else if (a == "--scores") {
            show_scores = true;
        } else if (a == "--version") {
            std::cout << "Ostrel Road " << ostrel::kVersionNumber << " (" << ostrel::kVersionDate << "), build "
                      << ostrel::kBuildCommit << "\n";
            return 0;
        } else if (a == "--help" || a == "-h") {
            std::cout << kUsage;
            return 0;
        } else {
            return usage_error("unknown option " + a);
        }
    }
    if (dir.empty()) {
        // An installed game keeps each player's games in their own directory, never in the
        // installation; a game directory one starts the program in is used as it is.
        const std::string installed = ostrel::installed_world_dir();
        if (installed.empty() || (ostrel::is_game_dir(".") && !ostrel::same_dir(".", installed))) {
            dir = ".";
        } else {
            std::string why;
            if (!ostrel::players_game_dir(installed, dir, why)) return usage_error(why);
            std::error_code ec;
            if (ostrel::user_game_dir() != dir && !std::filesystem::exists(dir, ec)) {
                std::cerr << "ostrel: your games are kept in " << dir << "\nostrel: (" << ostrel::user_game_dir()
                          << " is the installation, where nothing is written)\n";
                // Characters an earlier version played inside the installation stay there
                // until the player moves them.
                for (const auto& e : std::filesystem::directory_iterator(installed, ec)) {
                    const std::string f = e.path().filename().string();
                    if (f.size() > 4 && f.ends_with(".sav") && f != "Demo.sav") {
                        const std::string who = f.substr(0, f.size() - 4);
                        std::cerr << "ostrel: " << who << " was played in the installation; to go on with it, copy "
                                  << "its files:\nostrel:     cp " << (std::filesystem::path(installed) / who).string()
                                  << ".* " << dir << "/\n";
                    }
                }
            }
            if (world.empty()) world = installed;
        }
    }
    if (show_paths) {
        std::cout << ostrel::paths_report({dir, world, ostrel::options_dir()});
        return 0;
    }
    if (!world.empty()) {
        std::string why;
        std::error_code made;
        std::filesystem::create_directories(dir, made);
        ostrel::DiskFiles world_files(world), game_files(dir);
        if (made) {
            std::cerr << "ostrel: cannot make the game directory " << dir << ": " << made.message() << "\n";
            return 1;
        }
        if (!can_lock(game_files)) return 1;
        if (!ostrel::update_world_data(world_files, game_files, why)) {
            std::cerr << "ostrel: " << why << "\n";
            return 1;
        }
    }
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) return usage_error("no such directory: " + dir);
    if (make_character) return new_character(dir, character, headless || !isatty(0));
    if (show_scores) {
        ostrel::DiskFiles files(dir);
        std::cout << ostrel::scores_report(files);
        return 0;
    }

    ostrel::DiskFiles files(dir);
    if (!tidy_game_directory(files)) return 1;
    std::vector<std::string> problems;
    ostrel::Settings settings = ostrel::read_settings(files, problems);
    // The player's options; a replay plays as it was recorded, with the defaults.
    const std::string options_dir = replay_file.empty() ? ostrel::options_dir() : "";
    settings.options = ostrel::load_options(options_dir, settings.option_problems);
    problems.insert(problems.end(), settings.option_problems.begin(), settings.option_problems.end());
    if (!options_dir.empty())
        settings.keep_option = [options_dir](std::string_view key, std::string_view value) {
            // Not kept is no reason to stop the game: the change holds until it ends.
            (void)ostrel::keep_option(options_dir, key, value);
        };
    color = color && settings.options.color;
    if (settings.options.plain && !headless) plain = true;
    // Said before the terminal is taken over; the defaults stand in for what was wrong.
    for (const auto& p : problems) std::cerr << "ostrel: " << p << "\n";

    // A replay plays its recording's keys with its seed, headless.
    std::optional<ostrel::KeyRecording> recording;
    if (!replay_file.empty()) {
        std::string text, why;
        if (!read_recording_file(replay_file, text, why)) return usage_error(why);
        recording = ostrel::parse_key_recording(text, why);
        if (!recording) return usage_error(replay_file + ": " + why);
        if (recording->version != program_version())
            std::cerr << "ostrel: " << replay_file << " was recorded by version " << recording->version
                      << "; this is " << program_version() << "; playing it anyway\n";
        seed = recording->seed;
        have_seed = true;
        // The options it was played with, which decide what keys the game asks for.
        std::vector<std::string> bad;
        settings.options = ostrel::options_from_recording(recording->options, bad);
        for (const auto& p : bad) std::cerr << "ostrel: " << replay_file << ": " << p << "\n";
        headless = true;
        plain = false;
    }
    if (!have_seed) seed = static_cast<uint64_t>(std::time(nullptr));

    std::FILE* transcript = nullptr;
    if (!transcript_file.empty()) {
        transcript = std::fopen(transcript_file.c_str(), "a");
        if (!transcript) return usage_error("cannot write " + transcript_file + ": " + std::strerror(errno));
        std::setvbuf(transcript, nullptr, _IOLBF, 0);
    }
    std::FILE* record = nullptr;
    if (!record_file.empty()) {
        record = std::fopen(record_file.c_str(), "w");
        if (!record) return usage_error("cannot write " + record_file + ": " + std::strerror(errno));
        const std::string header =
            ostrel::key_recording_header(program_version(), seed, ostrel::recorded_options(settings.options));
        std::fwrite(header.data(), 1, header.size(), record);
        std::fflush(record);
    }

    // A terminal that cannot put the cursor anywhere (TERM=dumb, unknown or without a
    // description) gets the plain stream, which needs nothing of it.
    if (!headless && !plain && !recording && isatty(0) && isatty(1)) {
        std::string term;
        if (!ostrel::terminal_can_address_cursor(term)) {
            std::cout << ostrel::plain_terminal_note(term) << "\n";
            plain = true;
        }
    }

    std::unique_ptr<RawKeyboard> raw_keyboard;
    StdinBytes stdin_bytes;
    std::unique_ptr<ReplayKeys> replay_keys;
    std::unique_ptr<ostrel::Console> con;
    if (headless || plain) {
        ostrel::HeadlessConsole::Options opt;
        opt.real_pauses = plain && !no_wait;
        opt.keep_transcript = false;
        // Output is buffered and written out only when the game must wait for keys or pauses
        // (and at exit): a reader sees every prompt, and a long run costs few writes.
        opt.flush = [] { std::fflush(stdout); };
        ostrel::HeadlessConsole::ByteSource source = [&stdin_bytes] { return stdin_bytes.next(); };
        if (recording) {
            replay_keys = std::make_unique<ReplayKeys>(std::move(recording->keys));
            source = [&replay_keys] {
                std::fflush(stdout);
                return replay_keys->next();
            };
            opt.decoded_keys = true;
        } else if (plain && isatty(0)) {
            raw_keyboard = std::make_unique<RawKeyboard>();
            opt.live_echo = isatty(1);
            opt.more_waiting = [&stdin_bytes] { return stdin_bytes.more_waiting(); };
            opt.drop_typed_ahead = [&stdin_bytes] { stdin_bytes.drop(); };
        }
        con = std::make_unique<ostrel::HeadlessConsole>(
            std::move(source), [](std::string_view text) { std::fwrite(text.data(), 1, text.size(), stdout); }, opt);
    } else {
        if (!isatty(0) || !isatty(1)) {
            std::cerr << "ostrel: not a terminal; use --headless or --plain\n";
            return 2;
        }
        con = std::make_unique<ostrel::TerminalConsole>(ostrel::TerminalOptions{color});
    }
    if (transcript)
        con->stream().add_sink([transcript](std::string_view text) { std::fwrite(text.data(), 1, text.size(), transcript); });
    if (record)
        con->set_key_recorder([record, line = std::string()](int key) mutable {
            line.clear();
            ostrel::append_recorded_key(line, key);
            std::fwrite(line.data(), 1, line.size(), record);
            std::fflush(record);
        });

    settings.plain = plain && !headless && !recording;
    ostrel::watch_for_hangup();
    ostrel::SeededRandom rng(seed);
    ostrel::SystemClock wall_clock;
    ostrel::RunResult r;
    {
        ostrel::Runtime runtime(*con, rng, wall_clock, files, settings);
        r = ostrel::run_program(runtime.game);
    }
    con.reset();  // restores the terminal before anything more is written
    raw_keyboard.reset();
    std::fflush(stdout);
    // Keys typed ahead (during the last pauses, say) would reach the shell after the program.
    if (isatty(0)) tcflush(0, TCIFLUSH);
    if (transcript) std::fclose(transcript);
    if (record) std::fclose(record);
    if (!r.error.empty()) std::cerr << "ostrel: " << r.error << "\n";
    if (ostrel::hangup_signal()) ostrel::end_by_hangup_signal();
    return r.status;
}
