/*
 * Builds a popup that asks for a shake, with a text and a rocking phone over a shade that takes
 * the touches. init lays the parts from back to front and starts the rocking, which needs no
 * further calls. The text can later be swapped for a bigger, pulsing one.
 */
#include "treatment/tools/PopupShakeDevice.h"

#include "core/actions/Actions.h"
#include "core/scene/Sprite.h"
#include "label/Label.h"
#include "services/LanguageManager.h"
#include "services/Lib.h"
#include "services/PopupShade.h"

using namespace engine;

namespace {

const Color3B kLabelColour(31, 147, 225);

}  // namespace

PopupShakeDevice::~PopupShakeDevice() = default;

bool PopupShakeDevice::init() {
    if (!Layer::init()) return false;
    const float s = Lib::scale_of_sprite;
    const Size window = Lib::window_object;
    // Set before the label is made, since createLabel reads its text through it.
    shake_language_ = LanguageManager::getInstance();
    shake_background_ = PopupShade::lay(this);
    touchForBackGround();

    shake_label_ = createLabel(s);
    addChild(shake_label_);

    shake_phone_ = Sprite::create("images/shakedevice/shake_phone.png");
    shake_phone_->setScale(s);
    // Anchored at the bottom middle, so the phone swings about its lower edge. The teeth are a
    // sibling and not a child, and so stay still.
    shake_phone_->setAnchorPoint(Vec2(0.5f, 0));
    shake_phone_->setPosition(window.width * 0.5f, window.height * 25.78f / 100);
    addChild(shake_phone_);
    // Rocks from the start, shown or not.
    shake_phone_->runAction(RepeatForever::create(Sequence::create(RotateTo::create(kRockSeconds, kRockDegrees),
                                                                   RotateTo::create(kRockSeconds, -kRockDegrees))));
    shake_teeth_ = Sprite::create("images/shakedevice/shake_teeth.png");
    shake_teeth_->setScale(s);
    shake_teeth_->setPosition(shake_phone_->getPosition());
    addChild(shake_teeth_);
    return true;
}

void PopupShakeDevice::touchForBackGround() { PopupShade::claimTouches(shake_background_, this); }

Label* PopupShakeDevice::createLabel(float scale) {
    const Size window = Lib::window_object;
    // The wrap width applies before scaling: at scale 0.5 a full line spans half the window. The
    // caller has to add the label to the layer.
    Label* label = Label::createWithBMFont(Lib::string_for_font_language, shake_language_->getStringForKey("SHAKE"),
                                           TextHAlignment::CENTER, static_cast<int>(window.width));
    label->setScale(scale);
    label->setColor(kLabelColour);
    label->setPosition(window.width * 0.5f, window.height * 74.58f / 100);
    return label;
}

void PopupShakeDevice::setNewStringForLabel() {
    const float s = Lib::scale_of_sprite;
    // Saved first, because removing the label may free it.
    const Vec2 at = shake_label_->getPosition();
    shake_label_->removeFromParent();
    shake_label_ = createLabel(1.2f * s);
    shake_label_->setPosition(at);
    addChild(shake_label_);
    // Starts at the size the label was created with, so there is no jump: at scale 0.5 it swings
    // between 0.6 and 0.65.
    shake_label_->runAction(
        RepeatForever::create(Sequence::create(ScaleTo::create(0.5f, 1.3f * s), ScaleTo::create(0.5f, 1.2f * s))));
}
