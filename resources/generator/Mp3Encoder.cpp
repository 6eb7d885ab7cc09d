/*
 * Encodes in one pass: set up LAME, encode all samples, flush what it still holds, then write the
 * finished Info tag over the frame reserved at the front. The output vector starts at a worst-case
 * size and is cut to the bytes really produced. Each call has its own LAME handle, and only the
 * parameter setup is serialised between threads.
 */
#include "Mp3Encoder.h"

#include <algorithm>
#include <memory>
#include <mutex>

#include <lame.h>

namespace resgen {

namespace {

struct LameClose {
    void operator()(lame_global_flags* flags) const { lame_close(flags); }
};
using Lame = std::unique_ptr<lame_global_flags, LameClose>;

// LAME fills shared tables the first time it is set up.
std::mutex& setupLock() {
    static std::mutex lock;
    return lock;
}

bool setUp(lame_global_flags* lame, int sampleRate) {
    lame_set_num_channels(lame, 1);
    lame_set_mode(lame, MONO);
    lame_set_in_samplerate(lame, sampleRate);
    // Equal input and output rates keep LAME from resampling, which would change the sample count.
    lame_set_out_samplerate(lame, sampleRate);
    lame_set_VBR(lame, vbr_default);
    lame_set_VBR_quality(lame, 9);
    lame_set_VBR_min_bitrate_kbps(lame, 8);
    lame_set_bWriteVbrTag(lame, 1);
    // No automatic ID3 tag, so the reserved frame lies at byte 0, where encode copies the Info
    // tag.
    lame_set_write_id3tag_automatic(lame, 0);
    // Taken after the plain setters: the lock covers only the call that may fill shared tables,
    // and encoding runs outside it.
    std::lock_guard<std::mutex> lock(setupLock());
    return lame_init_params(lame) >= 0;
}

}  // namespace

bool Mp3Encoder::encode(const std::vector<int16_t>& samples, int sampleRate, std::vector<unsigned char>& bytes,
                        std::string& error) {
    Lame lame(lame_init());
    if (!lame || !setUp(lame.get(), sampleRate)) {
        error = "LAME cannot encode mono at " + std::to_string(sampleRate) + " Hz";
        return false;
    }
    // LAME's own bound on what a buffer of samples may produce, plus the flush.
    bytes.assign(samples.size() * 5 / 4 + 7200 + 7200, 0);
    const int count = static_cast<int>(samples.size());
    int written = lame_encode_buffer(lame.get(), samples.data(), nullptr, count, bytes.data(),
                                     static_cast<int>(bytes.size()));
    // The flush appends behind the bytes already written and gets only the room left; it is
    // skipped when encoding failed, since a negative count would point before the buffer.
    int flushed = written < 0 ? -1 : lame_encode_flush(lame.get(), bytes.data() + written,
                                                       static_cast<int>(bytes.size()) - written);
    if (written < 0 || flushed < 0) {
        error = "LAME failed to encode";
        return false;
    }
    // For 44100 samples the buffer began at 55125 + 14400 = 69525 bytes; the unused rest goes
    // here, before the tag size is checked against the real length.
    bytes.resize(static_cast<size_t>(written + flushed));
    // The first frame was kept free for the tag, known only now.
    unsigned char tag[8192];
    size_t tagSize = lame_get_lametag_frame(lame.get(), tag, sizeof(tag));
    if (tagSize == 0 || tagSize > bytes.size()) {
        error = "LAME wrote no Info tag";
        return false;
    }
    std::copy(tag, tag + tagSize, bytes.begin());
    return true;
}

}  // namespace resgen
