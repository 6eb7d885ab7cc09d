#include "image/PngBandEncoder.h"

#include <libdeflate.h>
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

#include "base/Log.h"

namespace engine {

namespace {

// Filtered bytes per band: under the 64 KiB zlib's window buffer holds, so
// that a band never makes zlib slide its window and rehash (a third of the
// time on screenshots), and many enough for the flush ending a band to cost
// little.
constexpr size_t BAND_BYTES = 60 * 1024;
// A screenshot is a short burst: up to eight threads, a phone's cores.
constexpr int MAX_HELPERS = 7;
// The zlib stream's header: deflate with a 32 KiB window, fastest level; the
// check bits make the pair a multiple of 31.
constexpr unsigned char ZLIB_HEADER[2] = {0x78, 0x01};
constexpr unsigned char PNG_FILTER_SUB_TYPE = 1;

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
    z_stream stream;
    bool ready = false;
    std::vector<unsigned char> rows;

    Deflater() {
        std::memset(&stream, 0, sizeof stream);
        // Raw deflate: the zlib header and Adler-32 are the whole stream's, added around the bands.
        ready = deflateInit2(&stream, 1, Z_DEFLATED, -15, 8, Z_RLE) == Z_OK;
    }
    ~Deflater() {
        if (ready) deflateEnd(&stream);
    }
    Deflater(const Deflater&) = delete;
    Deflater& operator=(const Deflater&) = delete;
};

namespace {

// Four pixels as one vector: GCC and Clang subtract these byte by byte in
// one instruction (SSE2, NEON) or in plain code where there is none.
typedef unsigned char FourPixels __attribute__((vector_size(16)));

// One row under PNG's Sub filter: each byte less the same byte of the pixel to
// its left, so flat runs turn into the zeros Z_RLE codes best. Each pixel is
// stored as 4 bytes with the next one overwriting the filler, so for RGB one
// byte past the row is written.
void filterRowSub(const unsigned char* row, int width, size_t pixelBytes, unsigned char* out) {
    out[0] = PNG_FILTER_SUB_TYPE;
    unsigned char* filtered = out + 1;
    std::memcpy(filtered, row, 4);  // nothing left of the first pixel
    int x = 1;
    for (; x + 4 <= width; x += 4) {
        const unsigned char* pixel = row + static_cast<size_t>(x) * 4;
        FourPixels pixels, left;
        std::memcpy(&pixels, pixel, 16);
        std::memcpy(&left, pixel - 4, 16);
        const FourPixels difference = pixels - left;
        unsigned char bytes[16];
        std::memcpy(bytes, &difference, 16);
        unsigned char* to = filtered + pixelBytes * static_cast<size_t>(x);
        for (size_t i = 0; i < 4; ++i) std::memcpy(to + pixelBytes * i, bytes + 4 * i, 4);
    }
    for (; x < width; ++x) {
        const unsigned char* pixel = row + static_cast<size_t>(x) * 4;
        const unsigned char* left = pixel - 4;
        for (size_t c = 0; c < pixelBytes; ++c)
            filtered[pixelBytes * static_cast<size_t>(x) + c] = static_cast<unsigned char>(pixel[c] - left[c]);
    }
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

// Room for more deflate output, keeping what is there.
void growBand(Band& band, size_t capacity) {
    std::unique_ptr<unsigned char[]> bigger(new unsigned char[capacity]);
    if (band.size) std::memcpy(bigger.get(), band.bytes.get(), band.size);
    band.bytes = std::move(bigger);
    band.capacity = capacity;
}

// Filters and deflates band `index` with `stream` (fresh or reset) into its
// chunk, with the CRC left to close the chunk; the first band starts with the
// zlib header, the last one ends the deflate stream and leaves room for the
// whole stream's Adler-32.
bool deflateBand(z_stream& stream, const PngBandEncoder::Work& work, int index, std::vector<unsigned char>& rows, Band& band) {
    const int first = index * work.rowsPerBand;
    const int end = std::min(work.height, first + work.rowsPerBand);
    const bool last = end == work.height;
    const size_t rowBytes = work.filteredRowBytes();
    const size_t sourceRowBytes = static_cast<size_t>(work.width) * 4;
    band.rawBytes = rowBytes * static_cast<size_t>(end - first);
    rows.resize(band.rawBytes + 1);  // the RGB filter's spare byte
    for (int y = first; y < end; ++y)
        filterRowSub(work.rgba + sourceRowBytes * static_cast<size_t>(y), work.width, work.pixelBytes,
                     rows.data() + rowBytes * static_cast<size_t>(y - first));
    // Raw deflate leaves the checksum to us; libdeflate's is many times faster than zlib's.
    band.adler = libdeflate_adler32(1, rows.data(), band.rawBytes);

    const size_t tail = (last ? 4 : 0) + CHUNK_CRC;
    // A sync flush adds an empty stored block past the bound for a finished stream.
    growBand(band, CHUNK_HEAD + sizeof ZLIB_HEADER + deflateBound(&stream, static_cast<uLong>(band.rawBytes)) + 16 + tail);
    std::memcpy(band.bytes.get() + 4, "IDAT", 4);
    band.crc = crc32(0, band.bytes.get() + 4, 4);
    band.size = CHUNK_HEAD;
    if (index == 0) appendToChunk(band, ZLIB_HEADER, sizeof ZLIB_HEADER);
    const size_t deflateStart = band.size;
    stream.next_in = rows.data();
    stream.avail_in = static_cast<uInt>(band.rawBytes);
    for (;;) {
        stream.next_out = band.bytes.get() + band.size;
        stream.avail_out = static_cast<uInt>(band.capacity - band.size - tail);
        const int status = deflate(&stream, last ? Z_FINISH : Z_SYNC_FLUSH);
        band.size = static_cast<size_t>(stream.next_out - band.bytes.get());
        if (status != Z_OK && status != Z_BUF_ERROR && status != Z_STREAM_END) return false;
        // zlib leaves room only once everything is out.
        if (status == Z_STREAM_END || (stream.avail_out != 0 && !last)) break;
        if (stream.avail_out != 0) return false;
        growBand(band, band.capacity * 2);
    }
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

int helpersForCores() {
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    return std::clamp(cores - 1, 0, MAX_HELPERS);
}

}  // namespace

PngBandEncoder::PngBandEncoder(int helpers) : helpers_(std::max(helpers, 0)), workers_(helpers_) {}

PngBandEncoder::~PngBandEncoder() = default;

PngBandEncoder& PngBandEncoder::getInstance() {
    static PngBandEncoder encoder(helpersForCores());
    return encoder;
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
    const int helpers = std::min(helpers_, static_cast<int>(work->bands.size()) - 1);
    for (int i = 0; i < helpers; ++i) workers_.submit([this, work] { deflateBands(*work); });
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
            band.ok = deflater->ready && deflateReset(&deflater->stream) == Z_OK &&
                      deflateBand(deflater->stream, work, index, deflater->rows, band);
        } catch (const std::bad_alloc&) {
            band.ok = false;
        }
        std::lock_guard<std::mutex> lock(work.mutex);
        if (++work.done == count) work.allDone.notify_all();
    }
    if (deflater && deflater->ready) keepDeflater(std::move(deflater));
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
