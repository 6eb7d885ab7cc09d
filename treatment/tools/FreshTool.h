#pragma once

#include <string>

#include "pieces/Smell.h"
#include "treatment/TreatmentTool.h"

namespace engine {
class ParticleSystemQuad;
}  // namespace engine

// The breath freshener (kind 12): two blinking smell clouds over the mouth.
// The first touch on the spray opens the flavour picker and never moves the
// spray; from its release on the spray is dragged, sprays while held, and a
// poll cleans the cloud in four passes while the nozzle is over it.
class FreshTool : public TreatmentTool {
public:
    static constexpr float kBlinkSeconds = 0.2f;
    static constexpr float kFadeSeconds = 1.0f;
    static constexpr float kParticleRise = 86;  // design pixels
    static const char* const kSound;

    using TreatmentTool::TreatmentTool;

    void setUp(bool locked) override;

    void checkContactFresh();
    void doneForFresh();
    // The flavour chosen in the picker: the spray's picture and the run's
    // record.
    void chooseFlavour(const std::string& name);

    bool isPicked() const { return picked_; }
    Smell* getSmell1() const { return smell_1_; }
    Smell* getSmell2() const { return smell_2_; }
    engine::ParticleSystemQuad* getParticle() const { return particle_; }

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

protected:
    void stopWork() override;

private:
    void placeParticle(const engine::Vec2& at);

    Smell* smell_1_ = nullptr;
    Smell* smell_2_ = nullptr;
    engine::ParticleSystemQuad* particle_ = nullptr;
    engine::Sprite* runner_ = nullptr;
    int effect_id_ = 0;
    bool picked_ = false;
};
