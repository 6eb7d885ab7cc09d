#pragma once

#include <string>

#include "base/RefVector.h"
#include "treatment/TreatmentTool.h"

class PopupTeethSticker;

// What the pliers and the tong share: three or four target teeth on distinct
// candidates, each with a hidden hit box, and a record in the run's replaced
// teeth from the build on; the tool holds one target at a time and waits for
// the tooth-style picker, whose choice replaces that target (the styles) and
// sends the tool home (done).
class ToothPullingTool : public TreatmentTool {
public:
    using TreatmentTool::TreatmentTool;

    // The target the tool waits at for a style, or -1.
    int heldTarget() const;
    int getToothIndex() const { return tooth_index_; }
    int getTargetIndex() const { return target_index_; }
    bool isTouched() const { return touched_; }
    bool isWaiting() const { return waiting_; }
    const engine::RefVector<engine::Sprite>& getTargets() const { return targets_; }
    const engine::RefVector<engine::Sprite>& getHitBoxes() const { return hit_boxes_; }
    bool isTargetClean(int index) const;
    void setTargetClean(int index);
    bool isCheckDone() const;

    // The held target is replaced: back home at once, and done once every
    // target is.
    virtual void doneForTool() = 0;

protected:
    // The targets of `candidates` from the pictures of `pictureFolder`.
    void addTargets(const std::vector<std::string>& candidates, const std::string& pictureFolder, bool hidden);
    PopupTeethSticker* picker() const;
    void showPicker(bool withClose);
    // The first open target whose hit box the tip meets, or -1.
    int targetMet(bool needsEnabled) const;
    virtual bool isTargetEnabled(int) const { return true; }
    // The star tick and the count, once.
    void finishTool();
    void goHomeOver(float seconds, bool showStars);

    engine::RefVector<engine::Sprite> targets_;
    engine::RefVector<engine::Sprite> hit_boxes_;
    std::vector<bool> clean_;
    bool touched_ = false;
    bool waiting_ = false;
    int tooth_index_ = 0;
    int target_index_ = 0;
    std::string idle_picture_;
};
