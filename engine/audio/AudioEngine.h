#pragma once

#include <functional>
#include <string>

namespace engine {

class AudioOutput;

// The audio engine without a sound device: every call is recorded in the
// trace (kind "audio": op, file, loop, volume, id) and sounds only keep
// time. A sound that does not loop ends after its file's length; the length
// comes from the file's WAV or MP3 header (AudioDuration), or is
// kDefaultLengthSeconds when the header says nothing.
//
// Time is the director's frame time (getElapsedSeconds), checked by a
// per-frame update on the director's scheduler. Sounds run on real time like
// a device's mixer: the scheduler's time scale does not slow them, and a
// sound whose time ran out while the scheduler was frozen reads as ended at
// once. A paused sound's time stands still.
//
// Ids start at 1 and are never reused until reset(); INVALID_AUDIO_ID (-1)
// answers a file that cannot be played. Calls with an unknown, invalid or
// ended id are recorded and otherwise do nothing. Main thread only.
class AudioEngine {
public:
    static constexpr int INVALID_AUDIO_ID = -1;
    static constexpr double kDefaultLengthSeconds = 1.0;

    enum class AudioState { Error = -1, Initializing = 0, Playing = 1, Paused = 2 };
    // Only names the trace ops: music records playMusic/stopMusic/..., an
    // effect playEffect/stopEffect/...
    enum class Channel { Effect, Music };
    using FinishCallback = std::function<void(int id, const std::string& file)>;

    static int play2d(const std::string& file, bool loop = false, float volume = 1.0f,
                      Channel channel = Channel::Effect);
    static void stop(int id);
    static void pause(int id);
    static void resume(int id);
    static void stopAll();
    static void pauseAll();
    static void resumeAll();

    // Volume is clamped to 0..1.
    static void setVolume(int id, float volume);
    static float getVolume(int id);
    static void setLoop(int id, bool loop);
    static bool isLoop(int id);
    static AudioState getState(int id);
    // Length of the id's file in seconds, and how far it has played; -1 for
    // an id that is not playing or paused.
    static double getDuration(int id);
    static double getCurrentTime(int id);
    static int getPlayingAudioCount();

    // Runs on the main thread when a non-looping sound reaches its end (not
    // when it is stopped).
    static void setFinishCallback(int id, FinishCallback callback);

    // Reads and keeps the file's length; false (logged) when it is missing.
    static bool preload(const std::string& file);
    // Forgets the file's length and stops its sounds.
    static void uncache(const std::string& file);
    static void uncacheAll();

    // Stops everything without recording, forgets every id and cached length
    // and starts ids at 1 again (tests, host restarts).
    static void reset();

    // The device that hears the live sounds (not owned; nullptr for none).
    // Kept across reset(), which ends every live sound on it.
    static void setOutput(AudioOutput* output);
};

}  // namespace engine
