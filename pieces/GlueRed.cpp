#include "pieces/GlueRed.h"

#include <new>

#include "image/SpriteFrame.h"
#include "image/Texture2D.h"

GlueRed* GlueRed::createGlueRed(const std::string& image) {
    auto* glueRed = new (std::nothrow) GlueRed();
    if (!glueRed) return nullptr;
    glueRed->initGlueRed(image);
    glueRed->autorelease();
    return glueRed;
}

GlueRed::~GlueRed() = default;

void GlueRed::initGlueRed(const std::string& image) {
    // A missing picture still gives a usable object (an empty sprite).
    initWithFile(image);
    is_clean = false;
    is_enable_clean = true;
}

void GlueRed::cleanGlueRed() { is_clean = true; }
