#pragma once

#include "treatment/tools/ToothPullingTool.h"

// The tong (kind 6): gaps of lost teeth. The tong carries a tooth while held;
// when its tip reaches an open gap the style picker opens with its close
// button, and the tong stays where it is released. Closing the picker sends
// it home with the gap still open.
class TongTool : public ToothPullingTool {
public:
    static const char* const kIdle;
    static const char* const kAction;

    using ToothPullingTool::ToothPullingTool;

    void setUp(bool locked) override;
    void doneForTool() override;
    // The picker closed without a choice.
    void closePicker();

    engine::Sprite* getCarriedTooth() const { return tooth_; }

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

private:
    void putHomeAtOnce();

    engine::Sprite* tooth_ = nullptr;
};
