#pragma once

#include <string>

#include "base/Rect.h"
#include "base/RefVector.h"
#include "base/Vec2.h"

namespace engine {
class Event;
class Node;
class Sprite;
class Touch;
}  // namespace engine

class ObjectClone;
class ParticleRemind;
class ToolHost;
struct TreatmentKind;

// One problem tool of the treatment scene with what every such tool shares:
// its sprite on the table with the availability marker "child" (tag 1: may
// be picked up; 0: held or flying home), its home slot, its hints and clones
// (one per target, index-aligned with the targets of the tool), and the drag
// protocol of its four touch phases. A tool class adds its targets, its tip,
// its hit step and its done check.
class TreatmentTool {
public:
    static constexpr float kReturnSeconds = 1.0f;
    static constexpr int kHeldZ = 50;  // above z_tool while held
    static const char* const kMarkerName;
    static const char* const kTouchSound;
    static const char* const kDoneSound;

    TreatmentTool(ToolHost* host, const TreatmentKind& kind);
    virtual ~TreatmentTool();

    // The kind's whole set-up, run once by the scene's build; `locked`: the
    // tool is the run's first and carries the padlock.
    virtual void setUp(bool locked) = 0;

    engine::Sprite* getSprite() const { return sprite_; }
    const std::string& getName() const { return name_; }
    const engine::Vec2& getHome() const { return home_; }
    void setHome(const engine::Vec2& home) { home_ = home; }
    engine::Sprite* getMarker() const;
    engine::Sprite* getTip() const { return tip_; }
    bool isHeld() const { return held_; }
    bool isDragging() const { return drag_; }
    bool isFinished() const { return finished_; }
    const engine::RefVector<ParticleRemind>& getHints() const { return hints_; }
    const engine::RefVector<ObjectClone>& getClones() const { return clones_; }

    // The tip marker's rectangle in world coordinates.
    engine::Rect tipRect() const;

    // Touch phases, bound by installTouch; public so a test can drive them.
    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    virtual void onTouchMoved(engine::Touch* touch, engine::Event* event);
    virtual void onTouchEnded(engine::Touch* touch, engine::Event* event);

protected:
    // The shared first steps: the sprite named after the tool with its marker
    // and guide card, the tool word recorded, the padlock when locked, the
    // scale and the scene at z_tool.
    void createTool(bool locked);
    // A hidden tip marker, a child of the tool at a point given in percent of
    // the tool's size, stretched by its scale.
    void addTip(const std::string& picture, float percentX, float percentY, float scaleX, float scaleY);
    // The hint and the clone of a target at `position`.
    void addHintAndClone(const engine::Vec2& position);
    // The swallowing one-by-one listener with the four phases on the sprite.
    void installTouch();

    // Protocol choices of a tool.
    virtual bool showsHintOnPickUp() const { return false; }
    virtual bool testsHitsOnMove() const { return false; }
    // Targets for the hit test of a move.
    virtual int targetCount() const { return 0; }
    virtual engine::Node* targetAt(int) const { return nullptr; }
    // Not yet clean and ready to take a contact.
    virtual bool isTargetOpen(int) const { return false; }
    virtual void hitTarget(int) {}
    // Runs after the tool followed the finger (clamps, companions).
    virtual void afterMove() {}
    // Starts what the tool runs while held, once a pick-up is taken.
    virtual void startWork() {}
    // Stops what the tool runs while held (looping effect, poll, particle).
    virtual void stopWork() {}
    // The release's own first step, before the common ones.
    virtual void endWork() {}

    // The hint of target i is done with: hidden and never shown again.
    void retireHint(int index);

    // The common done step, at most once per tool: the done sound, the guide
    // hidden, the tool put home at once when it is held, then the star tick
    // at `starTarget` with its burst at `particlePos`, the note tick and the
    // scene's count.
    void doneStep(const engine::Vec2& starTarget, const engine::Vec2& particlePos);

    ToolHost* host_;
    std::string picture_;
    std::string name_;
    std::string word_;
    float lock_y_fraction_ = 0;
    engine::Sprite* sprite_ = nullptr;
    engine::Sprite* tip_ = nullptr;
    engine::RefVector<ParticleRemind> hints_;
    engine::RefVector<ObjectClone> clones_;
    engine::Vec2 home_;
    bool held_ = false;
    bool drag_ = true;
    bool finished_ = false;
};
