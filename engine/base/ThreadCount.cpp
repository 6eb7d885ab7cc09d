/*
 * Settles the thread count in order: the value given to set(), then the environment, then the
 * processors available. A result of 0 from either of the first two means automatic, so threads()
 * gives at least 1.
 */
#include "base/ThreadCount.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <thread>

#include "base/Log.h"

namespace engine {

namespace {

// Lies outside 0..MAX, so it cannot be confused with 0, which is a real choice of automatic.
constexpr int NOT_SET = -1;
std::atomic<int> chosen{NOT_SET};

int fromEnvironment() {
    const char* text = std::getenv(ThreadCount::ENVIRONMENT);
    if (!text || !*text) return 0;
    int count = 0;
    if (ThreadCount::parse(text, count)) return count;
    // The environment is read again at each call, so the warning is limited to one per process.
    static std::atomic<bool> warned{false};
    if (!warned.exchange(true)) log("ThreadCount: %s=%s is not a count; threads are automatic", ThreadCount::ENVIRONMENT, text);
    return 0;
}

}  // namespace

bool ThreadCount::parse(const std::string& text, int& count) {
    // Three digits at most keep stoi from overflowing; "064" is accepted as 64, "065" fails the
    // MAX check.
    if (text.empty() || text.size() > 3) return false;
    if (!std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) return false;
    const int value = std::stoi(text);
    if (value > MAX) return false;
    count = value;
    return true;
}

void ThreadCount::set(int count) {
    if (count < 0 || count > MAX) {
        log("ThreadCount: %d threads is not a count; the count stays as it was", count);
        return;
    }
    chosen = count;
}

void ThreadCount::unset() { chosen = NOT_SET; }

int ThreadCount::threads() {
    int count = chosen.load();
    if (count == NOT_SET) count = fromEnvironment();
    return count == 0 ? automatic() : count;
}

int ThreadCount::automatic() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) return std::clamp(CPU_COUNT(&set), 1, MAX);
    // hardware_concurrency() may return 0 when it does not know; the clamp makes that 1.
    return std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, MAX);
}

}  // namespace engine
