/*
 * Counts the samples of an MP3 by decoding all of it and throwing the audio away. The whole input
 * is fed to mpg123 at once, then read block by block into one buffer that each read overwrites;
 * only the byte total and the reported format are kept. The total is divided into samples at the
 * end, when the format is known.
 */
#include "Mp3Decoder.h"

#include <memory>
#include <mutex>

#include <mpg123.h>

namespace resgen {

namespace {

struct HandleDelete {
    void operator()(mpg123_handle* handle) const { mpg123_delete(handle); }
};
using Handle = std::unique_ptr<mpg123_handle, HandleDelete>;

Handle openFeed(std::string& error) {
    static std::once_flag initialised;
    // Runs once per process, however many threads decode.
    std::call_once(initialised, [] { mpg123_init(); });
    int status = MPG123_OK;
    Handle handle(mpg123_new(nullptr, &status));
    // The flags are set before the feed opens, so that gapless decoding applies from the first
    // frame.
    if (!handle || mpg123_param(handle.get(), MPG123_ADD_FLAGS, MPG123_GAPLESS | MPG123_QUIET, 0) != MPG123_OK ||
        mpg123_open_feed(handle.get()) != MPG123_OK) {
        error = std::string("mpg123 cannot start: ") + mpg123_plain_strerror(status);
        return nullptr;
    }
    return handle;
}

}  // namespace

bool Mp3Decoder::decode(const std::vector<unsigned char>& bytes, Result& result, std::string& error) {
    result = Result();
    Handle handle = openFeed(error);
    if (!handle) return false;
    if (mpg123_feed(handle.get(), bytes.data(), bytes.size()) != MPG123_OK) {
        error = mpg123_strerror(handle.get());
        return false;
    }
    int encoding = 0;
    size_t decodedBytes = 0;
    std::vector<unsigned char> buffer(1 << 16);
    for (;;) {
        size_t done = 0;
        int status = mpg123_read(handle.get(), buffer.data(), buffer.size(), &done);
        decodedBytes += done;
        // A format change arrives as a status of its own, which is no error: the loop notes the
        // format and reads on.
        if (status == MPG123_NEW_FORMAT) {
            mpg123_getformat(handle.get(), &result.sampleRate, &result.channels, &encoding);
        } else if (status == MPG123_NEED_MORE || status == MPG123_DONE) {
            // Nothing more will be fed, so a call for more input means the end here, just as DONE
            // does.
            break;
        } else if (status != MPG123_OK) {
            error = mpg123_strerror(handle.get());
            return false;
        }
    }
    // With 16-bit stereo a frame is 2 * 2 = 4 bytes, so 176400 bytes make 44100 samples per
    // channel. If no format was ever reported, channels is still 0 and the check below fails.
    const int frameBytes = result.channels * mpg123_encsize(encoding);
    if (result.sampleRate <= 0 || frameBytes <= 0) {
        error = "no MPEG audio frames";
        return false;
    }
    result.samples = decodedBytes / static_cast<size_t>(frameBytes);
    return true;
}

}  // namespace resgen
