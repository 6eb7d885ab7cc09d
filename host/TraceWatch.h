#pragma once

#include <memory>
#include <regex>
#include <string>
#include <vector>

namespace engine {

// Keeps the trace lines recorded after a mark, and finds those that match a
// kind and FIELD=VALUE conditions. `expect trace` takes the first match and
// moves the mark past it, so consecutive expectations check the order of
// lines too; `expect no-trace` looks at everything after the mark.
//
// A condition's VALUE is compared by the field's JSON type: text as it is,
// numbers by value (0.3 matches 0.30000001), true/false, null, and arrays or
// objects as JSON (args=["a","b"]). FIELD~=RE matches when the ECMAScript
// regular expression RE finds a match in the field's text (a text as it is,
// any other value as its JSON). A line without the field does not match.
class TraceWatch {
public:
    struct Condition {
        std::string field;
        std::string value;
        std::shared_ptr<const std::regex> pattern = nullptr;  // FIELD~=RE
    };
    // Splits FIELD=VALUE at the first '=' (FIELD~=RE: a pattern).
    static Condition condition(const std::string& fieldEqualsValue);
    // Empty when the text is FIELD=VALUE or FIELD~=RE with a valid RE; else why not.
    static std::string conditionProblem(const std::string& text);
    static bool lineMatches(const std::string& line, const std::string& kind, const std::vector<Condition>& conditions);
    // The same comparison on the fields of any JSON object (the state file).
    static bool objectMatches(const std::string& json, const std::vector<Condition>& conditions);

    void add(const std::string& line) { lines_.push_back(line); }
    // The first matching line after the mark becomes the mark; false (mark
    // unchanged) if there is none.
    bool takeFirstMatch(const std::string& kind, const std::vector<Condition>& conditions);
    bool anyMatches(const std::string& kind, const std::vector<Condition>& conditions) const;
    // The matching lines after the mark.
    std::vector<std::string> matches(const std::string& kind, const std::vector<Condition>& conditions) const;
    // For a failed expectation: how many lines of the kind follow the mark, and the last.
    std::string summary(const std::string& kind) const;
    const std::vector<std::string>& lines() const { return lines_; }

private:
    std::vector<std::string> lines_;
};

}  // namespace engine
