#pragma once

#include <array>
#include <string>
#include <vector>

#include "base/RefVector.h"
#include "base/Vec2.h"
#include "core/scene/Layer.h"
#include "pieces/CreamBandTeeth.h"
#include "pieces/ObjectClone.h"

namespace engine {
class Button;
class Sprite;
class Touch;
}  // namespace engine

// The bracket-fitting game over the glue scene: two rows of big teeth roll
// across the window without end, some with a glue blob; the player drags a
// bracket style from the list at the bottom (three a page) onto a blob, where
// it is fitted in the first frame the two overlap. A tooth without glue sends
// the bracket back. Every fitted style is appended to
// Lib::vector_name_big_band_tooth in fitting order. When all blobs carry one,
// a celebration plays and 2 s later the scene below takes over.
class PopupBandTeethGame : public engine::Layer {
public:
    static constexpr float kSpeed = 5;
    static constexpr float kGap = 33;
    static constexpr float kListGap = 58;
    static constexpr float kFittedScale = 0.8611f;
    static constexpr float kPageLock = 0.55f;
    static constexpr float kPageSlide = 0.5f;
    static constexpr float kBounceSeconds = 0.6f;
    static constexpr float kHandBackDelay = 2;
    static constexpr int kTeethZ = 300;
    static constexpr int kListZ = 500;
    static constexpr int kFreeStyles = 2;
    static constexpr int kChallengeKind = 6;

    ENGINE_CREATE_FUNC(PopupBandTeethGame)
    bool init() override;
    std::string getClassName() const override { return "PopupBandTeethGame"; }
    void update(float dt) override;

    // One conveyor step of a tooth w px wide (content) in a row of rowLength
    // teeth: the lower row runs left, the upper right; a tooth that has left
    // the window comes back one row length behind, so the gaps stay.
    static float stepTooth(float x, bool lowerRow, float contentWidth, int rowLength);

    void touchForBackGround();
    void createListBandTooth();
    void touchForBandTooth();
    void prevBandTooth();
    void nextBandTooth();
    void enabePrevNextToolBandTooth() { page_buttons_enabled_ = true; }
    void setPositionForBandTooth();
    // Completes the unlock of a style: its key, its badge off. A name without
    // a style picture does nothing.
    void clearVideo(const std::string& name);
    void createParticleDoneGame();
    void createParticleGreat();
    void repeatActionForEffect(engine::Node* node);
    void backToMainScene();

    // The locked style a rewarded video was asked for; the glue scene reads it.
    std::string pendingName;
    int pendingTicket = 0;  // the VideoTicket of its video

    const std::vector<std::string>& getStyleNames() const { return style_names_; }
    const engine::RefVector<engine::Sprite>& getStylePictures() const { return style_pictures_; }
    const engine::RefVector<engine::Sprite>& getConveyorTeeth() const { return conveyor_teeth_; }
    const engine::RefVector<CreamBandTeeth>& getBlobs() const { return blobs_; }
    const engine::RefVector<engine::Sprite>& getEmptyMarkers() const { return empty_markers_; }
    engine::Sprite* getDraggedBracket() const { return dragged_; }
    engine::Button* getPrevButton() const { return prev_button_; }
    engine::Button* getNextButton() const { return next_button_; }
    int getCurrentPage() const { return current_page_; }
    int getLastPage() const { return last_page_; }
    int getBracedCount() const { return braced_count_; }
    int getRowLength() const { return row_length_; }
    int getFittedCount() const { return fitted_count_; }
    bool isAllFitted() const { return all_fitted_; }
    bool isDragging() const { return dragging_; }

protected:
    PopupBandTeethGame() = default;
    ~PopupBandTeethGame() override;

private:
    void addTeeth();
    void addTooth(int slot, bool glued);
    void addPageButtons();
    bool onStyleBegan(engine::Sprite* picture, engine::Touch* touch);
    void onStyleEnded();
    void moveConveyor();
    void dropTest();
    void fit(size_t blob);
    void turnPage(int step, engine::Button* pressed, const char* event);

    engine::Sprite* background_ = nullptr;
    engine::Sprite* table_ = nullptr;
    engine::Sprite* dragged_ = nullptr;
    engine::Sprite* drop_marker_ = nullptr;
    std::vector<std::string> style_names_;
    bool all_fitted_ = false;
    bool dragging_ = false;
    bool accepting_ = true;
    int braced_count_ = 8;
    int slot_count_ = 12;
    int row_length_ = 6;
    engine::RefVector<engine::Sprite> conveyor_teeth_;
    engine::RefVector<CreamBandTeeth> blobs_;
    engine::RefVector<ObjectClone> clones_;
    engine::RefVector<engine::Sprite> empty_markers_;
    bool placed_ = false;
    bool bounced_ = false;
    int fitted_count_ = 0;
    engine::Button* prev_button_ = nullptr;
    engine::Button* next_button_ = nullptr;
    int current_page_ = 0;
    int last_page_ = -1;
    engine::RefVector<engine::Sprite> style_pictures_;
    std::string chosen_style_;
    std::array<float, 3> column_x_{};
    engine::Vec2 drag_start_;
    bool page_buttons_enabled_ = true;
};
