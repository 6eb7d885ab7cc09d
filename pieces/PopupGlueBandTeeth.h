#pragma once

#include <string>

#include "pieces/ItemPickerPopup.h"

// The fifteen brace glues of the glue scene. Its first scroll counts every
// open row, the free ones too (all open: 100 %). In a glue challenge
// (Lib::is_achivement, Lib::kind_of_special 5, read at build) the wanted glue
// opens without an ad and carries a pulsing guide.
class PopupGlueBandTeeth : public ItemPickerPopup {
public:
    static constexpr int kChallengeKind = 5;
    static constexpr float kGuideScaleA = 2.0007277f;
    static constexpr float kGuideScaleB = 1.8188432f;

    ENGINE_CREATE_FUNC(PopupGlueBandTeeth)
    bool init() override;
    std::string getClassName() const override { return "PopupGlueBandTeeth"; }

    void setGlue(engine::Ref* sender, TouchEventType type);
    // The click, then the scene's close.
    void closePopup();
    void setActionForGlue();
    float firstScrollPercent() const override;

    engine::Sprite* guideMarker = nullptr;

protected:
    PopupGlueBandTeeth() = default;

    void attachTapHandler(engine::Button* button, const std::string& name) override;
    void closePopupAction() override { closePopup(); }
    void addMemberExtras() override { setActionForGlue(); }
};
