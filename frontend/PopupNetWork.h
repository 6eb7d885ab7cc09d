#pragma once

#include <string>

#include "core/scene/Layer.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

class LanguageManager;

// The no-network notice: a localised message over a blinking wifi icon. Any
// tap on it hides it.
class PopupNetWork : public engine::Layer {
public:
    ENGINE_CREATE_FUNC(PopupNetWork)
    bool init() override;
    std::string getClassName() const override { return "PopupNetWork"; }

    void touchForBackGround();

    engine::Sprite* getWifiIcon() const { return wifi_icon_; }
    engine::Label* getMessage() const { return message_; }

protected:
    PopupNetWork() = default;
    ~PopupNetWork() override;

private:
    void build();
    void hideOnTap();

    engine::Sprite* dimmer_ = nullptr;
    engine::Sprite* wifi_icon_ = nullptr;
    LanguageManager* language_manager_ = nullptr;
    engine::Label* message_ = nullptr;
};
