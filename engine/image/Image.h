#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "base/Color4B.h"
#include "base/Ref.h"

namespace engine {

// A picture decoded into CPU memory: RGBA8 pixels, 4 bytes per pixel, rows
// top first, straight (not premultiplied) alpha. PNG (any colour type, with
// palette and gray expanded) and JPEG decode; so does the engine's encrypted
// texture container (see EncryptedTexture), with the key set beforehand.
//
// An Image may be made and filled on a worker thread and then handed to the
// main thread (it touches no shared state); it is used by one thread at a time,
// except that the renderer's threads may read its pixels together.
//
// A PNG or JPEG file is checked and its size read when the image is made, and
// its pixels are decoded when they are first asked for (getData, getPixel, an
// encoder...): most pictures of a headless run are never drawn. A file whose
// pixels then fail to decode logs once and reads as transparent black.
class Image : public Ref {
public:
    enum class Format { Unknown, Png, Jpeg, EncryptedTexture, Raw };

    // On a worker thread make images with `new Image` (the autorelease pool is
    // main-thread only) and hand them over with their one reference.
    Image() = default;
    // Autoreleased, empty (0 x 0). Main thread.
    static Image* create();

    // `path` goes through the file utilities' search paths. False (with a
    // logged error) when the file is missing or cannot be decoded; the image
    // is left empty then.
    bool initWithImageFile(const std::string& path);
    // Same without logging: `error` says what went wrong.
    bool initWithImageFile(const std::string& path, std::string& error);
    // Decodes an encoded file held in memory; the format is read from the data.
    bool initWithImageData(const unsigned char* data, size_t length);
    bool initWithImageData(const unsigned char* data, size_t length, std::string& error);
    // Takes pixels as they are: RGBA8 when bitsPerComponent is 8 and length is
    // at least width * height * 4.
    bool initWithRawData(const unsigned char* data, size_t length, int width, int height,
                         int bitsPerComponent = 8, bool premultipliedAlpha = false);

    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    bool isEmpty() const { return width_ == 0 || height_ == 0; }
    const unsigned char* getData() const {
        decodeIfPending();
        return pixels_.data();
    }
    unsigned char* getData() {
        decodeIfPending();
        forgetUniformity();  // the caller may write
        return pixels_.data();
    }
    size_t getDataLen() const {
        decodeIfPending();
        return pixels_.size();
    }
    const std::vector<unsigned char>& getPixels() const {
        decodeIfPending();
        return pixels_;
    }
    // False while the file's pixels wait for their first use.
    bool isDecoded() const { return !pending_.load(std::memory_order_acquire); }
    // Bytes held now: the pixels, or the encoded file while they wait.
    size_t getMemoryBytes() const;
    Format getFileType() const { return format_; }
    // True when the decoded file carried an alpha channel (or a transparent
    // palette entry).
    bool hasAlpha() const { return hasAlpha_; }
    // True when every pixel holds the same four bytes (a plain shade):
    // looked at once, at the first call since the pixels last changed (the
    // non-const getData counts as a change). False for an empty image.
    bool isUniform() const;
    // Pixel at column x, row y (row 0 at the top); transparent black outside.
    Color4B getPixel(int x, int y) const;

    // Encodes by the file's extension: ".png" or ".jpg"/".jpeg". isToRGB drops
    // the alpha channel of a PNG; a JPEG never has one. A relative path is
    // taken from the writable folder (FileUtils::writeDataToFile: written
    // whole or not at all); the folder must exist. False with a logged error.
    bool saveToFile(const std::string& path, bool isToRGB = true) const;
    // The same encoders into memory. Fast PNGs (screenshots: for people and
    // tests, not for storage) take zlib's fastest level and one filter.
    enum class PngEncoding { Compact, Fast };
    std::vector<unsigned char> encodePng(bool withAlpha, PngEncoding encoding = PngEncoding::Compact) const;
    std::vector<unsigned char> encodeJpeg(int quality = 90) const;

    // Replaces the pixels (RGBA8, width * height * 4 bytes); for decoders.
    void setPixels(int width, int height, std::vector<unsigned char> pixels, bool hasAlpha, Format format);

    // Sniffs the format of an encoded file from its first bytes.
    static Format detectFormat(const unsigned char* data, size_t length);
    // The format a file name asks for by its extension, in any case: Png for
    // ".png", Jpeg for ".jpg" and ".jpeg", else Unknown.
    static Format formatForFileName(const std::string& path);

private:
    void reset();
    // Reads the size (and whether there is alpha) and keeps the file's bytes
    // for the first use of the pixels.
    bool readPngHeader(std::vector<unsigned char>& bytes, std::string& error);
    bool readJpegHeader(std::vector<unsigned char>& bytes, std::string& error);
    bool initWithEncodedBytes(std::vector<unsigned char> bytes, std::string& error);
    void keepEncoded(int width, int height, bool hasAlpha, Format format, std::vector<unsigned char> bytes);
    void decodeIfPending() const {
        if (pending_.load(std::memory_order_acquire)) decodePending();
    }
    void decodePending() const;
    void forgetUniformity() const {
        if (uniform_.load(std::memory_order_relaxed) != UNIFORMITY_UNKNOWN) {
            uniform_.store(UNIFORMITY_UNKNOWN, std::memory_order_relaxed);
        }
    }
    bool decodePixels(std::vector<unsigned char>& pixels, std::string& error) const;
    bool writeFile(const std::vector<unsigned char>& bytes, const std::string& path) const;

    int width_ = 0;
    int height_ = 0;
    bool hasAlpha_ = false;
    Format format_ = Format::Unknown;
    mutable std::vector<unsigned char> pixels_;
    // The encoded file while its pixels wait (pending_), and the name a
    // late decoding error is logged with.
    mutable std::vector<unsigned char> encoded_;
    std::string source_;
    mutable std::atomic<bool> pending_{false};
    static constexpr int UNIFORMITY_UNKNOWN = -1;
    mutable std::atomic<int> uniform_{UNIFORMITY_UNKNOWN};  // 0 or 1 once looked at
    mutable std::mutex decoding_;
};

}  // namespace engine
