#pragma once

#include "base/RefVector.h"
#include "pieces/Tissue.h"
#include "stage/ContactSound.h"
#include "treatment/TreatmentTool.h"

// The tissue (kind 2): one lower and/or one upper tissue on the jaws. The box
// on the table never moves; holding it shows a paper that follows the finger,
// and each touch of the paper on a tissue is a wipe: four wipes, at least a
// second apart, fade it away. A wipe sound is re-triggered at most once a
// second while the paper rubs.
class TissueTool : public TreatmentTool {
public:
    static constexpr float kFadeSeconds = 0.5f;
    static constexpr float kRearmSeconds = 1.0f;

    using TreatmentTool::TreatmentTool;

    void setUp(bool locked) override;

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    // The hint poll: while held, the hint of the first tissue not yet clean.
    void checkContactTissue();
    // The sound rule of a move: started on contact, re-triggered after each
    // re-arm, stopped off every tissue.
    void setSoundTissue();
    void checkTissueDone();
    bool isCheckTissueDone() const;
    bool checkContactTissueForSound() const;

    const engine::RefVector<Tissue>& getTissues() const { return tissues_; }
    engine::Sprite* getPaper() const { return paper_; }
    bool isSoundOn() const { return sound_.isOn(); }
    int getEffectId() const { return sound_.getEffectId(); }

protected:
    void stopWork() override;

private:
    void addTissue(bool upper);
    void wipe(int index);

    engine::RefVector<Tissue> tissues_;
    engine::Sprite* paper_ = nullptr;
    engine::Sprite* runner_ = nullptr;
    ContactSound sound_;
};
