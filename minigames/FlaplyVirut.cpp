/*
 * Runs a one-tap flying game in which a virus must pass columns of pills. init builds the scene
 * and leaves it waiting; a tap on the guide starts the fall and the moving column, and later taps
 * on the background lift the virus. Actions do most of the moving, while update reads the
 * resulting positions each frame to scroll the strips, detect hits and count points. One obstacle
 * node serves for all columns: it leaves on the left and comes back on the right with new
 * pictures. A hit ends the updates, stores the score and picks the winning or losing end.
 */
#include "minigames/FlaplyVirut.h"

#include <cstdio>
#include <new>

#include "base/Create.h"
#include "base/Log.h"
#include "base/Random.h"
#include "base/RefPtr.h"
#include "core/actions/CallFunc.h"
#include "core/actions/DelayTime.h"
#include "core/actions/FadeOut.h"
#include "core/actions/MoveBy.h"
#include "core/actions/MoveTo.h"
#include "core/actions/RemoveSelf.h"
#include "core/actions/RepeatForever.h"
#include "core/actions/RotateTo.h"
#include "core/actions/ScaleTo.h"
#include "core/actions/Sequence.h"
#include "core/actions/Spawn.h"
#include "core/director/Director.h"
#include "core/events/Event.h"
#include "core/events/EventDispatcher.h"
#include "core/events/EventListenerTouchOneByOne.h"
#include "core/events/Touch.h"
#include "core/scene/Scene.h"
#include "core/scene/Sprite.h"
#include "csb/CSLoader.h"
#include "label/Label.h"
#include "particles/ParticleSystemQuad.h"
#include "platform/Device.h"
#include "platform/UserDefault.h"
#include "services/AudioManager2.h"
#include "services/DesignSize.h"
#include "services/Lib.h"
#include "services/MivoManager.h"
#include "services/SceneRouter.h"
#include "spine/SkeletonAnimation.h"
#include "ui/Button.h"
#include "ui/TextBMFont.h"

using namespace engine;

const char* const FlaplyVirut::kBestScoreKey = "FLAPLYGAME";

namespace {

const char* const kMainFile = "res/CSB/FlapyVirut/FlapyViruts.csb";
const char* const kGuideFile = "res/CSB/FlapyVirut/Node.csb";
const char* const kFarPicture = "Flap/bg1.png";
const char* const kGroundPicture = "Flap/bg2.png";
const char* const kCloudPicture = "Flap/cloud.png";
const char* const kFloorPicture = "Flap/white.png";
const char* const kVirusPicture = "Flap/white2.png";
const char* const kPillFormat = "Flap/pill%i.png";
const char* const kTrailFile = "Par/FlapyPar.plist";
const char* const kVirusJson = "Flap/anim/virus_anim.json";
const char* const kVirusAtlas = "Flap/anim/virus_anim.atlas";
const char* const kScoreFont = "fonts/font_time.fnt";
const char* const kMusic = "sounds/bg_music_flapy.mp3";
const char* const kWingSound = "Sound/sfx_wing.mp3";
const char* const kHitSound = "Sound/sfx_hit.mp3";
const char* const kDieSound = "Sound/sfx_die.mp3";
const char* const kPointSound = "Sound/sfx_point.mp3";
const char* const kSwooshSound = "Sound/sfx_swooshing.mp3";
const char* const kScreen = "FlaplyVirut_scene";
const char* const kScreenClass = "FlaplyVirut_scenes";
const char* const kStartEvent = "minigame_FlaplyVirut_start";
const char* const kReplayEvent = "minigame_FlaplyVirut_btn_replay";
const char* const kStartTargetName = "bg_4_5";

const int kPillCount = 4;
const int kPillPictures = 6;
const int kCloudCount = 4;
const int kSkinCount = 2;
const float kNarrowestRatio = 0.5625f;
const float kStripSpeed = 180;
const float kStripsStretchedAbove = 2048;
const float kStepSeconds = 0.5f;
const float kScoreSwellSeconds = 0.3f;
const float kScoreSwellScale = 1.5f;
const float kPanelScale = 1.2f;
// A gray a little lighter than the middle, as the particle colours use it.
const Color4F kGray(0.65f, 0.65f, 0.65f, 1);

// Speeds are distances per half-second step at layout scale 1, negative for leftward, so -200
// means 400 a second. Below the first row the speed from startPlay holds; past the last row its
// values stay.
const FlaplyVirut::Difficulty kDifficulties[] = {
    {10, -200, Color4F(1, 1, 0, 1), 10}, {20, -250, Color4F(1, 0, 0, 1), 30}, {30, -300, Color4F(0, 1, 0, 1), 40},
    {40, -350, Color4F(1, 0, 1, 1), 50}, {50, -400, Color4F(0, 0, 1, 1), 50}, {60, -450, kGray, 60},
    {70, -500, Color4F(0, 0, 0, 1), 70},
};

std::string pillPicture() {
    char text[32];
    std::snprintf(text, sizeof text, kPillFormat, Random::range(1, kPillPictures));
    return text;
}

// A missing picture leaves an empty sprite, so the layout still holds.
Sprite* pictureOrEmpty(const std::string& file) {
    if (Sprite* sprite = Sprite::create(file)) return sprite;
    log("FlaplyVirut: missing picture %s", file.c_str());
    return Sprite::create();
}

// Every letter pops up and settles again, so a new score catches the eye.
void swellLetters(Label* label) {
    for (int i = 0; i < label->getStringLength(); ++i) {
        Sprite* letter = label->getLetter(i);
        if (!letter) continue;
        // A letter may still be swelling from the previous point; without the stop and the reset,
        // two scale actions would run on it at once.
        letter->stopAllActions();
        letter->setScale(1);
        letter->runAction(Sequence::create(ScaleTo::create(kScoreSwellSeconds / 2, kScoreSwellScale),
                                           ScaleTo::create(kScoreSwellSeconds / 2, 1)));
    }
}

// Takes a node of a loaded file over into the layer, keeping it alive across the move.
void moveInto(Node* node, Node* parent, int z) {
    RefPtr<Node> keep(node);
    node->removeFromParent();
    parent->addChild(node, z);
}

void playSound(const char* path) { AudioManager2::getInstance()->playEffect(path); }

}  // namespace

// Matches exact scores only. For 11 it returns null, and applyDifficulty then leaves the values of
// 10 in force until the score lands on 20.
const FlaplyVirut::Difficulty* FlaplyVirut::difficultyForScore(int score) {
    for (const Difficulty& row : kDifficulties)
        if (row.score == score) return &row;
    return nullptr;
}

float FlaplyVirut::layoutScaleFor(const Size& visible) {
    if (visible.height <= 0) return 1;
    // A 1536 by 2048 window has ratio 0.75, so the divisor becomes 1000 and the scale 1.536. At
    // 750 by 1334 the ratio is just under the limit and the scale is 1.
    const float ratio = visible.width / visible.height;
    if (ratio <= kNarrowestRatio) return visible.width / DesignSize::kWidth;
    return visible.width / (ratio / kNarrowestRatio * DesignSize::kWidth);
}

Scene* FlaplyVirut::createScene() {
    Scene* scene = Scene::create();
    if (FlaplyVirut* layer = FlaplyVirut::create()) scene->addChild(layer);
    return scene;
}

FlaplyVirut* FlaplyVirut::create() {
    return finishCreate(new (std::nothrow) FlaplyVirut(), [&](FlaplyVirut* layer) { return layer->init(); });
}

FlaplyVirut::FlaplyVirut() = default;

FlaplyVirut::~FlaplyVirut() {
    if (touch_listener_) touch_listener_->release();
}

bool FlaplyVirut::init() {
    if (!MiniGameScene::init()) return false;
    Device::setKeepScreenOn(true);
    Lib::index_game = kGameIndex;
    soundBg();
    visible_size_ = Director::getInstance()->getVisibleSize();
    // Draws go through the engine's seeded generator: runs repeat under a seed.
    touch_listener_ = EventListenerTouchOneByOne::create();
    // This reference is balanced by the release in the destructor and keeps the pointer valid even
    // after the dispatcher lets the listener go.
    touch_listener_->retain();
    touch_listener_->setSwallowTouches(true);
    touch_listener_->onTouchBegan = [this](Touch* touch, Event* event) { return onTouchBegan(touch, event); };
    touch_listener_->onTouchMoved = [](Touch*, Event*) {};
    touch_listener_->onTouchEnded = [](Touch*, Event*) {};
    layout_scale_ = layoutScaleFor(visible_size_);
    // While these are 0, a tap on the background before the start flaps the wings and tilts the
    // virus but does not lift it; startPlay fills in the real steps.
    jump_height_ = 0;
    fall_step_ = 0;
    obstacle_speed_ = 0;
    createContent();
    createDrug();
    if (game_manager) {
        game_manager->setCurrentScreen(kScreen, kScreenClass);
        game_manager->setLogEvent(kStartEvent, "", "");
    }
    scheduleUpdate();
    return true;
}

// --- build ---

void FlaplyVirut::createContent() {
    // The order matters: the score panel and the button are taken out of the main layer, the trail
    // starts at the virus's position, and the touch targets need both the guide and the background
    // to exist.
    addMainLayer();
    addGuide();
    addStrips();
    addClouds();
    addVirus();
    addTrail();
    addFloor();
    addScorePanel();
    addRestartButton();
    addTouchTargets();
}

void FlaplyVirut::addMainLayer() {
    const Size& size = visible_size_;
    main_layer_ = CSLoader::createNode(kMainFile);
    if (!main_layer_) main_layer_ = Node::create();
    main_layer_->setName("mainLayer");
    main_layer_->setAnchorPoint(Vec2(0.5f, 0.5f));
    main_layer_->setPosition(size.width / 2, size.height / 2);
    addChild(main_layer_, 1);
    background_ = CSLoader::findNode(main_layer_, "bg_4_1");
    if (!background_) {
        // Without the file's background the whole window still takes the taps.
        background_ = Node::create();
        background_->setContentSize(size);
        main_layer_->addChild(background_);
    }
    const Size content = background_->getContentSize();
    if (content.width > 0 && content.height > 0) {
        background_->setScaleX(size.width / content.width);
        background_->setScaleY(size.height / content.height);
    }
}

void FlaplyVirut::addGuide() {
    const Size& size = visible_size_;
    guide_ = CSLoader::createNode(kGuideFile);
    if (!guide_) guide_ = Node::create();
    guide_->setName("guide");
    guide_->setScale(0.9f);
    guide_->setAnchorPoint(Vec2(0.5f, 0.5f));
    guide_->setPosition(size.width / 2, size.height / 4);
    addChild(guide_, 10);
    start_target_ = CSLoader::findNode(guide_, kStartTargetName);
    if (ActionTimeline* timeline = CSLoader::createTimeline(kGuideFile)) {
        // The timeline runs on the layer, not on the guide, which is why startPlay ends it by
        // stopping the layer's own actions.
        runAction(timeline);
        timeline->gotoFrameAndPlay(0, true);
        timeline->play("animation0", true);
    }
}

Sprite* FlaplyVirut::makeStrip(const std::string& picture, float x, float y) const {
    Sprite* strip = pictureOrEmpty(picture);
    strip->setScaleY(layout_scale_);
    const float width = strip->getContentSize().width;
    if (visible_size_.width > kStripsStretchedAbove && width > 0) strip->setScaleX(visible_size_.width / width);
    strip->setPosition(x, y);
    return strip;
}

void FlaplyVirut::addStrips() {
    const float s = layout_scale_;
    const float x = visible_size_.width / 2;
    for (StripPair* pair : {&far_, &ground_}) {
        const bool far = pair == &far_;
        pair->picture = far ? kFarPicture : kGroundPicture;
        // At 11 the ground is drawn over the pills, whose node sits at 10; the far strip at 1
        // stays behind them.
        pair->z = far ? 1 : 11;
        // Built at y 0 first, because the resting height depends on the picture's own height. For
        // the ground, a height of 200 at scale 0.5 gives y 50, which puts its lower edge at the
        // window's bottom.
        pair->first = makeStrip(pair->picture, x, 0);
        const Size content = pair->first->getContentSize();
        pair->y = far ? content.height / 2 + 75 * s : content.height / 2 * s;
        pair->first->setPositionY(pair->y);
        pair->second = makeStrip(pair->picture, x + content.width, pair->y);
        addChild(pair->first, pair->z);
        addChild(pair->second, pair->z);
    }
}

void FlaplyVirut::addClouds() {
    for (int i = 0; i < kCloudCount; ++i) {
        Sprite* cloud = pictureOrEmpty(kCloudPicture);
        cloud->setPosition(200.0f * i, visible_size_.height - 200 - Random::range(0, 400));
        cloud->setScale(layout_scale_ * (0.5f + 0.8f * Random::unit()));
        cloud->runAction(RepeatForever::create(MoveBy::create(1, Vec2(-30, 0))));
        addChild(cloud, 1);
        clouds_.push_back(cloud);
    }
}

void FlaplyVirut::placeCloud(Sprite* cloud, float x) {
    const float s = layout_scale_;
    cloud->setPosition(x, visible_size_.height - 200 - s * Random::range(0, 400));
    cloud->setScale(s * (0.5f + 0.8f * Random::unit()));
}

void FlaplyVirut::addVirus() {
    const Size& size = visible_size_;
    virus_ = pictureOrEmpty(kVirusPicture);
    virus_->setName("spBird");
    virus_->setScale(layout_scale_);
    virus_->setPosition(size.width / 2 - 150, size.height / 2 + 100);
    addChild(virus_, 100);
    // The skeleton is a child in the middle of the sprite, so it follows moves and tilts, while
    // collisions use the sprite's own box. If it can't be loaded, the game goes on without it.
    virus_skeleton_ = SkeletonAnimation::createWithJsonFile(kVirusJson, kVirusAtlas, 1);
    if (!virus_skeleton_) return;
    virus_skeleton_->setSkin("virus" + std::to_string(Random::range(1, kSkinCount)));
    virus_skeleton_->setTimeScale(1.2f);
    const Size content = virus_->getContentSize();
    virus_skeleton_->setPosition(content.width / 2, content.height / 2);
    virus_skeleton_->setAnimation(0, "idle", true);
    virus_->addChild(virus_skeleton_);
}

void FlaplyVirut::addTrail() {
    trail_ = ParticleSystemQuad::create(kTrailFile);
    if (!trail_) trail_ = ParticleSystemQuad::createWithTotalParticles(10);
    if (!trail_) return;
    trail_->setBlendAdditive(true);
    trail_->setTotalParticles(10);
    // The trail is a sibling drawn just below the virus, not its child, so update has to copy the
    // position every frame.
    trail_->setPosition(virus_->getPosition());
    addChild(trail_, 99);
}

void FlaplyVirut::addFloor() {
    floor_ = pictureOrEmpty(kFloorPicture);
    floor_->setName("spLand");
    // Invisible but still solid: checkCollisions looks at the bounding box, which opacity does not
    // change.
    floor_->setOpacity(0);
    const float width = floor_->getContentSize().width;
    if (width > 0) floor_->setScaleX(visible_size_.width / width);
    floor_->setScaleY(layout_scale_);
    floor_->setPosition(visible_size_.width / 2, 100 * layout_scale_);
    addChild(floor_, 100);
}

void FlaplyVirut::addScorePanel() {
    const float s = layout_scale_;
    const Size& size = visible_size_;
    score_panel_ = CSLoader::findNode(main_layer_, "bg_result");
    if (score_panel_) {
        moveInto(score_panel_, this, 101);
    } else {
        score_panel_ = Sprite::create();
        addChild(score_panel_, 101);
    }
    score_panel_->setScale(kPanelScale * s);
    if (Node* result = CSLoader::findNode(score_panel_, "BMF_Result")) result->setVisible(false);
    if (auto* target = CSLoader::findNode<TextBMFont>(score_panel_, "BMF_Target")) target->setString("/10");

    score_label_ = Label::createWithBMFont(kScoreFont, "0", TextHAlignment::CENTER, 50);
    score_label_->setAnchorPoint(Vec2(0.5f, 0.5f));
    score_label_->setScale(kPanelScale);
    score_label_->setPosition(110, 25);
    score_panel_->addChild(score_label_, 1);

    // The half height includes both scales: a panel 100 high at layout scale 1 gives 60, so with
    // no ad height top is 80. The panel starts beyond the right edge and slides to the middle,
    // sinking by the margin on the way.
    const float halfHeight = score_panel_->getContentSize().height / 2 * s * kPanelScale;
    const float top = Lib::ads_height + 20 + halfHeight;
    score_panel_->setPosition(size.width + 250, size.height - top);
    score_panel_->runAction(MoveTo::create(
        1.5f, Vec2(size.width / 2, size.height - (top + Lib::margin_top + 10 * Lib::scale_of_sprite))));
}

void FlaplyVirut::addRestartButton() {
    restart_button_ = CSLoader::findNode<Button>(main_layer_, "btn_Back");
    if (!restart_button_) return;
    const float s = layout_scale_;
    moveInto(restart_button_, this, 101);
    restart_button_->setAnchorPoint(Vec2(0, 1));
    restart_button_->setScale(s);
    restart_button_->setPosition(10 * s, visible_size_.height - 150 * s - Lib::margin_top);
    restart_button_->setPressedActionEnabled(true);
    restart_button_->addTouchEventListener(
        [this](Ref* sender, Widget::TouchEventType type) { btnTouchEvent(sender, type); });
    // The game offers no quit control: leaving goes through the end popups.
    restart_button_->setVisible(false);
}

void FlaplyVirut::addTouchTargets() {
    // A listener is registered with one target, so the guide gets a clone with the same callbacks,
    // and onTouchBegan tells the two apart by the event's current target.
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    // The guide lies above the background, so it sees a tap first.
    if (start_target_) dispatcher->addEventListenerWithSceneGraphPriority(touch_listener_->clone(), start_target_);
    dispatcher->addEventListenerWithSceneGraphPriority(touch_listener_, background_);
}

void FlaplyVirut::createDrug() {
    const float s = layout_scale_;
    obstacle_ = Node::create();
    obstacle_->setName("nodeDrug2");
    obstacle_->setPosition(visible_size_.width + 100, visible_size_.height / 2);
    addChild(obstacle_, 10);
    // Collision order: d1, d3, d2, d4.
    const struct {
        const char* name;
        float y;
        bool flipped;
    } places[kPillCount] = {{"d1", 350, false}, {"d3", -350, true}, {"d2", 660, false}, {"d4", -660, true}};
    // Each pill draws its own picture, so a column can mix them. At scale 1 the inner pair is
    // centred 350 above and below the node, around the gap, and the outer pair lengthens the
    // column.
    for (const auto& place : places) {
        Sprite* pill = pictureOrEmpty(pillPicture());
        pill->setName(place.name);
        pill->setScale(s);
        pill->setPosition(0, place.y * s);
        pill->setFlippedY(place.flipped);
        obstacle_->addChild(pill, 100);
        pills_.push_back(pill);
    }
}

Sprite* FlaplyVirut::getPill(int index) const {
    return index >= 0 && index < static_cast<int>(pills_.size()) ? pills_[index] : nullptr;
}

Sprite* FlaplyVirut::getCloud(int index) const {
    return index >= 0 && index < static_cast<int>(clouds_.size()) ? clouds_[index] : nullptr;
}

// --- touches ---

bool FlaplyVirut::onTouchBegan(Touch* touch, Event* event) {
    Node* target = event->getCurrentTarget();
    // The guide's tap needs is_playing_ too, and startPlay does not set it, so the flag must
    // already hold while the guide is shown. The strips therefore scroll before the start as well.
    if (!target || !is_playing_) return false;
    // Testing in the node's own space takes care of the background's stretching. A tap beside the
    // guide's target is refused there and can still reach the background.
    const Vec2 point = target->convertToNodeSpace(touch->getLocation());
    const Size size = target->getContentSize();
    if (!Rect(0, 0, size.width, size.height).containsPoint(point)) return false;
    if (target == start_target_)
        startPlay();
    else
        flap();
    return true;
}

void FlaplyVirut::startPlay() {
    const float s = layout_scale_;
    stopAllActions();
    jump_height_ = static_cast<int>(250 * s);
    fall_step_ = static_cast<int>(70 * s);
    obstacle_speed_ = static_cast<int>(-150 * s);
    virus_->runAction(RepeatForever::create(MoveBy::create(0.2f, Vec2(0, -fall_step_))));
    virus_->runAction(RotateTo::create(0.5f, 60));
    moveObstacleForever();
    // Without its listener the guide cannot start the game a second time; later taps there go to
    // the background and flap.
    Director::getInstance()->getEventDispatcher()->removeEventListenersForTarget(start_target_);
    start_target_ = nullptr;
    guide_->runAction(
        Sequence::create(FadeOut::create(0.3f), CallFunc::create([this] { guide_ = nullptr; }), RemoveSelf::create()));
}

void FlaplyVirut::flap() {
    // The old fall loop and tilt must go first, or every tap would add another fall and the virus
    // would sink faster and faster.
    virus_->stopAllActions();
    virus_->runAction(MoveBy::create(0.1f, Vec2(0, jump_height_)));
    virus_->runAction(Sequence::create(RotateTo::create(0.1f, -20), RotateTo::create(0.5f, 20)));
    // The climb and this new fall run at the same time. At scale 1 the climb covers 250 in 0.1 s,
    // while the fall needs 0.15 s for 70.
    virus_->runAction(RepeatForever::create(MoveBy::create(0.15f, Vec2(0, -fall_step_))));
    if (virus_skeleton_) {
        SkeletonAnimation* skeleton = virus_skeleton_;
        skeleton->setTimeScale(5.2f);
        // Cancels the return to normal speed still pending from a flap less than 0.2 s ago, which
        // would slow the wings too early.
        skeleton->stopAllActions();
        skeleton->runAction(
            Sequence::create(DelayTime::create(0.2f), CallFunc::create([skeleton] { skeleton->setTimeScale(1); })));
    }
    playSound(kWingSound);
}

void FlaplyVirut::btnTouchEvent(Ref*, Widget::TouchEventType type) {
    if (type != Widget::TouchEventType::ENDED) return;
    SceneRouter::replace(SceneId::FlaplyVirut, SceneTransition::fade(0.4f));
}

// --- per frame ---

void FlaplyVirut::update(float dt) {
    if (is_dead_) return;
    if (trail_) trail_->setPosition(virus_->getPosition());
    applyDifficulty();
    scroll_factor_ = is_playing_ ? 1 : 0;
    scrollStrips(far_, dt);
    scrollStrips(ground_, dt);
    recycleClouds();
    const float ceiling = visible_size_.height - 250 * layout_scale_;
    if (virus_->getPositionY() > ceiling) virus_->setPositionY(ceiling);
    checkCollisions();
    // A hit in this frame has already stopped the obstacle and stored the score; going on could
    // start its exit or add a point afterwards.
    if (is_dead_) return;
    checkLeaving();
    checkScoring();
}

void FlaplyVirut::applyDifficulty() {
    const Difficulty* row = difficultyForScore(score_);
    if (!row) return;
    // The obstacle's running action keeps its old distance. The new speed is read by the next
    // moveObstacleForever, so it takes effect when the column re-enters.
    obstacle_speed_ = static_cast<int>(layout_scale_ * row->speed);
    if (!trail_) return;
    trail_->setStartColor(row->color);
    trail_->setEndColor(row->color);
    trail_->setTotalParticles(row->particles);
}

void FlaplyVirut::scrollStrips(StripPair& strips, float dt) {
    const Vec2 step(-kStripSpeed * dt * scroll_factor_, 0);
    strips.first->setPosition(strips.first->getPosition() + step);
    strips.second->setPosition(strips.second->getPosition() + step);
    const float width = strips.first->getContentSize().width;
    // An unstretched strip centred below minus half its width lies wholly left of the window. With
    // width 800 and the first at -401, the second at 399 takes its place and a new one is added at
    // 1199.
    if (strips.first->getPositionX() >= -width / 2) return;
    const float x = strips.second->getPositionX() + strips.second->getContentSize().width;
    strips.first->removeFromParent();
    strips.first = strips.second;
    strips.second = makeStrip(strips.picture, x, strips.y);
    addChild(strips.second, strips.z);
}

void FlaplyVirut::recycleClouds() {
    for (Sprite* cloud : clouds_)
        if (cloud->getPositionX() < -200) placeCloud(cloud, visible_size_.width + 300 * layout_scale_);
}

bool FlaplyVirut::nodeIntersectsNode(const Node* a, const Node* b) {
    if (!a || !b) return false;
    Rect box = a->getBoundingBox();
    Vec2 origin = box.origin;
    // A pill's box is relative to the moving obstacle node, the virus's to the layer, hence the
    // way through world space. Only the origin is converted; keeping the size is exact while the
    // two spaces differ by a shift alone. A virus box at x 225 with the obstacle at 300 becomes
    // -75.
    if (const Node* parent = a->getParent()) origin = parent->convertToWorldSpace(origin);
    if (const Node* parent = b->getParent()) origin = parent->convertToNodeSpace(origin);
    box.origin = origin;
    return box.intersectsRect(b->getBoundingBox());
}

void FlaplyVirut::checkCollisions() {
    if (is_playing_ && nodeIntersectsNode(virus_, floor_)) {
        birdDead();
        return;
    }
    for (Sprite* pill : pills_) {
        if (is_playing_ && nodeIntersectsNode(virus_, pill)) {
            playSound(kHitSound);
            birdDead();
            return;
        }
    }
}

void FlaplyVirut::moveObstacleForever() {
    // The distance is fixed when the action is made. An earlier loop must be stopped first, or
    // both would push the obstacle and add up their speeds.
    obstacle_->runAction(RepeatForever::create(MoveBy::create(kStepSeconds, Vec2(obstacle_speed_, 0))));
}

void FlaplyVirut::checkLeaving() {
    if (!is_obstacle_live_ || obstacle_->getPositionX() >= 100) return;
    is_obstacle_live_ = false;
    obstacle_->stopAllActions();
    // The slide takes 0.2 s and the re-entry is called after 0.21 s, so the slide is over before
    // the position is set again. In a 750 wide window the column slides 250 to the left.
    obstacle_->runAction(Spawn::create(
        Sequence::create(MoveBy::create(0.2f, Vec2(-visible_size_.width / 3, 0)), FadeOut::create(0.2f)),
        Sequence::create(DelayTime::create(0.2f), DelayTime::create(0.01f),
                         CallFunc::create([this] { reenterObstacle(); }))));
}

void FlaplyVirut::reenterObstacle() {
    obstacle_->setPosition(visible_size_.width + 100, visible_size_.height / 2);
    is_obstacle_live_ = true;
    obstacle_->setPositionY(obstacle_->getPositionY() + Random::range(-300, 300));
    moveObstacleForever();
    playSound(kSwooshSound);
    // checkScoring clears this flag after one award; unless it is set again here, later columns
    // would give no points.
    is_obstacle_scorable_ = true;
    drawPillPictures();
}

void FlaplyVirut::drawPillPictures() {
    for (Sprite* pill : pills_) pill->setTexture(pillPicture());
}

void FlaplyVirut::checkScoring() {
    if (!is_obstacle_live_ || !is_obstacle_scorable_) return;
    // In a 750 wide window at scale 1 the line is x 175, while the virus flies at 225, so the
    // point comes once the column's centre is 50 behind it.
    if (obstacle_->getPositionX() >= visible_size_.width / 2 - 200 * layout_scale_) return;
    is_obstacle_scorable_ = false;
    score_ += kPointsPerColumn;
    // Reaching the target does not end the run: the win is only noted, play goes on, and birdDead
    // chooses the winning end after a later hit.
    if (score_ == kTarget) {
        is_won_ = true;
        setWinFlags();
    }
    score_label_->setString(std::to_string(score_));
    swellLetters(score_label_);
    playSound(kPointSound);
}

// --- end ---

void FlaplyVirut::birdDead() {
    is_dead_ = true;
    is_playing_ = false;
    virus_->stopAllActions();
    unscheduleUpdate();
    // Besides halting the column, this cancels a re-entry that is still waiting in checkLeaving's
    // sequence, which would set the obstacle moving again.
    obstacle_->stopAllActions();
    if (virus_skeleton_) virus_skeleton_->setAnimation(0, "die", false);
    playSound(kDieSound);
    if (trail_) {
        trail_->removeFromParent();
        trail_ = nullptr;
    }
    // The best score and the text of the current one are written before the end begins, so win and
    // gameOver find both in place.
    storeBestScore();
    Lib::string_score_current = std::to_string(score_);
    if (is_won_)
        win();
    else
        gameOver();
}

void FlaplyVirut::storeBestScore() const {
    UserDefault* store = UserDefault::getInstance();
    if (score_ > store->getIntegerForKey(kBestScoreKey, 0)) store->setIntegerForKey(kBestScoreKey, score_);
}

// --- state ---

void FlaplyVirut::addState(StateRegistry::Fields& f) const {
    f.set("FlaplyVirut::score", score_);
    f.set("FlaplyVirut::is_playing", is_playing_);
    f.set("FlaplyVirut::is_obstacle_live", is_obstacle_live_);
    f.set("FlaplyVirut::is_obstacle_scorable", is_obstacle_scorable_);
    f.set("FlaplyVirut::is_dead", is_dead_);
    f.set("FlaplyVirut::is_won", is_won_);
    f.set("FlaplyVirut::jump_height", jump_height_);
    f.set("FlaplyVirut::fall_step", fall_step_);
    f.set("FlaplyVirut::obstacle_speed", obstacle_speed_);
    f.set("FlaplyVirut::layout_scale", layout_scale_);
    f.set("FlaplyVirut::scroll_factor", scroll_factor_);
}

// --- hooks ---

void FlaplyVirut::soundBg() {
    if (Lib::enable_sound_bg) AudioManager2::getInstance()->playBackgroundMusic(kMusic, true, 0.8f);
}

void FlaplyVirut::soundOffBg() { AudioManager2::getInstance()->stopBackgroundMusic(); }

void FlaplyVirut::replayGame() {
    // The music is stopped before the change of scene; the new layer's init starts it again
    // through soundBg if the setting allows it.
    soundOffBg();
    if (game_manager) game_manager->setLogEvent(kReplayEvent, "", "");
    SceneRouter::replace(SceneId::FlaplyVirut, SceneTransition::fade(0.5f));
}
