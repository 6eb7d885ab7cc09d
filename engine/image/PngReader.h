#pragma once

#include <cstddef>
#include <string>

namespace engine {

// libpng's full reader for the common layout of game art: 8-bit RGBA or RGB,
// not interlaced, no transparency chunk, sRGB or no colour space at all (no
// gAMA, cHRM or iCCP that would change the pixels). Such files need no transformation but
// the opaque filler for RGB, so they decode straight into the caller's rows,
// without the CRC and Adler-32 checks: the pictures are the app's own or
// were checked against the update manifest's digest when downloaded.
// The pixels are those libpng's simplified reader gives for the same file.
class PngReader {
public:
    enum class Result { Decoded, NotPlain, Failed };

    // Decodes into `out` (width * height * 4 bytes, rows top first) when the
    // file is plain and of that size; NotPlain leaves `out` untouched for the
    // general reader; Failed says why in `error`.
    static Result decodePlainRgba(const unsigned char* data, size_t length, int width, int height,
                                  unsigned char* out, std::string& error);
};

}  // namespace engine
