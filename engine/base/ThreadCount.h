#pragma once

#include <string>

namespace engine {

// How many threads the engine's parallel work (the renderer's bands, the
// screenshot encoder's bands) may use, the calling thread included.
// 0 is automatic: the processors the process may run on (its affinity, so
// `taskset -c 0 ...` gives one thread). The count is the one given to set(),
// else the environment variable TOOTH_THREADS, else automatic. Safe from any
// thread; read at every use, so a change applies to the next frame.
class ThreadCount {
public:
    static constexpr const char* ENVIRONMENT = "TOOTH_THREADS";
    static constexpr int MAX = 64;

    // A count: decimal digits only, 0..MAX. False (count untouched) otherwise.
    static bool parse(const std::string& text, int& count);
    // 0: automatic. Outside 0..MAX: logged and ignored.
    static void set(int count);
    // Back to the environment's count (tests).
    static void unset();
    // The threads to use, at least 1.
    static int threads();
    // Processors in the process's affinity mask, at least 1.
    static int automatic();
};

}  // namespace engine
