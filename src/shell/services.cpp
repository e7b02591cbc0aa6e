/*
 * Supplies the rolls and the clock text the game asks for. Both draw methods keep their result
 * within 1..n, and the scripted source feeds draw and uniform from one queue, so a test must push
 * rolls in the order they will be used.
 */
#include "shell/services.h"

#include <chrono>
#include <ctime>

namespace ostrel {

double SeededRandom::uniform() { return std::uniform_real_distribution<double>(0.0, 1.0)(gen_); }

int SeededRandom::draw(int n) {
    if (n < 1) return 1;
    int v = 1 + static_cast<int>(n * uniform());
    // The cap covers a product that rounds up to n, which would otherwise give n + 1.
    return v > n ? n : v;
}

int ScriptedRandom::draw(int n) {
    if (n < 1) return 1;
    if (rolls_.empty()) {
        auto it = idle_.find(n);
        return it == idle_.end() ? 1 : it->second;
    }
    int v = rolls_.front();
    rolls_.pop_front();
    return v < 1 ? 1 : (v > n ? n : v);
}

double ScriptedRandom::uniform() {
    if (rolls_.empty()) return 0.0;
    int v = rolls_.front();
    rolls_.pop_front();
    // A roll of 250 gives 0.25, and so does 1250, since only the last three digits count.
    return (v % 1000) / 1000.0;
}

std::string Clock::hhmmss() {
    int s = seconds_of_day();
    char buf[16];
    int h = (s / 3600) % 24, m = (s / 60) % 60, sec = s % 60;
    buf[0] = static_cast<char>('0' + h / 10); buf[1] = static_cast<char>('0' + h % 10); buf[2] = ':';
    buf[3] = static_cast<char>('0' + m / 10); buf[4] = static_cast<char>('0' + m % 10); buf[5] = ':';
    buf[6] = static_cast<char>('0' + sec / 10); buf[7] = static_cast<char>('0' + sec % 10); buf[8] = 0;
    return buf;
}

int SystemClock::seconds_of_day() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    return tm.tm_hour * 3600 + tm.tm_min * 60 + tm.tm_sec;
}

}  // namespace ostrel
