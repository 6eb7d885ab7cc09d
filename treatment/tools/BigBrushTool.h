#pragma once

#include "base/RefVector.h"
#include "pieces/TeethDirty.h"
#include "stage/ContactSound.h"
#include "treatment/TreatmentTool.h"

namespace engine {
class ParticleSystemQuad;
}  // namespace engine

// The big brush (kind 13): three or four tartar patches on distinct candidate
// teeth, just above their tooth. Each touch of the tip is a scrub: three
// scrubs, at least a second apart, fade a patch away. Bubbles foam at the tip
// over any patch, and a scrub sound is re-triggered at most once a second.
class BigBrushTool : public TreatmentTool {
public:
    static constexpr float kFadeSeconds = 0.5f;
    static constexpr float kRearmSeconds = 1.0f;

    using TreatmentTool::TreatmentTool;

    void setUp(bool locked) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;

    void checkContactBigBrush();
    // The tip over any patch, clean ones too.
    bool checkShowParticleBubble() const;
    // The tip over a patch not yet clean.
    bool checkContactBigBrushForSound() const;
    void setSoundBigBrush();
    void checkBigBrushDone();
    bool isCheckDoneBigBrush() const;

    const engine::RefVector<TeethDirty>& getPatches() const { return patches_; }
    engine::ParticleSystemQuad* getBubble() const { return bubble_; }
    int getEffectId() const { return sound_.getEffectId(); }

protected:
    void stopWork() override;
    void endWork() override;

private:
    void addPatches();
    void scrub(int index);

    engine::RefVector<TeethDirty> patches_;
    engine::ParticleSystemQuad* bubble_ = nullptr;
    engine::Sprite* runner_ = nullptr;
    ContactSound sound_;
};
