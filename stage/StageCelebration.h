#pragma once

#include <functional>

#include "base/Vec2.h"

namespace engine {
class Node;
class ParticleSystemQuad;
class Sprite;
}  // namespace engine

// The celebrations of the stage scenes, added to the scene layer given.
// Positions are in the scene's coordinates; s is Lib::scale_of_sprite.
//
//   StageCelebration::createParticleDoneGame(this, [this] { createNextStageButton(); });
//   StageCelebration::createParticleStar(this, tooth->getPosition());
class StageCelebration {
public:
    static constexpr int kGreatZ = 1000;
    static constexpr int kLightZ = 1500;
    static constexpr int kStarZ = 520;
    static constexpr int kTickZ = 500;

    // Yellow sparkles over the window centre.
    static engine::ParticleSystemQuad* createParticleGreat(engine::Node* scene);
    // A pulse between s x 1.3 and s x 1.1, a second each way, forever.
    static void repeatActionForEffect(engine::Node* node);
    // "sounds/great.mp3", the great and effect pictures, light and star
    // particles; 3 s later (the great picture's bounce, the sparkles, 2 s)
    // the continuation runs once.
    static void createParticleDoneGame(engine::Node* scene, std::function<void()> continuation);
    // A star burst where a tool or tooth is done (scaled by s).
    static engine::ParticleSystemQuad* createParticleStar(engine::Node* scene, const engine::Vec2& point);
    // The small unscaled burst of a single finished object.
    static engine::ParticleSystemQuad* createParticleDone(engine::Node* scene, const engine::Vec2& point);
    // The tick on the countdown clock: s x 0.8, up to s x 1.08 and back to s in
    // 0.25 s each; `after` (may be empty) runs when it has settled.
    static engine::Sprite* showTickDone(engine::Node* scene, const engine::Vec2& clock, std::function<void()> after);
};
