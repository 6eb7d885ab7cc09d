#include "SdlSound.h"

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/testsupport/TempDir.h"

using namespace engine;

namespace {

// 8-bit mono PCM at 8000 Hz, every sample `level` (128 is silence).
std::string wav(int samples, uint8_t level) {
    auto u32 = [](uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
    auto u16 = [](uint16_t v) { return std::string{char(v), char(v >> 8)}; };
    return "RIFF" + u32(36 + samples) + "WAVEfmt " + u32(16) + u16(1) + u16(1) + u32(8000) + u32(8000) + u16(1) +
           u16(8) + "data" + u32(samples) + std::string(samples, char(level));
}

std::vector<float> mixed(SdlSound& sound, size_t count) {
    std::vector<float> out(count, -9.0f);
    sound.mix(out.data(), out.size());
    return out;
}

}  // namespace

// Volume scales, loops wrap, a sound played once falls silent at its end,
// paused voices are quiet, and the sum is clamped.
TEST(SdlSound, MixesLiveSoundsAsTheEngineSetsThem) {
    TempDir folder;
    folder.write("half.mp3", wav(80, 192));  // 0.01 s at +0.5, under an .mp3 name
    folder.write("noise.mp3", "ID3 not a wave");
    const std::string half = folder.path() + "/half.mp3";
    SdlSound sound;  // no device: mixed by hand

    sound.soundStarted(1, half, false, 0.5f);
    sound.soundStarted(2, folder.path() + "/noise.mp3", false, 1.0f);
    EXPECT_EQ(sound.voiceCount(), 1u);  // what SDL cannot decode stays silent
    std::vector<float> once = mixed(sound, 4000);
    EXPECT_NEAR(once[200], 0.25f, 0.01f);
    EXPECT_EQ(once[3999], 0.0f);  // 0.01 s is about 882 stereo samples

    sound.soundEnded(1);
    sound.soundStarted(3, half, true, 1.0f);
    std::vector<float> looped = mixed(sound, 4000);
    EXPECT_NEAR(looped[3000], 0.5f, 0.01f);

    sound.soundChanged(3, true, true, 1.0f);
    EXPECT_EQ(mixed(sound, 100), std::vector<float>(100, 0.0f));

    sound.soundChanged(3, false, true, 1.0f);
    sound.soundStarted(4, half, true, 1.0f);
    sound.soundStarted(5, half, true, 1.0f);
    EXPECT_FLOAT_EQ(mixed(sound, 4000)[3000], 1.0f);  // 1.5 clamped
    sound.soundEnded(3);
    sound.soundEnded(4);
    sound.soundEnded(5);
    EXPECT_EQ(sound.voiceCount(), 0u);
}
