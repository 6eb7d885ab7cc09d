/*
 * Gives tests pictures, sprite frames and plist text without asset files: pixels are filled in
 * memory, then either encoded as a PNG into a scratch folder or put straight into the engine's
 * caches.
 */
#include "tests/support/TestPictures.h"

#include <vector>

#include "base/RefPtr.h"
#include "image/Image.h"
#include "image/SpriteFrame.h"
#include "image/SpriteFrameCache.h"
#include "image/Texture2D.h"
#include "image/TextureCache.h"
#include "platform/testsupport/TempDir.h"

void TestPictures::writePicture(const TempDir& folder, const std::string& relative, int width, int height,
                                unsigned char fill) {
    // Four bytes a pixel: a 3 x 2 picture takes 24.
    std::vector<unsigned char> pixels(static_cast<size_t>(width * height * 4), fill);
    engine::RefPtr<engine::Image> image(engine::Image::create());
    image->initWithRawData(pixels.data(), pixels.size(), width, height);
    folder.write(relative, image->encodePng(true));
}

void TestPictures::addFrame(const std::string& name, int width, int height) {
    using namespace engine;
    std::vector<unsigned char> pixels(static_cast<size_t>(width * height * 4), 255);
    RefPtr<Image> image(Image::create());
    image->initWithRawData(pixels.data(), pixels.size(), width, height);
    // The prefix keeps the texture's key apart from the plain name under which the frame is
    // stored.
    Texture2D* texture = TextureCache::getInstance()->addImage(image.get(), "frame:" + name);
    SpriteFrameCache::getInstance()->addSpriteFrame(
        SpriteFrame::createWithTexture(texture, Rect(0, 0, static_cast<float>(width), static_cast<float>(height))),
        name);
}

std::string TestPictures::plistDocument(const std::string& body) {
    // The body goes in unescaped, so it must be valid XML already.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">" + body + "</plist>\n";
}
