/*
 * Lays out the unlock offer and turns its two buttons into calls on the treatment scene. Panel,
 * buttons, icons and labels are siblings under the popup, placed by offsets from the panel's
 * centre. Both actions go through the same steps: click sound, readiness flag, checked parent,
 * then the rest period before the scene or the ads manager is called. buttons_ready_ is the one
 * piece of state they share, so using either button blocks both until the timer sets it again.
 */
#include "treatment/PopupUnlock.h"

#include "base/Log.h"
#include "core/actions/Actions.h"
#include "core/scene/Sprite.h"
#include "label/Label.h"
#include "services/DesignSize.h"
#include "services/LanguageManager.h"
#include "services/Lib.h"
#include "services/MivoManager.h"
#include "services/PopupShade.h"
#include "treatment/TreatmentTeeth.h"
#include "ui/Button.h"

using namespace engine;

namespace {

const char* const kClick = "sounds/click.mp3";
const char* const kBluePicture = "images/button_blue.png";
const Color3B kLabelColour(246, 64, 128);

}  // namespace

bool PopupUnlock::init() {
    if (!Layer::init()) return false;
    build();
    return true;
}

PopupUnlock::~PopupUnlock() = default;

void PopupUnlock::build() {
    const float s = Lib::scale_of_sprite;
    const Size window = Lib::window_object;
    language_ = LanguageManager::getInstance();
    // Added first, beneath the rest; restButtons() also runs its timer on this node.
    dim_bg_ = PopupShade::addTo(this);

    panel_ = Sprite::create("images/bg_outgame.png");
    panel_->setScale(s);
    panel_->setPosition(window.width * 0.5f, DesignSize::y(688));
    addChild(panel_);
    const Vec2 panel = panel_->getPosition();

    const char* const closePicture = "images/popupteethsticker/close_popup_button.png";
    close_button_ = Button::create(closePicture, closePicture, closePicture);
    close_button_->setScale(s);
    // Offsets are in design units and scaled here: at a scale of 0.5 the button sits 160.5 right
    // of and 122.5 above the panel's centre.
    close_button_->setPosition(panel + Vec2(321 * s, 245 * s));
    close_button_->addTouchEventListener([this](Ref*, Widget::TouchEventType type) {
        // Acts on release, so pressing and dragging away does not count.
        if (type == Widget::TouchEventType::ENDED) closePopup();
    });
    addChild(close_button_);

    play_button_ = addButton(kBluePicture, Vec2(window.width * 0.5f, panel.y + 92 * s));
    play_button_->addTouchEventListener([this](Ref*, Widget::TouchEventType type) {
        if (type == Widget::TouchEventType::ENDED) playMiniGame();
    });
    play_icon_ = Sprite::createWithSpriteFrameName("icon_play_mini_games.png");
    play_icon_->setScale(s);
    play_icon_->setPosition(panel + Vec2(209 * s, 100 * s));
    addChild(play_icon_);

    watch_button_ = addButton(kBluePicture, Vec2(window.width * 0.5f, panel.y - 84 * s));
    watch_button_->addTouchEventListener([this](Ref*, Widget::TouchEventType type) {
        if (type == Widget::TouchEventType::ENDED) watchVideo();
    });
    video_icon_ = Sprite::create("images/icon_video.png");
    video_icon_->setScale(s);
    video_icon_->setPosition(panel + Vec2(198 * s, -75 * s));
    addChild(video_icon_);

    buildLabels();
}

Button* PopupUnlock::addButton(const std::string& picture, const Vec2& position) {
    Button* button = Button::create(picture, picture, picture);
    button->setScale(Lib::scale_of_sprite);
    button->setPosition(position);
    addChild(button);
    return button;
}

void PopupUnlock::buildLabels() {
    play_label_ = addLabel("PLAYMINIGAME", play_button_);
    watch_label_ = addLabel("WATCHVIDEO", watch_button_);
}

// The label is a sibling of the button, not its child, so it needs the scale and position itself
// and has to be removed separately. The button must already be placed.
Label* PopupUnlock::addLabel(const std::string& key, const Button* button) {
    Label* label = Label::createWithBMFont(Lib::string_for_font_language, language_->getStringForKey(key),
                                           TextHAlignment::CENTER, kLabelWidth);
    label->setScale(Lib::scale_of_sprite);
    label->setColor(kLabelColour);
    label->setPosition(button->getPosition());
    addChild(label);
    return label;
}

void PopupUnlock::setNewStringForLabel() {
    // The old labels are taken off first; buildLabels() merely overwrites the pointers and would
    // leave the old text on screen.
    if (play_label_) play_label_->removeFromParent();
    if (watch_label_) watch_label_->removeFromParent();
    buildLabels();
}

// Null when the popup has no parent or one of another type; callers must check before use.
TreatmentTeeth* PopupUnlock::scene() const {
    auto* scene = dynamic_cast<TreatmentTeeth*>(getParent());
    if (!scene) log("PopupUnlock: the parent is not the treatment scene, call dropped");
    return scene;
}

void PopupUnlock::closePopup() {
    Lib::playSoundOne(kClick);
    setVisible(false);
}

void PopupUnlock::restButtons() {
    // Cleared at once, while the timer that sets it again runs on its own.
    buttons_ready_ = false;
    dim_bg_->runAction(
        Sequence::create(DelayTime::create(kButtonRest), CallFunc::create([this] { enableActionForButton(); })));
}

void PopupUnlock::playMiniGame() {
    Lib::playSoundOne(kClick);
    if (!buttons_ready_) return;
    TreatmentTeeth* owner = scene();
    if (!owner) return;
    // The rest begins before the scene is called, so a second tap during that call is already
    // refused.
    restButtons();
    owner->playMiniGame();
}

void PopupUnlock::watchVideo() {
    Lib::playSoundOne(kClick);
    if (!buttons_ready_) return;
    TreatmentTeeth* owner = scene();
    if (!owner) return;
    MivoManager* manager = MivoManager::getInstance();
    // Without a connection the buttons are not put to rest, so the player can try again straight
    // away.
    if (!manager->isConnectedInternet()) {
        owner->showPopupNetWork();
        return;
    }
    restButtons();
    // A refused video still costs the rest period, which has begun by now.
    if (!manager->showAdsToUnlockTool()) owner->showPopupFailAds();
}

void PopupUnlock::enableActionForButton() { buttons_ready_ = true; }
