/*
 * Stores the parts of a skeleton in file order and finds them by name with linear searches, where
 * the first match wins. Bones and slots are referred to by index, which the add methods set to the
 * position in the list.
 */
#include "spine/SkeletonData.h"

namespace engine {

int SkeletonData::findBoneIndex(const std::string& name) const {
    for (const BoneData& bone : bones_) {
        if (bone.name == name) return bone.index;
    }
    return -1;
}

int SkeletonData::findSlotIndex(const std::string& name) const {
    for (const SlotData& slot : slots_) {
        if (slot.name == name) return slot.index;
    }
    return -1;
}

const Skin* SkeletonData::findSkin(const std::string& name) const {
    for (const auto& skin : skins_) {
        if (skin->getName() == name) return skin.get();
    }
    return nullptr;
}

const SpineAnimation* SkeletonData::findAnimation(const std::string& name) const {
    for (const auto& animation : animations_) {
        if (animation->getName() == name) return animation.get();
    }
    return nullptr;
}

const SpineEvent* SkeletonData::findEvent(const std::string& name) const {
    for (const SpineEvent& event : events_) {
        if (event.name == name) return &event;
    }
    return nullptr;
}

// Overwrites any index the caller set, so bones_[i].index == i holds as long as bones are only
// appended.
void SkeletonData::addBone(BoneData bone) {
    bone.index = static_cast<int>(bones_.size());
    bones_.push_back(std::move(bone));
}

void SkeletonData::addSlot(SlotData slot) {
    slot.index = static_cast<int>(slots_.size());
    slots_.push_back(std::move(slot));
}

// A repeated name returns the existing skin, so its attachments merge. Skins are held by pointer,
// so the returned reference survives growth of the list.
Skin& SkeletonData::addSkin(const std::string& name) {
    for (auto& skin : skins_) {
        if (skin->getName() == name) return *skin;
    }
    skins_.push_back(std::make_unique<Skin>(name));
    return *skins_.back();
}

void SkeletonData::addAnimation(std::unique_ptr<SpineAnimation> animation) {
    animations_.push_back(std::move(animation));
}

void SkeletonData::addEvent(SpineEvent event) {
    events_.push_back(std::move(event));
}

}  // namespace engine
