#pragma once

#include <string>
#include <vector>

// The game's one music channel and its fire-and-forget effects, over the
// engine's audio engine. It applies no switch of its own: callers test
// Lib::enable_sound and Lib::enable_sound_bg (Lib::playSoundOne does).
// One instance per process, never freed. Main thread only.
class AudioManager2 {
public:
    static AudioManager2* getInstance();

    // Preloads "<folder>/<name>.mp3" for every name, once per key: false (and
    // nothing preloaded) when the key was used before.
    virtual bool preloadSound(const std::vector<std::string>& names, const std::string& folder,
                              const std::string& key);
    virtual ~AudioManager2();

    // The engine's id, or its invalid id when the file cannot be played.
    int playEffect(const std::string& path, bool loop = false, float volume = 1.0f);
    // Ids that play nothing are ignored.
    void stopEffect(int id);

    // Stops the track started last, then starts this one.
    int playBackgroundMusic(const std::string& path, bool loop = true, float volume = 1.0f);
    void stopBackgroundMusic();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();

    int getMusicId() const { return music_id_; }

protected:
    AudioManager2() = default;

private:
    AudioManager2(const AudioManager2&) = delete;
    AudioManager2& operator=(const AudioManager2&) = delete;

    bool hasMusic() const;

    std::vector<std::string> preloaded_keys_;
    int music_id_ = -1;  // the engine's invalid id: no music yet
};
