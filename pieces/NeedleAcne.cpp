#include "pieces/NeedleAcne.h"

#include <new>

#include "image/SpriteFrame.h"
#include "image/Texture2D.h"

NeedleAcne* NeedleAcne::createNeedleAcne(const std::string& image) {
    auto* needleAcne = new (std::nothrow) NeedleAcne();
    if (!needleAcne) return nullptr;
    needleAcne->initNeedleAcne(image);
    needleAcne->autorelease();
    return needleAcne;
}

NeedleAcne::~NeedleAcne() = default;

void NeedleAcne::initNeedleAcne(const std::string& image) {
    // A missing picture still gives a usable object (an empty sprite).
    initWithFile(image);
    is_clean = false;
}
