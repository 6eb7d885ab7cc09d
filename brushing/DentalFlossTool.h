#pragma once

#include <vector>

#include "base/Rect.h"
#include "base/RefVector.h"
#include "base/Vec2.h"
#include "brushing/BrushingTool.h"

namespace engine {
class Sprite;
class Touch;
struct Vec3;
}  // namespace engine

// The dental floss of the brushing scene: brought to a gap between two teeth
// it slides in along the gap's line, and pulled out again past a small
// distance; a dirt dot in the gap falls out. It turns to face the quarter of
// the mouth it is in.
class DentalFlossTool : public BrushingTool {
public:
    static const char* const kWord;

    explicit DentalFlossTool(BrushToolHost* host);

    void addDentalFloss();
    void addGaps();
    void touchForToolDentalFloss();
    bool checkContactDentalFloss();
    bool checkContactDotDentalFloss(int gap) const;
    int returnDirtyOnTeeth(int zone) const;
    void checkDentalFlossDone();
    bool isCheckDentalFlossDone() const;

    const std::vector<engine::Sprite*>& getHitAreas() const { return hit_areas_; }
    const std::vector<engine::Sprite*>& getGapPoints() const { return gap_points_; }
    int getCurrentGap() const { return current_gap_; }
    const engine::RefVector<engine::Sprite>& getFlossMarkers() const { return markers_; }
    bool isInGap() const { return in_gap_; }

private:
    void dragDentalFloss(const engine::Touch* touch);
    void slideInGap(const engine::Touch* touch);
    void cleanGap(int gap);
    void faceFloss(const engine::Vec3& flip, float rotation);
    void relayerBesideGap(int gap);
    engine::Rect markerBox(const engine::Sprite* marker) const;

    engine::RefVector<engine::Sprite> markers_;
    std::vector<engine::Sprite*> hit_areas_;
    std::vector<engine::Sprite*> gap_points_;
    int current_gap_ = 0;
    engine::Sprite* anchor_marker_ = nullptr;
    engine::Vec2 grab_offset_;
    float gap_entry_y_ = 0;
    float gap_exit_distance_ = 0;
    bool in_gap_ = false;
};
