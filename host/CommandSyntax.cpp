/*
 * Decides whether the words of one script command fit that command's grammar, and builds the
 * message when they don't. check() looks up the command's forms, tries them in order and stops at
 * the first that fits; failing that, it reports the problem of the form that got furthest.
 * element() decodes the form words for both the matching and the usage text, so the two agree. The
 * device command takes its own path through checkDevice(), because its fields come in no fixed
 * order.
 */
#include "CommandSyntax.h"

#include <cctype>
#include <cstdlib>
#include <sstream>

#include "NodeCondition.h"
#include "Selector.h"
#include "TextValue.h"
#include "TraceWatch.h"

namespace engine {
namespace {

struct Entry {
    const char* name;
    std::vector<const char*> forms;
};

// In a form, a word starting in lower case is literal, with | between alternatives; other words
// are placeholders. A suffix such as :int names the check for the value, [ ] marks an optional
// word and ... lets it take all remaining arguments. An empty form means no arguments.
const std::vector<Entry>& table() {
    static const std::vector<Entry> entries = {
        {"device", {"[DEVICE-FIELDS...]"}},
        {"setting", {"KEY VALUE..."}},
        {"store", {"KEY bool|int|float|double|string VALUE..."}},
        {"net", {"online|offline"}},
        {"installed", {"LINK yes|no"}},
        {"ads", {"UNIT available|unavailable", "manual"}},
        {"http", {"URL STATUS:int FILE"}},
        {"launch", {""}},
        {"wait", {"S:secs"}},
        {"frames", {"N:count"}},
        {"tap", {"X:num Y:num", "SELECTOR:sel"}},
        {"down", {"ID:int X:num Y:num"}},
        {"move", {"ID:int X:num Y:num"}},
        {"up", {"ID:int X:num Y:num"}},
        {"cancel", {"ID:int", "ID:int X:num Y:num"}},
        {"drag", {"X1:num Y1:num X2:num Y2:num [S:secs]", "FROM:sel to TO:sel [S:secs]"}},
        {"back", {""}},
        {"accel", {"X:num Y:num Z:num"}},
        {"background", {""}},
        {"foreground", {""}},
        {"ad",
         {"UNIT loaded", "UNIT failed REASON...", "UNIT will-present", "UNIT dismissed", "UNIT reward AMOUNT:num",
          "UNIT failed-to-present REASON..."}},
        {"event", {"NAME [PAYLOAD...]"}},
        {"screenshot", {"FILE:out"}},
        {"dump", {"FILE:out"}},
        {"state", {"FILE:out"}},
        {"expect",
         {"scene CLASS", "node SELECTOR:sel visible|hidden|absent",
          "node SELECTOR:sel FIELD=VALUE:field...", "store KEY VALUE...", "state FIELD=VALUE:cond...",
          "trace KIND [FIELD=VALUE:cond...]", "no-trace KIND [FIELD=VALUE:cond...]"}},
    };
    return entries;
}

const Entry* entryFor(const std::string& name) {
    for (const Entry& e : table())
        if (name == e.name) return &e;
    return nullptr;
}

// Splits at white space, so a bracketed element must not contain a space. The result never holds
// an empty word, which element() relies on when it reads the first character.
std::vector<std::string> words(const char* form) {
    std::istringstream in(form);
    std::vector<std::string> out;
    std::string w;
    while (in >> w) out.push_back(w);
    return out;
}

bool isNumber(const std::string& text) {
    double ignored = 0;
    return TextValue::toNumber(text, ignored);
}

bool isInteger(const std::string& text) {
    int ignored = 0;
    return TextValue::toInt(text, ignored);
}

// As many frames as `frames` can count, at the default 0.02 s a frame.
constexpr double kLongestSeconds = 2147483647 * 0.02;

std::string durationProblem(const std::string& word, const std::string& text) {
    double seconds = 0;
    if (!TextValue::toNumber(text, seconds)) return word + " must be a number, not '" + text + "'";
    // The limit is 42949672.94 seconds; the message shows it cut to 42949672.
    if (seconds < 0 || seconds > kLongestSeconds)
        return word + " must be from 0 to " + std::to_string(static_cast<long long>(kLongestSeconds)) +
               " seconds, not '" + text + "'";
    return "";
}

std::string countProblem(const std::string& word, const std::string& text) {
    int count = 0;
    if (!TextValue::toInt(text, count)) return word + " must be an integer, not '" + text + "'";
    return count < 0 ? word + " must not be negative, not '" + text + "'" : "";
}

// Output files stay inside the output folder.
std::string outputPathProblem(const std::string& path) {
    if (path.find('\0') != std::string::npos || path.empty()) return "a file name is needed";
    if (path[0] == '/') return "'" + path + "' must be relative to the output folder";
    std::istringstream parts(path);
    std::string part;
    // Whole path parts are compared: "a/../b" is refused, while "a..b" passes.
    while (std::getline(parts, part, '/'))
        if (part == "..") return "'" + path + "' must stay inside the output folder";
    return "";
}

struct Element {
    std::string word;  // as written in the form, brackets and dots removed
    std::string type;
    bool literal = false;
    bool optional = false;
    bool rest = false;
};

// Peels the notation from the outside in, so the order matters. "[FIELD=VALUE:cond...]" loses its
// brackets, then its dots, then splits at the colon into the word FIELD=VALUE and the type cond.
// Taking the type first would leave the dots and bracket in it, and it would match no check.
Element element(std::string w) {
    Element e;
    if (w.front() == '[') {
        e.optional = true;
        w = w.substr(1, w.size() - 2);
    }
    if (w.size() > 3 && w.compare(w.size() - 3, 3, "...") == 0) {
        e.rest = true;
        w.resize(w.size() - 3);
    }
    size_t colon = w.find(':');
    if (colon != std::string::npos) {
        e.type = w.substr(colon + 1);
        w.resize(colon);
    }
    e.literal = !w.empty() && std::islower(static_cast<unsigned char>(w[0]));
    e.word = w;
    return e;
}

bool literalMatches(const std::string& alternatives, const std::string& word) {
    std::istringstream in(alternatives);
    std::string option;
    // Compares whole alternatives, case included: "on" does not match "online|offline".
    while (std::getline(in, option, '|'))
        if (option == word) return true;
    return false;
}

// Empty if `value` suits the element; else the reason.
std::string valueProblem(const Element& e, const std::string& value) {
    if (e.literal) return literalMatches(e.word, value) ? "" : "expected " + e.word + ", not '" + value + "'";
    if (e.type == "num" && !isNumber(value)) return e.word + " must be a number, not '" + value + "'";
    if (e.type == "int" && !isInteger(value)) return e.word + " must be an integer, not '" + value + "'";
    if (e.type == "secs") return durationProblem(e.word, value);
    if (e.type == "count") return countProblem(e.word, value);
    if (e.type == "sel") {
        // Parsed for the error text alone; the selector itself is dropped.
        Selector ignored;
        std::string error;
        return Selector::parse(value, ignored, error) ? "" : error;
    }
    if (e.type == "out") return outputPathProblem(value);
    if (e.type == "field") {
        NodeCondition ignored;
        std::string error;
        return NodeCondition::parse(value, ignored, error) ? "" : error;
    }
    if (e.type == "cond") return TraceWatch::conditionProblem(value);
    // Placeholders without a type, such as KEY or URL, accept any word.
    return "";
}

std::string usageOf(const std::string& name, const char* form) {
    std::string text = name;
    for (const std::string& w : words(form)) {
        Element e = element(w);
        std::string shown = e.word + (e.rest ? "..." : "");
        text += " " + (e.optional ? "[" + shown + "]" : shown);
    }
    return text;
}

// How far one form got, so that check() can choose which form's problem to report.
struct Fit {
    size_t matched = 0;  // words that fitted before the first problem
    bool near = false;   // the first misfit was meant for this form (a selector with a known kind)
    std::string problem;

    bool betterThan(const Fit& other) const {
        // The count of matched words decides; near breaks ties only.
        return matched != other.matched ? matched > other.matched : near && !other.near;
    }
};

// Judges the kind alone, not whether the selector parses: "any:name=ok" gives the kind "name". A
// word without '=' is its own kind, hence the separate test for the sign.
bool looksLikeSelector(const std::string& value) {
    std::string body = value.compare(0, 4, "any:") == 0 ? value.substr(4) : value;
    std::string kind = body.substr(0, body.find('='));
    return body.find('=') != std::string::npos &&
           (kind == "name" || kind == "image" || kind == "tag" || kind == "class" || kind == "text" ||
            kind == "text~");
}

Fit fit(const char* form, const std::vector<std::string>& args) {
    Fit result;
    std::vector<std::string> ws = words(form);
    size_t i = 0;
    for (const std::string& w : ws) {
        Element e = element(w);
        if (i >= args.size()) {
            // Running out of arguments at an optional element counts as a fit and ends the match,
            // so required elements must not follow optional ones in a form.
            if (!e.optional) result.problem = "missing " + e.word;
            return result;
        }
        // A "..." element consumes everything left, so it has to be the last in its form. It still
        // needs at least one argument unless it is also optional.
        size_t last = e.rest ? args.size() : i + 1;
        for (; i < last; ++i) {
            std::string problem = valueProblem(e, args[i]);
            if (!problem.empty()) {
                result.problem = problem;
                // For "expect node name=ok" plus a bad last word, both node forms match two words.
                // A word with '=' points to the FIELD=VALUE form, so its error wins over the
                // visibility form's.
                result.near = (e.type == "sel" && looksLikeSelector(args[i])) ||
                              (e.type == "field" && args[i].find('=') != std::string::npos);
                return result;
            }
            ++result.matched;
        }
    }
    if (i < args.size()) result.problem = "unexpected '" + args[i] + "'";
    return result;
}

// Consumes `count` values after a device field.
bool takeValues(const Command& c, size_t& i, int count, const std::string& field, std::string& problem) {
    for (int k = 0; k < count; ++k, ++i) {
        // The bounds test comes first, so a field at the end of the line is reported and not read
        // past.
        bool fits = i < c.args.size() && (field == "safe" ? isNumber(c.args[i]) : isInteger(c.args[i]));
        if (!fits) {
            problem = "'" + field + "' needs " + (count == 1 ? std::string("an integer") : "4 numbers");
            return false;
        }
    }
    return true;
}

// device width W height H dpi D language CODE [safe X Y W H], fields in any
// order, any of them left out.
std::string checkDevice(const Command& c) {
    size_t i = 0;
    std::string problem;
    while (i < c.args.size()) {
        const std::string& field = c.args[i++];
        if (field == "width" || field == "height") {
            // On success i stands one past the value, which is why the range check reads args[i -
            // 1].
            if (!takeValues(c, i, 1, field, problem)) return problem;
            // The projection divides by both.
            if (std::atoi(c.args[i - 1].c_str()) < 1) return "'" + field + "' must be at least 1";
        } else if (field == "dpi") {
            if (!takeValues(c, i, 1, field, problem)) return problem;
        } else if (field == "safe") {
            if (!takeValues(c, i, 4, field, problem)) return problem;
        } else if (field == "language") {
            // Any word serves as the code, even a field name: in "language dpi 160", "dpi" is the
            // code and "160" is then an unknown field.
            if (i >= c.args.size()) return "'language' needs a code";
            ++i;
        } else {
            return "unknown device field '" + field + "'";
        }
    }
    return "";
}

}  // namespace

bool CommandSyntax::isKnown(const std::string& name) { return entryFor(name) != nullptr; }

std::string CommandSyntax::usage(const std::string& name) {
    // Written out by hand because the table's entry for device is a mere placeholder.
    if (name == "device") return "device width W height H dpi D language CODE [safe X Y W H]";
    const Entry* e = entryFor(name);
    if (!e) return "";
    std::string text;
    for (const char* form : e->forms) text += (text.empty() ? "" : " | ") + usageOf(name, form);
    return text;
}

std::string CommandSyntax::check(const Command& command) {
    const Entry* e = entryFor(command.name);
    if (!e) return "unknown command '" + command.name + "'";
    if (command.name == "device") {
        std::string problem = checkDevice(command);
        return problem.empty() ? "" : "device: " + problem + " (" + usage("device") + ")";
    }
    Fit best;
    const char* bestForm = nullptr;
    for (const char* form : e->forms) {
        Fit f = fit(form, command.args);
        if (f.problem.empty()) return "";
        // The first form is taken whatever its score; later ones must be strictly better, so ties
        // keep table order.
        if (!bestForm || f.betterThan(best)) {
            best = f;
            bestForm = form;
        }
    }
    // Shows one form if the arguments pointed to it, else all of them. "tap 10" matches one word
    // of "X Y" and shows that form; a bare "tap" matches nothing and shows both.
    bool oneForm = e->forms.size() == 1 || best.matched > 0 || best.near;
    return command.name + ": " + best.problem + " (expected " +
           (oneForm ? usageOf(command.name, bestForm) : usage(command.name)) + ")";
}

}  // namespace engine
