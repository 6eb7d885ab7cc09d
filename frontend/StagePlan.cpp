/*
 * Plans the stages and treatment problems that are proposed, with all progress held in static Lib
 * fields. first() reads the front of the stage list, filling the list when it is empty, and does
 * not draw again while it has an entry. next() draws a stage, adds a tool when that stage is 1,
 * then records the stage. A full list is emptied and its last entry kept aside, so that the next
 * draw can avoid it.
 */
#include "frontend/StagePlan.h"

#include "base/Log.h"
#include "services/Lib.h"

using namespace engine;

void StagePlan::startFresh() {
    Lib::index_last_stage = -1;
    Lib::vector_stage_game.clear();
    Lib::vector_tool_game_play_treatment.clear();
    Lib::index_last_tool_treatment = -1;
    const int stage = Lib::randomValueBetween(0, kLastStage);
    if (stage == kTreatment) Lib::vector_tool_game_play_treatment.push_back(Lib::randomValueBetween(0, kLastTool));
    Lib::vector_stage_game.push_back(stage);
}

StagePlan::Proposal StagePlan::first() {
    if (Lib::vector_stage_game.empty()) startFresh();
    Proposal proposal{Lib::vector_stage_game.front(), -1};
    if (proposal.stage == kTreatment) {
        if (Lib::vector_tool_game_play_treatment.empty())
            Lib::vector_tool_game_play_treatment.push_back(Lib::randomValueBetween(0, kLastTool));
        proposal.tool = Lib::vector_tool_game_play_treatment.front();
        Lib::id_tool = proposal.tool;
    }
    return proposal;
}

int StagePlan::drawExcluding(int low, int high, const std::vector<int>& used, int last) {
    bool open = false;
    // Looks for one free value before drawing, because the loop below would never end without one.
    // With used {2, 0} and last -1, 1 and 3 are free.
    for (int value = low; value <= high && !open; ++value) open = value != last && !Lib::checkInArray(used, value);
    if (!open) return -1;
    int value = 0;
    do {
        value = Lib::randomValueBetween(low, high);
    } while (value == last || Lib::checkInArray(used, value));
    return value;
}

int StagePlan::nextStage() {
    int stage = drawExcluding(0, kLastStage, Lib::vector_stage_game, Lib::index_last_stage);
    if (stage < 0) {
        log("StagePlan: no stage left in the cycle; starting a new one");
        Lib::vector_stage_game.clear();
        Lib::index_last_stage = -1;
        stage = drawExcluding(0, kLastStage, Lib::vector_stage_game, Lib::index_last_stage);
    }
    // The previous cycle's last stage blocks only the first draw of a new cycle. After {2, 0, 3,
    // 1}, 1 is barred once; from then on the list itself bars repeats.
    Lib::index_last_stage = -1;
    return stage;
}

int StagePlan::nextTool() {
    int tool = drawExcluding(0, kLastTool, Lib::vector_tool_game_play_treatment, Lib::index_last_tool_treatment);
    if (tool < 0) {
        log("StagePlan: no treatment problem left; starting a new pair");
        Lib::vector_tool_game_play_treatment.clear();
        Lib::index_last_tool_treatment = -1;
        tool = drawExcluding(0, kLastTool, Lib::vector_tool_game_play_treatment, Lib::index_last_tool_treatment);
    }
    Lib::id_tool = tool;
    Lib::index_last_tool_treatment = -1;
    std::vector<int>& tools = Lib::vector_tool_game_play_treatment;
    tools.push_back(tool);
    // Drawing 5 and then 9 fills the pair: 9 is remembered and the list emptied, so the next tool
    // may be 5 but not 9.
    if (tools.size() >= kToolPairLength) {
        Lib::index_last_tool_treatment = tools.back();
        tools.clear();
    }
    return tool;
}

StagePlan::Proposal StagePlan::next() {
    Proposal proposal{nextStage(), -1};
    if (proposal.stage == kTreatment) proposal.tool = nextTool();
    std::vector<int>& stages = Lib::vector_stage_game;
    stages.push_back(proposal.stage);
    if (stages.size() >= kCycleLength) {
        Lib::index_last_stage = stages.back();
        stages.clear();
    }
    return proposal;
}
