/*
 * Checks the loading scene from its first frame to the change to the home scene. SetUp writes the
 * pictures and sheets the scene uses and the list of sheets, while each test decides about the
 * list of pictures. The tests run frames and tell the scene's stage from the sprites in its node
 * tree: the title while it preloads, the zoom picture once that is done.
 */
#include "app/Loading.h"

#include <gtest/gtest.h>

#include <string>

#include "AppTestSupport.h"
#include "core/director/Director.h"
#include "core/scene/Scene.h"
#include "core/scene/Sprite.h"
#include "platform/Device.h"
#include "plugins/AdsPlugin.h"
#include "services/Lib.h"

using namespace engine;

namespace {

const char* const kTitle = "images/loading-title.png";
const char* const kZoom = "images/loading-img.png";

// Counts below the node at any depth; the node itself is not counted. Children that are not
// sprites are still searched, since a sprite may sit under a plain node.
int countSprites(const Node* node, const std::string& picture) {
    int count = 0;
    for (Node* child : node->getChildren()) {
        auto* sprite = dynamic_cast<Sprite*>(child);
        if (sprite && sprite->getResourceName() == picture) ++count;
        count += countSprites(child, picture);
    }
    return count;
}

}  // namespace

class LoadingTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        writePicture(kTitle, 60, 26);
        writePicture(kZoom, 64, 150);
        writePicture("images/doubleClick.png", 42, 11);
        writePicture("images/bg_home.png", 75, 133);
        for (const char* name : {"images/a.png", "images/b.png", "images/c.png"}) writePicture(name, 4, 4);
        writeSheet("plist/one", {"one.png"});
        writeSheet("plist/two", {"two.png"});
        writeSheet("plist/three", {"three.png"});
        // ListOfImages.plist is left out on purpose of this setup, so a test that does not write
        // it runs with that list missing.
        writeList("ListOfAtlases.plist", {"plist/one.plist", "plist/two.plist", "plist/three.plist"});
    }
    void TearDown() override {
        Device::reset();
        AdsPlugin::reset();
        AppTest::TearDown();
    }

    // The scene is handed to the director and one frame is run, so scene() has something to return
    // when this comes back.
    void runLoading() {
        Director::getInstance()->runWithScene(Loading::createScene());
        runFrames(1);
    }
    static const Scene* scene() { return Director::getInstance()->getRunningScene(); }
    static bool hasFrame(const char* name) { return SpriteFrameCache::getInstance()->hasSpriteFrame(name); }
};

TEST_F(LoadingTest, PreloadsZoomsOnceAndFadesToTheHomeScene) {
    writeList("ListOfImages.plist", {"images/a.png", "images/b.png", "images/c.png"});
    runLoading();
    EXPECT_EQ(countSprites(scene(), kTitle), 1);

    runFrames(20);  // three pictures, then three sheets
    EXPECT_TRUE(hasFrame("one.png"));
    EXPECT_TRUE(hasFrame("three.png"));
    EXPECT_EQ(countSprites(scene(), kZoom), 1);

    runFrames(50);  // within the 1.5 s zoom
    EXPECT_EQ(Director::getInstance()->getRunningSceneClassName(), "Loading");
    EXPECT_EQ(countSprites(scene(), kZoom), 1);
    // Now 101 frames in all, enough for the zoom and the fade to be over.
    runFrames(30);
    EXPECT_EQ(Director::getInstance()->getRunningSceneClassName(), "HomeScene");
}

TEST_F(LoadingTest, AMissingThirdPictureKeepsThePulsingTitle) {
    writeList("ListOfImages.plist", {"images/a.png", "images/b.png", "images/missing.png", "images/c.png"});
    runLoading();
    // Half as many frames again as the complete run above needs, so the scene is held back and not
    // merely late.
    runFrames(150);
    EXPECT_EQ(Director::getInstance()->getRunningSceneClassName(), "Loading");
    EXPECT_EQ(countSprites(scene(), kZoom), 0);
    // The sheets come after the pictures, so a picture stage that fails keeps even the first sheet
    // from loading, although b.png, listed before the gap, is cached.
    EXPECT_FALSE(hasFrame("one.png"));
    EXPECT_NE(TextureCache::getInstance()->getTextureForKey(TextureCache::keyForPath("images/b.png")), nullptr);
}

TEST_F(LoadingTest, MissingListsGoStraightToTheZoom) {
    // Replaces the list from SetUp with a file without content; the list of pictures was not
    // written at all.
    resources.write("ListOfAtlases.plist", "");
    runLoading();
    runFrames(2);
    EXPECT_EQ(countSprites(scene(), kZoom), 1);
}

TEST_F(LoadingTest, KeepsTheSafeAreaEdgesAndTheTopMargin) {
    // Set by hand, as no launch runs here to fill it in; the top margin is measured against this
    // height.
    Lib::window_object = Size(750, 1334);
    Device::setSafeArea(Rect(10, 20, 730, 1250));
    writeList("ListOfImages.plist", {});
    runLoading();
    EXPECT_FLOAT_EQ(Lib::minX, 10);
    // The far edges are origin plus size: 10 + 730 = 740 and 20 + 1250 = 1270. The margin is what
    // remains above them, 1334 - 1270 = 64.
    EXPECT_FLOAT_EQ(Lib::maxX, 740);
    EXPECT_FLOAT_EQ(Lib::minY, 20);
    EXPECT_FLOAT_EQ(Lib::maxY, 1270);
    EXPECT_FLOAT_EQ(Lib::margin_top, 64);
}
