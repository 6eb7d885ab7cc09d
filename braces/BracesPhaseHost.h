#pragma once

#include <functional>
#include <string>

#include "base/RefVector.h"
#include "base/Vec2.h"

namespace engine {
class Button;
class Node;
class Sprite;
}  // namespace engine

class BraceTeeth;
class ObjectClone;
class StageFace;

// What the wire and band phases of the wire-and-bands scene may ask of the
// scene: where to put their nodes, the patient and the brackets, the touch
// and arrow gates both phases share, the video-locked badges of styles and
// bands, and the step from the wires to the bands.
class BracesPhaseHost {
public:
    static constexpr int kFittedBandZ = 430;
    static constexpr int kStyleZ = 440;
    static constexpr int kBracketZ = 450;
    static constexpr int kWorkZ = 500;
    static constexpr int kHeldZ = 550;
    static constexpr int kSparkZ = 520;
    static const char* const kBadgeFrame;

    // The node the phases add their nodes and listeners to.
    virtual engine::Node* phaseLayer() = 0;
    virtual StageFace& stageFace() = 0;
    virtual engine::Sprite* getTable() const = 0;
    virtual engine::Button* getNextButton() const = 0;
    virtual const engine::RefVector<BraceTeeth>& getBrackets() const = 0;
    virtual const engine::RefVector<engine::Sprite>& getAnchors() const = 0;
    virtual const engine::RefVector<ObjectClone>& getBracketSparks() const = 0;
    virtual bool isFinished() const = 0;

    // One touch at a time over the style row, the path and the bands.
    virtual bool isTouchOpen() const = 0;
    virtual void setTouchOpen(bool open) = 0;
    // The arrows rest a moment after each page turn.
    virtual bool areArrowsOpen() const = 0;
    virtual void setArrowsOpen(bool open) = 0;

    // The badges, styles' first and then bands'; the index of the visible one
    // named `name`, -1 for none.
    virtual int getIndexVideo(const std::string& name) const = 0;
    virtual const engine::RefVector<engine::Sprite>& getLockBadges() const = 0;
    virtual void addLockBadge(engine::Sprite* badge) = 0;
    // The badge the last touch met.
    virtual int getBadgeIndex() const = 0;
    virtual void setBadgeIndex(int index) = 0;
    virtual void requestUnlock(const std::string& name) = 0;

    // Every braced arch has its wire: the bands come out.
    virtual void stepToBands() = 0;

    // A page arrow on the phase layer at kWorkZ that runs `onTap` on release.
    engine::Button* addArrow(const char* frame, const engine::Vec2& place, std::function<void()> onTap);

protected:
    ~BracesPhaseHost() = default;
};
