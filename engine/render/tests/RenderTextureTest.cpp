/*
 * Checks render textures by drawing known sprites into them and comparing single pixels, alpha
 * counts and the order of queued commands. A test queues drawing between begin() and end(), runs
 * it with a frame or a direct render, and reads the pixels back. Queue contents therefore have to
 * be inspected before the render and pixels after it. Two subclasses vary how a begin/end pair
 * enters the queue, so that grouped and ungrouped drawing can be held to the same results.
 */
#include "render/RenderTexture.h"

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "RenderTestSupport.h"

using namespace engine;

namespace {

const Color4B RED(255, 0, 0, 255), GREEN(0, 255, 0, 255);

// Leaves the target's pixels as they are until a render runs the queued steps, so several stamps
// can be lined up for one frame.
void stamp(RenderTexture* target, Node* node) {
    target->begin();
    node->visit();
    target->end();
}

RefPtr<Image> readBack(RenderTexture* target, bool flip = true) {
    RefPtr<Image> image = target->newImage(flip);
    // newImage() hands over a reference that the caller owns. The RefPtr has already taken its
    // own, so giving up the first leaves it in charge; releasing before that would destroy the
    // image.
    image->release();
    return image;
}

// create() returns autoreleased objects, so the tests that run whole frames hold their render
// texture in a RefPtr to keep it alive across them.
void runFrame() { Director::getInstance()->mainLoop(); }

// Queues its steps straight into the current queue, without a render group of its own.
class DirectRenderTexture : public RenderTexture {
public:
    static DirectRenderTexture* create(int width, int height) {
        auto* texture = new DirectRenderTexture();
        texture->initWithWidthAndHeight(width, height);
        texture->autorelease();
        return texture;
    }
    // Both stacks are pushed first, so what is drawn inside the pair can change the tops without
    // touching the caller's matrices. The lambda runs at render time and uses `this`, so the
    // texture has to be alive then.
    void begin() override {
        CpuRenderer* renderer = CpuRenderer::getInstance();
        renderer->getProjectionStack().push();
        projectionMatrix_ = renderer->getProjectionStack().top();
        renderer->getModelViewStack().push();
        transformMatrix_ = renderer->getModelViewStack().top();
        groupCommand_.init(getGlobalZOrder());
        beginCommand_.init(getGlobalZOrder());
        beginCommand_.func = [this] { onBegin(); };
        renderer->addCommand(&beginCommand_);
    }
    // The closing step is queued after whatever was visited since begin(), and the two pops match
    // the two pushes there. Skipping a pop would leave the caller on the wrong matrix.
    void end() override {
        CpuRenderer* renderer = CpuRenderer::getInstance();
        endCommand_.init(getGlobalZOrder());
        endCommand_.func = [this] { onEnd(); };
        renderer->addCommand(&endCommand_);
        renderer->getProjectionStack().pop();
        renderer->getModelViewStack().pop();
    }
};

// Chooses per pair whether its steps get a render group of their own.
class ChoosingRenderTexture : public RenderTexture {
public:
    static ChoosingRenderTexture* create(int width, int height) {
        auto* texture = new ChoosingRenderTexture();
        texture->initWithWidthAndHeight(width, height);
        texture->autorelease();
        return texture;
    }
    // May change between begin() and end(); the answer given at begin() has to hold for the whole
    // pair.
    bool ownGroup = true;

protected:
    bool drawsInOwnGroup() const override { return ownGroup; }
};

// Lists the command types waiting in one queue, in order. Queue 0 is where drawing lands outside
// any group; a group entry's index names the queue with its contents. Call it before rendering,
// which empties the queues.
std::vector<RenderCommand::Type> kinds(int queue) {
    std::vector<RenderCommand::Type> out;
    for (const auto& entry : CpuRenderer::getInstance()->getRenderQueue(queue)) out.push_back(entry.type);
    return out;
}

using Kind = RenderCommand::Type;

}  // namespace

// The second frame stamps without clearing, so red from the first must survive beside the new
// green. Sprites count y from the bottom and images from the top: y = 0 in a texture 4 high is
// read at row 3, and y = 3 at row 0.
TEST_F(RenderTest, ContentPersistsAcrossFramesAndIsDrawnAtTheFramesEnd) {
    RefPtr<RenderTexture> target = RenderTexture::create(4, 4);
    stamp(target, solidSprite(1, 1, RED, 0, 0));
    EXPECT_EQ(pixelAt(*readBack(target), 0, 3), Color4B::TRANSPARENT) << "queued until the frame is rendered";
    runFrame();
    stamp(target, solidSprite(1, 1, GREEN, 3, 3));
    runFrame();
    RefPtr<Image> image = readBack(target);
    EXPECT_EQ(pixelAt(*image, 0, 3), RED);
    EXPECT_EQ(pixelAt(*image, 3, 0), GREEN);
    EXPECT_EQ(countNonZeroAlpha(*image), 2);
}

TEST_F(RenderTest, ReadBackHasTheTopRowFirstUnlessNotFlipped) {
    RenderTexture* target = RenderTexture::create(3, 2);
    stamp(target, solidSprite(1, 1, RED, 0, 0));  // the bottom-left pixel
    CpuRenderer::getInstance()->render();
    RefPtr<Image> flipped = readBack(target);
    // Column 0 of row 1 in a picture 3 wide is pixel 3, so its red byte is at 12 and its alpha at
    // 15. Byte 3 is the alpha of the top-left pixel, which nothing drew on.
    const size_t bottomLeft = (0 + 1 * 3) * 4;
    EXPECT_EQ(flipped->getData()[bottomLeft], 255);
    EXPECT_EQ(flipped->getData()[bottomLeft + 3], 255);
    EXPECT_EQ(flipped->getData()[3], 0);
    EXPECT_EQ(pixelAt(*readBack(target, false), 0, 0), RED);
}

// Runs the same two stamps with and without groups. Queue 0 gets six plain entries in one case and
// two groups in the other, yet the blended pixel must match. Swapping the stamps would leave
// opaque red on top.
TEST_F(RenderTest, TwoPairsInOneFrameLandInOrder) {
    for (bool direct : {false, true}) {
        RefPtr<RenderTexture> target = direct ? DirectRenderTexture::create(2, 2) : RenderTexture::create(2, 2);
        stamp(target, solidSprite(2, 2, RED, 0, 0));
        stamp(target, solidSprite(2, 2, Color4B(0, 255, 0, 128), 0, 0));
        if (direct) {
            EXPECT_EQ(kinds(0), (std::vector<Kind>{Kind::Custom, Kind::Triangles, Kind::Custom, Kind::Custom,
                                                   Kind::Triangles, Kind::Custom}));
        } else {
            EXPECT_EQ(kinds(0), (std::vector<Kind>{Kind::Group, Kind::Group}));
        }
        runFrame();
        // Half green over red: 255 * 127 / 255, 255 * 128 / 255, alpha (128 * 128 + 255 * 127) / 255.
        EXPECT_EQ(pixelAt(*readBack(target), 1, 1), Color4B(127, 128, 0, 191)) << direct;
    }
}

TEST_F(RenderTest, BeginWithClearEmptiesBeforeTheVisitsThatFollow) {
    RefPtr<RenderTexture> target = RenderTexture::create(2, 2);
    target->clear(1, 0, 0, 1);
    runFrame();
    EXPECT_EQ(pixelAt(*readBack(target), 0, 0), RED);
    // Green must be the one pixel left. A clear that ran after the visit would leave none, and a
    // missing clear would leave all four pixels opaque.
    target->beginWithClear(0, 0, 0, 0);
    solidSprite(1, 1, GREEN, 1, 1)->visit();
    target->end();
    runFrame();
    RefPtr<Image> image = readBack(target);
    EXPECT_EQ(pixelAt(*image, 1, 0), GREEN);
    EXPECT_EQ(countNonZeroAlpha(*image), 1);
}

// Draws the same texture pixel in two ways. With the matrix kept, a 10 x 10 sprite at (30, 20)
// shrinks to the pixel at column 3, height 2; with the texture's own projection, a 1 x 1 sprite at
// (3, 2) covers it directly. In a texture 3 high that is row 0 from the top.
TEST_F(RenderTest, KeepMatrixFitsTheWindowOntoTheTexture) {
    // Window 40 x 30 onto 4 x 3 pixels: 10 window points per pixel.
    CpuRenderer* renderer = CpuRenderer::getInstance();
    const AffineTransform windowProjection = renderer->getProjectionStack().top();
    RenderTexture* kept = RenderTexture::create(4, 3);
    kept->setKeepMatrix(true);
    kept->begin();
    EXPECT_EQ(renderer->getProjectionStack().depth(), 2u);
    EXPECT_EQ(renderer->getModelViewStack().depth(), 2u);
    EXPECT_EQ(renderer->getProjectionStack().top().a, windowProjection.a) << "kept as it was";
    solidSprite(10, 10, RED, 30, 20)->visit();
    kept->end();

    RenderTexture* plain = RenderTexture::create(4, 3);
    plain->begin();
    EXPECT_NE(renderer->getProjectionStack().top().a, windowProjection.a);
    solidSprite(1, 1, RED, 3, 2)->visit();
    plain->end();
    // Back to the single base entry: each end() has undone what its begin() pushed, so later
    // drawing sees the window's projection again.
    EXPECT_EQ(renderer->getProjectionStack().depth(), 1u);
    EXPECT_EQ(renderer->getProjectionStack().top().a, windowProjection.a);

    renderer->render();
    for (RenderTexture* target : {kept, plain}) {
        RefPtr<Image> image = readBack(target);
        EXPECT_EQ(pixelAt(*image, 3, 0), RED);
        EXPECT_EQ(countNonZeroAlpha(*image), 1);
    }
}

TEST_F(RenderTest, EraseStampLowersTheAlphaCount) {
    RefPtr<RenderTexture> mask = RenderTexture::create(20, 20);
    stamp(mask, solidSprite(20, 20, Color4B(90, 90, 90, 255), 0, 0));
    runFrame();
    EXPECT_EQ(countNonZeroAlpha(*readBack(mask)), 400);

    // An opaque eraser scales what it covers by zero. It spans columns and rows 8 to 11, which are
    // the same rows counted from the top of 20, so 16 of the 400 pixels vanish and 384 remain.
    Sprite* eraser = solidSprite(4, 4, Color4B::WHITE, 8, 8);
    eraser->setBlendFunc(BlendFunc::ERASE);
    stamp(mask, eraser);
    // This one leaves an alpha of 127, which is still not zero, so its 16 pixels stay in the
    // count.
    Sprite* faint = solidSprite(4, 4, Color4B(255, 255, 255, 128), 0, 0);
    faint->setBlendFunc(BlendFunc::ERASE);
    stamp(mask, faint);
    runFrame();
    RefPtr<Image> image = readBack(mask);
    EXPECT_EQ(countNonZeroAlpha(*image), 384);
    EXPECT_EQ(pixelAt(*image, 9, 10), Color4B::TRANSPARENT);
    // A half-transparent eraser only fades: 255 * 127 / 255 and 90 * 127 / 255.
    EXPECT_EQ(pixelAt(*image, 0, 19), Color4B(45, 45, 45, 127));
}

TEST_F(RenderTest, ATintedStampMultipliesItsColourAndOpacityIntoTheTexture) {
    RefPtr<RenderTexture> target = RenderTexture::create(2, 2);
    Sprite* stamp = solidSprite(2, 2, Color4B::WHITE, 0, 0);
    stamp->setColor(Color3B(255, 128, 0));
    stamp->setOpacity(128);
    // The local sprite hides the stamp() helper, so the pair is written out here.
    target->begin();
    stamp->visit();
    target->end();
    runFrame();
    // Fragment (255, 128, 0, 128) over transparent black: rgb times 128 / 255, alpha 128 * 128 / 255.
    EXPECT_EQ(pixelAt(*readBack(target), 1, 1), Color4B(128, 64, 0, 64));
}

TEST_F(RenderTest, EachPairHasItsOwnGroupInTheQueueItWasBegunIn) {
    RenderTexture* target = RenderTexture::create(2, 2);
    stamp(target, solidSprite(1, 1, RED, 0, 0));
    CpuRenderer* renderer = CpuRenderer::getInstance();
    // Has to stop the test on failure, because the next line reads the first entry of the queue.
    ASSERT_EQ(kinds(0), std::vector<Kind>{Kind::Group});
    const int group = renderer->getRenderQueue(0)[0].index;
    EXPECT_EQ(kinds(group), (std::vector<Kind>{Kind::Custom, Kind::Triangles, Kind::Custom}));
    // A depth of one means that end() closed the group and new commands go to queue 0 again.
    EXPECT_EQ(renderer->getGroupDepth(), 1u);
}

TEST_F(RenderTest, ATextureReleasedBeforeItsPassDropsItsSteps) {
    RefPtr<RenderTexture> target = RenderTexture::create(2, 2);
    stamp(target, solidSprite(1, 1, RED, 0, 0));
    // Drops the test's own reference; clearing the pool then drops the autoreleased one. The
    // texture is gone while its steps are still queued, so they must be withdrawn or they would
    // call into a destroyed object.
    target = nullptr;
    AutoreleasePool::getInstance().clear();
    CpuRenderer::getInstance()->render();  // nothing left to run into
    EXPECT_EQ(CpuRenderer::getInstance()->getQueuedCount(), 0u);
}

// A true result means that the save was accepted, not that the file exists: the file is absent
// until the render, and the callback reports the outcome. A leading slash still lands in the
// writable folder, while a path that climbs out of it is refused at once. Without a given format,
// the .jpg ending selects JPEG.
TEST_F(RenderTest, QueuedSavesRunInTheNextPass) {
    RenderTexture* target = RenderTexture::create(3, 2);
    target->clear(0, 1, 0, 1);
    std::string savedTo;
    EXPECT_TRUE(target->saveToFile("/shot.png", RenderTexture::Format::PNG, true,
                                   [&](RenderTexture*, const std::string& path, bool written) {
                                       if (written) savedTo = path;
                                   }));
    EXPECT_TRUE(target->saveToFile("shot.jpg"));
    EXPECT_FALSE(target->saveToFile("../outside.png"));
    EXPECT_FALSE(target->saveToFile(""));
    EXPECT_FALSE(FileUtils::getInstance()->isFileExist(writable() + "shot.png"));
    CpuRenderer::getInstance()->render();
    EXPECT_EQ(savedTo, writable() + "shot.png");
    RefPtr<Image> png = Image::create();
    ASSERT_TRUE(png->initWithImageFile(writable() + "shot.png"));
    EXPECT_EQ(png->getWidth(), 3);
    EXPECT_EQ(pixelAt(*png, 2, 1), GREEN);
    RefPtr<Image> jpeg = Image::create();
    ASSERT_TRUE(jpeg->initWithImageFile(writable() + "shot.jpg"));
    EXPECT_EQ(jpeg->getFileType(), Image::Format::Jpeg);
}

// The folder is not empty, so no file can simply take its place. The first save must report
// failure and still let the second succeed, with both callbacks in the order of the requests.
TEST_F(RenderTest, ASaveThatCannotBeWrittenSaysSoWhenItEnds) {
    std::filesystem::create_directories(writable() + "blocked.png/inner");  // a folder in the file's place
    RenderTexture* target = RenderTexture::create(2, 2);
    std::vector<bool> outcomes;
    std::thread::id calledOn;
    auto remember = [&](RenderTexture*, const std::string&, bool written) {
        outcomes.push_back(written);
        // Keeps the thread of the latest call. A default id belongs to no thread, so the final
        // comparison also fails if no callback ran.
        calledOn = std::this_thread::get_id();
    };
    EXPECT_TRUE(target->saveToFile("blocked.png", true, remember));
    EXPECT_TRUE(target->saveToFile("fine.png", true, remember));
    EXPECT_TRUE(outcomes.empty()) << "nothing is known before the pass runs the saves";
    CpuRenderer::getInstance()->render();
    EXPECT_EQ(outcomes, (std::vector<bool>{false, true}));
    EXPECT_EQ(calledOn, std::this_thread::get_id());
}

TEST_F(RenderTest, ATextureOfThePixelsUnderACacheKey) {
    RenderTexture* target = RenderTexture::create(2, 2);
    target->clear(1, 0, 0, 1);
    CpuRenderer::getInstance()->render();
    Texture2D* texture = target->addToTextureCache("capture-key");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(TextureCache::getInstance()->getTextureForKey("capture-key"), texture);
    // Wipes the render texture after the capture; the cached texture must still show red.
    target->clear(0, 0, 0, 0);
    CpuRenderer::getInstance()->render();
    EXPECT_EQ(texture->getImage()->getPixel(1, 1), RED) << "a copy, not the live pixels";
}

// A zero, negative or oversized side gives a null pointer, not an unusable object, so a caller
// with computed sizes has to check the result.
TEST_F(RenderTest, BadSizesMakeNoTexture) {
    EXPECT_EQ(RenderTexture::create(0, 4), nullptr);
    EXPECT_EQ(RenderTexture::create(4, -1), nullptr);
    EXPECT_EQ(RenderTexture::create(100000, 4), nullptr);
}

// end() must follow the choice made at begin(), not ask again. In the first pair a fresh answer
// would close a group that was never opened; in the second it would leave one open and the depth
// at 2.
TEST_F(RenderTest, WithoutAGroupOfItsOwnThePairQueuesInPlaceAndEndClosesWhatBeginOpened) {
    RefPtr<ChoosingRenderTexture> target = ChoosingRenderTexture::create(2, 2);
    CpuRenderer* renderer = CpuRenderer::getInstance();
    target->ownGroup = false;
    target->begin();
    target->ownGroup = true;  // a change of mind mid-pair must not unbalance the groups
    solidSprite(2, 2, RED, 0, 0)->visit();
    target->end();
    EXPECT_EQ(kinds(0), (std::vector<Kind>{Kind::Custom, Kind::Triangles, Kind::Custom}));
    EXPECT_EQ(renderer->getGroupDepth(), 1u);

    target->begin();
    target->ownGroup = false;
    target->end();
    // Nothing was rendered in between, so the first pair's three entries still stand before the
    // new group.
    EXPECT_EQ(kinds(0), (std::vector<Kind>{Kind::Custom, Kind::Triangles, Kind::Custom, Kind::Group}));
    EXPECT_EQ(renderer->getGroupDepth(), 1u);
    runFrame();
    EXPECT_EQ(pixelAt(*readBack(target), 1, 1), RED);
}

TEST_F(RenderTest, ThePixelCountAgreesWithAPlainLoopOverTheReadBack) {
    // Odd sizes so that runs end off the four-pixel steps; every alpha from 0 up.
    const int w = 13, h = 7;
    std::vector<Color4B> pixels;
    // 37 and 256 share no factor, so the 91 pixels get 91 different alphas: 0, 37, 74 and so on,
    // wrapping to 3 at pixel 7. Pixel 83 gets 255, so the limits 254 and 255 give 90 and 91 over
    // the whole picture.
    for (int i = 0; i < w * h; ++i) pixels.emplace_back(1, 2, 3, static_cast<uint8_t>((i * 37) % 256));
    RefPtr<Sprite> picture(Sprite::createWithTexture(makeTexture(w, h, pixels)));
    picture->setAnchorPoint(Vec2::ZERO);
    picture->setBlendFunc({BlendFactor::ONE, BlendFactor::ZERO});
    RefPtr<RenderTexture> target = RenderTexture::create(w, h);
    target->begin();
    picture->visit();
    target->end();
    CpuRenderer::getInstance()->render();
    Image* image = target->newImage();
    // Clips the area to the picture before counting: {-3, -2, 8, 5} keeps columns 0 to 4 and rows
    // 0 to 2, or 15 pixels. A zero or negative size makes a loop end before it starts, giving 0.
    auto plainCount = [&](int maxAlpha, int x0, int y0, int cw, int ch) {
        size_t n = 0;
        for (int y = std::max(0, y0); y < std::min(h, y0 + ch); ++y)
            for (int x = std::max(0, x0); x < std::min(w, x0 + cw); ++x) n += pixelAt(*image, x, y).a <= maxAlpha;
        return n;
    };
    struct Area {
        int x, y, w, h;
    };
    // One area lies inside, others overhang a corner, span the full width, start just past the
    // right edge, or have no width or a negative one.
    const Area areas[] = {{0, 0, w, h}, {2, 1, 9, 4}, {-3, -2, 8, 5}, {10, 5, 20, 20}, {0, 3, w, 2},
                          {5, 5, 0, 3}, {w, 0, 4, h}, {3, 3, -2, 4}};
    for (const int maxAlpha : {0, 1, 100, 254, 255}) {
        EXPECT_EQ(target->countPixelsWithAlphaAtMost(static_cast<uint8_t>(maxAlpha)), plainCount(maxAlpha, 0, 0, w, h))
            << maxAlpha;
        for (const Area& a : areas) {
            EXPECT_EQ(target->countPixelsWithAlphaAtMost(static_cast<uint8_t>(maxAlpha), a.x, a.y, a.w, a.h),
                      plainCount(maxAlpha, a.x, a.y, a.w, a.h))
                << maxAlpha << " at " << a.x << "," << a.y << " " << a.w << "x" << a.h;
        }
    }
    EXPECT_EQ(target->countPixelsWithAlphaAtMost(255), static_cast<size_t>(w * h));
    // Gives back the reference from newImage(), after the last use of the image by plainCount.
    image->release();
}
