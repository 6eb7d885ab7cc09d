#include "audio/AudioDuration.h"

#include <cstdint>
#include <cstring>

namespace engine {
namespace {

uint32_t le32(const unsigned char* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

uint32_t be32(const unsigned char* p) {
    return (static_cast<uint32_t>(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3];
}

bool startsWith(const unsigned char* data, size_t size, const char* tag) {
    size_t n = std::strlen(tag);
    return size >= n && std::memcmp(data, tag, n) == 0;
}

double wavSeconds(const unsigned char* data, size_t size) {
    uint32_t byteRate = 0;
    size_t pos = 12;
    while (pos + 8 <= size) {
        const unsigned char* chunk = data + pos;
        uint64_t chunkSize = le32(chunk + 4);
        size_t body = pos + 8;
        if (startsWith(chunk, 4, "fmt ") && body + 12 <= size) byteRate = le32(data + body + 8);
        if (startsWith(chunk, 4, "data")) {
            // A streamed file may leave the size open (0 or all ones): take what is there.
            uint64_t available = size - body;
            if (chunkSize == 0 || chunkSize > available) chunkSize = available;
            return byteRate ? static_cast<double>(chunkSize) / byteRate : -1;
        }
        pos = body + static_cast<size_t>(chunkSize) + (chunkSize & 1);
    }
    return -1;
}

struct Mp3Frame {
    int version = 0;         // 1 = MPEG-1, 2 = MPEG-2, 25 = MPEG-2.5
    int layer = 0;           // 1..3
    int bitrateKbps = 0;
    int sampleRate = 0;
    int samplesPerFrame = 0;
    bool mono = false;
    bool padded = false;

    size_t length() const {
        long bitsPerSecond = bitrateKbps * 1000L;
        if (layer == 1) return static_cast<size_t>((12 * bitsPerSecond / sampleRate + padded) * 4);
        return static_cast<size_t>(samplesPerFrame / 8 * bitsPerSecond / sampleRate + padded);
    }
};

bool readMp3Header(const unsigned char* p, Mp3Frame& f) {
    if (p[0] != 0xFF || (p[1] & 0xE0) != 0xE0) return false;
    static const int kVersions[] = {25, 0, 2, 1};
    f.version = kVersions[(p[1] >> 3) & 3];
    f.layer = 4 - ((p[1] >> 1) & 3);
    int bitrateIndex = p[2] >> 4;
    int rateIndex = (p[2] >> 2) & 3;
    if (!f.version || f.layer == 4 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3) {
        return false;
    }
    static const int kBitrates[5][15] = {
        {0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},  // MPEG-1 layer I
        {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},     // MPEG-1 layer II
        {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320},      // MPEG-1 layer III
        {0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},     // MPEG-2 layer I
        {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},          // MPEG-2 layers II, III
    };
    int table = f.version == 1 ? f.layer - 1 : (f.layer == 1 ? 3 : 4);
    f.bitrateKbps = kBitrates[table][bitrateIndex];
    static const int kRates[] = {44100, 48000, 32000};
    f.sampleRate = kRates[rateIndex] / (f.version == 1 ? 1 : f.version == 2 ? 2 : 4);
    if (f.layer == 1) f.samplesPerFrame = 384;
    else if (f.layer == 2 || f.version == 1) f.samplesPerFrame = 1152;
    else f.samplesPerFrame = 576;
    f.mono = (p[3] >> 6) == 3;
    f.padded = (p[2] >> 1) & 1;
    return true;
}

// What a Xing/Info header inside the first frame says: the frames that
// follow it and, from an encoder's extension (LAME's layout, which ffmpeg
// writes too), the samples the encoder added before and after the sound.
struct XingHeader {
    uint32_t frames = 0;
    uint32_t addedSamples = 0;
};

XingHeader readXing(const unsigned char* frame, size_t available, const Mp3Frame& f) {
    XingHeader header;
    size_t sideInfo = f.version == 1 ? (f.mono ? 17 : 32) : (f.mono ? 9 : 17);
    size_t at = 4 + sideInfo;
    if (at + 12 > available) return header;
    const unsigned char* tag = frame + at;
    if (!startsWith(tag, 4, "Xing") && !startsWith(tag, 4, "Info")) return header;
    uint32_t flags = be32(tag + 4);
    if (!(flags & 1)) return header;
    header.frames = be32(tag + 8);
    // Frame count, byte count, table of contents, quality: the fields present.
    size_t extension = at + 12 + ((flags & 2) ? 4 : 0) + ((flags & 4) ? 100 : 0) + ((flags & 8) ? 4 : 0);
    if (extension + 24 > available) return header;
    const unsigned char* encoder = frame + extension;
    if (!startsWith(encoder, 4, "LAME") && !startsWith(encoder, 4, "Lavc") && !startsWith(encoder, 4, "Lavf")) {
        return header;
    }
    // 12 bits of delay, then 12 bits of padding.
    const unsigned char* gap = encoder + 21;
    uint32_t delay = (gap[0] << 4) | (gap[1] >> 4);
    uint32_t padding = ((gap[1] & 0x0F) << 8) | gap[2];
    uint64_t total = static_cast<uint64_t>(header.frames) * f.samplesPerFrame;
    if (delay + padding < total) header.addedSamples = delay + padding;
    return header;
}

size_t id3v2Size(const unsigned char* data, size_t size) {
    if (size < 10 || !startsWith(data, size, "ID3")) return 0;
    size_t body = (static_cast<size_t>(data[6] & 0x7f) << 21) | ((data[7] & 0x7f) << 14) |
                  ((data[8] & 0x7f) << 7) | (data[9] & 0x7f);
    size_t footer = (data[5] & 0x10) ? 10 : 0;
    return 10 + body + footer;
}

double mp3Seconds(const unsigned char* data, size_t size) {
    size_t start = id3v2Size(data, size);
    // Some encoders leave padding before the first frame: look a little way.
    size_t limit = start + 4096 < size ? start + 4096 : size;
    for (size_t pos = start; pos + 4 <= limit; ++pos) {
        Mp3Frame f;
        if (!readMp3Header(data + pos, f)) continue;
        // A lone sync pattern in other data is not a frame: the next frame
        // must follow where this one ends (unless the file ends first).
        size_t next = pos + f.length();
        Mp3Frame following;
        if (next + 4 <= size && !readMp3Header(data + next, following)) continue;
        XingHeader xing = readXing(data + pos, size - pos, f);
        if (xing.frames) {
            uint64_t samples = static_cast<uint64_t>(xing.frames) * f.samplesPerFrame - xing.addedSamples;
            return static_cast<double>(samples) / f.sampleRate;
        }
        size_t audioBytes = size - pos;
        if (audioBytes >= 128 && startsWith(data + size - 128, 128, "TAG")) audioBytes -= 128;
        return audioBytes * 8.0 / (f.bitrateKbps * 1000.0);
    }
    return -1;
}

}  // namespace

double AudioDuration::fromData(const unsigned char* data, size_t size) {
    if (!data || size < 4) return -1;
    if (size >= 12 && startsWith(data, size, "RIFF") && startsWith(data + 8, 4, "WAVE")) {
        return wavSeconds(data, size);
    }
    return mp3Seconds(data, size);
}

}  // namespace engine
