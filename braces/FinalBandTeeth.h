#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "base/RefVector.h"
#include "base/Vec2.h"
#include "braces/BracesPhaseHost.h"
#include "braces/WirePhase.h"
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

class BandPhase;

// The last braces scene. The braced arch (or both) is crooked with a small
// bracket on every tooth. First the player fits a wire on each braced arch,
// by dragging the style in view onto the arch or by tracing the dotted path
// from either end; twelve styles, browsed one at a time, all but the first
// behind a rewarded video. Then fifteen rubber bands (the last five locked)
// are dragged onto the brackets; once every bracket has one the next button
// starts the final show, which straightens the teeth one by one and leads to
// tooth decoration.
class FinalBandTeeth : public AdsScene, public StageSceneHooks, public BracesPhaseHost {
public:
    using Arch = WirePhase::Arch;
    using ArchWire = WirePhase::ArchWire;
    static constexpr Arch kLower = WirePhase::kLower;
    static constexpr Arch kUpper = WirePhase::kUpper;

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

    // The video unlock of wire styles and bands.
    void clearVideo(const std::string& name);
    int getIndexVideo(const std::string& name) const override;

    // The wire phase.
    void prevString();
    void nextString();
    void enabePrevNextToolString() { arrows_open_ = true; }

    // The band phase and the way out.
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

    // --- the phases' side ---
    engine::Node* phaseLayer() override { return this; }
    StageFace& stageFace() override { return face_; }
    engine::Sprite* getTable() const override { return table_; }
    const engine::RefVector<ObjectClone>& getBracketSparks() const override { return bracket_sparks_; }
    void setTouchOpen(bool open) override { touch_open_ = open; }
    bool areArrowsOpen() const override { return arrows_open_; }
    void setArrowsOpen(bool open) override { arrows_open_ = open; }
    void addLockBadge(engine::Sprite* badge) override { lock_badges_.pushBack(badge); }
    int getBadgeIndex() const override { return badge_index_; }
    void setBadgeIndex(int index) override { badge_index_ = index; }
    void requestUnlock(const std::string& name) override;
    void stepToBands() override;

    const StageSceneParts& getParts() const { return parts_; }
    const StageFace& getFace() const { return face_; }
    WirePhase* getWirePhase() const { return wire_.get(); }
    BandPhase* getBandPhase() const { return bands_.get(); }
    const ArchWire& getArch(Arch arch) const { return wire_->getArch(arch); }
    const engine::RefVector<engine::Sprite>& getStraightTeeth() const { return straight_teeth_; }
    const engine::RefVector<BraceTeeth>& getBrackets() const override { return brackets_; }
    const engine::RefVector<engine::Sprite>& getAnchors() const override { return anchors_; }
    const engine::RefVector<engine::Sprite>& getRubberBands() const;
    const engine::RefVector<engine::Sprite>& getFittedBands() const;
    const engine::RefVector<engine::Sprite>& getLockBadges() const override { return lock_badges_; }
    const std::vector<engine::Vec2>& getBandRests() const;
    engine::Button* getNextButton() const override { return next_button_; }
    engine::Button* getPrevStyleArrow() const { return wire_->getPrevStyleArrow(); }
    engine::Button* getNextStyleArrow() const { return wire_->getNextStyleArrow(); }
    engine::Button* getPrevBandArrow() const;
    engine::Button* getNextBandArrow() const;
    engine::ProgressTimer* getClockHand() const { return clock_hand_; }
    const std::string& getPendingUnlock() const { return pending_unlock_; }
    int getStylePage() const { return wire_->getStylePage(); }
    int getBandPage() const;
    int getWiresFitted() const { return wire_->getWiresFitted(); }
    int getBandsInHand() const;
    bool isTouchOpen() const override { return touch_open_; }
    bool isFinished() const override { return finished_; }

protected:
    FinalBandTeeth();
    ~FinalBandTeeth() override;

private:
    void addNextButton();
    void addTeeth();
    void addBracket(int tooth);
    void straightenOne(Arch arch);
    void runArchShow(Arch arch, bool leadsOut);

    StageSceneParts& stageParts() override { return parts_; }
    StageSceneParts parts_;
    StageFace face_;
    std::unique_ptr<WirePhase> wire_;
    std::unique_ptr<BandPhase> bands_;
    bool touch_open_ = true;
    bool finished_ = false;
    bool leaving_ = false;
    engine::Sprite* table_ = nullptr;
    engine::RefVector<engine::Sprite> straight_teeth_;
    engine::RefVector<BraceTeeth> brackets_;
    engine::RefVector<engine::Sprite> anchors_;
    engine::RefVector<ObjectClone> bracket_sparks_;
    engine::Button* next_button_ = nullptr;
    engine::RefVector<engine::Sprite> lock_badges_;
    int badge_index_ = -1;
    std::string pending_unlock_;
    bool arrows_open_ = true;
    engine::Sprite* clock_face_ = nullptr;
    engine::ProgressTimer* clock_hand_ = nullptr;
    std::array<int, 2> straightened_ = {0, 8};

    // The progress as "FinalBandTeeth::<member>" fields.
    void addState(engine::StateRegistry::Fields& f) const;
    engine::ScopedStateProvider state_provider_;
};
