#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>


namespace engine {

// The host's command line: `tooth_host [options] [SCENARIO]`.
struct Options {
    static constexpr const char* kDefaultClock = "2024-06-03T09:00:00Z";
    static constexpr uint32_t kDefaultSeed = 1;

    std::string scenario;   // empty: the default scenario
    std::string out = "out";
    std::string trace;      // empty: <out>/trace.jsonl
    std::string resources;  // empty: the build's generated resources
    std::string writable;   // empty: a fresh folder for this run, removed after it
    // The launch seed: --seed; else the seconds of --clock, as a phone seeds
    // from its clock at launch; else kDefaultSeed, so a script plays the same
    // draws on every run.
    uint32_t seed = kDefaultSeed;
    bool seedGiven = false;
    bool clockGiven = false;
    std::string clockText = kDefaultClock;
    // The start time of the platform clock, and its local offset.
    long long clockMillis = 0;
    int clockOffsetMinutes = 0;
    std::vector<std::pair<std::string, std::string>> settings;
    bool help = false;
    // --window[=WxH]: play live in a window; the size, when given, is the
    // device's frame size (0: the device's own).
    bool window = false;
    int windowWidth = 0;
    int windowHeight = 0;
    // --mute: the window plays no sound.
    bool mute = false;

    // False with a message for a bad or unknown option. Options take their
    // value as the next argument or after "=" (--seed=3).
    static bool parse(const std::vector<std::string>& args, Options& out, std::string& error);
    static std::string usage();

    std::string tracePath() const;

    // The seed a launch at `millis` since the epoch draws from its clock.
    static uint32_t seedAt(long long millis);

};

}  // namespace engine
