/*
 * Builds small sprite sheets, each a PNG with a plist written as text, in the scratch resource
 * folder and checks the frames the cache makes of them. addSpriteFramesWithFile goes from plist to
 * registered frames in one call. The same path is also tested in two steps: decodeSpriteSheet,
 * which touches no cache and runs on a worker, and registerSpriteSheet, called on the test thread.
 * Sheets that can't be used must leave the cache without frames and still able to load a good one.
 */
#include "image/SpriteFrameCache.h"

#include <string>
#include <thread>

#include "ImageTestSupport.h"
#include "base/Log.h"

using namespace engine;

namespace {

// Both arguments go into their dict elements as they are, so they must be well-formed key and
// value pairs already.
std::string plist(const std::string& frames, const std::string& metadata) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\"><dict><key>frames</key><dict>" +
           frames + "</dict><key>metadata</key><dict>" + metadata + "</dict></dict></plist>\n";
}

std::string format2Frame(const std::string& name, const std::string& frame, const std::string& offset, bool rotated,
                         const std::string& sourceSize) {
    // The sourceColorRect is a fixed filler that the tests don't check. For a rotated frame, the
    // size in the frame string is that of the upright picture.
    return "<key>" + name + "</key><dict><key>frame</key><string>" + frame + "</string><key>offset</key><string>" +
           offset + "</string><key>rotated</key>" + (rotated ? "<true/>" : "<false/>") +
           "<key>sourceColorRect</key><string>{{0,0},{1,1}}</string><key>sourceSize</key><string>" + sourceSize +
           "</string></dict>";
}

// The picture a rotated frame shows: 3 x 2, every pixel different.
Color4B turnedPicture(int x, int y) { return Color4B(static_cast<uint8_t>(40 + x * 50), static_cast<uint8_t>(60 + y * 90), 7, 255); }

}  // namespace

// Adds the shared cache and a two-frame sheet to the image fixture.
class SpriteFrameCacheTest : public ImageModuleTest {
protected:
    // Fetched before SetUp runs, which empties the cache but keeps the object, so the pointer
    // stays good.
    SpriteFrameCache* frames = SpriteFrameCache::getInstance();

    // An 8 x 6 sheet: "plain.png" at (0,0) 3 x 2 as it is; "turned.png" at
    // (4,0), stored turned clockwise as a texture packer does (2 wide, 3 high).
    void writeUiSheet(const std::string& metadata) {
        auto sheet = makeImage(8, 6, [](int x, int y) {
            // Sheet pixel (4 + i, y) holds picture pixel (y, 1 - i). The picture's top left corner
            // (0, 0) is therefore at sheet (5, 0), and its bottom right corner (2, 1) is at (4,
            // 2).
            if (x >= 4 && x < 6 && y < 3) return turnedPicture(y, 2 - 1 - (x - 4));
            return Color4B(static_cast<uint8_t>(x), static_cast<uint8_t>(y), 200, 255);
        });
        resources.write("sheets/ui.png", sheet->encodePng(true));
        // The turned frame is declared as 3 x 2 although it covers 2 x 3 pixels of the sheet. Its
        // offset and its larger source size check that these values are carried through.
        resources.write("sheets/ui.plist",
                        plist(format2Frame("plain.png", "{{0,0},{3,2}}", "{0,0}", false, "{3,2}") +
                                  format2Frame("turned.png", "{{4,0},{3,2}}", "{1,-1}", true, "{5,4}"),
                              metadata));
    }
    // The picture's name is relative to the plist's folder, so ui.png here means sheets/ui.png.
    const std::string uiMetadata =
        "<key>format</key><integer>2</integer><key>textureFileName</key><string>ui.png</string>";
};

TEST_F(SpriteFrameCacheTest, RegistersFramesWithRectOffsetRotationAndOriginalSize) {
    writeUiSheet(uiMetadata);
    frames->addSpriteFramesWithFile("sheets/ui.plist");
    EXPECT_TRUE(frames->isSpriteFramesWithFileLoaded("sheets/ui.plist"));

    SpriteFrame* plain = frames->getSpriteFrameByName("plain.png");
    SpriteFrame* turned = frames->getSpriteFrameByName("turned.png");
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(turned, nullptr);
    EXPECT_EQ(plain->getRect(), Rect(0, 0, 3, 2));
    EXPECT_FALSE(plain->isRotated());
    // This frame starts at the sheet's origin, so frame and sheet coordinates are the same, and
    // the painted colour holds x and y.
    EXPECT_EQ(plain->getPixel(2, 1), Color4B(2, 1, 200, 255));

    // The rect keeps the upright size from the plist; only the rotated flag tells that width and
    // height are swapped in the sheet.
    EXPECT_EQ(turned->getRect(), Rect(4, 0, 3, 2));
    EXPECT_TRUE(turned->isRotated());
    EXPECT_EQ(turned->getOffset(), Vec2(1, -1));
    EXPECT_EQ(turned->getOriginalSize(), Size(5, 4));
    // getPixel must undo the turn: (0, 0) has to be read from sheet (5, 0). Each picture pixel has
    // its own colour, so a mirrored or wrongly turned read can't pass.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) EXPECT_EQ(turned->getPixel(x, y), turnedPicture(x, y)) << x << "," << y;

    Texture2D* texture = plain->getTexture();
    EXPECT_EQ(turned->getTexture(), texture);
    // Both frames share one texture, and the texture cache holds it under the picture's path, not
    // the plist's.
    EXPECT_EQ(texture, TextureCache::getInstance()->getTextureForKey("sheets/ui.png"));
    EXPECT_EQ(texture->getPath(), "sheets/ui.png");
}

TEST_F(SpriteFrameCacheTest, Format3KeysAliasesAndRealTextureFileName) {
    writePng("sheets/icons.png", 10, 10);
    // Format 3 has its own keys for rect, offset, source size and rotation, and names the picture
    // with realTextureFileName. The spaces inside textureRect must not upset the parsing.
    resources.write("sheets/icons.plist",
                    plist("<key>star.png</key><dict><key>aliases</key><array><string>star_alias.png</string></array>"
                          "<key>spriteOffset</key><string>{-2,3}</string><key>spriteSize</key><string>{4,5}</string>"
                          "<key>spriteSourceSize</key><string>{8,9}</string>"
                          "<key>textureRect</key><string>{{6, 1}, {4, 5}}</string>"
                          "<key>textureRotated</key><true/></dict>",
                          "<key>format</key><integer>3</integer>"
                          "<key>realTextureFileName</key><string>icons.png</string>"));
    frames->addSpriteFramesWithFile("sheets/icons.plist");
    SpriteFrame* star = frames->getSpriteFrameByName("star.png");
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(star->getRect(), Rect(6, 1, 4, 5));
    EXPECT_TRUE(star->isRotated());
    EXPECT_EQ(star->getOffset(), Vec2(-2, 3));
    EXPECT_EQ(star->getOriginalSize(), Size(8, 9));
    // An alias must be found under its own name and lead to the same rect.
    ASSERT_NE(frames->getSpriteFrameByName("star_alias.png"), nullptr);
    EXPECT_EQ(frames->getSpriteFrameByName("star_alias.png")->getRect(), star->getRect());
}

TEST_F(SpriteFrameCacheTest, DecodesOnAWorkerThreadAndRegistersOnTheMainThread) {
    writeUiSheet(uiMetadata);
    DecodedSpriteSheet sheet;
    // The worker fills a local variable of the test. It is read only after join, which makes the
    // handover sound without a lock.
    std::thread worker([&] { sheet = SpriteFrameCache::decodeSpriteSheet("sheets/ui.plist"); });
    worker.join();

    ASSERT_TRUE(sheet.ok()) << sheet.error;
    ASSERT_TRUE(sheet.image);
    EXPECT_EQ(sheet.image->getWidth(), 8);
    EXPECT_EQ(sheet.frames.size(), 2u);
    EXPECT_EQ(sheet.texturePath, "sheets/ui.png");
    // Decoding touched no cache.
    EXPECT_FALSE(frames->hasSpriteFrame("plain.png"));
    EXPECT_FALSE(frames->isSpriteFramesWithFileLoaded("sheets/ui.plist"));
    EXPECT_EQ(TextureCache::getInstance()->getTextureCount(), 0u);

    // The test thread counts as the main thread, as set in SetUp. Frames, loaded mark and texture
    // come into being here, not while decoding.
    EXPECT_TRUE(frames->registerSpriteSheet(sheet));
    EXPECT_TRUE(frames->hasSpriteFrame("turned.png"));
    EXPECT_TRUE(frames->isSpriteFramesWithFileLoaded("sheets/ui.plist"));
    // Comparing pointers shows that the texture uses the decoded image itself and not a copy.
    EXPECT_EQ(frames->getSpriteFrameByName("turned.png")->getTexture()->getImage(), sheet.image.get());
}

TEST_F(SpriteFrameCacheTest, UnreadableSheetsAreSkippedWithALoggedErrorAndLoadingGoesOn) {
    // A good picture that the sheets below can name, so that they fail for their own fault and not
    // for want of a file.
    writePng("bad/shared.png", 4, 4);
    const std::string oneFrame = format2Frame("x.png", "{{0,0},{1,1}}", "{0,0}", false, "{1,1}");
    resources.write("bad/noframes.plist", plist("", "<key>format</key><integer>2</integer>"));
    resources.write("bad/nopicture.plist",
                    plist(oneFrame, "<key>format</key><integer>2</integer><key>textureFileName</key><string>gone.png</string>"));
    // From the bad folder, ../bad/shared.png leads back to a picture that exists, so this sheet
    // can fail only over the name itself.
    resources.write("bad/escape.plist",  // a name leaving the folder is refused, not followed
                    plist(oneFrame, "<key>format</key><integer>2</integer><key>textureFileName</key><string>../bad/shared.png</string>"));
    resources.write("bad/garbage.plist", std::string("{ not a plist"));
    resources.write("bad/format9.plist", plist(oneFrame, "<key>format</key><integer>9</integer>"));
    // The frame string is a lone pair of numbers where a rect with origin and size is needed.
    resources.write("bad/norect.plist",
                    plist("<key>y.png</key><dict><key>frame</key><string>{1,2}</string></dict>",
                          "<key>format</key><integer>2</integer><key>textureFileName</key><string>shared.png</string>"));
    for (const char* name : {"bad/missing.plist", "bad/noframes.plist", "bad/nopicture.plist", "bad/escape.plist",
                             "bad/garbage.plist", "bad/format9.plist", "bad/norect.plist"}) {
        SCOPED_TRACE(name);
        LogCapture logs;
        frames->addSpriteFramesWithFile(name);
        // Runs whatever loading may have queued for the main thread before the log and the cache
        // are checked.
        MainThreadQueue::getInstance().drain();
        EXPECT_TRUE(logs.contains(std::string("skipping sprite sheet \"") + name));
        EXPECT_FALSE(frames->isSpriteFramesWithFileLoaded(name));
    }
    // Several of the sheets hold a well-formed x.png, so a count of 0 shows that no frame was
    // registered before its sheet was refused.
    EXPECT_EQ(frames->getSpriteFrameCount(), 0u);

    writeUiSheet(uiMetadata);
    frames->addSpriteFramesWithFile("sheets/ui.plist");
    EXPECT_TRUE(frames->hasSpriteFrame("plain.png"));
}

TEST_F(SpriteFrameCacheTest, SheetWithoutPictureNameUsesThePlistNameAndAGivenTextureWins) {
    writePng("sheets/bare.png", 6, 6);
    writePng("sheets/other.png", 6, 6);
    const std::string frame = format2Frame("bare_frame.png", "{{1,1},{2,2}}", "{0,0}", false, "{2,2}");
    // The metadata names no picture, so bare.plist must lead to bare.png beside it.
    resources.write("sheets/bare.plist", plist(frame, "<key>format</key><integer>2</integer>"));
    frames->addSpriteFramesWithFile("sheets/bare.plist");
    ASSERT_NE(frames->getSpriteFrameByName("bare_frame.png"), nullptr);
    EXPECT_EQ(frames->getSpriteFrameByName("bare_frame.png")->getTexture()->getPath(), "sheets/bare.png");

    // Removal must also undo the record that the plist was loaded, since the next call has to
    // register its frame again.
    frames->removeSpriteFramesFromFile("sheets/bare.plist");
    EXPECT_FALSE(frames->hasSpriteFrame("bare_frame.png"));
    // Both pictures exist, so the path tells which one was picked: the one passed in goes before
    // the one derived from the plist's name.
    frames->addSpriteFramesWithFile("sheets/bare.plist", "sheets/other.png");
    EXPECT_EQ(frames->getSpriteFrameByName("bare_frame.png")->getTexture()->getPath(), "sheets/other.png");
}

TEST_F(SpriteFrameCacheTest, UnknownFrameIsNullAndLoggedOnce) {
    LogCapture logs;
    EXPECT_EQ(frames->getSpriteFrameByName("setting_button.png"), nullptr);
    EXPECT_EQ(frames->getSpriteFrameByName("setting_button.png"), nullptr);
    // Counts all captured lines, so the second lookup of the same missing name must stay silent
    // while still returning null.
    EXPECT_EQ(logs.lines().size(), 1u);
    EXPECT_TRUE(logs.contains("setting_button.png"));
}
