#pragma once

#include "base/RefVector.h"
#include "treatment/TreatmentTool.h"

#include "pieces/TweezersDirty.h"

// The tweezers (kind 11): three or four food bits on distinct teeth. While
// the tweezers are held a tray slides up; the tip closes on a bit it meets
// and drops it only on the tray, where bit i lies at its own place. A bit let
// go anywhere else goes back to its tooth.
class TweezersTool : public TreatmentTool {
public:
    static constexpr float kTrayUpSeconds = 0.5f;
    static constexpr float kTrayDownSeconds = 0.2f;
    static constexpr float kDoneHomeSeconds = 0.3f;
    static constexpr float kTrayLeaveDelay = 0.1f;
    static constexpr float kTrayFirstX = 137;
    static constexpr float kTrayPitch = 50;
    static const char* const kIdle;
    static const char* const kAction;

    using TreatmentTool::TreatmentTool;

    void setUp(bool locked) override;

    bool isDoneTweezers() const;
    bool isHolding() const { return holding_; }
    int getHeldIndex() const { return held_index_; }
    engine::Sprite* getTray() const { return tray_; }
    engine::Sprite* getJawBit() const { return jaw_bit_; }
    const engine::Vec2& getTrayShown() const { return tray_shown_; }
    const engine::Vec2& getTrayHidden() const { return tray_hidden_; }
    const engine::RefVector<TweezersDirty>& getBits() const { return bits_; }
    const engine::RefVector<engine::Sprite>& getTrayBits() const { return tray_bits_; }

    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

protected:
    bool showsHintOnPickUp() const override { return true; }
    void startWork() override;

private:
    void addTrayAndBits();
    void placeTip();
    void pickUp(int index);
    void dropHeld();
    void doneTweezers();
    void moveTray(const engine::Vec2& to, float seconds, float delay = 0);

    engine::Sprite* tray_ = nullptr;
    engine::Sprite* jaw_bit_ = nullptr;
    engine::Vec2 tray_hidden_;
    engine::Vec2 tray_shown_;
    engine::RefVector<engine::Sprite> tray_bits_;
    engine::RefVector<TweezersDirty> bits_;
    bool holding_ = false;
    int held_index_ = 0;
    int held_picture_ = 0;
};
