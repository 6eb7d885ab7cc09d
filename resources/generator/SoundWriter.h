#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace resgen {

// Placeholder sounds: short tones, MP3 like the game's own files. Each file
// plays a few notes of a pentatonic scale, chosen from its path so that
// neighbouring sounds stay apart; a long sound (music) repeats its phrase.
// The file is exactly as long as asked, to the sample: LAME's tag carries
// the encoder's delay and padding, which is how engine/audio/AudioDuration
// and gapless decoders read it.
class SoundWriter {
public:
    static constexpr int kSampleRate = 16000;

    // The samples a sound of `seconds` holds at kSampleRate.
    static size_t sampleCount(double seconds);
    // The tone's mono 16-bit samples.
    static std::vector<int16_t> tone(const std::string& path, double seconds);
    // The tone as an MP3 file; false with the encoder's reason.
    static bool mp3(const std::string& path, double seconds, std::vector<unsigned char>& bytes, std::string& error);
};

}  // namespace resgen
