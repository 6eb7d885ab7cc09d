#include "pieces/CreamBandTeeth.h"

#include <new>

#include "image/SpriteFrame.h"
#include "image/Texture2D.h"

CreamBandTeeth* CreamBandTeeth::createCreamBandTeeth(const std::string& image) {
    auto* creamBandTeeth = new (std::nothrow) CreamBandTeeth();
    if (!creamBandTeeth) return nullptr;
    creamBandTeeth->initCreamBandTeeth(image);
    creamBandTeeth->autorelease();
    return creamBandTeeth;
}

CreamBandTeeth::~CreamBandTeeth() = default;

void CreamBandTeeth::initCreamBandTeeth(const std::string& image) {
    // A missing picture still gives a usable object (an empty sprite).
    initWithFile(image);
    is_clean = false;
}
