#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "audio/AudioOutput.h"

namespace engine {

// Plays what the audio engine's stand-in plays through SDL audio: each file
// is decoded once (WAV, which is what the placeholder sounds are under their
// ".mp3" names) to the device's format, and the live sounds are mixed with
// their volume, looped or played once, paused and ended as the engine says.
// A file SDL cannot decode stays silent, said once on stderr (never in the
// game's log, so the trace does not change).
class SdlSound : public AudioOutput {
public:
    SdlSound();
    ~SdlSound() override;
    SdlSound(const SdlSound&) = delete;
    SdlSound& operator=(const SdlSound&) = delete;

    // Opens the default device; false with SDL's message when there is none.
    bool open(std::string& error);

    void soundStarted(int id, const std::string& fullPath, bool loop, float volume) override;
    void soundChanged(int id, bool paused, bool loop, float volume) override;
    void soundEnded(int id) override;

    // Sounds being mixed (the engine's live ones that could be decoded).
    size_t voiceCount() const;
    // The next `count` interleaved stereo samples of every playing voice,
    // each times its volume, clamped to -1..1 (the device's callback).
    void mix(float* out, size_t count);

    struct Voice {
        std::shared_ptr<const std::vector<float>> samples;  // interleaved stereo
        size_t position = 0;
        bool loop = false;
        bool paused = false;
        float volume = 1;
    };

private:
    static void callback(void* self, unsigned char* stream, int length);
    std::shared_ptr<const std::vector<float>> decoded(const std::string& fullPath);

    unsigned device_ = 0;
    int rate_ = 44100;
    std::map<int, Voice> voices_;  // guarded by the device's lock
    std::map<std::string, std::shared_ptr<const std::vector<float>>> cache_;
};

}  // namespace engine
