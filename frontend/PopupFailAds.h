/*
 * Declares a notice layer that builds its parts in init() and keeps pointers to them for later
 * calls.
 */
#pragma once

#include <string>

#include "core/scene/Layer.h"

namespace engine {
class Button;
class Label;
class Sprite;
}  // namespace engine

class MivoManager;

// The no-video notice, in fixed English; only its OK button closes it.
class PopupFailAds : public engine::Layer {
public:
    ENGINE_CREATE_FUNC(PopupFailAds)
    bool init() override;
    std::string getClassName() const override { return "PopupFailAds"; }

    void touchForBackGround();
    // The OK button.
    void closePopupInfo();

    engine::Button* getOkButton() const { return ok_button_; }

protected:
    // Construction is protected, so instances come from the create function, which also runs
    // init().
    PopupFailAds() = default;
    ~PopupFailAds() override;

private:
    void build();
    engine::Label* addText(const char* text, int maxLineWidth, float scale, float y);

    MivoManager* manager_ = nullptr;
    // This and the pointers below stay null until build() has run.
    engine::Sprite* dimmer_ = nullptr;
    engine::Sprite* panel_ = nullptr;
    engine::Label* title_ = nullptr;
    engine::Label* message_ = nullptr;
    engine::Button* ok_button_ = nullptr;
};
