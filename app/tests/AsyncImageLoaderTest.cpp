/*
 * Checks a loader that works through a list of pictures one per frame and stops at the first
 * failure. The fixture collects the indices reported for loaded pictures and the result reported
 * at the end, so one comparison covers order, number and outcome. The tests step the frames by
 * hand and look into the texture cache to see how far the chain has come.
 */
#include "app/AsyncImageLoader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AppTestSupport.h"
#include "base/RefPtr.h"
#include "image/TextureCache.h"

using namespace engine;

class AsyncImageLoaderTest : public AppTest {
protected:
    RefPtr<AsyncImageLoader> makeLoader(const std::vector<std::string>& files) {
        // Both callbacks append instead of overwriting, so a repeated or late call shows up as an
        // extra element.
        return RefPtr<AsyncImageLoader>(AsyncImageLoader::create(
            files, [this](int index) { loaded.push_back(index); },
            [this](bool ok) { finished.push_back(ok); }));
    }

    std::vector<int> loaded;
    std::vector<bool> finished;
};

TEST_F(AsyncImageLoaderTest, LoadsOnePictureAFrameInListOrder) {
    writePicture("a.png", 2, 2);
    writePicture("b.png", 3, 3);
    writePicture("c.png", 4, 4);
    RefPtr<AsyncImageLoader> loader = makeLoader({"a.png", "b.png", "c.png"});
    loader->start();
    EXPECT_TRUE(loaded.empty());

    runFrames(1);
    EXPECT_EQ(loaded, std::vector<int>({0}));
    EXPECT_NE(TextureCache::getInstance()->getTextureForKey(TextureCache::keyForPath("a.png")), nullptr);
    // After one frame the second picture is not in the cache yet: its load belongs to a later
    // frame.
    EXPECT_EQ(TextureCache::getInstance()->getTextureForKey(TextureCache::keyForPath("b.png")), nullptr);
    runFrames(2);
    EXPECT_EQ(loaded, std::vector<int>({0, 1, 2}));
    // The result comes in the same frame as the last picture, the third frame for three pictures.
    EXPECT_EQ(finished, std::vector<bool>({true}));

    runFrames(3);
    EXPECT_EQ(finished.size(), 1u);
}

TEST_F(AsyncImageLoaderTest, AMissingThirdEntryEndsTheChainWithFalse) {
    writePicture("a.png", 2, 2);
    writePicture("b.png", 2, 2);
    writePicture("d.png", 2, 2);
    RefPtr<AsyncImageLoader> loader = makeLoader({"a.png", "b.png", "missing.png", "d.png"});
    loader->start();
    // More frames than the four entries need, so a chain that went on past the gap would have
    // reached d.png.
    runFrames(6);
    EXPECT_EQ(loaded, std::vector<int>({0, 1}));
    EXPECT_EQ(finished, std::vector<bool>({false}));
    EXPECT_EQ(TextureCache::getInstance()->getTextureForKey(TextureCache::keyForPath("d.png")), nullptr);
}

TEST_F(AsyncImageLoaderTest, AnEmptyListFinishesAtOnce) {
    RefPtr<AsyncImageLoader> loader = makeLoader({});
    loader->start();
    EXPECT_TRUE(loaded.empty());
    // No frame is run here: with nothing to load, the result true arrives from within start().
    EXPECT_EQ(finished, std::vector<bool>({true}));
}

TEST_F(AsyncImageLoaderTest, StartsOnlyOnce) {
    writePicture("a.png", 2, 2);
    writePicture("b.png", 2, 2);
    RefPtr<AsyncImageLoader> loader = makeLoader({"a.png", "b.png"});
    loader->start();
    loader->start();
    runFrames(4);
    // Had the second start() begun another chain, indices would appear twice and a second result
    // would follow.
    EXPECT_EQ(loaded, std::vector<int>({0, 1}));
    EXPECT_EQ(finished, std::vector<bool>({true}));
}

TEST_F(AsyncImageLoaderTest, ACancelledChainCallsNothingAndLetsGoOfItsLoader) {
    writePicture("a.png", 2, 2);
    writePicture("b.png", 2, 2);
    RefPtr<AsyncImageLoader> loader = makeLoader({"a.png", "b.png"});
    loader->start();
    // Cancelled before the first frame, so not even the first picture is reported, nor a result of
    // true or false.
    loader->cancel();
    loader.reset();  // the pending completion still holds it
    runFrames(3);
    EXPECT_TRUE(loaded.empty());
    EXPECT_TRUE(finished.empty());
}
