#pragma once

#include <string>

#include "base/RefVector.h"
#include "base/Vec2.h"
#include "collection/AchievementOwner.h"
#include "collection/AlbumOwner.h"
#include "services/AdsScene.h"

namespace engine {
class Button;
class EventCustom;
class ParticleSystemQuad;
class Scene;
class SkeletonAnimation;
class Sprite;
}  // namespace engine

class PopupAchivement;
class PopupCollection;

// Character and stage selection: one patient at a time behind the table,
// a speech bubble proposing a stage from the plan kept in Lib, four stage
// buttons, previous and next. Starting a stage waits 0.4 s and fades to the
// stage's first scene. Hosts the achievement board and the album, hidden.
class ChooseChar : public AdsScene, public AlbumOwner, public AchievementOwner {
public:
    // Stage numbers: what the plan proposes (0..3) and what a start asks for.
    static constexpr int kStageBrushing = 0;
    static constexpr int kStageTreatment = 1;
    static constexpr int kStageBraces = 2;
    static constexpr int kStageMiniGamesProposed = 3;
    static constexpr int kStageMiniGamesChosen = 4;
    static constexpr int kPopupZ = 1000;
    static constexpr float kStageStartDelay = 0.4f;
    static constexpr float kButtonLockSeconds = 0.5f;

    static engine::Scene* createScene();
    ENGINE_CREATE_FUNC(ChooseChar)

    bool init() override;
    std::string getClassName() const override { return "ChooseChar"; }

    void onAdmobInterstitialEvent(engine::EventCustom* event) override;

    // Callbacks of the board and the album.
    void closePopupAchivement() override;
    void closePopupCollection() override;
    void goToAchivementChar(const std::string& name) override;

    // Stage buttons, character tap, bubble tap, achievement button.
    void goToBrushTeethGame();
    void goToTreatmentTeethGame();
    void goToBandTeethGame();
    void goToPlayMiniGames();
    void goToStage();
    void goToStageTooltip();
    void popupAchivement();
    void nextChar();
    void prevChar();

    // The stem of the begin and idle animations for a proposal ("GP2_2" gives
    // "GP2_2_begin" and "GP2_2_idle"); empty when the proposal has none.
    static std::string proposalAnimation(int stage, int tool);

    int getPendingStage() const { return pending_stage_; }
    int getProposedTool() const { return proposed_tool_; }
    bool isStageReady() const { return stage_ready_; }
    bool isButtonsReady() const { return buttons_ready_; }
    bool isStartScheduled() const { return start_scheduled_; }
    engine::SkeletonAnimation* getCharacter() const { return character_; }
    engine::Sprite* getStageIcon() const { return stage_icon_; }
    engine::Button* getSpeechBubble() const { return speech_bubble_; }
    PopupAchivement* getBoard() const { return board_; }
    PopupCollection* getAlbum() const { return album_; }
    const engine::RefVector<engine::ParticleSystemQuad>& getSparkles() const { return sparkles_; }

protected:
    ChooseChar();
    ~ChooseChar() override;

private:
    enum class StartedBy { Button, Character, Bubble };

    void buildBackground();
    void buildTopButtons();
    void buildStageButtons();
    engine::Button* addStageButton(int number, float iconRotation);
    void settingButtonGamePlay();
    void createActionParticleForStageButton(engine::ParticleSystemQuad* sparkle, const engine::Vec2& centre);
    void buildChangeButtons();
    void addCharacterTouch();
    void buildSpeechBubble();

    void setFirstCharAction();
    void createCharForChoose();
    void actionForChar();
    void setStageForGame();
    void actionNextChar();
    void changeChar(int step);
    void replaceCharacter(int step);
    void enableButton();
    void enableActionForChar();

    void startFromButton(int stage);
    void startFromProposal(StartedBy by);
    void startStage();
    void goHome();

    float s() const;

    engine::Sprite* timer_node_ = nullptr;
    int popup_z_ = kPopupZ;
    engine::Button* home_button_ = nullptr;
    engine::Button* achievement_button_ = nullptr;
    engine::Sprite* achievement_cup_ = nullptr;
    engine::Sprite* achievement_glow_ = nullptr;
    engine::Button* speech_bubble_ = nullptr;
    engine::Sprite* stage_icon_ = nullptr;
    engine::Button* stage_buttons_[4] = {nullptr, nullptr, nullptr, nullptr};
    engine::Sprite* stage_button_icons_[4] = {nullptr, nullptr, nullptr, nullptr};
    engine::Button* next_button_ = nullptr;
    engine::Button* prev_button_ = nullptr;
    engine::SkeletonAnimation* character_ = nullptr;
    bool stage_ready_ = true;
    int pending_stage_ = 0;
    int proposed_tool_ = 0;
    PopupAchivement* board_ = nullptr;
    PopupCollection* album_ = nullptr;
    engine::RefVector<engine::ParticleSystemQuad> sparkles_;
    float sparkle_step_ = 0.25f;
    bool buttons_ready_ = true;
    engine::Vec2 touch_start_;
    // A stage start was asked for; the hook schedules it once.
    bool start_pending_ = false;
    bool start_scheduled_ = false;
};
