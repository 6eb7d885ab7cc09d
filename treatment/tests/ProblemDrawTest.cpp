/*
 * Runs the draw of problem kinds over thousands of seeds and holds the results against one shared
 * set of rules, since a single draw could keep them by luck. The seeded loops set the global
 * generator just before drawing, so a draw can be repeated from its seed alone. The last tests
 * give fixed input to the predicates of the draw and to the parser of scripted kinds.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "base/Random.h"
#include "treatment/ProblemDraw.h"

using engine::Random;

namespace {

bool has(const std::vector<int>& kinds, int kind) { return std::find(kinds.begin(), kinds.end(), kind) != kinds.end(); }

// The rules every drawn run keeps: one kind per class, four kinds or three
// with tissue, tissue never fourth, the target of further draws.
void expectDrawRules(const ProblemDraw::Result& run, uint32_t seed) {
    std::set<int> classes;
    for (int kind : run.kinds) {
        // The class is the remainder by 4: 5 and 13 are both class 1, and 20 shares class 0 with
        // 12. The insert reports false for a class already taken.
        EXPECT_TRUE(classes.insert(kind % 4).second) << "seed " << seed << ": two kinds of class " << kind % 4;
        EXPECT_TRUE((kind >= 0 && kind <= 15) || kind == 20) << "seed " << seed;
    }
    const bool tissue = has(run.kinds, 2);
    // Three kinds with tissue also prove that it is never fourth, as there is no fourth place
    // then.
    EXPECT_EQ(run.kinds.size(), tissue ? 3u : 4u) << "seed " << seed;
    EXPECT_EQ(run.first_kind, run.kinds.front());
    EXPECT_EQ(run.tool_target, run.first_kind == 2 ? 2 : 3);
    EXPECT_EQ(run.tissue_extra, tissue && run.first_kind != 2) << "seed " << seed;
}

}  // namespace

TEST(ProblemDrawTest, EveryRandomDrawKeepsTheClassAndTissueRules) {
    // Both flags must end true, or the seeds would not have reached one of the tissue cases.
    bool sawTissueFirst = false;
    bool sawTissueLater = false;
    for (uint32_t seed = 1; seed <= 3000; ++seed) {
        Random::seed(seed);
        const ProblemDraw::Result run = ProblemDraw::draw(false, -1, true);
        expectDrawRules(run, seed);
        sawTissueFirst |= run.first_kind == 2;
        sawTissueLater |= run.tissue_extra;
        if (run.first_kind == 2) {
            for (int kind : {6, 10, 14}) EXPECT_FALSE(has(run.kinds, kind)) << "seed " << seed;
        }
    }
    EXPECT_TRUE(sawTissueFirst);
    EXPECT_TRUE(sawTissueLater);
}

TEST(ProblemDrawTest, WithoutValidationThePilerIsNeverAFurtherKind) {
    for (uint32_t seed = 1; seed <= 2000; ++seed) {
        Random::seed(seed);
        const ProblemDraw::Result run = ProblemDraw::draw(false, -1, false);
        expectDrawRules(run, seed);
        // The search starts at the second kind, so 1 may still come first.
        EXPECT_FALSE(std::find(run.kinds.begin() + 1, run.kinds.end(), 1) != run.kinds.end()) << "seed " << seed;
    }
}

TEST(ProblemDrawTest, AChallengeGivesTheFirstKindAndItsClassIsTaken) {
    for (uint32_t seed = 1; seed <= 500; ++seed) {
        Random::seed(seed);
        const ProblemDraw::Result vacuum = ProblemDraw::draw(true, 20, true);
        EXPECT_EQ(vacuum.kinds.front(), 20);
        expectDrawRules(vacuum, seed);
        // 20 % 4 is 0, so the other kinds of class 0 are barred.
        for (int kind : {0, 4, 8, 12}) EXPECT_FALSE(has(vacuum.kinds, kind));
        const ProblemDraw::Result tissue = ProblemDraw::draw(true, 2, true);
        EXPECT_EQ(tissue.kinds.front(), 2);
        EXPECT_EQ(tissue.kinds.size(), 3u);
    }
    // A challenge without a problem kind draws the first one too.
    std::set<int> firsts;
    for (uint32_t seed = 1; seed <= 300; ++seed) {
        Random::seed(seed);
        firsts.insert(ProblemDraw::draw(true, -1, true).first_kind);
    }
    // The count is exact, so a first kind that is lost and one that is added both fail here.
    EXPECT_EQ(firsts.size(), 16u);
}

TEST(ProblemDrawTest, ThePredicatesOfTheDraw) {
    EXPECT_TRUE(ProblemDraw::checkToolForGame({}, 2));
    EXPECT_FALSE(ProblemDraw::checkToolForGame({3}, 15));
    EXPECT_FALSE(ProblemDraw::checkToolForGame({4}, 8));
    EXPECT_TRUE(ProblemDraw::checkToolForGame({0, 1}, 2));
    // Tissue is accepted after two kinds but refused after three, where it would be fourth.
    EXPECT_FALSE(ProblemDraw::checkToolForGame({0, 1, 3}, 2));
    EXPECT_FALSE(ProblemDraw::checkToolForGame({20}, 12));

    EXPECT_TRUE(ProblemDraw::checkToolBonus({}));
    EXPECT_TRUE(ProblemDraw::checkToolBonus({0, 1, 3, 4}));
    // Kind 0 passes in the list above, so each refusal comes from the second kind.
    for (int busy : {2, 6, 7, 9, 10, 20}) EXPECT_FALSE(ProblemDraw::checkToolBonus({0, busy})) << busy;
}

TEST(ProblemDrawTest, ScriptedKindsAreDistinctKindsOfTheTable) {
    struct Case {
        const char* text;
        std::vector<int> kinds;  // empty: refused
    };
    const Case cases[] = {
        {"5,15,2", {5, 15, 2}}, {"20", {20}},        {" 3 , 7 ", {3, 7}}, {"0,1,2,3", {0, 1, 2, 3}},
        {"5,,2", {}},           {"16", {}},          {"5,5", {}},         {"a", {}},
        {"-1", {}},             {"0,1,2,3,4", {}},   {"3,", {}},          {"100", {}},
    };
    for (const Case& c : cases) {
        // The 99 shows that a refused text empties the list instead of leaving old values in it.
        std::vector<int> kinds{99};
        std::string error;
        const bool ok = ProblemDraw::parseKinds(c.text, kinds, error);
        EXPECT_EQ(ok, !c.kinds.empty()) << c.text;
        EXPECT_EQ(kinds, c.kinds) << c.text;
        EXPECT_EQ(error.empty(), ok) << c.text;
    }
    const ProblemDraw::Result run = ProblemDraw::fromList({5, 15, 2});
    EXPECT_EQ(run.first_kind, 5);
    EXPECT_TRUE(run.tissue_extra);
}
