#pragma once

#include <string>

#include "core/scene/Layer.h"
#include "core/scene/Node.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

class LanguageManager;

// Asks the player to shake the device: the shade over the window, the text of
// "SHAKE" in the upper part, and a phone rocking under a teeth picture. The
// treatment scene builds it hidden with the pliers and hides it when a shake
// is seen.
class PopupShakeDevice : public engine::Layer {
public:
    static constexpr float kRockDegrees = 8;
    static constexpr float kRockSeconds = 0.2f;

    ENGINE_CREATE_FUNC(PopupShakeDevice)
    bool init() override;
    std::string getClassName() const override { return "PopupShakeDevice"; }

    // The shade's claim: every touch while the popup is shown, none otherwise.
    void touchForBackGround();
    // A larger, pulsing text.
    void setNewStringForLabel();

    engine::Sprite* getBackground() const { return shake_background_; }
    engine::Sprite* getPhone() const { return shake_phone_; }
    engine::Sprite* getTeeth() const { return shake_teeth_; }
    engine::Label* getLabel() const { return shake_label_; }

protected:
    PopupShakeDevice() = default;
    ~PopupShakeDevice() override;

private:
    engine::Label* createLabel(float scale);

    engine::Sprite* shake_background_ = nullptr;
    engine::Sprite* shake_phone_ = nullptr;
    engine::Sprite* shake_teeth_ = nullptr;
    engine::Label* shake_label_ = nullptr;
    LanguageManager* shake_language_ = nullptr;
};
