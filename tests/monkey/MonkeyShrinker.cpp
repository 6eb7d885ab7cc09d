/*
 * Splits a script into a fixed head and removable steps, then searches for a shorter text that the
 * caller's test still accepts. The search leaves out one group of steps at a time and keeps any
 * cut that passes; when no cut does, it makes the groups smaller.
 */
#include "MonkeyShrinker.h"

#include <algorithm>
#include <sstream>

namespace engine {

MonkeyShrinker::MonkeyShrinker(const std::string& script) {
    std::istringstream lines(script);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.rfind("# step", 0) == 0) steps_.emplace_back();
        std::string& target = steps_.empty() ? head_ : steps_.back();
        target += line + "\n";
    }
}

std::string MonkeyShrinker::join(const std::string& head, const std::vector<std::string>& steps) {
    std::string text = head;
    for (const std::string& step : steps) text += step;
    return text;
}

std::string MonkeyShrinker::shrink(const Reproduces& reproduces, int maxTries) {
    std::vector<std::string> current = steps_;
    size_t parts = 2;
    int tries = 0;
    while (current.size() >= 2 && tries < maxTries) {
        // Rounded up so that the groups cover every step: 9 steps in 2 parts make groups of 5 and
        // 4.
        const size_t chunk = (current.size() + parts - 1) / parts;
        bool reduced = false;
        for (size_t start = 0; start < current.size() && tries < maxTries; start += chunk) {
            std::vector<std::string> without(current.begin(), current.begin() + static_cast<long>(start));
            without.insert(without.end(), current.begin() + static_cast<long>(std::min(start + chunk, current.size())),
                           current.end());
            ++tries;
            if (reproduces(join(head_, without))) {
                current = std::move(without);
                // One group is gone, so one part fewer keeps the group size about the same.
                parts = std::max<size_t>(parts - 1, 2);
                reduced = true;
                break;
            }
        }
        if (reduced) continue;
        // Groups were already single steps and none could go.
        if (parts >= current.size()) break;
        parts = std::min(parts * 2, current.size());
    }
    // A single step left may be unnecessary too.
    if (current.size() == 1 && tries < maxTries && reproduces(head_)) current.clear();
    return join(head_, current);
}

}  // namespace engine
