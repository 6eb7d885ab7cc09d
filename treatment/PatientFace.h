#pragma once

#include <vector>

#include "base/RefVector.h"
#include "base/Vec2.h"

namespace engine {
class Node;
class SkeletonAnimation;
class Sprite;
}  // namespace engine

// The patient on the dental table as both treatment scenes show it: the
// background, the table, the character's skeleton in its idle loop, the eyes
// with pupils that follow the finger, the mouth, the tongue and the four back
// teeth. The nodes belong to the scene; this keeps plain pointers to them.
class PatientFace {
public:
    static constexpr int z_character = 10;
    static constexpr int z_eye = 5;
    static constexpr int z_table = 350;
    static constexpr int z_mouth = 20;
    static constexpr int z_tongue = 25;
    static constexpr int z_teeth_other = 35;

    // Builds everything into scene for the character `charIndex` (clamped).
    void build(engine::Node* scene, int charIndex);

    // A clean arch tooth in the mouth for every index not in `covered`,
    // appended to `into` as well.
    void addCleanTeeth(engine::Node* scene, const std::vector<int>& covered,
                       engine::RefVector<engine::Sprite>& into) const;

    // The pupils look toward a window point; resetEyes puts them back.
    void moveEyesAt(const engine::Vec2& location);
    void resetEyes();

    engine::Sprite* getBackground() const { return background_; }
    engine::Sprite* getTable() const { return table_; }
    float getTableHeight() const { return table_height_; }
    engine::SkeletonAnimation* getCharacter() const { return character_; }
    engine::Sprite* getPupilLeft() const { return pupil_left_; }
    engine::Sprite* getPupilRight() const { return pupil_right_; }
    const engine::Vec2& getPupilLeftHome() const { return pupil_left_home_; }
    const engine::Vec2& getPupilRightHome() const { return pupil_right_home_; }
    engine::Sprite* getMouth() const { return mouth_; }
    engine::Sprite* getTongue() const { return tongue_; }
    const std::vector<engine::Sprite*>& getTeethOther() const { return teeth_other_; }
    int getCharIndex() const { return char_index_; }
    float getEyeRangeX() const { return eye_range_x_; }
    float getEyeRangeY() const { return eye_range_y_; }

private:
    void buildEyes(engine::Node* scene);
    void buildMouth(engine::Node* scene);
    engine::Sprite* addPupil(engine::Node* scene, const engine::Vec2& position);
    void moveEye(engine::Sprite* pupil, const engine::Vec2& home, const engine::Vec2& touch) const;

    int char_index_ = 0;
    float eye_range_x_ = 0;
    float eye_range_y_ = 0;
    engine::Sprite* background_ = nullptr;
    engine::Sprite* table_ = nullptr;
    float table_height_ = 0;
    engine::SkeletonAnimation* character_ = nullptr;
    engine::Sprite* eye_left_ = nullptr;
    engine::Sprite* eye_right_ = nullptr;
    engine::Sprite* pupil_left_ = nullptr;
    engine::Sprite* pupil_right_ = nullptr;
    engine::Vec2 pupil_left_home_;
    engine::Vec2 pupil_right_home_;
    engine::Sprite* mouth_ = nullptr;
    engine::Sprite* tongue_ = nullptr;
    std::vector<engine::Sprite*> teeth_other_;
};
