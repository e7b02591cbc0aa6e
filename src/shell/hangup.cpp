/*
 * The handler keeps the number of the first signal in one flag; the rest of the program polls it
 * and at the end raises that signal again under its default action.
 */
#include "shell/hangup.h"

#include <poll.h>
#include <unistd.h>

namespace ostrel {

namespace {

volatile std::sig_atomic_t g_signal = 0;

void note(int sig) {
    // The first signal wins: a SIGTERM that follows a SIGHUP leaves SIGHUP to end the process.
    if (g_signal == 0) g_signal = sig;
}

}  // namespace

void watch_for_hangup() {
    struct sigaction sa {};
    sa.sa_handler = note;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = 0;  // no SA_RESTART: a key read in progress returns at once
    sigaction(SIGHUP, &sa, nullptr);
    sigaction(SIGTERM, &sa, nullptr);
}

int hangup_signal() { return g_signal; }

void note_hangup() { note(SIGHUP); }

bool terminal_gone(int fd) {
    pollfd p{fd, POLLIN, 0};
    return ::poll(&p, 1, 0) > 0 && (p.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
}

void end_by_hangup_signal() {
    const int sig = g_signal != 0 ? static_cast<int>(g_signal) : SIGTERM;
    std::signal(sig, SIG_DFL);
    std::raise(sig);
    _exit(128 + sig);
}

}  // namespace ostrel
