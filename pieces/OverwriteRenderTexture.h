#pragma once

#include "render/PixelFormat.h"
#include "render/RenderTexture.h"

// A render texture whose drawing goes straight into the renderer's current
// queue, in the order it is issued, instead of into a render group of its
// own. What is drawn stays until a scene clears it, so successive begin/end
// pairs paint over the earlier content.
class OverwriteRenderTexture : public engine::RenderTexture {
public:
    // nullptr (logged) when the target cannot be made: a size the engine
    // refuses or a format other than RGBA8888.
    static OverwriteRenderTexture* createNew(int width, int height, engine::PixelFormat format);

    std::string getClassName() const override { return "OverwriteRenderTexture"; }

protected:
    OverwriteRenderTexture() = default;
    ~OverwriteRenderTexture() override;
    bool initWithFormat(int width, int height, engine::PixelFormat format);
    bool drawsInOwnGroup() const override { return false; }
};
