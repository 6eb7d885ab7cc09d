#pragma once

// Skeleton files: the JSON subset this layer reads.
//
// Everything not listed is skipped. Missing numbers take the defaults shown.
// Lengths and positions are multiplied by the skeleton scale given at load.
//
// {
//   "skeleton": { ... },                         ignored
//   "bones": [                                   parents before children
//     { "name": "root" },
//     { "name": "arm", "parent": "root", "length": 50,
//       "x": 0, "y": 0, "rotation": 0, "scaleX": 1, "scaleY": 1 }
//   ],
//   "slots": [                                   draw order, back to front
//     { "name": "body", "bone": "root", "attachment": "body" }
//   ],
//   "skins": {                                   or the newer list form:
//     "default": {                               [ { "name": "default",
//       "body": {                        slot      "attachments": { ... } } ]
//         "body": {                      attachment name (slot refers to it)
//           "type": "region",            only regions are kept
//           "path": "virus1/body",       atlas region; default: the name
//           "name": "...",               older key for "path"
//           "x": 0, "y": 0, "rotation": 0, "scaleX": 1, "scaleY": 1,
//           "width": 100, "height": 80 } } },
//     "virus1": { ... }
//   },
//   "events": { "hit": { "int": 0, "float": 0, "string": "" } },
//   "animations": {
//     "idle": {
//       "bones": {
//         "arm": {
//           "rotate":    [ { "time": 0, "angle": 0 }, ... ],  or "value"
//           "translate": [ { "time": 0, "x": 0, "y": 0 }, ... ],
//           "scale":     [ { "time": 0, "x": 1, "y": 1 }, ... ]
//         } },
//       "events": [ { "time": 0.5, "name": "hit", "int": 1, "float": 0, "string": "" } ]
//     } }
// }
//
// "time" defaults to 0. A key's "curve": "stepped" holds its values until the
// next key; any other curve (bezier numbers) is read as linear.
// An animation's duration is the largest "time" found anywhere inside it,
// so slot, deform, draw-order and other timelines count for the duration
// even though only rotate, translate and scale are applied.
// Not read: bone inheritance flags and shear, slot colours and blend modes,
// mesh, bounding-box, path, point and clipping attachments, constraints.

#include <memory>
#include <string>
#include <vector>

#include "spine/SpineAnimation.h"
#include "spine/BoneData.h"
#include "spine/SpineEvent.h"
#include "spine/Skin.h"
#include "spine/SlotData.h"

namespace engine {

// The shared, read-only part of a skeleton: setup pose, skins, animations.
class SkeletonData {
public:
    const std::vector<BoneData>& getBones() const { return bones_; }
    const std::vector<SlotData>& getSlots() const { return slots_; }
    const std::vector<std::unique_ptr<Skin>>& getSkins() const { return skins_; }
    const std::vector<std::unique_ptr<SpineAnimation>>& getAnimations() const { return animations_; }
    const std::vector<SpineEvent>& getEvents() const { return events_; }

    // Index, or -1.
    int findBoneIndex(const std::string& name) const;
    int findSlotIndex(const std::string& name) const;
    const Skin* findSkin(const std::string& name) const;
    const Skin* getDefaultSkin() const { return findSkin("default"); }
    const SpineAnimation* findAnimation(const std::string& name) const;
    const SpineEvent* findEvent(const std::string& name) const;

    // Building (the JSON reader).
    void addBone(BoneData bone);
    void addSlot(SlotData slot);
    Skin& addSkin(const std::string& name);
    void addAnimation(std::unique_ptr<SpineAnimation> animation);
    void addEvent(SpineEvent event);

private:
    std::vector<BoneData> bones_;
    std::vector<SlotData> slots_;
    std::vector<std::unique_ptr<Skin>> skins_;
    std::vector<std::unique_ptr<SpineAnimation>> animations_;
    std::vector<SpineEvent> events_;
};

}  // namespace engine
