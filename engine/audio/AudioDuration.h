#pragma once

#include <cstddef>
#include <vector>

namespace engine {

// Length in seconds of a sound file, read from its header alone:
// - WAV (RIFF): the "data" chunk's size over the byte rate of "fmt ";
// - MP3 (after any ID3v2 tag): the frame count of a Xing/Info header, less
//   the encoder's delay and padding when its LAME extension gives them (so a
//   file reads as long as the sound it was encoded from), or for constant
//   bit rate the audio bytes over the first frame's bit rate.
// Nothing is decoded. Anything else gives -1.
class AudioDuration {
public:
    static double fromData(const unsigned char* data, size_t size);
    static double fromData(const std::vector<unsigned char>& bytes) {
        return fromData(bytes.data(), bytes.size());
    }
};

}  // namespace engine
