#pragma once

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "Options.h"

namespace engine {

class Host;
class Script;
class ScriptRunner;

// One monkey run, in this process: launches the game through the host and,
// until the frame budget is spent, picks the next input from what is on
// stage (taps on shown nodes, drags, back keys, background and foreground,
// accelerometer samples, ad callbacks, the game's own custom events).
//
// Every input is a scenario command, played as the host plays scripts and
// appended to the script file before it plays (flushed), so that a crash
// leaves the script that led to it. Steps are marked "# step N"; the lines of
// one step belong together (background, wait, foreground). A run may start
// from the end of a scenario (a stage scene), whose lines then open the script.
class MonkeyExplorer {
public:
    struct Plan {
        uint32_t seed = 1;
        long long frames = 2000;
        int width = 750;
        int height = 1334;
        std::string language = "en";
        std::string scriptPath;
        // A scenario played first (its own device and launch; its
        // expectations left out), so the input starts where it ends.
        std::string startScenario;
    };

    MonkeyExplorer(const Plan& plan, const Options& hostOptions);

    // 0 when the budget was played (or the game ended the app), 2 when a
    // command could not be carried out (message on stderr).
    int run();

private:
    int playStart(Host& host, ScriptRunner& runner);
    int playScenario(Host& host, const Script& scenario);
    std::vector<std::string> nextStep(const Host& host);
    std::string tapOnShownNode(const Host& host);
    std::string randomPoint();
    std::string drag(const Host& host);
    std::string adCallback();
    std::string customEvent();
    int play(ScriptRunner& runner, const std::string& line);
    void write(const std::string& line);

    Plan plan_;
    Options hostOptions_;
    std::mt19937 random_;
    FILE* script_ = nullptr;
    int lineNumber_ = 0;
};

}  // namespace engine
