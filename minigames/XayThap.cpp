/*
 * Runs a block-stacking game as a loop of drops. A tap puts a copy of the hanging block into the
 * world layer with a physics body, and is_busy_ then refuses further taps. The first contact that
 * does not involve the dead strip goes to scoreFloor, which raises the crane, the camera and the
 * drop height and frees taps a second later. If the newest block overlaps the dead strip instead,
 * update ends the game. The world layer follows a camera sprite outside it, so a rise has to be
 * applied on both sides.
 */
#include "minigames/XayThap.h"

#include <cstdio>
#include <new>

#include "base/Create.h"
#include "base/Log.h"
#include "base/Random.h"
#include "base/RefPtr.h"
#include "core/actions/CallFunc.h"
#include "core/actions/DelayTime.h"
#include "core/actions/FadeIn.h"
#include "core/actions/FadeOut.h"
#include "core/actions/Follow.h"
#include "core/actions/MoveBy.h"
#include "core/actions/MoveTo.h"
#include "core/actions/RepeatForever.h"
#include "core/actions/ScaleTo.h"
#include "core/actions/Sequence.h"
#include "core/director/Director.h"
#include "core/events/EventDispatcher.h"
#include "core/events/EventListenerTouchOneByOne.h"
#include "core/scene/Layer.h"
#include "core/scene/Sprite.h"
#include "csb/CSLoader.h"
#include "frontend/PopupOutGame.h"
#include "image/TextureCache.h"
#include "minigames/FlaplyVirut.h"
#include "minigames/PhysicsShapeCache.h"
#include "physics/EventListenerPhysicsContact.h"
#include "physics/PhysicsBody.h"
#include "physics/PhysicsContact.h"
#include "physics/PhysicsScene.h"
#include "physics/PhysicsWorld.h"
#include "platform/Device.h"
#include "platform/UserDefault.h"
#include "services/AudioManager2.h"
#include "services/DesignSize.h"
#include "services/Lib.h"
#include "services/MivoManager.h"
#include "services/SceneRouter.h"
#include "ui/Button.h"
#include "ui/TextBMFont.h"

using namespace engine;

const char* const XayThap::kBestScoreKey = "XAYTHAPGAME";
const char* const XayThap::kShapesFile = "TeethTower/Tower.plist";

namespace {

const char* const kSceneFile = "res/CSB/TeethTower/TeethTower.csb";
const char* const kBackground = "Flap/bg_4.png";
const char* const kWhite = "Flap/white.png";
const char* const kFirstBlock = "TeethTower/tower1.png";
const char* const kBlockFormat = "TeethTower/tower%i.png";
const char* const kBalloonFormat = "TeethTower/baloon/%i.png";
const char* const kCloud = "TeethTower/baloon/13.png";
const char* const kBonus = "TeethTower/baloon/12.png";
const char* const kBackButton = "back_button.png";
const char* const kMusic = "sounds/bg_music_xay_thap.mp3";
const char* const kScoreSound = "Sound/TakeFish.mp3";
const char* const kHitSound = "Sound/sfx_hit.mp3";
const char* const kScreen = "XayThap_scene";
const char* const kStartEvent = "minigame_XayThap_start";
const char* const kReplayEvent = "minigame_XayThap_btn_replay";
const char* const kBaseBody = "tower0";
const char* const kBlockBody = "tower3";
const char* const kStripBody = "white";

const float kGravity = -4000;
const float kBaseMass = 10000;
const float kFirstSwingTime = 3.5f;
const float kFastestSwingTime = 2.0f;
const float kSwingStep = 0.25f;
const float kRestartSeconds = 0.4f;
const int kBlockPictures = 6;
const int kDecorCount = 3;
// Above the world layer's 2 and the back button's 100, so the nodes taken out of the scene file
// draw over both.
const int kTopZ = 201;
const int kStaticFrom = 7;
// The block that turns static, counted back from the newest.
const int kStaticBack = 5;

// The format must hold exactly one %i. Text past 63 characters is cut off by snprintf instead of
// overrunning the buffer.
std::string formatted(const char* format, int value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// Takes a node of the loaded file over into another parent, keeping it alive across the move.
void moveInto(Node* node, Node* parent, int z) {
    RefPtr<Node> keep(node);
    node->removeFromParent();
    parent->addChild(node, z);
}

}  // namespace

// The count passed in already includes the new floor, so the first call gets 1. From 3.5 the time
// goes 3.25, 3.0, 2.75, 2.5, 2.25 over floors one to five; from floor six on it is 2.0, whatever
// current is.
float XayThap::swingTimeAfter(int floors, float current) {
    if (floors <= 5) return current - kSwingStep;
    return kFastestSwingTime;
}

Scene* XayThap::createScene() {
    PhysicsScene* scene = PhysicsScene::create();
    // Gravity stays off until onTap turns it on, so nothing falls while the player waits for the
    // first drop.
    scene->getPhysicsWorld()->setGravity(Vec2::ZERO);
    if (XayThap* layer = XayThap::create()) scene->addChild(layer);
    return scene;
}

XayThap* XayThap::create() {
    return finishCreate(new (std::nothrow) XayThap(), [](XayThap* layer) { return layer->init(); });
}

XayThap::XayThap() = default;

// Gives back the reference init took with retain. The pointer is still null when init failed
// before making the listener.
XayThap::~XayThap() {
    if (touch_listener_) touch_listener_->release();
}

// Draws go through the engine's seeded generator: a run repeats under a seed.
bool XayThap::init() {
    if (!MiniGameScene::init()) return false;
    Device::setKeepScreenOn(true);
    Lib::index_game = kGameIndex;
    soundBg();
    visible_size_ = Director::getInstance()->getVisibleSize();
    tower_scale_ = visible_size_.height / DesignSize::kHeight;
    // Made before createContent, because addTapArea registers it there. The extra reference keeps
    // the pointer valid after endGame takes the listener off the dispatcher.
    touch_listener_ = EventListenerTouchOneByOne::create();
    touch_listener_->retain();
    touch_listener_->setSwallowTouches(true);
    touch_listener_->onTouchBegan = [this](Touch* touch, Event* event) { return onTap(touch, event); };
    touch_listener_->onTouchMoved = [](Touch*, Event*) {};
    touch_listener_->onTouchEnded = [](Touch*, Event*) {};
    addBackButton();
    createContent();
    registerContacts();
    // Comes after createContent, since update uses the dead strip and the decor without null
    // checks.
    scheduleUpdate();
    world_layer_->schedule([this](float dt) { myUpdatePhysic(dt); }, "myUpdatePhysic");
    if (game_manager) {
        game_manager->setCurrentScreen(kScreen, kScreen);
        game_manager->setLogEvent(kStartEvent, "", "");
    }
    return true;
}

// Looked up on each call and not stored, since the layer is made before createScene adds it to the
// scene. Callers check for null.
PhysicsWorld* XayThap::getPhysicsWorld() const { return PhysicsWorld::of(this); }

// --- build ---

void XayThap::addBackButton() {
    const float s = Lib::scale_of_sprite;
    back_button_ = Button::create(kBackButton, "", "", Widget::TextureResType::PLIST);
    back_button_->setScale(s);
    const Size size = back_button_->getNormalTextureSize();
    // Half the picture plus a margin: at scale 1 a picture 100 wide has its centre at x 70, which
    // leaves 20 free at the left edge.
    back_button_->setPosition(Vec2((size.width / 2 + 20) * s,
                                   Lib::window_object.height - ((size.height / 2 + 10) * s + Lib::ads_height)));
    back_button_->addTouchEventListener([this](Ref*, Widget::TouchEventType type) {
        if (type == Widget::TouchEventType::ENDED) outGame();
    });
    addChild(back_button_, 100);
}

// The order matters. The world layer is the parent of later nodes, the shape file must be loaded
// before the strips and the base ask for bodies, scene_root_ must exist before its nodes are
// looked up, and the camera must exist before Follow takes it.
void XayThap::createContent() {
    addWorldLayer();
    PhysicsShapeCache::getInstance()->addShapesWithFile(kShapesFile);
    addSceneRoot();
    addRestartButton();
    addScorePanel();
    if (Node* sceneBackground = CSLoader::findNode(scene_root_, "bg_4_1")) sceneBackground->setVisible(false);
    addBackground();
    addTapArea();
    addCamera();
    addStrips();
    addBaseBlock();
    swing_time_ = kFirstSwingTime;
    moveForMoc();
    if (hanging_block_) hanging_block_->setTexture(blockPicture());
    createToy();
    // Follow shifts the layer to keep camera_ in the middle of the view, so moving the camera up
    // scrolls the tower down.
    world_layer_->runAction(Follow::create(camera_));
    // Taps that came in the first half second are let through again.
    scheduleOnce([this](float) { is_busy_ = false; }, 0.5f, "clearBusy");
}

void XayThap::addWorldLayer() {
    world_layer_ = Layer::create();
    world_layer_->setPosition(Vec2::ZERO);
    world_layer_->setAnchorPoint(Vec2(0.5f, 0));
    world_layer_->setScale(tower_scale_);
    addChild(world_layer_, 2);
}

// A scene file that cannot be loaded is replaced by an empty node. The hook, hanging block, drop
// marker and base block may then be null, so the code that uses them checks first.
void XayThap::addSceneRoot() {
    scene_root_ = CSLoader::createNode(kSceneFile);
    if (!scene_root_) scene_root_ = Node::create();
    scene_root_->setName("mainLayer");
    scene_root_->setAnchorPoint(Vec2(0.5f, 0));
    scene_root_->setPosition(visible_size_.width / 2, 0);
    world_layer_->addChild(scene_root_, 1);
    crane_ = CSLoader::findNode(scene_root_, "CanCau");
    hook_ = CSLoader::findNode<Sprite>(scene_root_, "Moc");
    hanging_block_ = hook_ ? CSLoader::findNode<Sprite>(hook_, "tower2_38") : nullptr;
    drop_marker_ = CSLoader::findNode(scene_root_, "tower_drop");
    base_block_ = CSLoader::findNode<Sprite>(scene_root_, "tower0_1");
    if (!crane_) crane_ = Node::create();
}

void XayThap::addRestartButton() {
    restart_button_ = CSLoader::findNode<Button>(scene_root_, "btnBack");
    if (!restart_button_) return;
    const float s = tower_scale_;
    // Moved out of the scrolling world onto this layer, so the button keeps its place on screen
    // while the tower rises.
    moveInto(restart_button_, this, kTopZ);
    restart_button_->setPressedActionEnabled(true);
    restart_button_->setAnchorPoint(Vec2(0, 1));
    restart_button_->setScale(s);
    restart_button_->setPosition(10 * s, visible_size_.height - 100 * s);
    restart_button_->setVisible(false);
    restart_button_->addTouchEventListener(
        [this](Ref* sender, Widget::TouchEventType type) { btnTouchEvent(sender, type); });
}

void XayThap::addScorePanel() {
    score_panel_ = CSLoader::findNode(scene_root_, "time_bg_8");
    if (!score_panel_) return;
    const float s = tower_scale_;
    moveInto(score_panel_, this, kTopZ);
    score_panel_->setAnchorPoint(Vec2(0.5f, 1));
    score_panel_->setScale(s);
    score_panel_->setPosition(visible_size_.width / 2, visible_size_.height - 150 * s);
    // The panel has left scene_root_ by now, so the label is looked up from the panel itself.
    score_label_ = CSLoader::findNode<TextBMFont>(score_panel_, "BitmapFontLabel_1");
    if (score_label_) score_label_->setString("0 / 10");
}

void XayThap::addBackground() {
    const Size& size = visible_size_;
    Sprite* background = Sprite::create(kBackground);
    background->setPosition(size.width / 2, size.height / 2);
    const Size content = background->getContentSize();
    // Stretches the picture to twice the screen each way: 540 wide on a 1080-wide screen gives a
    // scale of 4. The check avoids a division by zero for an empty picture.
    if (content.width > 0 && content.height > 0) {
        background->setScaleX(2 * size.width / content.width);
        background->setScaleY(2 * size.height / content.height);
    }
    background->setGlobalZOrder(-1);
    addChild(background, 0);
}

// The invisible sprite is there to carry the listener. onTap does not look at the touch position,
// so a tap need not hit the block. endGame turns taps off by removing the listeners of this same
// sprite.
void XayThap::addTapArea() {
    const Size& size = visible_size_;
    tap_area_ = Sprite::create(kWhite);
    tap_area_->setName("spClick");
    tap_area_->setOpacity(0);
    tap_area_->setScale(100);
    tap_area_->setPosition(size.width / 2, size.height / 2);
    world_layer_->addChild(tap_area_, 2);
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touch_listener_, tap_area_);
}

// Added to this layer and not to the world layer, because a target inside the layer that follows
// it would move along with its follower. It starts in the middle of the screen.
void XayThap::addCamera() {
    camera_ = Sprite::create(kWhite);
    camera_->setName("spCamera");
    camera_->setOpacity(0);
    camera_->setPosition(visible_size_.width / 2, visible_size_.height / 2);
    camera_->setCascadeOpacityEnabled(true);
    camera_->setCascadeColorEnabled(true);
    addChild(camera_, 2);
}

// check_strip_ gets no body here: onTap gives it one for each drop and scoreFloor takes it out
// again. dead_strip_ gets its body at once, and its tag lets onContactBegin pass over touches with
// it.
void XayThap::addStrips() {
    const Size& size = visible_size_;
    check_strip_ = Sprite::create(kWhite);
    check_strip_->setName("spCheckPosY");
    check_strip_->setOpacity(0);
    check_strip_->setScale(2.5f, 0.5f);
    check_strip_->setPosition(size.width / 2, size.height / 3);
    world_layer_->addChild(check_strip_, 2);

    dead_strip_ = Sprite::create(kWhite);
    dead_strip_->setName("spCheckDead");
    dead_strip_->setTag(kDeadStripTag);
    dead_strip_->setOpacity(0);
    dead_strip_->setScale(30, 0.5f);
    dead_strip_->setPosition(size.width / 2, 200);
    world_layer_->addChild(dead_strip_, 2);
    PhysicsShapeCache::getInstance()->setBodyOnSprite(kStripBody, dead_strip_);
}

void XayThap::addBaseBlock() {
    if (!base_block_ || !PhysicsShapeCache::getInstance()->setBodyOnSprite(kBaseBody, base_block_)) {
        log("XayThap: the base block has no body");
        return;
    }
    PhysicsBody* body = PhysicsBody::getFromNode(base_block_);
    // No turning and a large mass keep the base steady under the blocks that land on it.
    body->setRotationEnable(false);
    body->setMass(kBaseMass);
}

// The decor sits outside the world layer and drifts by repeated MoveBy steps; recycleDecor brings
// back what leaves on the left. The balloons start 100, 400 and 700 past the right edge and pulse
// between scales 0.3 and 0.4.
void XayThap::createToy() {
    for (int k = 0; k < kDecorCount; ++k) {
        Sprite* balloon = Sprite::create(formatted(kBalloonFormat, Random::range(1, 10)));
        balloon->setPosition(visible_size_.width + 100 + 300 * k, Random::range(100, 300));
        balloon->runAction(RepeatForever::create(Sequence::create(ScaleTo::create(1, 0.3f), ScaleTo::create(1, 0.4f))));
        balloon->runAction(RepeatForever::create(MoveBy::create(1, Vec2(-50, 30))));
        addChild(balloon, 1);
        balloons_.push_back(balloon);
    }
    const int middle = static_cast<int>(visible_size_.height) / 2;
    for (int k = 0; k < kDecorCount; ++k) {
        Sprite* cloud = Sprite::create(kCloud);
        cloud->setScale(0.7f + 0.6f * Random::unit());
        cloud->setPosition(200 + 300 * k, Random::range(middle - 200, middle + 200));
        cloud->runAction(RepeatForever::create(MoveBy::create(1, Vec2(-30, 0))));
        addChild(cloud, 1);
        clouds_.push_back(cloud);
    }
    bonus_balloon_ = Sprite::create(kBonus);
    bonus_balloon_->setName("spBonus");
    bonus_balloon_->setScale(0.3f + 0.2f * Random::unit());
    // At 100 units a second it takes 25 seconds to reach the edge of the screen.
    bonus_balloon_->setPosition(visible_size_.width + 2500, Random::range(middle, middle + 300));
    bonus_balloon_->runAction(RepeatForever::create(MoveBy::create(1, Vec2(-100, 0))));
    addChild(bonus_balloon_, 1);
}

void XayThap::registerContacts() {
    auto* listener = EventListenerPhysicsContact::create();
    listener->onContactBegin = [this](PhysicsContact& contact) { return onContactBegin(contact); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

// The hanging and the dropped block both take their picture from here. They match because
// block_image_ changes only after a landing.
std::string XayThap::blockPicture() const { return formatted(kBlockFormat, block_image_); }

// --- the crane ---

void XayThap::moveForMoc() {
    if (!hook_) return;
    // Read anew each round, because the last step calls this method again instead of repeating a
    // fixed sequence; a quicker swing therefore starts with the next round. A round lasts four
    // times t, 14 seconds at 3.5. The middle leg gets double time for about double the distance,
    // which keeps the speed nearly even.
    const float t = swing_time_;
    hook_->runAction(Sequence::create(MoveTo::create(t, Vec2(-590, -90)), MoveTo::create(2 * t, Vec2(590, -90)),
                                      MoveTo::create(t, Vec2(10, -90)), CallFunc::create([this] { moveForMoc(); })));
}

void XayThap::onEnterTransitionDidFinish() {
    MiniGameScene::onEnterTransitionDidFinish();
    // Done here because init runs before the layer is in a scene, when there is no world to reach.
    // Stepping is then left to myUpdatePhysic.
    if (PhysicsWorld* world = getPhysicsWorld()) world->setAutoStep(false);
}

// The frame time is ignored: 60 frames advance the physics by 60 times 0.015, or 0.9 seconds. A
// slow frame slows the fall instead of causing a larger step.
void XayThap::myUpdatePhysic(float) {
    if (PhysicsWorld* world = getPhysicsWorld()) world->step(kPhysicsStep);
}

// --- a drop ---

bool XayThap::onTap(Touch*, Event*) {
    // A refused tap returns false and so is not swallowed.
    if (is_busy_) return false;
    if (!createItem()) return false;
    if (PhysicsWorld* world = getPhysicsWorld()) world->setGravity(Vec2(0, kGravity));
    // Hidden only once the drop has succeeded; if createItem fails, the block stays in view for
    // another try.
    if (hanging_block_) hanging_block_->setOpacity(0);
    PhysicsShapeCache* shapes = PhysicsShapeCache::getInstance();
    shapes->addShapesWithFile(kShapesFile);
    // A fresh body for each drop, as scoreFloor took the previous one out of the world.
    shapes->setBodyOnSprite(kStripBody, check_strip_);
    // Opens scoring for this drop. Contacts come from the physics step, which runs after this
    // handler.
    is_drop_scored_ = false;
    return true;
}

bool XayThap::createItem() {
    // Stays set during the fall. showNextBlockLater clears it after a landing, endGame after a
    // miss.
    is_busy_ = true;
    PhysicsShapeCache* shapes = PhysicsShapeCache::getInstance();
    shapes->addShapesWithFile(kShapesFile);
    Sprite* block = Sprite::create(kFirstBlock);
    block->setTexture(blockPicture());
    block->setTag(kBlockTag);
    // Where the hanging block is, in the world layer's own space.
    Vec2 place = hanging_block_ ? hanging_block_->getParent()->convertToWorldSpace(hanging_block_->getPosition())
                                : Vec2(visible_size_.width / 2, 0);
    // The hanging block swings inside its own parents, so its place goes through world space. Only
    // x is used: the height is the marker's plus drop_offset_, which after three floors adds 453.
    place = world_layer_->convertToNodeSpace(place);
    const float dropY = drop_marker_ ? drop_marker_->getPositionY() : 0;
    block->setPosition(place.x, dropY + drop_offset_);
    block->setName(formatted("crate%i", crate_count_));
    world_layer_->addChild(block, 2);
    if (!shapes->setBodyOnSprite(kBlockBody, block)) {
        // Without a body the block would never land and taps would stay refused.
        log("XayThap: no body \"%s\" for a dropped block; the drop is undone", kBlockBody);
        block->removeFromParent();
        is_busy_ = false;
        return false;
    }
    blocks_.push_back(block);
    const size_t count = blocks_.size();
    if (count >= kStaticFrom) {
        // The seventh drop makes index 2 static and the eighth index 3. The four newest blocks
        // stay dynamic, so the top of the tower can still move.
        if (PhysicsBody* body = PhysicsBody::getFromNode(blocks_[count - kStaticBack])) body->setDynamic(false);
    }
    return true;
}

bool XayThap::onContactBegin(PhysicsContact& contact) {
    // Either node may be the strip or null, so both are tested. The first contact without the
    // strip counts as the landing, whichever nodes touch; later ones are passed over until the
    // next tap resets is_drop_scored_.
    const Node* a = contact.getNodeA();
    const Node* b = contact.getNodeB();
    const bool deadStrip = (a && a->getTag() == kDeadStripTag) || (b && b->getTag() == kDeadStripTag);
    if (deadStrip || is_drop_scored_) return true;
    scoreFloor();
    return true;
}

void XayThap::scoreFloor() {
    Lib::playSoundOne(kScoreSound);
    is_drop_scored_ = true;
    drop_offset_ += kFloorHeight;
    crate_count_ += 1;
    // Counted before swingTimeAfter and the best score read it.
    floors_ += 1;
    swing_time_ = swingTimeAfter(floors_, swing_time_);
    storeBestScore();
    // Tested for equality, so the win flags are set once. is_ended_ stays false and play goes on;
    // endGame later picks win() through is_won_.
    if (floors_ == kTarget) {
        is_won_ = true;
        setWinFlags();
    }
    // Drawn after the dropped block took its picture; showNextBlockLater puts the new one on the
    // hanging block.
    block_image_ = Random::range(1, kBlockPictures);
    riseOneFloor();
    // Without a body the strip cannot touch blocks until the next tap gives it a new one.
    if (PhysicsBody* body = PhysicsBody::getFromNode(check_strip_)) body->removeFromWorld();
    if (score_label_) score_label_->setString(formatted("%i / 10", floors_));
    showNextBlockLater();
}

// The crane and tap area move in the world layer's units. camera_ sits outside it, so its rise is
// scaled and cut to a whole number: at scale 1.25, 188.75 becomes 188. The decor goes down to look
// left behind by the climb. Its drift is still running, so the two moves have to add up.
void XayThap::riseOneFloor() {
    const float rise = kFloorHeight;
    crane_->runAction(MoveBy::create(0.5f, Vec2(0, rise)));
    tap_area_->runAction(MoveBy::create(0.5f, Vec2(0, rise)));
    camera_->runAction(MoveBy::create(0.5f, Vec2(0, static_cast<float>(static_cast<int>(rise * tower_scale_)))));
    for (Sprite* cloud : clouds_) cloud->runAction(MoveBy::create(0.5f, Vec2(0, -rise)));
    for (Sprite* balloon : balloons_) balloon->runAction(MoveBy::create(0.5f, Vec2(0, -rise)));
    bonus_balloon_->runAction(MoveBy::create(0.5f, Vec2(0, -rise)));
}

void XayThap::showNextBlockLater() {
    // The wait of one second outlasts the half-second rise, so the next block appears when the
    // crane has arrived. Taps open last, with both strips already at the new height; after two
    // floors the dead strip is at 200 + 302 = 502.
    crane_->runAction(Sequence::create(DelayTime::create(1), CallFunc::create([this] {
                                           check_strip_->setPositionY(check_strip_->getPositionY() + kFloorHeight);
                                           dead_strip_->setPositionY(dead_strip_->getPositionY() + kFloorHeight);
                                           if (hanging_block_) {
                                               hanging_block_->setTexture(blockPicture());
                                               hanging_block_->runAction(FadeIn::create(0.4f));
                                           }
                                           is_busy_ = false;
                                       })));
}

// Called at each floor as well as at the end, so leaving midway keeps a new record. With the
// default of 0, a game without a floor writes no record, but the current score text is set either
// way.
void XayThap::storeBestScore() const {
    UserDefault* store = UserDefault::getInstance();
    if (floors_ > store->getIntegerForKey(kBestScoreKey, 0)) store->setIntegerForKey(kBestScoreKey, floors_);
    Lib::string_score_current = std::to_string(floors_);
}

// --- per frame ---

void XayThap::update(float) {
    // Only the newest block is tested, by overlap, because onContactBegin does not act on strip
    // contacts. The empty check must come first, as back() needs an element.
    if (!blocks_.empty() && !is_dead_ && !is_ended_ && nodeIntersectsNode(blocks_.back(), dead_strip_)) endGame();
    recycleDecor();
}

bool XayThap::nodeIntersectsNode(const Node* a, const Node* b) { return FlaplyVirut::nodeIntersectsNode(a, b); }

void XayThap::endGame() {
    if (isOver()) return;
    Lib::playSoundOne(kHitSound);
    // Either flag keeps update from testing again, and is_ended_ also makes setOutGame return at
    // once.
    is_dead_ = true;
    is_ended_ = true;
    crane_->runAction(Sequence::create(DelayTime::create(1), CallFunc::create([this] {
                                           if (hanging_block_) hanging_block_->runAction(FadeIn::create(0.4f));
                                           is_busy_ = false;
                                       })));
    for (Sprite* cloud : clouds_) {
        // Ends the drift and any unfinished floor move, so the clouds fade where they are.
        cloud->stopAllActions();
        cloud->runAction(FadeOut::create(0.2f));
    }
    // The moves add up to zero, 20 - 40 + 20, so the shake leaves no offset of its own.
    world_layer_->runAction(Sequence::create(MoveBy::create(0.1f, Vec2(20, 20)), MoveBy::create(0.1f, Vec2(-40, -40)),
                                             MoveBy::create(0.1f, Vec2(20, 20))));
    // Back to the starting point, and Follow takes the view down to the foot of the tower with it.
    camera_->runAction(MoveTo::create(1, Vec2(visible_size_.width / 2, visible_size_.height / 2)));
    // No tap drops a block from here on, even after the crane's callback clears is_busy_.
    Director::getInstance()->getEventDispatcher()->removeEventListenersForTarget(tap_area_);
    storeBestScore();
    if (is_won_)
        win();
    else
        gameOver();
}

// Goes on after the game has ended. A cloud is moved once it is 180 past the left edge and returns
// 180 past the right: on a 1080-wide screen that is 1440 units, or 48 seconds at its drift of 30.
void XayThap::recycleDecor() {
    for (Sprite* cloud : clouds_)
        if (cloud->getPositionX() < -180) placeCloud(cloud);
    for (size_t k = 0; k < balloons_.size(); ++k)
        if (balloons_[k]->getPositionX() < -580) placeBalloon(balloons_[k], static_cast<int>(k));
    if (bonus_balloon_->getPositionX() < -3000) placeBonusBalloon();
}

void XayThap::placeCloud(Sprite* cloud) {
    const int middle = static_cast<int>(visible_size_.height) / 2;
    cloud->setPosition(visible_size_.width + 180, Random::range(middle - 200, middle + 200));
    cloud->setScale(0.8f + 0.8f * Random::unit());
}

// Resets the position while the drift from createToy keeps running, which also undoes the climb of
// 30 a second. Using k repeats the 300 spacing of the start.
void XayThap::placeBalloon(Sprite* balloon, int k) {
    balloon->setPosition(visible_size_.width + 100 + 300 * k, Random::range(100, 300));
    balloon->setTexture(formatted(kBalloonFormat, Random::range(1, 11)));
}

void XayThap::placeBonusBalloon() {
    const int middle = static_cast<int>(visible_size_.height) / 2;
    // On a 1080-wide screen the trip from here to -3000 is 6580 units, about 66 seconds.
    bonus_balloon_->setPosition(visible_size_.width + 2500, Random::range(middle, middle + 300));
    bonus_balloon_->setTexture(formatted(kBalloonFormat, Random::range(11, 12)));
}

// --- hooks and buttons ---

// The game runs on under the popup.
void XayThap::outGame() {
    if (out_game_popup_) out_game_popup_->setVisible(true);
}

void XayThap::soundBg() {
    if (Lib::enable_sound_bg) AudioManager2::getInstance()->playBackgroundMusic(kMusic, true, 1.0f);
}

void XayThap::soundOffBg() { AudioManager2::getInstance()->stopBackgroundMusic(); }

void XayThap::replayGame() {
    // Stopped here because the new scene starts the music itself in init.
    soundOffBg();
    if (game_manager) game_manager->setLogEvent(kReplayEvent, "", "");
    SceneRouter::replace(SceneId::XayThap, SceneTransition::fade(kRestartSeconds));
}

// Quit after the win: the win flow at once, and only once.
void XayThap::setOutGame() {
    // endGame sets the same flag, so this does nothing once a block has been lost; set here, it
    // keeps update from ending the game a second time.
    if (is_ended_) return;
    is_ended_ = true;
    win();
}

void XayThap::btnTouchEvent(Ref*, Widget::TouchEventType type) {
    // The listener hears the other phases of a touch too; acting on the release alone gives one
    // restart per press.
    if (type != Widget::TouchEventType::ENDED) return;
    stopAllActions();
    TextureCache::getInstance()->removeUnusedTextures();
    SceneRouter::replace(SceneId::XayThap, SceneTransition::fade(kRestartSeconds));
}
