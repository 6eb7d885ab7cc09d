/*
 * Animates a crane whose rope swings, grows when thrown and shrinks when pulled, while the doctor
 * figure and the crane sound follow along. Throw and pull each cancel the other's scheduled step,
 * so one of them at a time changes rope_height_. addVirut hangs a virus on the claw, and the end
 * of a pull reports it, drops it and starts the swing again. The throw does not halt the swing
 * itself; that is left to stopShakeActions.
 */
#include "minigames/Doctor.h"

#include <new>

#include "base/Create.h"
#include "base/Log.h"
#include "core/actions/RepeatForever.h"
#include "core/actions/RotateBy.h"
#include "core/actions/Sequence.h"
#include "core/director/Director.h"
#include "core/events/EventDispatcher.h"
#include "core/scene/Sprite.h"
#include "csb/CSLoader.h"
#include "minigames/AudioManager.h"
#include "minigames/FitScale.h"
#include "physics/PhysicsBody.h"
#include "physics/PhysicsMaterial.h"
#include "services/AudioManager2.h"
#include "services/Lib.h"
#include "spine/SkeletonAnimation.h"

using namespace engine;

namespace {

const char* const kRopeFile = "res/CSB/CatchVirut/Rope.csb";
const char* const kDoctorJson = "CatchVirus/doctor/doctor.json";
const char* const kDoctorAtlas = "CatchVirus/doctor/doctor.atlas";
const char* const kVirusJson = "CatchVirus/virus/virus_anim.json";
const char* const kVirusAtlas = "CatchVirus/virus/virus_anim.atlas";
const char* const kCarrierPicture = "CatchVirus/time_icon2.png";
const char* const kCraneSound = "Sound/Crane.mp3";
const char* const kGrowKey = "addRopeHeight";
const char* const kShrinkKey = "reduceRopeHeight";
const char* const kPullPayload = "1";

const float kStepSeconds = 0.02f;
const float kRopeWidth = 5;
const float kRopeGlobalZ = 100;
const float kSwingDegrees = 70;
const float kSwingQuarterSeconds = 1.2f;
const float kVirusScale = 1.1f;
const Vec2 kVirusInHolder(43, 43);
const Vec2 kCarrierOnClaw(15, 25);
const int kVirusTag = 0;

}  // namespace

Doctor* Doctor::create() {
    return finishCreate(new (std::nothrow) Doctor(), [](Doctor* doctor) { return doctor->init(); });
}

Doctor::~Doctor() = default;

bool Doctor::init() {
    if (!Layer::init()) return false;
    is_rope_changing_ = false;
    rope_height_ = kFirstRopeHeight;
    carried_virus_ = nullptr;
    visible_size_ = Director::getInstance()->getVisibleSize();
    fit_scale_ = minigames::fitScale(visible_size_);
    loadRope();
    loadDoctor();
    return true;
}

void Doctor::loadRope() {
    Node* file = CSLoader::createNode(kRopeFile);
    if (!file) {
        log("Doctor: %s did not load; the crane has no rope", kRopeFile);
        file = Node::create();
    }
    file->setScale(fit_scale_);
    file->setPosition(Vec2::ZERO);
    addChild(file, 2);
    // Above every node of the scene left at the default global order.
    file->setGlobalZOrder(kRopeGlobalZ);
    rope_ = file->findChildByNameRecursive("rope");
    claw_axis_ = file->findChildByNameRecursive("clawAxis");
    // Later methods use both nodes without null checks, so a missing one is replaced by an empty
    // node. The rope comes first because the claw axis may have to be attached to it.
    if (!rope_ || !claw_axis_) {
        log("Doctor: %s lacks rope or clawAxis", kRopeFile);
        if (!rope_) {
            rope_ = Node::create();
            file->addChild(rope_);
        }
        if (!claw_axis_) {
            claw_axis_ = Node::create();
            rope_->addChild(claw_axis_);
        }
    }
    hook_left_ = rope_->getChildByName("hook1_1");
    hook_right_ = rope_->getChildByName("hook1_1_0");
    // A negative local order draws the hooks behind the rope, their parent.
    if (hook_left_) hook_left_->setLocalZOrder(-1);
    if (hook_right_) hook_right_->setLocalZOrder(-1);
}

void Doctor::loadDoctor() {
    doctor_ = SkeletonAnimation::createWithJsonFile(kDoctorJson, kDoctorAtlas, fit_scale_);
    // The figure is optional: playDoctor returns early without it, and the crane still works.
    if (!doctor_) {
        log("Doctor: %s did not load", kDoctorJson);
        return;
    }
    doctor_->setSkin("default");
    doctor_->setPosition(20 * fit_scale_, -50 * fit_scale_);
    doctor_->setAnimation(0, "idle", true);
    addChild(doctor_, -1);
}

void Doctor::playDoctor(const char* animation) {
    if (!doctor_) return;
    doctor_->clearTracks();
    doctor_->setAnimation(0, animation, true);
}

void Doctor::stopCrane() { AudioManager2::getInstance()->stopEffect(crane_sound_id_); }

void Doctor::restartCrane() {
    // Cutting off the previous sound keeps those of a throw and a following pull from overlapping.
    stopCrane();
    if (Lib::enable_sound) crane_sound_id_ = AudioManager2::getInstance()->playEffect(kCraneSound, false, 1.0f);
}

void Doctor::dropCarriedVirus() {
    if (!carried_virus_) return;
    carried_virus_->removeFromParent();
    // Null is how reduceRopeHeight knows that the claw is empty.
    carried_virus_ = nullptr;
}

void Doctor::sizeRope() { rope_->setContentSize(Size(kRopeWidth, static_cast<float>(rope_height_))); }

void Doctor::runShakeClaw() {
    rope_->stopAllActions();
    // The swing is built from relative turns, so it must begin at 0: it goes to -70, over to 70
    // and back to 0 in 1.2 + 2.4 + 1.2 = 4.8 seconds. Another starting angle would shift the whole
    // swing.
    rope_->setRotation(0);
    rope_->runAction(RepeatForever::create(Sequence::create(
        RotateBy::create(kSwingQuarterSeconds, -kSwingDegrees), RotateBy::create(2 * kSwingQuarterSeconds, 2 * kSwingDegrees),
        RotateBy::create(kSwingQuarterSeconds, -kSwingDegrees))));
    playDoctor("idle");
    stopCrane();
    dropCarriedVirus();
}

void Doctor::stopShakeActions() { rope_->stopAllActions(); }

void Doctor::runRopeThrow() {
    is_rope_changing_ = true;
    // An unfinished pull would otherwise go on shortening the rope while the throw lengthens it.
    unschedule(kShrinkKey);
    schedule([this](float dt) { addRopeHeight(dt); }, kStepSeconds, kGrowKey);
    restartCrane();
    playDoctor("wheel");
    // Each throw gets a new body, since the pull takes the old one out of the physics world.
    PhysicsBody* claw = PhysicsBody::createCircle(kClawRadius, PhysicsMaterial());
    claw->setCategoryBitmask(kClawBodyMask);
    claw->setCollisionBitmask(kClawBodyMask);
    claw->setContactTestBitmask(kClawBodyMask);
    claw->setName(kClawBodyName);
    PhysicsBody::setOnNode(claw_axis_, nullptr);
    PhysicsBody::setOnNode(claw_axis_, claw);
}

void Doctor::addRopeHeight(float) {
    // The elapsed time is ignored, so the speed follows from the step and its interval: at 0.02
    // seconds, up to 50 steps a second.
    rope_height_ += kGrowStep;
    sizeRope();
}

void Doctor::runRopePull() {
    restartCrane();
    // Without a body the claw makes no further contacts on its way back.
    if (PhysicsBody* claw = PhysicsBody::getFromNode(claw_axis_)) claw->removeFromWorld();
    unschedule(kGrowKey);
    is_rope_changing_ = true;
    // A repeated call during a pull leaves the running step as it is.
    if (!isScheduled(kShrinkKey)) schedule([this](float dt) { reduceRopeHeight(dt); }, kStepSeconds, kShrinkKey);
}

void Doctor::reduceRopeHeight(float) {
    rope_height_ -= kShrinkStep;
    // A step can pass the rest height. With a rest height of 100 and a step of 5, a rope of 103
    // would drop to 98 and is set back to 100.
    if (rope_height_ <= AudioManager::heighRope) {
        unschedule(kShrinkKey);
        rope_height_ = AudioManager::heighRope;
        is_rope_changing_ = false;
        if (carried_virus_) {
            const std::string payload = kPullPayload;
            // Listeners are told while the virus still hangs on the claw; it is removed
            // afterwards.
            getEventDispatcher()->dispatchCustomEventWithText(kPullComplete, &payload);
            dropCarriedVirus();
        }
        runShakeClaw();
    }
    // Also runs after the last step, so the drawn rope ends at the corrected height.
    sizeRope();
}

void Doctor::addVirut(const std::string& name) {
    // The claw holds one virus at a time, so an earlier one is removed first.
    dropCarriedVirus();
    carried_virus_ = Sprite::create(kCarrierPicture);
    if (!carried_virus_) carried_virus_ = Sprite::create();
    carried_virus_->setName("VIRUT");
    // Anchored at the middle of its top edge, so the carrier hangs down from its point on the
    // claw.
    carried_virus_->setAnchorPoint(Vec2(0.5f, 1));
    carried_virus_->setPosition(kCarrierOnClaw);
    claw_axis_->addChild(carried_virus_, 10);
    // If the skeleton does not load, the carrier hangs there alone and the pull still reports it.
    if (SkeletonAnimation* virus = SkeletonAnimation::createWithJsonFile(kVirusJson, kVirusAtlas, kVirusScale)) {
        virus->setSkin(name);
        virus->setPosition(kVirusInHolder);
        virus->setAnimation(0, "sad", true);
        virus->setTag(kVirusTag);
        virus->setName(name);
        carried_virus_->addChild(virus, 1);
    }
    log("virutSA :%s", name.c_str());
    // Static state, so the name is still there after the virus has been dropped.
    AudioManager::virutNames = name;
}

void Doctor::doctorSad() { playDoctor("sad"); }

void Doctor::doctorSmile() { playDoctor("smile"); }
