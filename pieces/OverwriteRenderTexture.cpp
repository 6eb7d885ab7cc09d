/*
 * Makes a render texture after checking its pixel format, and detaches the children when it is
 * destroyed.
 */
#include "pieces/OverwriteRenderTexture.h"

#include <new>

#include "base/Create.h"
#include "base/Log.h"

using namespace engine;

OverwriteRenderTexture* OverwriteRenderTexture::createNew(int width, int height, PixelFormat format) {
    return finishCreate(new (std::nothrow) OverwriteRenderTexture(), [&](OverwriteRenderTexture* texture) {
        return texture->initWithFormat(width, height, format);
    });
}

bool OverwriteRenderTexture::initWithFormat(int width, int height, PixelFormat format) {
    // The format is checked here because the base init below takes only a size and could not
    // report a wrong one.
    if (format != PixelFormat::RGBA8888) {
        log("OverwriteRenderTexture: only RGBA8888 targets can be made");
        return false;
    }
    return initWithWidthAndHeight(width, height);
}

OverwriteRenderTexture::~OverwriteRenderTexture() { removeAllChildrenWithCleanup(true); }
