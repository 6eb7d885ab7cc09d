/*
 * Carries a tool from its place on the table through pick-up, drag and return, and reports it once
 * when its work is done. A subclass first creates the sprite, then adds tip, hints and clones, and
 * finally binds the touch. From then on the marker's tag decides whether a touch may begin, while
 * the held, drag and finished flags steer the later phases. Work on the scene, such as guides,
 * star ticks, eyes and the count, goes through the host.
 */
#include "treatment/TreatmentTool.h"

#include "core/actions/Actions.h"
#include "core/events/EventDispatcher.h"
#include "core/events/EventListenerTouchOneByOne.h"
#include "core/events/Touch.h"
#include "core/scene/Sprite.h"
#include "data/TreatmentKinds.h"
#include "pieces/ObjectClone.h"
#include "pieces/ParticleRemind.h"
#include "services/Lib.h"
#include "treatment/ToolHost.h"

using namespace engine;

const char* const TreatmentTool::kMarkerName = "child";
const char* const TreatmentTool::kTouchSound = "sounds/touch_on_tool.mp3";
const char* const TreatmentTool::kDoneSound = "sounds/done_tool.mp3";

namespace {

const char* const kMarkerPicture = "images/cham.png";
const char* const kHint = "particle_remind";

}  // namespace

// The host is kept as a plain pointer and not owned, so it must outlive the tool. There is no
// sprite until createTool runs.
TreatmentTool::TreatmentTool(ToolHost* host, const TreatmentKind& kind)
    : host_(host), picture_(kind.picture), name_(kind.name), word_(kind.word),
      lock_y_fraction_(kind.lock_y_fraction) {}

TreatmentTool::~TreatmentTool() = default;

// Null before createTool, or when the sprite has no child of that name; callers must check.
Sprite* TreatmentTool::getMarker() const {
    return sprite_ ? dynamic_cast<Sprite*>(sprite_->getChildByName(kMarkerName)) : nullptr;
}

void TreatmentTool::createTool(bool locked) {
    sprite_ = Sprite::create(picture_);
    sprite_->setName(name_);
    host_->addChildForTool(sprite_);
    Lib::vector_string_name_tool.push_back(word_);
    if (locked) host_->addLockBadge(sprite_, lock_y_fraction_);
    sprite_->setScale(Lib::scale_of_sprite);
    host_->toolLayer()->addChild(sprite_, ToolHost::z_tool);
}

// Needs the sprite from createTool. On a tool 200 wide, percentX 25 puts the tip at x = 50 in the
// tool's own space.
void TreatmentTool::addTip(const std::string& picture, float percentX, float percentY, float scaleX, float scaleY) {
    tip_ = Sprite::create(picture);
    tip_->setVisible(false);
    const Size size = sprite_->getContentSize();
    tip_->setPosition(size.width * percentX / 100, size.height * percentY / 100);
    tip_->setScale(scaleX, scaleY);
    sprite_->addChild(tip_);
}

// Call once per target, in target order, because retireHint finds a hint by its index.
void TreatmentTool::addHintAndClone(const Vec2& position) {
    ParticleRemind* hint = ParticleRemind::createParticleRemind(kHint);
    hint->setPosition(position);
    hint->setVisible(false);
    hints_.pushBack(hint);
    host_->toolLayer()->addChild(hint, ToolHost::z_tool);

    ObjectClone* clone = ObjectClone::createObjectClone();
    clone->setScale(Lib::scale_of_sprite);
    clone->setPosition(position);
    host_->toolLayer()->addChild(clone, ToolHost::z_clone);
    clones_.pushBack(clone);
}

void TreatmentTool::installTouch() {
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](Touch* touch, Event* event) { return onTouchBegan(touch, event); };
    listener->onTouchMoved = [this](Touch* touch, Event* event) { onTouchMoved(touch, event); };
    listener->onTouchEnded = [this](Touch* touch, Event* event) { onTouchEnded(touch, event); };
    // A cancelled touch ends like a release; otherwise the tool would stay held with its marker at
    // 0.
    listener->onTouchCancelled = [this](Touch* touch, Event* event) { onTouchEnded(touch, event); };
    sprite_->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, sprite_);
}

// Empty without a tip. A tip 40 wide with scaleX 2 under a sprite scale of 0.5 gives 40 * 0.5 * 2
// = 40, so a centre at x = 100 spans 80 to 120.
Rect TreatmentTool::tipRect() const {
    if (!tip_) return Rect();
    const Vec2 centre = sprite_->convertToWorldSpace(tip_->getPosition());
    const Size size = tip_->getContentSize();
    const float width = size.width * Lib::scale_of_sprite * tip_->getScaleX();
    const float height = size.height * Lib::scale_of_sprite * tip_->getScaleY();
    return Rect(centre.x - width / 2, centre.y - height / 2, width, height);
}

bool TreatmentTool::onTouchBegan(Touch* touch, Event*) {
    const Vec2 location = sprite_->getParent()->convertToNodeSpace(touch->getLocation());
    if (!sprite_->getBoundingBox().containsPoint(location)) return false;
    Sprite* marker = getMarker();
    // Tag 0 refuses a second finger and a tool still flying home.
    if (!marker || marker->getTag() == 0) return false;
    Lib::playSoundOne(kTouchSound);
    if (host_->refuseLockedTool(name_)) return false;
    marker->setTag(0);
    held_ = true;
    drag_ = true;
    host_->showGuideForTool(name_);
    host_->hideStarTick(name_);
    sprite_->setLocalZOrder(ToolHost::z_tool + kHeldZ);
    if (showsHintOnPickUp()) host_->showParticleRemind(hints_);
    startWork();
    host_->moveForEyes(touch);
    return true;
}

void TreatmentTool::onTouchMoved(Touch* touch, Event*) {
    host_->moveForEyes(touch);
    if (!drag_) return;
    sprite_->setPosition(sprite_->getPosition() + touch->getDelta());
    afterMove();
    // Tested after afterMove, since that step may itself finish the tool.
    if (!testsHitsOnMove() || finished_) return;
    const Rect tip = tipRect();
    for (int i = 0; i < targetCount(); ++i) {
        if (!isTargetOpen(i)) continue;
        if (tip.intersectsRect(targetAt(i)->getBoundingBox())) hitTarget(i);
    }
}

// While drag_ is still true the tool flies home, and its marker reopens only on landing. If
// doneStep cleared drag_ during the hold, the tool is already home, so it is made ready again at
// once.
void TreatmentTool::onTouchEnded(Touch*, Event*) {
    endWork();
    host_->hideGuide(name_);
    held_ = false;
    host_->setPositionForEye();
    if (!finished_) host_->hideParticleRemind(hints_);
    Sprite* marker = getMarker();
    if (drag_) {
        ToolHost* host = host_;
        Sprite* sprite = sprite_;
        sprite_->runAction(Sequence::create(MoveTo::create(kReturnSeconds, home_), CallFunc::create([host, sprite, marker] {
                                                if (marker) marker->setTag(1);
                                                sprite->setLocalZOrder(ToolHost::z_tool);
                                                host->showAllStarTickDone();
                                            })));
        return;
    }
    drag_ = true;
    if (marker) marker->setTag(1);
    sprite_->setLocalZOrder(ToolHost::z_tool);
}

void TreatmentTool::retireHint(int index) {
    if (index < 0 || index >= static_cast<int>(hints_.size())) return;
    ParticleRemind* hint = hints_.at(index);
    hint->setVisible(false);
    hint->is_done_remind = true;
}

void TreatmentTool::doneStep(const Vec2& starTarget, const Vec2& particlePos) {
    if (finished_) return;
    stopWork();
    Lib::playSoundOne(kDoneSound);
    finished_ = true;
    host_->hideGuide(name_);
    // Clearing drag_ stops further moves from pulling the tool off its home while the finger is
    // down. When nothing is held, drag_ must stay true, or the next pick-up would not follow the
    // finger.
    if (held_) {
        drag_ = false;
        sprite_->setPosition(home_);
        sprite_->setLocalZOrder(ToolHost::z_tool);
    }
    host_->completeTool(name_, starTarget, particlePos);
}
