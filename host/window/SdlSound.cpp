/*
 * Turns the audio engine's start, change and end notices into SDL_mixer calls. Music goes to the
 * single music stream under musicId_, an effect to a channel recorded in effects_, and a change or
 * end for an id found in neither is ignored. Loaded files stay in two caches until the destructor.
 * Nothing plays before open() succeeds, and an effect keeps its channel until soundEnded(), even
 * if the mixer has already run out of samples.
 */
#include "SdlSound.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <SDL.h>
#include <SDL_mixer.h>

namespace engine {
namespace {

constexpr int kRate = 44100;
constexpr int kChannels = 2;
constexpr int kBufferSamples = 1024;

// Maps 0..1 onto the mixer's 0..128, rounded: 0.3 gives 38.4, so 38.
int mixerVolume(float volume) { return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)); }

int loopsFor(bool loop) { return loop ? -1 : 0; }

}  // namespace

// Playback stops before the samples it reads are freed, and they are freed before the device
// closes. Null cache entries, kept for files that failed to load, are accepted by both free calls.
// An open() that failed has already undone its own steps.
SdlSound::~SdlSound() {
    if (!open_) return;
    Mix_HaltMusic();
    Mix_HaltChannel(-1);
    for (auto& entry : chunks_) Mix_FreeChunk(entry.second);
    for (auto& entry : tracks_) Mix_FreeMusic(entry.second);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlSound::open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("no sound device: ") + SDL_GetError();
        return false;
    }
    // Without the MP3 decoder only WAV plays; each MP3 then says so once.
    if (!(Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3)) std::fprintf(stderr, "window: no MP3 decoder (%s)\n", Mix_GetError());
    if (Mix_OpenAudio(kRate, AUDIO_S16SYS, kChannels, kBufferSamples) != 0) {
        error = std::string("no sound device: ") + Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    open_ = true;
    return true;
}

void SdlSound::cannotDecode(const std::string& fullPath, const char* reason) {
    if (!reported_.insert(fullPath).second) return;
    std::fprintf(stderr, "window: %s is no sound SDL_mixer can play (%s); it stays silent\n", fullPath.c_str(),
                 reason);
}

// Each file is loaded once; a failure is kept, so it is said only once.
template <typename Sound, typename Load>
Sound* SdlSound::loadOnce(std::map<std::string, Sound*>& cache, const std::string& fullPath, Load load) {
    auto it = cache.find(fullPath);
    if (it != cache.end()) return it->second;
    Sound* loaded = load(fullPath.c_str());
    if (!loaded) cannotDecode(fullPath, Mix_GetError());
    cache[fullPath] = loaded;
    return loaded;
}

Mix_Chunk* SdlSound::chunk(const std::string& fullPath) {
    // Wrapped in a lambda because Mix_LoadWAV is a macro in some SDL_mixer releases and cannot be
    // passed by name.
    return loadOnce(chunks_, fullPath, [](const char* file) { return Mix_LoadWAV(file); });
}

Mix_Music* SdlSound::track(const std::string& fullPath) { return loadOnce(tracks_, fullPath, Mix_LoadMUS); }

// The lowest channel no live effect holds; the mixer grows when all are.
int SdlSound::freeChannel() {
    // With channels 0, 1 and 3 taken this gives 2. With 8 allocated and 0 to 7 taken it gives 8
    // and grows the mixer to 16; the floor of 8 covers a mixer with none.
    std::set<int> taken;
    for (const auto& entry : effects_) taken.insert(entry.second);
    int channel = 0;
    while (taken.count(channel)) ++channel;
    int allocated = Mix_AllocateChannels(-1);
    if (channel >= allocated) Mix_AllocateChannels(std::max(8, allocated * 2));
    return channel;
}

void SdlSound::soundStarted(int id, const std::string& fullPath, AudioEngine::Channel channel, bool loop,
                            float volume) {
    if (!open_) return;
    if (channel == AudioEngine::Channel::Music) {
        Mix_Music* music = track(fullPath);
        if (!music) return;
        // One music stream: a new track replaces whatever played.
        Mix_VolumeMusic(mixerVolume(volume));
        if (Mix_PlayMusic(music, loopsFor(loop)) != 0) {
            cannotDecode(fullPath, Mix_GetError());
            return;
        }
        // From here the replaced track's id no longer matches, so a late soundEnded() for it does
        // not stop the new track.
        musicId_ = id;
        return;
    }
    Mix_Chunk* sound = chunk(fullPath);
    if (!sound) return;
    int mixerChannel = freeChannel();
    // Set before playing, so the first samples are not heard at the volume left by the channel's
    // last effect.
    Mix_Volume(mixerChannel, mixerVolume(volume));
    if (Mix_PlayChannel(mixerChannel, sound, loopsFor(loop)) < 0) {
        cannotDecode(fullPath, Mix_GetError());
        return;
    }
    effects_[id] = mixerChannel;
}

// SDL_mixer cannot change the loop of a sound already playing: a sound
// stopped from looping is ended by the engine at its length, as the mixer
// would have.
void SdlSound::soundChanged(int id, bool paused, bool, float volume) {
    // The second test keeps id 0 from matching when there is no music.
    if (id == musicId_ && musicId_) {
        Mix_VolumeMusic(mixerVolume(volume));
        if (paused) Mix_PauseMusic();
        else Mix_ResumeMusic();
        return;
    }
    auto it = effects_.find(id);
    if (it == effects_.end()) return;
    Mix_Volume(it->second, mixerVolume(volume));
    if (paused) Mix_Pause(it->second);
    else Mix_Resume(it->second);
}

void SdlSound::soundEnded(int id) {
    if (id == musicId_ && musicId_) {
        Mix_HaltMusic();
        musicId_ = 0;
        return;
    }
    auto it = effects_.find(id);
    if (it == effects_.end()) return;
    Mix_HaltChannel(it->second);
    // Gives the channel back to freeChannel().
    effects_.erase(it);
}

bool SdlSound::voice(int id, Voice& out) const {
    out = Voice();
    if (id == musicId_ && musicId_) {
        out.music = true;
        out.playing = Mix_PlayingMusic() != 0;
        out.paused = Mix_PausedMusic() != 0;
        // Passing -1 reads the volume without setting it.
        out.volume = Mix_VolumeMusic(-1);
        return true;
    }
    auto it = effects_.find(id);
    if (it == effects_.end()) return false;
    out.playing = Mix_Playing(it->second) != 0;
    out.paused = Mix_Paused(it->second) != 0;
    out.volume = Mix_Volume(it->second, -1);
    return true;
}

size_t SdlSound::voiceCount() const { return effects_.size() + (musicId_ ? 1 : 0); }

}  // namespace engine
