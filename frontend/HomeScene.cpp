/*
 * Builds the home screen and runs its pull-down menu, sound switches, popups and play button. The
 * constructor loads the stored settings into Lib before init builds anything, so the switches can
 * start in the right state. init then fixes the window size and scale that the layout steps read,
 * and shares the scale through Lib. Menu buttons wait transparent on the settings button and slide
 * to places worked out once in addMenu. The play button starts a short delay that ends in a change
 * to the character screen.
 */
#include "frontend/HomeScene.h"

#include <cctype>

#include "core/actions/CallFunc.h"
#include "core/actions/DelayTime.h"
#include "core/actions/EaseElasticOut.h"
#include "core/actions/FadeTo.h"
#include "core/actions/Hide.h"
#include "core/actions/MoveTo.h"
#include "core/actions/RepeatForever.h"
#include "core/actions/RotateTo.h"
#include "core/actions/ScaleTo.h"
#include "core/actions/Sequence.h"
#include "core/events/EventDispatcher.h"
#include "core/events/EventListenerTouchOneByOne.h"
#include "core/scene/Scene.h"
#include "core/scene/Sprite.h"
#include "data/Constants.h"
#include "frontend/MoreGamePanel.h"
#include "frontend/PopupInfo.h"
#include "frontend/PopupLanguage.h"
#include "frontend/PopupMoreGame.h"
#include "image/TextureCache.h"
#include "particles/ParticleSystemQuad.h"
#include "platform/Device.h"
#include "platform/UserDefault.h"
#include "services/AudioManager2.h"
#include "services/DesignSize.h"
#include "services/GameSettings.h"
#include "services/Lib.h"
#include "services/MivoManager.h"
#include "services/SceneRouter.h"
#include "ui/Button.h"

using namespace engine;

namespace {

const char* const kClickSound = "sounds/click.mp3";
const char* const kHomeMusic = "sounds/bg_music_home.mp3";

// These keys name values kept between runs. Renaming one loses the player's stored choice, and
// renaming kCheckExistKey makes the first-run defaults overwrite both sound settings again.
const char* const kCheckExistKey = "CHECKEXIST";
const char* const kEnableSoundKey = "ENABLE_SOUND";
const char* const kEnableSoundBgKey = "ENABLE_SOUND_BG";
const char* const kLanguageKey = "LANGUAGE";

const char* const kBackground = "images/bg_home.png";
const char* const kLogo = "images/logo_game.png";
const char* const kPlayButton = "images/play_button.png";
const char* const kVerticalBar = "images/bg_menu_home_y.png";
const char* const kHorizontalBar = "images/bg_menu_x.png";
const char* const kMoreGameBackdrop = "images/bg_moregame.png";
const char* const kDoubleTooth = "images/double_tooth.png";
const char* const kHaloParticle = "particles/particle_camera.plist";
const char* const kHaloParticleTexture = "particles/particle_camera.png";

const char* const kScreenName = "Home_scene";

constexpr float kMenuMoveSeconds = 0.25f;
constexpr float kMenuElasticPeriod = 0.6f;
constexpr float kMenuFadeSeconds = 0.25f;
// This gap and the bar offset below are design pixels and are multiplied by scale_ where they are
// used.
constexpr float kSettingsTopGap = 40;
constexpr float kHorizontalBarOffset = 143;

// Play button sizes as factors of scale_: it rests at 1.2 and swells to 1.28.
constexpr float kPlayScale = 1.2f;
constexpr float kPlayPulseScale = 1.28f;
constexpr float kPlayPulseSeconds = 0.5f;
constexpr float kHaloTurnSeconds = 1.0f;
constexpr float kHaloParticleScale = 0.7f;

constexpr float kMoreGameBackdropScale = 1.2f;
// The panel's place inside the backdrop, in the backdrop's own unscaled coordinates; the
// backdrop's scale applies on top.
constexpr float kMoreGamePanelX = 226;
constexpr float kMoreGamePanelY = 125;

constexpr float kPlayWaitSeconds = 0.3f;
constexpr float kChooseCharFadeSeconds = 1.0f;

Button* frameButton(const std::string& frame, bool allStates) {
    const std::string other = allStates ? frame : "";
    return Button::create(frame, other, other, Widget::TextureResType::PLIST);
}

// One button of the pull-down: the member that keeps it, its sprite-sheet
// frame (also its pressed and disabled look when allStates), how far below
// the menu's z it sits, whether it clicks before its action, and the action.
struct MenuButtonRow {
    // Pointers to members let a single loop fill nine different fields and bind nine different
    // methods.
    Button* HomeScene::*button;
    const char* frame;
    bool allStates;
    int belowMenu;
    bool clicks;
    void (HomeScene::*action)();
};

// Runs the action when the touch ends on the button, not when it begins. The listener keeps its
// own copy of the action, so callers may pass a temporary lambda.
void onTouchEnded(Button* button, std::function<void()> action) {
    button->addTouchEventListener([action](Ref*, Widget::TouchEventType type) {
        if (type == Widget::TouchEventType::ENDED) action();
    });
}

}  // namespace

Scene* HomeScene::createScene() {
    Scene* scene = Scene::create();
    scene->addChild(HomeScene::create());
    return scene;
}

HomeScene::HomeScene() {
    // Blocks a second play tap once goToChooseChar sets it. Nothing here clears it again except
    // building a new home screen.
    first_guard = false;
    second_guard = false;
    is_initialised = false;
    spare_count = 0;
    Lib::clearCacheFirst();
    Device::setKeepScreenOn(true);
    AudioManager2::getInstance()->stopBackgroundMusic();
    Lib::id_scene = SceneId::Home;
    Lib::check_done_game = false;
    Lib::is_achivement = false;
    Lib::is_done_achivement = false;
    Lib::string_check_name_tool.clear();
    Lib::is_playing_game = false;
    // Must come before the music test on the next line and before init, since both use the sound
    // flags it loads into Lib.
    settleSettings();
    if (Lib::enable_sound_bg) startHomeMusic();
}

// Turns the device's language code into one the game uses. "ZH" is lowered to "zh" and, if the
// list lacks it, becomes "cn"; a code that is neither listed nor an alias becomes "en".
std::string HomeScene::languageForDevice(const std::string& deviceCode) {
    std::string code = deviceCode;
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // a plain char can hold.
    for (char& c : code) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Listed codes win before the aliases are tried, so adding "ja" to the list, for example,
    // would stop it from turning into "jp".
    if (Lib::checkStringInArray(LIST_LANGUAGE_CODE, code)) return code;
    // The aliases have two letters, so a longer code that isn't listed, or an empty one, goes
    // straight to English.
    if (code.size() != 2) return "en";
    if (code == "zh" || code == "tw") return "cn";
    if (code == "ja") return "jp";
    // "in" is the older code for Indonesian, which some systems still report.
    if (code == "in") return "id";
    return "en";
}

// Loads the stored settings into Lib and fills the gaps first. The order matters: defaults are
// written before the flags are read, and the font is chosen after the language is known.
void HomeScene::settleSettings() {
    UserDefault* store = UserDefault::getInstance();
    if (!store->getBoolForKey(kCheckExistKey, false)) writeFirstRunDefaults();
    // Tested apart from the first-run mark, so a store that has the mark but no language still
    // gets one; a language already chosen is kept.
    if (store->getStringForKey(kLanguageKey, "").empty())
        store->setStringForKey(kLanguageKey, languageForDevice(Device::getLanguageCode()));
    // The false defaults apply only if a key is missing, since the first run has stored true for
    // both sounds.
    Lib::enable_sound = store->getBoolForKey(kEnableSoundKey, false);
    Lib::enable_sound_bg = store->getBoolForKey(kEnableSoundBgKey, false);
    Lib::string_language = store->getStringForKey(kLanguageKey, "");
    Lib::string_for_font_language = Lib::setFontForLanguage(Lib::string_language);
}

// Turns both sounds on and sets the mark that keeps this from running again. The language is left
// to settleSettings.
void HomeScene::writeFirstRunDefaults() {
    UserDefault* store = UserDefault::getInstance();
    store->setBoolForKey(kCheckExistKey, true);
    store->setBoolForKey(kEnableSoundKey, true);
    store->setBoolForKey(kEnableSoundBgKey, true);
}

void HomeScene::startHomeMusic() {
    AudioManager2::getInstance()->playBackgroundMusic(kHomeMusic, true, 1.0f);
    // Remembers that the track has been started, so turnMusicOn knows whether there is something
    // to resume.
    home_music_started_ = true;
}

// The layout steps build on one another: the halo copies the play button's place, the double tooth
// stands on the backdrop, and the popups must exist before the touch gate asks about them.
bool HomeScene::init() {
    if (!AdsScene::init()) return false;
    // Tells the character screen to begin a fresh stage plan when it opens next.
    Lib::check_clear_vector_stage_game = true;
    window_ = Lib::window_object;
    // Set before the layout steps, since they multiply by scale_. The copy in Lib is what
    // ChooseChar::s() returns.
    scale_ = DesignSize::scaleForWindow(window_);
    Lib::scale_of_sprite = scale_;
    addBackground();
    addLogo();
    addMenu();
    addPlayButton();
    addPlayHalo();
    initAdsScene();
    MivoManager* manager = MivoManager::getInstance();
    manager->getPubId();
    manager->getGameInfo();
    manager->setCurrentScreen(kScreenName, kScreenName);
    MoreGamePanel* panel = MoreGamePanel::create();
    panel->setAnchorPoint(Vec2(0, 0));
    panel->setPosition(kMoreGamePanelX, kMoreGamePanelY);
    addPopups();
    // The panel's arrow and close dot are drawn over the popups; they must
    // not take a touch that the popup's shade stands over.
    panel->setTouchGate([this] { return !isPopupShown(); });
    // Only here does the panel get a parent; it becomes a child of the backdrop.
    addMoreGameBackdrop(panel);
    addDoubleTooth();
    listenForTouches();
    return true;
}

// --- building ---

void HomeScene::addBackground() {
    background_ = Sprite::create(kBackground);
    const Size picture = background_->getContentSize();
    // Width and height are scaled separately so the picture fills the window whatever its shape. A
    // picture without a size keeps its default scale, which avoids dividing by zero.
    if (picture.width > 0 && picture.height > 0)
        background_->setScale(window_.width / picture.width, window_.height / picture.height);
    background_->setPosition(window_.width / 2, window_.height / 2);
    addChild(background_);
}

void HomeScene::addLogo() {
    logo_ = Sprite::create(kLogo);
    logo_->setScale(scale_);
    logo_->setPosition(DesignSize::x(480), DesignSize::y(1172));
    addChild(logo_);
}

Button* HomeScene::addMenuButton(const std::string& frame, bool allStates, int zOrder) {
    Button* button = frameButton(frame, allStates);
    button->setScale(scale_);
    addChild(button, zOrder);
    return button;
}

// Works out the menu's places from the settings button and the two bars, then folds everything
// onto the settings button. The close, sound and other buttons are created partway through,
// because the effects switch's place depends on its own width.
void HomeScene::addMenu() {
    settings_button_ = addMenuButton("setting_button.png", true, menu_z_order_);
    const float buttonHeight = settings_button_->getContentSize().height;
    // The centre lies half a button plus 40 design pixels below the top, scaled, and then lower by
    // margin_top, which is not scaled.
    settings_position_ = Vec2(DesignSize::x(82),
                              window_.height - (buttonHeight / 2 + kSettingsTopGap) * scale_ - Lib::margin_top);
    settings_button_->setPosition(settings_position_);
    onTouchEnded(settings_button_, [this] {
        Lib::playSoundOne(kClickSound);
        openMenu();
    });

    vertical_bar_ = Sprite::create(kVerticalBar);
    // The vertical bar holds five buttons with four equal gaps. With a bar 900 high, buttons 100
    // high and scale 1, the gap is (900 - 500) / 4 = 100 and the step 200.
    const float gap = scale_ * (vertical_bar_->getContentSize().height - 5 * buttonHeight) / 4;
    const float step = gap + buttonHeight * scale_;
    // Slot k counts downward from the settings button, which is slot 0. Subtracting is right
    // because y grows upward.
    auto stepPoint = [this, step](int k) { return Vec2(settings_position_.x, settings_position_.y - k * step); };
    vertical_bar_->setScale(scale_);
    // Slot 2 is the middle of the five, so a bar centred there ends level with the outer edges of
    // the first and last buttons.
    vertical_bar_->setPosition(stepPoint(2));
    vertical_bar_->setOpacity(0);
    addChild(vertical_bar_, menu_z_order_ - 2);

    horizontal_bar_ = Sprite::create(kHorizontalBar);
    horizontal_bar_->setScale(scale_);
    // One step down, so the horizontal bar lies level with the sound button in slot 1.
    horizontal_bar_->setPosition(settings_position_.x + kHorizontalBarOffset * scale_, settings_position_.y - step);
    horizontal_bar_->setOpacity(0);
    addChild(horizontal_bar_, menu_z_order_ - 2);

    sound_position_ = stepPoint(1);
    language_position_ = stepPoint(2);
    share_position_ = stepPoint(3);
    info_position_ = stepPoint(4);
    addMenuButtons();
    // The music switch lies at the centre of the horizontal bar and the effects switch flush with
    // its right end. For a bar 300 wide, a switch 100 wide and scale 1, the effects switch is 100
    // to the right of the centre.
    music_position_ = horizontal_bar_->getPosition();
    const float barWidth = horizontal_bar_->getContentSize().width;
    effects_position_ = Vec2(
        horizontal_bar_->getPositionX() + scale_ * (barWidth - effects_on_button_->getContentSize().width) / 2,
        sound_position_.y);
    placeMenuItems();
}

void HomeScene::addMenuButtons() {
    // In the order they are added: of two buttons at one z, the later is drawn
    // over the earlier and asked first. The close button clicks before the
    // fold clicks again.
    static const MenuButtonRow kMenuButtons[] = {
        {&HomeScene::close_menu_button_, "close_menu_button.png", true, 0, true, &HomeScene::closeMenu},
        {&HomeScene::sound_button_, "sound_button.png", false, 1, true, &HomeScene::toggleSoundMenu},
        {&HomeScene::language_button_, "language_button.png", false, 1, true, &HomeScene::showLanguagePopup},
        {&HomeScene::share_button_, "share_button.png", false, 1, true, &HomeScene::shareApp},
        {&HomeScene::info_button_, "info_button.png", false, 1, true, &HomeScene::showInfoPopup},
        {&HomeScene::music_on_button_, "volume_on_button.png", true, 2, true, &HomeScene::turnMusicOff},
        {&HomeScene::music_off_button_, "volume_off_button.png", true, 2, true, &HomeScene::turnMusicOn},
        {&HomeScene::effects_on_button_, "sound_on_button.png", true, 2, true, &HomeScene::turnEffectsOff},
        // Turns effects on silently: no click before it.
        {&HomeScene::effects_off_button_, "sound_off_button.png", true, 2, false, &HomeScene::turnEffectsOn},
    };
    for (const MenuButtonRow& row : kMenuButtons) {
        // The four switches get the same z as the two bars but are added after them, so they are
        // drawn on top of the bars.
        Button* button = addMenuButton(row.frame, row.allStates, menu_z_order_ - row.belowMenu);
        // Stores the new button in the member the row names. placeMenuItems and the toggles use
        // those members, so each row must be built before they run.
        this->*row.button = button;
        const bool clicks = row.clicks;
        void (HomeScene::*action)() = row.action;
        onTouchEnded(button, [this, clicks, action] {
            if (clicks) Lib::playSoundOne(kClickSound);
            (this->*action)();
        });
    }
}

void HomeScene::placeMenuItems() {
    // The close button shares the settings button's place, and just one of the two is visible at a
    // time. It isn't in menuButtons, so folding doesn't make it transparent.
    close_menu_button_->setPosition(settings_position_);
    close_menu_button_->setVisible(false);
    for (Button* button : menuButtons()) putAt(button, settings_position_, 0);
    // Visibility tells which switch of a pair matches the setting, while opacity tells whether the
    // menu is open. Keeping the two apart lets both switches of a pair move and fade together
    // without showing the wrong one.
    music_on_button_->setVisible(Lib::enable_sound_bg);
    music_off_button_->setVisible(!Lib::enable_sound_bg);
    effects_on_button_->setVisible(Lib::enable_sound);
    effects_off_button_->setVisible(!Lib::enable_sound);
}

void HomeScene::addPlayButton() {
    play_button_ = Button::create(kPlayButton, kPlayButton, kPlayButton);
    play_button_->setScale(scale_ * kPlayScale);
    play_button_->setPosition(window_.width / 2, DesignSize::y(800));
    addChild(play_button_, menu_z_order_);
    // Swells and shrinks once a second. The loop starts and ends at the resting scale set above,
    // so it repeats without a jump.
    play_button_->runAction(RepeatForever::create(Sequence::create(
        ScaleTo::create(kPlayPulseSeconds, scale_ * kPlayPulseScale), ScaleTo::create(kPlayPulseSeconds, scale_ * kPlayScale))));
    onTouchEnded(play_button_, [this] { goToChooseChar(); });
}

// The halo is a fully transparent copy of the play button that serves as a turning carrier. The
// particle sits at its top middle, so as the carrier turns, once in 2 s, the particle circles the
// button.
void HomeScene::addPlayHalo() {
    play_halo_ = Sprite::create(kPlayButton);
    play_halo_->setOpacity(0);
    play_halo_->setScale(play_button_->getScale());
    play_halo_->setPosition(play_button_->getPosition());
    addChild(play_halo_, menu_z_order_);

    ParticleSystemQuad* particle = ParticleSystemQuad::create(kHaloParticle);
    particle->setTexture(TextureCache::getInstance()->addImage(kHaloParticleTexture));
    particle->setStartSpin(0);
    particle->setEndSpin(0);
    particle->setScale(kHaloParticleScale);
    const Size halo = play_halo_->getContentSize();
    particle->setPosition(halo.width / 2, halo.height);
    play_halo_->addChild(particle);
    play_halo_->runAction(RepeatForever::create(
        Sequence::create(RotateTo::create(kHaloTurnSeconds, 180), RotateTo::create(kHaloTurnSeconds, 360))));
}

// The popups are created hidden. Two already stand at the top z, so showing them takes only
// visibility; the language popup waits at the opposite z and has to be raised as well.
void HomeScene::addPopups() {
    popup_more_game_ = PopupMoreGame::create();
    popup_more_game_->setVisible(false);
    addChild(popup_more_game_, popup_z_order_);
    popup_info_ = PopupInfo::create();
    popup_info_->setVisible(false);
    addChild(popup_info_, popup_z_order_);
    popup_language_ = PopupLanguage::create();
    popup_language_->runAction(Hide::create());
    addChild(popup_language_, -popup_z_order_);
}

void HomeScene::addMoreGameBackdrop(MoreGamePanel* panel) {
    more_game_backdrop_ = Sprite::create(kMoreGameBackdrop);
    more_game_backdrop_->setScale(scale_ * kMoreGameBackdropScale);
    // With a picture 400 high at scale 1 the centre is at 250. Drawn at 1.2 times its size it
    // reaches 240 down from there, which leaves 10 units below it.
    more_game_backdrop_->setPosition(window_.width / 2,
                                     (more_game_backdrop_->getContentSize().height + 100) * scale_ / 2);
    more_game_backdrop_->addChild(panel);
    addChild(more_game_backdrop_);
}

// Stacks the tooth above the backdrop from the backdrop's position and height, so
// addMoreGameBackdrop has to run first.
void HomeScene::addDoubleTooth() {
    double_tooth_ = Sprite::create(kDoubleTooth);
    double_tooth_->setScale(scale_);
    const float backdropHalf = more_game_backdrop_->getContentSize().height / 2;
    const float toothHalf = double_tooth_->getContentSize().height / 2;
    double_tooth_->setPosition(window_.width / 2,
                               more_game_backdrop_->getPositionY() + (backdropHalf + toothHalf + 50) * scale_);
    addChild(double_tooth_);
}

// Whatever no button takes folds the menu.
void HomeScene::listenForTouches() {
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](Touch*, Event*) {
        // Folding happens when the touch begins. It runs with the menu already folded too, so a
        // tap on an empty place plays the click regardless.
        closeMenu();
        return true;
    };
    listener->onTouchMoved = [](Touch*, Event*) {};
    listener->onTouchEnded = [](Touch*, Event*) {};
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

// --- the pull-down menu ---

std::vector<Button*> HomeScene::switchButtons() const {
    return {music_on_button_, music_off_button_, effects_on_button_, effects_off_button_};
}

// Everything that folds onto the settings button, switches included. The settings and close
// buttons are left out because they swap by visibility and stay in place.
std::vector<Button*> HomeScene::menuButtons() const {
    return {language_button_, sound_button_, music_on_button_, music_off_button_,
            effects_on_button_, effects_off_button_, share_button_, info_button_};
}

// A new move replaces one still running, so a quick fold is not undone by
// the end of an opening move.
void HomeScene::moveElastic(Node* node, const Vec2& target) {
    node->stopAllActions();
    node->runAction(EaseElasticOut::create(MoveTo::create(kMenuMoveSeconds, target), kMenuElasticPeriod));
}

void HomeScene::putAt(Node* node, const Vec2& position, uint8_t opacity) {
    // A move still running would carry the node away from the position set on the next line.
    node->stopAllActions();
    node->setPosition(position);
    node->setOpacity(opacity);
}

void HomeScene::fadeTo(Node* node, uint8_t opacity) {
    // Replaces a fade still running, so the latest call decides the final opacity when the menu is
    // opened and closed quickly.
    node->stopAllActions();
    node->runAction(FadeTo::create(kMenuFadeSeconds, opacity));
}

// Slides the four main buttons out from the settings button, where closeMenu or placeMenuItems
// left them. They turn opaque at once and only the bar fades in.
void HomeScene::openMenu() {
    settings_button_->setVisible(false);
    close_menu_button_->setVisible(true);
    fadeTo(vertical_bar_, 255);
    const std::pair<Button*, Vec2> items[] = {{language_button_, language_position_},
                                              {sound_button_, sound_position_},
                                              {share_button_, share_position_},
                                              {info_button_, info_position_}};
    for (const auto& item : items) {
        moveElastic(item.first, item.second);
        item.first->setOpacity(255);
    }
    // The switches jump, still transparent, to the sound button, so that openSoundMenu can slide
    // them out from there.
    for (Button* button : switchButtons()) putAt(button, sound_position_, 0);
}

void HomeScene::toggleSoundMenu() {
    if (sound_menu_open_) closeSoundMenu();
    else openSoundMenu();
}

void HomeScene::openSoundMenu() {
    sound_menu_open_ = true;
    fadeTo(horizontal_bar_, 255);
    // Both switches of a pair go to the same place, so turning a setting on or off swaps the
    // picture without anything having to move.
    moveElastic(music_on_button_, music_position_);
    moveElastic(music_off_button_, music_position_);
    moveElastic(effects_on_button_, effects_position_);
    moveElastic(effects_off_button_, effects_position_);
    for (Button* button : switchButtons()) button->setOpacity(255);
}

void HomeScene::closeSoundMenu() {
    sound_menu_open_ = false;
    fadeTo(horizontal_bar_, 0);
    // Back to the sound button and not to the settings button, because the main menu stays open.
    for (Button* button : switchButtons()) putAt(button, sound_position_, 0);
}

void HomeScene::closeMenu() {
    Lib::playSoundOne(kClickSound);
    // Reset here as well, so that after the menu is opened again the first tap on the sound button
    // opens the switches instead of closing them.
    sound_menu_open_ = false;
    settings_button_->setVisible(true);
    close_menu_button_->setVisible(false);
    fadeTo(vertical_bar_, 0);
    fadeTo(horizontal_bar_, 0);
    // Takes the switches along with the main buttons, so the fold is complete whether or not the
    // sound menu was open.
    for (Button* button : menuButtons()) putAt(button, settings_position_, 0);
}

// --- switches and popups ---

void HomeScene::turnMusicOff() {
    // The flag in Lib serves the current run and the stored value the next one, so both are
    // changed together. The other three toggles do the same.
    Lib::enable_sound_bg = false;
    UserDefault::getInstance()->setBoolForKey(kEnableSoundBgKey, false);
    music_off_button_->setVisible(true);
    music_on_button_->setVisible(false);
    // Paused, not stopped, so turnMusicOn can continue from the same point.
    AudioManager2::getInstance()->pauseBackgroundMusic();
}

void HomeScene::turnMusicOn() {
    Lib::enable_sound_bg = true;
    UserDefault::getInstance()->setBoolForKey(kEnableSoundBgKey, true);
    music_on_button_->setVisible(true);
    music_off_button_->setVisible(false);
    // If the screen opened with music off, no track has been started and there is nothing to
    // resume, so the first switch-on starts it.
    if (home_music_started_) AudioManager2::getInstance()->resumeBackgroundMusic();
    else startHomeMusic();
}

// The button table asks for the click before this runs, while enable_sound is still true.
void HomeScene::turnEffectsOff() {
    Lib::enable_sound = false;
    UserDefault::getInstance()->setBoolForKey(kEnableSoundKey, false);
    effects_off_button_->setVisible(true);
    effects_on_button_->setVisible(false);
}

void HomeScene::turnEffectsOn() {
    Lib::enable_sound = true;
    UserDefault::getInstance()->setBoolForKey(kEnableSoundKey, true);
    effects_on_button_->setVisible(true);
    effects_off_button_->setVisible(false);
}

void HomeScene::showLanguagePopup() {
    popup_language_->setVisible(true);
    // Lifts the popup from the negative z it was added with; without this it would lie behind the
    // rest of the screen.
    popup_language_->setLocalZOrder(popup_z_order_);
}

void HomeScene::shareApp() { MivoManager::getInstance()->shareSocial(GameSettings::get(GameSettings::kAndroidShortLink)); }

void HomeScene::showInfoPopup() { popup_info_->setVisible(true); }

// Serves as the panel's touch gate. A popup that hasn't been created counts as not shown.
bool HomeScene::isPopupShown() const {
    for (const Node* popup : {static_cast<const Node*>(popup_info_), static_cast<const Node*>(popup_language_),
                              static_cast<const Node*>(popup_more_game_)})
        if (popup && popup->isVisible()) return true;
    return false;
}

void HomeScene::closePopupMoreGame() {
    Lib::playSoundOne(kClickSound);
    popup_more_game_->setVisible(false);
}

// --- play ---

void HomeScene::goToChooseChar() {
    // One tap is enough for this screen: further taps during the 0.3 s wait or the transition are
    // dropped, so the scene is replaced once.
    if (first_guard) return;
    first_guard = true;
    Lib::playSoundOne(kClickSound);
    // The wait runs as an action on this layer, and startChooseChar makes the change when it ends.
    runAction(Sequence::create(DelayTime::create(kPlayWaitSeconds), CallFunc::create([this] { startChooseChar(); })));
}

void HomeScene::startChooseChar() {
    SceneRouter::replace(SceneId::ChooseChar, SceneTransition::tileFade(kChooseCharFadeSeconds));
}
