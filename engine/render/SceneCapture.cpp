/*
 * Draws nodes with the CPU renderer into images that the caller then owns. Visiting a node queues
 * its drawing and render() carries it out, so pixels are read after that call. A single node goes
 * through a temporary RenderTexture, while the stage is rendered straight into an image kept
 * between calls. Saving the screen is itself a queued command, which on running takes the stage
 * picture, writes it, gives up its reference and reports the outcome.
 */
#include "render/SceneCapture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "render/CpuRenderer.h"
#include "render/RenderTexture.h"
#include "base/Log.h"
#include "base/RefPtr.h"
#include "core/director/Director.h"
#include "platform/FileUtils.h"

namespace engine {

namespace {

constexpr int MAX_SIDE = 8192;
bool usableSize(int width, int height) { return width > 0 && height > 0 && width <= MAX_SIDE && height <= MAX_SIDE; }

}  // namespace

Image* SceneCapture::captureNode(Node* node, float scale) {
    if (!node) {
        log("SceneCapture::captureNode: no node");
        return nullptr;
    }
    const Size size = node->getContentSize();
    // The cast drops fractions: 15 x 10 at scale 0.5 gives 7 x 5, and a side that falls below one
    // pixel becomes 0 and is refused.
    const int width = static_cast<int>(size.width * scale), height = static_cast<int>(size.height * scale);
    if (!usableSize(width, height)) {
        log("SceneCapture::captureNode: nothing to capture at %d x %d", width, height);
        return nullptr;
    }
    RefPtr<RenderTexture> target = RenderTexture::create(width, height);
    if (!target) return nullptr;
    CpuRenderer* renderer = CpuRenderer::getInstance();
    target->beginWithClear(0, 0, 0, 0);
    // Undo the node's own placement, then scale its space onto the pixels.
    const AffineTransform parent = node->getNodeToParentTransform().inverted().then(AffineTransform::scaling(scale, scale));
    // The node's own transform meets its inverse here, so at scale 2 its point (10, 5) lands on
    // pixel (20, 10) wherever the node stands.
    node->visit(*renderer, parent);
    target->end();
    renderer->render();
    return target->newImage();
}

// The picture of the last call is drawn into again when nobody kept it (the
// caller released it): no fresh screen buffer per frame.
Image* SceneCapture::renderRunningScene(int width, int height) {
    if (!usableSize(width, height)) {
        log("SceneCapture::renderRunningScene: no picture of %d x %d", width, height);
        return nullptr;
    }
    static RefPtr<Image>* const kept = new RefPtr<Image>();  // never destroyed, like the renderer
    Image* screen = kept->get();
    // A count of 1 means that only `kept` still holds the image. A caller still holding it keeps
    // its picture, and a new image takes its place here.
    if (!screen || screen->getReferenceCount() != 1 || screen->getWidth() != width || screen->getHeight() != height) {
        screen = new Image();
        screen->setPixels(width, height, std::vector<unsigned char>(static_cast<size_t>(width) * height * 4), true,
                          Image::Format::Raw);
        *kept = screen;
        screen->release();
    }
    CpuRenderer* renderer = CpuRenderer::getInstance();
    for (Node* root : Director::getInstance()->getStageRoots()) root->visit(*renderer, renderer->getModelView());
    renderer->render(*screen, Color4B(0, 0, 0, 255));
    screen->retain();
    return screen;
}

void SceneCapture::captureScreen(CaptureCallback afterCaptured, const std::string& fileName) {
    CpuRenderer::getInstance()->addCustom(0, [afterCaptured, fileName] {
        // A name of slashes alone finds nothing, and the cap at size() then makes substr return an
        // empty string instead of throwing.
        const std::string name = fileName.substr(std::min(fileName.find_first_not_of('/'), fileName.size()));
        const std::string path = FileUtils::getInstance()->getWritablePath() + name;
        const Size window = Director::getInstance()->getWinSize();
        Image* image = name.empty() || name.find("..") != std::string::npos
                           ? nullptr
                           : renderRunningScene(static_cast<int>(window.width), static_cast<int>(window.height));
        const bool saved = image && image->saveToFile(path, true);
        if (image) image->release();
        if (!saved) log("SceneCapture::captureScreen: could not save \"%s\"", fileName.c_str());
        if (afterCaptured) afterCaptured(saved, path);
    });
}

}  // namespace engine
