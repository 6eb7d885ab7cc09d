/*
 * Runs a mini-game in which the player slides a pillow along the bottom to bounce a tooth up into
 * the gaps of a row of teeth. createScene() makes a physics scene without gravity, init() builds
 * the screen and the field, and a delayed impulse launches the ball. From then on onContactBegin()
 * drives the game: it tells the touching nodes apart by name and passes on to the pillow, virus,
 * gap or bottom step. Delayed steps run as actions, many of them on a hidden timer node. The flags
 * is_started_, can_fill_ and is_game_ended_ decide what input and contacts may still do.
 */
#include "minigames/PingPongVirus.h"

#include <algorithm>
#include <new>

#include "base/Create.h"
#include "base/Log.h"
#include "core/actions/CallFunc.h"
#include "core/actions/DelayTime.h"
#include "core/actions/MoveBy.h"
#include "core/actions/MoveTo.h"
#include "core/actions/Place.h"
#include "core/actions/RepeatForever.h"
#include "core/actions/Sequence.h"
#include "core/director/Director.h"
#include "core/events/EventDispatcher.h"
#include "core/events/EventListenerTouchOneByOne.h"
#include "core/events/Touch.h"
#include "core/scene/Sprite.h"
#include "core/scheduler/Scheduler.h"
#include "frontend/PopupOutGame.h"
#include "image/TextureCache.h"
#include "minigames/VirusPingPong.h"
#include "particles/ParticleSystemQuad.h"
#include "physics/EventListenerPhysicsContact.h"
#include "physics/PhysicsBody.h"
#include "physics/PhysicsContact.h"
#include "physics/PhysicsJointPin.h"
#include "physics/PhysicsMaterial.h"
#include "physics/PhysicsScene.h"
#include "physics/PhysicsShape.h"
#include "physics/PhysicsWorld.h"
#include "platform/Device.h"
#include "services/AudioManager2.h"
#include "services/DesignSize.h"
#include "services/Lib.h"
#include "services/MivoManager.h"
#include "services/SceneRouter.h"
#include "spine/SkeletonAnimation.h"
#include "ui/Button.h"

using namespace engine;

namespace {

const char* const kFolder = "images/minigames/PingPongVirus/";
const std::string kBackground = std::string(kFolder) + "bg.jpg";
const std::string kHeartBar = std::string(kFolder) + "heartbar.png";
const std::string kPillow = std::string(kFolder) + "pillow.png";
const std::string kTooth = std::string(kFolder) + "teeth.png";
const std::string kToothShadow = std::string(kFolder) + "teeth_shadow.png";
const std::string kLeftHand = std::string(kFolder) + "left_hand.png";
const std::string kRightHand = std::string(kFolder) + "right_hand.png";
const std::string kPillowJson = std::string(kFolder) + "pillow_spine.json";
const std::string kPillowAtlas = std::string(kFolder) + "pillow_spine.atlas";
const std::string kToothJson = std::string(kFolder) + "teeth_spine.json";
const std::string kToothAtlas = std::string(kFolder) + "teeth_spine.atlas";
const std::string kVirusJson = std::string(kFolder) + "virus.json";
const std::string kVirusAtlas = std::string(kFolder) + "virus.atlas";
const char* const kEmptyHeart = "images/minigames/BridgeVirus/heart0.png";
const char* const kFullHeart = "images/minigames/BridgeVirus/heart1.png";
const char* const kBottomPicture = "images/cham.png";
const char* const kTimerFrame = "home_button.png";
const char* const kBackButton = "back_button.png";
const char* const kParticles = "particles/particle_done_one.plist";
const char* const kParticleTexture = "particles/particle_done_one.png";
const char* const kMusic = "sounds/bg_music_hit_virus.mp3";
const char* const kTouchSound = "sounds/touch_on_tool.mp3";
const char* const kHitSound = "sounds/ping_pong_virus/hit.mp3";
const char* const kVirusHitSound = "Sound/sfx_hit.mp3";
const char* const kLostSound = "Sound/sfx_die.mp3";
const char* const kDoneSound = "sounds/ping_pong_virus/done.mp3";
const char* const kScreen = "PingPongVirus_scene";
const char* const kStartEvent = "minigame_PingPongVirus_start";
const char* const kReplayEvent = "minigame_PingPongVirus_btn_replay";

// Contacts are sorted by these names alone. Walls, ordinary teeth and hands get none, so touching
// them bounces the ball without any game step.
const char* const kPillowName = "pillow";
const char* const kBallName = "teeth_main";
const char* const kVirusName = "virus";
const char* const kBottomName = "check_end";
const char* const kGapName = "teeth_fill";

const int kTeethRow = 1040;
const float kWallAboveRow = 48;
const float kLaunchDelay = 2;
const float kRelaunchDelay = 2;
const float kCloneFlight = 2;
const float kShowAgainDelay = 0.1f;
// The two waits after a fill add up to 0.5 + 0.5 = 1 second, less than the 2 seconds of
// kCloneFlight. Keep it so: otherwise the relaunched ball could reach the second gap while
// can_fill_ is still false, and the hit would not count.
const float kToothBodyDelay = 0.5f;
const float kFillAgainDelay = 0.5f;
const float kReplayFade = 0.5f;
// Kept in the pillow's tag to record whether a finger holds it.
const int kPillowFree = 1;
const int kPillowHeld = 0;
const float kPillowSideZone = 30;

// Three entries in a row form a group that shares duration and first direction: group g takes
// slots 3g to 3g + 2, so group 2 is slots 6, 7 and 8 on row 825. Reordering the entries changes
// the groups.
const PingPongVirus::VirusSlot kSlots[PingPongVirus::kVirusSlots] = {
    {0, -1, 475, 120},   {0, 0, 475, 120},   {-170, 0, 655, 50},  {140, -1, 655, 70},
    {140, 0, 655, 70},   {140, 1, 655, 70},  {-150, -1, 825, 75}, {-150, 0, 825, 75},
    {-150, 1, 825, 75},  {120, -1, 925, 75}, {120, 0, 925, 75},   {120, 1, 925, 75},
};

// The engine's default material with the game's restitution, friction and density.
PhysicsMaterial bouncy(float density) { return PhysicsMaterial(density, 1, 0); }

// Centres the skeleton in its parent, in the parent's own unscaled units. The callers make the
// parent sprite transparent, so it serves for size, position and body while the skeleton is what
// the player sees. Returns null when the skeleton can't be created, which the users of the stored
// pointers check.
SkeletonAnimation* addSkeleton(Node* parent, const std::string& json, const std::string& atlas,
                               const std::string& skin, const char* animation) {
    SkeletonAnimation* skeleton = SkeletonAnimation::createWithJsonFile(json, atlas, 1);
    if (!skeleton) return nullptr;
    skeleton->setSkin(skin);
    skeleton->update(0);
    skeleton->setAnimation(0, animation, true);
    const Size content = parent->getContentSize();
    skeleton->setPosition(content.width / 2, content.height / 2);
    parent->addChild(skeleton);
    return skeleton;
}

// Queues the looping "rangkocham" behind the single run, so the skeleton falls back to the pose
// addPillow() started it with.
void playOnce(SkeletonAnimation* skeleton, const char* animation) {
    if (!skeleton) return;
    skeleton->setAnimation(0, animation, false);
    skeleton->addAnimation(0, "rangkocham", true, 0);
}

// The node of the two whose name is `first` when the other's is `second`.
Node* pairOf(Node* a, Node* b, const char* first, const char* second) {
    // A contact can deliver its two nodes in either order, so both are tried.
    if (a->getName() == first && b->getName() == second) return a;
    if (b->getName() == first && a->getName() == second) return b;
    return nullptr;
}

}  // namespace

// An index outside the table is moved to its nearest end: -1 gives slot 0 and 12 gives slot 11.
const PingPongVirus::VirusSlot& PingPongVirus::virusSlot(int slot) {
    return kSlots[std::clamp(slot, 0, kVirusSlots - 1)];
}

// Keeps the whole pillow inside the window. With a half width of 100 and a window of 640, x = 50
// becomes 100, x = 600 becomes 540 and x = 300 stays.
float PingPongVirus::clampPillowX(float x, float halfWidth, float windowWidth) {
    if (halfWidth >= x) return halfWidth;
    if (windowWidth - halfWidth <= x) return windowWidth - halfWidth;
    return x;
}

Scene* PingPongVirus::createScene() {
    PhysicsScene* scene = PhysicsScene::create();
    scene->getPhysicsWorld()->setGravity(Vec2::ZERO);
    // init() runs inside finishCreate(), before physics_world_ is set below, so nothing called
    // from init() may use the world. The hand joints therefore wait for
    // onEnterTransitionDidFinish().
    PingPongVirus* layer =
        finishCreate(new (std::nothrow) PingPongVirus(), [](PingPongVirus* made) { return made->init(); });
    if (!layer) return scene;
    layer->physics_world_ = scene->getPhysicsWorld();
    scene->addChild(layer);
    return scene;
}

PingPongVirus::PingPongVirus() {
    // Distances and the top speed are multiplied by the sprite scale, so they grow with the
    // pictures.
    const float s = Lib::scale_of_sprite;
    teeth_gap_ = 5 * s;
    ball_max_speed_ = 2000 * s;
    virus_gap_ = 10 * s;
    Device::setKeepScreenOn(true);
    Lib::index_game = kGameIndex;
    soundBg();
}

PingPongVirus::~PingPongVirus() = default;

// The order matters. The heart bar takes its height from the back button, the hearts take theirs
// from the bar, and initGame() needs both the timer node and the background's scale.
bool PingPongVirus::init() {
    if (!MiniGameScene::init()) return false;
    addTimerNode();
    addBackground();
    addBackButton();
    addHeartBar();
    createHearts();
    initGame();
    if (game_manager) {
        game_manager->setCurrentScreen(kScreen, kScreen);
        game_manager->setLogEvent(kStartEvent, "", "");
    }
    scheduleUpdate();
    return true;
}

// Runs the game's delayed steps; never shown.
void PingPongVirus::addTimerNode() {
    timer_node_ = Sprite::createWithSpriteFrameName(kTimerFrame);
    // The launch, the relaunch and the steps after a fill all rely on this node still running its
    // actions while hidden.
    timer_node_->setVisible(false);
    addChild(timer_node_);
}

void PingPongVirus::addBackground() {
    const Size window = Lib::window_object;
    background_ = Sprite::create(kBackground);
    const float contentHeight = background_->getContentSize().height;
    // Fitted to the window's height alone. The test avoids a division by zero, and addPillow()
    // reuses the resulting scale to place the pillow.
    if (contentHeight > 0) background_->setScale(window.height / contentHeight);
    background_->setPosition(window.width / 2, window.height / 2);
    addChild(background_);
}

void PingPongVirus::addBackButton() {
    const float s = Lib::scale_of_sprite;
    back_button_ = Button::create(kBackButton, "", "", Widget::TextureResType::PLIST);
    back_button_->setScale(s);
    const Size button = back_button_->getNormalTextureSize();
    // Leaves 10 scaled units above the button, below the ad strip and the top margin. With a
    // window of 1136, a button 80 high, a scale of 1 and neither strip nor margin, y is 1136 - (40
    // + 10) = 1086.
    const float y =
        Lib::window_object.height - ((button.height * 0.5f + 10) * s + Lib::ads_height) - Lib::margin_top;
    back_button_->setPosition(Vec2((button.width * 0.5f + 20) * s, y));
    back_button_->addTouchEventListener([this](Ref*, Widget::TouchEventType type) {
        if (type == Widget::TouchEventType::ENDED) outGame();
    });
    addChild(back_button_);
}

void PingPongVirus::addHeartBar() {
    const float s = Lib::scale_of_sprite;
    heart_bar_ = Sprite::create(kHeartBar);
    heart_bar_->setScale(s);
    heart_bar_->setPosition(Lib::window_object.width - (heart_bar_->getContentSize().width * 0.5f + 10) * s,
                            back_button_->getPositionY());
    addChild(heart_bar_);
}

void PingPongVirus::update(float) {}

void PingPongVirus::createHearts() {
    const float s = Lib::scale_of_sprite;
    // The first heart sits 80 scaled units left of the bar's centre and the next ones follow in
    // steps of 80: a bar at 500 with a scale of 1 gives 420, 500, 580.
    float x = heart_bar_->getPositionX() - 80 * s;
    for (int i = 0; i < max_hearts_; ++i) {
        Sprite* empty = Sprite::create(kEmptyHeart);
        Sprite* full = Sprite::create(kFullHeart);
        for (Sprite* heart : {empty, full}) {
            heart->setScale(s);
            heart->setPosition(x, heart_bar_->getPositionY());
            addChild(heart);
        }
        // Only the full hearts are kept. loseBall() hides them by index, and the empty heart added
        // beneath each one then shows.
        heart_sprites_.push_back(full);
        x = full->getPositionX() + 80 * s;
    }
}

void PingPongVirus::initGame() {
    level_ = Lib::randomValueBetween(1, 5);
    // Levels 1 to 3 leave one gap and levels 4 and 5 leave two. The level also sets the number of
    // virus groups, level_ - 1.
    number_of_gaps_ = level_ <= 3 ? 1 : 2;
    teeth_gap_ = 5 * Lib::scale_of_sprite;
    addWalls();
    createTeeths();
    // The pillow must exist before the next two calls: the touch listener is attached to it, and
    // the ball's start position is measured from it.
    addPillow();
    touchForPillow();
    createTeethMain();
    createTeethClone();
    createVirus();
    // Until this fires, is_started_ is false and dragging the pillow has no effect.
    timer_node_->runAction(Sequence::create(DelayTime::create(kLaunchDelay), CallFunc::create([this] {
                                                startAddForce();
                                                is_started_ = true;
                                            })));
    registerContacts();
}

// The field runs from the bottom of the window to a little above the row.
void PingPongVirus::addWalls() {
    const float s = Lib::scale_of_sprite;
    const Size window = Lib::window_object;
    const float height = DesignSize::y(kTeethRow) + kWallAboveRow * s;
    wall_node_ = Sprite::create();
    // The edge box is centred on its node, so placing the node at half the height puts the lower
    // edge at the bottom of the window.
    wall_node_->setPosition(window.width / 2, height / 2);
    PhysicsBody* body = PhysicsBody::createEdgeBox(Size(window.width, height), bouncy(1 / s), 3);
    body->setContactTestBitmask(1);
    PhysicsBody::setOnNode(wall_node_, body);
    addChild(wall_node_);
}

// Gives a node a solid box that ball hits can't push away. It also serves the gap shadows and the
// bottom sensor, whose different effects come from their names. The size passed is the unscaled
// content size.
void PingPongVirus::giveToothBody(Sprite* tooth) const {
    const float s = Lib::scale_of_sprite;
    PhysicsBody* body = PhysicsBody::createBox(tooth->getContentSize(), bouncy(10 / s));
    body->setDynamic(false);
    body->setContactTestBitmask(1);
    PhysicsBody::setOnNode(tooth, body);
}

void PingPongVirus::createTeeths() {
    const float s = Lib::scale_of_sprite;
    std::vector<int> gaps;
    // Draws until enough different slots are found, so number_of_gaps_ must not exceed
    // number_of_teeth_ or the loop would not end.
    while (static_cast<int>(gaps.size()) < number_of_gaps_) {
        const int slot = Lib::randomValueBetween(0, number_of_teeth_ - 1);
        if (std::find(gaps.begin(), gaps.end(), slot) == gaps.end()) gaps.push_back(slot);
    }
    const float y = DesignSize::y(kTeethRow);
    float x = 0;
    for (int i = 0; i < number_of_teeth_; ++i) {
        Sprite* tooth = Sprite::create(kTooth);
        tooth->setScale(s);
        const float width = tooth->getContentSize().width * s;
        // The factor 3.5 centres a row of eight. With a window of 640, a width of 70 and a gap of
        // 5, the first tooth is at 320 - 262.5 = 57.5 and the eighth at 57.5 + 7 * 75 = 582.5,
        // equally far from the middle. Another number of teeth needs another factor.
        x = i == 0 ? Lib::window_object.width / 2 - (teeth_gap_ * 3.5f + width * 3.5f) : x + width + teeth_gap_;
        tooth->setPosition(x, y);
        if (std::find(gaps.begin(), gaps.end(), i) != gaps.end()) {
            // A gap keeps its tooth, hidden and without a body, and the shadow takes the hits in
            // its place. fillGap() later swaps the two.
            tooth->setVisible(false);
            Sprite* shadow = Sprite::create(kToothShadow);
            shadow->setScale(s);
            shadow->setPosition(x, y);
            // The slot number is how fillGap() finds the hidden tooth in teeth_.
            shadow->setTag(i);
            shadow->setName(kGapName);
            addChild(shadow);
            gap_shadows_.push_back(shadow);
            giveToothBody(shadow);
        } else {
            giveToothBody(tooth);
        }
        addChild(tooth);
        // Hidden teeth are stored too, so that the index in teeth_ equals the slot number.
        teeth_.push_back(tooth);
    }
}

void PingPongVirus::addPillow() {
    const float s = Lib::scale_of_sprite;
    pillow_ = Sprite::create(kPillow);
    pillow_->setScale(s);
    pillow_->setOpacity(0);
    pillow_->setName(kPillowName);
    const Size content = pillow_->getContentSize();
    pillow_->setPosition(Lib::window_object.width / 2,
                         background_->getScale() * 68 + (content.height * 0.5f + 15) * s);
    // holdBall() brings the pillow back here after a lost ball or a filled gap.
    pillow_start_position_ = pillow_->getPosition();
    // The box is 24 units narrower than the picture and its centre lies 30 scaled units below the
    // pillow's own.
    PhysicsBody* body =
        PhysicsBody::createBox(Size(content.width - 24, 103), bouncy(10 / s), Vec2(0, -30 * s));
    body->setDynamic(false);
    body->setContactTestBitmask(1);
    PhysicsBody::setOnNode(pillow_, body);
    pillow_->setTag(kPillowFree);
    addChild(pillow_);
    pillow_skeleton_ = addSkeleton(pillow_, kPillowJson, kPillowAtlas, "default", "rangkocham");
}

// --- the paddle ---

void PingPongVirus::touchForPillow() {
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](Touch* touch, Event* event) { return onPillowTouchBegan(touch, event); };
    listener->onTouchMoved = [this](Touch* touch, Event* event) { onPillowTouchMoved(touch, event); };
    listener->onTouchEnded = [this](Touch*, Event*) { pillow_->setTag(kPillowFree); };
    // A cancelled touch must free the pillow just as an ended one does. If the tag stayed held,
    // onPillowTouchBegan() would refuse later touches.
    listener->onTouchCancelled = [this](Touch*, Event*) { pillow_->setTag(kPillowFree); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, pillow_);
}

bool PingPongVirus::onPillowTouchBegan(Touch* touch, Event*) {
    // The bounding box is given in the parent's coordinates, so the touch is converted to the same
    // space first.
    const Vec2 point = pillow_->getParent()->convertToNodeSpace(touch->getLocation());
    // The held tag turns away a second finger while the first one drags.
    if (!pillow_->getBoundingBox().containsPoint(point) || is_game_ended_ || pillow_->getTag() == kPillowHeld)
        return false;
    Lib::playSoundOne(kTouchSound);
    pillow_->setTag(kPillowHeld);
    return true;
}

void PingPongVirus::onPillowTouchMoved(Touch* touch, Event*) {
    if (!is_started_) return;
    const float halfWidth = pillow_->getContentSize().width * pillow_->getScaleX() * 0.5f;
    // Adds the finger's movement instead of jumping to its position, so the pillow keeps its
    // offset from the finger. Its height is left alone.
    pillow_->setPositionX(
        clampPillowX(pillow_->getPositionX() + touch->getDelta().x, halfWidth, Lib::window_object.width));
}

// --- the ball ---

void PingPongVirus::createTeethMain() {
    if (teeth_main_) return;
    const float s = Lib::scale_of_sprite;
    teeth_main_ = Sprite::create(kTooth);
    teeth_main_->setScale(s);
    teeth_main_->setOpacity(0);
    teeth_main_->setName(kBallName);
    const Size content = teeth_main_->getContentSize();
    teeth_main_->setPosition(pillow_->getPositionX(), pillow_->getPositionY() + 25 * s + content.height * s * 0.5f);
    // Both holdBall() and the flight in fillGap() end at this point.
    ball_start_position_ = teeth_main_->getPosition();

    left_hand_ = Sprite::create(kLeftHand);
    right_hand_ = Sprite::create(kRightHand);
    const float halfBall = content.width * s * 0.5f;
    left_hand_->setPosition(teeth_main_->getPositionX() - halfBall, teeth_main_->getPositionY());
    right_hand_->setPosition(teeth_main_->getPositionX() + halfBall, teeth_main_->getPositionY());
    // The hands are bodies of their own, tied to the ball later by jointForTeeth(). They have no
    // name, so their contacts lead to no game step, and the gravity they accept is zero in this
    // world.
    for (Sprite* hand : {left_hand_, right_hand_}) {
        hand->setScale(s);
        PhysicsBody* body = PhysicsBody::createBox(Size(2, hand->getContentSize().height));
        body->setDynamic(true);
        body->setGravityEnable(true);
        body->setCategoryBitmask(2);
        body->setCollisionBitmask(1);
        body->setContactTestBitmask(PhysicsShape::ALL_BITS);
        PhysicsBody::setOnNode(hand, body);
        addChild(hand);
    }

    ball_body_ = PhysicsBody::createCircle(content.width / 2, bouncy(1 / s));
    ball_body_->setDynamic(true);
    // Without rotation the ball stays upright, and the joint offsets set in jointForTeeth() keep
    // pointing left and right.
    ball_body_->setRotationEnable(false);
    ball_body_->setGravityEnable(false);
    // holdBall() lowers this limit to 0 to keep the ball still, and relaunch() restores it.
    ball_body_->setVelocityLimit(ball_max_speed_);
    ball_body_->setContactTestBitmask(1);
    PhysicsBody::setOnNode(teeth_main_, ball_body_);
    addChild(teeth_main_);
    ball_skeleton_ = addSkeleton(teeth_main_, kToothJson, kToothAtlas, "default", "ilde");
    addBottomSensor();
}

void PingPongVirus::addBottomSensor() {
    const float s = Lib::scale_of_sprite;
    const Size window = Lib::window_object;
    bottom_sensor_ = Sprite::create(kBottomPicture);
    const Size content = bottom_sensor_->getContentSize();
    // Width and height are scaled separately, to five windows wide and 30 scaled units high. With
    // its centre at 15 units the sensor covers the strip from 0 to 30, so the ball meets it before
    // the wall's lower edge. The test avoids dividing by zero.
    if (content.width > 0 && content.height > 0)
        bottom_sensor_->setScale(5 * window.width / content.width, 30 * s / content.height);
    bottom_sensor_->setPosition(window.width / 2, 15 * s);
    bottom_sensor_->setName(kBottomName);
    giveToothBody(bottom_sensor_);
    addChild(bottom_sensor_);
}

// Builds a picture of the ball with no body, which fillGap() flies from the window's centre to the
// start position. Its hands are plain children and move with it. With at most two gaps it flies no
// more than once a game, so its position is not reset.
void PingPongVirus::createTeethClone() {
    const float s = Lib::scale_of_sprite;
    const Size window = Lib::window_object;
    teeth_clone_ = Sprite::create(kTooth);
    teeth_clone_->setScale(s);
    teeth_clone_->setOpacity(0);
    teeth_clone_->setVisible(false);
    teeth_clone_->setPosition(window.width / 2, window.height / 2);
    addChild(teeth_clone_, clone_z_order_);
    clone_skeleton_ = addSkeleton(teeth_clone_, kToothJson, kToothAtlas, "default", "smile");
    const Size content = teeth_clone_->getContentSize();
    Sprite* left = Sprite::create(kLeftHand);
    left->setAnchorPoint(Vec2(0.5f, 1));
    left->setRotation(20);
    left->setPosition(0, content.height / 2);
    teeth_clone_->addChild(left);
    Sprite* right = Sprite::create(kRightHand);
    right->setAnchorPoint(Vec2(0.5f, 1));
    right->setRotation(-20);
    right->setPosition(content.width, content.height / 2);
    teeth_clone_->addChild(right);
}

// The hands dangle from the ball's sides once the scene is fully in.
void PingPongVirus::onEnterTransitionDidFinish() {
    MiniGameScene::onEnterTransitionDidFinish();
    jointForTeeth();
}

void PingPongVirus::jointForTeeth() {
    // The flag keeps a second entry into the scene from adding the pins again.
    if (hands_pinned_ || !physics_world_) return;
    const float s = Lib::scale_of_sprite;
    const float halfBall = teeth_main_->getContentSize().width * 0.5f * s;
    PhysicsBody* left = PhysicsBody::getFromNode(left_hand_);
    PhysicsBody* right = PhysicsBody::getFromNode(right_hand_);
    // Joins the middle of the hand's upper edge to a point 2 scaled units outside the ball. For a
    // ball 70 wide at a scale of 1 the points lie at -37 and 37 from its centre.
    PhysicsJointPin* leftPin = PhysicsJointPin::create(
        left, ball_body_, Vec2(0, left_hand_->getContentSize().height * 0.5f * s), Vec2(-(2 * s + halfBall), 0));
    PhysicsJointPin* rightPin = PhysicsJointPin::create(
        right, ball_body_, Vec2(0, right_hand_->getContentSize().height * 0.5f * s), Vec2(halfBall + 2 * s, 0));
    if (leftPin) physics_world_->addJoint(leftPin);
    if (rightPin) physics_world_->addJoint(rightPin);
    hands_pinned_ = true;
}

// Up and to the right at 45 degrees.
void PingPongVirus::startAddForce() {
    const float s = Lib::scale_of_sprite;
    // The scale enters squared: at 0.5 the impulse is a quarter of its value at 1.
    const float impulse = impulse_factor_ * 1000000 * s * s;
    // An impulse adds to the velocity the body already has, so a relaunch needs the ball at rest,
    // as holdBall() leaves it.
    ball_body_->applyImpulse(Vec2(impulse, impulse));
    playOnce(pillow_skeleton_, "rangchamgiua");
    if (ball_skeleton_) ball_skeleton_->setAnimation(0, "smile", true);
}

// --- the viruses ---

void PingPongVirus::createVirus() {
    if (level_ < 2) return;
    const float s = Lib::scale_of_sprite;
    virus_gap_ = 10 * s;
    for (int k = 0; k < level_ - 1; ++k) {
        int group = Lib::randomValueBetween(0, 3);
        // Redraws until the group is new. There are four groups, so level_ must not go above 5, or
        // the loop would find none left.
        while (std::find(virus_groups_.begin(), virus_groups_.end(), group) != virus_groups_.end())
            group = Lib::randomValueBetween(0, 3);
        virus_groups_.push_back(group);
        group_durations_.push_back(Lib::randomValueBetween(2, 3));
        group_directions_.push_back(Lib::randomValueBetween(0, 1));
        // Slots are added three per group, so i / 3 below gives the group in the order drawn. If
        // level 3 draws groups 2 and 0, the slots are 6, 7, 8, 0, 1, 2, and i = 4 reads the
        // duration and direction at index 1.
        for (int j = 0; j < 3; ++j) virus_slots_.push_back(3 * group + j);
    }
    for (size_t i = 0; i < virus_slots_.size(); ++i) {
        VirusPingPong* virus = VirusPingPong::createVirus(kTooth);
        if (!virus) continue;
        virus->setScale(s);
        virus->setName(kVirusName);
        // The tag is the index in viruses_, not i, because a virus that could not be created is
        // skipped. knockOut() looks the virus up by it.
        virus->setTag(static_cast<int>(viruses_.size()));
        const Size content = virus->getContentSize();
        const std::string skin = virus_skins_[static_cast<size_t>(Lib::randomValueBetween(0, 2))];
        if (SkeletonAnimation* child = SkeletonAnimation::createWithJsonFile(kVirusJson, kVirusAtlas, 1)) {
            child->setSkin(skin);
            child->update(0);
            // knockOut() finds the skeleton by this name to play its last animation.
            child->setName("child");
            child->setAnimation(0, "Idle", true);
            child->setPosition(content.width * 0.5f, 0);
            virus->addChild(child);
        }
        const VirusSlot& slot = virusSlot(virus_slots_[i]);
        const float v = content.width * s + virus_gap_;
        // A step is one virus width plus the gap. For slot 3 with a window of 640, a width of 70
        // and a scale of 1, x is 320 + 140 - (70 + 10) = 380.
        virus->setPosition(Lib::window_object.width / 2 + slot.xBase * s + slot.vSteps * v, DesignSize::y(slot.row));
        virus->moveRange = slot.range * s;
        virus->moveDuration = group_durations_[i / 3];
        virus->moveDirection = group_directions_[i / 3];
        virus->originPosition = virus->getPosition();
        virus->setOpacity(0);
        addChild(virus);
        viruses_.push_back(virus);
        PhysicsBody* body = PhysicsBody::createCircle(content.width / 2, bouncy(10 / s));
        body->setDynamic(false);
        body->setContactTestBitmask(1);
        PhysicsBody::setOnNode(virus, body);
    }
    moveForVirus();
}

void PingPongVirus::moveForVirus() {
    for (VirusPingPong* virus : viruses_) {
        const float y = virus->getPositionY();
        // Direction 1 starts to the left, 0 to the right. From 320 with a range of 70, direction 1
        // goes to 250 and then swings between 390 and 250. The legs take equal time, so the first
        // one, half as long, runs at half speed.
        const float sign = virus->moveDirection == 1 ? -1.0f : 1.0f;
        const Vec2 first(virus->originPosition.x + sign * virus->moveRange, y);
        const Vec2 second(virus->originPosition.x - sign * virus->moveRange, y);
        const float seconds = static_cast<float>(virus->moveDuration);
        virus->runAction(
            RepeatForever::create(Sequence::create(MoveTo::create(seconds, first), MoveTo::create(seconds, second))));
    }
}

// --- contacts ---

void PingPongVirus::registerContacts() {
    auto* listener = EventListenerPhysicsContact::create();
    listener->onContactBegin = [this](PhysicsContact& contact) { return onContactBegin(contact); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

bool PingPongVirus::onContactBegin(PhysicsContact& contact) {
    Node* a = contact.getNodeA();
    Node* b = contact.getNodeB();
    // Once the game has ended, contacts still bounce but no longer change the score, hearts or
    // gaps. The result is true on every path, which lets the collision go ahead.
    if (is_game_ended_ || !a || !b) return true;
    if (Node* virus = pairOf(a, b, kVirusName, kBallName)) {
        knockOut(virus);
    } else if (pairOf(a, b, kPillowName, kBallName)) {
        bounceOnPillow();
    } else if (pairOf(a, b, kBottomName, kBallName)) {
        loseBall();
    } else if (Node* shadow = pairOf(a, b, kGapName, kBallName)) {
        fillGap(shadow);
    }
    return true;
}

// Viruses are obstacles only: nothing counts them.
void PingPongVirus::knockOut(Node* virus) {
    Lib::playSoundOne(kHitSound);
    Lib::playSoundOne(kVirusHitSound);
    // Without its body the falling virus can neither be hit again nor block the ball.
    if (PhysicsBody* body = PhysicsBody::getFromNode(virus)) body->removeFromWorld();
    // Ends the endless side-to-side movement, which would otherwise keep setting the position
    // against the fall.
    virus->stopAllActions();
    virus->runAction(MoveBy::create(3, Vec2(0, -Lib::window_object.height)));
    const int tag = virus->getTag();
    if (tag < 0 || tag >= static_cast<int>(viruses_.size())) return;
    if (auto* child = dynamic_cast<SkeletonAnimation*>(viruses_[static_cast<size_t>(tag)]->getChildByName("child")))
        child->setAnimation(0, "Die", false);
}

void PingPongVirus::bounceOnPillow() {
    Lib::playSoundOne(kHitSound);
    const float s = Lib::scale_of_sprite;
    const float ballX = teeth_main_->getPositionX();
    const float pillowX = pillow_->getPositionX();
    // Affects the picture alone; the bounce itself comes from the physics. With the pillow at 320
    // and a scale of 1, a ball at 290 or less plays the left animation, at 350 or more the right
    // one, and between them the middle one.
    if (ballX <= pillowX - kPillowSideZone * s)
        playOnce(pillow_skeleton_, "rangchamtrai");
    else if (ballX >= pillowX + kPillowSideZone * s)
        playOnce(pillow_skeleton_, "rangchamphai");
    else
        playOnce(pillow_skeleton_, "rangchamgiua");
}

// Called from inside a physics step, which places the ball's node after it:
// the moves are actions, so they land once the step is over.
void PingPongVirus::holdBall(bool hide) {
    is_started_ = false;
    ball_body_->setVelocity(Vec2::ZERO);
    // Zero velocity alone would not last, because the contact being handled still goes on to
    // bounce the ball. The limit of 0 holds it until relaunch().
    ball_body_->setVelocityLimit(0);
    pillow_->runAction(Place::create(pillow_start_position_));
    teeth_main_->runAction(Place::create(ball_start_position_));
    if (hide) showBall(false);
}

void PingPongVirus::showBall(bool shown) {
    // The hands are nodes beside the ball, not its children, so they are shown and hidden with it
    // here.
    teeth_main_->setVisible(shown);
    left_hand_->setVisible(shown);
    right_hand_->setVisible(shown);
}

void PingPongVirus::relaunch() {
    // The limit must be raised before the impulse, or the ball would stay held at speed 0.
    ball_body_->setVelocityLimit(ball_max_speed_);
    startAddForce();
    is_started_ = true;
}

void PingPongVirus::loseBall() {
    Lib::playSoundOne(kLostSound);
    hearts_ -= 1;
    // With 2 hearts left, the full hearts 0 and 1 stay visible and the one at index 2 is hidden.
    for (size_t i = 0; i < heart_sprites_.size(); ++i) heart_sprites_[i]->setVisible(static_cast<int>(i) < hearts_);
    holdBall(true);
    // The short wait lets the ball reach its start position before it is seen again. It then rests
    // there until the relaunch at 2 seconds.
    teeth_main_->runAction(
        Sequence::create(DelayTime::create(kShowAgainDelay), CallFunc::create([this] { showBall(true); })));
    timer_node_->runAction(
        Sequence::create(DelayTime::create(kRelaunchDelay), CallFunc::create([this] { relaunch(); })));
    if (hearts_ > 0) return;
    is_game_ended_ = true;
    // Stops the physics, so the field stands still behind the result.
    if (physics_world_) physics_world_->setAutoStep(false);
    gameOver();
}

void PingPongVirus::fillGap(Node* shadow) {
    Lib::playSoundOne(kDoneSound);
    // A ball that touches another gap within a second of a fill plays the sound but fills nothing.
    if (!can_fill_) return;
    can_fill_ = false;
    filled_gaps_ += 1;
    filled_slot_ = shadow->getTag();
    // The shadow leaves the world, so the same gap can't be counted twice.
    if (PhysicsBody* body = PhysicsBody::getFromNode(shadow)) body->removeFromWorld();
    shadow->setVisible(false);
    // A tag outside the row gives null, and the steps that need the tooth are then skipped.
    Sprite* tooth = filled_slot_ >= 0 && filled_slot_ < static_cast<int>(teeth_.size())
                        ? teeth_[static_cast<size_t>(filled_slot_)]
                        : nullptr;
    if (tooth) {
        if (ParticleSystemQuad* particles = ParticleSystemQuad::create(kParticles)) {
            particles->setTexture(TextureCache::getInstance()->addImage(kParticleTexture));
            particles->setPosition(tooth->getPosition());
            addChild(particles, 100);
        }
        tooth->setVisible(true);
    }
    holdBall(true);
    // With gaps left, the clone's flight covers the pause and ends in the relaunch. After the last
    // gap the ball stays hidden until winGame() runs from the timer below.
    if (filled_gaps_ < number_of_gaps_) {
        teeth_clone_->setVisible(true);
        teeth_clone_->runAction(Sequence::create(MoveTo::create(kCloneFlight, ball_start_position_),
                                                 CallFunc::create([this] {
                                                     teeth_clone_->setVisible(false);
                                                     showBall(true);
                                                     relaunch();
                                                 })));
    }
    // The tooth is visible at once but becomes solid half a second later, when the ball is back at
    // its start. Half a second after that, filling is allowed again and the win is checked.
    timer_node_->runAction(Sequence::create(DelayTime::create(kToothBodyDelay), CallFunc::create([this, tooth] {
                                                if (tooth) giveToothBody(tooth);
                                            }),
                                            DelayTime::create(kFillAgainDelay), CallFunc::create([this] {
                                                can_fill_ = true;
                                                if (filled_gaps_ == number_of_gaps_) winGame();
                                            })));
}

void PingPongVirus::winGame() {
    // Set before win(), so that later contacts and the back button do nothing. is_win_ tells
    // setOutGame() which result to report.
    is_game_ended_ = true;
    is_win_ = true;
    setWinFlags();
    win();
}

// --- hooks ---

void PingPongVirus::outGame() {
    // After the end there is nothing to pause, and a time scale of 0 would hold up the actions
    // still running.
    if (is_game_ended_) return;
    if (out_game_popup_) out_game_popup_->setVisible(true);
    // Actions and physics are stopped separately. resumeGame() must undo both, or one of them
    // would stay frozen.
    Director::getInstance()->getScheduler()->setTimeScale(0);
    if (physics_world_) physics_world_->setAutoStep(false);
}

void PingPongVirus::resumeGame() {
    Director::getInstance()->getScheduler()->setTimeScale(1);
    if (physics_world_) physics_world_->setAutoStep(true);
}

// The constructor calls this, so the music starts before init() has built the screen.
void PingPongVirus::soundBg() {
    if (Lib::enable_sound_bg) AudioManager2::getInstance()->playBackgroundMusic(kMusic, true, 0.8f);
}

void PingPongVirus::soundOffBg() { AudioManager2::getInstance()->stopBackgroundMusic(); }

void PingPongVirus::replayGame() {
    // Stopped before the scene is replaced, because the new scene's constructor starts the music
    // itself and a later stop would silence it.
    soundOffBg();
    if (game_manager) game_manager->setLogEvent(kReplayEvent, "", "");
    SceneRouter::replace(SceneId::PingPongVirus, SceneTransition::fade(kReplayFade));
}

// A quit from a popup opened while time stood still must not leave it still.
void PingPongVirus::setOutGame() {
    is_game_ended_ = true;
    Director::getInstance()->getScheduler()->setTimeScale(1);
    // Leaving early counts as a loss unless winGame() has already run.
    if (is_win_)
        win();
    else
        gameOver();
}
