#include "SdlSound.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

#include <SDL.h>

namespace engine {
namespace {

constexpr int kChannels = 2;

// The device's lock for as long as it lives.
class DeviceLock {
public:
    explicit DeviceLock(SDL_AudioDeviceID device) : device_(device) {
        if (device_) SDL_LockAudioDevice(device_);
    }
    ~DeviceLock() {
        if (device_) SDL_UnlockAudioDevice(device_);
    }
    DeviceLock(const DeviceLock&) = delete;
    DeviceLock& operator=(const DeviceLock&) = delete;

private:
    SDL_AudioDeviceID device_;
};

bool readFile(const std::string& path, std::vector<unsigned char>& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

// The WAV's samples as interleaved float stereo at `rate`; empty when SDL
// cannot read it.
std::vector<float> decodeWav(const std::vector<unsigned char>& bytes, int rate) {
    std::vector<float> out;
    SDL_AudioSpec spec;
    Uint8* data = nullptr;
    Uint32 length = 0;
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!source || !SDL_LoadWAV_RW(source, 1, &spec, &data, &length)) return out;
    SDL_AudioCVT convert;
    if (SDL_BuildAudioCVT(&convert, spec.format, spec.channels, spec.freq, AUDIO_F32SYS, kChannels, rate) >= 0) {
        std::vector<Uint8> work(static_cast<size_t>(length) * std::max(1, convert.len_mult));
        std::memcpy(work.data(), data, length);
        convert.buf = work.data();
        convert.len = static_cast<int>(length);
        if (SDL_ConvertAudio(&convert) == 0) {
            out.resize(static_cast<size_t>(convert.len_cvt) / sizeof(float));
            std::memcpy(out.data(), work.data(), out.size() * sizeof(float));
        }
    }
    SDL_FreeWAV(data);
    return out;
}

}  // namespace

SdlSound::SdlSound() = default;

SdlSound::~SdlSound() {
    if (device_) SDL_CloseAudioDevice(device_);
}

bool SdlSound::open(std::string& error) {
    SDL_AudioSpec want;
    SDL_zero(want);
    want.freq = rate_;
    want.format = AUDIO_F32SYS;
    want.channels = kChannels;
    want.samples = 1024;
    want.callback = &SdlSound::callback;
    want.userdata = this;
    SDL_AudioSpec have;
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!device_) {
        error = std::string("no sound device: ") + SDL_GetError();
        return false;
    }
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

std::shared_ptr<const std::vector<float>> SdlSound::decoded(const std::string& fullPath) {
    auto it = cache_.find(fullPath);
    if (it != cache_.end()) return it->second;
    std::vector<unsigned char> bytes;
    std::vector<float> samples;
    if (readFile(fullPath, bytes)) samples = decodeWav(bytes, rate_);
    std::shared_ptr<const std::vector<float>> entry;
    if (samples.empty()) std::fprintf(stderr, "window: %s is no sound SDL can play; it stays silent\n", fullPath.c_str());
    else entry = std::make_shared<const std::vector<float>>(std::move(samples));
    cache_[fullPath] = entry;
    return entry;
}

void SdlSound::soundStarted(int id, const std::string& fullPath, bool loop, float volume) {
    std::shared_ptr<const std::vector<float>> samples = decoded(fullPath);
    if (!samples) return;
    Voice voice;
    voice.samples = std::move(samples);
    voice.loop = loop;
    voice.volume = volume;
    DeviceLock lock(device_);
    voices_[id] = std::move(voice);
}

void SdlSound::soundChanged(int id, bool paused, bool loop, float volume) {
    DeviceLock lock(device_);
    auto it = voices_.find(id);
    if (it == voices_.end()) return;
    it->second.paused = paused;
    it->second.loop = loop;
    it->second.volume = volume;
}

void SdlSound::soundEnded(int id) {
    DeviceLock lock(device_);
    voices_.erase(id);
}

size_t SdlSound::voiceCount() const {
    DeviceLock lock(device_);
    return voices_.size();
}

// On SDL's audio thread, under the device's lock.
void SdlSound::callback(void* self, unsigned char* stream, int length) {
    static_cast<SdlSound*>(self)->mix(reinterpret_cast<float*>(stream), static_cast<size_t>(length) / sizeof(float));
}

// A sound played once that reaches its end falls silent; the engine ends it
// on its own clock.
void SdlSound::mix(float* out, size_t count) {
    std::fill(out, out + count, 0.0f);
    for (auto& entry : voices_) {
        Voice& v = entry.second;
        const std::vector<float>& samples = *v.samples;
        if (v.paused || samples.empty()) continue;
        for (size_t i = 0; i < count; ++i) {
            if (v.position >= samples.size()) {
                if (!v.loop) break;
                v.position = 0;
            }
            out[i] += samples[v.position++] * v.volume;
        }
    }
    for (size_t i = 0; i < count; ++i) out[i] = std::min(1.0f, std::max(-1.0f, out[i]));
}

}  // namespace engine
