#pragma once

#include <array>
#include <string>
#include <vector>

#include "base/RefVector.h"
#include "base/Vec2.h"
#include "frontend/StageSceneHooks.h"
#include "frontend/StageSceneParts.h"
#include "hostapi/ScopedStateProvider.h"
#include "pieces/BraceTeeth.h"
#include "pieces/ObjectClone.h"
#include "services/AdsScene.h"
#include "stage/StageFace.h"

namespace engine {
class Button;
class ProgressTimer;
class Scene;
class Sprite;
class Touch;
}  // namespace engine

// The last braces scene. The braced arch (or both) is crooked with a small
// bracket on every tooth. First the player fits a wire on each braced arch,
// by dragging the style in view onto the arch or by tracing the dotted path
// from either end; twelve styles, browsed one at a time, all but the first
// behind a rewarded video. Then fifteen rubber bands (the last five locked)
// are dragged onto the brackets; once every bracket has one the next button
// starts the final show, which straightens the teeth one by one and leads to
// tooth decoration.
class FinalBandTeeth : public AdsScene, public StageSceneHooks {
public:
    enum Arch { kLower = 0, kUpper = 1 };

    static constexpr int kFittedBandZ = 430;
    static constexpr int kStyleZ = 440;
    static constexpr int kBracketZ = 450;
    static constexpr int kWorkZ = 500;
    static constexpr int kHeldZ = 550;
    static constexpr int kSparkZ = 520;
    static constexpr int kBands = 15;
    static constexpr int kFreeBands = 10;
    static constexpr float kBandLift = 200;
    static constexpr float kBandOnBracket = 0.7529f;
    static constexpr float kPageLock = 0.55f;
    static constexpr float kBandPageSlide = 0.55f;
    static constexpr float kStyleSlide = 0.5f;

    // What one arch's wire phase keeps.
    struct ArchWire {
        bool braced = false;
        bool fitted = false;
        bool has_badges = false;  // the row whose badges lock its styles (the lower one with both arches)
        engine::RefVector<engine::Sprite> style_pictures;
        engine::Vec2 row_rest;
        ObjectClone* target_spark = nullptr;
        engine::Sprite* target = nullptr;
        engine::Sprite* start_left = nullptr;
        engine::Sprite* goal_right = nullptr;
        engine::Sprite* start_right = nullptr;
        engine::Sprite* goal_left = nullptr;
        engine::RefVector<engine::Sprite> path_dots;
        engine::RefVector<engine::Sprite> path_zones;
        engine::Vec2 trace_point;
        bool tracing = true;
        engine::Sprite* runner = nullptr;
        int style = 0;
        engine::Sprite* fitted_wire = nullptr;
    };

    static engine::Scene* createScene();
    ENGINE_CREATE_FUNC(FinalBandTeeth)

    bool init() override;
    std::string getClassName() const override { return "FinalBandTeeth"; }
    // On stage the scene hands its progress to the host's state dump.
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    // The menu hooks, reached through the scene-id dispatch.
    SceneId stageSceneId() const override { return SceneId::FinalBandTeeth; }
    void outGame() override;
    void screenShot() override;
    void closeSnapshot() override;
    void soundOnBg() override;
    void soundOffBg() override;

    // The video unlock of wire styles and bands.
    void clearVideo(const std::string& name);
    int getIndexVideo(const std::string& name) const;

    // The wire phase.
    void touchForStringDown() { touchForString(kLower); }
    void touchForStringUp() { touchForString(kUpper); }
    void createStringDown() { createString(kLower); }
    void createStringUp() { createString(kUpper); }
    void setPositionForGuideDown() { setPositionForGuide(kLower); }
    void setPositionForGuideUp() { setPositionForGuide(kUpper); }
    static bool checkTouchInString(const engine::RefVector<engine::Sprite>& list, const engine::Vec2& point);
    static void removePathString(engine::RefVector<engine::Sprite>& list);
    void setDoneStringDown() { setDoneString(kLower); }
    void setDoneStringUp() { setDoneString(kUpper); }
    void prevString();
    void nextString();
    void setPositionForToolString();
    void enabePrevNextToolString() { arrows_open_ = true; }

    // The band phase and the way out.
    void createRubber();
    void touchForRubber();
    void prevRubber();
    void nextRubber();
    bool checkDoneBandTeeth() const;
    void setDoneBandTeeth();
    void doneGame();
    void showFullTeeth();
    void showTeethNormalDown() { straightenOne(kLower); }
    void showTeethNormalUp() { straightenOne(kUpper); }
    void addParticleForTeeth();
    void hideStringRubber();
    void hideMouthChar();
    void showTickDone();
    void prepareNextStage();
    void nextStage();

    const StageSceneParts& getParts() const { return parts_; }
    const StageFace& getFace() const { return face_; }
    const ArchWire& getArch(Arch arch) const { return arches_[arch]; }
    const engine::RefVector<engine::Sprite>& getStraightTeeth() const { return straight_teeth_; }
    const engine::RefVector<BraceTeeth>& getBrackets() const { return brackets_; }
    const engine::RefVector<engine::Sprite>& getAnchors() const { return anchors_; }
    const engine::RefVector<engine::Sprite>& getRubberBands() const { return rubber_bands_; }
    const engine::RefVector<engine::Sprite>& getFittedBands() const { return fitted_bands_; }
    const engine::RefVector<engine::Sprite>& getLockBadges() const { return lock_badges_; }
    const std::vector<engine::Vec2>& getBandRests() const { return band_rests_; }
    engine::Button* getNextButton() const { return next_button_; }
    engine::Button* getPrevStyleArrow() const { return prev_style_arrow_; }
    engine::Button* getNextStyleArrow() const { return next_style_arrow_; }
    engine::Button* getPrevBandArrow() const { return prev_band_arrow_; }
    engine::Button* getNextBandArrow() const { return next_band_arrow_; }
    engine::ProgressTimer* getClockHand() const { return clock_hand_; }
    const std::string& getPendingUnlock() const { return pending_unlock_; }
    int getStylePage() const { return style_page_; }
    int getBandPage() const { return band_page_; }
    int getWiresFitted() const { return wires_fitted_; }
    int getBandsInHand() const { return bands_in_hand_; }
    bool isTouchOpen() const { return touch_open_; }
    bool isFinished() const { return finished_; }

protected:
    FinalBandTeeth();
    ~FinalBandTeeth() override;

private:
    void addNextButton();
    void addTeeth();
    void addBracket(int tooth);
    void addStyleRow(Arch arch, float rowY, bool badges, bool eitherKey);
    void addStyleArrows();
    void createString(Arch arch);
    void touchForString(Arch arch);
    void touchForStart(Arch arch, engine::Sprite* area, bool fromLeft);
    bool onStyleBegan(Arch arch, engine::Sprite* picture, engine::Touch* touch);
    void onStyleMoved(Arch arch, engine::Sprite* picture, engine::Touch* touch);
    bool onStartBegan(Arch arch, engine::Sprite* area, engine::Touch* touch);
    void onStartMoved(Arch arch, bool fromLeft, engine::Touch* touch);
    void onStartEnded();
    void setPositionForGuide(Arch arch);
    void setDoneString(Arch arch);
    void stepToBands();
    void turnStylePage(int step, engine::Button* pressed);
    void requestUnlock(const std::string& name);
    void addBand(int index);
    bool onBandBegan(engine::Sprite* band, engine::Touch* touch);
    void onBandEnded(engine::Sprite* band, bool dropped);
    void fitBandOn(engine::Sprite* band, size_t bracket);
    void turnBandPage(int step);
    void straightenOne(Arch arch);
    void runArchShow(Arch arch, bool leadsOut);
    std::string wireKey(Arch arch, const std::string& style) const;
    bool isSingleArch() const { return !(arches_[kLower].braced && arches_[kUpper].braced); }
    engine::Vec2 scenePoint(engine::Touch* touch) const;

    StageSceneParts parts_;
    StageFace face_;
    bool touch_open_ = true;
    bool bands_open_ = true;
    bool finished_ = false;
    bool leaving_ = false;
    engine::Sprite* table_ = nullptr;
    engine::RefVector<engine::Sprite> straight_teeth_;
    engine::RefVector<BraceTeeth> brackets_;
    engine::RefVector<engine::Sprite> anchors_;
    engine::RefVector<ObjectClone> bracket_sparks_;
    std::array<ArchWire, 2> arches_;
    int runner_index_ = 0;
    int wires_fitted_ = 0;
    std::vector<engine::Vec2> band_rests_;
    engine::RefVector<engine::Sprite> rubber_bands_;
    engine::RefVector<engine::Sprite> fitted_bands_;
    engine::Button* next_button_ = nullptr;
    int bands_in_hand_ = 0;
    int style_page_ = 0;
    engine::Button* prev_style_arrow_ = nullptr;
    engine::Button* next_style_arrow_ = nullptr;
    engine::Button* prev_band_arrow_ = nullptr;
    int band_page_ = 0;
    engine::Button* next_band_arrow_ = nullptr;
    engine::RefVector<engine::Sprite> lock_badges_;
    int badge_index_ = -1;
    std::string pending_unlock_;
    bool badge_still_ = true;
    bool arrows_open_ = true;
    engine::Sprite* clock_face_ = nullptr;
    engine::ProgressTimer* clock_hand_ = nullptr;
    std::array<int, 2> straightened_ = {0, 8};

    // The progress as "FinalBandTeeth::<member>" fields.
    void addState(engine::StateRegistry::Fields& f) const;
    engine::ScopedStateProvider state_provider_;
};
