/*
 * Loads pictures from files, memory or raw pixels, and writes them out as PNG or JPEG. Loading a
 * PNG or JPEG reads only its header and keeps the encoded bytes; decodePending later replaces them
 * with RGBA pixels, under a mutex, when something first needs them. Encrypted textures and raw
 * data get their pixels at once through setPixels. The atomic pending_ tells which of the two
 * buffers is in use, so the code that reads pixels_ for a pixel or an encoder first sees to it
 * that the decode has run.
 */
#include "image/Image.h"

#include <png.h>

#include <algorithm>
#include <cctype>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// jpeglib.h needs size_t and FILE declared first.
#include <jpeglib.h>

#include "base/Log.h"
#include "image/EncryptedTexture.h"
#include "image/PngBandEncoder.h"
#include "image/PngReader.h"
#include "platform/FileUtils.h"

namespace engine {
namespace {

constexpr int kMaxSide = 16384;  // larger pictures are malformed input, not art

// Returns the extension with its dot: "a/Pic.PNG" gives ".png". A dot before the last slash
// belongs to a folder, so "a.b/pic" gives an empty string.
std::string lowerExtension(const std::string& path) {
    size_t slash = path.find_last_of('/');
    size_t dot = path.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
    std::string ext = path.substr(dot);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext;
}

void jpegErrorExit(j_common_ptr info);
void jpegSilentMessage(j_common_ptr, int) {}

// libjpeg reports fatal errors through a callback that must not return.
struct JpegErrorManager {
    // Must stay the first member: libjpeg hands back a pointer to it, and jpegErrorExit casts that
    // to the whole struct.
    jpeg_error_mgr base;
    jmp_buf jump;
    char message[JMSG_LENGTH_MAX];

    // The handlers for a (de)compressor's `err`: fatal errors jump back to
    // `jump` with their text in `message`, warnings are dropped.
    jpeg_error_mgr* install() {
        jpeg_error_mgr* handlers = jpeg_std_error(&base);
        base.error_exit = jpegErrorExit;
        base.emit_message = jpegSilentMessage;
        message[0] = '\0';
        return handlers;
    }
};

// Stores the text, then lands in the setjmp branch of whichever codec function is running, which
// destroys the codec object and returns false.
void jpegErrorExit(j_common_ptr info) {
    auto* manager = reinterpret_cast<JpegErrorManager*>(info->err);
    (*info->err->format_message)(info, manager->message);
    longjmp(manager->jump, 1);
}

// Kept free of C++ objects with destructors: longjmp may leave it.
bool decompressJpeg(const unsigned char* data, size_t length, unsigned char* out, size_t outSize,
                    int* width, int* height, bool headerOnly, char* message) {
    jpeg_decompress_struct info;
    JpegErrorManager errors;
    info.err = errors.install();
    // Set before the first libjpeg call on info, so that a fatal error in any of them has a place
    // to land. The text is copied out because errors lives in this stack frame.
    if (setjmp(errors.jump)) {
        std::snprintf(message, JMSG_LENGTH_MAX, "%s", errors.message);
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, static_cast<unsigned long>(length));
    jpeg_read_header(&info, TRUE);
    *width = static_cast<int>(info.image_width);
    *height = static_cast<int>(info.image_height);
    if (headerOnly) {
        jpeg_destroy_decompress(&info);
        return true;
    }
    info.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&info);
    size_t stride = static_cast<size_t>(info.output_width) * 4;
    // Checked before any row is written: a 3 x 2 picture has a stride of 12 and needs 24 bytes.
    if (info.output_components != 4 || stride * info.output_height > outSize) {
        std::snprintf(message, JMSG_LENGTH_MAX, "unexpected output layout");
        jpeg_destroy_decompress(&info);
        return false;
    }
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = out + stride * info.output_scanline;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

bool compressJpeg(const unsigned char* rgba, int width, int height, int quality, unsigned char** out,
                  unsigned long* outSize, char* message) {
    jpeg_compress_struct info;
    JpegErrorManager errors;
    info.err = errors.install();
    if (setjmp(errors.jump)) {
        std::snprintf(message, JMSG_LENGTH_MAX, "%s", errors.message);
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_create_compress(&info);
    // With *out null on entry, libjpeg allocates the buffer itself and sets pointer and size when
    // compression finishes; encodeJpeg then copies the bytes and frees it.
    jpeg_mem_dest(&info, out, outSize);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 4;
    info.in_color_space = JCS_EXT_RGBA;  // the alpha byte is skipped
    // Picks its settings from the input color space, so that must be set first; the quality call
    // replaces tables set up here and must follow.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    size_t stride = static_cast<size_t>(width) * 4;
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<unsigned char*>(rgba + stride * info.next_scanline);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

// Whether the chunks after the signature run whole up to IEND: a file cut
// short (an interrupted download) is refused up front, like a broken header.
bool pngChunksComplete(const unsigned char* data, size_t length) {
    // detectFormat has already matched the 8-byte signature, so the subtraction below cannot wrap.
    // A chunk takes 12 bytes (length, type, checksum) plus its data: a first chunk with 13 data
    // bytes moves the position from 8 to 33.
    size_t at = 8;
    while (length - at >= 12) {
        const size_t chunk = (static_cast<size_t>(data[at]) << 24) | (static_cast<size_t>(data[at + 1]) << 16) |
                             (static_cast<size_t>(data[at + 2]) << 8) | data[at + 3];
        // Compared this way round so that a huge declared length cannot overflow a sum.
        if (chunk > length - at - 12) return false;
        if (std::memcmp(data + at + 4, "IEND", 4) == 0) return true;
        at += chunk + 12;
    }
    return false;
}

// libpng's simplified reader opened on a file in memory (its header read).
bool beginPngRead(png_image& png, const std::vector<unsigned char>& bytes, std::string& error) {
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    // On success the reader still points into bytes, which must stay alive and unchanged until the
    // read is finished or freed. On failure libpng has already released its state.
    if (png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) return true;
    error = std::string("bad PNG: ") + png.message;
    return false;
}

}  // namespace

Image* Image::create() { return static_cast<Image*>((new Image)->autorelease()); }

// Loading from a file, from memory or from raw data starts here, so a load that fails leaves an
// empty picture instead of the previous one.
void Image::reset() {
    width_ = height_ = 0;
    hasAlpha_ = false;
    format_ = Format::Unknown;
    pixels_.clear();
    encoded_.clear();
    source_.clear();
    pending_.store(false, std::memory_order_release);
    forgetUniformity();
}

void Image::setPixels(int width, int height, std::vector<unsigned char> pixels, bool hasAlpha, Format format) {
    width_ = width;
    height_ = height;
    pixels_ = std::move(pixels);
    encoded_.clear();
    pending_.store(false, std::memory_order_release);
    hasAlpha_ = hasAlpha;
    format_ = format;
    forgetUniformity();
}

// Reports what is held now without forcing a decode: the file's bytes while pending, the pixels
// afterwards, which is 40000 for a 100 x 100 picture. The lock keeps decodePending from exchanging
// the buffers meanwhile.
size_t Image::getMemoryBytes() const {
    std::lock_guard<std::mutex> hold(decoding_);
    return pending_.load(std::memory_order_relaxed) ? encoded_.size() : pixels_.size();
}

bool Image::initWithImageFile(const std::string& path) {
    std::string error;
    if (initWithImageFile(path, error)) return true;
    log("Image: cannot load \"%s\": %s", path.c_str(), error.c_str());
    return false;
}

bool Image::initWithImageFile(const std::string& path, std::string& error) {
    reset();
    FileUtils* files = FileUtils::getInstance();
    std::string fullPath = files->fullPathForFilename(path);
    if (fullPath.empty()) {
        error = "file not found";
        return false;
    }
    std::vector<unsigned char> bytes = files->getDataFromFile(fullPath);
    if (bytes.empty()) {
        error = "file is empty or unreadable";
        return false;
    }
    if (!initWithEncodedBytes(std::move(bytes), error)) return false;
    source_ = fullPath;
    return true;
}

bool Image::initWithImageData(const unsigned char* data, size_t length) {
    std::string error;
    if (initWithImageData(data, length, error)) return true;
    log("Image: cannot decode picture data: %s", error.c_str());
    return false;
}

bool Image::initWithImageData(const unsigned char* data, size_t length, std::string& error) {
    reset();
    if (detectFormat(data, length) == Format::Unknown) {
        error = "not a PNG, JPEG or encrypted texture";
        return false;
    }
    return initWithEncodedBytes(std::vector<unsigned char>(data, data + length), error);
}

bool Image::initWithEncodedBytes(std::vector<unsigned char> bytes, std::string& error) {
    // Chosen by content, so a JPEG named .png still loads. PNG and JPEG stop after the header
    // checks, so damage inside the picture data may show only when the pixels are decoded; an
    // encrypted texture is decoded here, with the key set at that moment.
    switch (detectFormat(bytes.data(), bytes.size())) {
    case Format::Png:
        return readPngHeader(bytes, error);
    case Format::Jpeg:
        return readJpegHeader(bytes, error);
    case Format::EncryptedTexture:
        return EncryptedTexture::decode(bytes.data(), bytes.size(), *this, error);
    default:
        error = "not a PNG, JPEG or encrypted texture";
        return false;
    }
}

bool Image::initWithRawData(const unsigned char* data, size_t length, int width, int height,
                            int bitsPerComponent, bool premultipliedAlpha) {
    (void)premultipliedAlpha;  // pixels are taken as they are
    reset();
    // The sides are bounded before they are multiplied. Surplus input is allowed and ignored: a 2
    // x 2 picture takes the first 16 bytes.
    if (!data || bitsPerComponent != 8 || width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide ||
        length < static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        log("Image: raw data of %dx%d (%d bits, %zu bytes) is not RGBA8", width, height, bitsPerComponent, length);
        return false;
    }
    size_t size = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
    setPixels(width, height, std::vector<unsigned char>(data, data + size), true, Format::Raw);
    return true;
}

Image::Format Image::detectFormat(const unsigned char* data, size_t length) {
    static const unsigned char kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!data) return Format::Unknown;
    if (length >= 8 && std::memcmp(data, kPng, 8) == 0) return Format::Png;
    if (length >= 3 && data[0] == 0xff && data[1] == 0xd8 && data[2] == 0xff) return Format::Jpeg;
    if (EncryptedTexture::isContainer(data, length)) return Format::EncryptedTexture;
    return Format::Unknown;
}

bool Image::readPngHeader(std::vector<unsigned char>& bytes, std::string& error) {
    if (!pngChunksComplete(bytes.data(), bytes.size())) {
        error = "bad PNG: the file is cut short (no IEND chunk)";
        return false;
    }
    png_image png;
    if (!beginPngRead(png, bytes, error)) return false;
    const bool alpha = (png.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    const png_uint_32 width = png.width, height = png.height;
    // Only the header was wanted. The reader is closed before the bytes it points into move to
    // keepEncoded; decodePixels opens a new one later.
    png_image_free(&png);
    if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide) {
        error = "PNG size out of range";
        return false;
    }
    keepEncoded(static_cast<int>(width), static_cast<int>(height), alpha, Format::Png, std::move(bytes));
    return true;
}

bool Image::readJpegHeader(std::vector<unsigned char>& bytes, std::string& error) {
    char message[JMSG_LENGTH_MAX] = "";
    int width = 0, height = 0;
    if (!decompressJpeg(bytes.data(), bytes.size(), nullptr, 0, &width, &height, true, message)) {
        error = std::string("bad JPEG: ") + message;
        return false;
    }
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
        error = "JPEG size out of range";
        return false;
    }
    keepEncoded(width, height, false, Format::Jpeg, std::move(bytes));
    return true;
}

void Image::keepEncoded(int width, int height, bool hasAlpha, Format format, std::vector<unsigned char> bytes) {
    width_ = width;
    height_ = height;
    hasAlpha_ = hasAlpha;
    format_ = format;
    pixels_.clear();
    encoded_ = std::move(bytes);
    // Raised last, so a thread that sees it set with acquire order also sees the fields written
    // above.
    pending_.store(true, std::memory_order_release);
    forgetUniformity();
}

bool Image::isUniform() const {
    // The answer is cached until the pixels are replaced. Relaxed order is enough: threads that
    // race here compute and store the same value.
    const int known = uniform_.load(std::memory_order_relaxed);
    if (known != UNIFORMITY_UNKNOWN) return known == 1;
    const unsigned char* pixels = getData();
    const size_t bytes = getDataLen();
    // A single pixel counts as uniform, an empty picture does not. The loop stops at the first
    // pixel that differs from pixel 0.
    bool same = bytes >= 4;
    for (size_t i = 4; same && i < bytes; i += 4) same = std::memcmp(pixels + i, pixels, 4) == 0;
    uniform_.store(same ? 1 : 0, std::memory_order_relaxed);
    return same;
}

void Image::decodePending() const {
    std::lock_guard<std::mutex> hold(decoding_);
    // Tested again under the lock: a thread that waited while another decoded finds the work done.
    if (!pending_.load(std::memory_order_relaxed)) return;
    std::vector<unsigned char> pixels;
    std::string error;
    if (!decodePixels(pixels, error)) {
        log("Image: cannot decode \"%s\": %s; it shows as transparent",
            source_.empty() ? "picture data" : source_.c_str(), error.c_str());
        // Keeps the buffer at full size even on failure, so that indexing by width and height
        // stays in bounds. The caller gets no error, and the decode is not tried again.
        pixels.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 0);
    }
    pixels_ = std::move(pixels);
    // Swapping with a temporary gives the memory back, where clear would keep the capacity.
    std::vector<unsigned char>().swap(encoded_);
    pending_.store(false, std::memory_order_release);
}

bool Image::decodePixels(std::vector<unsigned char>& pixels, std::string& error) const {
    const size_t size = static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4;
    pixels.resize(size);
    if (format_ == Format::Jpeg) {
        char message[JMSG_LENGTH_MAX] = "";
        int width = 0, height = 0;
        if (decompressJpeg(encoded_.data(), encoded_.size(), pixels.data(), pixels.size(), &width, &height, false,
                           message) &&
            width == width_ && height == height_) {
            return true;
        }
        error = std::string("bad JPEG: ") + message;
        return false;
    }
    // NotPlain is no error: it sends the file on to libpng below, which starts again from the
    // encoded bytes. Failed is final.
    switch (PngReader::decodePlainRgba(encoded_.data(), encoded_.size(), width_, height_, pixels.data(), error)) {
    case PngReader::Result::Decoded:
        return true;
    case PngReader::Result::Failed:
        return false;
    case PngReader::Result::NotPlain:
        break;
    }
    png_image png;
    if (!beginPngRead(png, encoded_, error)) return false;
    // Asks libpng to convert to 8-bit RGBA whatever the file holds. It must precede the size
    // check, since PNG_IMAGE_SIZE depends on it.
    png.format = PNG_FORMAT_RGBA;
    if (PNG_IMAGE_SIZE(png) != size) {
        png_image_free(&png);
        error = "bad PNG: its size changed";
        return false;
    }
    // This call is given no buffer length, hence the check above. Stride 0 means rows without
    // padding, and on success libpng frees the reader itself.
    if (!png_image_finish_read(&png, nullptr, pixels.data(), 0, nullptr)) {
        error = std::string("bad PNG: ") + png.message;
        png_image_free(&png);
        return false;
    }
    return true;
}

Color4B Image::getPixel(int x, int y) const {
    decodeIfPending();
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color4B(0, 0, 0, 0);
    // Rows are packed without padding: in a picture 10 wide, pixel (3, 2) starts at byte (2 * 10 +
    // 3) * 4 = 92.
    const unsigned char* p = pixels_.data() + (static_cast<size_t>(y) * static_cast<size_t>(width_) + x) * 4;
    return Color4B(p[0], p[1], p[2], p[3]);
}

std::vector<unsigned char> Image::encodePng(bool withAlpha, PngEncoding encoding) const {
    if (isEmpty()) return {};
    decodeIfPending();
    if (encoding == PngEncoding::Fast) {
        return PngBandEncoder::getInstance().encode(pixels_.data(), width_, height_, withAlpha);
    }
    std::vector<unsigned char> rgb;
    const unsigned char* source = pixels_.data();
    // Drops alpha by copying three of every four bytes, so 16 bytes become 12. The colors are
    // copied as they are, not blended by their alpha.
    if (!withAlpha) {
        rgb.resize(pixels_.size() / 4 * 3);
        for (size_t i = 0, o = 0; i < pixels_.size(); i += 4, o += 3) std::memcpy(&rgb[o], &pixels_[i], 3);
        source = rgb.data();
    }
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(width_);
    png.height = static_cast<png_uint_32>(height_);
    png.format = withAlpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    // One pass into a buffer of the largest size the file can have.
    png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(png);
    std::vector<unsigned char> out(size);
    // size goes in as the buffer's capacity and comes back as the file's length, to which out is
    // then cut.
    if (!png_image_write_to_memory(&png, out.data(), &size, 0, source, 0, nullptr)) {
        png_image_free(&png);
        return {};
    }
    out.resize(size);
    return out;
}

std::vector<unsigned char> Image::encodeJpeg(int quality) const {
    if (isEmpty()) return {};
    decodeIfPending();
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    char message[JMSG_LENGTH_MAX] = "";
    // Quality is forced into 1..100, so 0 becomes 1 and 150 becomes 100.
    bool ok = compressJpeg(pixels_.data(), width_, height_, std::clamp(quality, 1, 100), &buffer, &size, message);
    std::vector<unsigned char> out;
    if (ok && buffer) out.assign(buffer, buffer + size);
    std::free(buffer);
    if (!ok) log("Image: JPEG encoding failed: %s", message);
    return out;
}

// Goes by the name alone and ignores case: "Pic.JPEG" is Jpeg, and a name with no extension is
// Unknown, which saveToFile refuses.
Image::Format Image::formatForFileName(const std::string& path) {
    const std::string ext = lowerExtension(path);
    if (ext == ".png") return Format::Png;
    if (ext == ".jpg" || ext == ".jpeg") return Format::Jpeg;
    return Format::Unknown;
}

bool Image::saveToFile(const std::string& path, bool isToRGB) const {
    if (isEmpty()) {
        log("Image: nothing to save to \"%s\" (empty image)", path.c_str());
        return false;
    }
    const Format format = formatForFileName(path);
    std::vector<unsigned char> bytes;
    if (format == Format::Png) {
        // The flag is inverted, as isToRGB asks for no alpha. It has no effect on JPEG, which
        // stores none.
        bytes = encodePng(!isToRGB);
    } else if (format == Format::Jpeg) {
        bytes = encodeJpeg();
    } else {
        log("Image: cannot save \"%s\": only .png, .jpg and .jpeg are written", path.c_str());
        return false;
    }
    // Both encoders report failure as an empty vector, so nothing is written over an existing file
    // in that case.
    if (bytes.empty()) {
        log("Image: encoding \"%s\" failed", path.c_str());
        return false;
    }
    return writeFile(bytes, path);
}

bool Image::writeFile(const std::vector<unsigned char>& bytes, const std::string& path) const {
    if (FileUtils::getInstance()->writeDataToFile(bytes, path)) return true;
    log("Image: cannot write \"%s\"", path.c_str());
    return false;
}

}  // namespace engine
