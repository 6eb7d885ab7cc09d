/*
 * Shows the popup of a lost mini-game and leads on from it, either to the mini-game menu or to
 * another round. init assembles the popup once through build, whose steps lean on earlier ones.
 * After that, control comes from the two buttons and the interstitial hook. Both buttons share
 * is_enable_button_, which the first accepted press clears and nothing here sets again. Leaving
 * asks for the menu scene at once, while a replay passes through is_waiting_replay_, the
 * interstitial event and a short delay before the parent game is told.
 */
#include "minigames/PopupGameOver.h"

#include "base/Log.h"
#include "core/actions/Actions.h"
#include "core/scene/Sprite.h"
#include "image/TextureCache.h"
#include "label/Label.h"
#include "minigames/GameOverOwner.h"
#include "particles/ParticleSystemQuad.h"
#include "platform/UserDefault.h"
#include "services/DesignSize.h"
#include "services/LanguageManager.h"
#include "services/Lib.h"
#include "services/MivoManager.h"
#include "services/PopupShade.h"
#include "services/SceneRouter.h"
#include "spine/SkeletonAnimation.h"
#include "spine/SpineAnimation.h"
#include "ui/Button.h"

using namespace engine;

namespace {

const char* const kPanel = "images/bg_info.png";
const char* const kTitleRibbon = "images/title_bg.png";
const char* const kTitleFormat = "images/gameover_title/%s.png";
const char* const kCloud = "images/cloud_black.png";
const char* const kSkeleton = "images/spine/teeth_anim.json";
const char* const kAtlas = "images/spine/teeth_anim.atlas";
const char* const kLoseBegin = "lose_begin";
const char* const kLoseIdle = "lose_idle";
const char* const kParticle = "particles/particle_lose.plist";
const char* const kParticleTexture = "particles/particle_lose.png";
const char* const kBackFrame = "back_button.png";
const char* const kReplayFrame = "replay_button.png";
const char* const kClick = "sounds/click.mp3";
const char* const kLoseSound = "sounds/lose_game.mp3";
const char* const kReplayPlacement = "ads_replay_mini_game";

const int kClawGame = 1;
// Above the other children added here, which use z 0, so the particles draw over the panel and
// buttons.
const int kParticleZ = 10;
const float kSwaySeconds = 0.5f;

// Fills the language code into the title path: "en" gives images/gameover_title/en.png. snprintf
// cuts a path longer than 127 characters instead of overrunning the buffer.
std::string titlePicture() {
    char path[128];
    snprintf(path, sizeof path, kTitleFormat, Lib::string_language.c_str());
    return path;
}

}  // namespace

bool PopupGameOver::init() {
    if (!AdsScene::init()) return false;
    build();
    return true;
}

PopupGameOver::~PopupGameOver() = default;

// Order matters: the managers are fetched before addLabels receives them, and both the panel and
// the score panels exist before addButtons reads their positions. Children of equal z draw in the
// order they are added, so moving a step also changes what covers what.
void PopupGameOver::build() {
    user_default_ = UserDefault::getInstance();
    manager_ = MivoManager::getInstance();
    language_manager_ = LanguageManager::getInstance();
    initAdsScene();
    addShadeAndPanel();
    addTitle();
    score_panels_.addPanels(this);
    addClouds();
    addLoseAnimation();
    addButtons();
    score_panels_.addLabels(this, language_manager_, user_default_);
    score_panels_.hideForGamesWithoutOne();
    Lib::playSoundOne(kLoseSound);
}

Sprite* PopupGameOver::addScaledSprite(const std::string& picture, const Vec2& position, int z) {
    Sprite* sprite = Sprite::create(picture);
    sprite->setScale(Lib::scale_of_sprite);
    sprite->setPosition(position);
    addChild(sprite, z);
    return sprite;
}

void PopupGameOver::addShadeAndPanel() {
    const Size window = Lib::window_object;
    shade_ = PopupShade::addTo(this);
    panel_ = addScaledSprite(kPanel, Vec2(window.width / 2, DesignSize::y(628)));
}

void PopupGameOver::addTitle() {
    const Size window = Lib::window_object;
    title_ribbon_ = addScaledSprite(kTitleRibbon, Vec2(window.width / 2, DesignSize::y(1090)));
    title_ = addScaledSprite(titlePicture(), Vec2(window.width / 2, DesignSize::y(1135)));
}

// Sways a cloud for ever between place + firstSway and place - firstSway. The very first leg
// starts at place and covers half the distance in the same time: with a sway of 10 it moves 10
// units in 0.5 s, then 20 units in each later leg.
Sprite* PopupGameOver::addCloud(const Vec2& place, const Vec2& firstSway) {
    Sprite* cloud = addScaledSprite(kCloud, place);
    auto* sway = Sequence::create(MoveTo::create(kSwaySeconds, place + firstSway),
                                  MoveTo::create(kSwaySeconds, place - firstSway));
    cloud->runAction(RepeatForever::create(sway));
    return cloud;
}

void PopupGameOver::addClouds() {
    const float s = Lib::scale_of_sprite;
    const Size window = Lib::window_object;
    cloud_a_ = addCloud(Vec2(window.width / 2 + 200 * s, DesignSize::y(885)), Vec2(10 * s, 10 * s));
    cloud_b_ = addCloud(Vec2(window.width / 2 - 200 * s, DesignSize::y(761)), Vec2(10 * s, -10 * s));
}

void PopupGameOver::addLoseAnimation() {
    const float s = Lib::scale_of_sprite;
    const Vec2 place(Lib::window_object.width / 2, DesignSize::y(812));
    SkeletonAnimation* animation = SkeletonAnimation::createWithJsonFile(kSkeleton, kAtlas, 1);
    animation->setSkin("default");
    animation->update(0);
    animation->setScale(s);
    animation->setPosition(place);
    animation->setAnimation(0, kLoseBegin, false);
    const SpineAnimation* begin = animation->findAnimation(kLoseBegin);
    // The idle loop is queued behind the opening clip with that clip's length as its delay, so it
    // takes over when the opening ends. If the clip isn't found, the delay is 0.
    animation->addAnimation(0, kLoseIdle, true, begin ? begin->getDuration() : 0);
    addChild(animation, 0);
    lose_animation_ = animation;

    ParticleSystemQuad* particle = ParticleSystemQuad::create(kParticle);
    if (!particle) {
        log("PopupGameOver: no particles from %s", kParticle);
        // By now the skeleton is added and stored, so a missing particle file costs only the
        // particles and build carries on.
        return;
    }
    particle->setTexture(TextureCache::getInstance()->addImage(kParticleTexture));
    particle->setPosition(place);
    particle->setScale(s);
    addChild(particle, kParticleZ);
}

// Places each button under its score panel, 342 * s below the panel's centre; at s = 0.5 that is
// 171 units. The claw game also gets a still picture of each button at the same place, added first
// so that the button draws over it.
void PopupGameOver::addButtons() {
    const float s = Lib::scale_of_sprite;
    const float y = panel_->getPositionY() - 342 * s;
    const Vec2 backPlace(score_panels_.getLeftPanel()->getPositionX(), y);
    const Vec2 replayPlace(score_panels_.getRightPanel()->getPositionX(), y);
    const bool claw = Lib::index_game == kClawGame;
    if (claw) {
        claw_back_picture_ = Sprite::createWithSpriteFrameName(kBackFrame);
        claw_back_picture_->setScale(s);
        claw_back_picture_->setPosition(backPlace);
        addChild(claw_back_picture_, 0);
    }
    // PLIST makes the name a sprite frame rather than a file, so the frame has to be in the sprite
    // frame cache already.
    back_button_ = Button::create(kBackFrame, "", "", Widget::TextureResType::PLIST);
    back_button_->setScale(s);
    back_button_->setPosition(backPlace);
    back_button_->addClickEventListener([this](Ref*) { outGame(); });
    addChild(back_button_, 0);
    if (claw) {
        claw_replay_picture_ = Sprite::createWithSpriteFrameName(kReplayFrame);
        claw_replay_picture_->setScale(s);
        claw_replay_picture_->setPosition(replayPlace);
        addChild(claw_replay_picture_, 0);
    }
    replay_button_ = Button::create(kReplayFrame, "", "", Widget::TextureResType::PLIST);
    replay_button_->setScale(s);
    replay_button_->setPosition(replayPlace);
    replay_button_->addClickEventListener([this](Ref*) { replayGame(); });
    addChild(replay_button_, 0);
}

// Null when the popup has no parent or the parent isn't a GameOverOwner; callers test the result
// before using it.
GameOverOwner* PopupGameOver::parentGame() const { return dynamic_cast<GameOverOwner*>(getParent()); }

void PopupGameOver::outGame() {
    Lib::playSoundOne(kClick);
    manager_->setLogEvent("PopupGameOver_out_game_click", "", "");
    // Sound and log event come before this test, so a repeated press still clicks and is logged
    // but can't replace the scene twice.
    if (!is_enable_button_) return;
    is_enable_button_ = false;
    GameOverOwner* game = parentGame();
    if (game) game->soundOffBg();
    if (Lib::index_game == kClawGame && game) game->removeTexture();
    // Runs even without an owning game, so the player can still reach the menu.
    SceneRouter::replace(SceneId::MenuMiniGame, SceneTransition::fade(kMenuTransitionSeconds));
}

void PopupGameOver::replayGame() {
    if (!is_enable_button_) return;
    Lib::playSoundOne(kClick);
    is_enable_button_ = false;
    // Set before the request, so an event arriving during the call already finds the replay
    // waiting.
    is_waiting_replay_ = true;
    manager_->showInterstial(kReplayPlacement);
}

// Only the first interstitial event after the replay request replays; any
// other event (a stray one, or a second for the same request) just resumes
// the music, so the game is never started twice.
void PopupGameOver::onAdmobInterstitialEvent(EventCustom* /*event*/) {
    log("onAdmobInterstitialEvent at PopupGameOver");
    turnOnSound();
    if (!is_waiting_replay_) return;
    is_waiting_replay_ = false;
    // The parent is looked up when the delay ends, not when the event arrives, so a popup detached
    // meanwhile starts nothing.
    runAction(Sequence::create(DelayTime::create(kReplayDelay), CallFunc::create([this] {
                                   if (GameOverOwner* game = parentGame()) game->replayGame();
                               })));
}
