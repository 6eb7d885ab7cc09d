/*
 * Lets the player fit a wire on each braced arch, then hands over to the host's next step.
 * setBraced() chooses the arches and build() lays out rows of styles one window apart, hidden hit
 * areas and a dotted path. A wire is fitted either by dragging a style picture onto the arch or by
 * tracing the path, and both routes end in setDoneString(), which calls stepToBands() once the
 * needed wires are on. The host's touch gate keeps one gesture at a time, and its badge index
 * tells locked styles from open ones.
 */
#include "braces/WirePhase.h"

#include "braces/BracesPhaseHost.h"
#include "braces/WireTrace.h"
#include "core/actions/CallFunc.h"
#include "core/actions/DelayTime.h"
#include "core/actions/MoveTo.h"
#include "core/actions/RepeatForever.h"
#include "core/actions/ScaleTo.h"
#include "core/actions/Sequence.h"
#include "core/events/EventDispatcher.h"
#include "core/events/EventListenerTouchOneByOne.h"
#include "core/events/Touch.h"
#include "core/scene/Sprite.h"
#include "data/Constants.h"
#include "pieces/ObjectClone.h"
#include "platform/UserDefault.h"
#include "services/Lib.h"
#include "stage/StageFace.h"
#include "ui/Button.h"

using namespace engine;

namespace {

constexpr int kStyleZ = BracesPhaseHost::kStyleZ;
constexpr int kWorkZ = BracesPhaseHost::kWorkZ;
constexpr int kHeldZ = BracesPhaseHost::kHeldZ;
const char* const kBadgeFrame = BracesPhaseHost::kBadgeFrame;
const char* const kGuideLight = "images/string_guide_light.png";

float s() { return Lib::scale_of_sprite; }
float W() { return Lib::window_object.width; }
float H() { return Lib::window_object.height; }

Vec2 scaled(const Vec2& designPx) { return {designPx.x * s(), designPx.y * s()}; }

// The upper wire bends the other way.
float angleOf(WirePhase::Arch arch, size_t i) {
    // One angle list serves both arches, so it needs an entry for each point of the longer path.
    const float angle = static_cast<float>(LIST_STRING_ANGLE.at(i));
    return arch == WirePhase::kLower ? angle : -angle;
}

// The lower arch with style "normal" gives images/toolstrings/string_down_normal.png.
std::string stylePicture(WirePhase::Arch arch, const std::string& style) {
    return std::string("images/toolstrings/string_") + (arch == WirePhase::kLower ? "down_" : "up_") + style + ".png";
}

// The sprite is added hidden because the trace code needs only its bounding box, as a place to
// start from or to reach.
Sprite* guideLight(Node* scene, float scale, const Vec2& place, float rotation) {
    Sprite* area = Sprite::create(kGuideLight);
    area->setVisible(false);
    area->setScale(scale);
    area->setPosition(place);
    area->setRotation(rotation);
    scene->addChild(area, kWorkZ);
    return area;
}

}  // namespace

const std::vector<Vec2>& WirePhase::pointsOf(Arch arch) {
    return arch == kLower ? LIST_STRING_POINT_DOWN : LIST_STRING_POINT_UP;
}

// The host is borrowed: it is kept as a plain pointer and must stay alive as long as touches and
// timers can call back here.
WirePhase::WirePhase(BracesPhaseHost* host) : host_(host) {}

// Call this before build(), which reads the two flags to decide which rows and paths to create.
void WirePhase::setBraced(bool lower, bool upper) {
    arches_[kLower].braced = lower;
    arches_[kUpper].braced = upper;
}

void WirePhase::build() {
    if (isSingleArch()) {
        const Arch arch = arches_[kLower].braced ? kLower : kUpper;
        addStyleRow(arch, H() * 145 / 1334, true, false);
    } else {
        // With both arches the lower row alone carries badges, and each badge stands for the style
        // on both arches.
        addStyleRow(kLower, H() * 89 / 1334, true, true);
        addStyleRow(kUpper, H() * 199 / 1334, false, false);
    }
    if (arches_[kLower].braced) createString(kLower);
    if (arches_[kUpper].braced) createString(kUpper);
    addStyleArrows();
}

// The pointers are set to null after removal, so a second call finds nothing to do.
void WirePhase::removeStyleArrows() {
    for (Button** arrow : {&prev_style_arrow_, &next_style_arrow_}) {
        if (!*arrow) continue;
        (*arrow)->removeFromParentAndCleanup(true);
        *arrow = nullptr;
    }
}

void WirePhase::hideStyleRows() {
    for (ArchWire& wire : arches_)
        for (Sprite* picture : wire.style_pictures) picture->setVisible(false);
}

void WirePhase::hideFittedWires() {
    for (ArchWire& wire : arches_)
        if (wire.braced && wire.fitted_wire) wire.fitted_wire->setVisible(false);
}

void WirePhase::addStyleRow(Arch arch, float rowY, bool badges, bool eitherKey) {
    ArchWire& wire = arches_[arch];
    wire.has_badges = badges;
    UserDefault* store = UserDefault::getInstance();
    for (size_t i = 0; i < LIST_STRING_STYLE.size(); ++i) {
        const std::string& style = LIST_STRING_STYLE[i];
        Sprite* picture = Sprite::create(stylePicture(arch, style));
        picture->setScale(s());
        // The tag is the style's index, used for paging and for choosing the fitted wire; the name
        // is the style key, used to look up its badge.
        picture->setTag(static_cast<int>(i));
        picture->setName(style);
        // Pictures stand one window width apart, so one per row is in view: with W() at 750 the
        // centres are 375, 1125, 1875 and so on.
        picture->setPosition(W() / 2 + W() * static_cast<float>(i), rowY);
        host_->phaseLayer()->addChild(picture, kStyleZ);
        wire.style_pictures.pushBack(picture);
        // touchForString() takes the last picture in the list, so it has to follow the pushBack.
        touchForString(arch);
        // The first style gets no badge and is therefore free from the start.
        if (!badges || i == 0) continue;
        // With eitherKey the badge is left out only when both arch keys are stored as true; one
        // key alone still leaves the style locked.
        const bool unlocked = eitherKey ? store->getBoolForKey(wireKey(kLower, style), false) &&
                                              store->getBoolForKey(wireKey(kUpper, style), false)
                                        : store->getBoolForKey(wireKey(arch, style), false);
        if (unlocked) continue;
        Sprite* badge = Sprite::createWithSpriteFrameName(kBadgeFrame);
        badge->setScale(s());
        // At scale 1 and a height of 1334 both cases give 149: for two rows that is 89 + 60,
        // between the rows at 89 and 199.
        badge->setPosition(picture->getPositionX(), eitherKey ? rowY + 60 * s() : H() * 149 / 1334);
        badge->setName(style);
        host_->phaseLayer()->addChild(badge, kStyleZ);
        host_->addLockBadge(badge);
    }
    // A picture dropped short of the arch returns here, the centre slot of its row.
    wire.row_rest = Vec2(W() / 2, rowY);
    const Vec2 mouth = host_->stageFace().getMouth()->getPosition();
    // This hidden "normal" wire is the drop area for whichever style is dragged, and its position
    // is where the fitted wire goes.
    wire.target = Sprite::create(stylePicture(arch, "normal"));
    wire.target->setVisible(false);
    wire.target->setScale(s());
    wire.target->setPosition(W() / 2, arch == kLower ? mouth.y - 103 * s() : mouth.y + 65 * s());
    host_->phaseLayer()->addChild(wire.target, kWorkZ);
    wire.target_spark = ObjectClone::createObjectClone();
    wire.target_spark->setScale(s());
    wire.target_spark->setPosition(wire.target->getPosition());
    host_->phaseLayer()->addChild(wire.target_spark, kWorkZ);
}

void WirePhase::addStyleArrows() {
    prev_style_arrow_ =
        host_->addArrow("prev_toothpaste_button.png", Vec2(W() * 37 / 750, H() * 153 / 1334), [this] { prevString(); });
    next_style_arrow_ =
        host_->addArrow("next_toothpaste_button.png", Vec2(W() * 713 / 750, H() * 153 / 1334), [this] { nextString(); });
}

// Lays the path as pairs: a visible dot to follow and a hidden zone at the same spot for testing
// the finger. It then adds a start and a goal for each direction and the light that runs along the
// dots.
void WirePhase::createString(Arch arch) {
    ArchWire& wire = arches_[arch];
    const std::vector<Vec2>& points = pointsOf(arch);
    const Vec2 mouth = host_->stageFace().getMouth()->getPosition();
    for (size_t i = 0; i < points.size(); ++i) {
        Sprite* dot = Sprite::create("images/string_guide_path.png");
        dot->setScale(s());
        dot->setPosition(mouth + scaled(points[i]));
        dot->setRotation(angleOf(arch, i));
        host_->phaseLayer()->addChild(dot, kWorkZ);
        wire.path_dots.pushBack(dot);
        Sprite* zone = Sprite::create("images/string_guide_path.png");
        zone->setVisible(false);
        // Three times the dot's scale, so a finger somewhat off the dotted line still counts as on
        // the path.
        zone->setScale(3 * s());
        zone->setPosition(dot->getPosition());
        zone->setRotation(angleOf(arch, i));
        host_->phaseLayer()->addChild(zone, kWorkZ);
        wire.path_zones.pushBack(zone);
    }
    // The path must have at least one point: size() - 1 would wrap round on an empty list.
    const size_t last = points.size() - 1;
    const Vec2 first = wire.path_dots.at(0)->getPosition();
    const Vec2 end = wire.path_dots.at(last)->getPosition();
    // Goals are offsets from the mouth in design pixels. With the mouth at x 375 and scale 1, the
    // lower goals lie at x 612 and 138. A trace begun on the left ends at the right goal, and the
    // reverse.
    const Vec2 goalRight = arch == kLower ? Vec2(237, -60) : Vec2(240, 15);
    const Vec2 goalLeft = arch == kLower ? Vec2(-237, -60) : Vec2(-245, 15);
    wire.start_left = guideLight(host_->phaseLayer(), 2 * s(), first, angleOf(arch, 0));
    touchForStart(arch, wire.start_left, true);
    wire.goal_right = guideLight(host_->phaseLayer(), 1.5f * s(), mouth + scaled(goalRight), angleOf(arch, last));
    wire.start_right = guideLight(host_->phaseLayer(), 2 * s(), end, angleOf(arch, last));
    touchForStart(arch, wire.start_right, false);
    wire.goal_left = guideLight(host_->phaseLayer(), 1.5f * s(), mouth + scaled(goalLeft), angleOf(arch, 0));

    wire.runner = Sprite::create(kGuideLight);
    wire.runner->setScale(s());
    wire.runner->setPosition(first);
    wire.runner->setRotation(angleOf(arch, 0));
    host_->phaseLayer()->addChild(wire.runner, kWorkZ);
    // The action captures this object and repeats every 0.1 s until setDoneString() stops it.
    wire.runner->runAction(RepeatForever::create(
        Sequence::create(DelayTime::create(0.1f), CallFunc::create([this, arch] { setPositionForGuide(arch); }))));
}

void WirePhase::setPositionForGuide(Arch arch) {
    ArchWire& wire = arches_[arch];
    // The dots are cleared once the wire is fitted, and an empty list has no position to give.
    if (wire.path_dots.empty()) return;
    // One index for both runners: with both arches each visits every other dot.
    if (++runner_index_ >= static_cast<int>(wire.path_dots.size())) runner_index_ = 0;
    // The index was just checked against this arch's own dot count, so it is valid here even if
    // the other arch's path is longer.
    const size_t i = static_cast<size_t>(runner_index_);
    wire.runner->setPosition(wire.path_dots.at(i)->getPosition());
    wire.runner->setRotation(angleOf(arch, i));
}

// Bounding boxes are in the coordinates of the parent layer, so the touch is converted to that
// space before any hit test.
Vec2 WirePhase::scenePoint(Touch* touch) const { return host_->phaseLayer()->convertToNodeSpace(touch->getLocation()); }

void WirePhase::touchForString(Arch arch) {
    Sprite* picture = arches_[arch].style_pictures.back();
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this, arch, picture](Touch* touch, Event*) { return onStyleBegan(arch, picture, touch); };
    listener->onTouchMoved = [this, arch, picture](Touch* touch, Event*) { onStyleMoved(arch, picture, touch); };
    // Ending and cancelling share this handler, because either one must reopen the touch gate that
    // onStyleBegan() closed. A fitted picture is left where it is, as setDoneString() has already
    // hidden it.
    auto ended = [this, arch, picture](Touch*, Event*) {
        if (!arches_[arch].fitted) {
            picture->setPosition(arches_[arch].row_rest);
            picture->setLocalZOrder(kWorkZ);
        }
        host_->setTouchOpen(true);
    };
    listener->onTouchEnded = ended;
    listener->onTouchCancelled = ended;
    host_->phaseLayer()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, picture);
}

bool WirePhase::onStyleBegan(Arch arch, Sprite* picture, Touch* touch) {
    if (!picture->getBoundingBox().containsPoint(scenePoint(touch)) || !host_->isTouchOpen() || !picture->isVisible())
        return false;
    Lib::playSoundOne("sounds/touch_on_tool.mp3");
    // An index of 0 or more points into the host's lock badges; below 0 the style is open.
    host_->setBadgeIndex(host_->getIndexVideo(picture->getName()));
    // A tap on a locked style asks for the unlock and refuses the touch, so no drag follows.
    if (host_->getBadgeIndex() >= 0) {
        host_->requestUnlock(picture->getName());
        return false;
    }
    if (arches_[arch].fitted) return false;
    arches_[arch].style = picture->getTag();
    picture->setLocalZOrder(kHeldZ);
    // The gate closes only after the last refusal: a refused touch gets no ended call, so nothing
    // would open it again.
    host_->setTouchOpen(false);
    return true;
}

void WirePhase::onStyleMoved(Arch arch, Sprite* picture, Touch* touch) {
    ArchWire& wire = arches_[arch];
    if (wire.fitted) return;
    picture->setPosition(picture->getPosition() + touch->getDelta());
    // The wire is fitted at the first overlap, while the finger is still down. The fitted flag
    // makes the remaining moves of this touch return early.
    if (!picture->getBoundingBox().intersectsRect(wire.target->getBoundingBox())) return;
    Lib::playSoundOne("sounds/done_tool.mp3");
    wire.fitted = true;
    setDoneString(arch);
}

void WirePhase::touchForStart(Arch arch, Sprite* area, bool fromLeft) {
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this, arch, area](Touch* touch, Event*) { return onStartBegan(arch, area, touch); };
    listener->onTouchMoved = [this, arch, fromLeft](Touch* touch, Event*) { onStartMoved(arch, fromLeft, touch); };
    listener->onTouchEnded = [this](Touch*, Event*) { onStartEnded(); };
    listener->onTouchCancelled = [this](Touch*, Event*) { onStartEnded(); };
    host_->phaseLayer()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, area);
}

bool WirePhase::onStartBegan(Arch arch, Sprite* area, Touch* touch) {
    ArchWire& wire = arches_[arch];
    const Vec2 at = scenePoint(touch);
    if (!area->getBoundingBox().containsPoint(at) || !host_->isTouchOpen() || wire.fitted) return false;
    // A trace uses the style now in view, so that style's lock decides whether tracing may begin.
    Sprite* inView = wire.style_pictures.at(static_cast<size_t>(style_page_));
    host_->setBadgeIndex(host_->getIndexVideo(inView->getName()));
    if (host_->getBadgeIndex() < 0) {
        wire.tracing = true;
        wire.style = style_page_;
        host_->setTouchOpen(false);
        // The first point the following moves are judged against.
        wire.trace_point = at;
        return true;
    }
    // A locked style is not traced: its badge pulses while the finger stays.
    Sprite* badge = host_->getLockBadges().at(static_cast<size_t>(host_->getBadgeIndex()));
    badge->runAction(
        RepeatForever::create(Sequence::create(ScaleTo::create(0.5f, s() * 1.08f), ScaleTo::create(0.5f, s() * 0.9f))));
    // Makes onStartMoved() ignore this touch, since tracing may still be true. The touch is
    // accepted all the same, so that onStartEnded() is called to stop the pulse.
    badge_still_ = false;
    return true;
}

void WirePhase::onStartMoved(Arch arch, bool fromLeft, Touch* touch) {
    ArchWire& wire = arches_[arch];
    if (!badge_still_ || wire.fitted || !wire.tracing) return;
    const Vec2 at = scenePoint(touch);
    // Leaving the path ends the trace for good; the player has to lift the finger and begin again
    // at one of the ends.
    if (!checkTouchInString(wire.path_zones, at)) {
        wire.tracing = false;
        return;
    }
    // Only an accepted step moves trace_point. After Hold the next move is still measured from the
    // last accepted point, and End stops the trace.
    switch (WireTrace::judge(fromLeft, wire.trace_point.x, at.x, s())) {
        case WireTrace::Step::Accept: {
            wire.trace_point = at;
            Sprite* goal = fromLeft ? wire.goal_right : wire.goal_left;
            if (!goal->getBoundingBox().containsPoint(at)) return;
            Lib::playSoundOne("sounds/done_tool.mp3");
            wire.fitted = true;
            setDoneString(arch);
            return;
        }
        case WireTrace::Step::End: wire.tracing = false; return;
        case WireTrace::Step::Hold: return;
    }
}

void WirePhase::onStartEnded() {
    const int index = host_->getBadgeIndex();
    // The size check covers a badge list that has become shorter while the finger was down.
    if (!badge_still_ && index >= 0 && static_cast<size_t>(index) < host_->getLockBadges().size()) {
        Sprite* badge = host_->getLockBadges().at(static_cast<size_t>(index));
        badge->stopAllActions();
        // The pulse can be stopped anywhere between 0.9 and 1.08 of the normal size, so the scale
        // is put back by hand.
        badge->setScale(s());
    }
    badge_still_ = true;
    host_->setTouchOpen(true);
}

// One matching zone is enough; the order of the zones along the path is not checked here.
bool WirePhase::checkTouchInString(const RefVector<Sprite>& list, const Vec2& point) {
    for (Sprite* node : list)
        if (node->getBoundingBox().containsPoint(point)) return true;
    return false;
}

// Takes the nodes off the scene but leaves the list filled, so the caller must clear it, as
// setDoneString() does with the dots.
void WirePhase::removePathString(RefVector<Sprite>& list) {
    for (Sprite* node : list) {
        node->setVisible(false);
        node->removeFromParentAndCleanup(true);
    }
}

// The common end of dragging and tracing. It relies on wire.style having been set when the touch
// began.
void WirePhase::setDoneString(Arch arch) {
    ArchWire& wire = arches_[arch];
    wire.style_pictures.at(static_cast<size_t>(wire.style))->setVisible(false);
    wire.fitted_wire = Sprite::create(stylePicture(arch, LIST_STRING_STYLE.at(static_cast<size_t>(wire.style))));
    Vec2 place = wire.target->getPosition();
    // The upper heart wire sits 15 design pixels higher than the others, which is 7.5 at scale
    // 0.5.
    if (arch == kUpper && LIST_STRING_STYLE.at(static_cast<size_t>(wire.style)) == "heart") place.y += 15 * s();
    wire.fitted_wire->setPosition(place);
    wire.fitted_wire->setScale(s());
    host_->phaseLayer()->addChild(wire.fitted_wire, kStyleZ);
    wire.target_spark->showParticleClean();
    // The runner exists only if createString() ran for this arch. It is stopped before the dots it
    // steps along are cleared.
    if (wire.runner) {
        wire.runner->stopAllActions();
        wire.runner->removeFromParentAndCleanup(true);
        wire.runner = nullptr;
    }
    removePathString(wire.path_dots);
    wire.path_dots.clear();
    // With two arches the first wire raises the count to 1 and returns, and the second makes it 2
    // and goes on. With a single arch the count stays at 0.
    if (!isSingleArch() && ++wires_fitted_ < 2) return;
    host_->stepToBands();
}

void WirePhase::prevString() { turnStylePage(-1, prev_style_arrow_); }

void WirePhase::nextString() { turnStylePage(1, next_style_arrow_); }

void WirePhase::turnStylePage(int step, Button* pressed) {
    if (!host_->isTouchOpen() || !host_->areArrowsOpen()) return;
    host_->setArrowsOpen(false);
    const int count = static_cast<int>(LIST_STRING_STYLE.size());
    // Adding count keeps the remainder from going negative: with 12 styles, going back from page 0
    // gives (0 - 1 + 12) % 12 = 11, and going on from 11 gives 0.
    style_page_ = (style_page_ + step + count) % count;
    // The lock lasts 0.55 s against a slide of 0.5 s, so an arrow cannot start a new slide before
    // the last one has finished.
    pressed->runAction(
        Sequence::create(DelayTime::create(kPageLock), CallFunc::create([this] { host_->setArrowsOpen(true); })));
    setPositionForToolString();
}

void WirePhase::setPositionForToolString() {
    for (ArchWire& wire : arches_) {
        for (Sprite* picture : wire.style_pictures) {
            // On page 2 with W() at 750, tag 2 goes to 375, tag 3 to 1125 and tag 0 to -1125.
            const float x = W() / 2 + W() * static_cast<float>(picture->getTag() - style_page_);
            picture->runAction(MoveTo::create(kStyleSlide, Vec2(x, picture->getPositionY())));
            // Both rows use the same style names, so only the row with badges moves them;
            // otherwise a badge would get two moves at once.
            const int badge = wire.has_badges ? host_->getIndexVideo(picture->getName()) : -1;
            if (badge < 0) continue;
            Sprite* lock = host_->getLockBadges().at(static_cast<size_t>(badge));
            lock->runAction(MoveTo::create(kStyleSlide, Vec2(x, lock->getPositionY())));
        }
    }
}

// Style "heart" on the upper arch gives "heart_string_up". The key is read from the saved
// settings, so changing its form would lose unlocks already stored.
std::string WirePhase::wireKey(Arch arch, const std::string& style) const {
    return style + (arch == kLower ? "_string_down" : "_string_up");
}
