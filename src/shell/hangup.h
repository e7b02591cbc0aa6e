// A closed terminal or a stop from the system (SIGHUP, SIGTERM) during play: the signal is
// only noted; the console raises Hangup at its next key wait, the prompt saves the
// character as a quit with saving does, and the program ends.  A signal that arrives in
// the middle of a save is seen after it, at the next wait.
#pragma once
#include <csignal>

#include "shell/console.h"

namespace ostrel {

// Raised once at the first key wait after the signal.  An InputExhausted: wherever the
// game is not at its prompt, it ends as at the end of its keys, saving nothing.
struct Hangup : InputExhausted {
    const char* what() const noexcept override { return "hangup"; }
};

// Notes SIGHUP and SIGTERM from now on (a read they interrupt returns EINTR).
void watch_for_hangup();
// A terminal found gone without a signal (its reads fail): taken as SIGHUP.
void note_hangup();
// Whether the terminal on `fd` has hung up (closed by its window, its line dropped).
bool terminal_gone(int fd);
// The signal noted, or 0.
int hangup_signal();
// Ends the process by the signal noted, as it would have ended without the save.
[[noreturn]] void end_by_hangup_signal();

}  // namespace ostrel
