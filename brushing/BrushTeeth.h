/*
 * Combines three roles in one layer: a scene node, the target of the menu hooks and the host its
 * four tools talk to. The scene owns the tools through unique_ptr, and each tool holds a plain
 * pointer back to it. Calls from a tool arrive through the BrushToolHost overrides and change the
 * shared state here: the lock, the last touch point, the star target and the count of finished
 * tools. The raw node pointers are borrowed from the scene graph, so nothing here deletes them.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/RefVector.h"
#include "base/Vec2.h"
#include "brushing/BrushToolHost.h"
#include "frontend/StageSceneHooks.h"
#include "frontend/StageSceneParts.h"
#include "hostapi/ScopedStateProvider.h"
#include "services/AdsScene.h"
#include "stage/StageFace.h"

namespace engine {
class ProgressTimer;
class Scene;
class Sprite;
class Touch;
}  // namespace engine

class BrushingTool;
class DentalFlossTool;
class DirtyOnTeeth;
class MouthwashTool;
class ObjectClone;
class TeethDirty;
class TongueScraperTool;
class Tongue;
class ToothbrushTool;

// The brushing scene, last of the brushing stage: the patient with a dirt film
// on every tooth, dirt dots in a few gaps and a coated tongue, and four tools
// on the table (dental floss, toothbrush, tongue scraper, mouthwash) used in
// any order. Each finished tool ticks the note panel and flies a star; after
// the fourth the patient plays the done animations and the scene fades to the
// decoration scene.
class BrushTeeth : public AdsScene, public StageSceneHooks, public BrushToolHost {
public:
    static engine::Scene* createScene();
    ENGINE_CREATE_FUNC(BrushTeeth)

    bool init() override;
    std::string getClassName() const override { return "BrushTeeth"; }
    // On stage the scene hands its progress to the host's state dump.
    void onEnter() override;
    void onExit() override;

    // The menu hooks, reached through the scene-id dispatch.
    SceneId stageSceneId() const override { return SceneId::BrushTeeth; }
    void soundBg();

    // Hints.
    void scheduleScene(float dt);
    // Runs near the end of init; the hops it starts last until the first pickUp clears them.
    void actionForAllTools();
    void repeatMoveForTool(engine::Node* tool);
    void repeatMoveForToolBrushTeeth();
    void clearActionForAllTools();
    void setPositionForGuide();
    void removeGuide();
    void rotateForNoteGuide();
    void hideGuide() override;

    // Note panel, ticks and stars.
    void showTickNote(int index) override;
    void showStarTick(const std::string& name) override;
    void hideStarTick(const std::string& name);
    void showAllStarTickDone() override;
    void setStarTarget(const engine::Vec2& target, const engine::Vec2& particlePoint) override;
    void createParticleStar(const engine::Vec2& point);
    void createParticleDone(const engine::Vec2& point) override;

    void hideMouthChar() override;
    void showMouthChar() override;
    void checkDoneGame() override;
    void nextStage();
    void enableTouchOnTool() override { tool_lock_ = true; }

    // --- the tools' side ---
    engine::Node* toolLayer() override { return this; }
    bool areToolsFree() const override { return tool_lock_; }
    void lockTools() override { tool_lock_ = false; }
    void pickUp(engine::Sprite* tool, const std::string& word, const engine::Touch* touch, float baseScale,
                bool tilt) override;
    void followTouch(const engine::Touch* touch) override;
    void setPositionForEye() override;
    engine::Sprite* getTable() const override { return table_; }
    engine::Sprite* getDelayNode() const override { return delay_node_; }
    // Same index as getToothFilms; getDotClones matches getDirtDots in the same way.
    const engine::RefVector<ObjectClone>& getToothClones() const override { return tooth_clones_; }
    const engine::RefVector<ObjectClone>& getDotClones() const override { return dot_clones_; }

    const StageSceneParts& getParts() const { return parts_; }
    const StageFace& getFace() const override { return face_; }
    Tongue* getDirtyTongue() const override { return dirty_tongue_; }
    const engine::RefVector<TeethDirty>& getToothFilms() const override { return tooth_films_; }
    const engine::RefVector<DirtyOnTeeth>& getDirtDots() const override { return dirt_dots_; }
    // Zone numbers without a dirt dot, in the order they were drawn, not sorted.
    const std::vector<int>& getCleanZones() const { return clean_zones_; }
    engine::Sprite* getNotePanel() const { return note_panel_; }
    engine::Sprite* getNoteGuide() const { return note_guide_; }
    engine::Sprite* getGuideHand() const { return guide_hand_; }
    MouthwashTool* getMouthwashTool() const { return mouthwash_.get(); }
    TongueScraperTool* getTongueScraperTool() const { return scraper_.get(); }
    ToothbrushTool* getToothbrushTool() const { return brush_.get(); }
    DentalFlossTool* getDentalFlossTool() const { return floss_.get(); }
    engine::Sprite* getMouthWash() const;
    engine::Sprite* getTongueScraper() const;
    engine::Sprite* getBrush() const;
    engine::Sprite* getPaste() const;
    engine::Sprite* getDentalFloss() const;
    const std::vector<engine::Sprite*>& getHitAreas() const;
    const std::vector<engine::Sprite*>& getGapPoints() const;
    int getCurrentGap() const;
    const engine::RefVector<engine::Sprite>& getFlossMarkers() const;
    bool isInGap() const;
    engine::ProgressTimer* getWaterInMouth() const override { return water_in_mouth_; }
    const engine::RefVector<engine::Sprite>& getStars() const { return stars_; }
    int getFinishedTools() const { return finished_tools_; }
    bool isFinished() const { return finished_; }
    bool isToolLocked() const { return !tool_lock_; }

protected:
    BrushTeeth();
    ~BrushTeeth() override;

private:
    // Build steps.
    void addScenery();
    void addNoteGuide();
    void addNotePanel();
    void addMouth();
    void drawCleanZones();
    void addDirtDots();
    void addTools();
    void addGuideHand();

    void showNoteGuide(const std::string& word);
    // The four tools in the order of the note panel: floss, brush, scraper, mouthwash.
    std::vector<BrushingTool*> tools() const;

    StageSceneParts& stageParts() override { return parts_; }
    StageSceneParts parts_;
    StageFace face_;
    engine::Sprite* delay_node_ = nullptr;
    // True means the tools are free, false that they are locked: lockTools clears it,
    // enableTouchOnTool sets it, and isToolLocked returns its inverse. Keep this sense when adding
    // a check.
    bool tool_lock_ = true;
    engine::Sprite* table_ = nullptr;
    // Counted in scheduleScene ticks of one second: an idle pulse every 2 ticks while the tools
    // are free, a note shake after 5 ticks without finger movement while they are locked.
    float idle_ticks_ = 0;
    float idle_limit_ = 2;
    float still_ticks_ = 0;
    float still_limit_ = 5;
    // The finger position the still count is measured from; a counting tick that finds
    // last_touch_point_ changed copies it here and starts over.
    engine::Vec2 still_point_;
    engine::Vec2 last_touch_point_;

    Tongue* dirty_tongue_ = nullptr;
    engine::ProgressTimer* water_in_mouth_ = nullptr;
    // How many zones stay dirty in each group; their sum is the number of dots, since the rest of
    // the 16 zones are clean.
    int lower_dirty_count_ = 0;
    int upper_dirty_count_ = 0;
    engine::RefVector<TeethDirty> tooth_films_;
    engine::RefVector<ObjectClone> tooth_clones_;
    engine::RefVector<DirtyOnTeeth> dirt_dots_;
    engine::RefVector<ObjectClone> dot_clones_;
    std::vector<int> clean_zones_;

    engine::Sprite* note_panel_ = nullptr;
    engine::Sprite* note_guide_ = nullptr;
    engine::Sprite* guide_picture_ = nullptr;
    // In tick index order, filled once by addNotePanel.
    engine::RefVector<engine::Sprite> tick_dots_;
    // Set together with the fourth count in finished_tools_ and not cleared again; scheduleScene
    // does nothing from then on.
    bool finished_ = false;
    int finished_tools_ = 0;
    // Set at the first pickUp and kept; it ends the start hops and allows the idle pulse.
    bool first_touch_ = false;

    // Declared after parts_, face_ and the dirt lists, so the tools are destroyed first, while
    // those members still exist.
    std::unique_ptr<MouthwashTool> mouthwash_;
    std::unique_ptr<TongueScraperTool> scraper_;
    std::unique_ptr<ToothbrushTool> brush_;
    std::unique_ptr<DentalFlossTool> floss_;

    // One slot for all tools, overwritten by each finishing tool; showStarTick uses the values it
    // finds.
    engine::Vec2 star_target_;
    engine::Vec2 star_particle_point_;
    engine::RefVector<engine::Sprite> stars_;
    // Null again after removeGuide, so code that uses it has to check first.
    engine::Sprite* guide_hand_ = nullptr;

    // The progress as "BrushTeeth::<member>" fields.
    void addState(engine::StateRegistry::Fields& f) const;
    // The last member, so it is destroyed first, before the fields its callback reads through
    // addState.
    engine::ScopedStateProvider state_provider_;
};
