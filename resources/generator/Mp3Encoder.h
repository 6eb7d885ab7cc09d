#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace resgen {

// Mono 16-bit samples to a small MP3 through LAME: variable bit rate at its
// lowest quality (placeholders need no more), and LAME's Xing/Info tag in the
// first frame, whose encoder delay and padding let a reader find the exact
// sample count again.
class Mp3Encoder {
public:
    static bool encode(const std::vector<int16_t>& samples, int sampleRate, std::vector<unsigned char>& bytes,
                       std::string& error);
};

}  // namespace resgen
