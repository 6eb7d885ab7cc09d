/*
 * Plays music and effects through the audio engine, remembering only the last track's id and the
 * preload keys already used. Starting a track stores its id, and stop, pause and resume act on it.
 */
#include "services/AudioManager2.h"

#include <algorithm>

#include "audio/AudioEngine.h"

using namespace engine;

namespace {

// Engine ids start at 1; anything below names no sound.
bool namesSound(int id) { return id > 0; }

}  // namespace

AudioManager2* AudioManager2::getInstance() {
    static AudioManager2* instance = new AudioManager2();
    return instance;
}

AudioManager2::~AudioManager2() { AudioEngine::stopAll(); }

bool AudioManager2::preloadSound(const std::vector<std::string>& names, const std::string& folder,
                                 const std::string& key) {
    // The key alone decides: other names under a used key are not loaded.
    if (std::find(preloaded_keys_.begin(), preloaded_keys_.end(), key) != preloaded_keys_.end())
        return false;
    preloaded_keys_.push_back(key);
    for (const std::string& name : names) AudioEngine::preload(folder + "/" + name + ".mp3");
    return true;
}

int AudioManager2::playEffect(const std::string& path, bool loop, float volume) {
    return AudioEngine::play2d(path, loop, volume, AudioEngine::Channel::Effect);
}

void AudioManager2::stopEffect(int id) {
    if (namesSound(id)) AudioEngine::stop(id);
}

int AudioManager2::playBackgroundMusic(const std::string& path, bool loop, float volume) {
    stopBackgroundMusic();
    // If the track cannot start, the invalid id is stored and the music controls do nothing until
    // another one starts.
    music_id_ = AudioEngine::play2d(path, loop, volume, AudioEngine::Channel::Music);
    return music_id_;
}

// Stays true after stopBackgroundMusic, which keeps the id, so it does not tell whether music is
// playing.
bool AudioManager2::hasMusic() const { return namesSound(music_id_); }

void AudioManager2::stopBackgroundMusic() {
    if (hasMusic()) AudioEngine::stop(music_id_);
}

void AudioManager2::pauseBackgroundMusic() {
    if (hasMusic()) AudioEngine::pause(music_id_);
}

void AudioManager2::resumeBackgroundMusic() {
    if (hasMusic()) AudioEngine::resume(music_id_);
}
