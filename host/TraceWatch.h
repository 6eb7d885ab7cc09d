#pragma once

#include <string>
#include <vector>

namespace engine {

// Keeps the trace lines recorded since the last `expect trace`, and tells
// whether one of them matches a kind and FIELD=VALUE conditions.
//
// A condition's VALUE is compared by the field's JSON type: text as it is,
// numbers by value (0.3 matches 0.30000001), true/false, null, and arrays or
// objects as JSON (args=["a","b"]). A line without the field does not match.
class TraceWatch {
public:
    struct Condition {
        std::string field;
        std::string value;
    };
    // Splits FIELD=VALUE at the first '='.
    static Condition condition(const std::string& fieldEqualsValue);
    static bool lineMatches(const std::string& line, const std::string& kind, const std::vector<Condition>& conditions);

    void add(const std::string& line) { lines_.push_back(line); }
    void restart() { lines_.clear(); }
    bool anyMatches(const std::string& kind, const std::vector<Condition>& conditions) const;
    // The lines that do, for messages.
    std::vector<std::string> matches(const std::string& kind, const std::vector<Condition>& conditions) const;
    // For a failed expectation: how many lines of the kind there were, and the last.
    std::string summary(const std::string& kind) const;
    const std::vector<std::string>& lines() const { return lines_; }

private:
    std::vector<std::string> lines_;
};

}  // namespace engine
