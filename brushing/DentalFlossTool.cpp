/*
 * Moves the floss with the finger, locks it to the line of a gap between two teeth and makes the
 * dirt dot there fall out. addDentalFloss() must run before addGaps(), which hangs its markers on
 * the sprite, and both must run before a touch is handled. Each move goes to dragDentalFloss(),
 * which slides the floss while in_gap_ is set and otherwise looks for a way in, then turns and
 * layers the sprite. current_gap_ links the steps: it indexes the hit areas, the gap points and
 * the zone tables alike. When a dot has fallen, its callback asks whether the tool is finished.
 */
#include "brushing/DentalFlossTool.h"

#include <algorithm>
#include <cmath>

#include "base/Vec3.h"
#include "brushing/BrushToolHost.h"
#include "core/actions/Actions.h"
#include "core/events/Touch.h"
#include "core/scene/Sprite.h"
#include "data/Constants.h"
#include "pieces/DirtyOnTeeth.h"
#include "pieces/ObjectClone.h"
#include "pieces/TeethDirty.h"
#include "services/Lib.h"
#include "stage/StageFace.h"

using namespace engine;

// Constant-initialised, so it is ready before any constructor passes it to the base class.
const char* const DentalFlossTool::kWord = "dentalfloss";

namespace {

constexpr int kZones = 16;
// The flips turn one picture into four, one for each quarter of the mouth.
const Vec3 kFlat{0.0f, 0.0f, 0.0f};
const Vec3 kMirrorY{0.0f, 180.0f, 0.0f};
const Vec3 kMirrorX{180.0f, 0.0f, 0.0f};
const Vec3 kMirrorXY{180.0f, 180.0f, 0.0f};
constexpr float kPi = 3.14159265358979f;

// Read at each call instead of being stored in a static, so the values are those Lib holds at that
// moment.
float s() { return Lib::scale_of_sprite; }
float W() { return Lib::window_object.width; }
float H() { return Lib::window_object.height; }

// Gaps 0 to 8 are below and 9 to 15 above. This decides which way the floss is pulled out.
bool onLowerJaw(int gap) { return gap <= 8; }

// Scales a design offset and adds it to the mouth. With a scale of 0.5, an offset of (40, 20)
// becomes (20, 10). The result is used in the tool layer, so the mouth's position must be in the
// same coordinates.
Vec2 onMouth(const Sprite* mouth, const Vec2& designPx) {
    return mouth->getPosition() + Vec2(designPx.x * s(), designPx.y * s());
}

}  // namespace

DentalFlossTool::DentalFlossTool(BrushToolHost* host) : BrushingTool(host, kWord) {}

void DentalFlossTool::addDentalFloss() {
    gap_exit_distance_ = 10 * s();
    sprite_ = Sprite::create("images/tool_dentalfloss.png");
    sprite_->setName("DENTALFLOSS");
    sprite_->setScale(s());
    sprite_->setTag(1);
    sprite_->setPosition(W() / 2 - 222 * s(), 300 * s());
    // The sprite turns about this point. addGaps() repeats the same two fractions for
    // anchor_marker_, so change them together.
    sprite_->setAnchorPoint(Vec2(0.8785f, 0.8401f));
    host_->toolLayer()->addChild(sprite_, BrushToolHost::kToolZ);
    home_ = sprite_->getPosition();
}

// Builds the invisible boxes used for contact. Five markers run down the thread from 18 below the
// top, each one marker height lower: with a height of 200 and markers of 10 they sit at 182, 172,
// 162, 152 and 142.
void DentalFlossTool::addGaps() {
    const Size size = sprite_->getContentSize();
    anchor_marker_ = Sprite::create("images/eyeschar/eye_light.png");
    anchor_marker_->setVisible(false);
    anchor_marker_->setPosition(size.width * 0.8785f, size.height * 0.8401f);
    sprite_->addChild(anchor_marker_);
    float y = size.height - 18;
    for (int i = 0; i < 5; ++i) {
        Sprite* marker = Sprite::create("images/eyeschar/eye_light.png");
        marker->setVisible(false);
        if (i > 0) y -= marker->getContentSize().height;
        marker->setPosition(94, y);
        sprite_->addChild(marker);
        markers_.pushBack(marker);
    }
    const Sprite* mouth = host_->getFace().getMouth();
    for (int k = 0; k < kZones; ++k) {
        const size_t zone = static_cast<size_t>(k);
        Sprite* area = Sprite::create("images/interdentalteeth/" + LIST_BRUSH_ZONE_NAME[zone] + ".png");
        area->setVisible(false);
        // The tag stores a z-order, not an id. dragDentalFloss() gives it to the floss so that it
        // lies at the right depth among the teeth.
        area->setTag(LIST_INTERDENTAL_ZORDER[zone]);
        area->setScale(s());
        area->setPosition(onMouth(mouth, LIST_INTERDENTAL_POS[zone]));
        host_->toolLayer()->addChild(area, 0);
        hit_areas_.push_back(area);
        Sprite* point = Sprite::create("images/eyeschar/eye_light.png");
        point->setVisible(false);
        point->setTag(LIST_INTERDENTAL_ZORDER[zone]);
        point->setScale(s());
        point->setPosition(onMouth(mouth, LIST_INTERDENTAL_SHINE_POS[zone]));
        host_->toolLayer()->addChild(point, 0);
        gap_points_.push_back(point);
    }
}

// Takes the marker's centre through world space into the layer, where the hit areas live. The size
// follows the scale but not the rotation, so the box stays upright: a 20 by 20 marker at scale
// 0.5, centred on (100, 100), gives a 10 by 10 box from (95, 95).
Rect DentalFlossTool::markerBox(const Sprite* marker) const {
    const Vec2 centre = host_->toolLayer()->convertToNodeSpace(sprite_->convertToWorldSpace(marker->getPosition()));
    const Size size = marker->getContentSize();
    const float w = size.width * s();
    const float h = size.height * s();
    return Rect(centre.x - w / 2, centre.y - h / 2, w, h);
}

// Tries the current gap first, so a neighbour whose box overlaps can't take over while contact
// lasts. Otherwise the first hit becomes current_gap_; without a hit the old value stays.
bool DentalFlossTool::checkContactDentalFloss() {
    const Rect current = hit_areas_.at(static_cast<size_t>(current_gap_))->getBoundingBox();
    for (Sprite* marker : markers_)
        if (current.intersectsRect(markerBox(marker))) return true;
    for (Sprite* marker : markers_) {
        const Rect box = markerBox(marker);
        for (int k = 0; k < kZones; ++k) {
            if (!hit_areas_[static_cast<size_t>(k)]->getBoundingBox().intersectsRect(box)) continue;
            current_gap_ = k;
            return true;
        }
    }
    return false;
}

// Tests the small point inside the gap rather than the whole area, so touching a gap isn't yet
// entering it.
bool DentalFlossTool::checkContactDotDentalFloss(int gap) const {
    if (gap < 0 || gap >= kZones) return false;
    const Rect point = gap_points_[static_cast<size_t>(gap)]->getBoundingBox();
    for (Sprite* marker : markers_)
        if (point.intersectsRect(markerBox(marker))) return true;
    return false;
}

// Returns an index, not the zone. cleanGap() uses that index for the clones too, so dots and
// clones must keep the same order.
int DentalFlossTool::returnDirtyOnTeeth(int zone) const {
    const RefVector<DirtyOnTeeth>& dots = host_->getDirtDots();
    for (size_t i = 0; i < dots.size(); ++i)
        if (dots.at(i)->getTag() == zone) return static_cast<int>(i);
    return -1;
}

// With no dots at all this is true, as all_of is on an empty range.
bool DentalFlossTool::isCheckDentalFlossDone() const {
    const RefVector<DirtyOnTeeth>& dots = host_->getDirtDots();
    return std::all_of(dots.begin(), dots.end(), [](DirtyOnTeeth* dot) { return dot->is_clean; });
}

void DentalFlossTool::checkDentalFlossDone() {
    // Each fallen dot calls this, and done_ lets the finish run once.
    if (!isCheckDentalFlossDone() || done_) return;
    Lib::playSoundOne(kDoneSound);
    done_ = true;
    host_->showTickNote(0);
    host_->hideGuide();
    finishTool(Vec2(home_.x - 10 * s(), H() * BrushToolHost::kStarY));
    // The finger is still down. Clearing free_ makes further moves return early, so the floss
    // stays at home instead of jumping back to the finger.
    if (held_) {
        free_ = false;
        sprite_->stopAllActions();
        sprite_->setRotation3D(kFlat);
        sprite_->setPosition(home_);
        sprite_->setLocalZOrder(BrushToolHost::kToolZ);
        sprite_->setRotation(0);
        in_gap_ = false;
    }
    host_->checkDoneGame();
}

void DentalFlossTool::faceFloss(const Vec3& flip, float rotation) {
    sprite_->setRotation3D(flip);
    sprite_->setRotation(rotation);
}

// Runs on each move inside a gap. Clearing is_enable_clean at once keeps later moves from starting
// the fall again. The dot shakes for 0.5 s and drops for 1 s before the callback runs.
void DentalFlossTool::cleanGap(int gap) {
    if (done_ || !host_->areToolsFree()) return;
    const int i = returnDirtyOnTeeth(gap);
    if (i < 0) return;
    DirtyOnTeeth* dot = host_->getDirtDots().at(static_cast<size_t>(i));
    if (dot->is_clean || !dot->is_enable_clean) return;
    dot->is_enable_clean = false;
    Lib::playSoundOne("sounds/dental_floss.mp3");
    ObjectClone* clone = host_->getDotClones().at(static_cast<size_t>(i));
    const Vec2 below(dot->getPositionX(), (host_->getTable()->getContentSize().height - 100) * s());
    dot->runAction(Sequence::create(RotateTo::create(0.2f, 20), RotateTo::create(0.2f, -20),
                                    RotateTo::create(0.1f, 0), MoveTo::create(1.0f, below), Hide::create(),
                                    CallFunc::create([this, dot, clone] {
                                        clone->showParticleClean();
                                        dot->checkRemoveDirtyOnTeeth();
                                        checkDentalFlossDone();
                                    })));
}

void DentalFlossTool::slideInGap(const Touch* touch) {
    const int g = current_gap_;
    const Vec2 point = gap_points_.at(static_cast<size_t>(g))->getPosition();
    const bool risingLine = g <= 4 || g >= 13;
    // The gap lines tilt by 5 degrees, up to the right for gaps 0 to 4 and 13 to 15, down for the
    // rest. The tangent is about 0.087, so 20 to the right of the point means about 1.7 higher.
    const float slope = std::tan((risingLine ? 5.0f : -5.0f) * kPi / 180);
    sprite_->setPositionY(point.y + (sprite_->getPositionX() - point.x) * slope);
    // The travel is uneven: at scale 1, gap 2 with its point at x 200 allows 175 to 238, while gap
    // 6 allows 162 to 225.
    const bool leftShort = g <= 4 || (g >= 9 && g <= 12);
    const float left = (leftShort ? 25 : 38) * s();
    const float right = (leftShort ? 38 : 25) * s();
    sprite_->setPositionX(std::max(point.x - left, std::min(point.x + right, sprite_->getPositionX())));

    // The sprite's height is fixed to the line, so the finger has to show the pull. At scale 1, a
    // lower gap entered at 300 is left at 310, an upper one at 290.
    const Vec2 finger = host_->toolLayer()->convertToNodeSpace(touch->getLocation());
    const float pull = finger.y - gap_entry_y_;
    if ((onLowerJaw(g) && pull >= gap_exit_distance_) || (!onLowerJaw(g) && pull <= -gap_exit_distance_)) {
        in_gap_ = false;
        // Puts the floss back at the distance from the finger it had when picked up.
        sprite_->setPosition(finger + grab_offset_);
    }
    cleanGap(g);
}

void DentalFlossTool::relayerBesideGap(int gap) {
    struct Layers {
        int gap, tooth, tooth_z, zone, dot_z;
    };
    // The same tooth moves between two depths as the floss changes sides: tooth 5 goes to 215 at
    // gap 4 and to 180 at gap 5. Its dot is set 5 higher, so it stays in front. Other gaps change
    // nothing.
    static const Layers kLayers[] = {{4, 5, 215, 6, 220}, {5, 5, 180, 6, 185}, {12, 13, 315, 14, 320}, {13, 13, 280, 14, 285}};
    for (const Layers& layers : kLayers) {
        if (layers.gap != gap) continue;
        host_->getFace().getArchTeeth().at(static_cast<size_t>(layers.tooth))->setLocalZOrder(layers.tooth_z);
        host_->getToothFilms().at(static_cast<size_t>(layers.tooth))->setLocalZOrder(layers.tooth_z);
        const int dot = returnDirtyOnTeeth(layers.zone);
        if (dot >= 0) host_->getDirtDots().at(static_cast<size_t>(dot))->setLocalZOrder(layers.dot_z);
    }
}

// Entering sets in_gap_ and the entry height, and sliding begins with the next move. The contact
// check then runs in either case, since it also refreshes current_gap_.
void DentalFlossTool::dragDentalFloss(const Touch* touch) {
    if (in_gap_) {
        slideInGap(touch);
    } else if (checkContactDotDentalFloss(current_gap_)) {
        in_gap_ = true;
        gap_entry_y_ = host_->toolLayer()->convertToNodeSpace(touch->getLocation()).y;
    }
    if (checkContactDentalFloss()) {
        const int g = current_gap_;
        sprite_->setLocalZOrder(hit_areas_.at(static_cast<size_t>(g))->getTag());
        if (g <= 4)
            faceFloss(kFlat, 85);
        else if (g <= 8)
            faceFloss(kMirrorY, -85);
        else if (g <= 12)
            faceFloss(kMirrorX, -85);
        else
            faceFloss(kMirrorXY, 85);
        relayerBesideGap(g);
        return;
    }
    // Away from the gaps the quarter comes from the pivot's place around the mouth centre, shifted
    // 40 to the right. The poses match those of the gaps: left and below is the same as gaps 0 to
    // 4.
    sprite_->setLocalZOrder(BrushToolHost::kHeldZ);
    const Vec2 anchor = host_->toolLayer()->convertToNodeSpace(sprite_->convertToWorldSpace(anchor_marker_->getPosition()));
    const Vec2 centre = host_->getFace().getMouth()->getPosition() + Vec2(40 * s(), 0);
    const bool right = anchor.x > centre.x;
    const bool above = anchor.y > centre.y;
    if (!right && !above)
        faceFloss(kFlat, 85);
    else if (right && !above)
        faceFloss(kMirrorY, -85);
    else if (!right)
        faceFloss(kMirrorX, -85);
    else
        faceFloss(kMirrorXY, 85);
}

void DentalFlossTool::touchForToolDentalFloss() {
    listen(
        [this](Touch* touch) {
            if (!takeUp(touch, false)) return false;
            grab_offset_ = home_ - host_->toolLayer()->convertToNodeSpace(touch->getLocation());
            faceFloss(kFlat, 85);
            return true;
        },
        [this](Touch* touch) {
            host_->followTouch(touch);
            if (!free_) return;
            sprite_->setPosition(sprite_->getPosition() + touch->getDelta());
            dragDentalFloss(touch);
        },
        [this](Touch*) {
            held_ = false;
            host_->setPositionForEye();
            host_->hideGuide();
            // A release inside a gap must clear this, or the next pick-up would start by sliding.
            in_gap_ = false;
            sprite_->setLocalZOrder(BrushToolHost::kToolZ);
            if (free_) sprite_->setRotation3D(kFlat);
            releaseTool(true);
        });
}
