#pragma once

#include "base/RefVector.h"
#include "treatment/TreatmentTool.h"

class DirtyOnTeeth;

// The dental brush (kind 3) and its twin the hook (kind 15): three or four
// stains on distinct candidate teeth, each wiped off by one touch of the tip;
// a hit stain wobbles, drops onto the table and is clean 2.5 s later.
class DentalBrushTool : public TreatmentTool {
public:
    static constexpr int kBrushKind = 3;
    static constexpr int kHookKind = 15;
    static constexpr float kFallSeconds = 2.0f;

    DentalBrushTool(ToolHost* host, const TreatmentKind& kind);

    void setUp(bool locked) override;

    // The done check: runs at the end of every stain's removal and finishes
    // the tool once every stain is clean.
    void checkDone();
    bool isCheckDone() const;

    bool isHook() const { return hook_; }
    const engine::RefVector<DirtyOnTeeth>& getDirt() const { return dirt_; }
    const engine::Vec2& getStarTarget() const { return star_target_; }

protected:
    bool showsHintOnPickUp() const override { return true; }
    bool testsHitsOnMove() const override { return true; }
    int targetCount() const override;
    engine::Node* targetAt(int index) const override;
    bool isTargetOpen(int index) const override;
    void hitTarget(int index) override;

private:
    void addStains();

    bool hook_;
    engine::RefVector<DirtyOnTeeth> dirt_;
    engine::Vec2 star_target_;
};
