#pragma once

#include <string>
#include <vector>

#include "base/RefVector.h"
#include "base/Vec2.h"

namespace engine {
class Node;
class Sprite;
class Touch;
}  // namespace engine

class ParticleRemind;
class PopupFresh;
class PopupTeethSticker;
class TreatmentTool;

// What a table tool of the treatment scene may ask of the scene that holds
// it: where to put its nodes, the patient's mouth and table, its place in the
// row, the marks of the drag and done steps, and the pickers it opens. The
// tools know the scene only through this.
class ToolHost {
public:
    static constexpr int z_deflator_hot = 25;
    static constexpr int z_water = 30;
    static constexpr int z_tool = 500;
    static constexpr int z_particle = 560;
    static constexpr int z_dirt = 330;
    static constexpr int z_ice_gum = 340;
    static constexpr int z_spot = 320;
    static constexpr int z_smell = 100;
    static constexpr int z_cover = 350;
    static constexpr int z_vacuum_dirt = 350;
    static constexpr int z_clone = 520;
    static constexpr int z_popup = 1000;

    // The index of the tooth name in LIST_TOOTH_NAME, 0 for a name not there.
    static int indexOfTeeth(const std::string& name);

    // The node the tools add their sprites, targets and listeners to.
    virtual engine::Node* toolLayer() = 0;
    virtual engine::Sprite* getMouth() const = 0;
    virtual engine::Sprite* getMouthArea() const = 0;
    virtual engine::Sprite* getTable() const = 0;
    virtual float getTableHeight() const = 0;
    // A node that stays on stage and carries the tools' timers.
    virtual engine::Sprite* getHomeButton() const = 0;
    virtual bool isGameFinished() const = 0;

    // --- the row ---
    virtual void addChildForTool(engine::Sprite* tool) = 0;
    virtual void addLockBadge(engine::Sprite* tool, float yFraction) = 0;
    virtual void appendTool(TreatmentTool* tool) = 0;
    virtual TreatmentTool* findTool(const std::string& name) const = 0;
    // The tool named first in a row without the added vacuum (its padlock sat
    // where the star tick goes).
    virtual bool isFirstOfPlainRow(const std::string& name) const = 0;
    virtual std::vector<int>& getListTeethUsed() = 0;

    // --- the drag and done steps ---
    virtual bool refuseLockedTool(const std::string& name) = 0;
    virtual void showGuideForTool(const std::string& name) = 0;
    virtual void hideGuide(const std::string& name) = 0;
    virtual void hideStarTick(const std::string& name) = 0;
    virtual void showAllStarTickDone() = 0;
    virtual void showParticleRemind(const engine::RefVector<ParticleRemind>& hints) = 0;
    virtual void hideParticleRemind(const engine::RefVector<ParticleRemind>& hints) = 0;
    virtual void moveForEyes(engine::Touch* touch) = 0;
    virtual void setPositionForEye() = 0;
    virtual bool completeTool(const std::string& name, const engine::Vec2& starTarget,
                              const engine::Vec2& particlePos) = 0;
    virtual const engine::RefVector<engine::Sprite>& getListStarTick() const = 0;

    // --- the pickers and devices the tools open ---
    virtual PopupTeethSticker* addPopupTeethSticker() = 0;
    virtual PopupTeethSticker* getPopupTeethSticker() const = 0;
    virtual PopupFresh* addPopupFresh() = 0;
    virtual PopupFresh* getPopupFresh() const = 0;
    // The unlock offer of the locked tool is on screen.
    virtual bool isUnlockShown() const = 0;
    virtual void useAccelerometer() = 0;

protected:
    ~ToolHost() = default;
};
