#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

// Makes a failing monkey script short: removes ever smaller groups of steps
// (delta debugging) while the script still fails the same way. The lines
// before the first "# step" mark (device, launch) are always kept.
class MonkeyShrinker {
public:
    // True when the script text still shows the failure.
    using Reproduces = std::function<bool(const std::string& script)>;

    explicit MonkeyShrinker(const std::string& script);

    // The shortest script found within `maxTries` runs of `reproduces`.
    std::string shrink(const Reproduces& reproduces, int maxTries);

    size_t stepCount() const { return steps_.size(); }
    static std::string join(const std::string& head, const std::vector<std::string>& steps);

private:
    std::string head_;
    std::vector<std::string> steps_;  // each with its "# step" line
};

}  // namespace engine
