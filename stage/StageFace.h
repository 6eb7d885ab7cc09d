#pragma once

#include <array>
#include <functional>
#include <string>

#include "base/RefVector.h"
#include "base/Vec2.h"
#include "data/SceneId.h"
#include "data/SceneRow.h"

namespace engine {
class Node;
class Sprite;
class SkeletonAnimation;
}  // namespace engine

class MainMenu;

// Which arch of a braces run is crooked (Lib::number_of_band_teeth: 0 lower,
// 1 upper, 2 both); the brushing and decoration scenes keep both straight.
enum class BracedArch { None, Lower, Upper, Both };

// The patient's face of a stage scene: the body skeleton playing "c1_idle",
// eye whites, eye balls that follow the finger (pupil and two highlights on
// each), the open mouth with its tongue and side teeth, and the sixteen arch
// teeth, straight or crooked. The nodes belong to the scene; the face keeps
// plain pointers to them and retains the arch teeth.
//
// How a stage scene uses it (after StageSceneParts::build):
//
//   face_.build(this, SceneId::BrushTeeth);             // body .. side teeth
//   face_.addArch(this, BracedArch::None, dirtyTooth);   // the 16 teeth
//   face_.listenToTouches(this, parts_.getMainMenu());   // menu close + eyes
//
// build() copies Lib::index_of_char and places the body by the scene's row of
// the scene catalogue (services/SceneCatalogue.h), with the z ladder given.
class StageFace {
public:
    // The picture path of arch tooth k (0..15).
    using ToothPicture = std::function<std::string(int tooth)>;
    static std::string cleanToothPicture(int tooth);
    static BracedArch bracedArchOf(int numberOfBandTeeth);

    StageFace() = default;
    StageFace(const StageFace&) = delete;
    StageFace& operator=(const StageFace&) = delete;

    void build(engine::Node* scene, SceneId id);
    void build(engine::Node* scene, SceneId id, const StageLayerZ& z);
    // Appends the 16 teeth in tooth order to the scene and to getArchTeeth().
    // A straight tooth sits on LIST_TOOTH_POS_MOUTH at LIST_TOOTH_ZORDER; a
    // tooth of a crooked arch on LIST_TOOTH_POS_BAND, turned by
    // LIST_TOOTH_ROTATION_BAND, at LIST_TOOTH_ZORDER_BAND, some with the
    // crooked pictures.
    void addArch(engine::Node* scene, BracedArch braced = BracedArch::None,
                 const ToothPicture& picture = cleanToothPicture);
    // The scene's own touch listener: a touch folds the open menu (menu may be
    // null), moves the eyes while it lasts and puts them back when it ends.
    void listenToTouches(engine::Node* scene, MainMenu* menu);

    // Both eye balls toward a point in the scene's coordinates.
    void moveForEyes(const engine::Vec2& location);
    void setPositionForEye();

    int getCharacterIndex() const { return character_; }
    float getEyeRange() const { return range_; }
    float getEyeRangeVertical() const { return range_vertical_; }
    engine::SkeletonAnimation* getBody() const { return body_; }
    engine::Sprite* getLeftEyeWhite() const { return eye_whites_[0]; }
    engine::Sprite* getRightEyeWhite() const { return eye_whites_[1]; }
    engine::Sprite* getLeftEyeBall() const { return eye_balls_[0]; }
    engine::Sprite* getRightEyeBall() const { return eye_balls_[1]; }
    const engine::Vec2& getLeftEyeRest() const { return eye_rests_[0]; }
    const engine::Vec2& getRightEyeRest() const { return eye_rests_[1]; }
    engine::Sprite* getMouth() const { return mouth_; }
    engine::Sprite* getTongue() const { return tongue_; }
    const std::array<engine::Sprite*, 4>& getSideTeeth() const { return side_teeth_; }
    const engine::RefVector<engine::Sprite>& getArchTeeth() const { return arch_teeth_; }

private:
    void addBody(engine::Node* scene, SceneId id, int z);
    void addEyes(engine::Node* scene, int z);
    void addEyeDetails(engine::Sprite* eyeBall) const;
    void addMouth(engine::Node* scene, const StageLayerZ& z);
    engine::Sprite* addTooth(engine::Node* scene, int tooth, bool crooked, const ToothPicture& picture);

    int character_ = 0;
    float range_ = 0;
    float range_vertical_ = 0;
    engine::SkeletonAnimation* body_ = nullptr;
    std::array<engine::Sprite*, 2> eye_whites_{};
    std::array<engine::Sprite*, 2> eye_balls_{};
    std::array<engine::Vec2, 2> eye_rests_{};
    engine::Sprite* mouth_ = nullptr;
    engine::Sprite* tongue_ = nullptr;
    std::array<engine::Sprite*, 4> side_teeth_{};
    engine::RefVector<engine::Sprite> arch_teeth_;
};
