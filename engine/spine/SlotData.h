#pragma once

#include <string>

namespace engine {

// A slot: the place on a bone where one attachment at a time is shown.
// The order of the slots is the draw order.
struct SlotData {
    std::string name;
    int index = 0;
    int boneIndex = 0;
    std::string attachmentName;  // shown in the setup pose; empty for none
};

}  // namespace engine
