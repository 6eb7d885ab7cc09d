#pragma once

#include <string>

#include "base/RefVector.h"
#include "treatment/TreatmentTool.h"

namespace engine {
class ParticleSystemQuad;
}  // namespace engine

#include "pieces/DryTeeth.h"

// The dryer (kind 9): one wet tooth, from the boy or the girl pictures by the
// patient's name. While held it blows (a looping sound at 0.8 and an air
// particle) and a poll tests its nozzle: four contacts, each after the
// previous fade, take the tooth to 200, 150, 100 (0.5 s each) and out (1 s).
class DryerTool : public TreatmentTool {
public:
    static constexpr float kStepSeconds = 0.5f;
    static constexpr float kLastSeconds = 1.0f;
    static constexpr float kLift = 130;  // design pixels above the finger
    static const char* const kSound;

    // The wet tooth of slot r (0..3) with the further draw k where the slot
    // has one: its picture, and either at its candidate tooth or at a fixed
    // offset (design pixels) from the mouth.
    struct WetTooth {
        std::string picture;
        bool at_tooth;
        engine::Vec2 offset;
    };
    static bool isBoy(const std::string& character);
    // The range of the further draw of a slot; false when it has none.
    static bool variantRange(bool boy, int slot, int& low, int& high);
    static WetTooth wetToothFor(bool boy, int slot, int variant);

    using TreatmentTool::TreatmentTool;

    void setUp(bool locked) override;

    void checkContactDryer();
    void checkDryerDone();
    bool isCheckDryerDone() const;

    const engine::RefVector<DryTeeth>& getWetTeeth() const { return teeth_; }
    engine::ParticleSystemQuad* getParticle() const { return particle_; }

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;

protected:
    void startWork() override;
    void afterMove() override;
    void endWork() override;
    void stopWork() override;

private:
    void addWetTooth();

    engine::ParticleSystemQuad* particle_ = nullptr;
    engine::Sprite* runner_ = nullptr;
    int effect_id_ = 0;
    engine::RefVector<DryTeeth> teeth_;
};
