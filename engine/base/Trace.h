#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "base/TraceValue.h"

namespace engine {

// The one recorder of everything observable (scenes, analytics, ads, sounds,
// store writes, bridge calls, HTTP, logs). Each line is one JSON object:
//   {"frame":N,"t":S,"kind":K, ...fields in the order given}
// Without an output (file or listener) nothing is formatted or written.
// Main thread only.
class Trace {
public:
    using Field = std::pair<const char*, TraceValue>;
    using Listener = std::function<void(const std::string& line)>;
    // Gives the current frame number and seconds since launch.
    using Clock = std::function<void(long long& frame, double& seconds)>;

    static bool enabled();
    static void record(const char* kind, std::initializer_list<Field> fields);

    // Writes lines to a file (truncated on open). Returns false if it cannot.
    static bool openFile(const std::string& path);
    static void closeFile();
    // A second output for tests; pass nullptr to remove it.
    static void setListener(Listener listener);
    static void setClock(Clock clock);

    // While one is alive, every line recorded without a "source" field gets
    // this one (the host marks what its script does, e.g. store presets).
    class SourceScope {
    public:
        explicit SourceScope(const char* source);
        ~SourceScope();
        SourceScope(const SourceScope&) = delete;
        SourceScope& operator=(const SourceScope&) = delete;

    private:
        const char* previous_;
    };

    // Serialises one line without recording it (for tests of the format).
    static std::string format(long long frame, double seconds, const char* kind,
                              std::initializer_list<Field> fields);
    // JSON text of a string array, for fields such as bridge arguments.
    static std::string jsonArray(const std::vector<std::string>& items);
};

}  // namespace engine
