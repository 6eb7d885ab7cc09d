#pragma once

#include "base/RefVector.h"
#include "treatment/TreatmentTool.h"

#include "pieces/DentalDrillHole.h"
#include "stage/ContactSound.h"

// The dental drill (kind 7), one of two per run: three or four holes on
// distinct teeth. A spin poll (every 0.1 s) makes the drill whirr while its
// tip is over an unfinished hole; a clean poll (every tick, only while held)
// counts contacts: the first fades a hole to 100, the second, once that fade
// is over, fades it out.
class DentalDrillTool : public TreatmentTool {
public:
    static constexpr float kSpinSeconds = 0.1f;
    static constexpr float kFadeSeconds = 1.0f;
    static constexpr float kSoundRearmSeconds = 1.0f;
    static const char* const kStarName;
    static const char* const kSound;

    // `first`: the kind is the run's first, where a challenge names its drill.
    DentalDrillTool(ToolHost* host, bool first);

    void setUp(bool locked) override;

    void setRotationForDentalDrill();
    bool checkContactWithDrillHole() const;
    void checkContactDrillHole();
    void checkDentalDrillDone();
    bool isCheckDentalDrillDone() const;

    bool isDrill1() const { return drill_1_; }
    const engine::RefVector<DentalDrillHole>& getHoles() const { return holes_; }
    engine::Sprite* getCountersink1() const { return countersink_1_; }
    engine::Sprite* getCountersink2() const { return countersink_2_; }
    engine::Sprite* getRunner() const { return runner_; }
    bool isSoundOn() const { return sound_.isOn(); }
    int getEffectId() const { return sound_.getEffectId(); }

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;

protected:
    void endWork() override;
    void stopWork() override;

private:
    void addHoles();
    void straighten();

    bool drill_1_;
    engine::Sprite* countersink_1_ = nullptr;
    engine::Sprite* countersink_2_ = nullptr;
    engine::Sprite* runner_ = nullptr;
    ContactSound sound_;
    engine::RefVector<DentalDrillHole> holes_;
};
