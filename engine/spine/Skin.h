#pragma once

#include <map>
#include <string>
#include <utility>

#include "spine/RegionAttachment.h"

namespace engine {

// A named set of attachments, each found by (slot, attachment name). A
// skeleton looks in its current skin first, then in the "default" skin.
class Skin {
public:
    explicit Skin(std::string name) : name_(std::move(name)) {}

    const std::string& getName() const { return name_; }
    void addAttachment(int slotIndex, const RegionAttachment& attachment);
    const RegionAttachment* findAttachment(int slotIndex, const std::string& name) const;
    size_t getAttachmentCount() const { return attachments_.size(); }

private:
    std::string name_;
    std::map<std::pair<int, std::string>, RegionAttachment> attachments_;
};

}  // namespace engine
