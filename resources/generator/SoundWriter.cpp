#include "SoundWriter.h"

#include <cmath>
#include <cstdint>

namespace resgen {

namespace {

void put32(std::vector<unsigned char>& bytes, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

void put16(std::vector<unsigned char>& bytes, uint16_t value) {
    bytes.push_back(static_cast<unsigned char>(value));
    bytes.push_back(static_cast<unsigned char>(value >> 8));
}

void putTag(std::vector<unsigned char>& bytes, const char* tag) {
    bytes.insert(bytes.end(), tag, tag + 4);
}

}  // namespace

std::vector<unsigned char> SoundWriter::silence(double seconds) {
    uint32_t samples = static_cast<uint32_t>(std::lround(seconds * kSampleRate));
    std::vector<unsigned char> bytes;
    bytes.reserve(44 + samples + 1);
    putTag(bytes, "RIFF");
    put32(bytes, 36 + samples + (samples % 2));
    putTag(bytes, "WAVE");
    putTag(bytes, "fmt ");
    put32(bytes, 16);
    put16(bytes, 1);            // PCM
    put16(bytes, 1);            // mono
    put32(bytes, kSampleRate);
    put32(bytes, kSampleRate);  // byte rate
    put16(bytes, 1);            // block align
    put16(bytes, 8);            // bits per sample
    putTag(bytes, "data");
    put32(bytes, samples);
    bytes.insert(bytes.end(), samples, 128);
    if (samples % 2) bytes.push_back(0);  // chunks are padded to even sizes
    return bytes;
}

}  // namespace resgen
