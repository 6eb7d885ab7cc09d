#pragma once

#include <string>
#include <vector>

namespace resgen {

// Decodes an MP3 in memory through mpg123, gapless (the encoder's delay and
// padding left out), as a player would.
class Mp3Decoder {
public:
    struct Result {
        long sampleRate = 0;
        int channels = 0;
        size_t samples = 0;  // per channel
    };
    // False with mpg123's reason when the bytes are no MP3 it can decode.
    static bool decode(const std::vector<unsigned char>& bytes, Result& result, std::string& error);
};

}  // namespace resgen
