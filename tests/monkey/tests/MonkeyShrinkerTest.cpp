/*
 * Checks the shrinker without a game: made-up scripts hold one distinct tap per step, and a lambda
 * stands for the failing run by looking for the taps it needs.
 */
#include "MonkeyShrinker.h"

#include <string>

#include <gtest/gtest.h>

using engine::MonkeyShrinker;

namespace {

const char* const kHead = "device width 750 height 1334\nlaunch\n";

std::string stepsScript(int count) {
    std::string text = kHead;
    for (int i = 1; i <= count; ++i) text += "# step " + std::to_string(i) + "\ntap " + std::to_string(i) + " 1\n";
    return text;
}

bool has(const std::string& script, int step) {
    // The tail " 1\n" matters: "tap 1" alone would also be found in "tap 11 1".
    return script.find("tap " + std::to_string(step) + " 1\n") != std::string::npos;
}

}  // namespace

TEST(MonkeyShrinker, KeepsOnlyTheStepsTheFailureNeedsAndTheHead) {
    struct Case { int steps; std::vector<int> needed; };
    // The empty list covers a failure that needs no step at all, where only the head may remain.
    for (const Case& c : {Case{40, {7, 31}}, Case{40, {1}}, Case{9, {9}}, Case{3, {}}, Case{25, {4, 5, 6}}}) {
        MonkeyShrinker shrinker(stepsScript(c.steps));
        EXPECT_EQ(shrinker.stepCount(), static_cast<size_t>(c.steps));
        const std::string shortest = shrinker.shrink(
            [&](const std::string& script) {
                if (script.compare(0, std::string(kHead).size(), kHead) != 0) return false;
                for (int step : c.needed)
                    if (!has(script, step)) return false;
                return true;
            },
            500);
        std::string expected = kHead;
        for (int step : c.needed) expected += "# step " + std::to_string(step) + "\ntap " + std::to_string(step) + " 1\n";
        EXPECT_EQ(shortest, expected) << c.steps << " steps";
    }
}

TEST(MonkeyShrinker, StopsAfterTheTriesItIsGiven) {
    MonkeyShrinker shrinker(stepsScript(64));
    int tries = 0;
    // Nothing is ever accepted, so the script comes back whole. The five tries are both halves of
    // 32 steps, then three of the four quarters.
    const std::string shortest = shrinker.shrink([&](const std::string&) { return ++tries, false; }, 5);
    EXPECT_EQ(tries, 5);
    EXPECT_EQ(shortest, stepsScript(64));
}
