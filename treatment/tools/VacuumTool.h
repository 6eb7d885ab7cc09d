#pragma once

#include "base/RefVector.h"
#include "treatment/TreatmentTool.h"

#include "pieces/Vaacum.h"

// The vacuum: four pieces of loose dirt, each an upper and a lower half round
// a hidden anchor. Drawn as kind 20 (only a challenge puts it first) or added
// at the right end of the row to runs that keep the mouth free. A move that
// brings the nozzle onto an anchor snaps the vacuum beside the piece, whose
// halves twist apart and shrink away in 0.35 s; only then does it follow the
// finger again. A looping sound and two alternating winds while held.
class VacuumTool : public TreatmentTool {
public:
    static constexpr int kPieces = 4;
    static constexpr float kStepSeconds = 0.05f;
    static constexpr float kWindSeconds = 0.2f;
    static const char* const kSound;

    // `added`: the fifth tool of a run without its kind.
    VacuumTool(ToolHost* host, const TreatmentKind& kind, bool added);

    void setUp(bool locked) override;

    void setMoveForToolVaacum();
    bool isCheckVaacumDone() const;

    bool isAdded() const { return added_; }
    bool isBusy() const { return busy_; }
    const engine::RefVector<Vaacum>& getAnchors() const { return anchors_; }
    const engine::RefVector<engine::Sprite>& getUpperHalves() const { return upper_; }
    const engine::RefVector<engine::Sprite>& getLowerHalves() const { return lower_; }
    engine::Sprite* getWind1() const { return wind_1_; }
    engine::Sprite* getWind2() const { return wind_2_; }

    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

protected:
    bool showsHintOnPickUp() const override { return true; }
    void startWork() override;

private:
    void addPieces(float anchorScale);
    void suck(int index);
    void stopWinds();

    bool added_;
    bool busy_ = false;
    bool counted_ = false;
    int sound_id_ = 0;
    engine::Sprite* wind_1_ = nullptr;
    engine::Sprite* wind_2_ = nullptr;
    engine::RefVector<engine::Sprite> upper_;
    engine::RefVector<engine::Sprite> lower_;
    engine::RefVector<Vaacum> anchors_;
};
