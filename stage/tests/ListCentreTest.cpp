/*
 * Checks the wrap-around of the list arrows and how putFirst reorders a list.
 */
#include "stage/ListCentre.h"

#include <gtest/gtest.h>

#include "stage/StageShuffle.h"

namespace {

TEST(ListCentreTest, ArrowsWrapWithinOneToCountMinusTwo) {
    struct Step {
        int count, index, previous, next;
    };
    // With 10 entries the arrows run over 1 to 8: next of 8 is 1, previous of 1 is 8. Index 0 lies
    // outside that range and still leads to 8 or 1.
    const Step steps[] = {
        {10, 1, 8, 2}, {10, 8, 7, 1}, {10, 5, 4, 6}, {11, 9, 8, 1}, {11, 1, 9, 2}, {10, 0, 8, 1},
    };
    for (const Step& step : steps) {
        EXPECT_EQ(ListCentre::previous(step.index, step.count), step.previous) << step.count << "/" << step.index;
        EXPECT_EQ(ListCentre::next(step.index, step.count), step.next) << step.count << "/" << step.index;
    }
}

TEST(StageShuffleTest, PutFirstMovesOrInsertsTheTarget) {
    std::vector<std::string> names = {"a", "b", "c"};
    StageShuffle::putFirst(names, "c");
    EXPECT_EQ(names, (std::vector<std::string>{"c", "a", "b"}));
    StageShuffle::putFirst(names, "z");
    EXPECT_EQ(names, (std::vector<std::string>{"z", "c", "a", "b"}));
}

}  // namespace
