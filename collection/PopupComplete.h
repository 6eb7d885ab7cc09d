#pragma once

#include <string>
#include <vector>

#include "base/Vec2.h"
#include "collection/MiniGameScorePanels.h"
#include "core/scene/Layer.h"
#include "hostapi/ScopedStateProvider.h"

namespace engine {
class Button;
class Color3B;
class Label;
class SkeletonAnimation;
class Sprite;
class UserDefault;
}  // namespace engine

class LanguageManager;
class CompleteOwner;
class MivoManager;

// The win popup of the mini-games: the result, the win animation, back and
// replay. Its parent is the game (MiniGameScene::win adds it). Back decides
// what the win was worth: on the unlock road (Lib::id_scene 5) it pops back
// to the treatment scene, which unlocks its tool; on the character road it
// draws a stamp and a sticker for the current character, stores them and
// opens the congratulation popup. A plain layer: it takes no ad events.
class PopupComplete : public engine::Layer {
public:
    static constexpr int kParticleZ = 10;
    static constexpr float kClawParticleGlobalZ = 100;

    ENGINE_CREATE_FUNC(PopupComplete)
    bool init() override;
    std::string getClassName() const override { return "PopupComplete"; }
    // On stage it hands its state to the host's state dump.
    void onEnter() override;
    void onExit() override;

    // The back button.
    void doneGame();
    // The replay button: asks for an interstitial and restarts at once.
    void replayGame();

    // The reward draws for the current character (Lib::index_of_char);
    // results in Lib::string_key_stamp, Lib::check_done_stamp and
    // Lib::string_for_sticker_of_char, new ones written to the store.
    void setStampForChar();
    void setStickerForChar();
    // The other groups' pools, when the character's own are complete.
    void settingStickerRandomForChar();
    void settingStickerRandomForPrincessAndSanta();
    // Last resort, every pool complete: one of all four, for show only.
    void setStickerRandomForChar();
    void setStickerRandomForPrincessAndSanta();

    // The win sparkle, once the first win animation has played.
    void showParticle();

    // "it", "pt" and "es" share one title picture.
    static std::string titlePicture(const std::string& language);

    bool canAct() const { return is_enable_button_; }
    bool isNewSticker() const { return is_new_sticker_; }
    int getCombinedCount() const { return count_combined_; }
    const std::vector<std::string>& getStampList() const { return list_stamp_; }
    const std::vector<std::string>& getOwnedStickers() const { return list_owned_sticker_; }
    const std::vector<std::string>& getCombinedList() const { return list_combined_; }
    engine::Button* getBackButton() const { return back_button_; }
    engine::Button* getReplayButton() const { return replay_button_; }
    engine::Sprite* getTitle() const { return title_; }
    engine::Sprite* getLeftScorePanel() const { return score_panels_.getLeftPanel(); }
    engine::Sprite* getClawBackPicture() const { return claw_back_picture_; }
    engine::Sprite* getClawReplayPicture() const { return claw_replay_picture_; }
    engine::Label* getScoreLabel() const { return score_panels_.getScoreNumber(); }
    engine::Label* getBestScoreLabel() const { return score_panels_.getBestScoreNumber(); }
    engine::SkeletonAnimation* getWinAnimation() const { return win_animation_; }

protected:
    PopupComplete() = default;
    ~PopupComplete() override;

private:
    void build();
    void addShadeAndPanel();
    void addTitle();
    void addWinAnimation();
    void addButtons();
    void placeForUnlockRoad();
    engine::Sprite* addScaledSprite(const std::string& picture, const engine::Vec2& position);
    engine::Sprite* addClawPicture(const std::string& frame, const engine::Vec2& position);
    CompleteOwner* parentGame() const;

    // Draws an entry of `pool` that the character does not own yet, when
    // there is one: sets the new-sticker flag and the sticker drawn.
    bool drawNewStickerFrom(const std::vector<std::string>& pool);
    // The combined list's step, shared by both groups' versions.
    void drawFromCombinedList(const std::vector<std::string>& first, const std::vector<std::string>& second,
                              void (PopupComplete::*lastResort)());
    void drawFromAllPools(const std::vector<std::string>& first, const std::vector<std::string>& second);

    MivoManager* manager_ = nullptr;
    engine::Sprite* shade_ = nullptr;
    engine::Sprite* panel_ = nullptr;
    engine::Sprite* title_ribbon_ = nullptr;
    engine::Sprite* title_ = nullptr;
    MiniGameScorePanels score_panels_;
    engine::SkeletonAnimation* win_animation_ = nullptr;
    engine::Button* back_button_ = nullptr;
    engine::Button* replay_button_ = nullptr;
    engine::UserDefault* user_default_ = nullptr;
    engine::Sprite* claw_back_picture_ = nullptr;
    engine::Sprite* claw_replay_picture_ = nullptr;
    LanguageManager* language_manager_ = nullptr;
    std::vector<std::string> list_stamp_;
    std::vector<std::string> list_owned_sticker_;
    std::vector<std::string> list_combined_;
    bool is_new_sticker_ = false;
    int count_combined_ = 0;
    bool is_enable_button_ = true;

    void addState(engine::StateRegistry::Fields& f) const;
    engine::ScopedStateProvider state_provider_;
};
