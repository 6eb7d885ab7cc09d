#include "pieces/OverwriteRenderTexture.h"

#include <new>

#include "base/Log.h"

using namespace engine;

OverwriteRenderTexture* OverwriteRenderTexture::createNew(int width, int height, PixelFormat format) {
    auto* texture = new (std::nothrow) OverwriteRenderTexture();
    if (!texture) return nullptr;
    if (!texture->initWithFormat(width, height, format)) {
        delete texture;
        return nullptr;
    }
    texture->autorelease();
    return texture;
}

bool OverwriteRenderTexture::initWithFormat(int width, int height, PixelFormat format) {
    if (format != PixelFormat::RGBA8888) {
        log("OverwriteRenderTexture: only RGBA8888 targets can be made");
        return false;
    }
    return initWithWidthAndHeight(width, height);
}

OverwriteRenderTexture::~OverwriteRenderTexture() { removeAllChildrenWithCleanup(true); }
