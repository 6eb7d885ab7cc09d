#include "pieces/OverwriteRenderTexture.h"

#include <new>

#include "base/Log.h"
#include "core/director/Director.h"
#include "render/CpuRenderer.h"
#include "render/MatrixStack.h"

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

void OverwriteRenderTexture::begin() {
    CpuRenderer* renderer = CpuRenderer::getInstance();
    MatrixStack& projection = renderer->getProjectionStack();
    MatrixStack& modelView = renderer->getModelViewStack();
    projection.push();
    projectionMatrix_ = projection.top();
    modelView.push();
    transformMatrix_ = modelView.top();
    if (!keepMatrix_) {
        renderer->setDefaultProjection();
        const Size window = Director::getInstance()->getWinSize();
        const float widthRatio = window.width / static_cast<float>(getPixelsWide());
        const float heightRatio = window.height / static_cast<float>(getPixelsHigh());
        projection.multiply(
            MatrixStack::orthographic(-1 / widthRatio, 1 / widthRatio, -1 / heightRatio, 1 / heightRatio));
    }
    // The group is only initialised: queuing it would give the texture a
    // render group of its own, which is what this class does without.
    groupCommand_.init(getGlobalZOrder());
    beginCommand_.init(getGlobalZOrder());
    beginCommand_.func = [this] { onBegin(); };
    renderer->addCommand(&beginCommand_);
}

void OverwriteRenderTexture::end() {
    CpuRenderer* renderer = CpuRenderer::getInstance();
    endCommand_.init(getGlobalZOrder());
    endCommand_.func = [this] { onEnd(); };
    renderer->addCommand(&endCommand_);
    renderer->getProjectionStack().pop();
    renderer->getModelViewStack().pop();
}
