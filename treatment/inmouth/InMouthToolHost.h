#pragma once

#include <string>

#include "base/RefVector.h"
#include "base/Vec2.h"

namespace engine {
class ClippingNode;
class Node;
class Sprite;
}  // namespace engine

class ParticleRemind;

// What the in-mouth tools may ask of the popup that holds them: where to put
// their nodes, the magnifier their views live in, the note panel, and the
// marks of the drag and done steps.
class InMouthToolHost {
public:
    static constexpr int z_tool = 500;
    static constexpr int z_target = 40;

    // The node the tools add their sprites and runners to.
    virtual engine::Node* toolLayer() = 0;
    virtual bool isShown() const = 0;
    virtual engine::ClippingNode* getMagnifier() const = 0;
    virtual engine::Sprite* getNotePanel() const = 0;
    virtual void addChildForTool(engine::Sprite* tool) = 0;
    virtual void showGuideForTool(const std::string& name) = 0;
    virtual void hideGuide(const std::string& name) = 0;
    virtual void hideStarTick(const std::string& name) = 0;
    virtual void showAllStarTickDone() = 0;
    virtual void showParticleRemind(const engine::RefVector<ParticleRemind>& hints) = 0;
    virtual void hideParticleRemind(const engine::RefVector<ParticleRemind>& hints) = 0;
    // Counts a finished tool once by name.
    virtual void completeTool(const std::string& name, const engine::Vec2& starTarget,
                              const engine::Vec2& particlePos) = 0;

protected:
    ~InMouthToolHost() = default;
};
