// Command line of the program; everything else lives in the library.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <termios.h>
#include <unistd.h>

#include "game/runtime.h"
#include "interp/driver.h"
#include "persist/new_character.h"
#include "persist/password.h"
#include "shell/headless_console.h"
#include "shell/startup.h"
#include "shell/terminal_console.h"

namespace {

const char kUsage[] =
    "usage: ostrel [--dir DIR] [--seed N] [--headless] [--plain] [--no-wait] [--no-color]\n"
    "              [--version] [--help]\n"
    "       ostrel --new-character NAME [--class TEXT] [--gender TEXT] [--dir DIR] [--headless]\n"
    "  --dir DIR    the game directory with the data files (default: the current directory)\n"
    "  --seed N     seed the random generator (the same seed plays the same game)\n"
    "  --headless   keys from stdin, the text stream to stdout, no pauses\n"
    "  --plain      line-by-line text for screen readers and pipes, keys from the keyboard\n"
    "  --no-wait    skip pauses in --plain mode\n"
    "  --no-color   no colours (also when NO_COLOR is set)\n"
    "  --new-character NAME  make a first character in the game directory; the password is\n"
    "               asked twice (read as two lines from stdin with --headless or no terminal)\n";

int usage_error(const std::string& msg) {
    std::cerr << "ostrel: " << msg << " (try --help)\n";
    return 2;
}

// One line from stdin without its line end; false at the end of input.
bool read_stdin_line(std::string& out) {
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
    std::cerr << prompt << std::flush;
    termios old{};
    bool restore = tcgetattr(0, &old) == 0;
    if (restore) {
        termios quiet = old;
        quiet.c_lflag &= static_cast<tcflag_t>(~ECHO);
        tcsetattr(0, TCSAFLUSH, &quiet);
    }
    bool ok = read_stdin_line(out);
    if (restore) tcsetattr(0, TCSAFLUSH, &old);
    std::cerr << "\n";
    return ok;
}

int new_character(const std::string& dir, const ostrel::NewCharacter& c, bool from_stdin) {
    ostrel::DiskFiles files(dir);
    files.remove_stale_temporaries();
    std::vector<std::string> problems;
    ostrel::Settings settings = ostrel::read_settings(files, problems);
    for (const auto& p : problems) std::cerr << "ostrel: " << p << "\n";
    if (std::string why = ostrel::new_character_problem(files, c); !why.empty()) {
        std::cerr << "ostrel: " << why << "\n";
        return 1;
    }
    std::string password, again;
    bool ok = from_stdin ? read_stdin_line(password) && read_stdin_line(again)
                         : read_hidden_line("Password: ", password) && read_hidden_line("Password again: ", again);
    std::string why = ok ? ostrel::new_password_problem(password, again) : "two password lines are needed";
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
    std::string dir = ".";
    uint64_t seed = 0;
    bool have_seed = false, headless = false, plain = false, no_wait = false;
    bool color = !(std::getenv("NO_COLOR") && *std::getenv("NO_COLOR"));
    bool make_character = false;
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
        } else if (a == "--headless") {
            headless = true;
        } else if (a == "--plain") {
            plain = true;
        } else if (a == "--no-wait") {
            no_wait = true;
        } else if (a == "--no-color") {
            color = false;
        } else if (a == "--version") {
            std::cout << "Ostrel Road " << ostrel::kVersionNumber << " (" << ostrel::kVersionDate << ")\n";
            return 0;
        } else if (a == "--help" || a == "-h") {
            std::cout << kUsage;
            return 0;
        } else {
            return usage_error("unknown option " + a);
        }
    }
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) return usage_error("no such directory: " + dir);
    if (make_character) return new_character(dir, character, headless || !isatty(0));

    ostrel::DiskFiles files(dir);
    files.remove_stale_temporaries();
    std::vector<std::string> problems;
    const ostrel::Settings settings = ostrel::read_settings(files, problems);
    // Said before the terminal is taken over; the defaults stand in for what was wrong.
    for (const auto& p : problems) std::cerr << "ostrel: " << p << "\n";

    std::unique_ptr<ostrel::Console> con;
    if (headless || plain) {
        ostrel::HeadlessConsole::Options opt;
        opt.real_pauses = plain && !no_wait;
        opt.keep_transcript = false;
        // Output is buffered and written out only when the game must wait for keys or pauses
        // (and at exit): a reader sees every prompt, and a long run costs few writes.
        opt.flush = [] { std::fflush(stdout); };
        con = std::make_unique<ostrel::HeadlessConsole>(
            [buf = std::string(), pos = size_t{0}]() mutable {
                if (pos == buf.size()) {
                    std::fflush(stdout);  // about to wait for keys
                    buf.resize(4096);
                    ssize_t n;
                    do n = ::read(0, buf.data(), buf.size());
                    while (n < 0 && errno == EINTR);
                    buf.resize(n > 0 ? static_cast<size_t>(n) : 0);
                    pos = 0;
                    if (buf.empty()) return -1;
                }
                return static_cast<int>(static_cast<unsigned char>(buf[pos++]));
            },
            [](std::string_view text) { std::fwrite(text.data(), 1, text.size(), stdout); },
            opt);
    } else {
        if (!isatty(0) || !isatty(1)) {
            std::cerr << "ostrel: not a terminal; use --headless or --plain\n";
            return 2;
        }
        con = std::make_unique<ostrel::TerminalConsole>(ostrel::TerminalOptions{color});
    }

    ostrel::SeededRandom rng(have_seed ? seed : static_cast<uint64_t>(std::time(nullptr)));
    ostrel::SystemClock wall_clock;
    ostrel::RunResult r;
    {
        ostrel::Runtime runtime(*con, rng, wall_clock, files, settings);
        r = ostrel::run_program(runtime.game);
    }
    con.reset();  // restores the terminal before anything more is written
    if (!r.error.empty()) std::cerr << "ostrel: " << r.error << "\n";
    return r.status;
}
