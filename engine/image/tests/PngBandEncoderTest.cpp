/*
 * Checks the PNG encoder from the file's structure up to its pixels. Painted pixels are encoded,
 * the chunks are walked and their IDAT data joined, zlib inflates that as one stream, and libpng's
 * decoding must give the painted pixels back. The file must also be the same byte for byte
 * whatever the encoder's thread count, with several callers at once, and with the vector code
 * switched off.
 */
#include "image/PngBandEncoder.h"

#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "LibpngReference.h"
#include "base/VectorPaths.h"

using namespace engine;

namespace {

// Flat compresses well and Noisy hardly at all; Mixed puts both into one picture.
enum class Content { Flat, Noisy, Mixed };

struct Case {
    const char* name;
    int width;
    int height;
    bool withAlpha;
    Content content;
};

// Uses a fixed seed, so the same arguments give the same pixels on each run.
std::vector<unsigned char> paint(int width, int height, Content content) {
    std::vector<unsigned char> rgba(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    uint32_t seed = 12345;
    for (size_t i = 0; i < rgba.size(); ++i) {
        // The seed moves on for each byte, noisy or not, so the noise at an index doesn't depend
        // on the content chosen. Unsigned arithmetic makes the overflow a plain wrap.
        seed = seed * 1103515245u + 12345u;
        // The low bits of such a generator repeat after short periods, so higher ones are taken.
        const unsigned char noise = static_cast<unsigned char>(seed >> 16);
        const size_t pixel = i / 4;
        // In Mixed, rows 0 to 9 of each 50 are noise and the other 40 are flat.
        const bool noisy = content == Content::Noisy ||
                           (content == Content::Mixed && (pixel / static_cast<size_t>(width)) % 50 < 10);
        // Flat pixels are 40, 100, 160, 220, and each seventh one is a step brighter: pixel 0
        // gives 41, 101, 161, 221.
        rgba[i] = noisy ? noise : static_cast<unsigned char>(40 + 60 * (i % 4) + (pixel % 7 == 0 ? 1 : 0));
    }
    return rgba;
}

// PNG stores lengths and CRCs with the high byte first: 0, 0, 1, 2 reads as 258. The bytes are
// widened to unsigned before the shift, since 128 or more shifted by 24 would overflow an int.
uint32_t bigEndian(const unsigned char* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

// The file's IDAT data joined, after checking the signature, the chunks'
// lengths and CRCs, and that IEND closes the file.
std::vector<unsigned char> checkedIdatData(const std::vector<unsigned char>& png) {
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<unsigned char> idat;
    EXPECT_TRUE(png.size() >= 8 && std::memcmp(png.data(), signature, 8) == 0);
    size_t at = 8;
    std::string type;
    // A chunk takes 12 bytes besides its data: length, type and CRC, four each. An empty chunk
    // such as IEND is just those 12.
    while (at + 12 <= png.size()) {
        const uint32_t length = bigEndian(&png[at]);
        // A length that runs past the file ends the walk before any data is read. The position
        // then falls short of the file's size, which the last check reports.
        if (at + 12 + length > png.size()) break;
        type.assign(reinterpret_cast<const char*>(&png[at + 4]), 4);
        const unsigned char* data = &png[at + 8];
        // The CRC covers the type and the data but not the length, hence the start at +4 and the
        // extra 4 bytes.
        const uLong crc = crc32(0, &png[at + 4], 4 + length);
        EXPECT_EQ(crc, bigEndian(data + length)) << "CRC of " << type;
        if (type == "IDAT") idat.insert(idat.end(), data, data + length);
        at += 12 + length;
        // Stopping here leaves any bytes after IEND uncounted, so they show up as a difference in
        // the size check.
        if (type == "IEND") break;
    }
    EXPECT_EQ(type, "IEND");
    EXPECT_EQ(at, png.size());
    return idat;
}

// zlib's own check of the stream: one stream, ending where the data ends,
// with the Adler-32 of exactly `filteredBytes` bytes.
void expectOneZlibStream(const std::vector<unsigned char>& idat, size_t filteredBytes) {
    z_stream stream;
    std::memset(&stream, 0, sizeof stream);
    ASSERT_EQ(inflateInit(&stream), Z_OK);
    // One byte more than expected, so a stream that is too long shows in total_out instead of
    // stopping at the right count.
    std::vector<unsigned char> filtered(filteredBytes + 1);
    stream.next_in = const_cast<unsigned char*>(idat.data());
    stream.avail_in = static_cast<uInt>(idat.size());
    stream.next_out = filtered.data();
    stream.avail_out = static_cast<uInt>(filtered.size());
    // With Z_FINISH in a single call, Z_STREAM_END comes back only if the whole stream fitted and
    // its Adler-32 matched.
    EXPECT_EQ(inflate(&stream, Z_FINISH), Z_STREAM_END) << (stream.msg ? stream.msg : "");
    EXPECT_EQ(stream.total_out, filteredBytes);
    // Input left over would mean something follows the first stream's end.
    EXPECT_EQ(stream.avail_in, 0u);
    inflateEnd(&stream);
}

}  // namespace

TEST(PngBandEncoderTest, DecodesToTheSamePixelsAndBytesDoNotDependOnThreads) {
    const Case cases[] = {
        {"one pixel", 1, 1, true, Content::Flat},
        {"one row", 3000, 1, false, Content::Noisy},
        {"one column over two bands", 1, 30000, true, Content::Mixed},
        {"rows wider than a band", 50000, 3, false, Content::Mixed},
        {"last band short, noisy", 300, 700, true, Content::Noisy},
        {"last band short, flat", 301, 437, false, Content::Flat},
        {"the screen, bands even", 750, 1334, false, Content::Mixed},
    };
    // Both encoders are kept through all the cases, so one that has done a single pixel must also
    // cope with rows of 50000.
    PngBandEncoder threaded(3);
    PngBandEncoder alone(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<unsigned char> rgba = paint(c.width, c.height, c.content);
        const std::vector<unsigned char> png = threaded.encode(rgba.data(), c.width, c.height, c.withAlpha);
        ASSERT_FALSE(png.empty());
        EXPECT_EQ(png, alone.encode(rgba.data(), c.width, c.height, c.withAlpha));

        // Each row starts with a filter byte: 3000 RGB pixels make 1 + 9000 = 9001 bytes.
        const size_t rowBytes = 1 + static_cast<size_t>(c.width) * (c.withAlpha ? 4 : 3);
        expectOneZlibStream(checkedIdatData(png), rowBytes * static_cast<size_t>(c.height));

        int width = 0, height = 0;
        bool alpha = false;
        // The reference decoder returns RGBA in any case, so for a file without alpha each fourth
        // byte is expected to be 255.
        std::vector<unsigned char> expected = rgba;
        if (!c.withAlpha)
            for (size_t i = 3; i < expected.size(); i += 4) expected[i] = 255;
        EXPECT_EQ(decodeWithLibpng(png, width, height, alpha), expected);
        EXPECT_EQ(width, c.width);
        EXPECT_EQ(height, c.height);
        EXPECT_EQ(alpha, c.withAlpha);
    }
}

TEST(PngBandEncoderTest, CallersOnSeveralThreadsShareTheHelpersAndGetTheSameBytes) {
    const std::vector<unsigned char> rgba = paint(200, 300, Content::Mixed);
    PngBandEncoder encoder(2);
    const std::vector<unsigned char> expected = encoder.encode(rgba.data(), 200, 300, true);
    ASSERT_FALSE(expected.empty());
    // The slots exist before any thread starts, and each caller writes its own one, so the vector
    // needs no lock and never moves.
    std::vector<std::vector<unsigned char>> results(6);
    std::vector<std::thread> callers;
    // The index is captured by value because the loop changes it while threads may still be
    // starting.
    for (size_t i = 0; i < results.size(); ++i)
        callers.emplace_back([&, i] { results[i] = encoder.encode(rgba.data(), 200, 300, true); });
    for (std::thread& caller : callers) caller.join();
    for (const std::vector<unsigned char>& result : results) EXPECT_EQ(result, expected);
}

TEST(PngBandEncoderTest, NothingToEncodeOrRowsTooLongForAChunkGiveNoBytes) {
    const unsigned char pixel[4] = {1, 2, 3, 4};
    PngBandEncoder encoder(1);
    EXPECT_TRUE(encoder.encode(nullptr, 1, 1, true).empty());
    EXPECT_TRUE(encoder.encode(pixel, 0, 1, true).empty());
    EXPECT_TRUE(encoder.encode(pixel, 1, -1, false).empty());
    // One row would come to 3 * 536870912 + 1 = 1610612737 bytes, while the buffer behind the
    // pointer holds four.
    EXPECT_TRUE(encoder.encode(pixel, 1 << 29, 1, false).empty());  // refused before any pixel is read
}

// The filter's vector code (four pixels a step, the RGB byte shuffle) against
// the plain loop, on whatever processor the tests run: the same file.
TEST(PngBandEncoderTest, TheVectorFilterGivesThePlainLoopsBytes) {
    PngBandEncoder encoder(0);
    for (const bool withAlpha : {false, true}) {
        // With four pixels a step, these widths cover less than one step (1, 2), whole steps (4,
        // 8, 16) and remainders of one, two and three (5, 6, 7).
        for (const int width : {1, 2, 4, 5, 6, 7, 8, 9, 13, 16, 17, 50}) {
            const std::vector<unsigned char> rgba = paint(width, 9, Content::Noisy);
            const std::vector<unsigned char> vector = encoder.encode(rgba.data(), width, 9, withAlpha);
            VectorPaths::setEnabled(false);
            const std::vector<unsigned char> plain = encoder.encode(rgba.data(), width, 9, withAlpha);
            // The switch isn't tied to this encoder, so it goes back on before the ASSERT below,
            // which could leave the test early.
            VectorPaths::setEnabled(true);
            ASSERT_FALSE(plain.empty());
            EXPECT_EQ(vector, plain) << width << " pixels wide, " << (withAlpha ? "RGBA" : "RGB");
        }
    }
}
