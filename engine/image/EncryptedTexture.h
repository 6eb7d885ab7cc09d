#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Image;

// The engine's encrypted texture container (".pvr.ccz" files).
//
// File layout (integers big-endian):
//   0   4  magic "CCZ!"
//   4   1  version, 1
//   5   1  compression, 1 = zlib
//   6   1  flags, bit 0 = body encrypted
//   7   1  reserved, 0
//   8   4  length of the uncompressed payload
//   12 12  nonce (zeros when not encrypted)
//   24 16  authentication tag (zeros when not encrypted)
//   40 ..  body: the zlib stream of the payload; when encrypted, that stream
//          sealed with AES-128-GCM (bytes 0..23 are the associated data, so
//          a changed header fails too)
// Payload, an uncompressed RGBA8888 texture:
//   0   4  magic "RGBA"
//   4   4  width, 8 4 height
//   12 ..  width * height * 4 bytes, rows top first, straight alpha
//
// The 128-bit key is four 32-bit parts; the AES key is part 0..3, each
// big-endian. The game sets it at run time before loading an encrypted sheet
// (it is a setting of the game, never part of the engine, and never logged).
// A wrong key or damaged file fails cleanly with a logged error.
class EncryptedTexture {
public:
    using Key = std::array<uint32_t, 4>;

    // Parts 0..3; any other index is ignored with a logged error.
    static void setEncryptionKeyPart(int index, uint32_t value);
    static void setEncryptionKey(uint32_t part0, uint32_t part1, uint32_t part2, uint32_t part3);
    static void clearEncryptionKey();

    static bool isContainer(const unsigned char* data, size_t length);
    // Decodes a container with the key set above into `image`. False, with
    // `error` set (no key material in it), when it cannot.
    static bool decode(const unsigned char* data, size_t length, Image& image, std::string& error);
    static bool decode(const unsigned char* data, size_t length, const Key& key, Image& image,
                       std::string& error);

    // Builds a container of `image`; encrypted with `key` unless `encrypt` is
    // false. The nonce is derived from the compressed payload, so the same
    // picture and key give the same bytes (reproducible resource builds).
    static std::vector<unsigned char> encode(const Image& image, const Key& key, bool encrypt = true);
    // Through FileUtils::writeDataToFile (a relative path is taken from the
    // writable folder; resource tools pass absolute paths).
    static bool writeToFile(const Image& image, const Key& key, const std::string& path);

private:
    static Key currentKey();
};

}  // namespace engine
