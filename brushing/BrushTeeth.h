#pragma once

#include <array>
#include <string>
#include <vector>

#include "base/RefVector.h"
#include "base/Vec2.h"
#include "frontend/StageSceneHooks.h"
#include "frontend/StageSceneParts.h"
#include "hostapi/ScopedStateProvider.h"
#include "services/AdsScene.h"
#include "stage/StageFace.h"

namespace engine {
class ParticleSystemQuad;
class ProgressTimer;
class Scene;
class Sprite;
class Touch;
}  // namespace engine

class DirtyOnTeeth;
class ObjectClone;
class TeethDirty;
class Tongue;

// The brushing scene, last of the brushing stage: the patient with a dirt film
// on every tooth, dirt dots in a few gaps and a coated tongue, and four tools
// on the table (dental floss, toothbrush, tongue scraper, mouthwash) used in
// any order. Each finished tool ticks the note panel and flies a star; after
// the fourth the patient plays the done animations and the scene fades to the
// decoration scene.
class BrushTeeth : public AdsScene, public StageSceneHooks {
public:
    static constexpr int kToolZ = 500;
    static constexpr int kHeldZ = 550;
    static constexpr int kCloneZ = 520;
    static constexpr int kNoteZ = 460;
    static constexpr float kBrushScale = 315.0f / 543.0f;

    static engine::Scene* createScene();
    ENGINE_CREATE_FUNC(BrushTeeth)

    bool init() override;
    std::string getClassName() const override { return "BrushTeeth"; }
    // On stage the scene hands its progress to the host's state dump.
    void onEnter() override;
    void onExit() override;

    // The menu hooks, reached through the scene-id dispatch.
    SceneId stageSceneId() const override { return SceneId::BrushTeeth; }
    void outGame() override;
    void screenShot() override;
    void closeSnapshot() override;
    void soundOnBg() override;
    void soundOffBg() override;
    void soundBg();

    // Hints.
    void scheduleScene(float dt);
    void actionForAllTools();
    void repeatMoveForTool(engine::Node* tool);
    void repeatMoveForToolBrushTeeth();
    void clearActionForAllTools();
    void setPositionForGuide();
    void removeGuide();
    void rotateForNoteGuide();
    void hideGuide();

    // Note panel, ticks and stars.
    void showTickNote(int index);
    void showStarTick(const std::string& name);
    void hideStarTick(const std::string& name);
    void showAllStarTickDone();
    void createParticleStar(const engine::Vec2& point);
    void createParticleDone(const engine::Vec2& point);

    void hideMouthChar();
    void showMouthChar();
    void checkDoneGame();
    void nextStage();
    void enableTouchOnTool() { tool_lock_ = true; }

    // Mouthwash.
    void actionMouthWash();
    void moveOfToolMouthWash();
    void actionAnimationMouthWash();
    void showWaterAnimation();
    void setDoneActionMouthWash();
    // Tongue scraper.
    bool checkContactTongueScraper() const;
    void setSoundTongueScraper();
    void doneForTongueScraper();
    // Toothbrush.
    bool checkContactBrushTeeth() const;
    void setSoundBrushTeeth();
    bool checkShowParticleBubble(const engine::Vec2& point) const;
    void checkDoneBrushTeeth();
    bool isCheckBrushTeethDone() const;
    // Dental floss.
    bool checkContactDentalFloss();
    bool checkContactDotDentalFloss(int gap) const;
    int returnDirtyOnTeeth(int zone) const;
    void checkDentalFlossDone();
    bool isCheckDentalFlossDone() const;

    const StageSceneParts& getParts() const { return parts_; }
    const StageFace& getFace() const { return face_; }
    Tongue* getDirtyTongue() const { return dirty_tongue_; }
    const engine::RefVector<TeethDirty>& getToothFilms() const { return tooth_films_; }
    const engine::RefVector<DirtyOnTeeth>& getDirtDots() const { return dirt_dots_; }
    const std::vector<int>& getCleanZones() const { return clean_zones_; }
    engine::Sprite* getNotePanel() const { return note_panel_; }
    engine::Sprite* getNoteGuide() const { return note_guide_; }
    engine::Sprite* getGuideHand() const { return guide_hand_; }
    engine::Sprite* getMouthWash() const { return mouthwash_; }
    engine::Sprite* getTongueScraper() const { return scraper_; }
    engine::Sprite* getBrush() const { return brush_; }
    engine::Sprite* getPaste() const { return paste_; }
    engine::Sprite* getDentalFloss() const { return floss_; }
    const std::vector<engine::Sprite*>& getHitAreas() const { return hit_areas_; }
    const std::vector<engine::Sprite*>& getGapPoints() const { return gap_points_; }
    int getCurrentGap() const { return current_gap_; }
    const engine::RefVector<engine::Sprite>& getFlossMarkers() const { return floss_markers_; }
    bool isInGap() const { return in_gap_; }
    engine::ProgressTimer* getWaterInMouth() const { return water_in_mouth_; }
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
    void addMouthWash();
    void addTongueScraper();
    void addBrush();
    void addDentalFloss();
    void addGuideHand();

    // The shared pick-up, release and return of a tool.
    void pickUp(engine::Sprite* tool, const std::string& word, const engine::Touch* touch);
    void showNoteGuide(const std::string& word);
    // Back home with an elastic move (and level again when `level`), free at the end.
    void returnHome(engine::Sprite* tool, const engine::Vec2& home, bool level);
    void pulseTool(engine::Node* tool, float baseScale);
    void finishTool(engine::Sprite* tool, const engine::Vec2& starTarget, const engine::Vec2& home);
    void cycleSound(bool contact, engine::Node* soundNode, int& soundId, bool& soundOn, const char* sound,
                    float period);

    void touchForToolMouthWash();
    void touchForToolTongueScraper();
    void touchForToolBrushTeeth();
    void touchForToolDentalFloss();
    void dragTongueScraper();
    void dragBrush();
    void dragMouthWash();
    engine::Rect tipBox() const;
    engine::Rect pasteBox(const engine::Vec2& centre) const;
    engine::Vec2 pastePoint() const;
    void applyBrushFlip(bool mirrored);
    void addGaps();
    void dragDentalFloss(const engine::Touch* touch);
    void slideInGap(const engine::Touch* touch);
    void cleanGap(int gap);
    void faceFloss(const engine::Vec3& flip, float rotation);
    void relayerBesideGap(int gap);
    engine::Rect markerBox(const engine::Sprite* marker) const;

    StageSceneParts parts_;
    StageFace face_;
    engine::Sprite* delay_node_ = nullptr;
    bool tool_lock_ = true;
    engine::Sprite* table_ = nullptr;
    float idle_ticks_ = 0;
    float idle_limit_ = 2;
    float still_ticks_ = 0;
    float still_limit_ = 5;
    engine::Vec2 still_point_;
    engine::Vec2 last_touch_point_;

    Tongue* dirty_tongue_ = nullptr;
    engine::ProgressTimer* water_in_mouth_ = nullptr;
    int lower_dirty_count_ = 0;
    int upper_dirty_count_ = 0;
    engine::RefVector<TeethDirty> tooth_films_;
    engine::RefVector<ObjectClone> tooth_clones_;
    engine::RefVector<DirtyOnTeeth> dirt_dots_;
    engine::RefVector<ObjectClone> dot_clones_;
    std::vector<int> clean_zones_;

    engine::Sprite* mouthwash_ = nullptr;
    engine::Sprite* mouthwash_lid_ = nullptr;
    engine::Sprite* water_flow_1_ = nullptr;
    engine::Sprite* water_flow_2_ = nullptr;
    engine::Sprite* water_1_ = nullptr;
    engine::Sprite* water_2_ = nullptr;
    engine::Vec2 floss_home_, brush_home_, scraper_home_, mouthwash_home_;

    engine::Sprite* note_panel_ = nullptr;
    engine::Sprite* note_guide_ = nullptr;
    engine::Sprite* guide_picture_ = nullptr;
    engine::RefVector<engine::Sprite> tick_dots_;
    bool finished_ = false;
    int finished_tools_ = 0;
    bool first_touch_ = false;

    bool mouthwash_free_ = true;
    bool mouthwash_done_ = false;
    bool scraper_done_ = false;
    bool brush_done_ = false;
    bool floss_done_ = false;
    engine::Sprite* scraper_ = nullptr;
    engine::Node* scraper_sound_node_ = nullptr;
    engine::Sprite* scraper_tip_ = nullptr;
    bool scraper_held_ = false;
    bool scraper_free_ = true;
    int scraper_sound_id_ = 0;
    bool scraper_sound_on_ = false;
    engine::ParticleSystemQuad* tongue_particle_ = nullptr;
    engine::ParticleSystemQuad* bubble_particle_ = nullptr;
    engine::Sprite* brush_ = nullptr;
    engine::Node* brush_sound_node_ = nullptr;
    bool brush_held_ = false;
    bool brush_free_ = true;
    int brush_sound_id_ = 0;
    bool brush_sound_on_ = false;
    engine::Sprite* paste_ = nullptr;
    int brush_passes_ = 0;

    engine::Vec2 star_target_;
    engine::Vec2 star_particle_point_;
    engine::RefVector<engine::Sprite> stars_;
    engine::Sprite* floss_ = nullptr;
    bool floss_held_ = false;
    bool floss_free_ = true;
    engine::RefVector<engine::Sprite> floss_markers_;
    std::vector<engine::Sprite*> hit_areas_;
    std::vector<engine::Sprite*> gap_points_;
    int current_gap_ = 0;
    engine::Sprite* anchor_marker_ = nullptr;
    engine::Vec2 grab_offset_;
    float gap_entry_y_ = 0;
    float gap_exit_distance_ = 0;
    bool in_gap_ = false;
    engine::Sprite* guide_hand_ = nullptr;

    // The progress as "BrushTeeth::<member>" fields.
    void addState(engine::StateRegistry::Fields& f) const;
    engine::ScopedStateProvider state_provider_;
};
