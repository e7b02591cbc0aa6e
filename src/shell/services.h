// Randomness, the time of day and sound: the outside world the game asks, behind small
// interfaces so tests can fix them.
#pragma once
#include <cstdint>
#include <deque>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace ostrel {

class Random {
public:
    virtual ~Random() = default;
    // 1..n, each equally likely; n below 1 gives 1.
    virtual int draw(int n) = 0;
    // A uniform number in [0, 1).
    virtual double uniform() = 0;
};

// One generator seeded once: the same seed plays the same game.
class SeededRandom : public Random {
public:
    explicit SeededRandom(uint64_t seed) : gen_(seed) {}
    int draw(int n) override;
    double uniform() override;

private:
    std::mt19937_64 gen_;
};

// Rolls given by a test: draw(n) returns the next roll (clamped to 1..n); when the script
// is empty every draw gives 1, or the roll set with when_idle for draws of that n.
class ScriptedRandom : public Random {
public:
    void push(std::initializer_list<int> rolls) { rolls_.insert(rolls_.end(), rolls); }
    void when_idle(int n, int roll) { idle_[n] = roll; }
    int draw(int n) override;
    double uniform() override;
    size_t left() const { return rolls_.size(); }

private:
    std::deque<int> rolls_;
    std::map<int, int> idle_;
};

class Clock {
public:
    virtual ~Clock() = default;
    // Seconds since midnight, local time.
    virtual int seconds_of_day() = 0;
    // "hh:mm:ss"
    std::string hhmmss();
};

class SystemClock : public Clock {
public:
    int seconds_of_day() override;
};

class FixedClock : public Clock {
public:
    explicit FixedClock(int seconds = 12 * 3600) : s_(seconds) {}
    int seconds_of_day() override { return s_; }
    void set(int s) { s_ = s; }

private:
    int s_;
};

// The multimedia layer: records the command strings it is sent and plays nothing.
class Sound {
public:
    void send(const std::string& command) { sent_.push_back(command); }
    const std::vector<std::string>& sent() const { return sent_; }

private:
    std::vector<std::string> sent_;
};

}  // namespace ostrel
