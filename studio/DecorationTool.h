#pragma once

#include <functional>
#include <string>

#include "base/Rect.h"
#include "base/Vec2.h"

namespace engine {
class Node;
class Sprite;
class Touch;
}  // namespace engine

// A tool of the decoration scene lying on the table: a picture with a
// hidden "child" marker whose tag is its free mark (1 at home, 0 from the
// grab until its way home ends) and a hidden tip picture marking where it
// acts. Its listener claims touches on the tool while it is free and hands
// the stroke to the scene's steps.
class DecorationTool {
public:
    static constexpr int kRestZ = 500;
    static constexpr int kGrabbedZ = 550;
    static constexpr float kHomeSeconds = 1.0f;
    static constexpr float kHomePeriod = 0.5f;

    struct Steps {
        std::function<void(engine::Touch*)> began;
        std::function<void(engine::Touch*)> moved;
        // True when the touch ended, false when it was cancelled.
        std::function<void(bool ended)> released;
        // After the way home.
        std::function<void(bool ended)> home;
    };

    // The tool at `home` (window pixels), tip at `tip` of its content (local pixels).
    void create(engine::Node* scene, const std::string& picture, const engine::Vec2& home, const engine::Vec2& tip);
    void listen(Steps steps);

    bool isFree() const;
    void setFree(bool free);
    // Back home at once.
    void putHome();
    // Back home in 1 s with an elastic ease, then free again at the resting z.
    void returnHome(const std::function<void()>& after);
    // The tip's rectangle in the scene: centred on the tip, the tip picture's size times s.
    engine::Rect tipRect() const;

    engine::Sprite* getSprite() const { return sprite_; }
    engine::Sprite* getTip() const { return tip_; }
    const engine::Vec2& getHome() const { return home_; }

private:
    engine::Node* scene_ = nullptr;
    engine::Sprite* sprite_ = nullptr;
    engine::Sprite* marker_ = nullptr;
    engine::Sprite* tip_ = nullptr;
    engine::Vec2 home_;
};
