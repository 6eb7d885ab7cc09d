#pragma once

#include "treatment/TreatmentTool.h"

namespace engine {
class ParticleSystemQuad;
}  // namespace engine

class Deflator;

// The deflator (kind 8): one swelling below the centre of the mouth. While
// held it blows (a looping sound and an air particle above its left edge)
// and a poll tests its nozzle: three contacts, each after the previous fade,
// let the swelling down to 150, 100 and out. It cannot rise above 380 (design).
class DeflatorTool : public TreatmentTool {
public:
    static constexpr float kFadeSeconds = 1.0f;
    static constexpr float kTopY = 380;
    static constexpr float kParticleRise = 372;

    using TreatmentTool::TreatmentTool;

    void setUp(bool locked) override;

    void checkContactDeflator();
    void doneForDeflator();

    Deflator* getTarget() const { return target_; }
    engine::ParticleSystemQuad* getParticle() const { return particle_; }
    int getSoundId() const { return sound_id_; }

protected:
    void startWork() override;
    void afterMove() override;
    void endWork() override;
    void stopWork() override;

private:
    // The air particle at its offset from the tool standing at `at`.
    void placeParticle(const engine::Vec2& at);

    Deflator* target_ = nullptr;
    engine::ParticleSystemQuad* particle_ = nullptr;
    engine::Sprite* runner_ = nullptr;
    int sound_id_ = 0;
};
