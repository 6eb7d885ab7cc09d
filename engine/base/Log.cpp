/*
 * Formats log lines and delivers them to the registered listeners and, if enabled, to stderr. A
 * line goes from log() through Log::write, which emits it at once on the main thread or posts it
 * to the MainThreadQueue from any other. Listeners and the echo flag share one mutex-guarded
 * state.
 */
#include "base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <map>
#include <mutex>

#include "base/MainThreadQueue.h"

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::map<int, Log::Listener> listeners;
    int nextId = 1;
    bool echo = false;
};

LogState& state() {
    static LogState* s = new LogState;  // never destroyed: logging may happen during exit
    return *s;
}

// Works on a copy of the listeners so that the mutex is free while they run: a listener may then
// add or remove listeners without deadlocking. One removed during this loop still receives the
// current line.
void emit(const std::string& line) {
    std::map<int, Log::Listener> listeners;
    bool echo;
    {
        std::lock_guard<std::mutex> lock(state().mutex);
        listeners = state().listeners;
        echo = state().echo;
    }
    if (echo) std::fprintf(stderr, "%s\n", line.c_str());
    for (auto& entry : listeners) entry.second(line);
}

}  // namespace

void log(const char* format, ...) {
    char buffer[1024];
    va_list args;
    va_start(args, format);
    int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    if (n < 0) return;
    // n excludes the terminator, so 1023 characters still fit the buffer, while 1024 take the
    // second pass below.
    if (static_cast<size_t>(n) < sizeof buffer) {
        Log::write(std::string(buffer, static_cast<size_t>(n)));
        return;
    }
    std::string big(static_cast<size_t>(n) + 1, '\0');
    // The first vsnprintf used up the argument list, so it must be started again.
    va_start(args, format);
    std::vsnprintf(&big[0], big.size(), format, args);
    va_end(args);
    big.resize(static_cast<size_t>(n));
    Log::write(big);
}

void Log::write(const std::string& line) {
    MainThreadQueue& queue = MainThreadQueue::getInstance();
    if (queue.isMainThread()) {
        emit(line);
    } else {
        // The line is captured by value because the caller's string may be gone when the task
        // runs.
        queue.post([line] { emit(line); });
    }
}

int Log::addListener(Listener listener) {
    std::lock_guard<std::mutex> lock(state().mutex);
    int id = state().nextId++;
    state().listeners[id] = std::move(listener);
    return id;
}

void Log::removeListener(int id) {
    std::lock_guard<std::mutex> lock(state().mutex);
    state().listeners.erase(id);
}

void Log::setEchoToStderr(bool echo) {
    std::lock_guard<std::mutex> lock(state().mutex);
    state().echo = echo;
}

LogCapture::LogCapture() : id_(Log::addListener([this](const std::string& line) { lines_.push_back(line); })) {}

LogCapture::~LogCapture() { Log::removeListener(id_); }

bool LogCapture::contains(const std::string& text) const {
    for (const std::string& line : lines_)
        if (line.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace engine
