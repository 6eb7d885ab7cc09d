#pragma once

#include "base/RefVector.h"
#include "treatment/TreatmentTool.h"

#include "pieces/SawDirty.h"

// The saw (kind 14): three or four lumps worn away by the blade, which spins
// the same way for as long as the saw is held. A poll tests the blade while
// held: three contacts, each after the previous 1 s fade, take a lump to 150,
// 100 and out. A looping sound plays while held.
class SawTool : public TreatmentTool {
public:
    static constexpr float kFadeSeconds = 1.0f;
    static constexpr float kHalfTurnSeconds = 0.1f;
    static const char* const kSound;

    using TreatmentTool::TreatmentTool;

    void setUp(bool locked) override;

    void checkContactSaw();
    void checkDoneSaw();
    bool isCheckDoneSaw() const;

    engine::Sprite* getBlade() const { return blade_; }
    const engine::RefVector<SawDirty>& getLumps() const { return lumps_; }
    // The blade's rectangle in world coordinates; its spin leaves it alone.
    engine::Rect bladeRect() const;

protected:
    void startWork() override;
    void endWork() override;
    void stopWork() override;

private:
    void addLumps();
    void stopBlade();

    engine::Sprite* blade_ = nullptr;
    engine::Sprite* runner_ = nullptr;
    int sound_id_ = 0;
    engine::RefVector<SawDirty> lumps_;
};
