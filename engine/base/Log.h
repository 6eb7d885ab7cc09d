#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

// printf-style log line, e.g. log("ads with name %s load fail becase %s", a, b).
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The one sink of every log line. Lines written off the main thread are
// handed to the main thread and emitted when its task queue drains, so the
// listeners (the trace, tests) only ever run on the main thread.
class Log {
public:
    using Listener = std::function<void(const std::string& line)>;

    static void write(const std::string& line);
    // Returns an id for removeListener.
    static int addListener(Listener listener);
    static void removeListener(int id);
    // Echo every line to stderr (off by default; the host turns it on).
    static void setEchoToStderr(bool echo);
};

// Collects log lines for the lifetime of the object (tests).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }
    bool contains(const std::string& text) const;
    void clear() { lines_.clear(); }

private:
    int id_;
    std::vector<std::string> lines_;
};

}  // namespace engine
