/*
 * Runs a card-matching game from the deal to a win or a timeout. init() draws the grid size and
 * time limit, builds the HUD and starts two timers: one deals the cards, the other ends the look
 * at them and starts the clock. A tap after the deal can end the look early. From then on
 * CardsPlane and Counter report through custom events, which update the score and end the game.
 * Whichever ending comes first sets isFinished, and the other is then ignored. The event listeners
 * are added in onEnter() and dropped in onExit().
 */
#include "minigames/MemoryScene.h"

#include <cmath>
#include <cstdio>
#include <new>

#include "base/Create.h"
#include "base/Random.h"
#include "core/actions/CallFunc.h"
#include "core/actions/DelayTime.h"
#include "core/actions/Sequence.h"
#include "core/director/Director.h"
#include "core/events/EventCustom.h"
#include "core/events/EventDispatcher.h"
#include "core/events/EventListenerCustom.h"
#include "core/events/EventListenerKeyboard.h"
#include "core/events/EventListenerTouchOneByOne.h"
#include "core/scene/Scene.h"
#include "core/scene/Sprite.h"
#include "core/scheduler/Scheduler.h"
#include "frontend/PopupOutGame.h"
#include "label/Label.h"
#include "minigames/CardsPlane.h"
#include "minigames/Counter.h"
#include "minigames/MemoryCardSheet.h"
#include "platform/Device.h"
#include "services/AudioManager2.h"
#include "services/DesignSize.h"
#include "services/Lib.h"
#include "services/MivoManager.h"
#include "services/SceneRouter.h"
#include "ui/Button.h"
#include "ui/ImageView.h"

using namespace engine;

namespace {

const char* const kBackground = "background/Memory_bg.png";
const char* const kHomeFrame = "home_bt.png";
const char* const kScoreFrame = "card_bg.png";
const char* const kScoreFont = "fonts/font_time.fnt";
const char* const kMusic = "sounds/bg_music_memory_game.mp3";
const char* const kClick = "sounds/memory/click.mp3";
const char* const kApplause = "sounds/memory/applause.mp3";
const char* const kScreen = "Memory_scene";
const char* const kStartEvent = "minigame_MemoryScene_start";
const char* const kReplayEvent = "minigame_MemoryScene_btn_replay";
const float kDealDelay = 0.5f;
const float kLookExtra = 2.0f;
const float kTopItemHeight = 0.8f;
const float kReplayFade = 0.5f;
const int kModeDraws = 6;

// Two ints of at most 11 characters each, the separator and the terminator need 26 bytes, so 32
// cannot overflow.
std::string scoreText(int pairsFound, int pairs) {
    char text[32];
    std::snprintf(text, sizeof(text), "%d / %d", pairsFound, pairs);
    return text;
}

}  // namespace

const char* const MemoryScene::kHelpKey = "showHelp";
const char* const MemoryScene::kDealKey = "dealCards";

// The fields are rows, columns and seconds. Of the draws 0 to 6, two give each of the first three
// modes and only 6 gives the 2 by 2 grid.
MemoryScene::Mode MemoryScene::modeForDraw(int draw) {
    if (draw <= 1) return {4, 3, 40};
    if (draw <= 3) return {3, 3, 20};
    if (draw <= 5) return {2, 3, 10};
    return {2, 2, 5};
}

Scene* MemoryScene::createScene() {
    Scene* scene = Scene::create();
    if (MemoryScene* layer = MemoryScene::create()) scene->addChild(layer);
    return scene;
}

MemoryScene* MemoryScene::create() {
    return finishCreate(new (std::nothrow) MemoryScene(), [&](MemoryScene* layer) { return layer->init(); });
}

MemoryScene::~MemoryScene() = default;

// The order matters: drawMode() must come before the counter, the score panel and
// scheduleConceal(), which read the time limit and the grid size. bannerHeight must be set before
// topLine is worked out, and dealCards() reads it again later.
bool MemoryScene::init() {
    if (!MiniGameScene::init()) return false;
    Device::setKeepScreenOn(true);
    Lib::index_game = kIndexGame;
    initMiniGame();
    soundBg();
    MemoryCardSheet::load();
    drawMode();
    addBackground();
    const Size visible = Director::getInstance()->getVisibleSize();
    const float u = visible.width / DesignSize::kWidth;
    bannerHeight = MivoManager::getInstance()->getAdsBanerHValue();
    const float topLine = visible.height - std::floor(u * 10) - bannerHeight - Lib::margin_top;
    addCounter(topLine);
    addHomeButton(topLine);
    addScorePanel(topLine);
    addTouchListener();
    scheduleConceal();
    scheduleOnce([this](float dt) { dealCards(dt); }, kDealDelay, kDealKey);
    game_manager->setCurrentScreen(kScreen, kScreen);
    game_manager->setLogEvent(kStartEvent, "", "");
    return true;
}

void MemoryScene::drawMode() {
    const Mode mode = modeForDraw(Random::range(0, kModeDraws));
    rows = mode.rows;
    columns = mode.columns;
    timeLimit = mode.timeLimit;
}

void MemoryScene::addBackground() {
    const Size visible = Director::getInstance()->getVisibleSize();
    Sprite* background = Sprite::create(kBackground);
    background->setAnchorPoint(Vec2(0, 0));
    background->setPosition(0, 0);
    const Size picture = background->getContentSize();
    // The two axes are stretched separately to fill the screen, so the picture's proportions may
    // change. The check avoids a division by zero for an empty picture.
    if (picture.width > 0 && picture.height > 0)
        background->setScale(visible.width / picture.width, visible.height / picture.height);
    addChild(background);
}

void MemoryScene::addCounter(float topLine) {
    const Size visible = Director::getInstance()->getVisibleSize();
    const float itemHeight = std::floor(visible.width / DesignSize::kWidth * 100) * kTopItemHeight;
    counter = Counter::create(timeLimit);
    counter->setAnchorPoint(Vec2(0.5f, 0.5f));
    const float height = counter->getContentSize().height;
    // Scales by height only, to match the score panel. When the screen is as wide as the design,
    // itemHeight is 100 * 0.8 = 80, so a counter 160 high gets scale 0.5.
    if (height > 0) counter->setScale(itemHeight / height);
    counter->setPosition(Vec2(visible.width * 0.4f, topLine));
    addChild(counter);
}

void MemoryScene::addHomeButton(float topLine) {
    const float u = Director::getInstance()->getVisibleSize().width / DesignSize::kWidth;
    homeButton = Button::create(kHomeFrame, "", kHomeFrame, Widget::TextureResType::PLIST);
    homeButton->setScale(u);
    homeButton->setAnchorPoint(Vec2(0, 1));
    homeButton->setPosition(Vec2(std::floor(u * 10), topLine));
    homeButton->addTouchEventListener([this](Ref*, Widget::TouchEventType type) {
        if (type == Widget::TouchEventType::ENDED) onHomeButton();
    });
    addChild(homeButton);
}

void MemoryScene::onHomeButton() {
    Lib::playSoundOne(kClick);
    // After a win the button still clicks but no longer leaves through outGame(), because
    // onCompleteHandle() has set this flag.
    if (!Lib::is_win_game) outGame();
}

void MemoryScene::addScorePanel(float topLine) {
    const Size visible = Director::getInstance()->getVisibleSize();
    const float u = visible.width / DesignSize::kWidth;
    const float itemHeight = std::floor(u * 100) * kTopItemHeight;
    scorePanel = ImageView::create(kScoreFrame, Widget::TextureResType::PLIST);
    const Size panel = scorePanel->getContentSize();
    if (panel.height > 0) scorePanel->setScale(itemHeight / panel.height);
    scorePanel->setAnchorPoint(Vec2(1, 1));
    scorePanel->setPosition(Vec2(visible.width - std::floor(u * 10), topLine));
    addChild(scorePanel);
    scoreLabel = Label::createWithBMFont(kScoreFont, scoreText(0, getPairCount()), TextHAlignment::CENTER);
    // The label is a child of the panel, so this position is in the panel's own unscaled size, and
    // the label is scaled along with the panel.
    scoreLabel->setPosition(panel.width * 0.4f, panel.height * 0.4f);
    scorePanel->addChild(scoreLabel);
}

void MemoryScene::addTouchListener() {
    touchListener = EventListenerTouchOneByOne::create();
    touchListener->setSwallowTouches(true);
    touchListener->onTouchBegan = [this](Touch* touch, Event* event) { return onTouchBegan(touch, event); };
    touchListener->onTouchEnded = [this](Touch* touch, Event* event) { onTouchEnded(touch, event); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(touchListener, this);
}

void MemoryScene::scheduleConceal() {
    // The wait grows with the grid because cards are shown one after another: a 4 by 3 grid adds
    // 12 times DELAY_SHOW_CARD. Both timers are set in init(), so the 0.5 s before the deal is
    // also taken out of this wait.
    const float look = CardsPlane::ANIM_TIME + kLookExtra + CardsPlane::DELAY_SHOW_CARD * rows * columns;
    auto* conceal = Sequence::create(DelayTime::create(look), CallFunc::create([this] { concealAllCards(); }));
    // The tag lets onTouchEnded() cancel the pending conceal when the player starts early.
    conceal->setTag(kLookSequenceTag);
    runAction(conceal);
}

void MemoryScene::scheduleHelp() {
    schedule([this](float dt) { showHelp(dt); }, kHelpInterval, kHelpKey);
}

// Runs once, half a second after the start. Until then cardsPlane is null, which is why the other
// methods test it before use.
void MemoryScene::dealCards(float /*dt*/) {
    cardsPlane = CardsPlane::create();
    if (!cardsPlane) return;
    // CardsPlane takes the columns first, the reverse of the order in Mode.
    cardsPlane->dealCards(columns, rows);
    const Size visible = Director::getInstance()->getVisibleSize();
    cardsPlane->setPosition(Vec2(visible.width * 0.5f, visible.height * 0.5f - bannerHeight));
    addChild(cardsPlane);
}

// The end of the look when the player has not tapped. An early tap stops the sequence that calls
// this, and onTouchEnded() then does the same steps itself, so the clock is started by one path or
// the other.
void MemoryScene::concealAllCards() {
    scheduleHelp();
    isStarted = true;
    counter->start();
    if (cardsPlane) cardsPlane->concealAllCards();
}

// Returning true claims the touch; without it onTouchEnded() would not be called for that touch.
bool MemoryScene::onTouchBegan(Touch* /*touch*/, Event* /*event*/) { return true; }

void MemoryScene::onTouchEnded(Touch* /*touch*/, Event* /*event*/) {
    // Taps during the deal are dropped, so the look cannot be cut short before all the cards are
    // out.
    if (!cardsPlane || !cardsPlane->getDealCardComplete()) return;
    // On an early tap this is what starts the hint timer, since the sequence that would have
    // started it is stopped just below. Later taps find the timer already running and do not
    // restart it.
    if (helpEnabled && !isScheduled(kHelpKey)) scheduleHelp();
    if (!isStarted) {
        stopActionByTag(kLookSequenceTag);
        cardsPlane->concealAllCards();
        counter->start();
    }
    isStarted = true;
}

// The first hint comes after kHelpInterval, 11 s. The timer is then set again under the same key
// with kHelpRepeat, so later hints come every 10 s until the first match.
void MemoryScene::showHelp(float /*dt*/) {
    if (!cardsPlane || !helpEnabled) return;
    cardsPlane->showHelp();
    unschedule(kHelpKey);
    schedule([this](float dt) { showHelp(dt); }, kHelpRepeat, kHelpKey);
}

void MemoryScene::onMatchingHandle(EventCustom* event) {
    // The payload counts matched cards, not pairs: in a 4 by 3 grid a value of 4 shows as "2 / 6".
    const int matched = payloadAsInt(event);
    scoreLabel->setString(scoreText(matched / 2, getPairCount()));
    // Two cards are the first pair. The player has understood the game by then, so hints stop, and
    // clearing helpEnabled keeps later taps from scheduling them again.
    if (matched == 2) {
        unschedule(kHelpKey);
        helpEnabled = false;
    }
}

void MemoryScene::onCompleteHandle(EventCustom* /*event*/) {
    // Keeps the win from being handled twice, or after the time has already run out.
    if (isFinished) return;
    isFinished = true;
    counter->stop();
    Lib::playSoundOne(kApplause);
    if (cardsPlane) cardsPlane->removeCards(nullptr);
    // MenuMiniGame sets this flag from the scene it was opened from, and it decides which progress
    // flags the win raises.
    if (Lib::is_playing_game) {
        Lib::check_done_game = true;
        Lib::is_done_achivement = true;
    } else {
        Lib::unlock_tool = true;
    }
    win();
    Lib::is_win_game = true;
}

void MemoryScene::countDownToZeroHandle(EventCustom* /*event*/) {
    if (isFinished) return;
    // Set before gameOver(), so a complete event that arrives afterwards cannot turn the loss into
    // a win.
    isFinished = true;
    gameOver();
}

void MemoryScene::onEnter() {
    // The plain layer enter: this game runs without the scene base's ads
    // clock and ads events.
    Layer::onEnter();
    addEventListeners();
    beginStateProvider();
}

void MemoryScene::onExit() {
    endStateProvider();
    Layer::onExit();
    removeEventListeners();
}

void MemoryScene::addState(StateRegistry::Fields& f) const {
    f.set("MemoryScene::rows", rows);
    f.set("MemoryScene::columns", columns);
    f.set("MemoryScene::time_limit", timeLimit);
    // Falls back to the full limit while there is no counter; the matched count below likewise
    // falls back to 0 before the deal.
    f.set("MemoryScene::seconds_left", counter ? counter->getCurrentTime() : timeLimit);
    f.set("MemoryScene::matched_count", cardsPlane ? static_cast<int>(cardsPlane->getMatchedCount()) : 0);
    f.set("MemoryScene::pair_count", getPairCount());
    f.set("MemoryScene::is_started", isStarted);
    f.set("MemoryScene::is_finished", isFinished);
    f.set("MemoryScene::help_enabled", helpEnabled);
}

// The callbacks capture this as a plain pointer, so they must not outlive the scene;
// removeEventListeners() has to drop each listener added here.
void MemoryScene::addEventListeners() {
    EventDispatcher* dispatcher = getEventDispatcher();
    keyboardListener = EventListenerKeyboard::create();
    // The back key only plays the click; it does not leave the game.
    keyboardListener->onKeyReleased = [](KeyCode key, Event*) {
        if (key == KeyCode::KEY_BACK) Lib::playSoundOne(kClick);
    };
    dispatcher->addEventListenerWithSceneGraphPriority(keyboardListener, this);
    matchingListener = dispatcher->addCustomEventListener(
        CardsPlane::MATCHING, [this](EventCustom* event) { onMatchingHandle(event); });
    completeListener = dispatcher->addCustomEventListener(
        CardsPlane::COMPLETE, [this](EventCustom* event) { onCompleteHandle(event); });
    countDownListener = dispatcher->addCustomEventListener(
        Counter::COUNT_DOWN_TO_ZERO, [this](EventCustom* event) { countDownToZeroHandle(event); });
}

void MemoryScene::removeEventListeners() {
    EventDispatcher* dispatcher = getEventDispatcher();
    // Takes the pointer by reference and clears it, so a second removal does nothing. The auto
    // parameter lets one helper serve the different listener types.
    auto drop = [dispatcher](auto*& listener) {
        if (listener) dispatcher->removeEventListener(listener);
        listener = nullptr;
    };
    drop(keyboardListener);
    drop(matchingListener);
    drop(completeListener);
    drop(countDownListener);
    drop(touchListener);
}

void MemoryScene::outGame() { MiniGameScene::outGame(); }

void MemoryScene::resumeGame() {
    // The popup is hidden, not removed, and the time scale goes back to 1 so that timers and
    // actions run at normal speed.
    if (out_game_popup_) out_game_popup_->setVisible(false);
    Director::getInstance()->getScheduler()->setTimeScale(1);
}

void MemoryScene::soundBg() {
    if (Lib::enable_sound_bg) AudioManager2::getInstance()->playBackgroundMusic(kMusic, true, 1.0f);
}

void MemoryScene::soundOffBg() { AudioManager2::getInstance()->stopBackgroundMusic(); }

void MemoryScene::replayGame() {
    soundOffBg();
    game_manager->setLogEvent(kReplayEvent, "", "");
    SceneRouter::replace(SceneId::MemoryScene, SceneTransition::fade(kReplayFade));
}

void MemoryScene::setOutGame() { win(); }
