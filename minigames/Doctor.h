#pragma once

#include <string>

#include "base/Size.h"
#include "core/scene/Layer.h"

namespace engine {
class Node;
class SkeletonAnimation;
class Sprite;
}  // namespace engine

// The claw game's crane: a doctor holding a rope with a claw. The rope swings
// while idle, grows along its frozen angle on a throw and shrinks back on a
// pull; a caught virus rides up on the claw and its arrival at the rest length
// is announced with the custom event "pullcomplete". The game decides when to
// throw and when to pull.
class Doctor : public engine::Layer {
public:
    static constexpr const char* kPullComplete = "pullcomplete";
    static constexpr const char* kClawBodyName = "_MOC";
    static constexpr int kClawBodyMask = 10;
    static constexpr float kClawRadius = 35;
    static constexpr int kFirstRopeHeight = 140;
    static constexpr int kGrowStep = 10;
    static constexpr int kShrinkStep = 5;

    static Doctor* create();

    bool init() override;
    std::string getClassName() const override { return "Doctor"; }

    // Rope back to angle 0, then the swing for ever; the doctor idles, the
    // crane stops and a carried virus goes.
    void runShakeClaw();
    // Freezes the swing at its current angle.
    void stopShakeActions();
    bool isRopeChanging() const { return is_rope_changing_; }
    int getRopeHeight() const { return rope_height_; }
    // The rope grows 10 every 0.02 s with a new claw body in the world.
    void runRopeThrow();
    // The claw body leaves the world and the rope shrinks 5 every 0.02 s.
    void runRopePull();
    // Hangs a caught virus with that skin on the claw.
    void addVirut(const std::string& name);
    // The claw needs no closing picture; kept as the game's catch step.
    void runClawClose() {}
    void doctorSad();
    void doctorSmile();

    void addRopeHeight(float dt);
    void reduceRopeHeight(float dt);

    engine::Node* getRope() const { return rope_; }
    engine::Node* getClawAxis() const { return claw_axis_; }
    engine::SkeletonAnimation* getDoctorSkeleton() const { return doctor_; }
    engine::Sprite* getCarriedVirus() const { return carried_virus_; }

protected:
    Doctor() = default;
    ~Doctor() override;

private:
    void loadRope();
    void loadDoctor();
    void playDoctor(const char* animation);
    void restartCrane();
    void stopCrane();
    void dropCarriedVirus();
    void sizeRope();

    engine::Node* claw_axis_ = nullptr;
    engine::Node* rope_ = nullptr;
    int crane_sound_id_ = -1;
    engine::Size visible_size_;
    engine::SkeletonAnimation* doctor_ = nullptr;
    engine::Node* hook_left_ = nullptr;
    engine::Node* hook_right_ = nullptr;
    bool is_rope_changing_ = false;
    int rope_height_ = kFirstRopeHeight;
    float fit_scale_ = 1;
    engine::Sprite* carried_virus_ = nullptr;
};
