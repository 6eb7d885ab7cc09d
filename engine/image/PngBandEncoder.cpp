#include "image/PngBandEncoder.h"

#include <isa-l/crc.h>
#include <isa-l/igzip_lib.h>
#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <csetjmp>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>

#include "base/Simd.h"
#include "base/VectorPaths.h"

#include "base/Log.h"
#include "base/ThreadCount.h"

namespace engine {

namespace {

// Filtered bytes per band: small enough to stay in a core's cache from the
// filter through the checksum to the deflater, and to share a screenshot
// among the threads; large enough for the flush ending a band to cost little
// (64 KiB measured best).
constexpr size_t BAND_BYTES = 64 * 1024;
// The zlib stream's header: deflate with a 32 KiB window, fastest level; the
// check bits make the pair a multiple of 31.
constexpr unsigned char ZLIB_HEADER[2] = {0x78, 0x01};
constexpr unsigned char PNG_FILTER_SUB_TYPE = 1;
// Bytes past a band's last row the filter may write.
constexpr size_t ROW_SPARE = 16;

// A band's IDAT chunk: length, type, the band's part of the zlib stream, CRC.
struct Band {
    std::unique_ptr<unsigned char[]> bytes;  // not zeroed: only the used part is touched
    size_t size = 0;
    size_t capacity = 0;
    uLong crc = 0;        // of the chunk's type and data so far
    uLong adler = 1;      // of the band's filtered rows
    size_t rawBytes = 0;  // the filtered rows' length
    bool ok = false;
};

}  // namespace

struct PngBandEncoder::Work {
    const unsigned char* rgba = nullptr;
    int width = 0;
    int height = 0;
    size_t pixelBytes = 0;
    int rowsPerBand = 0;
    std::vector<Band> bands;
    std::atomic<int> next{0};
    std::mutex mutex;
    std::condition_variable allDone;
    int done = 0;

    size_t filteredRowBytes() const { return 1 + pixelBytes * static_cast<size_t>(width); }
};

struct PngBandEncoder::Deflater {
    isal_zstream stream;
    std::vector<unsigned char> rows;

    // Raw deflate at ISA-L's fastest level, the whole band in one call: the
    // zlib header and Adler-32 are the whole stream's, added around the bands,
    // and a band but the last ends with a full flush, byte-aligned for the
    // next band's blocks.
    void start(bool last) {
        isal_deflate_stateless_init(&stream);
        stream.level = 0;
        stream.end_of_stream = last ? 1 : 0;
        stream.flush = last ? NO_FLUSH : FULL_FLUSH;
    }
};

namespace {

// Four pixels as one vector: GCC and Clang subtract these byte by byte in
// one instruction (SSE2, NEON) or in plain code where there is none.
typedef unsigned char FourPixels __attribute__((vector_size(16)));

FourPixels subtractLeft(const unsigned char* pixel) {
    FourPixels pixels, left;
    std::memcpy(&pixels, pixel, 16);
    std::memcpy(&left, pixel - 4, 16);
    return pixels - left;
}

void filterRemainingPixels(const unsigned char* row, int x, int width, size_t pixelBytes, unsigned char* filtered) {
    for (; x < width; ++x) {
        const unsigned char* pixel = row + static_cast<size_t>(x) * 4;
        const unsigned char* left = pixel - 4;
        for (size_t c = 0; c < pixelBytes; ++c)
            filtered[pixelBytes * static_cast<size_t>(x) + c] = static_cast<unsigned char>(pixel[c] - left[c]);
    }
}

// Four RGB differences are packed by one byte shuffle where the processor has
// one (SSSE3 on x86, asked once; NEON's table lookup on ARM), else stored a
// pixel at a time; either way 16 bytes are stored for 12, the spare ones
// overwritten by the next step or lying past the row.
#if TOOTH_SIMD
TOOTH_TARGET_SSSE3 int filterRgbWithShuffle(const unsigned char* row, int width, unsigned char* filtered) {
    const __m128i pack = _mm_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1);
    int x = 1;
    for (; x + 4 <= width; x += 4) {
        const unsigned char* pixel = row + static_cast<size_t>(x) * 4;
        const __m128i difference = _mm_sub_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(pixel)),
                                                _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixel - 4)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(filtered + 3 * static_cast<size_t>(x)),
                         _mm_shuffle_epi8(difference, pack));
    }
    return x;
}
#endif

int filterRgbByPixel(const unsigned char* row, int width, unsigned char* filtered) {
    int x = 1;
    for (; x + 4 <= width; x += 4) {
        const FourPixels difference = subtractLeft(row + static_cast<size_t>(x) * 4);
        unsigned char bytes[16];
        std::memcpy(bytes, &difference, 16);
        unsigned char* to = filtered + 3 * static_cast<size_t>(x);
        for (size_t i = 0; i < 4; ++i) std::memcpy(to + 3 * i, bytes + 4 * i, 4);
    }
    return x;
}

// One row under PNG's Sub filter: each byte less the same byte of the pixel to
// its left, so flat runs turn into runs of zeros. Up to ROW_SPARE bytes past
// the row may be written.
void filterRowSub(const unsigned char* row, int width, size_t pixelBytes, unsigned char* out) {
    out[0] = PNG_FILTER_SUB_TYPE;
    unsigned char* filtered = out + 1;
    std::memcpy(filtered, row, 4);  // nothing left of the first pixel
    int x = 1;
    if (!VectorPaths::enabled()) {
        // the plain loop below does the whole row
    } else if (pixelBytes == 4) {
        for (; x + 4 <= width; x += 4) {
            const FourPixels difference = subtractLeft(row + static_cast<size_t>(x) * 4);
            std::memcpy(filtered + 4 * static_cast<size_t>(x), &difference, 16);
        }
    } else {
#if TOOTH_SIMD
        x = VectorPaths::hasByteShuffle() ? filterRgbWithShuffle(row, width, filtered)
                                          : filterRgbByPixel(row, width, filtered);
#else
        x = filterRgbByPixel(row, width, filtered);
#endif
    }
    filterRemainingPixels(row, x, width, pixelBytes, filtered);
}

constexpr size_t CHUNK_HEAD = 8;  // length and type
constexpr size_t CHUNK_CRC = 4;
// Rows longer than this are refused: a band's chunk must stay under PNG's 2^31.
constexpr size_t MAX_ROW_BYTES = size_t(1) << 30;

void putBigEndian(unsigned char* at, uLong value) {
    for (int i = 0; i < 4; ++i) at[i] = static_cast<unsigned char>(value >> (24 - 8 * i));
}

// Adds bytes to a band's chunk data; the room was made beforehand.
void appendToChunk(Band& band, const unsigned char* data, size_t length) {
    std::memcpy(band.bytes.get() + band.size, data, length);
    band.crc = crc32(band.crc, data, static_cast<uInt>(length));
    band.size += length;
}

// Writes the chunk's length and CRC around its data.
void closeChunk(Band& band) {
    putBigEndian(band.bytes.get(), static_cast<uLong>(band.size - CHUNK_HEAD));
    putBigEndian(band.bytes.get() + band.size, band.crc);
    band.size += CHUNK_CRC;
}

// A band's chunk buffer, of `capacity` bytes.
void makeRoom(Band& band, size_t capacity) {
    band.bytes.reset(new unsigned char[capacity]);
    band.capacity = capacity;
}

// Filters and deflates band `index` into its chunk, with the CRC left to
// close the chunk; the first band starts with the zlib header, the last one
// ends the deflate stream and leaves room for the whole stream's Adler-32.
bool deflateBand(PngBandEncoder::Deflater& deflater, const PngBandEncoder::Work& work, int index, Band& band) {
    const int first = index * work.rowsPerBand;
    const int end = std::min(work.height, first + work.rowsPerBand);
    const bool last = end == work.height;
    const size_t rowBytes = work.filteredRowBytes();
    const size_t sourceRowBytes = static_cast<size_t>(work.width) * 4;
    std::vector<unsigned char>& rows = deflater.rows;
    band.rawBytes = rowBytes * static_cast<size_t>(end - first);
    rows.resize(band.rawBytes + ROW_SPARE);
    for (int y = first; y < end; ++y)
        filterRowSub(work.rgba + sourceRowBytes * static_cast<size_t>(y), work.width, work.pixelBytes,
                     rows.data() + rowBytes * static_cast<size_t>(y - first));
    // Raw deflate leaves the checksum to us.
    band.adler = isal_adler32(1, rows.data(), band.rawBytes);

    const size_t tail = (last ? 4 : 0) + CHUNK_CRC;
    // Room for incompressible rows in stored blocks, and the flush's empty block.
    makeRoom(band, CHUNK_HEAD + sizeof ZLIB_HEADER + band.rawBytes + band.rawBytes / 64 + 64 + tail);
    std::memcpy(band.bytes.get() + 4, "IDAT", 4);
    band.crc = crc32(0, band.bytes.get() + 4, 4);
    band.size = CHUNK_HEAD;
    if (index == 0) appendToChunk(band, ZLIB_HEADER, sizeof ZLIB_HEADER);
    const size_t deflateStart = band.size;
    isal_zstream& stream = deflater.stream;
    deflater.start(last);
    stream.next_in = rows.data();
    stream.avail_in = static_cast<uint32_t>(band.rawBytes);
    stream.next_out = band.bytes.get() + band.size;
    stream.avail_out = static_cast<uint32_t>(band.capacity - band.size - tail);
    if (isal_deflate_stateless(&stream) != COMP_OK || stream.avail_in != 0) return false;
    band.size = static_cast<size_t>(stream.next_out - band.bytes.get());
    band.crc = crc32(band.crc, band.bytes.get() + deflateStart, static_cast<uInt>(band.size - deflateStart));
    if (!last) closeChunk(band);
    return true;
}

void appendPngBytes(png_structp png, png_bytep data, size_t length) {
    auto* out = static_cast<std::vector<unsigned char>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

void flushNothing(png_structp) {}

void stopOnPngError(png_structp png, png_const_charp message) {
    log("PngBandEncoder: PNG encoding failed: %s", message);
    png_longjmp(png, 1);
}

void ignorePngWarning(png_structp, png_const_charp) {}

// The signature and header by libpng, then the bands' IDAT chunks, then IEND.
bool writePng(const PngBandEncoder::Work& work, std::vector<unsigned char>& out) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, stopOnPngError, ignorePngWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        return false;
    }
    png_set_write_fn(png, &out, appendPngBytes, flushNothing);
    png_set_IHDR(png, info, static_cast<png_uint_32>(work.width), static_cast<png_uint_32>(work.height), 8,
                 work.pixelBytes == 4 ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (const Band& band : work.bands) out.insert(out.end(), band.bytes.get(), band.bytes.get() + band.size);
    static const png_byte IEND[5] = "IEND";
    png_write_chunk(png, IEND, nullptr, 0);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

PngBandEncoder::PngBandEncoder(int helpers) : helpers_(helpers == AUTOMATIC ? AUTOMATIC : std::max(helpers, 0)) {}

PngBandEncoder::~PngBandEncoder() = default;

PngBandEncoder& PngBandEncoder::getInstance() {
    static PngBandEncoder encoder(AUTOMATIC);
    return encoder;
}

// A screenshot is a short burst: one helper per band beyond the caller's
// first, as many as the thread count allows.
int PngBandEncoder::helpersFor(size_t bands) const {
    const int wanted = helpers_ == AUTOMATIC ? ThreadCount::threads() - 1 : helpers_;
    return std::max(0, std::min(wanted, static_cast<int>(bands) - 1));
}

std::shared_ptr<WorkerPool> PngBandEncoder::poolOf(int helpers) {
    std::lock_guard<std::mutex> lock(poolMutex_);
    if (!workers_ || workers_->threadCount() < helpers) workers_ = std::make_shared<WorkerPool>(helpers);
    return workers_;
}

std::vector<unsigned char> PngBandEncoder::encode(const unsigned char* rgba, int width, int height, bool withAlpha) {
    if (!rgba || width <= 0 || height <= 0) return {};
    auto work = std::make_shared<Work>();
    work->rgba = rgba;
    work->width = width;
    work->height = height;
    work->pixelBytes = withAlpha ? 4 : 3;
    if (work->filteredRowBytes() > MAX_ROW_BYTES) {
        log("PngBandEncoder: rows of %d pixels are too long for a PNG chunk", width);
        return {};
    }
    work->rowsPerBand = static_cast<int>(std::max<size_t>(1, BAND_BYTES / work->filteredRowBytes()));
    work->bands.resize(static_cast<size_t>((height + work->rowsPerBand - 1) / work->rowsPerBand));

    // Helpers that start after the caller took the last band find nothing to
    // do; the work stays theirs until they let go of it.
    const int helpers = helpersFor(work->bands.size());
    const std::shared_ptr<WorkerPool> pool = helpers > 0 ? poolOf(helpers) : nullptr;
    for (int i = 0; i < helpers; ++i) pool->submit([this, work] { deflateBands(*work); });
    deflateBands(*work);
    {
        std::unique_lock<std::mutex> lock(work->mutex);
        work->allDone.wait(lock, [&] { return work->done == static_cast<int>(work->bands.size()); });
    }

    uLong adler = 1;
    size_t chunks = 0;
    for (const Band& band : work->bands) {
        if (!band.ok) {
            log("PngBandEncoder: deflate failed for a %dx%d picture", width, height);
            return {};
        }
        adler = adler32_combine(adler, band.adler, static_cast<z_off_t>(band.rawBytes));
        chunks += band.size;
    }
    unsigned char trailer[4];
    putBigEndian(trailer, adler);
    Band& last = work->bands.back();
    appendToChunk(last, trailer, sizeof trailer);
    closeChunk(last);

    std::vector<unsigned char> png;
    png.reserve(chunks + 64);
    if (!writePng(*work, png)) return {};
    return png;
}

// Takes bands until none is left; used by the helpers and the caller alike.
void PngBandEncoder::deflateBands(Work& work) {
    std::unique_ptr<Deflater> deflater;
    const int count = static_cast<int>(work.bands.size());
    for (int index = work.next++; index < count; index = work.next++) {
        Band& band = work.bands[static_cast<size_t>(index)];
        try {
            if (!deflater) deflater = takeDeflater();
            band.ok = deflateBand(*deflater, work, index, band);
        } catch (const std::bad_alloc&) {
            band.ok = false;
        }
        std::lock_guard<std::mutex> lock(work.mutex);
        if (++work.done == count) work.allDone.notify_all();
    }
    if (deflater) keepDeflater(std::move(deflater));
}

std::unique_ptr<PngBandEncoder::Deflater> PngBandEncoder::takeDeflater() {
    {
        std::lock_guard<std::mutex> lock(idleMutex_);
        if (!idle_.empty()) {
            std::unique_ptr<Deflater> deflater = std::move(idle_.back());
            idle_.pop_back();
            return deflater;
        }
    }
    return std::make_unique<Deflater>();
}

void PngBandEncoder::keepDeflater(std::unique_ptr<Deflater> deflater) {
    std::lock_guard<std::mutex> lock(idleMutex_);
    try {
        idle_.push_back(std::move(deflater));
    } catch (const std::bad_alloc&) {
        // Let it go: the next picture makes another.
    }
}

}  // namespace engine
