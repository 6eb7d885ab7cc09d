/*
 * Registers a callback that reads the treatment scene's progress when the registry calls it, and
 * removes it again by the same name. The callback holds the bare scene pointer, so uninstall must
 * run before the scene is destroyed; TreatmentTeeth does so in onExit.
 */
#include "treatment/TreatmentStateProvider.h"

#include <string>

#include "hostapi/StateRegistry.h"
#include "particles/ProgressTimer.h"
#include "treatment/TreatmentTeeth.h"
#include "treatment/tools/SprayerAndSuction.h"

using namespace engine;

const char* const TreatmentStateProvider::kName = "TreatmentTeeth";

void TreatmentStateProvider::install(const TreatmentTeeth* scene) {
    StateRegistry::registerProvider(kName, [scene](StateRegistry::Fields& f) {
        std::string kinds = "[";
        // The size is 1 while there is just the bracket, so the first kind gets no comma: kinds 2
        // and 5 give [2,5].
        for (int kind : scene->getProblemKinds()) kinds += (kinds.size() > 1 ? "," : "") + std::to_string(kind);
        f.set("TreatmentTeeth::problem_kinds", TraceValue::json(kinds + "]"));
        f.set("TreatmentTeeth::tool_target", scene->getToolTarget());
        f.set("TreatmentTeeth::tools_done", scene->getToolsDone());
        f.set("TreatmentTeeth::game_finished", scene->isGameFinished());
        f.set("TreatmentTeeth::unlock_done", scene->isUnlockDone());
        const SprayerAndSuction* tools = scene->getWaterTools();
        f.set("TreatmentTeeth::water", tools && tools->getWater() ? tools->getWater()->getPercentage() : 0.0f);
    });
}

void TreatmentStateProvider::uninstall() { StateRegistry::unregisterProvider(kName); }
