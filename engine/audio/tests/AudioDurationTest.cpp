/*
 * Compares the computed length of generated WAV and MP3 bytes with values worked out by hand, and
 * expects -1 where no length can be read. The bytes come from the sound fixtures, so no audio
 * files are needed.
 */
#include "audio/AudioDuration.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SoundFixtures.h"

using namespace engine;
namespace sf = sound_fixtures;

TEST(AudioDurationTest, ReadsLengthFromWavAndMp3Headers) {
    struct Case { const char* name; std::vector<unsigned char> bytes; double seconds; double slack; };
    const double frame = 1152.0 / 44100;
    // A 128 kbps frame at 44100 Hz takes 417 bytes, hence the constant bit rate sum. In the last
    // case 4000 added samples exceed the 2 x 1152 = 2304 present, so they are ignored.
    const Case cases[] = {
        {"wav 0.5 s", sf::wav(0.5), 0.5, 1e-9},
        {"wav 30 s at 8 kHz", sf::wav(30, 8000), 30, 1e-9},
        {"mp3 with Info count", sf::mp3(40, true), 40 * frame, 1e-9},
        {"mp3 constant bit rate", sf::mp3(40), 40 * 417 * 8 / 128000.0, 1e-9},
        {"mp3 behind an ID3v2 tag", sf::mp3(20, true, true), 20 * frame, 1e-9},
        // The sound the encoder was given, to the sample.
        {"mp3 with LAME's delay and padding", sf::mp3(40, true, false, 576, 1000), (40 * 1152 - 1576) / 44100.0, 0},
        {"delay and padding longer than the frames", sf::mp3(2, true, false, 2000, 2000), 2 * frame, 1e-9},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(AudioDuration::fromData(c.bytes), c.seconds, c.slack) << c.name;
    }
}

TEST(AudioDurationTest, UnknownOrBrokenFilesGiveMinusOne) {
    std::vector<unsigned char> noData = sf::wav(0.5);
    noData.resize(44);  // header cut before the data chunk
    const std::string text = "just some text that is no sound at all";
    // The bytes at 100 read as a 417-byte frame, but offset 517 holds zeros instead of another
    // header.
    std::vector<unsigned char> lonelySync(1000, 0);
    lonelySync[100] = 0xFF;
    lonelySync[101] = 0xFB;
    lonelySync[102] = 0x90;  // a frame header with no frame after it
    const std::vector<std::vector<unsigned char>> cases = {
        {}, {'R', 'I'}, noData, std::vector<unsigned char>(text.begin(), text.end()), lonelySync,
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(AudioDuration::fromData(cases[i]), -1) << i;
    }
}
