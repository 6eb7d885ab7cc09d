/*
 * Runs a bridge game: a brush on the doctor's tooth grows and shrinks, a tap freezes and drops it,
 * and the doctor walks along it towards the next tooth. init() builds the picture and the first
 * crossing. Each accepted tap then leads from onTouchBegan() to checkDoneStage(), which picks
 * fall(), loseFight() or winFight(). Failures end in restartGamePlay() and a success in
 * moveTeethForNext(); both either open input again or end the game. stage_ and the last tooth,
 * brush and bar carry the crossing between these steps, which timed actions chain together.
 */
#include "minigames/BridgeVirus.h"

#include <new>

#include "base/Create.h"
#include "collection/PopupAchivement.h"
#include "collection/PopupCollection.h"
#include "collection/PopupComplete.h"
#include "collection/PopupCongratulation.h"
#include "core/actions/CallFunc.h"
#include "core/actions/DelayTime.h"
#include "core/actions/FadeOut.h"
#include "core/actions/Follow.h"
#include "core/actions/Hide.h"
#include "core/actions/MoveTo.h"
#include "core/actions/ProgressTo.h"
#include "core/actions/RepeatForever.h"
#include "core/actions/RotateTo.h"
#include "core/actions/Sequence.h"
#include "core/events/EventDispatcher.h"
#include "core/events/EventListenerTouchOneByOne.h"
#include "core/events/Touch.h"
#include "core/scene/Scene.h"
#include "core/scene/Sprite.h"
#include "frontend/PopupOutGame.h"
#include "minigames/PopupGameOver.h"
#include "particles/ParticleSystemQuad.h"
#include "particles/ProgressTimer.h"
#include "platform/Device.h"
#include "platform/UserDefault.h"
#include "services/AudioManager2.h"
#include "services/Lib.h"
#include "services/MivoManager.h"
#include "services/SceneRouter.h"
#include "spine/SkeletonAnimation.h"
#include "ui/Button.h"

using namespace engine;

// Set at the first tap ever made; later games then start without the guide.
const char* const BridgeVirus::kGuideKey = "bridge_virus_game_guide";

namespace {

const char* const kBackground = "images/minigames/BridgeVirus/bg.jpg";
const char* const kBackButton = "back_button.png";
const char* const kBarPicture = "images/minigames/BridgeVirus/progress0.png";
const char* const kBarBackPicture = "images/minigames/BridgeVirus/progress1.png";
const char* const kBarToothPicture = "images/minigames/BridgeVirus/teeth.png";
const char* const kEmptyHeart = "images/minigames/BridgeVirus/heart0.png";
const char* const kFullHeart = "images/minigames/BridgeVirus/heart1.png";
const char* const kSwollen = "images/minigames/BridgeVirus/swollen.png";
const char* const kBrushPicture = "images/minigames/BridgeVirus/brush_1.png";
const char* const kHeadPicture = "images/minigames/BridgeVirus/brush_2.png";
const char* const kGuidePicture = "images/minigames/BridgeVirus/guide.png";
const char* const kSkeletonJson = "images/minigames/BridgeVirus/bridgevirus.json";
const char* const kSkeletonAtlas = "images/minigames/BridgeVirus/bridgevirus.atlas";
const char* const kGuideJson = "images/spine/guide_anim.json";
const char* const kGuideAtlas = "images/spine/guide_anim.atlas";
const char* const kParticles = "particles/particle_done_one.plist";
const char* const kMusic = "sounds/bg_music_hit_virus.mp3";
const char* const kClickSound = "sounds/click.mp3";
const char* const kBrushSound = "sounds/bridge_virus/up_down_brush.mp3";
const char* const kWalkSound = "sounds/bridge_virus/walk.mp3";
const char* const kFallSound = "sounds/bridge_virus/fall.mp3";
const char* const kDoctorHitSound = "sounds/bridge_virus/doctor_hit_virus.mp3";
const char* const kVirusHitSound = "sounds/bridge_virus/virus_hit_doctor.mp3";
const char* const kHealedSound = "sounds/bridge_virus/done_teeth.mp3";
const char* const kScreen = "BridgeVirus_scene";
const char* const kScreenClass = "BridgeVirus_scenes";
const char* const kStartEvent = "minigame_BridgeVirus_start";
const char* const kReplayEvent = "minigame_BridgeVirus_btn_replay";
// Indexed by the same numbers as durations_, so the order here must match the enum behind LOST_1,
// ATTACK_1 and the rest. A name out of place would give the fights another animation's length.
const char* const kDurationNames[] = {"TB_Lost_1", "TB_Lost_2",   "TB_Lost_3", "TB_Attack_1",
                                      "TB_Attack_2_fix", "TB_Attack_3", "Virus_Sad", "TB_Win"};

// All three outcomes walk for this long, however far the doctor has to go, so his speed varies
// with the distance.
const float kWalkSeconds = 1.5f;
// Also the wait between the tap and its judgement, since checkDoneStage() runs when the brush lies
// flat.
const float kDropSeconds = 2.0f;
const float kScrollSeconds = 2.0f;
const float kReplayFadeSeconds = 0.5f;

// With the midpoint at the left edge and change along x only, the bar uncovers its picture from
// left to right at full height. The level bar and the brush both rely on this.
ProgressTimer* createBar(const char* picture) {
    ProgressTimer* bar = ProgressTimer::create(Sprite::create(picture));
    bar->setType(ProgressTimer::Type::BAR);
    bar->setMidpoint(Vec2(0, 0));
    bar->setBarChangeRate(Vec2(1, 0));
    return bar;
}

}  // namespace

// Both edges count as a hit. If kWindow * scale were 60 and the tooth stood at 500, a tip from 440
// to 500 gets across, 439 is too short and 501 too long.
BridgeVirus::Landing BridgeVirus::judgeLanding(float tip, float toothX, float scale) {
    if (tip < toothX - kWindow * scale) return Landing::TooShort;
    if (tip > toothX) return Landing::TooLong;
    return Landing::Across;
}

// If the layer cannot be created, the caller still gets a scene, but an empty one.
Scene* BridgeVirus::createScene() {
    Scene* scene = Scene::create();
    if (BridgeVirus* layer = BridgeVirus::create()) scene->addChild(layer);
    return scene;
}

BridgeVirus* BridgeVirus::create() {
    return finishCreate(new (std::nothrow) BridgeVirus(), [&](BridgeVirus* layer) { return layer->init(); });
}

BridgeVirus::BridgeVirus() {
    Device::setKeepScreenOn(true);
    Lib::index_game = kGameIndex;
    BridgeVirus::soundBg();
}

BridgeVirus::~BridgeVirus() = default;

// The order matters. The button, bar and hearts are placed through the background's scale and
// position, the bar and hearts also need the button's height, the durations are read from the
// doctor, and the guide stands beside the brush that createGamePlay() makes.
bool BridgeVirus::init() {
    if (!MiniGameScene::init()) return false;
    stage_count_ = Lib::randomValueBetween(1, 5);
    addBackground();
    addBackButton();
    addLevelBar();
    createHearts();
    addStartToothAndDoctor();
    readDurations();
    createGamePlay();
    addGuide();
    addTouchListener();
    game_manager->setCurrentScreen(kScreen, kScreenClass);
    game_manager->setLogEvent(kStartEvent, "", "");
    // The layer scrolls to keep the background centred, so moving the background to the right
    // later shifts the teeth to the left on screen. What hangs on the background, such as the
    // button and hearts, stays where it was on screen.
    runAction(Follow::create(background_));
    scheduleUpdate();
    return true;
}

// --- build ---

SkeletonAnimation* BridgeVirus::createSkeleton(const char* animation) const {
    SkeletonAnimation* skeleton = SkeletonAnimation::createWithJsonFile(kSkeletonJson, kSkeletonAtlas, 1);
    skeleton->setSkin("default");
    skeleton->update(0);
    skeleton->setScale(Lib::scale_of_sprite / skeleton_divisor_);
    skeleton->setAnimation(0, animation, true);
    return skeleton;
}

// Children of the background need this, because their positions are measured in its own scaled
// space and not in window pixels.
Vec2 BridgeVirus::screenToBackground(const Vec2& point) const {
    return Lib::convertPositionForNode(background_, point);
}

void BridgeVirus::addBackground() {
    const Size window = Lib::window_object;
    background_ = Sprite::create(kBackground);
    const float height = background_->getContentSize().height;
    // Fills the window's height and lets the width follow. A picture without height would mean
    // dividing by zero, so it keeps scale 1.
    background_->setScale(height > 0 ? window.height / height : 1);
    background_->setPosition(window.width / 2, window.height / 2);
    addChild(background_, 0);
}

void BridgeVirus::addBackButton() {
    const float s = Lib::scale_of_sprite;
    back_button_ = Button::create(kBackButton, "", "", Widget::TextureResType::PLIST);
    // Dividing by the background's scale cancels what the parent applies, so the button ends up at
    // scale s on screen. With s 0.5 and a background at 2, it gets 0.25.
    back_button_->setScale(s / background_->getScale());
    const Size size = back_button_->getNormalTextureSize();
    const Vec2 screen((size.width * 0.5f + 20) * s,
                      Lib::window_object.height - ((size.height * 0.5f + 10) * s + Lib::ads_height) - Lib::margin_top);
    back_button_->setPosition(screenToBackground(screen));
    back_button_->addTouchEventListener([this](Ref*, Widget::TouchEventType type) {
        if (type == Widget::TouchEventType::ENDED) outGame();
    });
    background_->addChild(back_button_);
}

void BridgeVirus::addLevelBar() {
    const float s = Lib::scale_of_sprite;
    level_bar_ = createBar(kBarPicture);
    level_bar_->setScale(s / background_->getScale());
    const Size size = level_bar_->getContentSize();
    const float x = screenToBackground(Vec2(Lib::window_object.width - (size.width * 0.5f + 45) * s, 0)).x;
    level_bar_->setPosition(x, back_button_->getPositionY());
    level_bar_->setPercentage(0);
    background_->addChild(level_bar_);
    // The tooth marks the right end of the bar, where 100 percent is reached. The back picture
    // goes in at -1 so that it is drawn behind.
    Sprite* tooth = Sprite::create(kBarToothPicture);
    tooth->setPosition(size.width, size.height / 2);
    level_bar_->addChild(tooth);
    Sprite* back = Sprite::create(kBarBackPicture);
    back->setPosition(size.width / 2, size.height / 2);
    level_bar_->addChild(back, -1);
}

// Each life is two pictures on the same spot, with the full heart added last and so drawn over the
// empty one. Only the full ones are kept in full_hearts_, since hiding one is enough to uncover
// the empty heart. The row starts 205 * s from the right edge and steps by 80 * s, which puts the
// second heart at 125 * s.
void BridgeVirus::createHearts() {
    const float s = Lib::scale_of_sprite;
    const float inBackground = s / background_->getScale();
    const float buttonScreenY = background_->convertToWorldSpace(back_button_->getPosition()).y;
    Vec2 screen(Lib::window_object.width - 205 * s, buttonScreenY - 80 * s);
    for (int i = 0; i < heart_count_; ++i) {
        Sprite* empty = Sprite::create(kEmptyHeart);
        Sprite* full = Sprite::create(kFullHeart);
        for (Sprite* heart : {empty, full}) {
            heart->setScale(inBackground);
            heart->setPosition(screenToBackground(screen));
            background_->addChild(heart);
        }
        full_hearts_.pushBack(full);
        screen.x += 80 * s;
    }
}

void BridgeVirus::addStartToothAndDoctor() {
    const float s = Lib::scale_of_sprite;
    start_tooth_ = createSkeleton("Tooth_Idle_2");
    // The height is given in pixels of the background picture, so the tooth stays on the same
    // painted spot at any window size. The x offset of 255 * s left of the centre is the one
    // moveTeethForNext() restores after a scroll.
    start_tooth_->setPosition(Lib::window_object.width / 2 - 255 * s, 490 * background_->getScale());
    addChild(start_tooth_, 0);
    start_position_ = start_tooth_->getPosition();
    doctor_ = createSkeleton("TB_Idle");
    doctor_->setPosition(start_position_.x, start_position_.y + 190 * s);
    addChild(doctor_, doctor_z_);
}

void BridgeVirus::readDurations() {
    // The doctor can answer for Virus_Sad too, because createSkeleton() loads one skeleton file
    // for doctor, virus and teeth.
    for (int i = 0; i < DURATION_COUNT; ++i) durations_[i] = doctor_->getAnimationDuration(kDurationNames[i]);
}

void BridgeVirus::addGuide() {
    const float s = Lib::scale_of_sprite;
    guide_done_ = UserDefault::getInstance()->getBoolForKey(kGuideKey, false);
    guide_skeleton_ = SkeletonAnimation::createWithJsonFile(kGuideJson, kGuideAtlas, 1);
    guide_skeleton_->update(0);
    guide_skeleton_->setAnimation(0, "touch", true);
    guide_skeleton_->setScale(s);
    guide_skeleton_->setPosition(Lib::window_object.width / 2, Lib::window_object.height / 2);
    guide_skeleton_->setVisible(!guide_done_);
    addChild(guide_skeleton_, guide_z_);
    if (guide_done_) return;
    // Needs the first brush, so createGamePlay() must have run. A player who has already seen the
    // guide leaves above, and no picture is made.
    Sprite* brush = brushes_.at(0);
    guide_picture_ = Sprite::create(kGuidePicture);
    guide_picture_->setAnchorPoint(Vec2(0, 0));
    guide_picture_->setScale(s);
    guide_picture_->setPosition(brush->getPositionX() + 40 * s, brush->getPositionY());
    addChild(guide_picture_, guide_z_);
}

void BridgeVirus::addTouchListener() {
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // Returning true from onTouchBegan() claims the touch and, with swallowing on, keeps it from
    // listeners further down. The tap does everything on touch down, so the other handlers are
    // empty.
    listener->onTouchBegan = [this](Touch* touch, Event* event) { return onTouchBegan(touch, event); };
    listener->onTouchMoved = [](Touch*, Event*) {};
    listener->onTouchEnded = [](Touch*, Event*) {};
    listener->onTouchCancelled = [](Touch*, Event*) {};
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

// --- a crossing ---

SkeletonAnimation* BridgeVirus::currentTooth() const {
    // The tooth the doctor starts from. After two successes stage_ is 2 and this is teeth_.at(1).
    // Between a success and the next createGamePlay() it is the same tooth as targetTooth().
    return stage_ == 0 ? start_tooth_ : teeth_.at(static_cast<size_t>(stage_ - 1));
}

SkeletonAnimation* BridgeVirus::targetTooth() const { return teeth_.empty() ? nullptr : teeth_.back(); }

Sprite* BridgeVirus::currentBrush() const { return brushes_.empty() ? nullptr : brushes_.back(); }

ProgressTimer* BridgeVirus::currentBrushBar() const { return brush_bars_.empty() ? nullptr : brush_bars_.back(); }

// Adds the next target tooth, its swelling and a new brush. Earlier teeth and brushes stay in
// place behind the doctor. On later rounds stage_ must already count the crossing just won, or
// addBrush() would put the brush on the wrong tooth.
void BridgeVirus::createGamePlay() {
    const float s = Lib::scale_of_sprite;
    playCurrentEffect(kBrushSound, true);
    gap_ = gaps_[Lib::randomValueBetween(0, 3)];
    const bool first = teeth_.empty();
    if (!first) {
        // winFight() hid the virus; the same one is used again at the next tooth.
        virus_->setVisible(true);
        doctor_->setAnimation(0, "TB_Idle", true);
    }
    const float lastX = first ? start_position_.x : teeth_.back()->getPositionX();
    SkeletonAnimation* tooth = createSkeleton("Tooth_Idle_1");
    // The gap is measured from the last tooth's position with 180 added. From a tooth at 100, a
    // gap of 300 at s 1 puts the new one at 580.
    tooth->setPosition(lastX + (gap_ + 180) * s, start_position_.y);
    addChild(tooth, 0);
    Sprite* swollen = Sprite::create(kSwollen);
    // healTooth() finds the swelling by this name to fade it out.
    swollen->setName("swollen");
    swollen->setScale(s / tooth->getScale());
    swollen->setPosition(0, 170);
    tooth->addChild(swollen, -1);
    teeth_.pushBack(tooth);
    placeVirus(tooth->getPositionX());
    addBrush();
}

void BridgeVirus::placeVirus(float toothX) {
    if (!virus_) {
        virus_ = createSkeleton("Virus_Idle");
        addChild(virus_, virus_z_);
    }
    virus_->setPosition(toothX + 50 * Lib::scale_of_sprite, doctor_->getPositionY());
}

void BridgeVirus::addBrush() {
    const float s = Lib::scale_of_sprite;
    Sprite* brush = Sprite::create(kBrushPicture);
    brush->setScale(s);
    // The brush itself is transparent and serves as pivot and parent. The bar added below carries
    // the same picture and shows only the length reached so far.
    brush->setOpacity(0);
    // The anchor at the left middle makes the brush turn about its foot: -90 stands it up, 0 lays
    // it across the gap, and 90 lets it hang down after a fall.
    brush->setAnchorPoint(Vec2(0, 0.5f));
    brush->setPosition(currentTooth()->getPositionX() + 65 * s, doctor_->getPositionY() - 16 * s);
    addChild(brush, brush_z_);
    brushes_.pushBack(brush);
    const Size size = brush->getContentSize();
    // The full length in the layer's units, scale included, because checkDoneStage() adds it to a
    // position in the layer.
    brush_length_ = size.width * brush->getScale();
    Sprite* head = Sprite::create(kHeadPicture);
    head->setAnchorPoint(Vec2(0, 0.5f));
    head->setName("head");
    head->setPosition(size.width, size.height * 0.5f - 1);
    brush->addChild(head);
    brush->setRotation(-90);
    if (brushes_.size() == 1) head_length_ = head->getContentSize().width * brush->getScale();

    ProgressTimer* bar = createBar(kBrushPicture);
    bar->setPosition(size.width / 2, size.height / 2);
    brush->addChild(bar);
    brush_bars_.pushBack(bar);
    swingBrushBar(bar);
}

// Goes from minimum_ to 100 and back for ever, one round taking twice swing_time_. Old actions are
// stopped first, so a retry never has two swings pulling at the same bar.
void BridgeVirus::swingBrushBar(ProgressTimer* bar) {
    bar->stopAllActions();
    bar->setPercentage(minimum_);
    bar->runAction(RepeatForever::create(
        Sequence::create(ProgressTo::create(swing_time_, 100), ProgressTo::create(swing_time_, minimum_))));
}

// --- the tap and its judgement ---

bool BridgeVirus::onTouchBegan(Touch* /*touch*/, Event* /*event*/) {
    // Taps are refused from the moment one is taken until the retry is set up or the scroll to the
    // next tooth ends. A second tap in between would start another drop and judge the crossing
    // twice.
    if (ended_ || !input_open_) return false;
    if (!guide_done_) takeGuideAway();
    input_open_ = false;
    Lib::playSoundOne(kClickSound);
    stopCurrentEffect();
    ProgressTimer* bar = currentBrushBar();
    // The swing must stop before the percentage is read, so that the length judged later is the
    // one the player sees frozen.
    bar->stopAllActions();
    tap_percentage_ = bar->getPercentage();
    currentBrush()->runAction(
        Sequence::create(RotateTo::create(kDropSeconds, 0), CallFunc::create([this] { checkDoneStage(); })));
    return true;
}

void BridgeVirus::takeGuideAway() {
    guide_done_ = true;
    guide_skeleton_->setVisible(false);
    if (guide_picture_) {
        guide_picture_->removeFromParent();
        guide_picture_ = nullptr;
    }
    UserDefault::getInstance()->setBoolForKey(kGuideKey, true);
}

void BridgeVirus::checkDoneStage() {
    const float s = Lib::scale_of_sprite;
    const float toothX = targetTooth()->getPositionX();
    // Works out where the brush head ends once flat. A foot at 200, a full length of 400 frozen at
    // 50 percent and a head of 40 give 200 + 200 + 40 = 440.
    const float tip = currentBrush()->getPositionX() + tap_percentage_ * brush_length_ / 100 + head_length_;
    const Landing landing = judgeLanding(tip, toothX, s);
    // The heart is spent here, but its picture changes only in restartGamePlay(), after the
    // failure has been played out.
    if (landing != Landing::Across) --hearts_left_;
    playCurrentEffect(kWalkSound, true);
    if (landing == Landing::Across) {
        ++stage_;
        // The cast keeps this from being an integer division, which would give 0 until the last
        // stage. Stage 1 of 4 fills the bar to 25.
        level_bar_->runAction(ProgressTo::create(1, static_cast<float>(stage_) / stage_count_ * 100));
    }
    doctor_->setAnimation(0, "TB_Walk", true);
    if (landing == Landing::TooShort) {
        fall(tip);
    } else if (landing == Landing::TooLong) {
        loseFight(toothX);
    } else {
        winFight(toothX);
    }
}

// The brush was too short: the doctor walks to 50 * s before its tip, the brush swings down, and
// after the Lost_3 animation he drops below the window. restartGamePlay() has to put him back,
// height included.
void BridgeVirus::fall(float tip) {
    const float s = Lib::scale_of_sprite;
    const float x = tip - 50 * s;
    const float y = doctor_->getPositionY();
    doctor_->runAction(Sequence::create(
        MoveTo::create(kWalkSeconds, Vec2(x, y)), CallFunc::create([this] {
            stopCurrentEffect();
            playCurrentEffect(kFallSound, false);
            doctor_->setAnimation(0, "TB_Lost_3", true);
            virus_->setAnimation(0, "Virus_Fun", false);
            virus_->addAnimation(0, "Virus_Idle", true);
            currentBrush()->runAction(RotateTo::create(1, 90));
        }),
        DelayTime::create(durations_[LOST_3]), MoveTo::create(1, Vec2(x, -300 * s)),
        CallFunc::create([this] { restartGamePlay(); })));
}

// The brush was too long: the doctor reaches the tooth but loses. Doctor, tooth and virus run
// separate sequences that meet only because they use the same durations, so a change to one delay
// must be made in the others too.
void BridgeVirus::loseFight(float toothX) {
    const float a1 = durations_[ATTACK_1];
    const float a2 = durations_[ATTACK_2];
    SkeletonAnimation* tooth = targetTooth();
    doctor_->runAction(Sequence::create(
        MoveTo::create(kWalkSeconds, Vec2(toothX, doctor_->getPositionY())), CallFunc::create([this, tooth, a1, a2] {
            doctor_->setAnimation(0, "TB_Attack_1", false);
            doctor_->addAnimation(0, "TB_Attack_2_fix", true);
            // The delay lets the looping attack run three rounds before the defeat. With a1 at 0.5
            // and a2 at 0.4, the defeat and the virus's joy both start 1.7 seconds after the
            // doctor arrives.
            doctor_->addAnimation(0, "TB_Lost_1", false, 3 * a2);
            doctor_->addAnimation(0, "TB_Lost_2", false);
            stopCurrentEffect();
            playCurrentEffect(kDoctorHitSound, true);
            tooth->setAnimation(0, "Tooth_Fight", true);
            tooth->runAction(Sequence::create(DelayTime::create(a1), CallFunc::create([this] {
                                                  stopCurrentEffect();
                                                  playCurrentEffect(kVirusHitSound, false);
                                              }),
                                              DelayTime::create(3 * a2), CallFunc::create([tooth] {
                                                  tooth->setAnimation(0, "Tooth_Idle_1", true);
                                              })));
            virus_->runAction(Sequence::create(DelayTime::create(a1 + 3 * a2), CallFunc::create([this] {
                                                   virus_->setAnimation(0, "Virus_Fun", false);
                                                   virus_->addAnimation(0, "Virus_Idle", true);
                                               })));
        }),
        DelayTime::create(a1 + 3 * a2 + durations_[LOST_1] + durations_[LOST_2]),
        CallFunc::create([this] { restartGamePlay(); })));
}

void BridgeVirus::winFight(float toothX) {
    const float s = Lib::scale_of_sprite;
    const float a1 = durations_[ATTACK_1];
    const float a2 = durations_[ATTACK_2];
    const float a3 = durations_[ATTACK_3];
    const float v = durations_[VIRUS_SAD];
    SkeletonAnimation* tooth = targetTooth();
    doctor_->runAction(Sequence::create(
        MoveTo::create(kWalkSeconds, Vec2(toothX - 50 * s, doctor_->getPositionY())),
        CallFunc::create([this, tooth, a1, a2, a3, v] {
            doctor_->setAnimation(0, "TB_Attack_1", false);
            doctor_->addAnimation(0, "TB_Attack_2_fix", true);
            doctor_->addAnimation(0, "TB_Attack_3", true, 2 * a2);
            doctor_->addAnimation(0, "TB_Win", true, 6 * a3);
            stopCurrentEffect();
            playCurrentEffect(kDoctorHitSound, false);
            tooth->setAnimation(0, "Tooth_Fight", true);
            // Healing starts one round of the second attack after the third attack begins, so the
            // tooth changes while the doctor is still striking.
            tooth->runAction(Sequence::create(DelayTime::create(a1 + 3 * a2),
                                              CallFunc::create([this, tooth] { healTooth(tooth); })));
            virus_->runAction(Sequence::create(
                DelayTime::create(a1), CallFunc::create([this] { virus_->setAnimation(0, "Virus_Sad", true); }),
                DelayTime::create(2 * v), Hide::create(),
                CallFunc::create([this] { virus_->addAnimation(0, "Virus_Idle", true); })));
        }),
        DelayTime::create(a1 + 2 * a2 + 6 * a3 + durations_[WIN]), CallFunc::create([this] { moveTeethForNext(); })));
}

void BridgeVirus::healTooth(SkeletonAnimation* tooth) {
    const float s = Lib::scale_of_sprite;
    // Ends in the same idle animation as the start tooth, since the doctor will set out from here
    // next. The sound and the burst wait until the swelling has faded for two seconds.
    tooth->setAnimation(0, "Tooth_Change", false);
    tooth->addAnimation(0, "Tooth_Idle_2", true);
    Node* swollen = tooth->getChildByName("swollen");
    if (!swollen) return;
    swollen->runAction(Sequence::create(FadeOut::create(2), CallFunc::create([this, tooth, s] {
                                            if (Lib::enable_sound)
                                                AudioManager2::getInstance()->playEffect(kHealedSound, false, 1.0f);
                                            ParticleSystemQuad* burst = ParticleSystemQuad::create(kParticles);
                                            if (!burst) return;
                                            // The burst is added to the layer and not to the
                                            // tooth, so it takes the tooth's layer position and is
                                            // free of the skeleton's scale.
                                            burst->setPosition(tooth->getPositionX(),
                                                               tooth->getPositionY() + 110 * s);
                                            addChild(burst, doctor_z_);
                                        })));
}

// --- retry, next crossing, end ---

void BridgeVirus::showHearts() {
    // Hearts go out from the right: with 2 of 3 left, the first two stay and the third is hidden.
    for (int i = 0; i < static_cast<int>(full_hearts_.size()); ++i)
        full_hearts_.at(static_cast<size_t>(i))->setVisible(i < hearts_left_);
}

// Retries the same crossing: gap, teeth and brush stay as they are, and only the doctor, the
// brush's angle and its swing are reset. stage_ did not move on a failure, so currentTooth() is
// still the one he left. With no hearts left, input stays closed for good.
void BridgeVirus::restartGamePlay() {
    showHearts();
    if (hearts_left_ <= 0) {
        ended_ = true;
        gameOver();
        return;
    }
    const float s = Lib::scale_of_sprite;
    doctor_->setAnimation(0, "TB_Idle", true);
    SkeletonAnimation* tooth = currentTooth();
    doctor_->setPosition(tooth->getPositionX(), tooth->getPositionY() + 190 * s);
    currentBrush()->setRotation(-90);
    playCurrentEffect(kBrushSound, true);
    swingBrushBar(currentBrushBar());
    input_open_ = true;
}

void BridgeVirus::moveTeethForNext() {
    if (stage_ >= stage_count_) {
        ended_ = true;
        // win() raises the outcome flags of the road first.
        win();
        return;
    }
    createGamePlay();
    // Puts the background's centre 255 * s to the right of the tooth the doctor now stands on,
    // which repeats the opening layout. For a tooth at 600 and s 1, it moves to 855. Input opens
    // only when the scroll is over.
    const float x = teeth_.at(static_cast<size_t>(stage_ - 1))->getPositionX() + 255 * Lib::scale_of_sprite;
    background_->runAction(Sequence::create(MoveTo::create(kScrollSeconds, Vec2(x, background_->getPositionY())),
                                            CallFunc::create([this] { input_open_ = true; })));
}

// --- every frame ---

void BridgeVirus::update(float /*dt*/) {
    Sprite* brush = currentBrush();
    ProgressTimer* bar = currentBrushBar();
    if (brush && bar) {
        // Measured in the brush's own unscaled units, because the head is its child and gets the
        // brush's scale from it. This is why it differs from the tip in checkDoneStage().
        const float tip = bar->getPercentage() * brush->getContentSize().width / 100;
        if (Node* head = brush->getChildByName("head")) head->setPositionX(tip);
        if (guide_picture_) {
            const float height = guide_picture_->getContentSize().height;
            // Stretches the guide along with the standing brush. For a tip at 217 and a picture
            // 400 high, the scale is exactly scale_of_sprite.
            if (height > 0) guide_picture_->setScale((tip + 183) * Lib::scale_of_sprite / height);
        }
    }
    placePopups();
}

void BridgeVirus::placePopups() {
    // How far the background has moved from the window's centre, which is also how far the layer
    // has scrolled the other way. Placing popups there each frame keeps them over the window. With
    // the background at 855 and a window 640 wide, x is 535.
    const Vec2 at(background_->getPositionX() - Lib::window_object.width / 2,
                  background_->getPositionY() - Lib::window_object.height / 2);
    Node* popups[] = {complete_popup_,        game_over_popup_,   out_game_popup_,
                      congratulation_popup_,  achivement_popup_,  collection_popup_};
    for (Node* popup : popups)
        if (popup) popup->setPosition(at);
}

// --- hooks ---

void BridgeVirus::outGame() {
    // The game keeps running under the popup.
    if (out_game_popup_) out_game_popup_->setVisible(true);
}

void BridgeVirus::soundBg() {
    if (Lib::enable_sound_bg) AudioManager2::getInstance()->playBackgroundMusic(kMusic, true, 0.8f);
}

void BridgeVirus::soundOffBg() { AudioManager2::getInstance()->stopBackgroundMusic(); }

void BridgeVirus::replayGame() {
    // The music stops before the new scene is asked for, since a new layer starts its own in the
    // constructor and a later stop could silence it.
    soundOffBg();
    game_manager->setLogEvent(kReplayEvent, "", "");
    SceneRouter::replace(SceneId::BridgeVirus, SceneTransition::fade(kReplayFadeSeconds));
}

// --- state ---

void BridgeVirus::addState(StateRegistry::Fields& f) const {
    // Between a failed landing and the retry, hearts_left is already one lower than the hearts on
    // screen.
    f.set("BridgeVirus::ended", ended_);
    f.set("BridgeVirus::guide_done", guide_done_);
    f.set("BridgeVirus::stage_count", stage_count_);
    f.set("BridgeVirus::stage", stage_);
    f.set("BridgeVirus::gap", gap_);
    f.set("BridgeVirus::tap_percentage", tap_percentage_);
    f.set("BridgeVirus::brush_length", brush_length_);
    f.set("BridgeVirus::head_length", head_length_);
    f.set("BridgeVirus::swing_time", swing_time_);
    f.set("BridgeVirus::heart_count", heart_count_);
    f.set("BridgeVirus::hearts_left", hearts_left_);
    f.set("BridgeVirus::input_open", input_open_);
}

void BridgeVirus::playCurrentEffect(const char* path, bool loop) {
    // Only the latest id is remembered, so a looping effect has to be stopped before the next one
    // starts, or nothing here could end it any more.
    if (Lib::enable_sound) current_effect_ = AudioManager2::getInstance()->playEffect(path, loop, 1.0f);
}

void BridgeVirus::stopCurrentEffect() {
    if (Lib::enable_sound) AudioManager2::getInstance()->stopEffect(current_effect_);
}
