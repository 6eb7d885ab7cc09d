#include "pieces/GlueRed.h"

#include <new>

#include "base/Create.h"
#include "image/SpriteFrame.h"
#include "image/Texture2D.h"

GlueRed* GlueRed::createGlueRed(const std::string& image) {
    return finishCreate(new (std::nothrow) GlueRed(), [&](GlueRed* glueRed) {
        glueRed->initGlueRed(image);
        return true;
    });
}

GlueRed::~GlueRed() = default;

void GlueRed::initGlueRed(const std::string& image) {
    // A missing picture still gives a usable object (an empty sprite).
    initWithFile(image);
    is_clean = false;
    is_enable_clean = true;
}

void GlueRed::cleanGlueRed() { is_clean = true; }
