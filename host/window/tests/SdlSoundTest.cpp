#include "SdlSound.h"

#include <cstdint>
#include <cstdlib>
#include <string>

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include "platform/testsupport/TempDir.h"

using namespace engine;

namespace {

const std::string kResources = TOOTH_RESOURCE_DIR;

// 8-bit mono PCM at 8000 Hz, every sample `level` (128 is silence).
std::string wav(int samples, uint8_t level) {
    auto u32 = [](uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
    auto u16 = [](uint16_t v) { return std::string{char(v), char(v >> 8)}; };
    return "RIFF" + u32(36 + samples) + "WAVEfmt " + u32(16) + u16(1) + u16(1) + u32(8000) + u32(8000) + u16(1) +
           u16(8) + "data" + u32(samples) + std::string(samples, char(level));
}

// Whether the mixer still sounds the id, waiting up to `seconds` of real
// time (SDL's dummy device plays at the wall clock's pace) for it to stop.
bool stillSoundsAfter(const SdlSound& sound, int id, double seconds) {
    for (Uint32 start = SDL_GetTicks(); SDL_GetTicks() - start < seconds * 1000;) {
        SdlSound::Voice voice;
        if (!sound.voice(id, voice) || !voice.playing) return false;
        SDL_Delay(10);
    }
    return true;
}

}  // namespace

// The generated placeholders are MP3 to SDL_mixer, as the game's own files
// are; a WAV plays too; what cannot be decoded stays silent, said once.
TEST(SdlSound, DecodesMp3AndWavAndLeavesTheRestSilent) {
    SdlSound sound;
    std::string error;
    ASSERT_TRUE(sound.open(error)) << error << " (SDL_AUDIODRIVER=dummy gives a device)";
    Mix_Music* generated = Mix_LoadMUS((kResources + "/sounds/click.mp3").c_str());
    ASSERT_NE(generated, nullptr) << Mix_GetError();
    EXPECT_EQ(Mix_GetMusicType(generated), MUS_MP3);
    EXPECT_NEAR(Mix_MusicDuration(generated), 0.2, 0.001) << "decoded without the encoder's delay and padding";
    Mix_FreeMusic(generated);

    TempDir folder;
    folder.write("half.mp3", wav(800, 192));  // a WAV under an .mp3 name
    folder.write("noise.mp3", "ID3 not a sound");
    sound.soundStarted(1, kResources + "/sounds/click.mp3", AudioEngine::Channel::Effect, false, 1.0f);
    sound.soundStarted(2, folder.path() + "/half.mp3", AudioEngine::Channel::Effect, true, 1.0f);
    ::testing::internal::CaptureStderr();
    sound.soundStarted(3, folder.path() + "/noise.mp3", AudioEngine::Channel::Effect, false, 1.0f);
    sound.soundStarted(4, folder.path() + "/noise.mp3", AudioEngine::Channel::Music, true, 1.0f);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(sound.voiceCount(), 2u);
    EXPECT_NE(said.find("noise.mp3 is no sound SDL_mixer can play"), std::string::npos) << said;
    EXPECT_EQ(said.find('\n'), said.size() - 1) << "said once: " << said;
}

// Played once, an effect falls silent at the end of its file; looped, it
// goes on until the engine ends it.
TEST(SdlSound, LoopReachesTheMixer) {
    SdlSound sound;
    std::string error;
    ASSERT_TRUE(sound.open(error)) << error;
    const std::string click = kResources + "/sounds/click.mp3";  // 0.2 s
    sound.soundStarted(1, click, AudioEngine::Channel::Effect, false, 1.0f);
    sound.soundStarted(2, click, AudioEngine::Channel::Effect, true, 1.0f);
    SdlSound::Voice voice;
    ASSERT_TRUE(sound.voice(1, voice));
    EXPECT_TRUE(voice.playing);
    EXPECT_FALSE(stillSoundsAfter(sound, 1, 5.0));
    EXPECT_TRUE(stillSoundsAfter(sound, 2, 0.5));
    sound.soundEnded(2);
    EXPECT_FALSE(sound.voice(2, voice));
}

// Without a device the window plays on, silent.
TEST(SdlSound, NoDeviceIsAClearFailure) {
    const char* before = SDL_getenv("SDL_AUDIODRIVER");
    const std::string kept = before ? before : "";
    SDL_setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    SdlSound sound;
    std::string error;
    EXPECT_FALSE(sound.open(error));
    EXPECT_NE(error.find("no sound device"), std::string::npos) << error;
    sound.soundStarted(1, kResources + "/sounds/click.mp3", AudioEngine::Channel::Effect, true, 1.0f);
    EXPECT_EQ(sound.voiceCount(), 0u);
    SDL_setenv("SDL_AUDIODRIVER", kept.c_str(), 1);
}
