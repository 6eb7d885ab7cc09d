/*
 * Tests encrypted pictures from EncryptedTexture's encode and decode up to the texture and
 * sprite-frame caches. A small generated picture is encoded with kKey, then loaded back and
 * compared with the function that drew it. The key used for loading is state shared through
 * EncryptedTexture, so the tests that load an encrypted file through a cache set it first.
 */
#include "image/EncryptedTexture.h"

#include <cstdio>
#include <string>

#include "ImageTestSupport.h"
#include "base/Log.h"

using namespace engine;

namespace {

const EncryptedTexture::Key kKey = {0x1234abcdu, 0x0badf00du, 0xcafe5566u, 0x77889900u};

// Neighbouring pixels differ, so shifted or swapped pixels show up. Columns 0 to 2 have zero alpha
// but mostly non-zero colour, which also reveals a load that clears colour under transparent
// pixels.
Color4B cartoon(int x, int y) {
    return Color4B(static_cast<uint8_t>(x * 9), static_cast<uint8_t>(y * 13), static_cast<uint8_t>(x ^ y),
                   static_cast<uint8_t>(x < 3 ? 0 : 255));
}

// Looks for each key part in lower-case hex and in decimal. 0x0badf00d is searched as "badf00d",
// without its leading zero, so a zero-padded print is found too.
bool mentionsKey(const LogCapture& logs) {
    for (uint32_t part : kKey) {
        char hex[16], dec[16];
        std::snprintf(hex, sizeof hex, "%x", part);
        std::snprintf(dec, sizeof dec, "%u", part);
        if (logs.contains(hex) || logs.contains(dec)) return true;
    }
    return false;
}

}  // namespace

class EncryptedTextureTest : public ImageModuleTest {
protected:
    void setKeyByParts(const EncryptedTexture::Key& key) {
        for (int i = 0; i < 4; ++i) EncryptedTexture::setEncryptionKeyPart(i, key[static_cast<size_t>(i)]);
    }
    std::vector<unsigned char> encodedCartoon() { return EncryptedTexture::encode(*makeImage(7, 5, cartoon), kKey); }
};

TEST_F(EncryptedTextureTest, RoundTripThroughTheTextureCacheWithTheKeySetInParts) {
    resources.write("plistFile/cartoon.pvr.ccz", encodedCartoon());
    setKeyByParts(kKey);
    Texture2D* texture = TextureCache::getInstance()->addImage("plistFile/cartoon.pvr.ccz");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getContentSize(), Size(7, 5));
    EXPECT_EQ(texture->getImage()->getPixels(), makeImage(7, 5, cartoon)->getPixels());
    // The file type shows that the encrypted format's own decoder produced the pixels.
    EXPECT_EQ(texture->getImage()->getFileType(), Image::Format::EncryptedTexture);
}

TEST_F(EncryptedTextureTest, EncryptedSheetLoadsItsFrames) {
    resources.write("plistFile/cartoon.pvr.ccz", encodedCartoon());
    resources.write("plistFile/cartoon.plist",
                    "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict>"
                    "<key>frames</key><dict><key>card_back.png</key><dict>"
                    "<key>frame</key><string>{{1,1},{4,3}}</string><key>offset</key><string>{0,0}</string>"
                    "<key>rotated</key><false/><key>sourceSize</key><string>{4,3}</string></dict></dict>"
                    "<key>metadata</key><dict><key>format</key><integer>2</integer>"
                    "<key>textureFileName</key><string>cartoon.pvr.ccz</string></dict></dict></plist>");
    EncryptedTexture::setEncryptionKey(kKey[0], kKey[1], kKey[2], kKey[3]);
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile("plistFile/cartoon.plist");
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName("card_back.png");
    ASSERT_NE(frame, nullptr);
    // The frame starts at {1,1}, so its pixel (0, 0) is texel (1, 1), with the value (9, 13, 0,
    // 0). That differs from the transparent black getPixel gives when it has no pixel.
    EXPECT_EQ(frame->getPixel(0, 0), cartoon(1, 1));
}

TEST_F(EncryptedTextureTest, WrongKeyOrDamagedFileFailsCleanlyWithoutLoggingTheKey) {
    std::vector<unsigned char> good = encodedCartoon();
    std::vector<unsigned char> damagedBody = good, damagedHeader = good, cut(good.begin(), good.begin() + 30);
    damagedBody.back() ^= 0x01;
    damagedHeader[9] ^= 0x01;  // the declared size
    struct Case {
        const char* name;
        std::vector<unsigned char> bytes;
        EncryptedTexture::Key key;
    } cases[] = {
        {"wrong-key.pvr.ccz", good, {kKey[0], kKey[1], kKey[2], kKey[3] ^ 1u}},
        {"no-key.pvr.ccz", good, {0, 0, 0, 0}},
        {"damaged-body.pvr.ccz", damagedBody, kKey},
        {"damaged-header.pvr.ccz", damagedHeader, kKey},
        {"cut.pvr.ccz", cut, kKey},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has its own file name, because the cache logs a missing path once and a
        // repeated name would leave the log empty.
        resources.write(c.name, c.bytes);
        setKeyByParts(c.key);
        LogCapture logs;
        EXPECT_EQ(TextureCache::getInstance()->addImage(c.name), nullptr);
        EXPECT_TRUE(logs.contains(c.name));
        // Restored while the log is still captured, so a setter that printed the key would be
        // caught as well.
        setKeyByParts(kKey);
        EXPECT_FALSE(mentionsKey(logs));
    }
}

TEST_F(EncryptedTextureTest, EncodingIsReproducibleAndDependsOnTheKey) {
    // Equal input and key must give equal bytes, which rules out a random part in the encoding.
    EXPECT_EQ(encodedCartoon(), encodedCartoon());
    EncryptedTexture::Key other = kKey;
    other[1] ^= 0x80000000u;
    std::vector<unsigned char> withOther = EncryptedTexture::encode(*makeImage(7, 5, cartoon), other);
    EXPECT_NE(withOther, encodedCartoon());

    Image decoded;
    std::string error;
    EXPECT_TRUE(EncryptedTexture::decode(withOther.data(), withOther.size(), other, decoded, error)) << error;
    EXPECT_FALSE(EncryptedTexture::decode(withOther.data(), withOther.size(), kKey, decoded, error));
    EXPECT_FALSE(error.empty());
}

// encode receives kKey, but the test sets no key for loading. Pixel (6, 4) is the last one, (54,
// 52, 2, 255), so the data must be read to its end.
TEST_F(EncryptedTextureTest, UnencryptedContainerNeedsNoKey) {
    std::vector<unsigned char> plain = EncryptedTexture::encode(*makeImage(7, 5, cartoon), kKey, /*encrypt=*/false);
    Image decoded;
    ASSERT_TRUE(decoded.initWithImageData(plain.data(), plain.size()));
    EXPECT_EQ(decoded.getPixel(6, 4), cartoon(6, 4));
}

TEST_F(EncryptedTextureTest, KeyPartIndexOutsideZeroToThreeIsIgnored) {
    resources.write("c.pvr.ccz", encodedCartoon());
    setKeyByParts(kKey);
    LogCapture logs;
    EncryptedTexture::setEncryptionKeyPart(4, 0);
    EncryptedTexture::setEncryptionKeyPart(-1, 0);
    EXPECT_TRUE(logs.contains("out of range"));
    // Loading still works, which shows that neither call changed one of the four stored parts.
    EXPECT_NE(TextureCache::getInstance()->addImage("c.pvr.ccz"), nullptr);
}
