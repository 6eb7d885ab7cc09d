/*
 * Builds the menu from which a mini-game is started and leads back out of it. The constructor sets
 * the shared Lib state from the scene the menu was opened from; init() then lays out the
 * background, clouds, title and buttons, starts the music and turns on the frame updates that move
 * the clouds. A click passes through takeButtons(), which lets a single scene change through, and
 * then goes to SceneRouter. Games are numbered from 1, and that number links the picture, the
 * button and the scene.
 */
#include "minigames/MenuMiniGame.h"

#include <new>

#include "base/Create.h"
#include "core/scene/Scene.h"
#include "core/scene/Sprite.h"
#include "label/BMFontConfiguration.h"
#include "label/Label.h"
#include "platform/Device.h"
#include "services/AudioManager2.h"
#include "services/DesignSize.h"
#include "services/LanguageManager.h"
#include "services/Lib.h"
#include "services/MivoManager.h"
#include "services/SceneRouter.h"
#include "services/WindowBackground.h"
#include "ui/Button.h"

using namespace engine;

namespace {

const char* const kBackground = "images/bg_menu_mini_game.jpg";
const char* const kCloud = "images/cloud_white.png";
const char* const kBackButton = "back_button.png";
const char* const kMusic = "sounds/bg_music_menu_mini_game.mp3";
const char* const kClick = "sounds/click.mp3";
// Ordered by game number, with game 1 at index 0. A new game needs its picture in the matching
// place, or a button would show one game and open another.
const char* const kButtonPictures[] = {
    "images/catch_virus_game.png", "images/memory_game.png",      "images/flapy_game.png",
    "images/build_house_game.png", "images/hit_virus_game.png",   "images/crocodile_game.png",
    "images/bridge_virus_game.png", "images/pingpong_virus_game.png"};
const Color3B kTitleColour(4, 78, 208);
const int kContentZ = 10;
const int kTitleLineWidth = 700;
const float kMusicVolume = 0.8f;
const float kGameTransitionSeconds = 0.5f;
const float kCharTransitionSeconds = 1.0f;
const float kFramesPerSecond = 60;
// Design rows below the title: the first 184, then 235 apart.
const float kFirstRowDrop = 184;
const float kRowSpacing = 235;

// Guards the array lookups below, which subtract 1 from the number: 0 would otherwise wrap to a
// huge index.
bool isGame(int indexGame) { return indexGame >= 1 && indexGame <= MenuMiniGame::kGameCount; }

}  // namespace

Scene* MenuMiniGame::createScene() {
    Scene* scene = Scene::create();
    if (MenuMiniGame* layer = MenuMiniGame::create()) scene->addChild(layer);
    return scene;
}

MenuMiniGame* MenuMiniGame::create() {
    return finishCreate(new (std::nothrow) MenuMiniGame(), [&](MenuMiniGame* layer) { return layer->init(); });
}

MenuMiniGame::MenuMiniGame() {
    Device::setKeepScreenOn(true);
    Lib::clearCacheFirst();
    BMFontConfiguration::purgeCache();
    Lib::check_clear_vector_stage_game = false;
    Lib::set_out_game = "game";
    // Lib::id_scene tells where the player came from. Coming from any other scene leaves
    // is_playing_game as it was.
    if (Lib::id_scene == SceneId::TreatmentTeeth) {
        Lib::is_playing_game = false;
    } else if (Lib::id_scene == SceneId::ChooseChar) {
        AudioManager2::getInstance()->stopBackgroundMusic();
        Lib::is_playing_game = true;
    }
    // Zero means no game chosen; goToGame() writes the real number.
    Lib::index_game = 0;
}

MenuMiniGame::~MenuMiniGame() = default;

// The language manager must be set before addTitle(), and the title must exist before
// addGameButtons(), which measures its rows down from it.
bool MenuMiniGame::init() {
    if (!AdsScene::init()) return false;
    language_manager_ = LanguageManager::getInstance();
    addBackground();
    addClouds();
    addBackButton();
    addTitle();
    addGameButtons();
    initAdsScene();
    game_manager->setCurrentScreen("MenuMiniGameScene", "MenuMiniGameScene");
    if (Lib::enable_sound_bg) AudioManager2::getInstance()->playBackgroundMusic(kMusic, true, kMusicVolume);
    scheduleUpdate();
    return true;
}

std::string MenuMiniGame::buttonPictureForGame(int indexGame) {
    return isGame(indexGame) ? kButtonPictures[indexGame - 1] : "";
}

SceneId MenuMiniGame::sceneOfGame(int indexGame) {
    switch (indexGame) {
        case kClawGame: return SceneId::CatchVirut;
        case kMemoryGame: return SceneId::MemoryScene;
        case kFlappyGame: return SceneId::FlaplyVirut;
        case kTowerGame: return SceneId::XayThap;
        case kHitVirusGame: return SceneId::HitVirus;
        case kCrocodileGame: return SceneId::Crocodile;
        case kBridgeGame: return SceneId::BridgeVirus;
        // Takes the ping-pong game and any unknown number alike. goToGame() checks the number
        // first, so an unknown one does not get here from a click.
        default: return SceneId::PingPongVirus;
    }
}

Button* MenuMiniGame::getGameButton(int indexGame) const {
    // The buttons are stored in the order of their numbers, so game 1 is at index 0.
    return isGame(indexGame) ? game_buttons_[static_cast<size_t>(indexGame - 1)] : nullptr;
}

void MenuMiniGame::addBackground() {
    background_ = WindowBackground::addTo(this, kBackground);
}

void MenuMiniGame::addClouds() {
    const float s = Lib::scale_of_sprite;
    const Vec2 places[] = {{DesignSize::x(180), DesignSize::y(1218)},
                           {DesignSize::x(688), DesignSize::y(1050)},
                           {DesignSize::x(650), DesignSize::y(362)},
                           {DesignSize::x(35), DesignSize::y(165)},
                           {DesignSize::x(614), 0}};
    for (const Vec2& place : places) {
        Sprite* cloud = Sprite::create(kCloud);
        cloud->setScale(s);
        cloud->setPosition(place);
        addChild(cloud, 0);
        list_cloud_.pushBack(cloud);
    }
    // The last one rests on the bottom edge.
    Sprite* last = list_cloud_.at(list_cloud_.size() - 1);
    // Raised by half its scaled height, replacing the 0 in the table: a cloud 100 high at scale
    // 0.5 is centred at 25.
    last->setPositionY(last->getContentSize().height * s / 2);
}

void MenuMiniGame::addBackButton() {
    const float s = Lib::scale_of_sprite;
    back_button_ = Button::create(kBackButton, "", "", Widget::TextureResType::PLIST);
    back_button_->setScale(s);
    const Size size = back_button_->getNormalTextureSize();
    // Places the button by its centre, leaving 20 design units at the left and 10 at the top,
    // below the height kept for ads.
    back_button_->setPosition(
        Vec2((size.width / 2 + 20) * s, Lib::window_object.height - (size.height / 2 + 10) * s - Lib::ads_height));
    back_button_->addClickEventListener([this](Ref*) { goBack(); });
    addChild(back_button_, kContentZ);
}

void MenuMiniGame::addTitle() {
    const Size window = Lib::window_object;
    title_ = Label::createWithBMFont(Lib::string_for_font_language, language_manager_->getStringForKey("SELECTGAME"),
                                     TextHAlignment::CENTER, kTitleLineWidth);
    title_->setColor(kTitleColour);
    title_->setScale(Lib::scale_of_sprite);
    title_->setPosition(window.width / 2, DesignSize::y(1046));
    addChild(title_, kContentZ);
}

// Two columns about the centre line, spaced by the claw button's width; the
// last row by its own buttons' widths.
void MenuMiniGame::addGameButtons() {
    const float s = Lib::scale_of_sprite;
    const float centre = Lib::window_object.width / 2;
    float columnWidth = 0;
    for (int index = 1; index <= kGameCount; ++index) {
        Button* button = Button::create(buttonPictureForGame(index));
        button->setScale(s);
        // The claw button must be made before any other that uses columnWidth, which is 0 until
        // then.
        if (index == kClawGame) columnWidth = button->getNormalTextureSize().width;
        // Games 1 and 2 share row 0, 3 and 4 share row 1. Row 3 lies 184 + 3 * 235 = 889 design
        // units below the title.
        const int row = (index - 1) / 2;
        const bool lastRow = index > kGameCount - 2;
        const float width = lastRow ? button->getNormalTextureSize().width : columnWidth;
        // Half a button plus 10 on either side of the centre line leaves a gap of 20 design units
        // between the columns.
        const float offset = (width / 2 + 10) * s;
        const float x = index % 2 == 1 ? centre - offset : centre + offset;
        const float y = title_->getPositionY() - (kFirstRowDrop + kRowSpacing * static_cast<float>(row)) * s;
        button->setPosition(Vec2(x, y));
        button->addClickEventListener([this, index](Ref*) { goToGame(index); });
        addChild(button, kContentZ);
        game_buttons_.push_back(button);
    }
}

// Returns true for the first caller and false after that, so a double tap, or a game and the back
// button pressed together, cannot start two scene changes.
bool MenuMiniGame::takeButtons() {
    if (!buttons_enabled_) return false;
    buttons_enabled_ = false;
    return true;
}

void MenuMiniGame::goToGame(int indexGame) {
    // The number is tested first so that an invalid one does not use up the single permitted
    // click.
    if (!isGame(indexGame) || !takeButtons()) return;
    Lib::index_game = indexGame;
    Lib::playSoundOne(kClick);
    AudioManager2::getInstance()->stopBackgroundMusic();
    SceneRouter::replace(sceneOfGame(indexGame), indexGame == kPingPongGame
                                                     ? SceneTransition::none()
                                                     : SceneTransition::fade(kGameTransitionSeconds));
}

void MenuMiniGame::goBack() {
    if (!takeButtons()) return;
    AudioManager2::getInstance()->stopBackgroundMusic();
    Lib::playSoundOne(kClick);
    // A menu opened from ChooseChar is replaced by a new ChooseChar scene; otherwise the menu is
    // popped to uncover the scene beneath it, and the play flag is cleared for that scene.
    if (Lib::id_scene == SceneId::ChooseChar) {
        SceneRouter::replace(SceneId::ChooseChar, SceneTransition::tileFade(kCharTransitionSeconds));
        return;
    }
    SceneRouter::pop();
    Lib::is_playing_game = false;
    Lib::check_enable_sound_bg = true;
}

void MenuMiniGame::onAdmobInterstitialEvent(EventCustom* /*event*/) { turnOnSound(); }

void MenuMiniGame::update(float dt) {
    AdsScene::update(dt);
    for (Sprite* cloud : list_cloud_) driftCloud(cloud);
}

// A fixed step per frame, not scaled by the frame time.
void MenuMiniGame::driftCloud(Sprite* cloud) const {
    const float window = Lib::window_object.width;
    const float halfWidth = cloud->getContentSize().width * Lib::scale_of_sprite / 2;
    // At 60 frames a second a cloud crosses one window width in drift_divisor_ seconds; a lower
    // frame rate makes it slower.
    cloud->setPositionX(cloud->getPositionX() - window / (drift_divisor_ * kFramesPerSecond));
    // Wraps only once the cloud is fully past the left edge, and puts it just beyond the right
    // one, so the jump is not seen. With a half width of 50 it moves from -50 to window + 50.
    if (cloud->getPositionX() <= -halfWidth) cloud->setPositionX(window + halfWidth);
}
