/*
 * Plays seeded random input against a host in this process and records it as a script. run() opens
 * the script file, starts the host, plays an opening through playStart, then asks nextStep for
 * lines until the frames are used up. A random line goes through play, which writes it and then
 * hands it to the ScriptRunner; the opening scenario has its own loop in playScenario. Random
 * choices all draw from random_, so the same seed repeats a run only while the game puts the same
 * nodes on stage and the draws stay the same.
 */
#include "MonkeyExplorer.h"

#include <fstream>
#include <sstream>

#include "Command.h"
#include "Host.h"
#include "Script.h"
#include "ScriptRunner.h"
#include "platform/Device.h"

namespace engine {
namespace {

// Entries in these tables are picked by index, so adding, removing or reordering them changes what
// an old seed plays. Saved scripts keep their meaning, since they hold the resulting text.
const char* const kAdUnits[] = {"ads_interstitial", "ads_rewarded", "ads_bannerKid"};
const char* const kAdCallbacks[] = {"loaded", "failed no-fill", "will-present", "dismissed", "reward 1",
                                    "failed-to-present busy"};
// The game's own custom events, and the engine's internal names, which a
// plain event must never reach as if it were one of the engine's.
const char* const kEvents[] = {"admobInterstialEvent 0", "admobInterstialEvent 1", "ResourceManager_finished",
                               "MoreGameClick",          "chooseRight",            "countDownToZero",
                               "matching",               "playComplete",           "__assets_manager_1",
                               "__keyboard",             "__acceleration",         "__touch_one_by_one"};

// A scenario line as the script reader splits it (the monkey writes no quotes).
Command commandOf(const std::string& line, int lineNumber) {
    Command c;
    c.line = lineNumber;
    std::istringstream words(line);
    words >> c.name;
    for (std::string word; words >> word;) c.args.push_back(word);
    // raw[i] is everything from word i to the end, joined by single spaces: "ad ads_rewarded
    // reward 1" gives args of three words and raw "ads_rewarded reward 1", "reward 1" and "1".
    for (size_t i = 0; i < c.args.size(); ++i) {
        std::string rest = c.args[i];
        for (size_t k = i + 1; k < c.args.size(); ++k) rest += " " + c.args[k];
        c.raw.push_back(rest);
    }
    return c;
}

// Rounding happens before the line is both written and played, so a replay gets exactly the number
// the run used.
std::string fixed(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

}  // namespace

MonkeyExplorer::MonkeyExplorer(const Plan& plan, const Options& hostOptions)
    : plan_(plan), hostOptions_(hostOptions), random_(plan.seed) {}

int MonkeyExplorer::run() {
    script_ = std::fopen(plan_.scriptPath.c_str(), "w");
    if (!script_) {
        std::fprintf(stderr, "monkey: cannot write %s\n", plan_.scriptPath.c_str());
        return 2;
    }
    Host host(hostOptions_);
    std::string error;
    if (!host.start(error)) {
        std::fprintf(stderr, "monkey: %s\n", error.c_str());
        return 2;
    }
    Script empty;
    ScriptRunner runner(host, empty);
    write("# monkey seed " + std::to_string(plan_.seed));
    if (int status = playStart(host, runner)) return status;
    // The budget is looked at between steps only, so a step begun just below it is still played to
    // its last line.
    for (int step = 1; host.frame() < plan_.frames && !host.hasEnded(); ++step) {
        write("# step " + std::to_string(step));
        for (const std::string& line : nextStep(host))
            if (int status = play(runner, line)) return status;
    }
    std::fclose(script_);
    script_ = nullptr;
    return 0;
}

int MonkeyExplorer::playStart(Host& host, ScriptRunner& runner) {
    // Without a scenario the opening is two lines, such as "device width 750 height 1334 dpi 320
    // language en" and "launch". With one, the scenario has to bring its own device and launch.
    if (plan_.startScenario.empty()) {
        const std::string device = "device width " + std::to_string(plan_.width) + " height " +
                                   std::to_string(plan_.height) + " dpi 320 language " + plan_.language;
        if (int status = play(runner, device)) return status;
        return play(runner, "launch");
    }
    Script scenario;
    std::vector<std::string> errors;
    if (!Script::load(plan_.startScenario, scenario, errors)) {
        for (const std::string& e : errors) std::fprintf(stderr, "monkey: %s\n", e.c_str());
        return 2;
    }
    if (int status = playScenario(host, scenario)) return status;
    // Random input stays on the scenario's device.
    const Size frame = Device::getFrameSize();
    // tapOnShownNode and randomPoint take their bounds from plan_, so the size chosen for the seed
    // must give way here, or points could land outside the scenario's frame.
    plan_.width = static_cast<int>(frame.width);
    plan_.height = static_cast<int>(frame.height);
    return 0;
}

// Its lines go to the script as written; an expectation held for the
// scenario's own seed, not this one, so those are left out.
int MonkeyExplorer::playScenario(Host& host, const Script& scenario) {
    // The file is read again as plain text because the parsed commands are already split into
    // words. c.line counts from 1, hence the index c.line - 1 below.
    std::ifstream in(plan_.startScenario);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    write("# from " + plan_.startScenario);
    ScriptRunner runner(host, scenario);  // its input files are found beside it
    for (const Command& c : scenario.commands()) {
        if (c.name == "expect") continue;
        write(lines[static_cast<size_t>(c.line - 1)]);
        const Outcome outcome = runner.play(c);
        if (outcome.isOk()) continue;
        // The message names the line in the scenario file, not the line in the script being
        // written.
        std::fprintf(stderr, "%s: %s\n", scenario.where(c.line).c_str(), outcome.message.c_str());
        return outcome.status == Outcome::Status::Failed ? 1 : 2;
    }
    return 0;
}

// write comes first because it also advances lineNumber_, so the command and any message carry the
// number of the line just written. A Failed outcome gives 1, any other bad one 2, and run()
// returns that status at once.
int MonkeyExplorer::play(ScriptRunner& runner, const std::string& line) {
    write(line);
    const Outcome outcome = runner.play(commandOf(line, lineNumber_));
    if (outcome.isOk()) return 0;
    std::fprintf(stderr, "monkey:%d: %s\n", lineNumber_, outcome.message.c_str());
    return outcome.status == Outcome::Status::Failed ? 1 : 2;
}

// Marks and "# from" lines are counted as well, so lineNumber_ matches the line in the script
// file, starting at 1.
void MonkeyExplorer::write(const std::string& line) {
    ++lineNumber_;
    std::fprintf(script_, "%s\n", line.c_str());
    std::fflush(script_);
}

std::vector<std::string> MonkeyExplorer::nextStep(const Host& host) {
    // The limits below are cumulative, so each kind's share is the gap to the limit before it: 40
    // in 100 taps on a node, 10 on any point, 3 for background (73 to 75), and the last 8 for
    // frames.
    const int roll = std::uniform_int_distribution<int>(0, 99)(random_);
    if (roll < 40) return {tapOnShownNode(host)};
    if (roll < 50) return {"tap " + randomPoint()};
    if (roll < 60) return {drag(host)};
    if (roll < 68) return {"wait " + fixed(std::uniform_real_distribution<double>(0.1, 2.5)(random_))};
    if (roll < 73) return {"back"};
    // Returned as one step so that the shrinker, which cuts at step marks, removes the three lines
    // together and never leaves the background without its foreground.
    if (roll < 76) return {"background", "wait " + fixed(std::uniform_real_distribution<double>(0.1, 5)(random_)),
                           "foreground"};
    if (roll < 82) {
        std::uniform_real_distribution<double> g(-1.5, 1.5);
        return {"accel " + fixed(g(random_)) + " " + fixed(g(random_)) + " " + fixed(g(random_))};
    }
    if (roll < 88) return {adCallback()};
    if (roll < 92) return {customEvent()};
    return {"frames " + std::to_string(std::uniform_int_distribution<int>(1, 10)(random_))};
}

// A point inside a node the player can see: the game's buttons, pictures and
// panels as they are on stage.
std::string MonkeyExplorer::tapOnShownNode(const Host& host) {
    const Rect window(0, 0, static_cast<float>(plan_.width), static_cast<float>(plan_.height));
    std::vector<Rect> targets;
    for (const NodeInfo& node : host.stageNodes()) {
        if (!node.shown || node.opacity == 0 || node.worldBox.size.width < 1 || node.worldBox.size.height < 1)
            continue;
        const Rect box = node.worldBox;
        if (box.intersectsRect(window)) targets.push_back(box);
    }
    // This must come before the draw below, where size() - 1 would wrap around for an empty list.
    if (targets.empty()) return "tap " + randomPoint();
    const Rect& box = targets[std::uniform_int_distribution<size_t>(0, targets.size() - 1)(random_)];
    // Aims at the middle 80% of the box, away from its edges, then clamps to the window for boxes
    // that reach outside. With a 750 wide window, a box at x 700 of width 200 and a draw of 0.5
    // give 800, which becomes 749.
    std::uniform_real_distribution<float> u(0.1f, 0.9f);
    const float x = std::min(window.getMaxX() - 1, std::max(0.0f, box.origin.x + u(random_) * box.size.width));
    const float y = std::min(window.getMaxY() - 1, std::max(0.0f, box.origin.y + u(random_) * box.size.height));
    return "tap " + std::to_string(static_cast<int>(x)) + " " + std::to_string(static_cast<int>(y));
}

std::string MonkeyExplorer::randomPoint() {
    return std::to_string(std::uniform_int_distribution<int>(0, plan_.width - 1)(random_)) + " " +
           std::to_string(std::uniform_int_distribution<int>(0, plan_.height - 1)(random_));
}

std::string MonkeyExplorer::drag(const Host& host) {
    // Drops the leading "tap ", which both returns of tapOnShownNode begin with: "tap 120 300"
    // leaves "120 300" as the start of the drag.
    std::string from = tapOnShownNode(host).substr(4);
    return "drag " + from + " " + randomPoint() + " " +
           fixed(std::uniform_real_distribution<double>(0.05, 0.8)(random_));
}

std::string MonkeyExplorer::adCallback() {
    const char* unit = kAdUnits[std::uniform_int_distribution<size_t>(0, std::size(kAdUnits) - 1)(random_)];
    const char* what = kAdCallbacks[std::uniform_int_distribution<size_t>(0, std::size(kAdCallbacks) - 1)(random_)];
    return std::string("ad ") + unit + " " + what;
}

std::string MonkeyExplorer::customEvent() {
    return std::string("event ") + kEvents[std::uniform_int_distribution<size_t>(0, std::size(kEvents) - 1)(random_)];
}

}  // namespace engine
