/*
 * Holds the state shared by three inputs: touches on the tools, calls from the pickers and presses
 * of the next button. The pickers write the current choice into fields here, and a stroke reads
 * them when the tip meets a tooth. Flags keep the order in time: whether a picker may open,
 * whether the next button answers, and whether an interstitial event means a push.
 */
#pragma once

#include <string>

#include "base/RefVector.h"
#include "frontend/StageSceneHooks.h"
#include "frontend/StageSceneParts.h"
#include "pieces/PaintPickerOwner.h"
#include "services/AdsScene.h"
#include "stage/StageFace.h"
#include "studio/DecorationTool.h"

namespace engine {
class Button;
class Scene;
class Sprite;
class Touch;
}  // namespace engine

class PopupColorBottle;
class PopupSticker;
#include "pieces/TeethForPaint.h"

// The decoration scene that ends every stage run: the patient behind the
// table with all sixteen teeth, a brush (plain colour or pattern), a sticker
// stamp and an eraser, and the colour and sticker pickers. Each tooth's
// decoration is kept in TeethPaint::vector_teeth_paint, which the photo
// studio draws again; the next button pushes the studio after an
// interstitial, and the studio's back button pops back here.
class PaintTeeth : public AdsScene, public StageSceneHooks, public PaintPickerOwner {
public:
    // Used twice in the start sequence: before the pickers are made, and again before they may be
    // opened.
    static constexpr float kPickerDelay = 0.5f;
    static constexpr float kIdleInterval = 2.0f;
    static constexpr float kNextDelay = 0.1f;
    static constexpr float kPushDelay = 0.4f;
    static constexpr float kPushFadeSeconds = 0.5f;
    // Multiplied by the sprite scale and added to the mouth's y: at a scale of 2 the upper edge of
    // the brush or the stamp may go 570 above it.
    static constexpr float kToolTopAboveMouth = 285;

    static engine::Scene* createScene();
    ENGINE_CREATE_FUNC(PaintTeeth)

    bool init() override;
    std::string getClassName() const override { return "PaintTeeth"; }
    void update(float dt) override;
    void onEnter() override;
    void onExit() override;
    void onAdmobInterstitialEvent(engine::EventCustom* event) override;

    // The menu hooks, reached through the scene-id dispatch.
    SceneId stageSceneId() const override { return SceneId::PaintTeeth; }
    void soundBg();
    void removeSoundBg();

    // The pickers' side.
    void showPopupNetWork() override;
    void showPopupFailAds() override;
    // The channels go into a Color3B, so they must lie between 0 and 255.
    void bottle(int r, int g, int b) override;
    void bottleParttern(std::string name) override;
    void closePopupColorBottle() override;
    void sticker(std::string name) override;
    void closePopupSticker() override;

    void popupColor();
    void popupSticker();
    // Has to run between strokes: dragTool closes each tooth it acts on, and a closed tooth
    // ignores the tools.
    void enablePaintForTeeth();
    bool ischeckDoneGame() const;
    void showParticleForNextStage();
    void checkDoneGame();
    void nextStage();
    void goToNextStage();

    const StageSceneParts& getParts() const { return parts_; }
    const StageFace& getFace() const { return face_; }
    const engine::RefVector<TeethForPaint>& getTeeth() const { return teeth_; }
    const DecorationTool& getToolColor() const { return tool_color_; }
    const DecorationTool& getToolSticker() const { return tool_sticker_; }
    const DecorationTool& getToolEraser() const { return tool_eraser_; }
    engine::Button* getButtonNext() const { return button_next; }
    engine::Button* getButtonColor() const { return button_color; }
    engine::Button* getButtonSticker() const { return button_sticker; }
    engine::Sprite* getNextGlow() const { return sprite_next_glow; }
    PopupColorBottle* getPopupColorBottle() const { return popup_color_bottle; }
    PopupSticker* getPopupSticker() const { return popup_sticker; }
    bool isColorMode() const { return is_color_mode; }
    bool isNextPending() const { return is_next_pending; }

protected:
    PaintTeeth();
    ~PaintTeeth() override;

private:
    void createPickers();
    void addBackground();
    void addNextButton();
    void addNextGlow();
    void addTable();
    void addTeeth();
    void addColorButton();
    void addStickerButton();
    void addTools();
    void touchForToolColor();
    void touchForToolSticker();
    void touchForToolEraser();
    // act takes a tooth's index in teeth_, which lets the three tools share one drag routine.
    void listenToTool(DecorationTool& tool, bool bounded, void (PaintTeeth::*act)(int tooth));
    void grabTool(DecorationTool& tool, bool pulsing, engine::Touch* touch);
    void dragTool(DecorationTool& tool, bool bounded, engine::Touch* touch, void (PaintTeeth::*act)(int tooth));
    void putToolsHome();
    void paintWithBrush(int tooth);
    void stampSticker(int tooth);
    void eraseTooth(int tooth);
    void pulseIdleTools();

    StageSceneParts& stageParts() override { return parts_; }
    StageSceneParts parts_;
    StageFace face_;
    // Index k here and in TeethPaint::vector_teeth_paint is the same tooth. Reordering or removing
    // in one of them alone would record decoration for the wrong tooth.
    engine::RefVector<TeethForPaint> teeth_;

    engine::Sprite* sprite_start_host = nullptr;
    // False from a press of the next button until the studio is pushed.
    bool is_next_armed = true;
    bool is_leaving = false;
    engine::Sprite* sprite_background = nullptr;
    engine::Sprite* sprite_table = nullptr;
    engine::Button* button_next = nullptr;
    engine::Sprite* sprite_next_glow = nullptr;
    bool has_special_teeth = false;
    // Seconds since the last pulse or finished stroke, counted while the brush and the stamp are
    // free.
    float idle_time = 0;
    float idle_interval = kIdleInterval;
    engine::Button* button_color = nullptr;
    engine::Sprite* sprite_color_swatch = nullptr;
    engine::Sprite* sprite_paint_icon = nullptr;
    PopupColorBottle* popup_color_bottle = nullptr;
    // Turns true half a second after the pickers are made, so a popup that is not null may still
    // not be opened.
    bool is_picker_ready = false;
    // The starting colour is (255, 252, 176), so the brush paints and the swatch is tinted before
    // any pick.
    int color_r = 255;
    int color_g = 252;
    int color_b = 176;
    DecorationTool tool_color_;
    engine::Button* button_sticker = nullptr;
    engine::Sprite* sprite_sticker_swatch = nullptr;
    engine::Sprite* sprite_sticker_preview = nullptr;
    PopupSticker* popup_sticker = nullptr;
    DecorationTool tool_sticker_;
    // Gives the stamp and its preview a picture before the first pick.
    std::string name_sticker = "sticker1";
    DecorationTool tool_eraser_;
    // Chooses whether the brush reads the colour fields or name_pattern. The pattern name is empty
    // at the start, which is harmless while this is true; bottleParttern sets both together.
    bool is_color_mode = true;
    std::string name_pattern;
    // Set just before the interstitial is asked for; it makes the next interstitial event lead to
    // the studio.
    bool is_next_pending = false;
    // A studio was pushed from here already: the run's rewards are granted.
    bool has_pushed_studio = false;
};
