/*
 * Builds a ten-tooth memory game on one layer and runs it from timed actions. init prepares the
 * sizes and the guide's touch listener, then createContent builds the nodes in a fixed order.
 * target_order_ holds the shuffled tooth numbers, and both the colour flash and the check of a
 * press read it. A press moves the hand and ends in isRight or bite, while is_busy_ shuts out
 * further presses. Win and loss each set is_win_ and wait through runLater before setDoneGame
 * picks the result.
 */
#include "minigames/Crocodile.h"

#include <cstdio>
#include <new>

#include "base/Create.h"
#include "base/Log.h"
#include "base/Random.h"
#include "core/actions/Animate.h"
#include "core/actions/Animation.h"
#include "core/actions/CallFunc.h"
#include "core/actions/DelayTime.h"
#include "core/actions/FadeIn.h"
#include "core/actions/FadeOut.h"
#include "core/actions/MoveTo.h"
#include "core/actions/RepeatForever.h"
#include "core/actions/RotateBy.h"
#include "core/actions/ScaleTo.h"
#include "core/actions/Sequence.h"
#include "core/actions/Spawn.h"
#include "core/director/Director.h"
#include "core/director/TransitionScene.h"
#include "core/events/EventDispatcher.h"
#include "core/events/EventListenerTouchOneByOne.h"
#include "core/events/Touch.h"
#include "core/scene/Layer.h"
#include "core/scene/Scene.h"
#include "core/scene/Sprite.h"
#include "csb/CSLoader.h"
#include "frontend/PopupOutGame.h"
#include "image/SpriteFrame.h"
#include "image/TextureCache.h"
#include "label/Label.h"
#include "minigames/FitScale.h"
#include "minigames/VectorUtils.h"
#include "particles/ParticleSystemQuad.h"
#include "platform/Device.h"
#include "platform/UserDefault.h"
#include "services/AudioManager2.h"
#include "services/Lib.h"
#include "services/MivoManager.h"
#include "services/SceneRouter.h"
#include "ui/Button.h"

using namespace engine;

// Stored as true once the guide has been closed; createContent reads it to choose between the
// flash and the guide.
const char* const Crocodile::kGuideKey = "FistGuiCrocodile";

namespace {

const char* const kSceneFile = "res/CSB/Crocodile/Crocodile.csb";
const char* const kBall = "CrocodileMini/ball.png";
const char* const kBallBurst = "CrocodileMini/ball_bom.png";
const char* const kPressedTooth = "CrocodileMini/teeth2.png";
const char* const kGuideIcon = "CrocodileMini/guide_icon.png";
const char* const kTeethIcon = "CrocodileMini/icon_teeth.png";
const char* const kShadow = "CrocodileMini/Guide/shadow.png";
const char* const kNoFrames[] = {"CrocodileMini/Guide/no1.png", "CrocodileMini/Guide/no2.png"};
const char* const kYesFrames[] = {"CrocodileMini/Guide/yes1.png", "CrocodileMini/Guide/yes2.png"};
const char* const kToothButton = "CatchVirus/time_icon.png";
const char* const kBackButton = "CatchVirus/back_bt.png";
const char* const kScorePanel = "CatchVirus/time_bg.png";
const char* const kBurstFile = "Par/parBongBong.plist";
const char* const kScoreFont = "fonts/font_time.fnt";
const char* const kMusic = "sounds/bg_music_crocodile_game.mp3";
const char* const kFailSound = "Sound/fail.mp3";
const char* const kWingSound = "Sound/sfx_wing.mp3";
const char* const kRightSound = "Sound/TakeFish.mp3";
const char* const kBiteSound = "Sound/sfx_hit.mp3";
const char* const kScreen = "Crocodile_scene";
const char* const kStartEvent = "minigame_Crocodile_start";
const char* const kReplayEvent = "minigame_Crocodile_btn_replay";

const float kMusicVolume = 0.8f;
const float kReplayFadeSeconds = 0.1f;
const float kFlashSeconds = 1;
const float kWinDelay = 2;
const float kLoseDelay = 2.5f;
const int kGuideZ = 1000;
const int kControlZ = 20;
const int kBubbleZ = 100;
const int kBurstZ = 100;
// Bubble coordinates are in the space of scene_root_, the bubble's parent, before the layout scale
// is applied.
const Vec2 kBubbleStart(620, 807);
const float kBubbleTop = 975;
const float kBubbleSmall = 0.3f;
const float kBubbleRiseSeconds = 4;
// Where the hand goes for a wrong tooth from 6 to 9, instead of to the tooth itself.
const Vec2 kFarBite(635, 332);
const int kNearTeeth = 6;
const Rect kGuideFrameRect(0, 0, 372, 287);
const float kGuideFrameSeconds = 0.2f;

std::string toothName(int number) {
    char text[16];
    std::snprintf(text, sizeof text, "teeth%i", number);
    return text;
}

// Falls back to an empty sprite when the picture cannot be loaded, so callers can place and add
// the result without a null check. Such a sprite has no size, which matters to code that divides
// by it.
Sprite* pictureOrEmpty(const std::string& file) {
    if (Sprite* sprite = Sprite::create(file)) return sprite;
    log("Crocodile: missing picture %s", file.c_str());
    return Sprite::create();
}

// Two pictures shown in turn for ever, each cut to the guide's frame.
RepeatForever* guideFrames(const char* const (&files)[2]) {
    Animation* animation = Animation::create();
    // A picture that fails to load is left out, so the other one can still be shown.
    for (const char* file : files)
        if (Texture2D* texture = TextureCache::getInstance()->addImage(file))
            animation->addSpriteFrame(SpriteFrame::createWithTexture(texture, kGuideFrameRect));
    animation->setDelayPerUnit(kGuideFrameSeconds);
    return RepeatForever::create(Animate::create(animation));
}

// Each letter grows from nothing while turning twice.
void spinLettersIn(Label* label) {
    for (int i = 0; i < label->getStringLength(); ++i) {
        Sprite* letter = label->getLetter(i);
        if (!letter) continue;
        // A spin still running is dropped first, or its remaining turn would add to the new one.
        letter->stopAllActions();
        letter->setScale(0);
        letter->setRotation(0);
        letter->runAction(Spawn::create(ScaleTo::create(0.5f, 1), RotateBy::create(0.5f, 720)));
    }
}

}  // namespace

float Crocodile::layoutScaleFor(const Size& visible) { return minigames::fitScale(visible); }

Scene* Crocodile::createScene() {
    Scene* scene = Scene::create();
    // If the layer cannot be created, the caller still gets a scene, only an empty one.
    if (Crocodile* layer = Crocodile::create()) scene->addChild(layer);
    return scene;
}

Crocodile* Crocodile::create() {
    return finishCreate(new (std::nothrow) Crocodile(), [](Crocodile* layer) { return layer->init(); });
}

// The constructor runs before MiniGameScene::init, so the index already belongs to this game while
// the base sets itself up; init sets it again afterwards.
Crocodile::Crocodile() { Lib::index_game = kGameIndex; }

Crocodile::~Crocodile() = default;

// Draws go through the engine's seeded generator, so a run repeats under the
// host's seed.
bool Crocodile::init() {
    if (!MiniGameScene::init()) return false;
    Device::setKeepScreenOn(true);
    soundBg();
    Lib::index_game = kGameIndex;
    visible_size_ = Director::getInstance()->getVisibleSize();
    layout_scale_ = layoutScaleFor(visible_size_);
    // The listener is only prepared here. createGui registers it once shadow_ exists, because
    // scene-graph priority needs a node to attach to.
    guide_listener_ = EventListenerTouchOneByOne::create();
    // A touch claimed by the shadow goes no further, so the buttons behind an open guide do not
    // react to it.
    guide_listener_->setSwallowTouches(true);
    guide_listener_->onTouchBegan = [this](Touch* touch, Event* event) { return onTouchBegan(touch, event); };
    guide_listener_->onTouchMoved = [this](Touch* touch, Event* event) { onTouchMoved(touch, event); };
    guide_listener_->onTouchEnded = [this](Touch* touch, Event* event) { onTouchEnded(touch, event); };
    if (game_manager) {
        game_manager->setCurrentScreen(kScreen, kScreen);
        game_manager->setLogEvent(kStartEvent, "", "");
    }
    createContent();
    return true;
}

// --- build ---

void Crocodile::createContent() {
    // The order of these calls matters. The bubble and teeth need scene_root_, the guide button
    // and the score panel read the back button's position, createGui fills guide_layer_, and the
    // flash needs both the tooth sprites and the drawn order.
    addGuideLayer();
    addSceneRoot();
    addBubble();
    addToothButtons();
    drawTargetOrder();
    addBackButton();
    addGuideButton();
    if (Node* timeBox = rootChild("time_bg")) timeBox->setVisible(false);
    addScorePanel();
    createGui();
    // With the key stored the round begins at once. Otherwise the guide opens first, and hideGui
    // starts the flash when it is closed.
    if (UserDefault::getInstance()->getBoolForKey(kGuideKey, false))
        showSpBegin();
    else
        activeGui();
}

void Crocodile::addGuideLayer() {
    guide_layer_ = Layer::create();
    guide_layer_->setAnchorPoint(Vec2(0.5f, 0.5f));
    // Parked two screen widths to the right, so the guide is built but out of sight until
    // activeGui moves it to the origin.
    guide_layer_->setPosition(2 * visible_size_.width, 0);
    guide_layer_->setScale(layout_scale_);
    addChild(guide_layer_, kGuideZ);
}

void Crocodile::addSceneRoot() {
    scene_root_ = CSLoader::createNode(kSceneFile);
    // An empty root lets the rest of the build go on: lookups by name then find nothing, and the
    // teeth become empty sprites.
    if (!scene_root_) {
        log("Crocodile: %s did not load; the crocodile is empty", kSceneFile);
        scene_root_ = Node::create();
    }
    scene_root_->setScale(layout_scale_);
    addChild(scene_root_, 1);
    scene_root_->setAnchorPoint(Vec2(0.5f, 0.5f));
    scene_root_->setPosition(visible_size_.width / 2, visible_size_.height / 2);
    hand_ = rootChild("hand");
    // hand_ is used without a null check in the press code, so it must exist even if the scene
    // file has no such node.
    if (!hand_) {
        hand_ = Node::create();
        scene_root_->addChild(hand_);
    }
    // Keeps the bite effect invisible until bite fades it in.
    if (Node* boom = handChild("boom_effect")) boom->setOpacity(0);
}

void Crocodile::addBubble() {
    // Drawn once per game, from 585 to 685, so each rise of the bubble heads for the same point.
    bubble_x_ = static_cast<float>(Random::range(585, 685));
    bubble_ = pictureOrEmpty(kBall);
    bubble_->setScale(kBubbleSmall);
    bubble_->setPosition(kBubbleStart);
    scene_root_->addChild(bubble_, kBubbleZ);
    // The growth takes as long as the rise, so the bubble reaches full size at the top. It runs
    // beside the loop rather than inside it, which is why resetBubble has to start it again.
    bubble_->runAction(ScaleTo::create(kBubbleRiseSeconds, 1));
    // One round lasts about 4.3 seconds: 4 to rise, 0.1 to swell, 0.1 to fade and 0.1 of waiting.
    // The picture changes before the swelling and the particles appear after it.
    bubble_->runAction(RepeatForever::create(Sequence::create(
        MoveTo::create(kBubbleRiseSeconds, Vec2(bubble_x_, kBubbleTop)),
        CallFunc::create([this] { bubble_->setTexture(kBallBurst); }), ScaleTo::create(0.1f, 1.3f),
        CallFunc::create([this] { burstBubble(); }), FadeOut::create(0.1f), DelayTime::create(0.1f),
        CallFunc::create([this] { resetBubble(); }))));
}

void Crocodile::burstBubble() {
    // The reference in last_burst_ keeps the old particles alive even after they have left the
    // tree, hence the check for a parent before removing them.
    if (last_burst_ && last_burst_->getParent()) last_burst_->removeFromParent();
    ParticleSystemQuad* burst = ParticleSystemQuad::create(kBurstFile);
    if (!burst) {
        last_burst_.reset();
        return;
    }
    burst->setBlendAdditive(false);
    // The bubble sits in the scaled root but the particles are added to the layer, so the position
    // has to be converted.
    burst->setPosition(inLayer(bubble_));
    addChild(burst, kBurstZ);
    last_burst_ = burst;
}

void Crocodile::resetBubble() {
    // The round ended with the burst picture, a scale of 1.3 and an opacity of 0. All of these are
    // undone here, before the loop moves the bubble again.
    bubble_->setTexture(kBall);
    bubble_->setPosition(kBubbleStart);
    bubble_->setScale(kBubbleSmall);
    bubble_->runAction(ScaleTo::create(kBubbleRiseSeconds, 1));
    bubble_->setOpacity(255);
}

void Crocodile::addToothButtons() {
    // Buttons and sprites are pushed in pairs, so index k means tooth k in both vectors. The flash
    // and the lookup of a pressed button depend on this.
    for (int k = 0; k < kToothCount; ++k) {
        const std::string name = toothName(k);
        auto* tooth = dynamic_cast<Sprite*>(rootChild(name));
        if (!tooth) {
            log("Crocodile: %s lacks the sprite %s", kSceneFile, name.c_str());
            // An empty sprite keeps both vectors at ten entries, so the numbers in target_order_
            // remain valid indices.
            tooth = Sprite::create();
            scene_root_->addChild(tooth);
        }
        Button* button = Button::create(kToothButton);
        // A fully transparent button still receives touches; what the player sees is the tooth
        // sprite from the scene file.
        button->setOpacity(0);
        button->setPosition(inLayer(tooth));
        addChild(button, kControlZ);
        // The name links the button to its tooth: the touch handler uses it to find the node and
        // to compare it with the wrong teeth.
        button->setName(name);
        button->addTouchEventListener([this](Ref* sender, Widget::TouchEventType type) { onChangedButton(sender, type); });
        tooth_buttons_.push_back(button);
        tooth_sprites_.push_back(tooth);
    }
    log("LIST SP: %i", static_cast<int>(tooth_sprites_.size()));
    for (Sprite* tooth : tooth_sprites_) log("LIST SP: %s", tooth->getName().c_str());
}

// The shuffled list alone decides the round: its first three entries are the wrong teeth, the
// other seven the right ones. If it begins 4, 9, 1, then pressing tooth 4, 9 or 1 loses.
void Crocodile::drawTargetOrder() {
    target_order_.clear();
    for (int k = 0; k < kToothCount; ++k) target_order_.push_back(k);
    utilsPelmo::vectorUtils::shuffle(target_order_);
}

void Crocodile::addBackButton() {
    back_button_ = Button::create(kBackButton);
    back_button_->setScale(layout_scale_);
    const Size size = back_button_->getContentSize();
    // Measured down from the top edge by half the scaled height, the ad and margin heights and a
    // scaled gap. For a visible height of 1000, a button 80 high, both scales 1 and no ad or
    // margin, y is 1000 - 40 - 20 = 940.
    back_button_->setPosition(Vec2(size.width, visible_size_.height - size.height * layout_scale_ * 0.5f -
                                                   Lib::ads_height - Lib::margin_top - 20 * Lib::scale_of_sprite));
    back_button_->setName("btnBack");
    back_button_->addClickEventListener([this](Ref*) { outGame(); });
    addChild(back_button_, kControlZ);
}

void Crocodile::addGuideButton() {
    guide_button_ = Button::create(kGuideIcon);
    guide_button_->setScale(layout_scale_);
    guide_button_->runAction(RepeatForever::create(Sequence::create(ScaleTo::create(0.4f, layout_scale_ + 0.07f),
                                                                    ScaleTo::create(0.4f, layout_scale_))));
    const Vec2 back = back_button_->getPosition();
    // Mirrors the back button: on a width of 720 with the back button at x 60, this one stands at
    // 660.
    guide_button_->setPosition(Vec2(visible_size_.width - back.x, back.y));
    guide_button_->setName("btnGuide");
    guide_button_->addClickEventListener([this](Ref*) {
        // The value before the increment decides: 0 opens the guide and 1 closes it, after which
        // hideGui sets the counter back to 0. Higher values do nothing.
        const int counter = guide_counter_++;
        if (counter == 0)
            activeGui();
        else if (counter == 1)
            hideGui();
    });
    addChild(guide_button_, kControlZ);
}

void Crocodile::addScorePanel() {
    Sprite* panel = pictureOrEmpty(kScorePanel);
    panel->setScale(layout_scale_);
    panel->setPosition(visible_size_.width / 2, back_button_->getPositionY());
    panel->setName("tableScore");
    addChild(panel, kControlZ);
    Sprite* icon = pictureOrEmpty(kTeethIcon);
    icon->setPosition(30, 30);
    icon->setName("spTeeth");
    panel->addChild(icon, kControlZ);
    score_label_ = Label::createWithBMFont(kScoreFont, "0/7", TextHAlignment::CENTER, 500);
    score_label_->setScale(1.3f);
    const Size size = panel->getContentSize();
    score_label_->setPosition(size.width / 2 + 20, size.height / 2 - 10);
    panel->addChild(score_label_, 10);
}

// --- guide ---

void Crocodile::createGui() {
    const Vec2 centre(visible_size_.width / 2, visible_size_.height / 2);
    shadow_ = pictureOrEmpty(kShadow);
    shadow_->setColor(Color3B(0, 0, 0));
    shadow_->setPosition(centre);
    guide_layer_->addChild(shadow_, 100);
    shadow_->setName("spBlack");
    // Tied to shadow_, the listener takes its turn by the shadow's place in the drawing order,
    // ahead of the buttons drawn below it.
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(guide_listener_, shadow_);

    Sprite* no = pictureOrEmpty(kNoFrames[0]);
    // Half of this width is used for both pictures, so two of equal width meet at the centre. With
    // a centre of 360 and a width of 300 they stand at 510 and 210.
    const float noWidth = no->getContentSize().width;
    no->setPosition(centre.x + noWidth / 2, centre.y);
    guide_layer_->addChild(no, 101);
    no->runAction(guideFrames(kNoFrames));
    Sprite* yes = pictureOrEmpty(kYesFrames[0]);
    yes->setPosition(centre.x - noWidth / 2, centre.y);
    guide_layer_->addChild(yes, 101);
    yes->runAction(guideFrames(kYesFrames));
}

void Crocodile::activeGui() {
    // A shrink or slide still running from hideGui would otherwise carry the reopened guide away
    // again.
    guide_layer_->stopAllActions();
    guide_layer_->setPosition(Vec2::ZERO);
    guide_layer_->setScale(layout_scale_);
    shadow_->runAction(FadeIn::create(0.2f));
    const Size size = shadow_->getContentSize();
    // Stretches the shadow to twice the visible size, before the layer's own scale: a picture 100
    // wide on a screen 720 wide gets a factor of 14.4. The test prevents a division by zero when
    // the shadow is an empty sprite.
    if (size.width > 0 && size.height > 0)
        shadow_->setScale(2 * visible_size_.width / size.width, 2 * visible_size_.height / size.height);
}

// Closing the first guide stores the key at once, so the guide stays closed
// even if the app ends before the flash.
void Crocodile::hideGui() {
    guide_counter_ = 0;
    guide_layer_->stopAllActions();
    shadow_->runAction(FadeOut::create(0.2f));
    // Shrink and slide run together, so the guide seems to vanish into its button; the shrink is
    // done halfway through the slide.
    guide_layer_->runAction(ScaleTo::create(0.5f, 0.001f));
    guide_layer_->runAction(MoveTo::create(1, guide_button_->getPosition()));
    // Takes back the stretch from activeGui at once, which also reduces the area that onTouchBegan
    // accepts.
    shadow_->setScale(1, 1);
    UserDefault* store = UserDefault::getInstance();
    // With the key stored the round is already under way, and reopening the guide must not flash
    // the answers again.
    if (store->getBoolForKey(kGuideKey, false)) return;
    // The wait equals the one-second slide, so the colours show once the guide is out of the way.
    scene_root_->runAction(Sequence::create(DelayTime::create(1), CallFunc::create([this] { showSpBegin(); })));
    store->setBoolForKey(kGuideKey, true);
    store->flush();
}

bool Crocodile::onTouchBegan(Touch* touch, Event*) {
    // The point is tested in the shadow's own space, so its stretch and the layer's scale and
    // position are already taken into account. Returning true claims the touch.
    const Vec2 point = shadow_->convertToNodeSpace(touch->getLocation());
    const Size size = shadow_->getContentSize();
    return Rect(0, 0, size.width, size.height).containsPoint(point);
}

void Crocodile::onTouchMoved(Touch*, Event*) {}

// Reached only for a touch that onTouchBegan claimed, so the guide closes when that finger is
// lifted.
void Crocodile::onTouchEnded(Touch*, Event*) { hideGui(); }

// --- play ---

void Crocodile::showSpBegin() {
    // i is a place in the shuffled order, not a tooth number: places 0 to 2 turn red and 3 to 9
    // green.
    for (size_t i = 0; i < target_order_.size(); ++i) {
        const Color3B colour = i < kWrongCount ? Color3B(255, 0, 0) : Color3B(0, 255, 0);
        tooth_sprites_[static_cast<size_t>(target_order_[i])]->setColor(colour);
    }
    runLater(kFlashSeconds, [this] {
        // White means no tint, so the teeth get back the colours of their picture.
        for (Sprite* tooth : tooth_sprites_) tooth->setColor(Color3B(255, 255, 255));
    });
    for (int number : target_order_) log("TARGET :%i", number);
}

// Compares names, not numbers: an order beginning 4, 9, 1 makes "teeth4", "teeth9" and "teeth1"
// wrong.
bool Crocodile::isWrongTooth(const std::string& name) const {
    for (int i = 0; i < kWrongCount; ++i)
        if (name == toothName(target_order_[static_cast<size_t>(i)])) return true;
    return false;
}

void Crocodile::onChangedButton(Ref* sender, Widget::TouchEventType type) {
    // Reacts as the finger lands, not on release, and ignores presses while the hand is still
    // moving for an earlier one.
    if (type != Widget::TouchEventType::BEGAN || is_busy_) return;
    auto* button = dynamic_cast<Button*>(sender);
    if (!button) return;
    const std::string name = button->getName();
    Node* tooth = rootChild(name);
    if (!tooth) return;
    if (isWrongTooth(name)) {
        pressWrong(name, tooth);
    } else {
        // The button's index is also that of its sprite, which pressRight needs in order to change
        // the picture.
        size_t index = 0;
        while (index < tooth_buttons_.size() && tooth_buttons_[index] != button) ++index;
        if (index == tooth_buttons_.size()) return;
        pressRight(button, tooth, tooth_sprites_[index]);
    }
    log("btn: %s", name.c_str());
}

void Crocodile::pressRight(Button* button, Node* tooth, Sprite* toothSprite) {
    log("DUNG");
    // Held until the last step of the hand's sequence, 0.4 + 0.1 + 0.3 + 0.01 = 0.81 seconds
    // later.
    is_busy_ = true;
    // The class does not enable the button again, so one tooth cannot score twice.
    button->setTouchEnabled(false);
    Lib::playSoundOne(kWingSound);
    // Hand and tooth are both children of the root, so the tooth's position can be used
    // unconverted. The point is counted when the hand arrives, not at the press; the finger
    // pictures then swap back and the hand leaves below the view.
    hand_->runAction(Sequence::create(MoveTo::create(0.4f, tooth->getPosition()), CallFunc::create([this, toothSprite] {
                                          if (Node* up = handChild("finger1")) up->setVisible(false);
                                          if (Node* down = handChild("finger2")) down->setVisible(true);
                                          isRight(toothSprite);
                                          Lib::playSoundOne(kRightSound);
                                      }),
                                      DelayTime::create(0.1f), CallFunc::create([this] {
                                          if (Node* down = handChild("finger2")) down->setVisible(false);
                                          if (Node* up = handChild("finger1")) up->setVisible(true);
                                      }),
                                      MoveTo::create(0.3f, Vec2(0.5f * visible_size_.width, -0.5f * visible_size_.height)),
                                      DelayTime::create(0.01f), CallFunc::create([this] { is_busy_ = false; })));
}

void Crocodile::isRight(Sprite* tooth) {
    getEventDispatcher()->pauseEventListenersForTarget(tooth);
    tooth->setTexture(kPressedTooth);
    ++right_count_;
    setScore();
    // Seven is the ten teeth less the three wrong ones, so this is met with the last right tooth.
    if (right_count_ == kTarget) isWin();
}

void Crocodile::setScore() {
    char text[16];
    std::snprintf(text, sizeof text, "%i/7", right_count_);
    score_label_->setString(text);
    // Comes after the new text is set, so that the letters of the new score are the ones that
    // spin.
    spinLettersIn(score_label_);
}

void Crocodile::isWin() {
    // The three wrong teeth are still enabled here. Without this, pressing one during the
    // two-second delay would turn is_win_ back to false.
    disableToothButtons();
    is_win_ = true;
    setWinFlags();
    log("YOU WIN !");
    runLater(kWinDelay, [this] { setDoneGame(); });
}

void Crocodile::pressWrong(const std::string& name, Node* tooth) {
    log("SAI");
    // The time to the result counts from the press. The hand takes 0.51 seconds and the bite
    // effect 0.6, so the bite is over at about 1.11, well before the end at 2.5.
    isLose();
    // Nothing clears the flag on this path, so the round accepts no more presses.
    is_busy_ = true;
    Lib::playSoundOne(kFailSound);
    isWrong(name, tooth->getPosition());
}

void Crocodile::isLose() {
    is_win_ = false;
    log("YOU LOSE !");
    runLater(kLoseDelay, [this] { setDoneGame(); });
}

void Crocodile::isWrong(const std::string& name, const Vec2& position) {
    bool near = false;
    // Teeth 0 to 5 are near: "teeth4" brings the hand to the tooth itself, "teeth8" to kFarBite.
    // The two cases also differ in the angle and place of the bite effect, which are local to the
    // hand.
    for (int k = 0; k < kNearTeeth; ++k) near = near || name == toothName(k);
    if (near) {
        hand_->runAction(Sequence::create(MoveTo::create(0.5f, position), DelayTime::create(0.01f),
                                          CallFunc::create([this] { bite(56, Vec2(204, 524)); })));
    } else {
        hand_->runAction(Sequence::create(MoveTo::create(0.5f, kFarBite), DelayTime::create(0.01f),
                                          CallFunc::create([this] { bite(0, Vec2(219, 529)); })));
    }
    bubble_->setVisible(false);
    // Ends the endless loop, so that no new burst appears after the wrong press.
    bubble_->stopAllActions();
    if (last_burst_) last_burst_->setVisible(false);
    disableToothButtons();
}

void Crocodile::bite(float rotation, const Vec2& position) {
    if (Node* awake = rootChild("mount_wakeup")) awake->setVisible(true);
    if (Node* asleep = rootChild("mount_sleep")) asleep->setVisible(false);
    if (Node* boom = handChild("boom_effect")) {
        boom->setRotation(rotation);
        boom->setPosition(position);
        // Starts from the opacity of 0 set in addSceneRoot and returns to it, so the effect is
        // visible for 0.6 seconds.
        boom->runAction(Sequence::create(FadeIn::create(0.1f), DelayTime::create(0.3f), FadeOut::create(0.2f)));
    }
    Lib::playSoundOne(kBiteSound);
}

void Crocodile::disableToothButtons() {
    for (Button* button : tooth_buttons_) button->setTouchEnabled(false);
}

// A pending end does nothing once the game ended or the player is leaving.
void Crocodile::setDoneGame() {
    if (is_ended_ || hasLeft()) return;
    // Set before the result is shown, so a later delayed call or setOutGame returns at the check
    // above.
    is_ended_ = true;
    if (is_win_)
        win();
    else
        gameOver();
}

// Left: the popups stopped the music on their way out, or the stage holds
// another scene (or is fading to one) rather than this game.
bool Crocodile::hasLeft() const { return has_left_ || isOffStage(); }

// --- hooks ---

void Crocodile::outGame() {
    if (out_game_popup_) out_game_popup_->setVisible(true);
}

void Crocodile::soundBg() {
    if (Lib::enable_sound_bg) AudioManager2::getInstance()->playBackgroundMusic(kMusic, true, kMusicVolume);
}

// The popups call this only on their way out of the game.
void Crocodile::soundOffBg() {
    has_left_ = true;
    AudioManager2::getInstance()->stopBackgroundMusic();
}

void Crocodile::replayGame() {
    // Called for its flag as well as for the music: has_left_ keeps a pending result from
    // appearing while the new scene fades in.
    soundOffBg();
    if (game_manager) game_manager->setLogEvent(kReplayEvent, "", "");
    SceneRouter::replace(SceneId::Crocodile, SceneTransition::fade(kReplayFadeSeconds));
}

// --- helpers ---

void Crocodile::runLater(float seconds, const std::function<void()>& fn) {
    // The wait is an action of this layer, not a separate timer, so it goes when the layer is
    // cleaned up and the callbacks do not outlive the object they capture.
    runAction(Sequence::create(DelayTime::create(seconds), CallFunc::create(fn)));
}

// Searches the root's direct children only and gives null when the name is absent, so callers
// check the result.
Node* Crocodile::rootChild(const std::string& name) const { return scene_root_->getChildByName(name); }

Node* Crocodile::handChild(const char* name) const { return hand_->getChildByName(name); }

// Going through world space includes the root's scale and offset. The zero vector stands for the
// node's anchor point, so the result is where that point lies in this layer.
Vec2 Crocodile::inLayer(const Node* node) const {
    return convertToNodeSpace(node->convertToWorldSpaceAR(Vec2::ZERO));
}
