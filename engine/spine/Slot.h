#pragma once

#include <string>

#include "spine/Bone.h"
#include "spine/SlotData.h"

namespace engine {

// A slot of a skeleton instance: its bone and the name of the attachment it
// shows now (resolved through the skeleton's skins; empty for none).
class Slot {
public:
    Slot(const SlotData& data, Bone& bone) : data_(&data), bone_(&bone) { setToSetupPose(); }

    const SlotData& getData() const { return *data_; }
    const std::string& getName() const { return data_->name; }
    Bone& getBone() const { return *bone_; }
    const std::string& getAttachmentName() const { return attachmentName_; }
    void setAttachmentName(const std::string& name) { attachmentName_ = name; }
    void setToSetupPose() { attachmentName_ = data_->attachmentName; }

private:
    const SlotData* data_;
    Bone* bone_;
    std::string attachmentName_;
};

}  // namespace engine
