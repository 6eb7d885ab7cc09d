/*
 * Assembles the patient from separate sprites around a skeleton and turns the pupils toward a
 * touch. build() reads the scale and window from Lib once, then places everything in dependency
 * order: the eyes hang on the character's position, the pupils on the eyes, the tongue and teeth
 * on the mouth. Per-character tables, all indexed by the same clamped number, supply offsets,
 * rotations and scales. The other methods rely on the nodes build() stored, so it has to run
 * first, and once per object, since the list of back teeth is only appended to.
 */
#include "treatment/PatientFace.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/scene/Sprite.h"
#include "data/Constants.h"
#include "services/Lib.h"
#include "spine/SkeletonAnimation.h"

using namespace engine;

namespace {

const float kPi = 3.14159265358979f;

// The middle in the node's own unscaled units, which is what children are placed in.
Vec2 centreOf(const Node* node) {
    const Size size = node->getContentSize();
    return Vec2(size.width / 2, size.height / 2);
}

}  // namespace

void PatientFace::build(Node* scene, int charIndex) {
    const float s = Lib::scale_of_sprite;
    const Size window = Lib::window_object;
    // Keeps the index inside the character tables: with five characters, -1 becomes 0 and 9
    // becomes 4.
    char_index_ = std::max(0, std::min(charIndex, static_cast<int>(LIST_CHARACTER.size()) - 1));
    eye_range_x_ = Lib::range_for_move_of_eye * s;
    eye_range_y_ = s * Lib::range_for_move_of_eye_vertical;

    background_ = Sprite::create("images/bg_treatment_teeth.jpg");
    const Size back = background_->getContentSize();
    // Width and height are stretched separately to fill the window, so proportions may change: a
    // 1500 x 1334 picture in a 750 x 1334 window gets 0.5 and 1. A picture with an empty side
    // keeps its scale, as the division would have no finite result.
    if (back.width > 0 && back.height > 0) background_->setScale(window.width / back.width, window.height / back.height);
    background_->setPosition(window.width / 2, window.height / 2);
    scene->addChild(background_, 0);

    table_ = Sprite::create("images/table_treatment_teeth.png");
    const Size table = table_->getContentSize();
    if (table.width > 0) table_->setScale(window.width / table.width, s);
    // Half the scaled height up, so a table anchored at its centre stands on the window's lower
    // edge.
    table_->setPosition(window.width / 2, table.height * s / 2);
    scene->addChild(table_, z_table);
    table_height_ = table.height * s;

    const std::string& name = LIST_CHARACTER[char_index_];
    character_ = SkeletonAnimation::createWithJsonFile("images/charspine/" + name + ".json",
                                                       "images/charspine/" + name + ".atlas", 1);
    character_->setSkin("default");
    character_->update(0);
    character_->setScale(s);
    // Defaults for most characters; the three names below shift one coordinate each. The position
    // must be final before buildEyes() and buildMouth(), which measure from it.
    float x = window.width / 2;
    float y = 316 * s;
    if (name == "PRINCESS") y = 276 * s;
    if (name == "JAMES") x = window.width / 2 - 23 * s;
    if (name == "SANTA") x = window.width / 2 - 12 * s;
    character_->setPosition(x, y);
    character_->setAnimation(0, "c1_idle", true);
    scene->addChild(character_, z_character);

    buildEyes(scene);
    buildMouth(scene);
}

// The black and the two lights are children of the pupil, so moving the pupil carries them along.
// Their table scales multiply with the pupil's own, which is why Lib's scale is not applied to
// them again.
Sprite* PatientFace::addPupil(Node* scene, const Vec2& position) {
    const std::string& name = LIST_CHARACTER[char_index_];
    const int i = char_index_;
    Sprite* pupil = Sprite::create("images/eyeschar/" + name + "/eye_2.png");
    pupil->setScale(Lib::scale_of_sprite);
    pupil->setPosition(position);
    scene->addChild(pupil, z_eye);
    const Vec2 centre = centreOf(pupil);

    Sprite* black = Sprite::create("images/eyeschar/eye_black.png");
    black->setScale(static_cast<float>(LIST_CHAR_PUPIL_SCALE[i]));
    black->setPosition(centre);
    pupil->addChild(black);
    Sprite* light1 = Sprite::create("images/eyeschar/eye_light.png");
    light1->setScale(static_cast<float>(LIST_CHAR_EYE_LIGHT1_SCALE[i]));
    light1->setPosition(centre + LIST_CHAR_EYE_LIGHT1_OFFSET[i]);
    pupil->addChild(light1);
    Sprite* light2 = Sprite::create("images/eyeschar/eye_light.png");
    light2->setScale(static_cast<float>(LIST_CHAR_EYE_LIGHT2_SCALE[i]));
    light2->setPosition(centre + LIST_CHAR_EYE_LIGHT2_OFFSET[i]);
    pupil->addChild(light2);
    return pupil;
}

void PatientFace::buildEyes(Node* scene) {
    const float s = Lib::scale_of_sprite;
    const std::string& name = LIST_CHARACTER[char_index_];
    const int i = char_index_;
    eye_left_ = Sprite::create("images/eyeschar/" + name + "/left_eye_1.png");
    eye_left_->setScale(s);
    eye_left_->setRotation(static_cast<float>(LIST_CHAR_LEFT_EYE_ROTATION[i]));
    eye_left_->setPosition(character_->getPosition() + LIST_CHAR_LEFT_EYE_POS[i] * s);
    scene->addChild(eye_left_, z_eye);
    eye_right_ = Sprite::create("images/eyeschar/" + name + "/right_eye_1.png");
    eye_right_->setScale(s);
    eye_right_->setRotation(static_cast<float>(LIST_CHAR_RIGHT_EYE_ROTATION[i]));
    eye_right_->setPosition(character_->getPosition() + LIST_CHAR_RIGHT_EYE_POS[i] * s);
    scene->addChild(eye_right_, z_eye);

    pupil_left_ = addPupil(scene, eye_left_->getPosition());
    pupil_right_ = addPupil(scene, eye_right_->getPosition());
    // The resting places are kept apart from the sprites, because moveEye() measures from home and
    // not from where the last touch left the pupil.
    pupil_left_home_ = pupil_left_->getPosition();
    pupil_right_home_ = pupil_right_->getPosition();
}

void PatientFace::buildMouth(Node* scene) {
    const float s = Lib::scale_of_sprite;
    mouth_ = Sprite::create("images/partchar/" + Lib::stringForMouthChar(char_index_) + ".png");
    mouth_->setScale(s);
    // Horizontally the mouth follows the window's middle, not the character, so the sideways
    // shifts of JAMES and SANTA do not move it.
    mouth_->setPosition(Lib::window_object.width / 2,
                        character_->getPositionY() + static_cast<float>(LIST_CHAR_MOUTH_OFFSET_Y[char_index_]) * s);
    scene->addChild(mouth_, z_mouth);
    const Vec2 mouth = mouth_->getPosition();

    tongue_ = Sprite::create("images/partchar/tongue_clean.png");
    tongue_->setScale(s);
    tongue_->setPosition(mouth.x, mouth.y - 74 * s);
    scene->addChild(tongue_, z_tongue);

    // Offsets from the mouth in design units, as mirrored pairs; the order has to match the
    // picture numbers 1 to 4.
    const struct {
        float x;
        float y;
    } backTeeth[] = {{-172, -73}, {172, -73}, {-205, -69}, {205, -69}};
    for (int i = 0; i < 4; ++i) {
        Sprite* tooth = Sprite::create("images/partchar/teeth_other_" + std::to_string(i + 1) + ".png");
        tooth->setScale(s);
        tooth->setPosition(mouth.x + backTeeth[i].x * s, mouth.y + backTeeth[i].y * s);
        scene->addChild(tooth, z_teeth_other);
        teeth_other_.push_back(tooth);
    }
}

void PatientFace::moveEyesAt(const Vec2& location) {
    moveEye(pupil_left_, pupil_left_home_, location);
    moveEye(pupil_right_, pupil_right_home_, location);
}

// The pupil sits on a circle round its home, on the line to the touch; a
// touch straight above or below moves it by the vertical range only.
void PatientFace::moveEye(Sprite* pupil, const Vec2& home, const Vec2& touch) const {
    // Before build() there are no pupils, and a touch is ignored.
    if (!pupil) return;
    const float dx = touch.x - home.x;
    const float dy = touch.y - home.y;
    // Avoids dividing by zero below. A touch exactly on home counts as above it.
    if (dx == 0) {
        pupil->setPositionX(home.x);
        pupil->setPositionY(dy >= 0 ? home.y + eye_range_y_ : home.y - eye_range_y_);
        return;
    }
    // atan gives only -90 to 90 degrees, so side turns the result round for touches on the left.
    // With home (100, 100), touch (70, 130) and a range of 10, the angle is -45 and side is -1,
    // which puts the pupil at about (92.9, 107.1), up and to the left. Distance plays no part: a
    // near touch moves the pupil as far as a distant one.
    const float degrees = std::atan(dy / dx) * 57.29578f;
    const float a = degrees * kPi / 180;
    const float side = dx > 0 ? 1.0f : -1.0f;
    pupil->setPositionX(home.x + side * eye_range_x_ * std::cos(a));
    pupil->setPositionY(home.y + side * eye_range_x_ * std::sin(a));
}

void PatientFace::resetEyes() {
    if (pupil_left_) pupil_left_->setPosition(pupil_left_home_);
    if (pupil_right_) pupil_right_->setPosition(pupil_right_home_);
}

// Needs the mouth from build(). An empty `covered` gives the whole arch; {0, 3} leaves out those
// two indices. Name, offset and z-order come from three tables read by the same index, so they
// must stay in step.
void PatientFace::addCleanTeeth(Node* scene, const std::vector<int>& covered, RefVector<Sprite>& into) const {
    const float s = Lib::scale_of_sprite;
    const Vec2 mouth = mouth_->getPosition();
    for (int t = 0; t < static_cast<int>(LIST_TOOTH_NAME.size()); ++t) {
        if (Lib::checkInArray(covered, t)) continue;
        Sprite* tooth = Sprite::create("images/partchar/teethclean/" + LIST_TOOTH_NAME[t] + ".png");
        tooth->setScale(s);
        tooth->setPosition(mouth + LIST_TOOTH_POS_MOUTH[t] * s);
        scene->addChild(tooth, LIST_TOOTH_ZORDER[t]);
        into.pushBack(tooth);
    }
}
