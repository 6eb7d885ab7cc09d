/*
 * Builds the X-ray stage and takes it from a switched-off monitor to the glue scene. After init
 * has laid everything out, a few flags carry the run: the button sets xray_on_, which lets touches
 * onto the monitor, and a drag past the target sets monitor_placed_ and starts sound, laser and
 * clock. The clock's end and a tap on the placed monitor then race to nextToGlueBandTeeth, where
 * leaving_ lets the first caller through.
 */
#include "braces/XRayBandTeeth.h"

#include "base/Vec3.h"
#include "braces/BracesBackdrop.h"
#include "braces/GlueBandTeeth.h"
#include "core/actions/CallFunc.h"
#include "core/actions/DelayTime.h"
#include "core/actions/MoveBy.h"
#include "core/actions/ProgressFromTo.h"
#include "core/actions/RepeatForever.h"
#include "core/actions/ScaleTo.h"
#include "core/actions/Sequence.h"
#include "core/events/EventDispatcher.h"
#include "core/events/EventListenerTouchOneByOne.h"
#include "core/scene/BlendFunc.h"
#include "core/scene/Scene.h"
#include "core/scene/Sprite.h"
#include "data/BracesTables.h"
#include "data/Constants.h"
#include "particles/ClippingNode.h"
#include "particles/ProgressTimer.h"
#include "services/AudioManager2.h"
#include "services/Lib.h"
#include "services/MivoManager.h"
#include "services/SceneCatalogue.h"
#include "services/SceneRouter.h"
#include "spine/SkeletonAnimation.h"
#include "stage/StageCelebration.h"
#include "stage/StageSceneEntry.h"
#include "ui/Button.h"

using namespace engine;

namespace {

const char* const kButtonOff = "images/xray_button_off.png";
const char* const kButtonOn = "images/xray_button_on.png";
const char* const kScanSound = "sounds/tool_xray.mp3";
// These lengths are design px and take the factor s() where they are used; kButtonLift goes
// without it, because the button is laid out inside the already scaled monitor.
constexpr float kMonitorLift = 50;
constexpr float kLaserY = 723;
constexpr float kLaserSweep = 241;
constexpr float kArrowBob = 50;
constexpr float kButtonLift = 13;

float s() { return Lib::scale_of_sprite; }
float W() { return Lib::window_object.width; }
float H() { return Lib::window_object.height; }

// Turned 180 degrees about the horizontal axis: upside down.
void turnOver(Node* node) { node->setRotation3D(Vec3{180, 0, 0}); }

}  // namespace

Scene* XRayBandTeeth::createScene() {
    Scene* scene = Scene::create();
    if (XRayBandTeeth* layer = XRayBandTeeth::create()) scene->addChild(layer);
    return scene;
}

XRayBandTeeth::XRayBandTeeth() {
    audio_manager2 = AudioManager2::getInstance();
    StageSceneEntry::enter(SceneId::XRayBandTeeth, parts_);
}

XRayBandTeeth::~XRayBandTeeth() = default;

// The order matters: addMonitor comes before the view, arrow and button, which read monitor_, and
// the face before settingXray, which reads its body and character. listenToTouches takes the main
// menu from parts_, so it follows parts_.build.
bool XRayBandTeeth::init() {
    if (!AdsScene::init()) return false;
    initAdsScene();
    MivoManager::getInstance()->setCurrentScreen("XRayBandTeeth_scene", "XRayBandTeeth_scene");
    logEvent("game_XRayBand_step1_start");
    touch_free_ = true;

    addBackdrop();
    face_.build(this, SceneId::XRayBandTeeth);
    // Drawn before addArch and settingXray because both use it: the teeth in the mouth and the
    // X-ray picture have to show the same arch.
    Lib::number_of_band_teeth = Lib::randomValueBetween(0, 2);
    face_.addArch(this, StageFace::bracedArchOf(Lib::number_of_band_teeth));
    addMonitor();
    addView();
    settingXray();
    addArrowAndFoot();
    addXRayButton();
    touchForXRay();
    xray_button_->runAction(
        RepeatForever::create(Sequence::create(ScaleTo::create(0.5f, 1.15f), ScaleTo::create(0.5f, 1))));

    parts_.setZOrders(SceneCatalogue::layerZOf(SceneId::XRayBandTeeth));
    parts_.build(this, StageSceneParts::Notices::None);
    logEvent("game_brace_start");
    logEvent("game_brace_step1");
    face_.listenToTouches(this, parts_.getMainMenu());
    return true;
}

void XRayBandTeeth::addBackdrop() {
    BracesBackdrop::addRoom(this);
    BracesBackdrop::addTable(this, SceneCatalogue::layerZOf(SceneId::XRayBandTeeth).table);
}

void XRayBandTeeth::addMonitor() {
    monitor_ = Sprite::create("images/xray_monitor.png");
    // Leaves kMonitorLift under the monitor: a picture 500 px high at s 1 gets its centre at 250 +
    // 50 = 300. That height is kept below as the start to which a monitor dropped lower returns.
    monitor_->setPosition(W() / 2, monitor_->getContentSize().height * s() / 2 + kMonitorLift * s());
    monitor_->setScale(s());
    monitor_start_y_ = monitor_->getPositionY();
    dark_screen_ = Sprite::create("images/xray_stencil.png");
    dark_screen_->setScale(s());
    dark_screen_->setPosition(monitor_->getPosition());
    addChild(dark_screen_, kMonitorZ);
    addChild(monitor_, kMonitorZ);

    laser_ = Sprite::create("images/xray_laze.png");
    laser_->setVisible(false);
    laser_->setScale(s());
    laser_->setPosition(W() / 2, kLaserY * s());
    // Kept because a tap can stop the sweep halfway; skipScan then puts the laser back here.
    laser_rest_ = laser_->getPosition();
    addChild(laser_, kMonitorZ);
}

void XRayBandTeeth::addView() {
    view_ = ClippingNode::create();
    view_->setAlphaThreshold(0);
    view_shape_ = Sprite::create("images/xray_stencil.png");
    view_shape_->setScale(s());
    view_shape_->setBlendFunc({BlendFactor::DST_ALPHA, BlendFactor::ZERO});
    // view_ sits at the screen's centre, so its children count from there: x 0 is the middle and a
    // screen y becomes y - H / 2. With H 1334 a monitor at 300 gives -367.
    view_shape_->setPosition(0, monitor_->getPositionY() - H() / 2);
    view_->setStencil(view_shape_);
    view_->setPosition(W() / 2, H() / 2);
    addChild(view_, kViewZ);
    view_backdrop_ = Sprite::create("images/xray_background.png");
    view_backdrop_->setScale(s());
    view_backdrop_->setPosition(view_shape_->getPosition());
    view_->addChild(view_backdrop_);
}

// The picture takes its place from the face and stays there while the stencil moves over it, which
// is what makes the monitor seem to look through the patient. monitor_offset_ is scaled here, so
// getMonitorTarget adds it as it is. A character index outside the list throws at at().
void XRayBandTeeth::settingXray() {
    const std::string& name = LIST_CHARACTER.at(static_cast<size_t>(face_.getCharacterIndex()));
    const XRayLook look = xrayLookOf(name);
    monitor_offset_ = look.monitor_offset * s();
    xray_picture_ = Sprite::create("images/x_ray/" + xrayPictureOf(name, Lib::number_of_band_teeth) + ".png");
    xray_picture_->setPosition(0, face_.getBody()->getPositionY() + look.height * s() - H() / 2);
    xray_picture_->setScale(s());
    view_->addChild(xray_picture_);
}

void XRayBandTeeth::addArrowAndFoot() {
    arrow_ = Sprite::create("images/needle_arrow.png");
    arrow_->setVisible(false);
    turnOver(arrow_);
    arrow_->setScale(s());
    arrow_->setPosition(W() / 2, monitor_->getPositionY());
    // Climbs kArrowBob in half a second, then drops back in a move of no duration; the two cancel,
    // so the arrow does not drift over many rounds.
    arrow_->runAction(RepeatForever::create(Sequence::create(MoveBy::create(0.5f, Vec2(0, kArrowBob * s())),
                                                             MoveBy::create(0, Vec2(0, -kArrowBob * s())))));
    addChild(arrow_, kMonitorZ);

    monitor_foot_ = Sprite::create("images/xray_subsidiary.png");
    monitor_foot_->setAnchorPoint(Vec2(0.5f, 0));
    turnOver(monitor_foot_);
    monitor_foot_->setPosition(monitor_->getContentSize().width / 2, 0);
    monitor_->addChild(monitor_foot_);
}

void XRayBandTeeth::addXRayButton() {
    xray_button_ = Button::create(kButtonOff, kButtonOff, kButtonOff);
    const float height = xray_button_->getContentSize().height;
    // In the monitor's own unscaled coordinates: a button 120 px high has its centre at 60 + 13 =
    // 73.
    xray_button_->setPosition(Vec2(monitor_->getContentSize().width / 2, height / 2 + kButtonLift));
    xray_button_->addTouchEventListener([this](Ref*, Widget::TouchEventType type) {
        if (type == Widget::TouchEventType::ENDED) actionXRay();
    });
    monitor_->addChild(xray_button_);
}

// Works once: button_pressed_ turns later taps away, and dark_screen_ is null after the first run.
// xray_on_ is what onMonitorBegan waits for before it takes a touch.
void XRayBandTeeth::actionXRay() {
    if (button_pressed_) return;
    Lib::playSoundOne("sounds/click.mp3");
    button_pressed_ = true;
    xray_button_->stopAllActions();
    // The pulse may have been stopped at a size above 1.
    xray_button_->setScale(1);
    xray_on_ = true;
    xray_button_->loadTextures(kButtonOn, kButtonOn, kButtonOn);
    dark_screen_->setVisible(false);
    dark_screen_->removeFromParentAndCleanup(true);
    dark_screen_ = nullptr;
    arrow_->setVisible(true);
}

// Cancelled touches end like lifted ones; otherwise an interrupted drag would leave touch_free_
// false and the monitor deaf to later touches.
void XRayBandTeeth::touchForXRay() {
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](Touch* touch, Event*) { return onMonitorBegan(touch); };
    listener->onTouchMoved = [this](Touch* touch, Event*) { onMonitorMoved(touch); };
    listener->onTouchEnded = [this](Touch*, Event*) { onMonitorEnded(); };
    listener->onTouchCancelled = [this](Touch*, Event*) { onMonitorEnded(); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, monitor_);
}

// Takes one finger at a time: touch_free_ goes false here and true again in onMonitorEnded. Before
// the monitor is placed the touch begins a drag and puts the arrow away; after that it counts as a
// tap that skips the scan. Once the skip is requested, touches are still taken but start nothing.
bool XRayBandTeeth::onMonitorBegan(Touch* touch) {
    const Vec2 at = convertToNodeSpace(touch->getLocation());
    if (!monitor_->getBoundingBox().containsPoint(at) || !touch_free_ || !xray_on_) return false;
    touch_free_ = false;
    if (!monitor_placed_) {
        Lib::playSoundOne("sounds/touch_on_tool.mp3");
        arrow_->setVisible(false);
        arrow_->stopAllActions();
    } else if (!next_requested_) {
        skipScan();
    }
    return true;
}

// Ends the scan early, whether the clock still runs or its tick already shows. Stopping the
// clock's actions also drops the callback at the end of its sequence, and next_requested_ makes
// showTickDone return if it is called anyway. tick_ is null until the clock has run out.
void XRayBandTeeth::skipScan() {
    if (leaving_) return;
    stopScanSound();
    Lib::playSoundOne("sounds/done_tool.mp3");
    next_requested_ = true;
    logEvent("game_XRayBand_step2");
    laser_->stopAllActions();
    laser_->setPosition(laser_rest_);
    if (clock_) clock_->stopAllActions();
    if (tick_) tick_->stopAllActions();
    MivoManager::getInstance()->showInterstial("ads_next_btn_XRayBandTeeth");
    runAction(Sequence::create(DelayTime::create(kSkipDelay), CallFunc::create([this] { nextToGlueBandTeeth(); })));
}

float XRayBandTeeth::getMonitorTarget() const { return kTargetY * s() + monitor_offset_; }

// Follows the finger's vertical movement alone. Placing needs an overshoot: at s 1 with no offset
// the monitor must reach 565 + 25 = 590 and then drops back to 565. placeMonitor clears
// drag_enabled_, so the rest of the same drag moves nothing.
void XRayBandTeeth::onMonitorMoved(Touch* touch) {
    if (!drag_enabled_) return;
    monitor_->setPositionY(monitor_->getPositionY() + touch->getDelta().y);
    if (monitor_->getPositionY() >= getMonitorTarget() + kSnapMargin * s()) {
        placeMonitor();
    } else if (monitor_->getPositionY() > H()) {
        monitor_->setPositionY(H());
    }
    // Needed after placeMonitor too, which moves the monitor but not the view.
    followMonitor();
}

void XRayBandTeeth::placeMonitor() {
    monitor_->setPositionY(getMonitorTarget());
    // With sound off the id stays -1, which stopScanSound reads as nothing to stop.
    if (Lib::enable_sound) scan_sound_ = audio_manager2->playEffect(kScanSound, true, 1.0f);
    drag_enabled_ = false;
    monitor_placed_ = true;
    laser_->setVisible(true);
    // At s 1 the laser goes from 723 down to 482 in two seconds and back up in two more.
    laser_->runAction(RepeatForever::create(Sequence::create(DelayTime::create(0),
                                                             MoveBy::create(2, Vec2(0, -kLaserSweep * s())),
                                                             MoveBy::create(2, Vec2(0, kLaserSweep * s())))));
    prepareNextStage();
}

// Call this after changing the monitor's height, or the X-ray opening stays where the monitor was.
void XRayBandTeeth::followMonitor() {
    view_shape_->setPositionY(monitor_->getPositionY() - H() / 2);
    view_backdrop_->setPosition(view_shape_->getPosition());
}

void XRayBandTeeth::onMonitorEnded() {
    touch_free_ = true;
    // The drag has no floor while the finger is down, but a monitor let go
    // below its start would end up out of reach: it goes back to its start.
    if (!monitor_placed_ && monitor_->getPositionY() < monitor_start_y_) {
        monitor_->setPositionY(monitor_start_y_);
        followMonitor();
    }
}

void XRayBandTeeth::prepareNextStage() {
    clock_back_ = Sprite::create("images/clock_bg.png");
    clock_back_->setScale(s());
    clock_back_->setPosition(W() / 2, clock_back_->getContentSize().height * s() / 2 + kMonitorLift * s());
    addChild(clock_back_, kMonitorZ);
    clock_ = ProgressTimer::create(Sprite::create("images/clock_loading.png"));
    clock_->setType(ProgressTimer::Type::RADIAL);
    clock_->setPosition(clock_back_->getPosition());
    clock_->setScale(s());
    addChild(clock_, kMonitorZ);
    clock_->runAction(Sequence::create(ProgressFromTo::create(kScanSeconds, 0, 100),
                                       CallFunc::create([this] { showTickDone(); })));
}

void XRayBandTeeth::showTickDone() {
    if (next_requested_ || leaving_) return;
    stopScanSound();
    // The tick is kept so that a tap while it shows can still stop it and leave by the
    // interstitial instead.
    tick_ = StageCelebration::showTickDone(this, clock_->getPosition(), [this] { nextToGlueBandTeeth(); });
}

void XRayBandTeeth::nextToGlueBandTeeth() {
    if (leaving_) return;
    leaving_ = true;
    logEvent("game_XRayBand_step3");
    SceneRouter::replace(SceneId::GlueBandTeeth, SceneTransition::fade(0.5f));
}

// The scan sound loops and would play on after the scene if it were still running here. The state
// provider ends as well, because its callback reads this object.
void XRayBandTeeth::onExit() {
    state_provider_.end();
    AdsScene::onExit();
    stopScanSound();
}

// Clearing the id makes a second call do nothing, so skipScan, showTickDone and onExit can each
// call it without checking.
void XRayBandTeeth::stopScanSound() {
    if (scan_sound_ == -1) return;
    audio_manager2->stopEffect(scan_sound_);
    scan_sound_ = -1;
}

void XRayBandTeeth::logEvent(const char* name) const { MivoManager::getInstance()->setLogEvent(name, "", ""); }

void XRayBandTeeth::onEnter() {
    AdsScene::onEnter();
    state_provider_.begin(getClassName(), [this](engine::StateRegistry::Fields& f) { addState(f); });
}

void XRayBandTeeth::addState(engine::StateRegistry::Fields& f) const {
    f.set("XRayBandTeeth::monitor_placed", monitor_placed_);
    f.set("XRayBandTeeth::xray_on", xray_on_);
    f.set("XRayBandTeeth::next_requested", next_requested_);
}
