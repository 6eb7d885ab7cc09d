#pragma once

class TreatmentTeeth;

// Hands the running treatment scene's progress to the host's state dump:
// "TreatmentTeeth::problem_kinds", "::tool_target", "::tools_done",
// "::game_finished", "::unlock_done" and "::water" (the mouth's water in
// percent). Installed while the scene is on stage.
class TreatmentStateProvider {
public:
    static const char* const kName;

    static void install(const TreatmentTeeth* scene);
    static void uninstall();
};
