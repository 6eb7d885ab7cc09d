#pragma once

#include <string>

#include "base/RefVector.h"
#include "base/Vec2.h"

namespace engine {
class Node;
class ProgressTimer;
class Sprite;
class Touch;
}  // namespace engine

class DirtyOnTeeth;
class ObjectClone;
class StageFace;
class TeethDirty;
class Tongue;

// What a tool of the brushing scene may ask of the scene: where to put its
// nodes, the patient and the dirt it cleans, the lock the mouthwash holds over
// the other tools, and the shared steps of a pick-up, a tick and a star.
class BrushToolHost {
public:
    static constexpr int kToolZ = 500;
    static constexpr int kHeldZ = 550;
    static constexpr int kCloneZ = 520;
    // The stars' height as a fraction of the window height.
    static constexpr float kStarY = 10.12f / 100;

    // The node the tools add their nodes and listeners to.
    virtual engine::Node* toolLayer() = 0;
    virtual const StageFace& getFace() const = 0;
    virtual engine::Sprite* getTable() const = 0;
    // A hidden node that carries the scene's timers.
    virtual engine::Sprite* getDelayNode() const = 0;
    virtual Tongue* getDirtyTongue() const = 0;
    virtual engine::ProgressTimer* getWaterInMouth() const = 0;
    virtual const engine::RefVector<TeethDirty>& getToothFilms() const = 0;
    virtual const engine::RefVector<ObjectClone>& getToothClones() const = 0;
    virtual const engine::RefVector<DirtyOnTeeth>& getDirtDots() const = 0;
    virtual const engine::RefVector<ObjectClone>& getDotClones() const = 0;

    // False while the mouthwash is out: the other tools clean nothing then.
    virtual bool areToolsFree() const = 0;
    virtual void lockTools() = 0;
    virtual void enableTouchOnTool() = 0;

    // The shared pick-up: hints over, the tool lifted (to `baseScale`, tilted
    // when `tilt`), its word in the note guide, the eyes on the finger.
    virtual void pickUp(engine::Sprite* tool, const std::string& word, const engine::Touch* touch, float baseScale,
                        bool tilt) = 0;
    // The finger moved: remembered for the still reminder, followed by the eyes.
    virtual void followTouch(const engine::Touch* touch) = 0;
    virtual void setPositionForEye() = 0;
    virtual void hideGuide() = 0;
    virtual void showTickNote(int index) = 0;
    // Where the next star flies to and where its burst goes.
    virtual void setStarTarget(const engine::Vec2& target, const engine::Vec2& particlePoint) = 0;
    virtual void showStarTick(const std::string& name) = 0;
    virtual void showAllStarTickDone() = 0;
    virtual void createParticleDone(const engine::Vec2& point) = 0;
    virtual void hideMouthChar() = 0;
    virtual void showMouthChar() = 0;
    virtual void checkDoneGame() = 0;

protected:
    ~BrushToolHost() = default;
};
