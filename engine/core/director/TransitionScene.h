#pragma once

#include <vector>

#include "base/RefPtr.h"
#include "core/scene/Scene.h"

namespace engine {

// A timed change from the running scene to a new one, driven by the director
// at the transition step of each frame with the scaled frame time. The two
// scenes are not its children: both are on stage side by side while it runs,
// and getScenesBackToFront() says how they are stacked (for drawing and for
// touch order).
class TransitionScene : public Scene {
public:
    Scene* getInScene() const { return inScene_.get(); }
    Scene* getOutScene() const { return outScene_.get(); }
    float getDuration() const { return duration_; }
    float getElapsed() const { return static_cast<float>(elapsed_); }
    // 0 at the start, 1 at the end.
    float getProgress() const;
    // Reached within the frame-time tolerance, so 0.5 s takes exactly 25
    // frames of 0.02 s.
    bool isFinished() const;

    // The name used in scene trace lines ("fade", "fadeTiles").
    virtual const char* getTransitionName() const = 0;
    std::string getClassName() const override { return "TransitionScene"; }
    std::vector<Scene*> getScenesBackToFront() const;

    // Director side.
    void setOutScene(Scene* scene) { outScene_ = scene; }
    // Incoming scene enters, outgoing one starts its exit.
    void onEnter() override;
    void advance(float dt);

protected:
    TransitionScene() = default;
    bool initWithDuration(float duration, Scene* scene);
    // Whether the incoming scene is drawn (and touched) above the outgoing one
    // at the current progress.
    virtual bool isInSceneOnTop() const { return true; }

private:
    RefPtr<Scene> inScene_;
    RefPtr<Scene> outScene_;
    float duration_ = 0;
    double elapsed_ = 0;
};

}  // namespace engine
