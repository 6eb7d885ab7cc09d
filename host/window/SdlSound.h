#pragma once

#include <map>
#include <set>
#include <string>

#include "audio/AudioOutput.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

// Plays what the audio engine's stand-in plays through SDL_mixer, which
// decodes MP3 and WAV: the music on the mixer's music stream, each effect on
// a channel of its own, with the loop, volume, pause, resume and stop the
// engine says; the engine keeps the time and ends what runs out. Each file
// is loaded once. A file SDL_mixer cannot decode stays silent, said once on
// stderr (never in the game's log, so the trace does not change).
class SdlSound : public AudioOutput {
public:
    SdlSound() = default;
    ~SdlSound() override;
    SdlSound(const SdlSound&) = delete;
    SdlSound& operator=(const SdlSound&) = delete;

    // Opens the default device; false with SDL's message when there is none.
    bool open(std::string& error);

    void soundStarted(int id, const std::string& fullPath, AudioEngine::Channel channel, bool loop,
                      float volume) override;
    void soundChanged(int id, bool paused, bool loop, float volume) override;
    void soundEnded(int id) override;

    // What the mixer does with an id, as SDL_mixer reports it.
    struct Voice {
        bool music = false;
        bool playing = false;  // still sounding, or paused before its end
        bool paused = false;
        int volume = 0;        // 0..MIX_MAX_VOLUME (128)
    };
    // False for an id the mixer does not hold (ended, or not decoded).
    bool voice(int id, Voice& out) const;
    // Ids the mixer holds: the music, if any, and every effect.
    size_t voiceCount() const;

private:
    template <typename Sound, typename Load>
    Sound* loadOnce(std::map<std::string, Sound*>& cache, const std::string& fullPath, Load load);
    Mix_Chunk* chunk(const std::string& fullPath);
    Mix_Music* track(const std::string& fullPath);
    int freeChannel();
    void cannotDecode(const std::string& fullPath, const char* reason);

    bool open_ = false;
    std::map<std::string, Mix_Chunk*> chunks_;  // nullptr: cannot be decoded
    std::map<std::string, Mix_Music*> tracks_;
    std::set<std::string> reported_;
    std::map<int, int> effects_;  // id -> mixer channel
    int musicId_ = 0;             // 0: no music
};

}  // namespace engine
