#pragma once

#include <string>
#include <vector>

// How a treatment run chooses its problem kinds: one kind from each of the
// four classes (kinds equal modulo 4), only three when tissue (2) is among
// them, the first kind given by a challenge. Random numbers come only from
// Lib::randomValueBetween, in the order of the rules below.
class ProblemDraw {
public:
    static constexpr int kTissue = 2;
    static constexpr int kPiler = 1;
    static constexpr int kVacuum = 20;
    static constexpr int kMaxScriptedKinds = 4;

    struct Result {
        std::vector<int> kinds;
        int first_kind = 0;
        // The number of further kinds the draw took.
        int tool_target = 0;
        bool tissue_extra = false;
    };

    // May `kind` join `kinds`: no kind of its class yet, and not tissue as the
    // fourth kind.
    static bool checkToolForGame(const std::vector<int>& kinds, int kind);
    // True when none of the kinds is one that already keeps the mouth busy
    // (2, 6, 7, 9, 10, 20): the run then gets the vacuum as a fifth tool.
    static bool checkToolBonus(const std::vector<int>& kinds);

    // The random draw. challenge: a collection challenge is played, whose
    // kind (-1 for none) comes first; validate: Lib::is_validate.
    static Result draw(bool challenge, int challengeKind, bool validate);
    // The kinds a script named, taken as they are in place of the draw.
    static Result fromList(const std::vector<int>& kinds);

    // Reads a comma-separated list of 1 to 4 distinct kinds of the kinds
    // table. False, with the reason in `error`, for anything else.
    static bool parseKinds(const std::string& text, std::vector<int>& kinds, std::string& error);
};
