/*
 * Decodes a PNG held in memory straight into the caller's RGBA8 buffer, but only when it needs no
 * conversion beyond an added alpha byte. decodePlainRgba allocates the row table and calls decode,
 * where libpng pulls bytes through readFromMemory and isPlain judges the header before a pixel is
 * written. Errors leave libpng by longjmp, with their text kept in an ErrorText that outlives the
 * jump.
 */
#include "image/PngReader.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>

namespace engine {
namespace {

struct MemoryInput {
    const unsigned char* data;
    size_t length;
    size_t at;
};

void readFromMemory(png_structp png, png_bytep out, size_t count) {
    auto* input = static_cast<MemoryInput*>(png_get_io_ptr(png));
    // `at` never passes `length`, so the subtraction cannot wrap as a sum might; png_error does
    // not return.
    if (count > input->length - input->at) png_error(png, "the file ends early");
    std::memcpy(out, input->data + input->at, count);
    input->at += count;
}

struct ErrorText {
    char text[200];
};

// libpng requires that an error handler never return. The text is cut to 199 characters and a
// terminator.
void stopOnError(png_structp png, png_const_charp message) {
    auto* error = static_cast<ErrorText*>(png_get_error_ptr(png));
    std::snprintf(error->text, sizeof error->text, "%s", message);
    png_longjmp(png, 1);
}

void ignoreWarning(png_structp, png_const_charp) {}

bool isPlain(png_structp png, png_infop info, int width, int height) {
    const int type = png_get_color_type(png, info);
    return png_get_bit_depth(png, info) == 8 && (type == PNG_COLOR_TYPE_RGB_ALPHA || type == PNG_COLOR_TYPE_RGB) &&
           png_get_interlace_type(png, info) == PNG_INTERLACE_NONE &&
           png_get_valid(png, info, PNG_INFO_tRNS | PNG_INFO_iCCP) == 0 &&
           // An sRGB chunk stands for its own gamma and end points.
           (png_get_valid(png, info, PNG_INFO_sRGB) != 0 ||
            png_get_valid(png, info, PNG_INFO_gAMA | PNG_INFO_cHRM) == 0) &&
           static_cast<int>(png_get_image_width(png, info)) == width &&
           static_cast<int>(png_get_image_height(png, info)) == height;
}

// Kept free of objects with destructors: libpng's errors longjmp out of it.
PngReader::Result decode(const unsigned char* data, size_t length, int width, int height, unsigned char* out,
                         png_bytep* rows, ErrorText& error) {
    MemoryInput input{data, length, 0};
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &error, stopOnError, ignoreWarning);
    if (!png) return PngReader::Result::NotPlain;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return PngReader::Result::NotPlain;
    }
    // Errors raised below come back here; png and info are not changed in between, so both are
    // still valid to destroy.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return PngReader::Result::Failed;
    }
    // A chunk whose CRC does not match is used without a warning, so Decoded does not vouch for
    // the checksums.
    png_set_crc_action(png, PNG_CRC_QUIET_USE, PNG_CRC_QUIET_USE);
#ifdef PNG_IGNORE_ADLER32
    png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
#endif
    png_set_read_fn(png, &input, readFromMemory);
    png_read_info(png, info);
    if (!isPlain(png, info, width, height)) {
        png_destroy_read_struct(&png, &info, nullptr);
        return PngReader::Result::NotPlain;
    }
    // RGB 10 20 30 becomes 10 20 30 255, giving the 4 bytes per pixel that the stride counts on.
    if (png_get_color_type(png, info) == PNG_COLOR_TYPE_RGB) png_set_filler(png, 0xff, PNG_FILLER_AFTER);
    png_read_update_info(png, info);
    const size_t stride = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height; ++y) rows[y] = out + stride * static_cast<size_t>(y);
    png_read_image(png, rows);
    png_destroy_read_struct(&png, &info, nullptr);
    return PngReader::Result::Decoded;
}

}  // namespace

PngReader::Result PngReader::decodePlainRgba(const unsigned char* data, size_t length, int width, int height,
                                             unsigned char* out, std::string& error) {
    if (width <= 0 || height <= 0) return Result::NotPlain;
    ErrorText text{};
    // Owned outside decode, so the table is freed after a longjmp too.
    png_bytep* rows = new png_bytep[static_cast<size_t>(height)];
    const Result result = decode(data, length, width, height, out, rows, text);
    delete[] rows;
    // NotPlain leaves `error` untouched; after Failed, `out` may hold some rows already.
    if (result == Result::Failed) error = std::string("bad PNG: ") + text.text;
    return result;
}

}  // namespace engine
