/*
 * Checks how the shared texture cache loads, shares, drops and brings back pictures. The tests
 * write small pictures, ask the cache for them by name, and then compare pointers, counts and
 * captured log lines; an equal pointer means the same object came back. Asynchronous requests are
 * delivered when nextFrame() drains the main-thread queue, so a test must call it before looking
 * at their results. Textures and the decoded pictures behind them are followed separately, because
 * a picture can outlive the texture that was made from it.
 */
#include "image/TextureCache.h"

#include <string>
#include <vector>

#include "ImageTestSupport.h"
#include "base/Log.h"
#include "hostapi/Settings.h"
#include "image/SpriteFrame.h"

using namespace engine;

class TextureCacheTest : public ImageModuleTest {
protected:
    // The cache is one shared instance, so the tests that check counts need it to be empty when
    // they begin.
    TextureCache* cache = TextureCache::getInstance();
    int frame = 0;

    // The counter goes up before the queue is drained, so a callback run by the first call reads
    // frame 1, not 0.
    void nextFrame() {
        ++frame;
        MainThreadQueue::getInstance().drain();
    }

    // Counts matching lines, not matches: a line that holds the text twice still adds one.
    static size_t countLines(const LogCapture& logs, const std::string& text) {
        size_t n = 0;
        for (const std::string& line : logs.lines()) n += line.find(text) != std::string::npos;
        return n;
    }
};

TEST_F(TextureCacheTest, AddImageLoadsOnceAndKeepsTheNameItWasAskedFor) {
    writePng("images/title.png", 12, 7);
    Texture2D* texture = cache->addImage("images/title.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getPixelsWide(), 12);
    EXPECT_EQ(texture->getPixelsHigh(), 7);
    EXPECT_EQ(texture->getContentSize(), Size(12, 7));
    EXPECT_EQ(texture->getPath(), "images/title.png");
    // The texture keeps the short name as its path but is keyed by the full path; the lookups
    // below show that both forms find it.
    EXPECT_EQ(texture->getKey(), resources.path() + "images/title.png");
    EXPECT_EQ(cache->addImage("images/title.png"), texture);
    EXPECT_EQ(cache->getTextureForKey("images/title.png"), texture);
    EXPECT_EQ(cache->getTextureForKey(texture->getKey()), texture);

    cache->removeTextureForKey("images/title.png");
    EXPECT_EQ(cache->getTextureForKey("images/title.png"), nullptr);
    EXPECT_EQ(cache->getTextureCount(), 0u);
}

TEST_F(TextureCacheTest, MissingPictureIsNullAndLoggedOncePerPath) {
    LogCapture logs;
    EXPECT_EQ(cache->addImage("images/none.png"), nullptr);
    EXPECT_EQ(cache->addImage("images/none.png"), nullptr);
    // The asynchronous request must share the once-per-path record with the two direct ones. The
    // frame is run before counting so that a second message from it would be seen.
    cache->addImageAsync("images/none.png", [](Texture2D*) {});
    nextFrame();
    EXPECT_EQ(cache->addImage("images/other.png"), nullptr);
    EXPECT_EQ(countLines(logs, "images/none.png"), 1u);
    EXPECT_EQ(countLines(logs, "images/other.png"), 1u);
}

TEST_F(TextureCacheTest, AsyncChainCompletesOneRequestPerFrameInOrderWithNullForTheMissingEntry) {
    writePng("a.png", 3, 3);
    writePng("b.png", 4, 2);
    writePng("d.png", 1, 1);
    cache->addImage("d.png");  // a cached entry still completes a frame later
    const std::vector<std::string> list = {"a.png", "b.png", "missing.png", "d.png"};

    struct Completion {
        int frame;
        size_t index;
        Texture2D* texture;
        bool onMainThread;
    };
    std::vector<Completion> completions;
    // A std::function lets the lambda call itself by name. The index is captured by value because
    // the callback runs after this call has returned and its parameter is gone.
    std::function<void(size_t)> request = [&](size_t index) {
        cache->addImageAsync(list[index], [&, index](Texture2D* texture) {
            completions.push_back({frame, index, texture, MainThreadQueue::getInstance().isMainThread()});
            // The next request is made from inside the callback, while the queue is being drained,
            // and must still wait for the following frame.
            if (index + 1 < list.size()) request(index + 1);
        });
    };
    request(0);
    EXPECT_TRUE(completions.empty());  // never synchronous
    // Four entries need four frames; the two spare ones would reveal a callback that came twice.
    for (int i = 0; i < 6; ++i) nextFrame();

    ASSERT_EQ(completions.size(), list.size());
    for (size_t i = 0; i < completions.size(); ++i) {
        SCOPED_TRACE(list[i]);
        EXPECT_EQ(completions[i].index, i);
        // Entry 0 arrives in frame 1 and entry 3 in frame 4. The missing entry takes its frame
        // like the others and does not break the chain.
        EXPECT_EQ(completions[i].frame, static_cast<int>(i) + 1);
        EXPECT_TRUE(completions[i].onMainThread);
    }
    ASSERT_NE(completions[0].texture, nullptr);
    EXPECT_EQ(completions[0].texture->getContentSize(), Size(3, 3));
    EXPECT_EQ(completions[1].texture, cache->getTextureForKey("b.png"));
    EXPECT_EQ(completions[2].texture, nullptr);
    EXPECT_EQ(completions[3].texture, cache->getTextureForKey("d.png"));
}

TEST_F(TextureCacheTest, TwoRequestsForOnePictureShareOneTexture) {
    writePng("same.png", 2, 2);
    std::vector<Texture2D*> got;
    cache->addImageAsync("same.png", [&](Texture2D* t) { got.push_back(t); });
    // Requested before the first one has been delivered, so no finished texture has been handed
    // out yet; both callbacks must still come in one frame.
    cache->addImageAsync("same.png", [&](Texture2D* t) { got.push_back(t); });
    nextFrame();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_NE(got[0], nullptr);
    EXPECT_EQ(got[0], got[1]);
    EXPECT_EQ(cache->getTextureCount(), 1u);
}

TEST_F(TextureCacheTest, UndecodableFileCallsBackWithNull) {
    resources.write("broken.png", std::string("not a picture"));
    // Without this flag the test would pass if the callback never ran, since the check inside it
    // would be skipped.
    bool called = false;
    cache->addImageAsync("broken.png", [&](Texture2D* t) {
        called = true;
        EXPECT_EQ(t, nullptr);
    });
    // Capturing begins after the request was made, so the message must be logged later than the
    // call to addImageAsync().
    LogCapture logs;
    nextFrame();
    EXPECT_TRUE(called);
    EXPECT_TRUE(logs.contains("broken.png"));
}

TEST_F(TextureCacheTest, RemoveUnusedTexturesKeepsTheHeldOnes) {
    writePng("held.png", 2, 2);
    writePng("framed.png", 2, 2);
    writePng("loose.png", 2, 2);
    RefPtr<Texture2D> held(cache->addImage("held.png"));
    // The sprite frame is the only holder of this texture besides the cache. The variable hides
    // the fixture's frame counter within this test.
    RefPtr<SpriteFrame> frame(SpriteFrame::createWithTexture(cache->addImage("framed.png"), Rect(0, 0, 2, 2)));
    cache->addImage("loose.png");
    // References still waiting in the autorelease pool would make a texture count as used, so they
    // are let go before the sweep.
    AutoreleasePool::getInstance().clear();

    cache->removeUnusedTextures();
    EXPECT_EQ(cache->getTextureForKey("held.png"), held.get());
    EXPECT_NE(cache->getTextureForKey("framed.png"), nullptr);
    EXPECT_EQ(cache->getTextureForKey("loose.png"), nullptr);

    // Dropping the sprite frame gives up the last outside reference, so the second sweep takes the
    // texture that the first one left.
    frame.reset();
    cache->removeUnusedTextures();
    EXPECT_EQ(cache->getTextureForKey("framed.png"), nullptr);
    EXPECT_EQ(held->getReferenceCount(), 2u);  // ours and the cache's
}

TEST_F(TextureCacheTest, AddImageUnderAKeyFromAnImage) {
    auto first = makeImage(3, 1, [](int, int) { return Color4B(1, 2, 3, 4); });
    auto second = makeImage(5, 5, [](int, int) { return Color4B::WHITE; });
    Texture2D* texture = cache->addImage(first.get(), "capture");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getImage(), first.get());  // shared, not copied
    EXPECT_EQ(texture->getPath(), "capture");
    EXPECT_EQ(cache->addImage(second.get(), "capture"), texture);  // the existing one wins
    EXPECT_EQ(cache->getTextureForKey("capture"), texture);

    LogCapture logs;
    EXPECT_EQ(cache->addImage(nullptr, "nothing"), nullptr);
    EXPECT_TRUE(logs.contains("nothing"));
    // Removing by pointer has to clear the key as well, or the lookup below would still find the
    // texture.
    cache->removeTexture(texture);
    EXPECT_EQ(cache->getTextureForKey("capture"), nullptr);
}

TEST_F(TextureCacheTest, DroppedPicturesComeBackWithoutDecodingUntilTheirFileChanges) {
    writePng("a.png", 4, 4);
    // Only the address is kept, for comparison: getting the same Image back shows that the file
    // was not decoded again.
    const Image* decoded = cache->addImage("a.png")->getImage();
    cache->removeUnusedTextures();
    EXPECT_EQ(cache->getTextureCount(), 0u);
    EXPECT_EQ(cache->addImage("a.png")->getImage(), decoded);

    // Removing by key also leaves the decoded picture behind, and the asynchronous path must reuse
    // it just as the direct one does.
    cache->removeTextureForKey("a.png");
    Texture2D* fromAsync = nullptr;
    cache->addImageAsync("a.png", [&](Texture2D* texture) { fromAsync = texture; });
    nextFrame();
    ASSERT_NE(fromAsync, nullptr);
    EXPECT_EQ(fromAsync->getImage(), decoded);

    cache->removeUnusedTextures();
    writePng("a.png", 5, 3);  // a new file under the same name
    EXPECT_EQ(cache->addImage("a.png")->getPixelsWide(), 5);

    // Pictures added from an image are not files: nothing to keep.
    cache->addImage(makeImage(2, 2, [](int, int) { return Color4B::WHITE; }).get(), "made");
    cache->removeUnusedTextures();
    // The one kept picture is a.png; the texture made from an image was dropped without adding a
    // second.
    EXPECT_EQ(cache->getDecodedPictures().getCount(), 1u);
    // Unlike the sweep for unused textures, this also empties the store of decoded pictures.
    cache->removeAllTextures();
    EXPECT_EQ(cache->getDecodedPictures().getCount(), 0u);
}

TEST_F(TextureCacheTest, KeptPicturesStayWithinTheBudgetTheLatestDroppedFirst) {
    const int side = 300;  // 360,000 bytes decoded: two fit in 1 MiB, three do not
    const std::vector<std::string> names = {"p1.png", "p2.png", "p3.png", "p4.png"};
    for (const std::string& name : names) writePng(name, side, side);
    // Names are tested in list order, so the result doesn't depend on the order in which the store
    // holds them.
    auto keptNames = [&] {
        std::string kept;
        for (const std::string& name : names)
            if (cache->getDecodedPictures().contains(TextureCache::keyForPath(name))) kept += name + " ";
        return kept;
    };
    struct Case {
        const char* budgetMib;
        std::string kept;
    } cases[] = {{"1", "p3.png p4.png "}, {"0", ""}, {"", "p1.png p2.png p3.png p4.png "}};
    // With 1 MiB (1,048,576 bytes), p1 and p2 take 720,000. Adding p3 would make 1,080,000, so p1
    // goes; p4 pushes out p2 in the same way, leaving p3 and p4. A budget of 0 keeps nothing.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.budgetMib);
        if (*c.budgetMib) Settings::set(DecodedPictureCache::BUDGET_SETTING, c.budgetMib);
        for (const std::string& name : names) {  // drawn, then dropped in this order
            cache->addImage(name)->getImage()->getData();
            cache->removeTextureForKey(name);
        }
        EXPECT_EQ(keptNames(), c.kept);
        EXPECT_LE(cache->getDecodedPictures().getBytes(), DecodedPictureCache::budgetFromSettings());
        // Kept pictures and the setting are both cleared so that one case cannot affect the next.
        // This comes after the checks, which read the budget from the setting.
        cache->removeAllTextures();
        Settings::clear();
    }
}
