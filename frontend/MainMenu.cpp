/*
 * Builds a stage scene's corner menu once and afterwards moves, fades and swaps what it built. The
 * character, sound and screenshot items start invisible under the menu button, slide to places
 * computed from the vertical bar, and jump back on closing. The sound button opens a second row,
 * whose on/off toggles change the flags in Lib and the stored settings. What the scene must do
 * itself goes through StageSceneDispatch with the menu's parent, so the menu has to be a direct
 * child of the stage scene.
 */
#include "frontend/MainMenu.h"

#include "core/actions/Actions.h"
#include "core/scene/Sprite.h"
#include "frontend/StageSceneDispatch.h"
#include "platform/UserDefault.h"
#include "services/Lib.h"
#include "ui/Button.h"

using namespace engine;

namespace {

const char* const kClick = "sounds/click.mp3";
const char* const kSnapShot = "sounds/snap_shot.mp3";
const char* const kKeyEffects = "ENABLE_SOUND";
const char* const kKeyMusic = "ENABLE_SOUND_BG";

// The sound button lies one level above the toggles, which wait invisibly at its place. Both
// levels stay under base_z_ (20), so the menu and close buttons cover the items parked in the
// corner.
const int kItemZ = 18;
const int kSoundButtonZ = 19;
// Unscaled distances from the corner to the bars' centres: down to the vertical one, right to the
// horizontal one.
const float kBarDrop = 215;
const float kBarShift = 143;

}  // namespace

bool MainMenu::init() {
    if (!Layer::init()) return false;
    build();
    return true;
}

MainMenu::~MainMenu() = default;

// With allStates the one frame serves as normal, pressed and disabled picture; otherwise just the
// normal picture is set.
Button* MainMenu::addFrameButton(const char* frame, bool allStates, const Vec2& position, int z) {
    Button* button = allStates ? Button::create(frame, frame, frame, Widget::TextureResType::PLIST)
                               : Button::create(frame, "", "", Widget::TextureResType::PLIST);
    button->setScale(Lib::scale_of_sprite);
    button->setPosition(position);
    addChild(button, z);
    return button;
}

Sprite* MainMenu::addBar(const char* picture, const Vec2& position) {
    Sprite* bar = Sprite::create(picture);
    bar->setScale(Lib::scale_of_sprite);
    bar->setPosition(position);
    bar->setOpacity(0);
    addChild(bar, kItemZ);
    return bar;
}

void MainMenu::build() {
    const float s = Lib::scale_of_sprite;
    const float windowHeight = Lib::window_object.height;

    // Created at zero first, because the corner position depends on the size of the button's own
    // texture.
    menu_button_ = addFrameButton("menu_button.png", true, Vec2::ZERO, base_z_);
    const Size menuSize = menu_button_->getNormalTextureSize();
    // The 10-unit margin scales with the button, the ad strip's height does not: a 100 x 100
    // button at s = 0.5 in a 640-high window with a 50-high strip gets its centre at (30, 560).
    const Vec2 corner((menuSize.width / 2 + 10) * s, windowHeight - ((menuSize.height / 2 + 10) * s + Lib::ads_height));
    menu_button_->setPosition(corner);
    menu_button_->addClickEventListener([this](Ref*) { showMenu(); });

    vertical_bar_ = addBar("images/bg_menu_y.png", corner + Vec2(0, -kBarDrop * s));

    close_button_ = addFrameButton("close_menu_button.png", true, corner, base_z_);
    close_button_->setVisible(false);
    close_button_->addClickEventListener([this](Ref*) { closeMenu(); });

    choose_char_button_ = addFrameButton("choose_char_button.png", false, corner, kItemZ);
    choose_char_button_->setOpacity(0);
    choose_char_button_->addClickEventListener([this](Ref*) {
        Lib::playSoundOne(kClick);
        showOutGame();
        Lib::set_out_game = "char";
    });

    screenshot_button_ = addFrameButton("screen_shot_button.png", false, corner, kItemZ);
    screenshot_button_->setOpacity(0);
    screenshot_button_->addClickEventListener([this](Ref*) { screenShot(); });

    // Needs the vertical bar and the placed close button, and must precede the horizontal bar,
    // which takes its height from sound_place_.
    computePlaces();
    // Added before the toggles, which share its z order, so that they draw over it.
    horizontal_bar_ = addBar("images/bg_menu_x.png", Vec2(corner.x + kBarShift * s, sound_place_.y));

    sound_button_ = addFrameButton("sound_button.png", false, corner, kSoundButtonZ);
    sound_button_->setOpacity(0);
    sound_button_->addClickEventListener([this](Ref*) { settingSound(); });

    effects_off_button_ = addFrameButton("sound_off_button.png", true, corner, kItemZ);
    effects_off_button_->addClickEventListener([this](Ref*) { soundOn(); });
    effects_on_button_ = addFrameButton("sound_on_button.png", true, corner, kItemZ);
    effects_on_button_->addClickEventListener([this](Ref*) { soundOff(); });
    music_off_button_ = addFrameButton("volume_off_button.png", true, corner, kItemZ);
    music_off_button_->addClickEventListener([this](Ref*) { volumeOn(); });
    music_on_button_ = addFrameButton("volume_on_button.png", true, corner, kItemZ);
    music_on_button_->addClickEventListener([this](Ref*) { volumeOff(); });
    for (Button* toggle : {effects_off_button_, effects_on_button_, music_off_button_, music_on_button_})
        toggle->setOpacity(0);
    // Visibility picks the on or off button of each pair, while opacity hides the whole row; the
    // two are kept apart so that a setting can flip without moving anything.
    effects_on_button_->setVisible(Lib::enable_sound);
    effects_off_button_->setVisible(!Lib::enable_sound);
    music_on_button_->setVisible(Lib::enable_sound_bg);
    music_off_button_->setVisible(!Lib::enable_sound_bg);

    // The music toggles rest on the bar's centre. At s = 1, a 300-wide bar and a 100-wide toggle
    // put the effects centre 100 to the right, so the toggle spans 50 to 150.
    music_place_ = horizontal_bar_->getPosition();
    const float barWidth = horizontal_bar_->getContentSize().width;
    const float toggleWidth = effects_on_button_->getNormalTextureSize().width;
    // The effects toggles end flush with the bar's right end.
    effects_place_ = Vec2(horizontal_bar_->getPositionX() + 0.5f * s * (barWidth - toggleWidth), sound_place_.y);
}

// The vertical bar holds the close button and the three items with three
// equal gaps between them.
void MainMenu::computePlaces() {
    // Four buttons and three gaps fill the bar: 520 high with 100-high buttons gives gaps of 40
    // and a step of 140, so the items sit 140, 280 and 420 below the close button.
    const float s = Lib::scale_of_sprite;
    const float barHeight = vertical_bar_->getContentSize().height * s;
    const float menuHeight = menu_button_->getNormalTextureSize().height * s;
    const float gap = (barHeight - 4 * menuHeight) / 3;
    const float step = gap + close_button_->getNormalTextureSize().height * s;
    const Vec2 top = close_button_->getPosition();
    choose_char_place_ = Vec2(top.x, top.y - step);
    sound_place_ = Vec2(top.x, top.y - 2 * step);
    screenshot_place_ = Vec2(top.x, top.y - 3 * step);
}

// Derived from visibility, so showMenu and closeMenu must keep switching the menu button.
bool MainMenu::isOpen() const { return !menu_button_->isVisible(); }

// Starts from wherever the button is now, dropping a slide still running so that two moves don't
// compete.
void MainMenu::slideTo(Button* button, const Vec2& place) {
    button->stopAllActions();
    button->runAction(EaseElasticOut::create(MoveTo::create(kSlideSeconds, place), kElasticPeriod));
    button->setOpacity(255);
}

void MainMenu::putAt(Button* button, const Vec2& place, bool hide) {
    // A slide still under way would carry the item off again.
    button->stopAllActions();
    button->setPosition(place);
    if (hide) button->setOpacity(0);
}

void MainMenu::fade(Sprite* bar, bool in) {
    bar->stopAllActions();
    if (in) {
        bar->runAction(FadeIn::create(kFadeSeconds));
    } else {
        bar->runAction(FadeOut::create(kFadeSeconds));
    }
}

// Both buttons of each pair wait behind the sound button, so the row seems to slide out of it.
void MainMenu::putTogglesAtSoundPlace() {
    for (Button* toggle : {music_on_button_, music_off_button_, effects_on_button_, effects_off_button_})
        putAt(toggle, sound_place_, true);
}

void MainMenu::showMenu() {
    Lib::playSoundOne(kClick);
    menu_button_->setVisible(false);
    close_button_->setVisible(true);
    fade(vertical_bar_, true);
    slideTo(choose_char_button_, choose_char_place_);
    slideTo(sound_button_, sound_place_);
    slideTo(screenshot_button_, screenshot_place_);
    putTogglesAtSoundPlace();
}

// Also folds an open sound row; clearing the flag makes the next sound click after reopening open
// the row again.
void MainMenu::closeMenu() {
    sound_row_open_ = false;
    Lib::playSoundOne(kClick);
    menu_button_->setVisible(true);
    close_button_->setVisible(false);
    fade(horizontal_bar_, false);
    fade(vertical_bar_, false);
    const Vec2 corner = menu_button_->getPosition();
    for (Button* item : {choose_char_button_, sound_button_, screenshot_button_, music_on_button_,
                         music_off_button_, effects_on_button_, effects_off_button_})
        putAt(item, corner, true);
}

void MainMenu::settingSound() {
    Lib::playSoundOne(kClick);
    if (sound_row_open_) {
        sound_row_open_ = false;
        fade(horizontal_bar_, false);
        putTogglesAtSoundPlace();
        return;
    }
    sound_row_open_ = true;
    fade(horizontal_bar_, true);
    slideTo(music_on_button_, music_place_);
    slideTo(music_off_button_, music_place_);
    slideTo(effects_on_button_, effects_place_);
    slideTo(effects_off_button_, effects_place_);
}

// Stores the choice only; callers set the matching Lib flag themselves, and the two must agree.
void MainMenu::saveSetting(const char* key, bool on) { UserDefault::getInstance()->setBoolForKey(key, on); }

// The flag changes before the scene is called, so its hook already sees music as off.
void MainMenu::volumeOff() {
    Lib::playSoundOne(kClick);
    Lib::enable_sound_bg = false;
    saveSetting(kKeyMusic, false);
    music_off_button_->setVisible(true);
    music_on_button_->setVisible(false);
    StageSceneDispatch::call(getParent(), [](StageSceneHooks& scene) { scene.soundOffBg(); });
}

void MainMenu::volumeOn() {
    Lib::enable_sound_bg = true;
    saveSetting(kKeyMusic, true);
    music_on_button_->setVisible(true);
    music_off_button_->setVisible(false);
    StageSceneDispatch::call(getParent(), [](StageSceneHooks& scene) { scene.soundOnBg(); });
}

// The click is requested while effects are still enabled. Unlike the music switches, this needs no
// call to the scene.
void MainMenu::soundOff() {
    Lib::playSoundOne(kClick);
    Lib::enable_sound = false;
    saveSetting(kKeyEffects, false);
    effects_off_button_->setVisible(true);
    effects_on_button_->setVisible(false);
}

void MainMenu::soundOn() {
    Lib::enable_sound = true;
    saveSetting(kKeyEffects, true);
    effects_on_button_->setVisible(true);
    effects_off_button_->setVisible(false);
}

void MainMenu::showOutGame() {
    StageSceneDispatch::call(getParent(), [](StageSceneHooks& scene) { scene.outGame(); });
}

void MainMenu::screenShot() {
    Lib::playSoundOne(kSnapShot);
    StageSceneDispatch::call(getParent(), [](StageSceneHooks& scene) { scene.screenShot(); });
}
