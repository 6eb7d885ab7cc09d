#pragma once

#include "base/RefVector.h"
#include "pieces/GlueCrack.h"
#include "pieces/GlueRed.h"
#include "treatment/TreatmentTool.h"

// The glue (kind 5: three or four cracks on distinct candidate teeth, with
// distinct pictures) and the red glue (kind 4: three or four blobs in
// distinct slots). One touch of the tube's tip covers a target with cream
// that grows in 0.2 s, holds 2 s and fades in 1 s; the target is done 3.2 s
// after the touch.
class GlueTool : public TreatmentTool {
public:
    static constexpr int kGlueKind = 5;
    static constexpr int kRedGlueKind = 4;
    static constexpr float kCoverGrow = 0.2f;
    static constexpr float kCoverHold = 2.0f;
    static constexpr float kCoverFade = 1.0f;

    GlueTool(ToolHost* host, const TreatmentKind& kind);

    void setUp(bool locked) override;

    void checkGlueDone();
    bool isCheckGlueDone() const;

    bool isRed() const { return red_; }
    const engine::RefVector<GlueCrack>& getCracks() const { return cracks_; }
    const engine::RefVector<GlueRed>& getBlobs() const { return blobs_; }
    engine::Sprite* getCover(int index) const;

protected:
    bool showsHintOnPickUp() const override { return true; }
    bool testsHitsOnMove() const override { return true; }
    int targetCount() const override;
    engine::Node* targetAt(int index) const override;
    bool isTargetOpen(int index) const override;
    void hitTarget(int index) override;

private:
    void addCracks();
    void addBlobs();
    engine::Sprite* addCover(const std::string& picture, const engine::Vec2& position, int z);

    bool red_;
    engine::RefVector<GlueCrack> cracks_;
    engine::RefVector<GlueRed> blobs_;
    engine::RefVector<engine::Sprite> covers_;
};
