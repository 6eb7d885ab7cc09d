#include "minigames/MenuMiniGame.h"

#include <new>

#include "core/director/Director.h"
#include "core/director/TransitionFade.h"
#include "core/director/TransitionFadeTR.h"
#include "core/scene/Scene.h"
#include "core/scene/Sprite.h"
#include "frontend/ChooseChar.h"
#include "label/Label.h"
#include "minigames/CatchVirut.h"
#include "platform/Device.h"
#include "services/AudioManager2.h"
#include "services/LanguageManager.h"
#include "services/Lib.h"
#include "services/MivoManager.h"
#include "ui/Button.h"

using namespace engine;

namespace {

const char* const kBackground = "images/bg_menu_mini_game.jpg";
const char* const kBackButton = "back_button.png";
const char* const kClawPicture = "images/catch_virus_game.png";
const char* const kMusic = "sounds/bg_music_menu_mini_game.mp3";
const char* const kClick = "sounds/click.mp3";
const Color3B kTitleColour(4, 78, 208);
const int kCharacterSelection = 1;
const int kTreatment = 5;

}  // namespace

Scene* MenuMiniGame::createScene() {
    Scene* scene = Scene::create();
    if (MenuMiniGame* layer = MenuMiniGame::create()) scene->addChild(layer);
    return scene;
}

MenuMiniGame* MenuMiniGame::create() {
    auto* layer = new (std::nothrow) MenuMiniGame();
    if (layer && layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

MenuMiniGame::MenuMiniGame() {
    Device::setKeepScreenOn(true);
    Lib::clearCacheFirst();
    Lib::check_clear_vector_stage_game = false;
    Lib::set_out_game = "game";
    if (Lib::id_scene == kTreatment) {
        Lib::is_playing_game = false;
    } else if (Lib::id_scene == kCharacterSelection) {
        AudioManager2::getInstance()->stopBackgroundMusic();
        Lib::is_playing_game = true;
    }
    Lib::index_game = 0;
}

MenuMiniGame::~MenuMiniGame() = default;

bool MenuMiniGame::init() {
    if (!AdsScene::init()) return false;
    addBackground();
    addBackButton();
    addTitle();
    addClawButton();
    initAdsScene();
    game_manager->setCurrentScreen("MenuMiniGameScene", "MenuMiniGameScene");
    if (Lib::enable_sound_bg) AudioManager2::getInstance()->playBackgroundMusic(kMusic, true, 0.8f);
    return true;
}

void MenuMiniGame::addBackground() {
    const Size window = Lib::window_object;
    Sprite* background = Sprite::create(kBackground);
    const Size picture = background->getContentSize();
    if (picture.width > 0 && picture.height > 0)
        background->setScale(window.width / picture.width, window.height / picture.height);
    background->setPosition(window.width / 2, window.height / 2);
    addChild(background, 0);
}

void MenuMiniGame::addBackButton() {
    const float s = Lib::scale_of_sprite;
    back_button_ = Button::create(kBackButton, "", "", Widget::TextureResType::PLIST);
    back_button_->setScale(s);
    const Size size = back_button_->getNormalTextureSize();
    back_button_->setPosition(
        Vec2((size.width / 2 + 20) * s, Lib::window_object.height - (size.height / 2 + 10) * s - Lib::ads_height));
    back_button_->addClickEventListener([this](Ref*) { goBack(); });
    addChild(back_button_, 10);
}

void MenuMiniGame::addTitle() {
    const Size window = Lib::window_object;
    Label* title = Label::createWithBMFont(Lib::string_for_font_language,
                                           LanguageManager::getInstance()->getStringForKey("SELECTGAME"),
                                           TextHAlignment::CENTER, 700);
    title->setColor(kTitleColour);
    title->setScale(Lib::scale_of_sprite);
    title_y_ = window.height * 1046 / 1334;
    title->setPosition(window.width / 2, title_y_);
    addChild(title, 10);
}

void MenuMiniGame::addClawButton() {
    const float s = Lib::scale_of_sprite;
    claw_button_ = Button::create(kClawPicture);
    claw_button_->setScale(s);
    const float width = claw_button_->getNormalTextureSize().width;
    claw_button_->setPosition(Vec2(Lib::window_object.width / 2 - (width / 2 + 10) * s, title_y_ - 184 * s));
    claw_button_->addClickEventListener([this](Ref*) { goToClawGame(); });
    addChild(claw_button_, 10);
}

bool MenuMiniGame::takeButtons() {
    if (!buttons_enabled_) return false;
    buttons_enabled_ = false;
    return true;
}

void MenuMiniGame::goToClawGame() {
    if (!takeButtons()) return;
    Lib::index_game = kClawGame;
    Lib::playSoundOne(kClick);
    AudioManager2::getInstance()->stopBackgroundMusic();
    Director::getInstance()->replaceScene(TransitionFade::create(0.5f, CatchVirut::createScene()));
}

void MenuMiniGame::goBack() {
    if (!takeButtons()) return;
    AudioManager2::getInstance()->stopBackgroundMusic();
    Lib::playSoundOne(kClick);
    if (Lib::id_scene == kCharacterSelection) {
        Director::getInstance()->replaceScene(TransitionFadeTR::create(1.0f, ChooseChar::createScene()));
        return;
    }
    Director::getInstance()->popScene();
    Lib::is_playing_game = false;
    Lib::check_enable_sound_bg = true;
}

void MenuMiniGame::onAdmobInterstitialEvent(EventCustom* /*event*/) { turnOnSound(); }
