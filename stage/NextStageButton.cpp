/*
 * Builds the forward button and its marker, then gates two steps behind flags: the tap step and
 * the continuation after the interstitial. The tap must come first, because onInterstitial ignores
 * events until tapped_ is set. Neither flag is ever reset, so one object serves one run.
 */
#include "stage/NextStageButton.h"

#include <utility>

#include "core/actions/CallFunc.h"
#include "core/actions/DelayTime.h"
#include "core/actions/MoveTo.h"
#include "core/actions/RepeatForever.h"
#include "core/actions/RotateTo.h"
#include "core/actions/Sequence.h"
#include "core/scene/Sprite.h"
#include "image/TextureCache.h"
#include "particles/ParticleSystemQuad.h"
#include "services/Lib.h"
#include "ui/Button.h"

using namespace engine;

namespace {

const char* const kFrame = "back_button.png";

void addSparkles(Sprite* marker) {
    ParticleSystemQuad* sparkles = ParticleSystemQuad::create("particles/particle_camera.plist");
    sparkles->setTexture(TextureCache::getInstance()->addImage("particles/particle_camera.png"));
    sparkles->setStartSpin(0);
    sparkles->setEndSpin(0);
    sparkles->setScale(0.7f);
    const Size size = marker->getContentSize();
    sparkles->setPosition(size.width / 2, size.height);
    marker->addChild(sparkles);
}

}  // namespace

void NextStageButton::create(Node* scene, const Vec2& place, int markerZ, std::function<void()> onTap,
                             std::function<void()> onArrive) {
    const float s = Lib::scale_of_sprite;
    on_tap_ = std::move(onTap);

    button_ = Button::create(kFrame, "", "", Widget::TextureResType::PLIST);
    button_->setScale(s);
    button_->setFlippedX(true);
    button_->setPosition(Vec2(Lib::window_object.width / 2, Lib::window_object.height / 2));
    // The listener captures this, so the object must live as long as the button can be tapped.
    button_->addTouchEventListener([this](Ref*, Widget::TouchEventType type) {
        if (type == Widget::TouchEventType::ENDED) tap();
    });
    scene->addChild(button_, kButtonZ);

    marker_ = Sprite::createWithSpriteFrameName(kFrame);
    marker_->setOpacity(0);
    marker_->setScale(s);
    marker_->setPosition(place);
    scene->addChild(marker_, markerZ);
    addSparkles(marker_);
    marker_->runAction(RepeatForever::create(Sequence::create(RotateTo::create(1, 180), RotateTo::create(1, 360))));

    // Arrival comes 1.3 s after creation: 0.4 s wait, 0.5 s slide, 0.4 s wait. onArrive is tested
    // inside the callback because it defaults to null.
    button_->runAction(Sequence::create(DelayTime::create(kPopDelay), MoveTo::create(kSlideSeconds, place),
                                        DelayTime::create(kArriveDelay), CallFunc::create([onArrive] {
                                            if (onArrive) onArrive();
                                        })));
}

void NextStageButton::tap() {
    if (tapped_) return;
    // Set before the tap step runs, so a continuation requested from within that step already
    // passes the check in onInterstitial.
    tapped_ = true;
    if (on_tap_) on_tap_();
}

void NextStageButton::onInterstitial(Node* scene, std::function<void()> step) {
    if (!tapped_ || continuing_) return;
    // Set before the delay starts, so a second event during the 0.5 s cannot queue the step twice.
    continuing_ = true;
    scene->runAction(Sequence::create(DelayTime::create(kContinueDelay), CallFunc::create(std::move(step))));
}
