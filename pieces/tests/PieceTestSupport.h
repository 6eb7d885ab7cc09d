/*
 * Gives the tooth tests a known starting state. The fixture resets shared engine state, points
 * file lookup at a temporary folder, and empties the two static record lists when a test ends.
 * Pictures need not exist on disk, because cachePicture puts them in the texture cache under the
 * path that will later be asked for. Call it after SetUp has run, since the fixture begins with an
 * empty cache.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/AutoreleasePool.h"
#include "base/Color4B.h"
#include "core/director/Director.h"
#include "image/Image.h"
#include "image/Texture2D.h"
#include "image/TextureCache.h"
#include "pieces/TeethPaint.h"
#include "pieces/TeethSpecial.h"
#include "platform/FileUtils.h"
#include "platform/testsupport/TempDir.h"
#include "render/CpuRenderer.h"
#include "services/Lib.h"
#include "tests/support/StoreAside.h"
#include "tests/support/TestReset.h"

// A solid picture of that size cached under `path`, as if loaded from it.
inline engine::Texture2D* cachePicture(const std::string& path, int width, int height,
                                       const engine::Color4B& color = engine::Color4B(255, 255, 255, 255)) {
    std::vector<unsigned char> bytes;
    // Four bytes per pixel in r, g, b, a order, so a 60 x 76 picture takes 18240 bytes. A zero
    // width or height leaves the buffer empty.
    for (int i = 0; i < width * height; ++i) bytes.insert(bytes.end(), {color.r, color.g, color.b, color.a});
    engine::Image* image = engine::Image::create();
    image->initWithRawData(bytes.data(), bytes.size(), width, height);
    return engine::TextureCache::getInstance()->addImage(image, path);
}


// Fresh resource and writable folders, a 40 x 30 window, an empty renderer
// and texture cache, and empty tooth lists.
class PieceTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestReset::all();
        // The folders and the window are set after the reset, so that it cannot undo them.
        engine::FileUtils::getInstance()->setResourceRoot(resources.path());
        writable.use();
        engine::Director::getInstance()->setFrameSize(engine::Size(40, 30));
        engine::CpuRenderer::getInstance()->reset();
    }
    void TearDown() override {
        // These lists are static and hold references, so records left by one test would still be
        // there in the next.
        TeethSpecial::vector_teeth_special.clear();
        TeethPaint::vector_teeth_paint.clear();
        engine::CpuRenderer::getInstance()->reset();
        TestReset::all();
    }

    // An emitter file with only its particle count set.
    void writeEmitter(const std::string& path, int maxParticles) const {
        resources.write(path,
                        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                        "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
                        "<plist version=\"1.0\"><dict><key>maxParticles</key><integer>" +
                            std::to_string(maxParticles) + "</integer></dict></plist>\n");
    }

    TempDir resources;
    StoreAside writable;
};
