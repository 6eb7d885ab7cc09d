/*
 * Lays out an information popup: pictures, pairs of heading and text line, two share buttons and a
 * close button. init() builds the whole popup, placing most parts relative to the panel's centre,
 * and installs the touch handling last. Taps on the company and fanpage lines open the fanpage,
 * and the share buttons pass on the store links. Closing asks a HomeScene parent to close its menu
 * and then hides the popup, which stays in memory.
 */
#include "frontend/PopupInfo.h"

#include "base/Color3B.h"
#include "core/scene/Sprite.h"
#include "frontend/HomeScene.h"
#include "label/Label.h"
#include "services/DesignSize.h"
#include "services/GameSettings.h"
#include "services/Lib.h"
#include "services/MivoManager.h"
#include "services/PopupShade.h"
#include "ui/Button.h"

using namespace engine;

namespace {

const char* const kPanel = "images/bg_info.png";
const char* const kTitleBar = "images/bg_title_info.png";
const char* const kTeeth = "images/teeth_info.png";
const char* const kCloseButton = "images/popupteethsticker/close_popup_button.png";
const char* const kTitle = "images/info_title.png";
const char* const kShareFrame = "share_button.png";
const char* const kClickSound = "sounds/click.mp3";
// Whatever the language: the details are written in English.
const char* const kFont = "fonts/font_en.fnt";

const Color3B kBlue(31, 147, 225);
const Color3B kPink(246, 64, 128);
constexpr double kShareButtonScale = 0.6416;

}  // namespace

PopupInfo::~PopupInfo() = default;

std::string PopupInfo::withoutScheme(const std::string& link) {
    const size_t scheme = link.find("://");
    return scheme == std::string::npos ? link : link.substr(scheme + 3);
}

bool PopupInfo::init() {
    if (!Layer::init()) return false;
    const Size window = Lib::window_object;
    const float s = Lib::scale_of_sprite;
    background_ = PopupShade::lay(this);

    // The panel's centre must be set before the parts below are added, because addLabel and
    // addShareButton read it.
    panel_x_ = window.width / 2;
    panel_y_ = DesignSize::y(628);
    panel_ = addPicture(kPanel, panel_x_, panel_y_);
    title_bar_ = addPicture(kTitleBar, window.width / 2, DesignSize::y(1137));
    teeth_ = addPicture(kTeeth, panel_x_ - 316 * s, panel_y_ + 489 * s);

    close_button_ = Button::create(kCloseButton, kCloseButton, kCloseButton);
    close_button_->setScale(s);
    close_button_->setPosition(Vec2(panel_x_ + 321 * s, panel_y_ + 502 * s));
    close_button_->addTouchEventListener([this](Ref*, Widget::TouchEventType type) {
        if (type == Widget::TouchEventType::ENDED) closePopupInfo();
    });
    addChild(close_button_);
    title_ = addPicture(kTitle, window.width / 2, panel_y_ + 521 * s);

    // The last argument is the height above the panel's centre before scaling, so rows run from
    // 330 down to -300. Headings are blue and the lines under them pink.
    company_title_ = addLabel("Company", false, 330);
    company_line_ = addLabel("Pelmogames.,JSC", true, 241);
    fanpage_title_ = addLabel("Fanpage:", false, 152);
    fanpage_line_ = addLabel(GameSettings::get(GameSettings::kFanpageAddress), true, 58);
    ios_title_ = addLabel("Iphone. Ipad:", false, -29);
    // Only the shown text loses its scheme; linkToIos() shares the link as the settings give it.
    ios_line_ = addLabel(withoutScheme(GameSettings::get(GameSettings::kIosShortLink)), true, -117);
    ios_share_button_ = addShareButton(-122);
    ios_share_button_->addTouchEventListener([this](Ref*, Widget::TouchEventType type) {
        if (type == Widget::TouchEventType::ENDED) linkToIos();
    });
    android_title_ = addLabel("Android:", false, -208);
    android_line_ = addLabel(withoutScheme(GameSettings::get(GameSettings::kAndroidShortLink)), true, -300);
    android_share_button_ = addShareButton(-297);
    android_share_button_->addTouchEventListener([this](Ref*, Widget::TouchEventType type) {
        if (type == Widget::TouchEventType::ENDED) linkToAndroid();
    });

    // These three use background_ and the text lines, so they must run after those have been
    // created.
    touchForBackGround();
    touchForLabelCompany();
    touchForLabelFanpage();
    return true;
}

Sprite* PopupInfo::addPicture(const std::string& file, float x, float y) {
    Sprite* picture = Sprite::create(file);
    picture->setScale(Lib::scale_of_sprite);
    picture->setPosition(x, y);
    addChild(picture);
    return picture;
}

Label* PopupInfo::addLabel(const std::string& text, bool pink, float dy) {
    const float width = Lib::window_object.width;
    Label* label = Label::createWithBMFont(kFont, text, TextHAlignment::CENTER, static_cast<int>(width));
    label->setScale(Lib::scale_of_sprite);
    label->setColor(pink ? kPink : kBlue);
    // With a scale of 0.5 a dy of 330 puts the label 165 above the panel's centre, and a negative
    // dy puts it below.
    label->setPosition(width / 2, panel_y_ + dy * Lib::scale_of_sprite);
    addChild(label);
    return label;
}

Button* PopupInfo::addShareButton(float dy) {
    const float s = Lib::scale_of_sprite;
    // PLIST means the name is a frame of a sprite sheet, not a file, so that sheet has to be
    // loaded before the popup is created. The empty names leave the pressed and disabled pictures
    // unset.
    Button* button = Button::create(kShareFrame, "", "", Widget::TextureResType::PLIST);
    button->setScale(static_cast<float>(kShareButtonScale * s));
    button->setPosition(Vec2(panel_x_ + 234 * s, panel_y_ + dy * s));
    addChild(button);
    return button;
}

void PopupInfo::touchForBackGround() { PopupShade::claimTouches(background_, this); }

// The lines are drawn over the background, so they are asked first.
void PopupInfo::touchForLabelCompany() { PopupShade::claimTouches(company_line_, this, [this] { openFanpage(); }); }

// Opens the same page as a tap on the company line.
void PopupInfo::touchForLabelFanpage() { PopupShade::claimTouches(fanpage_line_, this, [this] { openFanpage(); }); }

void PopupInfo::openFanpage() { MivoManager::getInstance()->openFanpage(); }

// Only the home screen owns this popup; under any other parent the fold is
// dropped and the popup still hides.
void PopupInfo::closePopupInfo() {
    Lib::playSoundOne(kClickSound);
    // The cast gives null for another kind of parent, or for none, and the call is then skipped.
    if (auto* home = dynamic_cast<HomeScene*>(getParent())) home->closeMenu();
    setVisible(false);
}

// The settings are read at the moment of the tap, so the link shared is the current one, even if
// the label was built from an earlier value.
void PopupInfo::linkToIos() { MivoManager::getInstance()->shareSocial(GameSettings::get(GameSettings::kIosShortLink)); }

void PopupInfo::linkToAndroid() {
    MivoManager::getInstance()->shareSocial(GameSettings::get(GameSettings::kAndroidShortLink));
}
