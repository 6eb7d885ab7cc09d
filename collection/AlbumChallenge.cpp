/*
 * Translates a stamp key into the challenge a run has to meet. forItem looks in the tool table
 * first, then among the brace styles, and then tries the numbered or listed design names; the
 * first match fills the challenge. Tools ask for a stage and a problem, designs also for a special
 * kind and the design's name. The tables are built on first use and shared by later calls.
 */
#include "collection/AlbumChallenge.h"

#include <algorithm>
#include <cctype>
#include <map>

namespace {

struct ToolRow {
    int stage;
    int problem;
};

// The tools: the stamp is granted whenever the run reaches the studio.
const std::map<std::string, ToolRow>& toolItems() {
    static const std::map<std::string, ToolRow> rows = {
        {"NEEDLE", {1, 0}},       {"PILER", {1, 1}},        {"TISSUE", {1, 2}},       {"DENTALBRUSH", {1, 3}},
        {"GLUERED", {1, 4}},      {"GLUE", {1, 5}},         {"TONG", {1, 6}},         {"DENTALDRILL1", {1, 7}},
        {"DENTALDRILL2", {1, 7}}, {"DEFLATOR", {1, 8}},     {"DRYER", {1, 9}},        {"ICEPACK", {1, 10}},
        {"TWEEZERS", {1, 11}},    {"BIGBRUSH", {1, 13}},    {"SAW", {1, 14}},         {"HOOK", {1, 15}},
        {"VAACUM", {1, 20}},      {"LAZE", {1, -1}},        {"CREAMSTAR", {1, -1}},   {"LIGHTLAZE", {1, -1}},
        {"SMALLSUCTION", {1, -1}}, {"TONGUESCRAPER", {0, 0}}, {"DENTALFLOSS", {0, 0}}, {"MOUTHWASH", {0, 0}},
    };
    return rows;
}

const std::map<std::string, std::string>& braceStyles() {
    static const std::map<std::string, std::string> rows = {
        {"BRACE", "big"}, {"BRACE_CRAB", "crab"}, {"BRACE_FOX", "fox"}};
    return rows;
}

// Needs at least one digit after the prefix and nothing but digits. With the prefix GLUE, "GLUE3"
// passes, while "GLUE" and "GLUERED" fail and remain plain tools.
bool startsWithNumbered(const std::string& key, const std::string& prefix) {
    if (key.size() <= prefix.size() || key.compare(0, prefix.size(), prefix) != 0) return false;
    // The unsigned char parameter matters: isdigit is undefined for negative char values.
    return std::all_of(key.begin() + static_cast<long>(prefix.size()), key.end(),
                       [](unsigned char c) { return std::isdigit(c) != 0; });
}

bool isToothpaste(const std::string& key) {
    static const char* const kToothpastes[] = {"TOOTHPASTE_SPIDER", "TOOTHPASTE_VIOLET", "TOOTHPASTE_PINK",
                                               "TOOTHPASTE_GREEN", "TOOTHPASTE_ORANGE", "TOOTHPASTE_BLUE"};
    return std::any_of(std::begin(kToothpastes), std::end(kToothpastes),
                       [&key](const char* name) { return key == name; });
}

std::string lowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

void setDesign(AlbumChallenge& challenge, int stage, int problem, int special, const std::string& compare) {
    challenge.target_stage = stage;
    challenge.item_kind = AlbumChallenge::kDesignItem;
    challenge.problem_kind = problem;
    challenge.special_kind = special;
    challenge.compare_value = compare;
}

}  // namespace

bool AlbumChallenge::forItem(const std::string& key, AlbumChallenge& challenge) {
    const auto tool = toolItems().find(key);
    if (tool != toolItems().end()) {
        // Resetting first clears a compare value or special kind left from an earlier use and
        // restores kToolItem. setDesign needs no reset because it writes all five fields.
        challenge = AlbumChallenge();
        challenge.target_stage = tool->second.stage;
        challenge.problem_kind = tool->second.problem;
        return true;
    }
    const auto brace = braceStyles().find(key);
    // For example, "FRESH2" gives kTreatment, problem 12, special kind 4 and the compare value
    // "fresh2". Brace keys take their value from the table instead.
    if (brace != braceStyles().end()) setDesign(challenge, kBraces, 0, 6, brace->second);
    else if (startsWithNumbered(key, "FRESH")) setDesign(challenge, kTreatment, 12, 4, lowerCase(key));
    else if (isToothpaste(key)) setDesign(challenge, kBrushing, 0, 3, lowerCase(key));
    else if (startsWithNumbered(key, "BRUSH")) setDesign(challenge, kBrushing, 0, 2, lowerCase(key));
    else if (startsWithNumbered(key, "GLUE")) setDesign(challenge, kBraces, 0, 5, lowerCase(key));
    else return false;
    return true;
}
