#pragma once

#include <string>

#include "base/RefVector.h"
#include "base/Vec2.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

// The marks of a finished tool that the treatment scene and the in-mouth
// popup share: a star named after the tool that flies from the right edge to
// its place beside the tool, and a tick on the tool's note entry.
namespace ToolMarks {

constexpr float kStarMove = 0.1f;
constexpr float kStarPulse = 0.15f;
constexpr float kTickPulse = 0.3f;

// The star starts at `startY` on the right edge, is kept in `stars` and is
// added to `parent` at `z`.
engine::Sprite* createStarTick(engine::Node* parent, int z, engine::RefVector<engine::Sprite>& stars,
                               const std::string& name, float startY, const engine::Vec2& target);
// Hides the star of the tool `name`.
void hideStarTick(const engine::RefVector<engine::Sprite>& stars, const std::string& name);
void showAllStarTickDone(const engine::RefVector<engine::Sprite>& stars);
// A tick pulses in on the note panel over the entry named `name`.
void showTickNote(engine::Sprite* notePanel, const engine::RefVector<engine::Node>& entries, const std::string& name);

}  // namespace ToolMarks
