#pragma once

#include <string>

#include "core/scene/Layer.h"

namespace engine {
class Button;
class Label;
class Sprite;
}  // namespace engine

// The publisher's details over the home screen: company, social page and the
// app's store links with their share buttons. Built whole at creation and
// visible; the home screen hides it and shows it from its menu. While it shows
// it swallows every touch.
class PopupInfo : public engine::Layer {
public:
    ENGINE_CREATE_FUNC(PopupInfo)
    bool init() override;
    std::string getClassName() const override { return "PopupInfo"; }

    void touchForBackGround();
    void touchForLabelCompany();
    void touchForLabelFanpage();

    void closePopupInfo();
    void linkToIos();
    void linkToAndroid();

    // The link as the popup shows it: without "scheme://".
    static std::string withoutScheme(const std::string& link);

protected:
    PopupInfo() = default;
    ~PopupInfo() override;

private:
    engine::Sprite* addPicture(const std::string& file, float x, float y);
    engine::Label* addLabel(const std::string& text, bool pink, float dy);
    engine::Button* addShareButton(float dy);
    void openFanpage();

    engine::Sprite* background_ = nullptr;
    engine::Sprite* panel_ = nullptr;
    engine::Sprite* title_bar_ = nullptr;
    engine::Sprite* teeth_ = nullptr;
    engine::Button* close_button_ = nullptr;
    engine::Sprite* title_ = nullptr;
    engine::Label* company_title_ = nullptr;
    engine::Label* company_line_ = nullptr;
    engine::Label* fanpage_title_ = nullptr;
    engine::Label* fanpage_line_ = nullptr;
    engine::Label* ios_title_ = nullptr;
    engine::Label* ios_line_ = nullptr;
    engine::Button* ios_share_button_ = nullptr;
    engine::Label* android_title_ = nullptr;
    engine::Label* android_line_ = nullptr;
    engine::Button* android_share_button_ = nullptr;
    float panel_x_ = 0;
    float panel_y_ = 0;
};
