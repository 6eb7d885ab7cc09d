/*
 * Runs a stage where a finger drags a tube over a brush head until a mask there has been wiped
 * clear. init() builds the nodes in a fixed order, since later steps measure and place themselves
 * by earlier ones. Input then takes two paths: a tap on the list changes chosen_brush_ or asks for
 * a video, and a drag goes from tubeMoved() through stampPaste() to a coverage test. Both meet in
 * pasteDone(), which sets paste_done_, locks the list and stores the chosen brush's name in Lib
 * before goToBrushTeeth() leaves. The hopping hints are endless actions that stopHints() ends
 * once.
 */
#include "brushing/ChooseBrushTeeth.h"

#include "brushing/BrushTeeth.h"
#include "brushing/ChooseToothpaste.h"
#include "core/actions/Actions.h"
#include "core/events/EventDispatcher.h"
#include "core/events/EventListenerTouchAllAtOnce.h"
#include "core/scene/Scene.h"
#include "core/scene/Sprite.h"
#include "data/Constants.h"
#include "frontend/PopupFailAds.h"
#include "frontend/PopupNetWork.h"
#include "pieces/OverwriteRenderTexture.h"
#include "platform/UserDefault.h"
#include "services/AudioManager2.h"
#include "services/Lib.h"
#include "services/MivoManager.h"
#include "services/SceneRouter.h"
#include "services/WindowBackground.h"
#include "stage/StageCelebration.h"
#include "stage/StageSceneEntry.h"
#include "stage/StageShuffle.h"
#include "stage/VideoUnlock.h"
#include "ui/Button.h"

using namespace engine;

namespace {

const char* const kTouchSound = "sounds/touch_on_tool.mp3";
// The UserDefault key of an unlocked brush is its name plus this suffix, and clearVideo() passes
// the same suffix on. With another suffix, brushes marked under the old keys would get their video
// badge again.
const char* const kUnlockSuffix = "_brushteeth";
const char* const kBrushFolder = "images/brushteeths/";
constexpr int kFreeItems = 3;
constexpr float kHop = 35;

float s() { return Lib::scale_of_sprite; }
float W() { return Lib::window_object.width; }
float H() { return Lib::window_object.height; }

// While this holds, the brush named in Lib::string_compare_brush is put at the front of the list
// and carries a pulsing guide, and none of the buttons gets the hopping hint.
bool inBrushChallenge() { return Lib::is_achivement && Lib::kind_of_special == 2; }

}  // namespace

Scene* ChooseBrushTeeth::createScene() {
    Scene* scene = Scene::create();
    // When create() fails, the scene is still returned, just without a layer in it.
    if (ChooseBrushTeeth* layer = ChooseBrushTeeth::create()) scene->addChild(layer);
    return scene;
}

ChooseBrushTeeth::ChooseBrushTeeth() {
    audio_manager2 = AudioManager2::getInstance();
    brush_names_ = LIST_BRUSH;
    StageShuffle::shuffle(brush_names_);
    // Has to come after the shuffle, which would otherwise move the brush away again. At index 0
    // it also lies below kFreeItems, so it needs no video.
    if (inBrushChallenge()) StageShuffle::putFirst(brush_names_, Lib::string_compare_brush);
    centre_.setCount(static_cast<int>(brush_names_.size()));
    StageSceneEntry::enter(SceneId::ChooseBrushTeeth, parts_);
}

ChooseBrushTeeth::~ChooseBrushTeeth() = default;

bool ChooseBrushTeeth::init() {
    if (!AdsScene::init()) return false;
    initAdsScene();
    MivoManager::getInstance()->setCurrentScreen("ChooseBrushTeeth_scene", "ChooseBrushTeeth_scene");
    MivoManager::getInstance()->setLogEvent("game_brush_step_1_start", "", "");
    // The order matters from here on: the arrows take their height from table_, the touch listener
    // is bound to tube_, and the mask and the finger guide are placed by cream_ and tube_.
    addScenery();
    addBrushList();
    addArrows();
    addBrushAndTube();
    touchForMainToothpaste();
    // Deferred to the scheduler, so the exact positions are set after init() has returned, on top
    // of those the list's own layout gave.
    scheduleOnce([this](float) { setPositionForAllBrushTeeth(); }, 0, "layoutBrushes");
    addPasteMask();
    addFingerGuide();
    net_work_ = PopupNetWork::create();
    net_work_->setVisible(false);
    addChild(net_work_, kPopupZ);
    fail_ads_ = PopupFailAds::create();
    fail_ads_->runAction(Hide::create());
    addChild(fail_ads_, kPopupZ);
    MivoManager::getInstance()->setLogEvent("game_brush_step2", "", "");
    scheduleUpdate();
    return true;
}

// ---------------------------------------------------------------- build

void ChooseBrushTeeth::addScenery() {
    WindowBackground::addTo(this, "images/bg_choose_brush_teeth.png");
    table_ = Sprite::create("images/table_choose_brush_teeth.png");
    const Size size = table_->getContentSize();
    // Width and height are scaled apart: the table spans the whole window while its height follows
    // s(). A picture without width keeps scale 1 instead of dividing by zero.
    table_->setScaleX(size.width > 0 ? W() / size.width : 1);
    table_->setScaleY(s());
    table_->setPosition(W() / 2, size.height * s() / 2);
    addChild(table_, 0);

    back_button_ = Button::create("back_button.png", "back_button.png", "back_button.png", Widget::TextureResType::PLIST);
    back_button_->setScale(s());
    const Size back = back_button_->getContentSize();
    // Ten scaled units from the left edge and from the ads band at the top. With H() 1136, s() 1,
    // a button 80 high and ads_height 50, y is 1136 - (50 + 50) = 1036, so its top edge lies at
    // 1076, ten below the band.
    back_button_->setPosition(
        Vec2((back.width / 2 + 10) * s(), H() - ((back.height / 2 + 10) * s() + Lib::ads_height)));
    back_button_->addTouchEventListener([this](Ref*, Widget::TouchEventType type) {
        if (type == Widget::TouchEventType::ENDED) goToChooseToothPaste();
    });
    addChild(back_button_, kBackZ);
}

void ChooseBrushTeeth::addBrushList() {
    item_scale_ = static_cast<float>(s() * kItemScale);
    brush_list_ = ListView::create();
    brush_list_->setDirection(ScrollView::Direction::HORIZONTAL);
    brush_list_->setAnchorPoint(Vec2(0.5f, 0));
    brush_list_->setTouchEnabled(true);
    brush_list_->setBounceEnabled(true);
    brush_list_->setContentSize(Size(560 * s(), 365 * s()));
    brush_list_->setPosition(Vec2(W() / 2, 50 * s()));
    brush_list_->addEventListener(
        [this](Ref* sender, ListView::EventType type) { selectedItemEventBrushTeeth(sender, type); });
    // Each movement of the container updates centre_, the index from which the two arrows step on.
    brush_list_->addScrollViewEventListener([this](Ref*, ScrollView::EventType type) {
        if (type == ScrollView::EventType::CONTAINER_MOVED) centre_.track(brush_list_);
    });
    // Four brushes 191 wide and three gaps fill the list exactly. With s() 1 a brush is about 97.1
    // wide on screen, which leaves (560 - 388.3) / 3, about 57.2, for each gap.
    item_gap_ = (560 * s() - 4 * 191 * item_scale_) / 3;
    brush_list_->setScrollBarEnabled(false);
    brush_list_->setGravity(ListView::Gravity::CENTER_VERTICAL);
    addChild(brush_list_, kListZ);
    createListBrushTeeth();
    brush_list_->doLayout();
}

void ChooseBrushTeeth::createListBrushTeeth() {
    float widths = 0;
    for (size_t i = 0; i < brush_names_.size(); ++i) {
        const std::string& name = brush_names_[i];
        const std::string picture = kBrushFolder + name + ".png";
        Button* button = Button::create(picture, picture, picture);
        button->setScale(item_scale_);
        button->setName(name);
        button->setTag(static_cast<int>(i));
        const Size size = button->getContentSize();
        widths += size.width;
        // The ratio s() / item_scale_ is 1 / kItemScale, about 1.97, the inverse of the extra
        // shrink that a child of the button takes over from it.
        if (i >= kFreeItems && !UserDefault::getInstance()->getBoolForKey(name + kUnlockSuffix, false))
            VideoUnlock::addBadge(button, size.width / 2, -12, s() / item_scale_);
        if (inBrushChallenge()) {
            if (name == Lib::string_compare_brush) {
                challenge_guide_ = Sprite::createWithSpriteFrameName("guide.png");
                challenge_guide_->setPosition(size.width / 2, size.height / 2 + 50);
                // As a child of the button the guide is shrunk with it: 2.0337079 shows as about
                // 1.03 * s(), and the larger value is one and a half times that.
                challenge_guide_->setScale(2.0337079f);
                challenge_guide_->runAction(RepeatForever::create(
                    Sequence::create(ScaleTo::create(0.5f, 3.050562f), ScaleTo::create(0.5f, 2.0337079f))));
                button->addChild(challenge_guide_);
            }
        } else {
            // The start is staggered so that the hops run along the list as a wave: brush 0 begins
            // after 1 s, brush 3 after 1.45 s.
            button->runAction(Sequence::create(DelayTime::create(static_cast<float>(i) * 0.15f + 1),
                                               CallFunc::create([this, button] { repeatMoveButtonBrushTeeth(button); })));
        }
        brush_list_->pushBackCustomItem(button);
        list_buttons_.pushBack(button);
    }
    const float count = static_cast<float>(brush_names_.size());
    // Makes full-size widths plus margins add up to the shrunk widths plus the real gaps. Five
    // brushes 191 wide at s() 1 give 57.2 - (955 - 485.4) / 4, about -60.2; 955 - 4 * 60.2 is
    // about 714, the same as 5 * 97.1 + 4 * 57.2. A single brush has no margin, and the check
    // avoids a division by zero.
    if (count > 1) brush_list_->setItemsMargin(item_gap_ - (widths - widths * item_scale_) / (count - 1));
}

void ChooseBrushTeeth::addArrows() {
    const float y = table_->getPositionY();
    prev_arrow_ = Button::create("prev_toothpaste_button.png", "", "", Widget::TextureResType::PLIST);
    prev_arrow_->setScale(s());
    prev_arrow_->setPosition(Vec2(W() / 2 - 335 * s(), y));
    prev_arrow_->addTouchEventListener([this](Ref*, Widget::TouchEventType type) {
        if (type == Widget::TouchEventType::ENDED) prevBrushTeeth();
    });
    addChild(prev_arrow_, kListZ);
    next_arrow_ = Button::create("next_toothpaste_button.png", "", "", Widget::TextureResType::PLIST);
    next_arrow_->setScale(s());
    next_arrow_->setPosition(Vec2(W() / 2 + 335 * s(), y));
    next_arrow_->addTouchEventListener([this](Ref*, Widget::TouchEventType type) {
        if (type == Widget::TouchEventType::ENDED) nextBrushTeeth();
    });
    addChild(next_arrow_, kListZ);
}

void ChooseBrushTeeth::addBrushAndTube() {
    const std::string& first = brush_names_.front();
    chosen_brush_ = Sprite::create(kBrushFolder + first + ".png");
    chosen_brush_->setScale(s());
    chosen_brush_->setName(first);
    chosen_brush_->setPosition(W() * 24.26f / 100, H() * 60.79f / 100);
    addChild(chosen_brush_, kBrushZ);

    cream_ = Sprite::create("images/toothpaste/creamtoothpaste/cream_" + Lib::string_for_toothpaste + ".png");
    cream_->setScale(s());
    // The offset leads from the middle of the brush picture to its head. It is applied once;
    // choosing another brush swaps the texture and leaves the position, so the cream and its mask
    // stay right.
    cream_->setPosition(chosen_brush_->getPositionX() + 70 * s(), chosen_brush_->getPositionY() + 202 * s());
    addChild(cream_, kCreamZ);

    tube_ = Sprite::create("images/toothpaste/bigtoothpaste/" + Lib::string_for_toothpaste + "_full.png");
    tube_->setScale(s());
    tube_->setPosition(W() * 73 / 100, H() * 61.67f / 100);
    // Taken before any drag can move the tube; pasteDone() sends it back here.
    tube_home_ = tube_->getPosition();
    lid_ = Sprite::createWithSpriteFrameName("lid_toothpaste.png");
    lid_->setPosition(94, tube_->getContentSize().height - lid_->getContentSize().width / 2 + 1);
    tube_->addChild(lid_);
    addChild(tube_, kTubeZ);
    tube_->runAction(RepeatForever::create(Sequence::create(ScaleTo::create(0.5f, s() * 1.08f), ScaleTo::create(0.5f, s()))));
}

void ChooseBrushTeeth::addPasteMask() {
    const Size cream = cream_->getContentSize();
    // The mask gets the size the cream has on screen, not that of its picture, so one unit in the
    // mask equals one unit in the scene.
    const int w = static_cast<int>(cream.width * s());
    const int h = static_cast<int>(cream.height * s());
    paste_mask_ = OverwriteRenderTexture::createNew(w, h, PixelFormat::RGBA8888);
    // The lower left corner of the cream in scene coordinates, which stampPaste() subtracts to get
    // into the mask. A cream 100 by 60 at (300, 500) with s() 1 gives (250, 470).
    mask_origin_ = Vec2(cream_->getPositionX() - cream.width * s() / 2, cream_->getPositionY() - cream.height * s() / 2);
    if (!paste_mask_) return;
    paste_mask_->setPosition(cream_->getPosition());
    addChild(paste_mask_, kMaskZ);
    shadow_ = Sprite::createWithSpriteFrameName("toothpaste_shadow.png");
    shadow_->setScale(s());
    shadow_->setPosition(static_cast<float>(w) / 2, static_cast<float>(h) / 2);
    // The extra reference covers the time until last_stamps_ has taken the sprite, and is given
    // back right after that.
    shadow_->retain();
    paste_mask_->beginWithClear(0, 0, 0, 0);
    shadow_->visit();
    paste_mask_->end();
    last_stamps_.pushBack(shadow_);
    shadow_->release();
}

void ChooseBrushTeeth::addFingerGuide() {
    finger_guide_ = Sprite::createWithSpriteFrameName("guide.png");
    finger_guide_->setScale(s());
    finger_guide_->setPosition(tube_->getPosition());
    addChild(finger_guide_, kTubeZ);
    // The guide glides from the tube to the cream in 2 s, then jumps back to wherever the tube is
    // at that moment, and starts again.
    finger_guide_->runAction(RepeatForever::create(Sequence::create(
        MoveTo::create(2, cream_->getPosition()), CallFunc::create([this] { setPositionForGuideToothpaste(); }))));
}

void ChooseBrushTeeth::setPositionForGuideToothpaste() {
    if (finger_guide_) finger_guide_->setPosition(tube_->getPosition());
}

// ---------------------------------------------------------------- popups and unlock

void ChooseBrushTeeth::showPopupNetWork() { net_work_->setVisible(true); }
void ChooseBrushTeeth::showPopupFailAds() { fail_ads_->setVisible(true); }

void ChooseBrushTeeth::update(float dt) {
    AdsScene::update(dt);
    // The callback reads pending_item_ when it runs, so the brush unlocked is the one tapped last.
    VideoUnlock::poll([this] { clearVideo(pending_item_); });
}

void ChooseBrushTeeth::clearVideo(const std::string& name) {
    std::vector<Node*> items(list_buttons_.begin(), list_buttons_.end());
    VideoUnlock::clearVideo(items, name, kUnlockSuffix);
}

bool ChooseBrushTeeth::myIsDataClear(RenderTexture* texture) { return coverage_.myIsDataClear(texture); }

bool ChooseBrushTeeth::myIsDataClearByCountPixcel(RenderTexture* texture) {
    return coverage_.myIsDataClearByCountPixcel(texture);
}

// ---------------------------------------------------------------- the list

void ChooseBrushTeeth::setPositionForAllBrushTeeth() {
    const float height = brush_list_->getContentSize().height;
    for (size_t i = 0; i < list_buttons_.size(); ++i) {
        Button* button = list_buttons_.at(i);
        const float w = button->getContentSize().width * item_scale_;
        // Here the shrunk width counts. With s() 1 and brushes 191 wide the step is about 154.3,
        // so their centres lie at 48.5, 202.8 and so on, and the right edge of the fourth falls on
        // 560, the width of the list.
        button->setPosition(Vec2((w + item_gap_) * static_cast<float>(i) + w / 2, height / 2));
    }
}

// Stopping a hop midway leaves a button raised and enlarged, so scale and position are both set
// anew.
void ChooseBrushTeeth::clearActionBrushTeeth() {
    for (Button* button : list_buttons_) {
        button->stopAllActions();
        button->setScale(item_scale_);
    }
    setPositionForAllBrushTeeth();
}

// Works once. Besides running hops it also cancels the start delays still pending, so no brush
// begins to hop later.
void ChooseBrushTeeth::stopHints() {
    if (hints_stopped_) return;
    hints_stopped_ = true;
    clearActionBrushTeeth();
}

// The factor 276 / 543 equals kItemScale, so a hop ends in the size it began with. The pause grows
// with the list to let the wave pass: with 11 brushes it is 3.5 s, the last brush lands at 3 s and
// the first one hops again at 5 s.
void ChooseBrushTeeth::repeatMoveButtonBrushTeeth(Node* button) {
    const float base = s() * 276 / 543;
    const float wait = static_cast<float>(LIST_BRUSH.size() - 1) * 0.15f + 1 + 1;
    button->runAction(RepeatForever::create(
        Sequence::create(Spawn::create(MoveBy::create(0.25f, Vec2(0, kHop * s())), ScaleTo::create(0.25f, base * 1.1f)),
                         Spawn::create(MoveBy::create(0.25f, Vec2(0, -kHop * s())), ScaleTo::create(0.25f, base)),
                         DelayTime::create(wait))));
}

void ChooseBrushTeeth::prevBrushTeeth() { centre_.previous(brush_list_); }

void ChooseBrushTeeth::nextBrushTeeth() { centre_.next(brush_list_); }

void ChooseBrushTeeth::selectedItemEventBrushTeeth(Ref*, ListView::EventType type) {
    if (type != ListView::EventType::ON_SELECTED_ITEM_END) return;
    Widget* button = brush_list_->getItem(brush_list_->getCurSelectedIndex());
    if (!button) return;
    stopHints();
    Lib::playSoundOne(kTouchSound);
    // Kept for locked brushes too, because clearVideo() needs the name once the video has been
    // watched.
    pending_item_ = button->getName();
    if (pending_item_ == Lib::string_compare_brush && challenge_guide_) {
        challenge_guide_->removeFromParent();
        challenge_guide_ = nullptr;
    }
    // Here a tap makes the brush the chosen one. One that has just been unlocked by a video needs
    // another tap, as clearVideo() leaves chosen_brush_ alone.
    if (!VideoUnlock::isLocked(button)) {
        chosen_brush_->setTexture(kBrushFolder + pending_item_ + ".png");
        chosen_brush_->setName(pending_item_);
        return;
    }
    // The connection is checked first, so no ad is requested offline. The second popup appears
    // when showAdsToUnlockItem() returns false.
    MivoManager* manager = MivoManager::getInstance();
    if (!manager->isConnectedInternet())
        showPopupNetWork();
    else if (!manager->showAdsToUnlockItem())
        showPopupFailAds();
}

// ---------------------------------------------------------------- the tube

void ChooseBrushTeeth::touchForMainToothpaste() {
    stopAllActions();
    // This listener hands over all touches at once, but the handlers look at the first one alone,
    // so a second finger in the same event has no effect.
    auto* listener = EventListenerTouchAllAtOnce::create();
    listener->onTouchesBegan = [this](const std::vector<Touch*>& touches, Event*) {
        if (!touches.empty()) tubeBegan(touches.front());
    };
    listener->onTouchesMoved = [this](const std::vector<Touch*>& touches, Event*) {
        if (!touches.empty()) tubeMoved(touches.front());
    };
    listener->onTouchesEnded = [this](const std::vector<Touch*>&, Event*) { tubeEnded(); };
    listener->onTouchesCancelled = [this](const std::vector<Touch*>&, Event*) { tubeEnded(); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, tube_);
}

void ChooseBrushTeeth::removeFingerGuide() {
    if (!finger_guide_) return;
    finger_guide_->stopAllActions();
    finger_guide_->removeFromParent();
    finger_guide_ = nullptr;
}

void ChooseBrushTeeth::tubeBegan(Touch* touch) {
    const Vec2 at = convertToNodeSpace(touch->getLocation());
    if (paste_done_ || !tube_->getBoundingBox().containsPoint(at)) return;
    removeFingerGuide();
    Lib::playSoundOne(kTouchSound);
    // The idle pulse has to end here, or it would go on changing the scale and with it the box
    // that tubeMoved() tests.
    tube_->stopAllActions();
    tube_->setScale(s());
    // Rotation 0 means the tube is still upright. The first grab lays it down and brings it to the
    // finger's height, because the turned box is much lower and could miss the finger otherwise.
    if (tube_->getRotation() == 0) {
        tube_->setRotation(-90);
        tube_->setPositionY(at.y);
    }
    stopHints();
}

void ChooseBrushTeeth::tubeMoved(Touch* touch) {
    if (paste_done_ || !tube_->isVisible()) return;
    // Taken before the limits below are applied. A tube pulled back by them might no longer lie
    // under the finger, and the drag would break off.
    const Rect before = tube_->getBoundingBox();
    last_stamps_.clear();
    // The lowest height allowed, above the middle of the list: 50 + 182.5 + 50 = 282.5 times s().
    // The upper limit is the back button's height. Both are applied before the finger's step is
    // added, so a step may go past them until the next move event.
    const float floor = brush_list_->getPositionY() + brush_list_->getContentSize().height / 2 + 50 * s();
    if (floor >= tube_->getPositionY())
        tube_->setPositionY(floor);
    else if (tube_->getPositionY() >= back_button_->getPositionY())
        tube_->setPositionY(back_button_->getPositionY());
    tube_->setPositionX(std::max(0.0f, std::min(W(), tube_->getPositionX())));
    // No flag marks the tube as held; the finger's new place in the old box decides. A finger that
    // outruns the tube loses it and gets it back by touching it again.
    if (!before.containsPoint(convertToNodeSpace(touch->getLocation()))) return;
    stopHints();
    tube_->stopAllActions();
    tube_->setScale(s());
    tube_->setRotation(-90);
    tube_->setPosition(tube_->getPosition() + touch->getDelta());
    // The stamp must be drawn before the coverage is read, so that the last missing spot counts at
    // once.
    stampPaste();
    if (myIsDataClear(paste_mask_)) pasteDone();
}

void ChooseBrushTeeth::stampPaste() {
    if (!paste_mask_) return;
    // begin() keeps what is in the mask, unlike the beginWithClear() of addPasteMask(), so the
    // wiped places add up from move to move.
    paste_mask_->begin();
    Sprite* stamp = Sprite::createWithSpriteFrameName("lid_toothpaste.png");
    stamp->setScale(s());
    // The lid's position is known inside the tube. It goes through world and scene coordinates,
    // which takes in the tube's turn and scale, and then becomes relative to the mask's corner.
    stamp->setPosition(convertToNodeSpace(tube_->convertToWorldSpace(lid_->getPosition())) - mask_origin_);
    // Nothing of the stamp's colour is written; what is there is multiplied by 1 - alpha. A shadow
    // of alpha 0.6 becomes 0 under an opaque pixel and 0.3 under one of alpha 0.5.
    stamp->setBlendFunc(BlendFunc{BlendFactor::ZERO, BlendFactor::ONE_MINUS_SRC_ALPHA});
    stamp->visit();
    // Holds the stamp until the next move event, where tubeMoved() clears the list.
    last_stamps_.pushBack(stamp);
    paste_mask_->end();
}

// On release the other coverage test is asked, the one that counts pixels, so the stage can also
// end without the test of tubeMoved() having succeeded.
void ChooseBrushTeeth::tubeEnded() {
    if (paste_done_) return;
    if (myIsDataClearByCountPixcel(paste_mask_)) pasteDone();
}

// The flag is set first: the finger is often still down, and its later move and release events
// must not finish the stage again. The celebration waits until the tube is back home. The list is
// locked so that the name stored here stays that of the brush on show.
void ChooseBrushTeeth::pasteDone() {
    paste_done_ = true;
    tube_->setRotation(0);
    tube_->runAction(Sequence::create(MoveTo::create(0.5f, tube_home_), CallFunc::create([this] {
                                          StageCelebration::createParticleDoneGame(this, [this] { goToBrushTeeth(); });
                                      })));
    brush_list_->setTouchEnabled(false);
    Lib::string_for_brush_teeth = chosen_brush_->getName();
}

// ---------------------------------------------------------------- leaving

void ChooseBrushTeeth::goToBrushTeeth() {
    Scene* next = SceneRouter::make(SceneId::BrushTeeth);
    MivoManager::getInstance()->setLogEvent("game_brush_step_2_Brush", "", "");
    SceneRouter::replace(next, SceneTransition::fade(0.5f));
}

void ChooseBrushTeeth::goToChooseToothPaste() {
    MivoManager::getInstance()->setLogEvent("btn_back_ChooseBrushTeeth", "", "");
    Lib::playSoundOne("sounds/click.mp3");
    SceneRouter::replace(SceneId::ChooseToothpaste, SceneTransition::fade(0.5f));
}

void ChooseBrushTeeth::onEnter() {
    AdsScene::onEnter();
    // Reporting begins after the base class has entered and ends in onExit() before it leaves. The
    // callback holds this, so it must not outlast the scene's time on stage.
    state_provider_.begin(getClassName(), [this](engine::StateRegistry::Fields& f) { addState(f); });
}

void ChooseBrushTeeth::onExit() {
    state_provider_.end();
    AdsScene::onExit();
}

void ChooseBrushTeeth::addState(engine::StateRegistry::Fields& f) const {
    f.set("ChooseBrushTeeth::chosen_brush", chosen_brush_ ? chosen_brush_->getName() : std::string());
    f.set("ChooseBrushTeeth::paste_done", paste_done_);
}
