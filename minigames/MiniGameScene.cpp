#include "minigames/MiniGameScene.h"

#include "core/director/Director.h"
#include "core/scheduler/Scheduler.h"
#include "frontend/PopupOutGame.h"
#include "services/Lib.h"

using namespace engine;

namespace {

const int kClawGame = 1;
// Draws the popup above the claw game's raised pieces.
const float kClawPopupGlobalZ = 100;

}  // namespace

MiniGameScene::~MiniGameScene() = default;

bool MiniGameScene::init() {
    if (!AdsScene::init()) return false;
    initAdsScene();
    initMiniGame();
    return true;
}

void MiniGameScene::initMiniGame() {
    Lib::check_clear_vector_stage_game = false;
    Lib::check_done_game = false;
    Lib::is_done_achivement = false;
    Lib::unlock_tool = false;
    Lib::is_win_game = false;
    if (out_game_popup_) return;
    out_game_popup_ = PopupOutGame::create();
    if (Lib::index_game == kClawGame)
        for (Node* child : out_game_popup_->getChildren()) child->setGlobalZOrder(kClawPopupGlobalZ);
    out_game_popup_->setVisible(false);
    addChild(out_game_popup_, popup_z_);
}

void MiniGameScene::outGame() {
    out_game_popup_->setVisible(true);
    Director::getInstance()->getScheduler()->setTimeScale(0);
}
