#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/Vec2.h"

namespace engine {
class ParticleSystemQuad;
class Sprite;
}  // namespace engine

class ToolHost;
class TreatmentTool;

// Small steps that several table tools share.
namespace ToolSteps {

// One tick of a contact poll, as the tools have always counted it.
constexpr float kPollSeconds = 0.016666668f;

// A hidden marker on the scene that calls `poll` every tick until its actions
// are stopped.
engine::Sprite* addPollRunner(ToolHost* host, const std::function<void()>& poll);

// A hidden marker on the scene that carries a tool's timers.
engine::Sprite* addRunner(ToolHost* host);

// The star tick's place beside a finished tool at `y`: the home's x for the
// first tool of a row without the added vacuum (its padlock sat there),
// otherwise the right edge of the tool at home.
float starTickX(const ToolHost* host, const TreatmentTool* tool);

// The lower right corner of the tool at home (the first tool of a plain row:
// its lower middle).
engine::Vec2 cornerStarTarget(const ToolHost* host, const TreatmentTool* tool);

// Draws low..high until the value is not in `used`, appends and returns it.
int drawUnused(std::vector<int>& used, int low, int high);
// Draws one of the named candidate teeth until its tooth index is not in
// `usedTeeth`, appends and returns that index.
int drawUnusedTooth(std::vector<int>& usedTeeth, const std::vector<std::string>& candidates);

// A particle system of "particles/<stem>.plist" with its texture.
engine::ParticleSystemQuad* createParticle(const std::string& stem);

}  // namespace ToolSteps
