/*
 * Builds the bones and slots of one skeleton from shared data, poses them and turns the visible
 * attachments into quads and bounds. A quad combines a slot's attachment name, resolved through
 * the skins, with its bone's world transform. Those transforms are stored, so after poses are
 * edited updateWorldTransform must run before quads or bounds are asked for.
 */
#include "spine/Skeleton.h"

#include <algorithm>

#include "spine/Atlas.h"
#include "spine/SkeletonData.h"

namespace engine {

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
    // Bones point at their parents and slots at their bones: reserve so the
    // vectors never move.
    bones_.reserve(data_->getBones().size());
    for (const BoneData& boneData : data_->getBones()) {
        // Taking the parent's address works only because the parent was added in an earlier round.
        const Bone* parent = boneData.parentIndex >= 0 ? &bones_[boneData.parentIndex] : nullptr;
        bones_.emplace_back(boneData, parent);
    }
    slots_.reserve(data_->getSlots().size());
    for (const SlotData& slotData : data_->getSlots()) {
        slots_.emplace_back(slotData, bones_[slotData.boneIndex]);
    }
    updateWorldTransform();
}

Bone* Skeleton::findBone(const std::string& name) {
    int index = data_->findBoneIndex(name);
    return index >= 0 ? &bones_[index] : nullptr;
}

const Bone* Skeleton::findBone(const std::string& name) const {
    int index = data_->findBoneIndex(name);
    return index >= 0 ? &bones_[index] : nullptr;
}

Slot* Skeleton::findSlot(const std::string& name) {
    int index = data_->findSlotIndex(name);
    return index >= 0 ? &slots_[index] : nullptr;
}

// Slots keep their attachment names, so the next lookup resolves the same names in the new skin.
bool Skeleton::setSkin(const std::string& name) {
    if (name.empty()) {
        skin_ = nullptr;
        return true;
    }
    const Skin* skin = data_->findSkin(name);
    if (!skin) return false;
    skin_ = skin;
    return true;
}

void Skeleton::setToSetupPose() {
    setBonesToSetupPose();
    setSlotsToSetupPose();
}

// Refreshes the world transforms too, so quads can be computed right after it.
void Skeleton::setBonesToSetupPose() {
    for (Bone& bone : bones_) bone.setToSetupPose();
    updateWorldTransform();
}

void Skeleton::setSlotsToSetupPose() {
    for (Slot& slot : slots_) slot.setToSetupPose();
}

void Skeleton::updateWorldTransform() {
    for (Bone& bone : bones_) bone.updateWorldTransform();
}

const RegionAttachment* Skeleton::findAttachment(int slotIndex, const std::string& name) const {
    if (name.empty()) return nullptr;
    if (skin_) {
        if (const RegionAttachment* found = skin_->findAttachment(slotIndex, name)) return found;
    }
    const Skin* fallback = data_->getDefaultSkin();
    // Skips a second search when the default skin is also the current one.
    return fallback && fallback != skin_ ? fallback->findAttachment(slotIndex, name) : nullptr;
}

// An index out of range and a slot with an empty attachment name both give nullptr.
const RegionAttachment* Skeleton::getCurrentAttachment(int slotIndex) const {
    if (slotIndex < 0 || slotIndex >= static_cast<int>(slots_.size())) return nullptr;
    return findAttachment(slotIndex, slots_[slotIndex].getAttachmentName());
}

std::vector<RegionQuad> Skeleton::computeRegionQuads(const Atlas* atlas) const {
    std::vector<RegionQuad> quads;
    for (size_t i = 0; i < slots_.size(); ++i) {
        const RegionAttachment* attachment = getCurrentAttachment(static_cast<int>(i));
        if (!attachment) continue;
        RegionQuad quad;
        quad.slotName = slots_[i].getName();
        quad.attachmentName = attachment->name;
        quad.regionName = attachment->path;
        // A region the atlas lacks still yields a quad, with a null region and the corners of the
        // full rectangle.
        quad.region = atlas ? atlas->findRegion(attachment->path) : nullptr;
        quad.corners = attachment->computeWorldCorners(slots_[i].getBone().getWorldTransform(), quad.region);
        quads.push_back(std::move(quad));
    }
    return quads;
}

bool Skeleton::computeBounds(const Atlas* atlas, Rect& bounds) const {
    std::vector<RegionQuad> quads = computeRegionQuads(atlas);
    if (quads.empty()) {
        bounds = Rect::ZERO;
        return false;
    }
    // Starting from a real corner rather than zero keeps the origin out of the box: corners from
    // (2, 3) to (6, 5) give a Rect at (2, 3) sized 4 by 2.
    Vec2 low = quads[0].corners[0], high = low;
    for (const RegionQuad& quad : quads) {
        for (const Vec2& corner : quad.corners) {
            low = Vec2(std::min(low.x, corner.x), std::min(low.y, corner.y));
            high = Vec2(std::max(high.x, corner.x), std::max(high.y, corner.y));
        }
    }
    bounds = Rect(low.x, low.y, high.x - low.x, high.y - low.y);
    return true;
}

}  // namespace engine
