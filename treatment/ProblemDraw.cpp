/*
 * Chooses the set of treatment kinds for one game, either at random, from a given list or from
 * text. Kinds fall into four classes by remainder, and a random set takes at most one of each
 * class, so it holds four kinds at the most. A set with kTissue stops at three.
 */
#include "treatment/ProblemDraw.h"

#include <algorithm>
#include <cctype>

#include "data/TreatmentKinds.h"
#include "services/Lib.h"

namespace {

const int kLastRandomKind = 15;
const int kClasses = 4;

// With four classes, 3, 7, 11 and 15 belong together and exclude one another.
bool sameClass(int a, int b) { return a % kClasses == b % kClasses; }

bool contains(const std::vector<int>& kinds, int kind) {
    return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

}  // namespace

bool ProblemDraw::checkToolForGame(const std::vector<int>& kinds, int kind) {
    for (int drawn : kinds)
        if (sameClass(drawn, kind)) return false;
    // kTissue may not come fourth, as a set with it has three kinds.
    return !(kind == kTissue && kinds.size() == 3);
}

bool ProblemDraw::checkToolBonus(const std::vector<int>& kinds) {
    for (int busy : {2, 6, 7, 9, 10, kVacuum})
        if (contains(kinds, busy)) return false;
    return true;
}

ProblemDraw::Result ProblemDraw::draw(bool challenge, int challengeKind, bool validate) {
    Result result;
    // A challenge kind of -1 means none was given, so the first kind is drawn.
    if (challenge && challengeKind != -1)
        result.first_kind = challengeKind;
    else
        result.first_kind = Lib::randomValueBetween(0, kLastRandomKind);
    result.kinds.push_back(result.first_kind);
    // Counts the kinds after the first, not the whole set.
    result.tool_target = result.first_kind == kTissue ? 2 : 3;

    for (int further = 0; further < result.tool_target; ++further) {
        // If kTissue came second, one more kind is drawn; if it came third, the loop ends here.
        if (result.tissue_extra && result.kinds.size() >= 3) break;
        int kind = 0;
        do {
            kind = Lib::randomValueBetween(0, kLastRandomKind);
        } while (!checkToolForGame(result.kinds, kind) || (kind == kPiler && !validate));
        result.kinds.push_back(kind);
        if (kind == kTissue && result.tool_target == 3) result.tissue_extra = true;
    }
    return result;
}

ProblemDraw::Result ProblemDraw::fromList(const std::vector<int>& kinds) {
    Result result;
    result.kinds = kinds;
    // An empty list leaves the other fields at their defaults.
    if (kinds.empty()) return result;
    result.first_kind = kinds.front();
    // {5, 2, 7} gives 2, the same count draw() uses.
    result.tool_target = static_cast<int>(kinds.size()) - 1;
    result.tissue_extra = result.first_kind != kTissue && contains(kinds, kTissue);
    return result;
}

bool ProblemDraw::parseKinds(const std::string& text, std::vector<int>& kinds, std::string& error) {
    kinds.clear();
    size_t start = 0;
    // The <= lets a trailing comma, or empty text, yield an empty item, which is refused below.
    while (start <= text.size()) {
        size_t comma = text.find(',', start);
        if (comma == std::string::npos) comma = text.size();
        std::string item = text.substr(start, comma - start);
        item.erase(0, item.find_first_not_of(' '));
        item.erase(item.find_last_not_of(' ') + 1);
        // Two digits at most, so stoi cannot overflow.
        if (item.empty() || item.size() > 2 ||
            !std::all_of(item.begin(), item.end(), [](unsigned char c) { return std::isdigit(c) != 0; })) {
            error = "\"" + item + "\" is not a kind";
            kinds.clear();
            return false;
        }
        const int kind = std::stoi(item);
        if (!findTreatmentKind(kind)) {
            error = "kind " + item + " is not one of the table";
            kinds.clear();
            return false;
        }
        // Compared by number, so "7,07" is a duplicate.
        if (contains(kinds, kind)) {
            error = "kind " + item + " is named twice";
            kinds.clear();
            return false;
        }
        kinds.push_back(kind);
        start = comma + 1;
    }
    if (kinds.size() > static_cast<size_t>(kMaxScriptedKinds)) {
        error = "more than four kinds";
        kinds.clear();
        return false;
    }
    return true;
}
