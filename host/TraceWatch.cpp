/*
 * Compares JSON trace lines with a kind and a list of conditions, and keeps the lines still open
 * to a search. condition() turns text into a field and a value or pattern; lineMatches() parses
 * the line, checks its kind and then requires all conditions to hold. The mark is simply the start
 * of lines_: takeFirstMatch() erases up to and including its match, so later searches see what
 * came after.
 */
#include "TraceWatch.h"

#include <cmath>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "TextValue.h"

namespace engine {
namespace {

// The tolerance is 1e-6 up to a magnitude of 1 and grows with `a` beyond it: 0.001 for 1000.
bool numbersMatch(double a, double b) { return std::fabs(a - b) <= 1e-6 * std::fmax(1.0, std::fabs(a)); }

bool jsonMatches(const rapidjson::Value& field, const std::string& text) {
    rapidjson::Document expected;
    expected.Parse(text.c_str(), text.size());
    // Compares parsed values, so spacing and the order of object members do not matter, but array
    // order does. Text that is not JSON counts as no match.
    return !expected.HasParseError() && expected == field;
}

// The field's type decides how the text is read: the number 3 matches "3.0", the string "3" does
// not.
bool valueMatches(const rapidjson::Value& field, const std::string& text) {
    if (field.IsString()) return text == std::string(field.GetString(), field.GetStringLength());
    if (field.IsNumber()) {
        double expected = 0;
        return TextValue::toNumber(text, expected) && numbersMatch(field.GetDouble(), expected);
    }
    if (field.IsBool()) return text == (field.GetBool() ? "true" : "false");
    if (field.IsNull()) return text == "null";
    return jsonMatches(field, text);
}

bool kindIs(const rapidjson::Document& doc, const std::string& kind) {
    // FindMember needs an object, so fieldsMatch() relies on this check having run first.
    if (!doc.IsObject()) return false;
    auto it = doc.FindMember("kind");
    return it != doc.MemberEnd() && it->value.IsString() && kind == it->value.GetString();
}

std::string textOf(const rapidjson::Value& field) {
    // Strings go without quotes, so the pattern ^3$ finds both the number 3 and the string "3".
    if (field.IsString()) return std::string(field.GetString(), field.GetStringLength());
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    field.Accept(writer);
    return std::string(buffer.GetString(), buffer.GetSize());
}

bool conditionHolds(const rapidjson::Value& field, const TraceWatch::Condition& c) {
    return c.pattern ? std::regex_search(textOf(field), *c.pattern) : valueMatches(field, c.value);
}

bool fieldsMatch(const rapidjson::Document& doc, const std::vector<TraceWatch::Condition>& conditions) {
    // An empty list holds for any object, which summary() uses to collect a whole kind.
    for (const TraceWatch::Condition& c : conditions) {
        auto it = doc.FindMember(c.field.c_str());
        if (it == doc.MemberEnd() || !conditionHolds(it->value, c)) return false;
    }
    return true;
}

bool isPatternField(const std::string& field) { return field.size() > 1 && field.back() == '~'; }

}  // namespace

TraceWatch::Condition TraceWatch::condition(const std::string& fieldEqualsValue) {
    size_t eq = fieldEqualsValue.find('=');
    if (eq == std::string::npos) return {fieldEqualsValue, "", nullptr};
    Condition c{fieldEqualsValue.substr(0, eq), fieldEqualsValue.substr(eq + 1), nullptr};
    if (!isPatternField(c.field)) return c;
    try {
        c.pattern = std::make_shared<const std::regex>(c.value, std::regex::ECMAScript);
        // The '~' is dropped only after the pattern compiles; on failure the field keeps it and
        // pattern stays null.
        c.field.pop_back();
    } catch (const std::regex_error&) {
        // conditionProblem refuses it before anything plays.
    }
    return c;
}

std::string TraceWatch::conditionProblem(const std::string& text) {
    size_t eq = text.find('=');
    // Refuses an empty field name, as in "=x" or "~=x".
    if (eq == std::string::npos || eq == 0 || (eq == 1 && text[0] == '~'))
        return "'" + text + "' is not FIELD=VALUE or FIELD~=RE";
    if (!isPatternField(text.substr(0, eq))) return "";
    try {
        // Compiled just to learn whether it is valid, then discarded.
        std::regex(text.substr(eq + 1), std::regex::ECMAScript);
    } catch (const std::regex_error& e) {
        return "'" + text + "': not a regular expression (" + e.what() + ")";
    }
    return "";
}

bool TraceWatch::lineMatches(const std::string& line, const std::string& kind,
                             const std::vector<Condition>& conditions) {
    rapidjson::Document doc;
    doc.Parse(line.c_str(), line.size());
    return !doc.HasParseError() && kindIs(doc, kind) && fieldsMatch(doc, conditions);
}

bool TraceWatch::objectMatches(const std::string& json, const std::vector<Condition>& conditions) {
    rapidjson::Document doc;
    doc.Parse(json.c_str(), json.size());
    // No kind is checked here, so the object test has to be made directly.
    return !doc.HasParseError() && doc.IsObject() && fieldsMatch(doc, conditions);
}

bool TraceWatch::takeFirstMatch(const std::string& kind, const std::vector<Condition>& conditions) {
    for (size_t i = 0; i < lines_.size(); ++i) {
        if (lineMatches(lines_[i], kind, conditions)) {
            // A match at index 2 removes three lines, the two passed over included.
            lines_.erase(lines_.begin(), lines_.begin() + static_cast<long>(i) + 1);
            return true;
        }
    }
    return false;
}

bool TraceWatch::anyMatches(const std::string& kind, const std::vector<Condition>& conditions) const {
    for (const std::string& line : lines_)
        if (lineMatches(line, kind, conditions)) return true;
    return false;
}

std::vector<std::string> TraceWatch::matches(const std::string& kind, const std::vector<Condition>& conditions) const {
    std::vector<std::string> found;
    for (const std::string& line : lines_)
        if (lineMatches(line, kind, conditions)) found.push_back(line);
    return found;
}

std::string TraceWatch::summary(const std::string& kind) const {
    std::vector<std::string> ofKind = matches(kind, {});
    if (ofKind.empty()) return "no '" + kind + "' line at all";
    return std::to_string(ofKind.size()) + " '" + kind + "' line" + (ofKind.size() == 1 ? "" : "s") +
           ", the last: " + ofKind.back();
}

}  // namespace engine
