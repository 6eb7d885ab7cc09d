#pragma once

#include <string>

#include "pieces/ItemPickerPopup.h"

// The fifteen breath fresheners of the treatment scene. In a freshener
// challenge (Lib::is_achivement, Lib::kind_of_special 4, read at build) the
// wanted one opens without an ad, carries a pulsing guide and the first
// scroll goes to its row; its unlock key is left alone.
class PopupFresh : public ItemPickerPopup {
public:
    static constexpr int kChallengeKind = 4;
    static constexpr float kGuideScaleA = 1.6437538f;
    static constexpr float kGuideScaleB = 1.4943216f;

    ENGINE_CREATE_FUNC(PopupFresh)
    bool init() override;
    std::string getClassName() const override { return "PopupFresh"; }

    void setFresh(engine::Ref* sender, TouchEventType type);
    // The click, then the scene's close.
    void closePopup();
    void setActionForFresh();
    float firstScrollPercent() const override;

    engine::Sprite* guideMarker = nullptr;

protected:
    PopupFresh() = default;

    void attachTapHandler(engine::Button* button, const std::string& name) override;
    void closePopupAction() override { closePopup(); }
    void addMemberExtras() override { setActionForFresh(); }
};
