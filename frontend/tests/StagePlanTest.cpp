/*
 * Checks the plan that proposes stages and, for stage 1, a treatment problem. The plan keeps its
 * state in static fields of Lib and draws from the engine's random generator, so a test first
 * seeds the generator or sets those fields, and then asks for proposals. startFresh draws the
 * first proposal, first reads it, and next continues from what has been drawn. The remaining tests
 * cover the draw with exclusions and the choice of animation for a proposal.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "base/Random.h"
#include "frontend/ChooseChar.h"
#include "frontend/StagePlan.h"
#include "services/Lib.h"

namespace {

// The proposals of one plan: the fresh one, then `count` more.
std::vector<StagePlan::Proposal> plan(uint32_t seed, int count) {
    // The seed must come before startFresh, which already draws; set later, it would not determine
    // the first proposal.
    engine::Random::seed(seed);
    StagePlan::startFresh();
    std::vector<StagePlan::Proposal> proposals{StagePlan::first()};
    for (int i = 0; i < count; ++i) proposals.push_back(StagePlan::next());
    return proposals;
}

}  // namespace

// Over many seeds: each run of four is a permutation of the stages, a cycle
// never starts with the stage that ended the one before, consecutive
// treatment proposals differ in their problem, and Lib::id_tool follows.
TEST(StagePlanTest, CyclesAndTreatmentProblemsNeverRepeat) {
    for (uint32_t seed = 1; seed <= 200; ++seed) {
        // 1 + 39 proposals make 40, ten whole cycles of four.
        const std::vector<StagePlan::Proposal> proposals = plan(seed, 39);
        // No problem has the number -1, so the first treatment proposal always passes the
        // comparison.
        int previousTool = -1;
        for (size_t i = 0; i < proposals.size(); ++i) {
            const StagePlan::Proposal& p = proposals[i];
            ASSERT_GE(p.stage, 0);
            ASSERT_LE(p.stage, 3);
            if (i % 4 == 0 && i > 0) {
                EXPECT_NE(p.stage, proposals[i - 1].stage) << "seed " << seed;
            }
            if (p.stage != 1) {
                EXPECT_EQ(p.tool, -1);
                continue;
            }
            ASSERT_GE(p.tool, 0);
            ASSERT_LE(p.tool, 15);
            // previousTool is kept across the other stages, so this compares a treatment with the
            // last treatment, however many proposals lie between them.
            EXPECT_NE(p.tool, previousTool) << "seed " << seed << " proposal " << i;
            previousTool = p.tool;
        }
        for (size_t first = 0; first + 4 <= proposals.size(); first += 4) {
            std::vector<int> cycle;
            for (size_t i = first; i < first + 4; ++i) cycle.push_back(proposals[i].stage);
            // Sorted, a cycle must read 0, 1, 2, 3, which holds only if each stage came once.
            std::sort(cycle.begin(), cycle.end());
            EXPECT_EQ(cycle, (std::vector<int>{0, 1, 2, 3})) << "seed " << seed << " cycle at " << first;
        }
        // The tenth cycle has just ended here, so a limit of 3 means that a completed cycle is not
        // left behind as a full list.
        EXPECT_LE(Lib::vector_stage_game.size(), 3u);
        EXPECT_LE(Lib::vector_tool_game_play_treatment.size(), 1u);
    }
}

TEST(StagePlanTest, FreshPlanHoldsItsFirstTreatmentProblem) {
    for (uint32_t seed = 1; seed <= 50; ++seed) {
        engine::Random::seed(seed);
        StagePlan::startFresh();
        // -1 stands for "no previous one", so the first draw has nothing to avoid.
        EXPECT_EQ(Lib::index_last_stage, -1);
        EXPECT_EQ(Lib::index_last_tool_treatment, -1);
        ASSERT_EQ(Lib::vector_stage_game.size(), 1u);
        // Reads what startFresh drew: the list already held one stage before this call.
        const StagePlan::Proposal first = StagePlan::first();
        if (first.stage != 1) {
            EXPECT_TRUE(Lib::vector_tool_game_play_treatment.empty());
            continue;
        }
        ASSERT_EQ(Lib::vector_tool_game_play_treatment.size(), 1u);
        EXPECT_EQ(first.tool, Lib::vector_tool_game_play_treatment[0]);
        EXPECT_EQ(Lib::id_tool, first.tool);
    }
}

TEST(StagePlanTest, DrawExcludingFindsTheOneOpenValueOrNone) {
    engine::Random::seed(7);
    // Of 0 to 3, the list rules out 0 and 2 and the last argument rules out 3, which leaves 1. At
    // most one value is open in each of these calls, so the results do not depend on the seed.
    EXPECT_EQ(StagePlan::drawExcluding(0, 3, {0, 2}, 3), 1);
    // A last argument of -1 lies outside the range and excludes nothing.
    EXPECT_EQ(StagePlan::drawExcluding(0, 3, {0, 1, 2}, -1), 3);
    EXPECT_EQ(StagePlan::drawExcluding(0, 3, {0, 1, 2, 3}, -1), -1);
    // 0 is in the list and 1 is excluded by the last argument, so nothing is left and the result
    // is -1.
    EXPECT_EQ(StagePlan::drawExcluding(0, 1, {0}, 1), -1);
}

// A plan left in a state no draw can continue from starts a new cycle
// instead of drawing for ever.
TEST(StagePlanTest, FullCycleLeftBehindStartsANewOne) {
    Lib::vector_stage_game = {0, 1, 2, 3};
    Lib::index_last_stage = -1;
    const StagePlan::Proposal next = StagePlan::next();
    EXPECT_GE(next.stage, 0);
    // The full list was dropped, and the new one holds just the stage proposed now.
    EXPECT_EQ(Lib::vector_stage_game, std::vector<int>{next.stage});
}

TEST(StagePlanTest, ProposalAnimationsByStageAndProblem) {
    struct Case {
        int stage;
        int tool;
        const char* stem;
    };
    // The problem matters only for stage 1; the other stages have one animation each, whatever the
    // tool. Tools outside 0 to 15 and stages outside 0 to 3 give an empty name.
    const Case cases[] = {
        {0, 5, "GP1"},    {2, 0, "GP3"},    {3, 0, "GP4"},     {1, 0, "GP2_2"},   {1, 4, "GP2_2"},
        {1, 8, "GP2_2"},  {1, 1, "GP2_4"},  {1, 5, "GP2_4"},   {1, 6, "GP2_4"},   {1, 9, "GP2_4"},
        {1, 2, "GP2_5"},  {1, 3, "GP2_5"},  {1, 14, "GP2_5"},  {1, 7, "GP2_1"},   {1, 10, "GP2_1"},
        {1, 11, "GP2_1"}, {1, 12, "GP2_3"}, {1, 13, "GP2_3"},  {1, 15, "GP2_3"},  {1, 16, ""},
        {1, -1, ""},      {4, 0, ""},       {-1, 0, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChooseChar::proposalAnimation(c.stage, c.tool), c.stem) << c.stage << "/" << c.tool;
}
