/*
 * Runs what the mini-games share around their play: build, quit, end and reward popups. Building
 * clears the outcome flags in Lib and adds a hidden leave-game popup, which outGame later shows
 * while it stops time. A game ends through win or gameOver; both pass the same isOver test, set
 * ended_, log the event picked by Lib::index_game and add a result popup. The reward popups come
 * through separate calls, first the congratulation, then the album and achievement pair, which
 * take turns being visible.
 */
#include "minigames/MiniGameScene.h"

#include "collection/PopupAchivement.h"
#include "collection/PopupCollection.h"
#include "collection/PopupComplete.h"
#include "collection/PopupCongratulation.h"
#include "core/director/Director.h"
#include "core/director/TransitionScene.h"
#include "core/scene/Scene.h"
#include "core/scene/Sprite.h"
#include "core/scheduler/Scheduler.h"
#include "data/Constants.h"
#include "data/MiniGameScores.h"
#include "frontend/PopupOutGame.h"
#include "minigames/PopupGameOver.h"
#include "services/Lib.h"
#include "services/MivoManager.h"
#include "ui/PageView.h"

using namespace engine;

namespace {

const int kClawGame = 1;
// Draws the leave-game popup above the claw game's raised pieces.
const float kClawPopupGlobalZ = 100;
const char* const kGiftSound = "sounds/gift.mp3";

// Ordered by game index, which starts at 1, so an entry's position is its meaning: game 4 reads
// element 3, "minigame_XayThap_win".
const char* const kWinEvents[] = {"minigame_CatchVirut_win", "minigame_MemoryScene_win",  "minigame_FlaplyVirut_win",
                                  "minigame_XayThap_win",    "minigame_HitVirus_win",     "minigame_Crocodile_win",
                                  "minigame_BridgeVirut_win", "minigame_PingPongVirut_win"};
// Must equal the length of kWinEvents, since isGame is the bounds check for that array; a larger
// count would let a read run past its end.
const int kGameCount = 8;

bool isGame(int indexGame) { return indexGame >= 1 && indexGame <= kGameCount; }

// The scene that `scene` brings on stage: a transition's incoming one.
const Scene* arriving(const Scene* scene) {
    // The cast gives null for a plain scene, which is then returned as it is.
    const auto* fade = dynamic_cast<const TransitionScene*>(scene);
    return fade ? fade->getInScene() : scene;
}

}  // namespace

MiniGameScene::~MiniGameScene() = default;

void MiniGameScene::onEnter() {
    // The base enters first and leaves last, so the state provider is registered only while the
    // layer is entered.
    AdsScene::onEnter();
    beginStateProvider();
}

void MiniGameScene::onExit() {
    endStateProvider();
    AdsScene::onExit();
}

void MiniGameScene::beginStateProvider() {
    // The callback holds a bare this, so the registration must end before the scene dies; onExit
    // sees to that.
    state_provider_.begin(getClassName(), [this](StateRegistry::Fields& fields) { addState(fields); });
}

void MiniGameScene::endStateProvider() { state_provider_.end(); }

bool MiniGameScene::init() {
    if (!AdsScene::init()) return false;
    // The ads hookup and the popup wait for a successful base init; on failure neither is made.
    initAdsScene();
    initMiniGame();
    return true;
}

// Draws come from the engine's seeded generator, so a run repeats under the
// host's seed: nothing is reseeded from the clock here.
void MiniGameScene::initMiniGame() {
    // These flags live in Lib, outside any scene, so without the reset the outcome of an earlier
    // game would carry into this one.
    Lib::check_clear_vector_stage_game = false;
    Lib::check_done_game = false;
    Lib::is_done_achivement = false;
    Lib::unlock_tool = false;
    Lib::is_win_game = false;
    if (out_game_popup_) return;
    out_game_popup_ = PopupOutGame::create();
    if (Lib::index_game == kClawGame) setOutGamePopupGlobalZ(kClawPopupGlobalZ);
    // Built hidden in advance, so that quitting has just to switch its visibility.
    out_game_popup_->setVisible(false);
    addChild(out_game_popup_, popup_z_);
}

void MiniGameScene::setOutGamePopupGlobalZ(float z) {
    if (!out_game_popup_) return;
    // Sets the popup's direct children, not the popup node itself; a child added afterwards keeps
    // its own value until the next call.
    for (Node* child : out_game_popup_->getChildren()) child->setGlobalZOrder(z);
}

void MiniGameScene::outGame() {
    if (out_game_popup_) out_game_popup_->setVisible(true);
    // The scale belongs to the director's scheduler, not to this scene, so time stays stopped
    // until some code sets it back, even across a scene change.
    Director::getInstance()->getScheduler()->setTimeScale(0);
}

std::string MiniGameScene::winEventForGame(int indexGame) {
    if (!isGame(indexGame)) return "";
    return kWinEvents[indexGame - 1];
}

std::string MiniGameScene::lostEventForGame(int indexGame) { return PopupOutGame::lostEventForGame(indexGame); }

bool MiniGameScene::showsScorePanels(int indexGame) { return miniGameScoreRowOf(indexGame).panels; }

std::string MiniGameScene::bestScoreKeyForGame(int indexGame) { return miniGameScoreRowOf(indexGame).best_score_key; }

std::string MiniGameScene::scoreSuffixForGame(int indexGame) { return miniGameScoreRowOf(indexGame).suffix; }

// The outcome flags are set here for every game, before the popup reads
// them; a game setting them again after the call changes nothing.
void MiniGameScene::setWinFlags() {
    Lib::is_win_game = true;
    if (Lib::is_playing_game) {
        Lib::check_done_game = true;
        Lib::is_done_achivement = true;
    } else {
        Lib::unlock_tool = true;
    }
}

bool MiniGameScene::isOver() const { return ended_ || isOffStage(); }

// A scene asked for this frame counts already: the quit that asked for it
// came before this frame's updates and actions.
bool MiniGameScene::isOffStage() const {
    Director* director = Director::getInstance();
    if (const Scene* next = director->getNextScene()) return arriving(next) != getScene();
    // No scene change is pending here, so the running scene decides. While a fade brings this game
    // in, the fade's incoming scene is the game's own and it counts as on stage; with no running
    // scene at all it counts so too.
    const Scene* running = director->getRunningScene();
    return running && arriving(running) != getScene();
}

void MiniGameScene::win() {
    if (isOver()) return;
    // Set before the popup is built, so a second win, or a gameOver in the same frame, stops at
    // isOver.
    ended_ = true;
    const std::string event = winEventForGame(Lib::index_game);
    // An index outside 1..8 gives an empty event: nothing is logged, but the flags and the popup
    // still follow.
    if (!event.empty()) MivoManager::getInstance()->setLogEvent(event, "", "");
    setWinFlags();
    complete_popup_ = PopupComplete::create();
    // A raised global z beats the scene tree's order, so the leave-game pieces at 100 would draw
    // over the win popup unless they return to 0.
    if (Lib::index_game == kClawGame) setOutGamePopupGlobalZ(0);
    if (complete_popup_) addChild(complete_popup_, popup_z_);
}

void MiniGameScene::gameOver() {
    if (isOver()) return;
    ended_ = true;
    const std::string event = lostEventForGame(Lib::index_game);
    if (!event.empty()) MivoManager::getInstance()->setLogEvent(event, "", "");
    game_over_popup_ = PopupGameOver::create();
    if (game_over_popup_) addChild(game_over_popup_, popup_z_);
}

void MiniGameScene::showPopupCongratulation() {
    congratulation_popup_ = PopupCongratulation::create();
    Lib::playSoundOne(kGiftSound);
    if (congratulation_popup_) addChild(congratulation_popup_, top_z_);
}

void MiniGameScene::showPopupCollection() {
    if (congratulation_popup_) {
        congratulation_popup_->setVisible(false);
        congratulation_popup_->removeFromParentAndCleanup(true);
        // The member is a bare pointer and the removal may free the popup; clearing it keeps a
        // later call from touching a dead node.
        congratulation_popup_ = nullptr;
    }
    achivement_popup_ = PopupAchivement::create();
    if (achivement_popup_) addChild(achivement_popup_, top_z_);
    collection_popup_ = PopupCollection::create();
    if (!collection_popup_) return;
    addChild(collection_popup_, top_z_);
    collection_popup_->createCongratulationSticker();
    const int page = Lib::index_of_char;
    collection_popup_->scrollToPage(page);
    // Guards the list lookup: the marker moves to the page's dot just when the character index has
    // one.
    if (page >= 0 && page < static_cast<int>(collection_popup_->list_navigator.size()))
        collection_popup_->navigator_active->setPosition(
            collection_popup_->list_navigator[static_cast<size_t>(page)]->getPosition());
}

void MiniGameScene::closePopupCollection() {
    MivoManager::getInstance()->setLogEvent("MiniGameScene_close_popupColection_click", "", "");
    if (!collection_popup_ || !achivement_popup_) return;
    collection_popup_->setVisible(false);
    achivement_popup_->setVisible(true);
    const long page = collection_popup_->page_view->getCurrentPageIndex();
    // The album has one page per character while the achievement popup groups several, so
    // whole-number division finds the group: indices 0 to kCharactersPerPage - 1 land on page 0,
    // the next one on page 1.
    achivement_popup_->scrollToPage(static_cast<int>(page / PopupAchivement::kCharactersPerPage));
}

void MiniGameScene::goToAchivementChar(const std::string& name) {
    MivoManager::getInstance()->setLogEvent("minigame_go_to_achivement_click", "", "");
    if (!collection_popup_ || !achivement_popup_) return;
    collection_popup_->setVisible(true);
    achivement_popup_->setVisible(false);
    const int page = Lib::returnIndexString(LIST_CHARACTER, name);
    // A name not in the list leaves the album open at the page it already had.
    if (page < 0) return;
    collection_popup_->scrollToPage(page);
    if (page < static_cast<int>(collection_popup_->list_navigator.size()))
        collection_popup_->navigator_active->setPosition(
            collection_popup_->list_navigator[static_cast<size_t>(page)]->getPosition());
}
