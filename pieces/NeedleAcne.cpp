#include "pieces/NeedleAcne.h"

#include <new>

#include "base/Create.h"
#include "image/SpriteFrame.h"
#include "image/Texture2D.h"

NeedleAcne* NeedleAcne::createNeedleAcne(const std::string& image) {
    return finishCreate(new (std::nothrow) NeedleAcne(), [&](NeedleAcne* needleAcne) {
        needleAcne->initNeedleAcne(image);
        return true;
    });
}

NeedleAcne::~NeedleAcne() = default;

void NeedleAcne::initNeedleAcne(const std::string& image) {
    // A missing picture still gives a usable object (an empty sprite).
    initWithFile(image);
    is_clean = false;
}
