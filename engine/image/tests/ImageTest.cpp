/*
 * Runs images through the engine's codecs and compares what comes back with pixels that can be
 * worked out from a paint function. Sources are painted by makeImage or written by pngInFormat,
 * encoded or saved, then loaded into a fresh Image. The rest covers input that must be refused,
 * decoding put off until pixels are asked for, and the check for a picture of a single colour.
 * Files to load by relative name go under the resource root, while saved ones land in the writable
 * folder.
 */
#include "image/Image.h"

#include <png.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "ImageTestSupport.h"
#include "base/Log.h"

using namespace engine;

namespace {

// Pixel (0, 0) has an even sum and gives (5, 200, 40, 128); pixel (1, 0) gives (250, 10, 20, 0).
// Neither alpha is 255, so a lost alpha channel shows anywhere in the picture, and the colour
// under alpha 0 shows whether hidden colours survive.
Color4B checker(int x, int y) {
    return (x + y) % 2 ? Color4B(250, 10, 20, 0) : Color4B(5, 200, 40, 128);
}

// A PNG written through libpng's own simplified writer in a given layout.
std::vector<unsigned char> pngInFormat(png_uint_32 format, const std::vector<unsigned char>& pixels, int w, int h,
                                       const std::vector<unsigned char>& colormap = {}) {
    png_image png;
    // libpng's simplified API needs the struct zeroed, with the version set, before its first use.
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(w);
    png.height = static_cast<png_uint_32>(h);
    png.format = format;
    // A colormap entry takes four bytes here, so the eight-byte palette below makes two entries;
    // an empty one gives 0.
    png.colormap_entries = static_cast<png_uint_32>(colormap.size() / 4);
    png_alloc_size_t size = 0;
    // With no output buffer this call just works out the size needed. The second call then writes
    // into a buffer of that size. The row stride of 0 means the rows are tightly packed.
    png_image_write_to_memory(&png, nullptr, &size, 0, pixels.data(), 0, colormap.empty() ? nullptr : colormap.data());
    std::vector<unsigned char> out(size);
    png_image_write_to_memory(&png, out.data(), &size, 0, pixels.data(), 0,
                              colormap.empty() ? nullptr : colormap.data());
    // The second call sets size to the bytes really written, so the buffer is trimmed to the
    // file's true end.
    out.resize(size);
    return out;
}

}  // namespace

// Adds nothing to the base fixture, but gives these tests a suite name of their own.
class ImageCodecTest : public ImageModuleTest {};

TEST_F(ImageCodecTest, PngRoundTripKeepsEveryPixelAndAlpha) {
    auto original = makeImage(5, 3, checker);
    ASSERT_TRUE(original->saveToFile("shot.png", /*isToRGB=*/false));

    Image loaded;
    // The bare name given to saveToFile ends up in the writable folder, so reading it back takes
    // the full path.
    ASSERT_TRUE(loaded.initWithImageFile(writable.path() + "shot.png"));
    EXPECT_EQ(loaded.getWidth(), 5);
    EXPECT_EQ(loaded.getHeight(), 3);
    EXPECT_TRUE(loaded.hasAlpha());
    EXPECT_EQ(loaded.getFileType(), Image::Format::Png);
    EXPECT_EQ(loaded.getPixels(), original->getPixels());
    EXPECT_EQ(loaded.getPixel(1, 0), Color4B(250, 10, 20, 0));  // rows top first
}

TEST_F(ImageCodecTest, PngToRgbDropsAlpha) {
    auto original = makeImage(4, 4, checker);
    ASSERT_TRUE(original->saveToFile("opaque.png"));  // isToRGB defaults to true
    Image loaded;
    ASSERT_TRUE(loaded.initWithImageFile(writable.path() + "opaque.png"));
    EXPECT_FALSE(loaded.hasAlpha());
    // The painted alpha here is 0, yet the colour must come back as painted: dropping alpha
    // neither blends the colour nor turns it black, and the pixel reads as opaque.
    EXPECT_EQ(loaded.getPixel(1, 0), Color4B(250, 10, 20, 255));
}

TEST_F(ImageCodecTest, FastPngsDecodeToTheSamePixelsWithOrWithoutAlpha) {
    // All channels stay within a byte: x * 7 reaches 252, y * 40 reaches 160, 255 - x falls to 219
    // and x * y reaches 144. Row 0 and column 0 have alpha 0 with varied colours, so colour under
    // full transparency is tested too.
    auto original = makeImage(37, 5, [](int x, int y) { return Color4B(x * 7, y * 40, 255 - x, (x * y) % 256); });
    for (const bool withAlpha : {true, false}) {
        const std::vector<unsigned char> png = original->encodePng(withAlpha, Image::PngEncoding::Fast);
        Image loaded;
        ASSERT_TRUE(loaded.initWithImageData(png.data(), png.size())) << withAlpha;
        EXPECT_EQ(loaded.hasAlpha(), withAlpha);
        for (int y = 0; y < 5; ++y) {
            for (int x = 0; x < 37; ++x) {
                Color4B expected = original->getPixel(x, y);
                // A file without an alpha channel decodes as opaque, so only the colour can be
                // held against the original.
                if (!withAlpha) expected.a = 255;
                ASSERT_EQ(loaded.getPixel(x, y), expected) << x << "," << y << " alpha " << withAlpha;
            }
        }
    }
}

TEST_F(ImageCodecTest, JpegRoundTripIsCloseAndOpaque) {
    // Flat halves survive JPEG's lossy coding within a few levels.
    auto original = makeImage(16, 16, [](int x, int) { return x < 8 ? Color4B(200, 30, 30, 10) : Color4B(20, 40, 220, 255); });
    // The left half is painted with alpha 10, but JPEG has no alpha channel, so 255 is expected
    // below even though no RGB conversion is asked for.
    ASSERT_TRUE(original->saveToFile("photo.jpg", false));
    Image loaded;
    ASSERT_TRUE(loaded.initWithImageFile(writable.path() + "photo.jpg"));
    EXPECT_EQ(loaded.getFileType(), Image::Format::Jpeg);
    ASSERT_EQ(loaded.getWidth(), 16);
    ASSERT_EQ(loaded.getHeight(), 16);
    // Both points lie well inside their half, away from the edge at x = 8 where lossy coding
    // smears the two colours together.
    for (auto [x, y] : {std::pair{2, 2}, std::pair{13, 13}}) {
        Color4B want = original->getPixel(x, y), got = loaded.getPixel(x, y);
        EXPECT_NEAR(got.r, want.r, 8);
        EXPECT_NEAR(got.g, want.g, 8);
        EXPECT_NEAR(got.b, want.b, 8);
        EXPECT_EQ(got.a, 255);
    }
}

TEST_F(ImageCodecTest, GrayAndPalettePngExpandToRgba) {
    Image gray;
    // The samples run row by row, so the second one, 100, is pixel (1, 0) and must be copied into
    // red, green and blue.
    std::vector<unsigned char> grayBytes = pngInFormat(PNG_FORMAT_GRAY, {0, 100, 200, 255}, 2, 2);
    ASSERT_TRUE(gray.initWithImageData(grayBytes.data(), grayBytes.size()));
    EXPECT_EQ(gray.getPixel(1, 0), Color4B(100, 100, 100, 255));
    // Pixels are held as RGBA whatever the file's layout: one gray byte per pixel in the source
    // still gives 16 bytes.
    EXPECT_EQ(gray.getDataLen(), 2u * 2u * 4u);

    // Two palette entries, the second half transparent.
    std::vector<unsigned char> palette = {255, 0, 0, 255, 0, 0, 255, 128};
    // Index 0 at (0, 0) picks opaque red, and index 1 at (1, 0) picks blue with alpha 128.
    std::vector<unsigned char> indices = {0, 1, 1, 0};
    std::vector<unsigned char> paletteBytes = pngInFormat(PNG_FORMAT_RGBA_COLORMAP, indices, 2, 2, palette);
    Image indexed;
    ASSERT_TRUE(indexed.initWithImageData(paletteBytes.data(), paletteBytes.size()));
    EXPECT_TRUE(indexed.hasAlpha());
    EXPECT_EQ(indexed.getPixel(0, 0), Color4B(255, 0, 0, 255));
    EXPECT_EQ(indexed.getPixel(1, 0), Color4B(0, 0, 255, 128));
}

TEST_F(ImageCodecTest, MissingOrUndecodableFilesFailWithALoggedErrorAndAnEmptyImage) {
    std::vector<unsigned char> png = makeImage(8, 8, checker)->encodePng(true);
    std::vector<unsigned char> jpeg = makeImage(8, 8, checker)->encodeJpeg();
    // The cases fail at different depths: no file, no PNG signature, a PNG cut in half, a JPEG of
    // 20 bytes, and the eight signature bytes alone. The half PNG must fail on loading, unlike the
    // damaged file of the next test, whose chunks are all there.
    struct Case {
        const char* name;
        std::vector<unsigned char> bytes;  // empty: the file is not written
    } cases[] = {
        {"missing.png", {}},
        {"text.png", {'h', 'e', 'l', 'l', 'o'}},
        {"cut.png", std::vector<unsigned char>(png.begin(), png.begin() + static_cast<long>(png.size() / 2))},
        {"cut.jpg", std::vector<unsigned char>(jpeg.begin(), jpeg.begin() + 20)},
        {"header-only.png", std::vector<unsigned char>(png.begin(), png.begin() + 8)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.bytes.empty()) resources.write(c.name, c.bytes);
        // A new capture for each case, so a name logged earlier can't satisfy the check below.
        LogCapture logs;
        Image image;
        EXPECT_FALSE(image.initWithImageFile(c.name));
        EXPECT_TRUE(image.isEmpty());
        EXPECT_TRUE(logs.contains(c.name));
    }
}

TEST_F(ImageCodecTest, PixelsDecodeAtTheirFirstUseAndDamagedDataShowsTransparentOnce) {
    std::vector<unsigned char> png = makeImage(8, 8, checker)->encodePng(true);
    resources.write("whole.png", png);
    // The IDAT's compressed bytes scrambled; the chunks still run whole.
    const auto idat = std::search(png.begin(), png.end(), std::begin("IDAT"), std::end("IDAT") - 1);
    // Without this stop, a failed search would make the loop below start past the end of the data.
    ASSERT_NE(idat, png.end());
    // The match points at the chunk type, so the data starts at +4 and +6 skips the two-byte zlib
    // header. Eight compressed bytes change, while the chunk's length stays as it was and the file
    // can still be walked to its end.
    for (auto it = idat + 6; it < idat + 14 && it < png.end(); ++it) *it ^= 0x5a;
    resources.write("damaged.png", png);

    Image whole;
    ASSERT_TRUE(whole.initWithImageFile("whole.png"));
    // Loading succeeds with the pixels still undecoded; reading one further down turns this to
    // true.
    EXPECT_FALSE(whole.isDecoded());
    EXPECT_EQ(whole.getWidth(), 8);
    EXPECT_TRUE(whole.hasAlpha());
    EXPECT_EQ(whole.getPixel(1, 0), Color4B(250, 10, 20, 0));
    EXPECT_TRUE(whole.isDecoded());

    LogCapture logs;
    Image damaged;
    ASSERT_TRUE(damaged.initWithImageFile("damaged.png"));
    EXPECT_EQ(damaged.getHeight(), 8);
    // Loading can't tell that the pixels are bad, so the failure comes out here: the image keeps
    // its size and shows 256 zero bytes.
    EXPECT_EQ(damaged.getPixels(), std::vector<unsigned char>(8 * 8 * 4, 0));
    EXPECT_EQ(damaged.getPixel(3, 3), Color4B(0, 0, 0, 0));
    // Two reads of the pixels came before this, and one log line proves that the failed decode is
    // remembered and not tried again.
    EXPECT_EQ(std::count_if(logs.lines().begin(), logs.lines().end(),
                            [](const std::string& line) { return line.find("damaged.png") != std::string::npos; }),
              1);
}

TEST_F(ImageCodecTest, RawDataMustHoldEveryPixel) {
    std::vector<unsigned char> pixels(2 * 2 * 4, 7);
    Image image;
    LogCapture logs;
    // A 2 x 2 image needs 16 bytes, so 15 are refused; so is a width of 0 with enough bytes. The
    // same object then accepts good data, so a failed call doesn't spoil it.
    EXPECT_FALSE(image.initWithRawData(pixels.data(), pixels.size() - 1, 2, 2));
    EXPECT_FALSE(image.initWithRawData(pixels.data(), pixels.size(), 0, 2));
    EXPECT_TRUE(logs.contains("not RGBA8"));
    EXPECT_TRUE(image.initWithRawData(pixels.data(), pixels.size(), 2, 2));
    EXPECT_EQ(image.getPixel(1, 1), Color4B(7, 7, 7, 7));
    EXPECT_EQ(image.getPixel(2, 0), Color4B(0, 0, 0, 0));  // outside
}

TEST_F(ImageCodecTest, SavingNeedsAKnownExtensionAndPixels) {
    LogCapture logs;
    // The first call has pixels but an extension that isn't supported; the second has a good
    // extension but an image without pixels. Both must name the file in the log.
    EXPECT_FALSE(makeImage(2, 2, checker)->saveToFile("shot.bmp"));
    EXPECT_FALSE(Image().saveToFile("empty.png"));
    EXPECT_TRUE(logs.contains("shot.bmp"));
    EXPECT_TRUE(logs.contains("empty.png"));
}

// A plain picture is known as one; a write through getData (or new pixels)
// makes it be looked at again.
TEST_F(ImageCodecTest, APlainPictureIsUniformUntilAPixelChanges) {
    // 35 pixels of black with alpha 150, which makes 140 bytes.
    const std::vector<unsigned char> shade = [] {
        std::vector<unsigned char> bytes(7 * 5 * 4);
        for (size_t i = 0; i < bytes.size(); i += 4) {
            bytes[i] = 0, bytes[i + 1] = 0, bytes[i + 2] = 0, bytes[i + 3] = 150;
        }
        return bytes;
    }();
    Image* image = Image::create();
    // The pointer and the size come from two separate encodings, which match because the same
    // input gives the same bytes. Both temporaries live until the call returns.
    ASSERT_TRUE(image->initWithImageData(pngInFormat(PNG_FORMAT_RGBA, shade, 7, 5).data(),
                                         pngInFormat(PNG_FORMAT_RGBA, shade, 7, 5).size()));
    EXPECT_TRUE(image->isUniform());
    // 7 x 5 pixels end at index 34, so 4 * 34 + 3 = 139 is the alpha byte of the last one. A check
    // that stops early, or compares colour alone, would miss it.
    image->getData()[4 * 34 + 3] = 149;  // the last pixel
    EXPECT_FALSE(image->isUniform());
    // Putting the old value back must make the picture uniform again, so the answer is worked out
    // anew after getData and not just cleared for good.
    image->getData()[4 * 34 + 3] = 150;
    EXPECT_TRUE(image->isUniform());
    // Two pixels side by side that differ in alpha alone, 4 against 5.
    image->setPixels(2, 1, {1, 2, 3, 4, 1, 2, 3, 5}, true, Image::Format::Raw);
    EXPECT_FALSE(image->isUniform());
    EXPECT_FALSE(Image::create()->isUniform());  // empty
}
