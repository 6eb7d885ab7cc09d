/*
 * Holds the engine's direct PNG decoder against libpng's simplified reader. Small files are
 * written in a chosen layout through libpng's full writer, since that one can set interlacing, bit
 * depth and colour chunks, then both readers decode them. Plain files must give equal pixels, the
 * rest must be turned down with the output buffer untouched, and a cut file must fail with a
 * message.
 */
#include "image/PngReader.h"

#include <gtest/gtest.h>
#include <png.h>

#include <csetjmp>
#include <cstring>
#include <string>
#include <vector>

#include "LibpngReference.h"

using namespace engine;

namespace {

// Chooses which colour chunk goes into the file: none, sRGB, or gAMA with 1 / 2.2 or 1.0.
enum class ColourSpace { None, Srgb, Gamma22, Gamma10 };

struct Written {
    std::vector<unsigned char> bytes;
};

// libpng hands over the file in pieces. The io pointer is the Written object given to
// png_set_write_fn, so the pieces collect there in order.
void append(png_structp png, png_bytep data, size_t length) {
    auto* out = static_cast<Written*>(png_get_io_ptr(png));
    out->bytes.insert(out->bytes.end(), data, data + length);
}

// Memory needs no flushing, but a null pointer in its place would make libpng use its default,
// which treats the io pointer as a FILE.
void noFlush(png_structp) {}

// A 7 x 5 file of the given layout, through libpng's full writer; channels
// come from a pattern with every byte value in use.
std::vector<unsigned char> writePng(int colourType, int bitDepth, int interlace, ColourSpace space) {
    const int w = 7, h = 5;
    Written out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports errors by jumping back here. The empty result then trips the caller's check
    // that the file isn't empty.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &out, append, noFlush);
    png_set_IHDR(png, info, w, h, bitDepth, colourType, interlace, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    // The colour chunk must be set before png_write_info, which writes it out ahead of the pixels.
    if (space == ColourSpace::Srgb) png_set_sRGB(png, info, PNG_sRGB_INTENT_PERCEPTUAL);
    if (space == ColourSpace::Gamma22) png_set_gAMA(png, info, 1 / 2.2);
    if (space == ColourSpace::Gamma10) png_set_gAMA(png, info, 1.0);
    png_write_info(png, info);
    const int channels = png_get_channels(png, info);
    const int bytesPerSample = bitDepth / 8;
    // An RGBA row takes 7 * 4 * 1 = 28 bytes at 8 bits and 56 at 16 bits.
    std::vector<unsigned char> row(static_cast<size_t>(w) * channels * bytesPerSample);
    // Gives 1 without interlacing and 7 for Adam7. Each pass is handed all the full rows, and
    // libpng picks the pixels that belong to it.
    const int passes = png_set_interlace_handling(png);
    for (int pass = 0; pass < passes; ++pass) {
        for (int y = 0; y < h; ++y) {
            // The sum wraps at 256: row 4, byte 27 gives 212 + 783 + 11 = 1006, stored as 238.
            for (size_t i = 0; i < row.size(); ++i) row[i] = static_cast<unsigned char>((y * 53 + i * 29 + 11) & 0xff);
            png_write_row(png, row.data());
        }
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out.bytes;
}

}  // namespace

TEST(PngReaderTest, PlainFilesGiveTheSimplifiedReadersPixelsAndTheRestAreLeftToIt) {
    // The files expected to decode have 8-bit RGB or RGBA, no interlacing, and either no colour
    // chunk or sRGB. Each other case departs from that in one respect.
    struct Case {
        const char* name;
        int colourType, bitDepth, interlace;
        ColourSpace space;
        PngReader::Result expected;
    } cases[] = {
        {"rgba", PNG_COLOR_TYPE_RGB_ALPHA, 8, PNG_INTERLACE_NONE, ColourSpace::None, PngReader::Result::Decoded},
        {"rgba srgb", PNG_COLOR_TYPE_RGB_ALPHA, 8, PNG_INTERLACE_NONE, ColourSpace::Srgb, PngReader::Result::Decoded},
        {"rgb srgb", PNG_COLOR_TYPE_RGB, 8, PNG_INTERLACE_NONE, ColourSpace::Srgb, PngReader::Result::Decoded},
        {"rgba gamma 1.0", PNG_COLOR_TYPE_RGB_ALPHA, 8, PNG_INTERLACE_NONE, ColourSpace::Gamma10,
         PngReader::Result::NotPlain},
        {"rgb gamma 2.2", PNG_COLOR_TYPE_RGB, 8, PNG_INTERLACE_NONE, ColourSpace::Gamma22,
         PngReader::Result::NotPlain},
        {"rgba 16 bit", PNG_COLOR_TYPE_RGB_ALPHA, 16, PNG_INTERLACE_NONE, ColourSpace::None,
         PngReader::Result::NotPlain},
        {"rgba interlaced", PNG_COLOR_TYPE_RGB_ALPHA, 8, PNG_INTERLACE_ADAM7, ColourSpace::None,
         PngReader::Result::NotPlain},
        {"gray alpha", PNG_COLOR_TYPE_GRAY_ALPHA, 8, PNG_INTERLACE_NONE, ColourSpace::None,
         PngReader::Result::NotPlain},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<unsigned char> file = writePng(c.colourType, c.bitDepth, c.interlace, c.space);
        ASSERT_FALSE(file.empty());
        int width = 0, height = 0;
        bool alpha = false;
        const std::vector<unsigned char> expected = decodeWithLibpng(file, width, height, alpha);
        // The reference returns nothing when it fails, so this stops a comparison with an empty
        // result.
        ASSERT_EQ(expected.size(), 7u * 5u * 4u);
        // The fill value marks the buffer: after NotPlain all of it must still be 0x77, so a
        // caller can pass the same buffer on to another reader.
        std::vector<unsigned char> pixels(expected.size(), 0x77);
        std::string error;
        EXPECT_EQ(PngReader::decodePlainRgba(file.data(), file.size(), 7, 5, pixels.data(), error), c.expected);
        if (c.expected == PngReader::Result::Decoded) EXPECT_EQ(pixels, expected);
        else EXPECT_EQ(pixels, std::vector<unsigned char>(expected.size(), 0x77));
    }
}

TEST(PngReaderTest, AFileCutInItsPixelsFailsWithTheReason) {
    std::vector<unsigned char> file = writePng(PNG_COLOR_TYPE_RGB_ALPHA, 8, PNG_INTERLACE_NONE, ColourSpace::None);
    // The last 30 bytes are the 12 of IEND, the 4 of the IDAT's CRC and 14 of compressed pixels,
    // so the header is whole and the failure comes while reading rows.
    file.resize(file.size() - 30);
    std::vector<unsigned char> pixels(7 * 5 * 4);
    std::string error;
    EXPECT_EQ(PngReader::decodePlainRgba(file.data(), file.size(), 7, 5, pixels.data(), error),
              PngReader::Result::Failed);
    EXPECT_NE(error.find("bad PNG"), std::string::npos);
}
