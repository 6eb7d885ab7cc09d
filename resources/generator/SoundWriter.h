#pragma once

#include <string>
#include <vector>

namespace resgen {

// Silent sounds that carry their length. The file is a RIFF WAVE of 8-bit mono
// PCM at 8000 Hz holding silence (every sample 128), whatever its name says
// (the game names ".mp3" files): its length in seconds is the size of the
// "data" chunk divided by the "fmt " chunk's byte rate.
class SoundWriter {
public:
    static constexpr int kSampleRate = 8000;

    static std::vector<unsigned char> silence(double seconds);
};

}  // namespace resgen
