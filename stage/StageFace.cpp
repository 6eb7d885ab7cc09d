/*
 * Puts a character's face together from sprites and a skeleton, and lets the eyes follow the
 * finger. The order matters: build reads the character index, places the body, hangs the eyes and
 * mouth on the body's position, and places tongue and side teeth from the mouth. addArch takes its
 * origin from the mouth too, so it must come after build. Offsets from the tables are in design
 * pixels and are multiplied by the sprite scale before use. Touches then move only the eye balls,
 * measured from the rest places stored while building.
 */
#include "stage/StageFace.h"

#include "core/events/EventDispatcher.h"
#include "core/events/EventListenerTouchOneByOne.h"
#include "core/scene/Node.h"
#include "core/scene/Sprite.h"
#include "data/Constants.h"
#include "frontend/MainMenu.h"
#include "services/Lib.h"
#include "services/SceneCatalogue.h"
#include "spine/SkeletonAnimation.h"
#include "stage/EyeFollow.h"

using namespace engine;

namespace {

constexpr int kTeeth = 16;
// Teeth 0 to 7 form the lower arch and 8 to 15 the upper one; isCrooked relies on this split.
constexpr int kFirstUpperTooth = 8;

// The side teeth beside the arch: picture, offset from the mouth (design px).
struct SideTooth {
    const char* picture;
    Vec2 offset;
};
const std::array<SideTooth, 4> kSideTeeth = {{
    {"images/partchar/teeth_other_1.png", {-172, -73}},
    {"images/partchar/teeth_other_2.png", {172, -73}},
    {"images/partchar/teeth_other_3.png", {-205, -69}},
    {"images/partchar/teeth_other_4.png", {205, -69}},
}};
constexpr float kTongueDrop = 74;

// The pictures a crooked arch swaps in, and how those teeth are drawn.
struct CrookedLook {
    std::string picture;  // empty: the scene's picture
    float scale = 1;
    bool mirrored = false;
};
// Teeth not listed here keep the scene's picture at normal scale, but a crooked one still gets the
// band position, rotation and z order in addTooth.
CrookedLook crookedLookOf(int tooth) {
    switch (tooth) {
        case 1:
        case 6: return {"images/partchar/td4.png", 0.8f, false};
        case 3: return {"images/partchar/td4.png", 1, false};
        case 9: return {"images/partchar/tu2.png", 1, false};
        case 14: return {"images/partchar/tu2.png", 1, true};
        case 11:
        case 12: return {"images/partchar/tu5.png", 1, false};
        default: return {};
    }
}

bool isCrooked(BracedArch braced, int tooth) {
    const bool upper = tooth >= kFirstUpperTooth;
    switch (braced) {
        case BracedArch::Lower: return !upper;
        case BracedArch::Upper: return upper;
        case BracedArch::Both: return true;
        default: return false;
    }
}

Vec2 scaled(const Vec2& designPx, float s) { return {designPx.x * s, designPx.y * s}; }

}  // namespace

std::string StageFace::cleanToothPicture(int tooth) {
    // A negative or too large tooth number fails in at() and does not yield a wrong path.
    return "images/partchar/teethclean/" + LIST_TOOTH_NAME.at(static_cast<size_t>(tooth)) + ".png";
}

// Any number outside 0 to 2 means no braces, so isCrooked is then false for the whole arch.
BracedArch StageFace::bracedArchOf(int numberOfBandTeeth) {
    switch (numberOfBandTeeth) {
        case 0: return BracedArch::Lower;
        case 1: return BracedArch::Upper;
        case 2: return BracedArch::Both;
        default: return BracedArch::None;
    }
}

void StageFace::build(Node* scene, SceneId id) { build(scene, id, SceneCatalogue::layerZOf(id)); }

void StageFace::build(Node* scene, SceneId id, const StageLayerZ& z) {
    const float s = Lib::scale_of_sprite;
    // The eye ranges are scaled once here, because moveForEyes works in scene coordinates and not
    // in design pixels.
    range_ = Lib::range_for_move_of_eye * s;
    range_vertical_ = Lib::range_for_move_of_eye_vertical * s;
    // Must be set before the add methods, which use it to index the character tables. The face
    // keeps this character even if the global index changes later.
    character_ = Lib::index_of_char;
    addBody(scene, id, z.body);
    addEyes(scene, z.eyes);
    addMouth(scene, z);
}

void StageFace::addBody(Node* scene, SceneId id, int z) {
    const std::string& name = LIST_CHARACTER.at(static_cast<size_t>(character_));
    const float s = Lib::scale_of_sprite;
    body_ = SkeletonAnimation::createWithJsonFile("images/charspine/" + name + ".json",
                                                  "images/charspine/" + name + ".atlas", 1);
    body_->setSkin("default");
    body_->update(0);
    body_->setScale(s);
    const Vec2 place = SceneCatalogue::bodyPlaceOf(id, name);
    // x counts from the middle of the window and y from its bottom edge. With scale 0.5, a place
    // of (40, 100) lands 20 right of the middle and 50 up.
    body_->setPosition(Lib::window_object.width / 2 + place.x * s, place.y * s);
    body_->setAnimation(0, "c1_idle", true);
    scene->addChild(body_, z);
}

void StageFace::addEyes(Node* scene, int z) {
    const std::string folder = "images/eyeschar/" + LIST_CHARACTER.at(static_cast<size_t>(character_)) + "/";
    const size_t i = static_cast<size_t>(character_);
    const float s = Lib::scale_of_sprite;
    const Vec2 body = body_->getPosition();
    const std::array<Vec2, 2> places = {LIST_CHAR_LEFT_EYE_POS.at(i), LIST_CHAR_RIGHT_EYE_POS.at(i)};
    const std::array<double, 2> turns = {LIST_CHAR_LEFT_EYE_ROTATION.at(i), LIST_CHAR_RIGHT_EYE_ROTATION.at(i)};
    const std::array<const char*, 2> whites = {"left_eye_1.png", "right_eye_1.png"};
    for (size_t e = 0; e < 2; ++e) {
        eye_whites_[e] = Sprite::create(folder + whites[e]);
        eye_whites_[e]->setScale(s);
        eye_whites_[e]->setRotation(static_cast<float>(turns[e]));
        // Eye places are offsets from the body's position, so the body has to be placed first.
        eye_whites_[e]->setPosition(body + scaled(places[e], s));
        scene->addChild(eye_whites_[e], z);
    }
    // The balls get a loop of their own, so both whites are already in the scene when the first
    // ball is added at the same z.
    for (size_t e = 0; e < 2; ++e) {
        eye_balls_[e] = Sprite::create(folder + "eye_2.png");
        eye_balls_[e]->setScale(s);
        eye_balls_[e]->setPosition(eye_whites_[e]->getPosition());
        // The rest place is kept because moveForEyes measures from it and setPositionForEye
        // returns to it.
        eye_rests_[e] = eye_balls_[e]->getPosition();
        scene->addChild(eye_balls_[e], z);
        addEyeDetails(eye_balls_[e]);
    }
}

void StageFace::addEyeDetails(Sprite* eyeBall) const {
    const size_t i = static_cast<size_t>(character_);
    const Size size = eyeBall->getContentSize();
    // Children of the eye ball use its own coordinates, so the centre is half its content size.
    // The offsets and scales below are not multiplied by s, since the ball's scale already applies
    // to its children.
    const Vec2 centre(size.width / 2, size.height / 2);
    Sprite* pupil = Sprite::create("images/eyeschar/eye_black.png");
    pupil->setPosition(centre);
    pupil->setScale(static_cast<float>(LIST_CHAR_PUPIL_SCALE.at(i)));
    eyeBall->addChild(pupil);
    const std::array<Vec2, 2> offsets = {LIST_CHAR_EYE_LIGHT1_OFFSET.at(i), LIST_CHAR_EYE_LIGHT2_OFFSET.at(i)};
    const std::array<double, 2> scales = {LIST_CHAR_EYE_LIGHT1_SCALE.at(i), LIST_CHAR_EYE_LIGHT2_SCALE.at(i)};
    for (size_t h = 0; h < 2; ++h) {
        Sprite* light = Sprite::create("images/eyeschar/eye_light.png");
        light->setScale(static_cast<float>(scales[h]));
        light->setPosition(centre + offsets[h]);
        eyeBall->addChild(light);
    }
}

void StageFace::addMouth(Node* scene, const StageLayerZ& z) {
    const float s = Lib::scale_of_sprite;
    const size_t i = static_cast<size_t>(character_);
    mouth_ = Sprite::create("images/partchar/" + Lib::stringForMouthChar(character_) + ".png");
    mouth_->setScale(s);
    // Only the height follows the body; x is the window middle, even where the body is shifted
    // sideways.
    mouth_->setPosition(Lib::window_object.width / 2,
                        body_->getPositionY() + static_cast<float>(LIST_CHAR_MOUTH_OFFSET_Y.at(i)) * s);
    scene->addChild(mouth_, z.mouth);

    const Vec2 mouth = mouth_->getPosition();
    tongue_ = Sprite::create("images/partchar/tongue_clean.png");
    tongue_->setScale(s);
    // The drop is scaled like the other offsets: at scale 0.5 the tongue sits 37 below the mouth.
    tongue_->setPosition(mouth.x, mouth.y - kTongueDrop * s);
    scene->addChild(tongue_, z.tongue);

    for (size_t k = 0; k < kSideTeeth.size(); ++k) {
        side_teeth_[k] = Sprite::create(kSideTeeth[k].picture);
        side_teeth_[k]->setScale(s);
        side_teeth_[k]->setPosition(mouth + scaled(kSideTeeth[k].offset, s));
        scene->addChild(side_teeth_[k], z.side_teeth);
    }
}

void StageFace::addArch(Node* scene, BracedArch braced, const ToothPicture& picture) {
    // Teeth are appended in number order, so after one call entry k is tooth k. A second call
    // would append sixteen more behind them.
    for (int k = 0; k < kTeeth; ++k) arch_teeth_.pushBack(addTooth(scene, k, isCrooked(braced, k), picture));
}

Sprite* StageFace::addTooth(Node* scene, int tooth, bool crooked, const ToothPicture& picture) {
    const float s = Lib::scale_of_sprite;
    const size_t k = static_cast<size_t>(tooth);
    const Vec2 mouth = mouth_->getPosition();
    // A straight tooth takes its place and z order from the mouth tables; a crooked one uses the
    // separate band tables and is rotated as well.
    if (!crooked) {
        Sprite* straight = Sprite::create(picture(tooth));
        straight->setScale(s);
        straight->setPosition(mouth + scaled(LIST_TOOTH_POS_MOUTH.at(k), s));
        scene->addChild(straight, LIST_TOOTH_ZORDER.at(k));
        return straight;
    }
    const CrookedLook look = crookedLookOf(tooth);
    // For example, tooth 1 gets its own picture at 0.8 of the sprite scale, while tooth 0 has no
    // entry and asks the caller's picture function.
    Sprite* bent = Sprite::create(look.picture.empty() ? picture(tooth) : look.picture);
    bent->setScale(s * look.scale);
    bent->setFlippedX(look.mirrored);
    bent->setRotation(static_cast<float>(LIST_TOOTH_ROTATION_BAND.at(k)));
    bent->setPosition(mouth + scaled(LIST_TOOTH_POS_BAND.at(k), s));
    scene->addChild(bent, LIST_TOOTH_ZORDER_BAND.at(k));
    return bent;
}

// The callbacks capture this, the scene and the menu as plain pointers, so all of them must
// outlive the listener. The menu may be null.
void StageFace::listenToTouches(Node* scene, MainMenu* menu) {
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this, scene, menu](Touch* touch, Event*) {
        // An open menu is closed by the touch, and the same touch still turns the eyes.
        if (menu && menu->isOpen()) menu->closeMenu();
        moveForEyes(scene->convertToNodeSpace(touch->getLocation()));
        // Claiming the touch is what brings the later move and end events to this listener, and
        // with swallowing on it keeps the touch from listeners behind it.
        return true;
    };
    listener->onTouchMoved = [this, scene](Touch* touch, Event*) {
        moveForEyes(scene->convertToNodeSpace(touch->getLocation()));
    };
    listener->onTouchEnded = [this](Touch*, Event*) { setPositionForEye(); };
    scene->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, scene);
}

void StageFace::moveForEyes(const Vec2& location) {
    for (size_t e = 0; e < 2; ++e) {
        if (!eye_balls_[e]) continue;
        // The look is worked out from the rest place and not the current one, so repeated moves do
        // not add up and the ball stays within its range.
        const Vec2 look = EyeFollow::lookAt(eye_rests_[e], location, range_, range_vertical_);
        eye_balls_[e]->setPositionX(look.x);
        eye_balls_[e]->setPositionY(look.y);
    }
}

void StageFace::setPositionForEye() {
    // The check lets this run before build, when there are no eye balls yet.
    for (size_t e = 0; e < 2; ++e)
        if (eye_balls_[e]) eye_balls_[e]->setPosition(eye_rests_[e]);
}
