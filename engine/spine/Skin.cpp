/*
 * Keeps attachments in a map keyed by slot index and name, so adding the same pair again replaces
 * the earlier one.
 */
#include "spine/Skin.h"

namespace engine {

void Skin::addAttachment(int slotIndex, const RegionAttachment& attachment) {
    attachments_[{slotIndex, attachment.name}] = attachment;
}

const RegionAttachment* Skin::findAttachment(int slotIndex, const std::string& name) const {
    auto found = attachments_.find({slotIndex, name});
    return found == attachments_.end() ? nullptr : &found->second;
}

}  // namespace engine
