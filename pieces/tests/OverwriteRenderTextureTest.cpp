/*
 * Checks a render target whose drawing is queued with the rest of the frame, at three levels: the
 * kinds of command that wait in the renderer's queue, the matrices on its stacks, and the pixels
 * left in the texture. stamp() only queues a begin, a drawing and an end; runFrame() makes them
 * take effect, and readBack() with painted() then looks at the result. A pixel check made before
 * runFrame() therefore still sees the old content, which one test relies on. Positions are given
 * from the bottom-left corner, while image rows count from the top.
 */
#include "pieces/OverwriteRenderTexture.h"

#include <gtest/gtest.h>

#include <vector>

#include "PieceTestSupport.h"
#include "base/RefPtr.h"
#include "core/scene/Sprite.h"
#include "render/RenderCommand.h"

using namespace engine;

namespace {

const Color4B RED(255, 0, 0, 255), GREEN(0, 255, 0, 255), NONE(0, 0, 0, 0);

// Exposes the matrices begin() saves.
class MatrixProbe : public OverwriteRenderTexture {
public:
    // The probe comes back autoreleased, so a test that runs frames has to hold it in a RefPtr.
    static MatrixProbe* make(int width, int height) {
        auto* probe = new MatrixProbe();
        probe->initWithFormat(width, height, PixelFormat::RGBA8888);
        probe->autorelease();
        return probe;
    }
    const AffineTransform& savedProjection() const { return projectionMatrix_; }
    const AffineTransform& savedTransform() const { return transformMatrix_; }
};

// Compares exactly, with no tolerance: a saved or restored matrix is expected to be a copy, not a
// recomputed value.
bool same(const AffineTransform& m, const AffineTransform& n) {
    return m.a == n.a && m.b == n.b && m.c == n.c && m.d == n.d && m.tx == n.tx && m.ty == n.ty;
}

// A solid square with its bottom-left corner at (x, y).
Sprite* square(int size, const Color4B& color, float x, float y) {
    static int made = 0;
    // The running number gives each call its own picture name, so two squares of different size or
    // colour do not ask for the same cache entry.
    Texture2D* texture = cachePicture("square" + std::to_string(made++), size, size, color);
    Sprite* sprite = Sprite::createWithTexture(texture);
    sprite->setAnchorPoint(Vec2::ZERO);
    sprite->setPosition(x, y);
    return sprite;
}

void stamp(OverwriteRenderTexture* target, Node* node) {
    target->begin();
    node->visit();
    target->end();
}

RefPtr<Image> readBack(OverwriteRenderTexture* target) {
    RefPtr<Image> image = target->newImage();
    // The RefPtr has taken a reference of its own, so this gives up the one that came with
    // newImage() and leaves the image to the caller's RefPtr.
    image->release();
    return image;
}

int painted(const Image& image) {
    int count = 0;
    // Byte 3 of each 4-byte pixel is its alpha; a pixel counts as painted when that is not 0,
    // whatever its colour.
    for (int i = 0; i < image.getWidth() * image.getHeight(); ++i) count += image.getData()[4 * i + 3] != 0;
    return count;
}

void runFrame() { Director::getInstance()->mainLoop(); }

std::vector<RenderCommand::Type> queued(int queue) {
    std::vector<RenderCommand::Type> kinds;
    for (const auto& entry : CpuRenderer::getInstance()->getRenderQueue(queue)) kinds.push_back(entry.type);
    return kinds;
}

}  // namespace

TEST_F(PieceTest, OverwriteTextureIsMadeOnlyForAnRgbaTargetOfAPossibleSize) {
    RefPtr<OverwriteRenderTexture> texture = OverwriteRenderTexture::createNew(6, 4, PixelFormat::RGBA8888);
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->getPixelsWide(), 6);
    EXPECT_EQ(texture->getPixelsHigh(), 4);
    EXPECT_EQ(texture->getContentSize(), Size(6, 4));
    EXPECT_EQ(painted(*readBack(texture)), 0) << "starts transparent";

    EXPECT_EQ(OverwriteRenderTexture::createNew(0, 4, PixelFormat::RGBA8888), nullptr);
    EXPECT_EQ(OverwriteRenderTexture::createNew(4, -1, PixelFormat::RGBA8888), nullptr);
    EXPECT_EQ(OverwriteRenderTexture::createNew(4, 4, PixelFormat::RGB565), nullptr);
}

TEST_F(PieceTest, TwoDrawingPairsInOneFrameLandInOrderWithoutAGroupOfTheirOwn) {
    RefPtr<OverwriteRenderTexture> target = OverwriteRenderTexture::createNew(4, 4, PixelFormat::RGBA8888);
    const size_t depth = CpuRenderer::getInstance()->getGroupDepth();

    stamp(target, square(2, RED, 0, 0));    // bottom-left 2 x 2
    stamp(target, square(2, GREEN, 1, 1));  // over its top-right pixel

    using Kind = RenderCommand::Type;
    // The queue has to be read before runFrame(), while the commands still wait in it.
    EXPECT_EQ(queued(0), std::vector<Kind>({Kind::Custom, Kind::Triangles, Kind::Custom, Kind::Custom,
                                            Kind::Triangles, Kind::Custom}))
        << "begin, drawing, end twice, all in the current queue";
    EXPECT_EQ(CpuRenderer::getInstance()->getGroupDepth(), depth);

    runFrame();
    RefPtr<Image> image = readBack(target);  // rows top first
    // Row 3 is the bottom row, so point (1, 1) is pixel (1, 2) and point (2, 2) is pixel (2, 1).
    EXPECT_EQ(image->getPixel(0, 3), RED);
    EXPECT_EQ(image->getPixel(1, 3), RED);
    EXPECT_EQ(image->getPixel(0, 2), RED);
    EXPECT_EQ(image->getPixel(1, 2), GREEN) << "the second pair paints over the first";
    EXPECT_EQ(image->getPixel(2, 1), GREEN);
    // Two squares of 4 pixels share one: 4 + 4 - 1 = 7.
    EXPECT_EQ(painted(*image), 7);
}

TEST_F(PieceTest, ContentStaysAcrossFramesUntilABeginWithClearEmptiesIt) {
    RefPtr<OverwriteRenderTexture> target = OverwriteRenderTexture::createNew(4, 4, PixelFormat::RGBA8888);
    stamp(target, square(4, RED, 0, 0));
    runFrame();
    stamp(target, square(1, GREEN, 3, 3));
    runFrame();
    RefPtr<Image> kept = readBack(target);
    EXPECT_EQ(painted(*kept), 16) << "a later frame paints over, it does not clear";
    EXPECT_EQ(kept->getPixel(3, 0), GREEN);
    EXPECT_EQ(kept->getPixel(0, 3), RED);

    target->beginWithClear(0, 0, 0, 0);
    square(1, GREEN, 0, 0)->visit();
    target->end();
    EXPECT_EQ(painted(*readBack(target)), 16) << "the clear is queued with the drawing";
    runFrame();
    RefPtr<Image> cleared = readBack(target);
    EXPECT_EQ(painted(*cleared), 1);
    EXPECT_EQ(cleared->getPixel(0, 3), GREEN) << "drawing after the clear stays";
    EXPECT_EQ(cleared->getPixel(3, 0), NONE);
}

TEST_F(PieceTest, KeptMatrixIsSavedButTheProjectionIsNotChanged) {
    CpuRenderer* renderer = CpuRenderer::getInstance();
    RefPtr<MatrixProbe> target = MatrixProbe::make(4, 3);  // the 40 x 30 window scaled by 1/10
    // A shifted model view, so that the saved transform is compared with something other than the
    // identity.
    renderer->getModelViewStack().load(AffineTransform::translation(1, 2));
    const AffineTransform projection = renderer->getProjectionStack().top();
    const AffineTransform modelView = renderer->getModelViewStack().top();
    const size_t projectionDepth = renderer->getProjectionStack().depth();
    const size_t modelViewDepth = renderer->getModelViewStack().depth();

    for (bool keep : {true, false}) {
        SCOPED_TRACE(keep ? "kept" : "not kept");
        target->setKeepMatrix(keep);
        target->begin();
        EXPECT_EQ(renderer->getProjectionStack().depth(), projectionDepth + 1);
        EXPECT_EQ(renderer->getModelViewStack().depth(), modelViewDepth + 1);
        EXPECT_TRUE(same(target->savedProjection(), projection));
        EXPECT_TRUE(same(target->savedTransform(), modelView));
        // With the flag set, begin() pushes an entry equal to the old projection; without it the
        // new top has to differ.
        EXPECT_EQ(same(renderer->getProjectionStack().top(), projection), keep);
        target->end();
        EXPECT_EQ(renderer->getProjectionStack().depth(), projectionDepth);
        EXPECT_EQ(renderer->getModelViewStack().depth(), modelViewDepth);
        EXPECT_TRUE(same(renderer->getProjectionStack().top(), projection));
        EXPECT_TRUE(same(renderer->getModelViewStack().top(), modelView));
    }
    // The loop queued begin and end pairs that no frame has run, and the model view is still
    // shifted; the pixel counts below are meant to depend on the flag alone.
    renderer->reset();

    // Drawn through the kept projection, the whole window fits onto the texture.
    auto paintedBy = [&](bool keep) {
        RefPtr<MatrixProbe> texture = MatrixProbe::make(4, 3);
        texture->setKeepMatrix(keep);
        stamp(texture, square(10, RED, 0, 0));
        runFrame();
        return painted(*readBack(texture));
    };
    EXPECT_EQ(paintedBy(true), 1) << "10 window points are one pixel";
    EXPECT_EQ(paintedBy(false), 12) << "10 points cover the 4 x 3 pixels";
}
