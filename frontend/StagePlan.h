#pragma once

#include <cstddef>
#include <vector>

// The order in which character selection proposes stages, kept in Lib so it
// survives the screen: within each cycle of four proposals every stage 0..3
// comes once, a cycle never starts with the stage that ended the previous
// one, and a treatment proposal never repeats the treatment problem of the
// treatment proposal before it.
class StagePlan {
public:
    static constexpr int kLastStage = 3;
    static constexpr int kLastTool = 15;
    static constexpr int kTreatment = 1;
    static constexpr std::size_t kCycleLength = 4;
    static constexpr std::size_t kToolPairLength = 2;

    struct Proposal {
        int stage;
        // The treatment problem proposed with stage 1; -1 with the others.
        int tool;
    };

    // Forgets the plan and draws its first stage (and tool).
    static void startFresh();
    // The first proposal of a fresh plan; also sets Lib::id_tool for stage 1.
    static Proposal first();
    // Draws and records the next proposal; sets Lib::id_tool for stage 1.
    static Proposal next();

    // A value of low..high that is neither in `used` nor `last`, drawn by
    // repeating Lib::randomValueBetween; -1 when every value is taken.
    static int drawExcluding(int low, int high, const std::vector<int>& used, int last);

private:
    static int nextStage();
    static int nextTool();
};
