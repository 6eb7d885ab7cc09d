/*
 * Runs the scene in which the player drags a lamp to the patient's mouth, which opens the close-up
 * popup, and then moves on to the tooth painting scene. init builds the popup hidden, then the
 * face, the teeth and the lamp, whose move handler shows the popup when the lamp's tip meets a
 * target on the mouth. doneGame takes the popup away and puts up the next button, whose release
 * changes the scene. The flags popup_opened_ and can_leave_ keep the opening and the leaving from
 * happening twice.
 */
#include "treatment/inmouth/TreatmentInMouth.h"

#include <algorithm>
#include <vector>

#include "core/actions/Actions.h"
#include "core/events/EventDispatcher.h"
#include "core/events/EventListenerTouchOneByOne.h"
#include "core/events/Touch.h"
#include "core/scene/Scene.h"
#include "core/scene/Sprite.h"
#include "data/Constants.h"
#include "particles/ParticleSystemQuad.h"
#include "pieces/TeethSpecial.h"
#include "platform/Device.h"
#include "services/AudioManager2.h"
#include "services/Lib.h"
#include "services/MivoManager.h"
#include "services/SceneRouter.h"
#include "treatment/inmouth/PopupTreatmentInMouth.h"
#include "treatment/tools/ToolSteps.h"
#include "ui/Button.h"

using namespace engine;

const char* const TreatmentInMouth::kMusic = "sounds/bg_music_2.mp3";
const char* const TreatmentInMouth::kNextPlacement = "ads_next_btn_TreatmentInMouth";

namespace {

const char* const kScreen = "TreatmentInMouth_scene";
const char* const kScreenClass = "TreatmentInMouth_scenes";

}  // namespace

Scene* TreatmentInMouth::createScene() {
    Scene* scene = Scene::create();
    // If create gives null, the scene is still returned, just without a layer.
    if (TreatmentInMouth* layer = TreatmentInMouth::create()) scene->addChild(layer);
    return scene;
}

// The run's tool words grow by the close-up's four; the list is not cleared.
TreatmentInMouth::TreatmentInMouth() : parts_(kMusic) {
    Lib::clearCacheFirst();
    Device::setKeepScreenOn(true);
    Lib::id_scene = SceneId::TreatmentInMouth;
    for (const char* word : {"LAZE", "CREAMSTAR", "LIGHTLAZE", "SMALLSUCTION"}) Lib::vector_string_name_tool.push_back(word);
    audio_manager2 = AudioManager2::getInstance();
    parts_.startMusic(0.8f);
}

TreatmentInMouth::~TreatmentInMouth() = default;

bool TreatmentInMouth::init() {
    if (!AdsScene::init()) return false;
    initAdsScene();
    game_manager->setCurrentScreen(kScreen, kScreenClass);
    // Keeps the saved index inside the list: with five names, 7 becomes 4 and -1 becomes 0. The
    // list must hold at least one name.
    const int character = std::max(0, std::min(Lib::index_of_char, static_cast<int>(LIST_CHARACTER.size()) - 1));
    const std::string& name = LIST_CHARACTER[character];
    game_manager->setLogEvent(name, name, name);
    next_button_style_ = true;
    has_special_teeth_ = !TeethSpecial::vector_teeth_special.empty();

    popup_in_mouth_ = PopupTreatmentInMouth::create();
    popup_in_mouth_->setVisible(false);
    addChild(popup_in_mouth_, z_popup);

    home_button_ = Sprite::createWithSpriteFrameName("home_button.png");
    home_button_->setVisible(false);
    addChild(home_button_, 0);
    parts_.setZOrders(z_menu, z_popup, StageSceneParts::kNoticeZ);
    // The face has to be built before the lamp target and the teeth, because both are placed from
    // the mouth's position.
    face_.build(this, character);
    parts_.build(this, StageSceneParts::Notices::None);

    const float s = Lib::scale_of_sprite;
    lamp_target_ = Sprite::create("images/cham.png");
    // The scale multiplies the picture's own size, so another image would change the area that the
    // lamp's tip has to reach.
    lamp_target_->setScale(200 * s, 50 * s);
    lamp_target_->setPosition(face_.getMouth()->getPosition());
    addChild(lamp_target_, PatientFace::z_mouth);
    addTeeth();
    addLamp();
    game_manager->setLogEvent("game_treatment_step2", "", "");
    addSceneListener();
    return true;
}

// The special records first (tinted, stickered or styled teeth), then a clean
// tooth for every index no record covers.
void TreatmentInMouth::addTeeth() {
    const float s = Lib::scale_of_sprite;
    const Vec2 mouth = face_.getMouth()->getPosition();
    std::vector<int> used;
    for (TeethSpecial* record : TeethSpecial::vector_teeth_special) {
        const int t = static_cast<int>(record->index_teeth);
        // A record with an index outside the tooth list is skipped before it is marked as used, so
        // it blocks no clean tooth.
        if (t < 0 || t >= static_cast<int>(LIST_TOOTH_NAME.size())) continue;
        used.push_back(t);
        Sprite* tooth = record->createToothSprite();
        tooth->setScale(s);
        // The list holds offsets from the mouth in design units; at a scale of 0.5 an offset of
        // (10, -20) moves the tooth by (5, -10).
        tooth->setPosition(mouth + LIST_TOOTH_POS_MOUTH[t] * s);
        addChild(tooth, LIST_TOOTH_ZORDER[t]);
    }
    face_.addCleanTeeth(this, used, list_teeth_clean_);
}

void TreatmentInMouth::addLamp() {
    const Size window = Lib::window_object;
    lamp_ = Sprite::create("images/tool_lamp_plus.png");
    lamp_->setScale(Lib::scale_of_sprite);
    lamp_->setAnchorPoint(Vec2(0.9557f, 0.0138f));
    lamp_->setPosition(window.width * 26.67f / 100, window.height * 12.36f / 100);
    addChild(lamp_, z_lamp);
    const Size size = lamp_->getContentSize();
    lamp_tip_ = Sprite::create("images/anchor.png");
    lamp_tip_->setVisible(false);
    // Puts the tip marker exactly on the lamp's anchor point, near its lower right corner: a 200
    // by 100 picture gives (191.14, 1.38). Being a child, the marker follows the lamp.
    lamp_tip_->setPosition(size.width * lamp_->getAnchorPoint().x, size.height * lamp_->getAnchorPoint().y);
    lamp_->addChild(lamp_tip_);
    lamp_light_ = Sprite::create("images/light_lamp_plus.png");
    lamp_light_->setPosition(size.width + 5, -45);
    lamp_light_->setVisible(false);
    lamp_->addChild(lamp_light_);
    touchForLamp();
}

void TreatmentInMouth::touchForLamp() {
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](Touch* touch, Event* event) { return onLampBegan(touch, event); };
    listener->onTouchMoved = [this](Touch* touch, Event* event) { onLampMoved(touch, event); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, lamp_);
}

bool TreatmentInMouth::onLampBegan(Touch* touch, Event*) {
    // The bounding box is in this layer's coordinates, so the touch is converted to them first. A
    // miss returns false, which leaves the touch to the scene's own listener.
    if (!lamp_->getBoundingBox().containsPoint(convertToNodeSpace(touch->getLocation()))) return false;
    lamp_light_->setVisible(true);
    face_.moveEyesAt(touch->getLocation());
    return true;
}

// The lamp stops at 505 (design) to the right; its tip on the mouth opens the
// popup once, and from then on the lamp stays.
void TreatmentInMouth::onLampMoved(Touch* touch, Event*) {
    face_.moveEyesAt(touch->getLocation());
    // Tested after the eyes have moved, so they go on following the finger when the lamp no longer
    // does.
    if (popup_opened_) return;
    const float s = Lib::scale_of_sprite;
    lamp_->setPosition(lamp_->getPosition() + touch->getDelta());
    // Limits the lamp before the tip is tested, so the test sees its final place. Only the right
    // side is bounded; at a scale of 0.5 the limit is 252.5.
    if (lamp_->getPositionX() >= kLampRightmost * s) lamp_->setPositionX(kLampRightmost * s);
    const Vec2 centre = lamp_->convertToWorldSpace(lamp_tip_->getPosition());
    const Size size = lamp_tip_->getContentSize() * s;
    const Rect tip(centre.x - size.width / 2, centre.y - size.height / 2, size.width, size.height);
    // The tip's rectangle is in world coordinates and the target's box in this layer's, so the
    // test relies on the layer staying unscaled at the origin.
    if (!tip.intersectsRect(lamp_target_->getBoundingBox())) return;
    popup_in_mouth_->setVisible(true);
    popup_opened_ = true;
}

void TreatmentInMouth::addSceneListener() {
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](Touch* touch, Event*) {
        face_.moveEyesAt(touch->getLocation());
        // Accepting every touch is what brings the later move and end calls, which turn the eyes
        // and reset them.
        return true;
    };
    listener->onTouchMoved = [this](Touch* touch, Event*) { face_.moveEyesAt(touch->getLocation()); };
    listener->onTouchEnded = [this](Touch*, Event*) { face_.resetEyes(); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

void TreatmentInMouth::doneGame() {
    treatment_finished_ = true;
    game_manager->setLogEvent("game_treatment2_finish", "", "");
    if (popup_in_mouth_) {
        popup_in_mouth_->setVisible(false);
        // Removal may destroy the popup, so a caller inside it must not use its members
        // afterwards. The cleared pointer makes a second call skip this block.
        popup_in_mouth_->removeFromParent();
        popup_in_mouth_ = nullptr;
    }
    face_.resetEyes();
    createNextStageButton();
}

void TreatmentInMouth::createNextStageButton() {
    if (next_button_) return;
    const float s = Lib::scale_of_sprite;
    const Size window = Lib::window_object;
    next_button_ = Button::create("back_button.png", "", "", Widget::TextureResType::PLIST);
    next_button_->setFlippedX(true);
    next_button_->setScale(s);
    const Size size = next_button_->getNormalTextureSize();
    // Places the button by its centre: with a window 1000 wide, a button 100 wide and a scale of
    // 1, x is 1000 - 70 = 930. The ad height is added unscaled.
    next_button_->setPosition(Vec2(window.width - (size.width * 0.5f + 20) * s,
                                   window.height - ((size.height * 0.5f + 10) * s + Lib::ads_height)));
    next_button_->addTouchEventListener([this](Ref*, Widget::TouchEventType type) {
        if (type == Widget::TouchEventType::ENDED) nextToPainTeeth();
    });
    addChild(next_button_, kNextButtonZ);

    next_carrier_ = Sprite::createWithSpriteFrameName("back_button.png");
    // The carrier is transparent and serves only to turn the sparkle. The emitter sits on its top
    // edge, so it circles the button's centre, while the button's pulse leaves the circle's size
    // alone.
    next_carrier_->setOpacity(0);
    next_carrier_->setScale(s);
    next_carrier_->setPosition(next_button_->getPosition());
    addChild(next_carrier_, z_menu + 1);
    ParticleSystemQuad* sparkle = ToolSteps::createParticle("particle_camera");
    sparkle->setStartSpin(0);
    sparkle->setEndSpin(0);
    sparkle->setScale(0.7f);
    const Size carrier = next_carrier_->getContentSize();
    sparkle->setPosition(carrier.width / 2, carrier.height);
    next_carrier_->addChild(sparkle);
    // The turn is split in two because RotateTo aims at an angle: 360 from 0 is the same heading
    // and could give no movement.
    next_carrier_->runAction(RepeatForever::create(Sequence::create(RotateTo::create(1, 180), RotateTo::create(1, 360))));
    // ScaleTo sets an absolute scale, so s must be part of it: at 0.5 the button swells to 0.54
    // and returns, once a second.
    next_button_->runAction(
        RepeatForever::create(Sequence::create(ScaleTo::create(0.5f, s * 1.08f), ScaleTo::create(0.5f, s))));
}

// The scene goes on at once; it does not wait for the interstitial's event.
void TreatmentInMouth::nextToPainTeeth() {
    if (!can_leave_) return;
    // Cleared before anything else, so another tap during the half-second fade does nothing.
    can_leave_ = false;
    Lib::playSoundOne("sounds/click.mp3");
    game_manager->showInterstial(kNextPlacement);
    SceneRouter::replace(SceneId::PaintTeeth, SceneTransition::fade(0.5f));
}

