/*
 * Puts a localised message and a pulsing icon over a shade that covers the scene. build() hands
 * the shade hideOnTap() as its tap handler, and the popup is then merely made invisible, so it can
 * be shown again without being rebuilt. The text and font are read once, in build().
 */
#include "frontend/PopupNetWork.h"

#include "core/actions/Actions.h"
#include "core/scene/Sprite.h"
#include "label/Label.h"
#include "services/LanguageManager.h"
#include "services/Lib.h"
#include "services/PopupShade.h"

using namespace engine;

namespace {

const char* const kWifiIcon = "images/wifi_icon.png";
const int kMessageLineWidth = 640;
const uint8_t kBlinkOpacity = 150;
const float kBlinkHalf = 0.5f;

}  // namespace

bool PopupNetWork::init() {
    if (!Layer::init()) return false;
    build();
    return true;
}

PopupNetWork::~PopupNetWork() = default;

void PopupNetWork::build() {
    const float s = Lib::scale_of_sprite;
    const Size window = Lib::window_object;
    language_manager_ = LanguageManager::getInstance();
    dimmer_ = PopupShade::addTo(this, [this] { hideOnTap(); });

    message_ = Label::createWithBMFont(Lib::string_for_font_language, language_manager_->getStringForKey("NETWORK"),
                                       TextHAlignment::CENTER, kMessageLineWidth);
    message_->setScale(s);
    message_->setPosition(window.width * 0.5f, window.height * 74.58f / 100);
    addChild(message_, 0);

    wifi_icon_ = Sprite::create(kWifiIcon);
    wifi_icon_->setScale(s);
    wifi_icon_->setPosition(window.width / 2, window.height / 2);
    addChild(wifi_icon_, 0);
    // One pulse lasts a second: half a second down to an opacity of 150 out of 255, then half a
    // second back to full, so the icon dims but does not vanish.
    auto* blink = Sequence::create(FadeTo::create(kBlinkHalf, kBlinkOpacity), FadeIn::create(kBlinkHalf));
    wifi_icon_->runAction(RepeatForever::create(blink));
}

void PopupNetWork::touchForBackGround() { PopupShade::claimTouches(dimmer_, this, [this] { hideOnTap(); }); }

void PopupNetWork::hideOnTap() { setVisible(false); }
