#pragma once

#include <memory>
#include <string>
#include <vector>

#include "spine/Bone.h"
#include "spine/RegionQuad.h"
#include "spine/Slot.h"
#include "base/Rect.h"

namespace engine {

class Atlas;
class Skin;
class SkeletonData;
struct RegionAttachment;

// One posable instance of a SkeletonData: bones, slots and the current skin.
class Skeleton {
public:
    explicit Skeleton(std::shared_ptr<const SkeletonData> data);
    Skeleton(const Skeleton&) = delete;
    Skeleton& operator=(const Skeleton&) = delete;

    const SkeletonData& getData() const { return *data_; }
    std::vector<Bone>& getBones() { return bones_; }
    const std::vector<Bone>& getBones() const { return bones_; }
    const std::vector<Slot>& getSlots() const { return slots_; }
    Bone* findBone(const std::string& name);
    const Bone* findBone(const std::string& name) const;
    Slot* findSlot(const std::string& name);

    // Attachments are looked up in this skin first, then in "default". An
    // empty name leaves only "default". False (nothing changes) for a name the
    // data lacks.
    bool setSkin(const std::string& name);
    const Skin* getSkin() const { return skin_; }

    void setToSetupPose();
    void setBonesToSetupPose();
    void setSlotsToSetupPose();
    // Parents before children (the bone order of the data guarantees it).
    void updateWorldTransform();

    const RegionAttachment* findAttachment(int slotIndex, const std::string& name) const;
    // The attachment a slot shows now, or nullptr.
    const RegionAttachment* getCurrentAttachment(int slotIndex) const;

    // One quad per slot showing a region attachment, in draw order, for the
    // last computed world transforms.
    std::vector<RegionQuad> computeRegionQuads(const Atlas* atlas) const;
    // Axis-aligned box of all quads in the skeleton's space; false (and an
    // empty rect at the origin) when no slot shows anything.
    bool computeBounds(const Atlas* atlas, Rect& bounds) const;

private:
    std::shared_ptr<const SkeletonData> data_;
    std::vector<Bone> bones_;
    std::vector<Slot> slots_;
    const Skin* skin_ = nullptr;
};

}  // namespace engine
