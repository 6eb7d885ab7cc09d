/*
 * Unpacks a picture held as text in three steps: base64 to bytes, inflation if the bytes start
 * like compressed data, then image decoding. Each step hands its whole result to the next, and the
 * first failure ends the chain with a null image.
 */
#include "particles/ParticleTextureData.h"

#include <openssl/evp.h>
#include <zlib.h>

#include <cctype>
#include <vector>

namespace engine {

namespace {

std::vector<unsigned char> fromBase64(const std::string& text) {
    std::string clean;
    clean.reserve(text.size());
    for (char c : text)
        if (!std::isspace(static_cast<unsigned char>(c))) clean.push_back(c);
    // Base64 comes in groups of four characters, which is why line breaks and indentation are
    // dropped before the length is tested. An empty result is the failure signal that decode
    // checks.
    if (clean.empty() || clean.size() % 4 != 0) return {};
    // Four characters carry three bytes, so 8 characters need room for 6, the full amount
    // EVP_DecodeBlock writes even when the text ends in padding.
    std::vector<unsigned char> bytes(clean.size() / 4 * 3);
    const int written = EVP_DecodeBlock(bytes.data(), reinterpret_cast<const unsigned char*>(clean.data()),
                                        static_cast<int>(clean.size()));
    if (written < 0) return {};
    size_t padding = 0;
    for (size_t i = clean.size(); i > 0 && clean[i - 1] == '='; --i) ++padding;
    bytes.resize(static_cast<size_t>(written) - padding);
    return bytes;
}

bool looksCompressed(const std::vector<unsigned char>& bytes) {
    if (bytes.size() < 2) return false;
    const bool gzip = bytes[0] == 0x1f && bytes[1] == 0x8b;
    // A zlib header has 8 (deflate) in its low four bits and, read as a big-endian number, divides
    // by 31: 0x78 0x9c is 30876 = 31 x 996. PNG starts with 0x89 and JPEG with 0xff, so neither
    // matches.
    const bool zlib = (bytes[0] & 0x0f) == 8 && ((bytes[0] << 8) | bytes[1]) % 31 == 0;
    return gzip || zlib;
}

// gzip or zlib, told apart by their headers.
bool inflateAll(const std::vector<unsigned char>& in, std::vector<unsigned char>& out) {
    z_stream stream{};
    // 15 is the largest window size; adding 32 makes zlib detect a gzip or zlib header itself.
    if (inflateInit2(&stream, 15 + 32) != Z_OK) return false;
    stream.next_in = const_cast<unsigned char*>(in.data());
    stream.avail_in = static_cast<uInt>(in.size());
    unsigned char chunk[64 * 1024];
    int status = Z_OK;
    while (status == Z_OK) {
        stream.next_out = chunk;
        stream.avail_out = sizeof chunk;
        status = inflate(&stream, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END) break;
        out.insert(out.end(), chunk, chunk + (sizeof chunk - stream.avail_out));
        // Tested after each chunk, so the output passes the limit by at most 64 KB before the loop
        // stops. The status is overwritten so that a stream ending in this very chunk still fails.
        if (out.size() > ParticleTextureData::MAX_BYTES) {
            status = Z_MEM_ERROR;
            break;
        }
    }
    inflateEnd(&stream);
    // Truncated input runs out before Z_STREAM_END, so it counts as a failure even though some
    // bytes were produced.
    return status == Z_STREAM_END;
}

}  // namespace

RefPtr<Image> ParticleTextureData::decode(const std::string& base64, std::string& error) {
    std::vector<unsigned char> bytes = fromBase64(base64);
    if (bytes.empty()) {
        error = "not base64";
        return nullptr;
    }
    if (looksCompressed(bytes)) {
        std::vector<unsigned char> inflated;
        if (!inflateAll(bytes, inflated)) {
            error = "compressed data is damaged or too large";
            return nullptr;
        }
        bytes.swap(inflated);
    }
    RefPtr<Image> image(Image::create());
    if (!image->initWithImageData(bytes.data(), bytes.size(), error)) return nullptr;
    return image;
}

}  // namespace engine
