/*
 * Builds two draggable mouth tools and the water bar they change. Touch handlers move a tool and
 * set spraying_ or sucking_; polls running on the tool sprites read those flags and change the
 * water through addWater, while updateWater refills it after an idle spell. Each tool carries a
 * hidden child whose tag says whether it can be picked up: 1 at rest, 0 from pick-up until the
 * flight home ends. setUp comes first, since the handlers use the nodes it creates; updateWater
 * returns early until the water exists.
 */
#include "treatment/tools/SprayerAndSuction.h"

#include "core/actions/Actions.h"
#include "core/events/EventDispatcher.h"
#include "core/events/EventListenerTouchOneByOne.h"
#include "core/events/Touch.h"
#include "core/scene/Sprite.h"
#include "image/TextureCache.h"
#include "particles/ParticleSystemQuad.h"
#include "particles/ProgressTimer.h"
#include "pieces/ParticleRemind.h"
#include "services/AudioManager2.h"
#include "services/Lib.h"
#include "treatment/ToolHost.h"

using namespace engine;

const char* const SprayerAndSuction::kSprayerName = "tool_sprayer";
const char* const SprayerAndSuction::kSuctionName = "tool_dentalsuction";

namespace {

const char* const kCham = "images/cham.png";
const char* const kSprayerMarker = "child_sprayer";
const char* const kSuctionMarker = "child_dental_suction";
const float kWindBlink = 0.2f;

// The child is never drawn; its tag is the tool's pick-up state, which takesTouch reads and
// flyHome restores. It starts at 1, so the tool can be taken at once.
Sprite* addHiddenMarker(Sprite* tool, const char* name) {
    Sprite* marker = Sprite::create(kCham);
    marker->setVisible(false);
    marker->setName(name);
    marker->setTag(1);
    tool->addChild(marker);
    return marker;
}

}  // namespace

SprayerAndSuction::SprayerAndSuction(ToolHost* host) : host_(host) {}

void SprayerAndSuction::setUp() {
    const float s = Lib::scale_of_sprite;
    const Size window = Lib::window_object;
    const Vec2 mouth = host_->getMouth()->getPosition();

    hint_water_ = ParticleRemind::createParticleRemind("particle_remind");
    hint_water_->setPosition(mouth.x, mouth.y - 50 * s);
    hint_water_->setVisible(false);
    host_->toolLayer()->addChild(hint_water_, ToolHost::z_tool);

    water_ = ProgressTimer::create(Sprite::create("images/partchar/water_in_mouth.png"));
    water_->setScale(s);
    // With this rate and midpoint the bar reveals its picture by height alone, from the bottom
    // edge up, so the percentage reads as a water level.
    water_->setType(ProgressTimer::Type::BAR);
    water_->setBarChangeRate(Vec2(0, 1));
    water_->setMidpoint(Vec2(0, 0));
    water_->setPercentage(0);
    water_->setPosition(mouth.x, mouth.y - 110 * s);
    host_->toolLayer()->addChild(water_, ToolHost::z_water);

    tool_sprayer_ = Sprite::create("images/tool_sprayer.png");
    addHiddenMarker(tool_sprayer_, kSprayerMarker);
    tool_sprayer_->setName(kSprayerName);
    tool_sprayer_->setScale(s);
    // The anchor lies close to the top right corner, at the nozzle, so getPosition() gives the
    // nozzle's place and touchesMouth can test that one point.
    tool_sprayer_->setAnchorPoint(Vec2(0.9813f, 0.9848f));
    tool_sprayer_->setPosition(window.width * 17.9f / 100, window.height * 42.27f / 100);
    host_->toolLayer()->addChild(tool_sprayer_, ToolHost::z_tool - 1);
    sprayer_home_ = tool_sprayer_->getPosition();
    host_->addChildForTool(tool_sprayer_);
    touchForToolSprayer();
    runPoll(tool_sprayer_, &SprayerAndSuction::contactForSpray);

    spray_particle_ = ParticleSystemQuad::create("particles/particle_spray.plist");
    spray_particle_->setTexture(TextureCache::getInstance()->addImage("particles/particle_spray.png"));
    spray_particle_->setVisible(false);
    spray_particle_->setScale(s);
    spray_particle_->setPosition(tool_sprayer_->getPosition());
    host_->toolLayer()->addChild(spray_particle_, ToolHost::z_particle);

    tool_suction_ = Sprite::create("images/tool_dentalsuction.png");
    addHiddenMarker(tool_suction_, kSuctionMarker);
    tool_suction_->setName(kSuctionName);
    tool_suction_->setScale(s);
    const Size suction = tool_suction_->getContentSize();
    // The anchor is a fraction of the picture, so the tip, 15 across and 600 up, is divided by the
    // size. An empty size would mean dividing by zero, so the anchor is then left as it was.
    if (suction.width > 0 && suction.height > 0)
        tool_suction_->setAnchorPoint(Vec2(15 / suction.width, 600 / suction.height));
    tool_suction_->setPosition(window.width * 85.6f / 100, window.height * 38.83f / 100);
    host_->toolLayer()->addChild(tool_suction_, ToolHost::z_tool - 1);
    suction_home_ = tool_suction_->getPosition();
    host_->addChildForTool(tool_suction_);
    touchForToolDentalSuction();
    runPoll(tool_suction_, &SprayerAndSuction::contactForSuction);

    wind_suction_1_ = Sprite::create("images/wind_suction_1.png");
    wind_suction_1_->setScale(s);
    wind_suction_1_->setVisible(false);
    wind_suction_1_->setAnchorPoint(Vec2(0.5f, 1));
    wind_suction_1_->setPosition(tool_suction_->getPosition());
    host_->toolLayer()->addChild(wind_suction_1_, ToolHost::z_particle);
    wind_home_ = wind_suction_1_->getPosition();
    wind_suction_2_ = Sprite::create("images/wind_suction_2.png");
    wind_suction_2_->setScale(s);
    wind_suction_2_->setAnchorPoint(Vec2(0.5f, 1));
    wind_suction_2_->setVisible(false);
    wind_suction_2_->setPosition(wind_suction_1_->getPosition());
    host_->toolLayer()->addChild(wind_suction_2_, ToolHost::z_particle);
}

// The poll is an action on the tool sprite itself, so stopAllActions on that sprite would end it
// for good. The callback keeps a bare this pointer, so this object must live as long as the action
// runs.
void SprayerAndSuction::runPoll(Sprite* tool, void (SprayerAndSuction::*poll)()) {
    tool->runAction(RepeatForever::create(
        Sequence::create(DelayTime::create(kPollInterval), CallFunc::create([this, poll] { (this->*poll)(); }))));
}

void SprayerAndSuction::touchForToolSprayer() {
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](Touch* touch, Event* event) { return onSprayerBegan(touch, event); };
    listener->onTouchMoved = [this](Touch* touch, Event* event) { onSprayerMoved(touch, event); };
    listener->onTouchEnded = [this](Touch* touch, Event* event) { onSprayerEnded(touch, event); };
    // A cancelled touch ends the drag like a release; otherwise the looping sound, the flag and
    // the 0 tag would stay on.
    listener->onTouchCancelled = [this](Touch* touch, Event* event) { onSprayerEnded(touch, event); };
    tool_sprayer_->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, tool_sprayer_);
}

void SprayerAndSuction::touchForToolDentalSuction() {
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](Touch* touch, Event* event) { return onSuctionBegan(touch, event); };
    listener->onTouchMoved = [this](Touch* touch, Event* event) { onSuctionMoved(touch, event); };
    listener->onTouchEnded = [this](Touch* touch, Event* event) { onSuctionEnded(touch, event); };
    listener->onTouchCancelled = [this](Touch* touch, Event* event) { onSuctionEnded(touch, event); };
    tool_suction_->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, tool_suction_);
}

bool SprayerAndSuction::takesTouch(Sprite* tool, const char* marker, Touch* touch) const {
    const Vec2 location = tool->getParent()->convertToNodeSpace(touch->getLocation());
    if (!tool->getBoundingBox().containsPoint(location)) return false;
    Node* child = tool->getChildByName(marker);
    return child && child->getTag() != 0;
}

// Adds the one-second move without clearing other actions, because the poll runs on the same
// sprite. The tag returns to 1 only on arrival, so a tool in flight can't be grabbed and no second
// move starts over the first.
void SprayerAndSuction::flyHome(Sprite* tool, const char* marker, const Vec2& home) {
    Node* child = tool->getChildByName(marker);
    tool->runAction(Sequence::create(MoveTo::create(1.0f, home), CallFunc::create([tool, child] {
                                         if (child) child->setTag(1);
                                         tool->setLocalZOrder(ToolHost::z_tool - 1);
                                     })));
}

// --- sprayer ---

bool SprayerAndSuction::onSprayerBegan(Touch* touch, Event*) {
    if (!takesTouch(tool_sprayer_, kSprayerMarker, touch)) return false;
    tool_sprayer_->getChildByName(kSprayerMarker)->setTag(0);
    if (Lib::enable_sound)
        sprayer_sound_id_ = AudioManager2::getInstance()->playEffect("sounds/tool_spray.mp3", true, 1.0f);
    // The hint appears on the first pick-up of this tool in an unfinished game. The suction has
    // its own flag but shares the hint node; addWater or a release hides it.
    if (!sprayer_hint_shown_ && !host_->isGameFinished()) {
        sprayer_hint_shown_ = true;
        hint_water_->setVisible(true);
    }
    host_->showGuideForTool(kSprayerName);
    spraying_ = true;
    spray_particle_->setVisible(true);
    tool_sprayer_->setLocalZOrder(ToolHost::z_tool + 50);
    const float s = Lib::scale_of_sprite;
    spray_particle_->setPosition(tool_sprayer_->getPositionX() + 50 * s, tool_sprayer_->getPositionY() - 20 * s);
    host_->moveForEyes(touch);
    return true;
}

void SprayerAndSuction::onSprayerMoved(Touch* touch, Event*) {
    const float s = Lib::scale_of_sprite;
    host_->moveForEyes(touch);
    tool_sprayer_->setPosition(tool_sprayer_->getPosition() + touch->getDelta());
    // The cap is applied before the spray is placed, so the spray follows the corrected spot. At a
    // scale of 0.5 the tool stops at y = 435.
    if (tool_sprayer_->getPositionY() >= kSprayerTop * s) tool_sprayer_->setPositionY(kSprayerTop * s);
    spray_particle_->setPosition(tool_sprayer_->getPositionX() + 50 * s, tool_sprayer_->getPositionY() - 20 * s);
}

void SprayerAndSuction::onSprayerEnded(Touch*, Event*) {
    AudioManager2::getInstance()->stopEffect(sprayer_sound_id_);
    host_->hideGuide(kSprayerName);
    hint_water_->setVisible(false);
    spraying_ = false;
    spray_particle_->setVisible(false);
    spray_particle_->setPosition(sprayer_home_);
    host_->setPositionForEye();
    flyHome(tool_sprayer_, kSprayerMarker, sprayer_home_);
}

// --- suction ---

bool SprayerAndSuction::onSuctionBegan(Touch* touch, Event*) {
    if (!takesTouch(tool_suction_, kSuctionMarker, touch)) return false;
    if (host_->isUnlockShown()) return false;
    tool_suction_->getChildByName(kSuctionMarker)->setTag(0);
    if (Lib::enable_sound)
        suction_sound_id_ = AudioManager2::getInstance()->playEffect("sounds/tool_suction.mp3", true, 1.0f);
    if (!suction_hint_shown_ && !host_->isGameFinished()) {
        suction_hint_shown_ = true;
        hint_water_->setVisible(true);
    }
    sucking_ = true;
    host_->showGuideForTool(kSuctionName);
    tool_suction_->setLocalZOrder(ToolHost::z_tool + 50);
    // The two pictures blink in opposite phase: the first shows for 0.2 s, then the second for 0.2
    // s.
    wind_suction_1_->runAction(RepeatForever::create(Sequence::create(
        Show::create(), DelayTime::create(kWindBlink), Hide::create(), DelayTime::create(kWindBlink))));
    wind_suction_2_->runAction(RepeatForever::create(Sequence::create(
        Hide::create(), DelayTime::create(kWindBlink), Show::create(), DelayTime::create(kWindBlink))));
    host_->moveForEyes(touch);
    return true;
}

void SprayerAndSuction::onSuctionMoved(Touch* touch, Event*) {
    // The left limit is measured from the right edge: a window 1000 wide at scale 0.5 gives 1000 -
    // 300 = 700.
    const float left = Lib::window_object.width - kSuctionLeftFromRight * Lib::scale_of_sprite;
    host_->moveForEyes(touch);
    tool_suction_->setPosition(tool_suction_->getPosition() + touch->getDelta());
    if (tool_suction_->getPositionX() <= left) tool_suction_->setPositionX(left);
    wind_suction_1_->setPosition(tool_suction_->getPosition());
    wind_suction_2_->setPosition(wind_suction_1_->getPosition());
}

void SprayerAndSuction::onSuctionEnded(Touch*, Event*) {
    AudioManager2::getInstance()->stopEffect(suction_sound_id_);
    host_->hideGuide(kSuctionName);
    hint_water_->setVisible(false);
    sucking_ = false;
    // The blinking has to stop as well, since a running Show would bring the picture back.
    for (Sprite* wind : {wind_suction_1_, wind_suction_2_}) {
        wind->stopAllActions();
        wind->setVisible(false);
        wind->setPosition(wind_home_);
    }
    host_->setPositionForEye();
    flyHome(tool_suction_, kSuctionMarker, suction_home_);
}

// --- water ---

bool SprayerAndSuction::touchesMouth(const Sprite* tool) const {
    // Only the tool's anchor point is tested, and no coordinates are converted, so the mouth
    // area's parent and the tool layer must share one coordinate space.
    return host_->getMouthArea()->getBoundingBox().containsPoint(tool->getPosition());
}

// Both tools change the water through here. Stopping the actions cuts off a running refill, which
// would otherwise overwrite the new level; the idle count starts over, and water_busy_ holds it
// until updateWater clears the flag.
void SprayerAndSuction::addWater(float change) {
    hint_water_->setVisible(false);
    water_->stopAllActions();
    water_idle_time_ = 0;
    water_busy_ = true;
    water_->setPercentage(water_->getPercentage() + change);
}

void SprayerAndSuction::contactForSpray() {
    if (host_->isGameFinished() || !spraying_) return;
    // A poll each 1/60 s adds about 0.56 percent, roughly 33 percent a second, so an empty mouth
    // fills in about 3 s.
    if (touchesMouth(tool_sprayer_)) addWater(kStepPerPoll);
}

void SprayerAndSuction::contactForSuction() {
    if (host_->isGameFinished() || !sucking_) return;
    if (touchesMouth(tool_suction_)) addWater(-kStepPerPoll);
}

void SprayerAndSuction::updateWater(float dt) {
    if (!water_) return;
    // The idle time adds up only while water_busy_ is clear; at water_delay_ a refill to 100
    // starts from the present level.
    if (!water_busy_) {
        water_idle_time_ += dt;
        if (water_idle_time_ >= water_delay_) {
            water_busy_ = true;
            water_idle_time_ = 0;
            water_->runAction(ProgressTo::create(kRefillSeconds, 100));
        }
    }
    // The flag is cleared only below 20 percent with the suction released. At 50 percent a set
    // flag stays set and no refill comes; at 15 percent it clears, and 10 s without a change by
    // either tool starts the refill.
    if (water_->getPercentage() < kRefillBelow && !sucking_) water_busy_ = false;
}
