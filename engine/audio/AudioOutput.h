#pragma once

#include <string>

#include "audio/AudioEngine.h"

namespace engine {

// A sound device a host plugs into the audio engine to hear what it plays.
// The engine keeps the time: it tells the output of every live sound as it
// starts, changes (pause, resume, volume, loop) and ends (stopped, run out,
// uncached, reset), and the output only mixes. Main thread only.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    // `fullPath` is the found file; `channel` says whether it is the music
    // or an effect; `loop` and `volume` (0..1) as played.
    virtual void soundStarted(int id, const std::string& fullPath, AudioEngine::Channel channel, bool loop,
                              float volume) = 0;
    virtual void soundChanged(int id, bool paused, bool loop, float volume) = 0;
    virtual void soundEnded(int id) = 0;
};

}  // namespace engine
