/*
 * Builds a notice with a panel, two lines of text and an OK button over a shade. Pressing OK logs
 * the event, plays a click and hides the layer without removing it, so its owner can show the same
 * object again.
 */
#include "frontend/PopupFailAds.h"

#include "core/scene/Sprite.h"
#include "label/Label.h"
#include "services/Lib.h"
#include "services/MivoManager.h"
#include "services/PopupShade.h"
#include "ui/Button.h"

using namespace engine;

namespace {

const char* const kPanel = "images/bg_fail_ads.png";
const char* const kOkButton = "images/ok_bt.png";
const char* const kEnglishFont = "fonts/font_en.fnt";
const char* const kClick = "sounds/click.mp3";

}  // namespace

bool PopupFailAds::init() {
    if (!Layer::init()) return false;
    build();
    return true;
}

PopupFailAds::~PopupFailAds() = default;

void PopupFailAds::build() {
    const float s = Lib::scale_of_sprite;
    const Size window = Lib::window_object;
    manager_ = MivoManager::getInstance();
    dimmer_ = PopupShade::addTo(this);

    panel_ = Sprite::create(kPanel);
    panel_->setScale(s);
    panel_->setPosition(window.width / 2, window.height / 2);
    addChild(panel_, 0);
    const Vec2 panel = panel_->getPosition();

    // The line width applies before scaling: 250 at 2 * s covers the same 500 * s as the message
    // below, whose letters are half the size.
    title_ = addText("FAIL!", 250, 2 * s, panel.y - 100 * s);
    message_ = addText("No ads to watch", 500, s, panel.y - 222 * s);

    ok_button_ = Button::create(kOkButton, kOkButton, kOkButton);
    ok_button_->setScale(s);
    // Offsets are multiplied by s like the pictures, which keeps the layout in proportion.
    ok_button_->setPosition(Vec2(panel.x, panel.y - 422 * s));
    ok_button_->addClickEventListener([this](Ref*) { closePopupInfo(); });
    addChild(ok_button_, 0);
}

Label* PopupFailAds::addText(const char* text, int maxLineWidth, float scale, float y) {
    Label* label = Label::createWithBMFont(kEnglishFont, text, TextHAlignment::CENTER, maxLineWidth);
    label->setScale(scale);
    label->setPosition(Lib::window_object.width * 0.5f, y);
    addChild(label, 0);
    return label;
}

// Needs dimmer_, so it may be called only after init() has succeeded.
void PopupFailAds::touchForBackGround() { PopupShade::claimTouches(dimmer_, this); }

void PopupFailAds::closePopupInfo() {
    manager_->setLogEvent("PopupFailAds_close_btn_click", "", "");
    Lib::playSoundOne(kClick);
    setVisible(false);
}
