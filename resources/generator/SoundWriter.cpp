/*
 * Synthesises a tune as samples and hands them to the MP3 encoder. The path is hashed into a
 * phrase of eight pitches, which repeats in quarter-second notes until the requested length is
 * filled. Each note is a sine shaped by its own envelope, so notes meet at silence.
 */
#include "SoundWriter.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "Mp3Encoder.h"

namespace resgen {

namespace {

constexpr double kNoteSeconds = 0.25;
constexpr int kPhraseNotes = 8;
constexpr double kLevel = 0.3;
// Edges ramp over this long, so no note clicks.
constexpr double kRampSeconds = 0.01;
// Two octaves of a major pentatonic scale from G4.
constexpr double kScale[] = {392.00, 440.00, 493.88, 587.33, 659.25, 783.99, 880.00, 987.77, 1174.66, 1318.51};
constexpr size_t kScaleSize = sizeof(kScale) / sizeof(kScale[0]);

double envelope(double t, double length) {
    // Very short notes get shorter ramps, so rise and fall cannot overlap: a 0.02 second note
    // ramps for 0.005.
    double ramp = std::min(kRampSeconds, length / 4);
    double edge = std::min({1.0, t / ramp, (length - t) / ramp});
    return std::max(0.0, edge) * std::exp(-3.0 * t / length);
}

}  // namespace

size_t SoundWriter::sampleCount(double seconds) {
    return static_cast<size_t>(std::lround(seconds * kSampleRate));
}

std::vector<int16_t> SoundWriter::tone(const std::string& path, double seconds) {
    const size_t total = sampleCount(seconds);
    const size_t noteSamples = std::min(total, sampleCount(kNoteSeconds));
    size_t seed = std::hash<std::string>()(path);
    double phrase[kPhraseNotes];
    for (double& pitch : phrase) {
        pitch = kScale[seed % kScaleSize];
        // Unsigned overflow wraps around, which is well defined and simply mixes the seed further.
        seed = seed / kScaleSize + seed * 31 + 7;
    }
    std::vector<int16_t> samples(total);
    for (size_t start = 0, note = 0; start < total; start += noteSamples, ++note) {
        // The last note takes what is left: 0.6 seconds is 9600 samples, split into 4000, 4000 and
        // 1600.
        const size_t length = std::min(noteSamples, total - start);
        const double pitch = phrase[note % kPhraseNotes];
        // The note's own length, hiding the parameter, so a shortened last note still fades out
        // completely.
        const double seconds = static_cast<double>(length) / kSampleRate;
        for (size_t i = 0; i < length; ++i) {
            double t = static_cast<double>(i) / kSampleRate;
            double value = kLevel * envelope(t, seconds) * std::sin(2 * M_PI * pitch * t);
            // kLevel keeps peaks within about 9830, well inside 16 bits.
            samples[start + i] = static_cast<int16_t>(std::lround(value * 32767));
        }
    }
    return samples;
}

bool SoundWriter::mp3(const std::string& path, double seconds, std::vector<unsigned char>& bytes,
                      std::string& error) {
    return Mp3Encoder::encode(tone(path, seconds), kSampleRate, bytes, error);
}

}  // namespace resgen
