// tooth_monkey: plays the game with seeded random input and reports any
// crash, sanitizer report, hang or non-zero exit, with the seed and the
// shortest script that reproduces it (see README.md).

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "MonkeyExplorer.h"
#include "MonkeyShrinker.h"
#include "Options.h"

namespace fs = std::filesystem;
using engine::MonkeyExplorer;
using engine::MonkeyShrinker;

namespace {

struct DeviceSize {
    int width, height;
};
// Phones and tablets, tall and wide, in design pixels of their frames.
const DeviceSize kSizes[] = {{750, 1334}, {1080, 1920}, {720, 1280}, {1536, 2048}, {1125, 2436}, {640, 960},
                             {1440, 3120}, {800, 1280}};
const char* const kLanguages[] = {"en", "vi", "jp", "th", "rs", "kr", "cn", "ge",
                                  "fr", "es", "pt", "it", "nl", "tr", "id", "xx"};

struct Settings {
    // Taken from argv[0] and run again by main for each seed. execv does not search PATH, so this
    // has to be a path that leads to the program.
    std::string self;
    std::string host;
    std::string resources;
    std::string out = "out/monkey";
    uint32_t firstSeed = 1;
    uint32_t lastSeed = 1;
    long long frames = 2000;
    int timeoutSeconds = 240;
    int shrinkTries = 60;
    // Set in the child that main starts for each seed. The child plays and writes script; the
    // parent alone uses host, timeoutSeconds and shrinkTries.
    bool explore = false;
    std::string script;
    std::string from;
};

const char* const kUsage =
    "usage: tooth_monkey --host TOOTH_HOST --resources DIR [--seed N | --seeds A-B] [--frames N]\n"
    "                    [--timeout SECONDS] [--shrink-tries N] [--from SCENARIO] [--out DIR]\n";

bool parseArgs(int argc, char** argv, Settings& s) {
    s.self = argv[0];
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Takes the next argument and moves i past it. At the end of the line it gives "", so a
        // trailing --frames reads as 0 and is turned down by the check below.
        auto value = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
        if (arg == "--host") s.host = value();
        else if (arg == "--resources") s.resources = value();
        else if (arg == "--out") s.out = value();
        else if (arg == "--frames") s.frames = std::atoll(value().c_str());
        else if (arg == "--timeout") s.timeoutSeconds = std::atoi(value().c_str());
        else if (arg == "--shrink-tries") s.shrinkTries = std::atoi(value().c_str());
        else if (arg == "--explore") s.explore = true;
        else if (arg == "--script") s.script = value();
        else if (arg == "--from") s.from = value();
        else if (arg == "--seed") s.firstSeed = s.lastSeed = static_cast<uint32_t>(std::atol(value().c_str()));
        else if (arg == "--seeds") {
            // "3-12" gives seeds 3 to 12. Without a dash, "5" gives the single seed 5, because
            // substr with npos takes the whole text.
            const std::string range = value();
            const size_t dash = range.find('-');
            s.firstSeed = static_cast<uint32_t>(std::atol(range.substr(0, dash).c_str()));
            s.lastSeed = dash == std::string::npos ? s.firstSeed
                                                   : static_cast<uint32_t>(std::atol(range.substr(dash + 1).c_str()));
        } else {
            std::fprintf(stderr, "tooth_monkey: unknown option %s\n%s", arg.c_str(), kUsage);
            return false;
        }
    }
    // The exploring child plays in its own process and needs no host program, so only the parent
    // must be given one.
    if (s.resources.empty() || (!s.explore && s.host.empty()) || s.frames <= 0 || s.lastSeed < s.firstSeed) {
        std::fprintf(stderr, "%s", kUsage);
        return false;
    }
    return true;
}

// Depends on its arguments alone, so parent and child work out the same size and language for a
// seed without passing them along.
MonkeyExplorer::Plan planFor(uint32_t seed, long long frames) {
    MonkeyExplorer::Plan plan;
    plan.seed = seed;
    plan.frames = frames;
    const DeviceSize& size = kSizes[seed % std::size(kSizes)];
    plan.width = size.width;
    plan.height = size.height;
    // 7 shares no factor with the 16 languages, so 16 seeds in a row meet each one once. Seed 3
    // gets size 3 (1536 x 2048) and language 21 % 16 = 5, "kr".
    plan.language = kLanguages[(seed * 7) % std::size(kLanguages)];
    return plan;
}

// Used both for the options of the exploring child and for the host's trial runs, so that a replay
// has the same seed and resources as the run that failed.
std::vector<std::string> hostArgs(uint32_t seed, const std::string& resources, const std::string& out) {
    return {"--seed", std::to_string(seed), "--resources", resources, "--out", out};
}

// How a child process ended, in words; "" for a clean exit.
struct Ending {
    std::string failure;
    // Two endings are the same when their words are: signal 6 and signal 11 differ, while two runs
    // with the same exit status match whatever they printed.
    bool operator==(const Ending& other) const { return failure == other.failure; }
};

// Runs a program; its output goes to `logPath` ("" keeps it on ours).
Ending runChild(const std::vector<std::string>& args, int timeoutSeconds, const std::string& logPath) {
    // The pointers lead into the strings of args, which outlive the execv call, and the list must
    // end with a null pointer.
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid < 0) return {"cannot start " + args[0]};
    if (pid == 0) {
        if (!logPath.empty()) {
            const int log = open(logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(log, STDOUT_FILENO);
            dup2(log, STDERR_FILENO);
        }
        execv(argv[0], argv.data());
        // Reached only when execv fails, and seen by the parent as "exit status 127". _exit leaves
        // the stdio buffers copied from the parent unwritten, which exit would print a second
        // time.
        _exit(127);
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
    int status = 0;
    // WNOHANG returns 0 while the child still runs, so the loop can watch the deadline between
    // short sleeps.
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            // Collects the killed child so that no zombie stays behind. Its status is ignored, and
            // the hang text depends only on the timeout, so a hang in a trial compares equal to
            // the first one.
            waitpid(pid, &status, 0);
            return {"hang: no end after " + std::to_string(timeoutSeconds) + " s"};
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Must be asked before WEXITSTATUS, which means something only for a child that ended by
    // itself.
    if (WIFSIGNALED(status)) return {"killed by signal " + std::to_string(WTERMSIG(status))};
    if (WEXITSTATUS(status) != 0) return {"exit status " + std::to_string(WEXITSTATUS(status))};
    return {};
}

std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string lastLines(const std::string& text, size_t count) {
    // Walks back over count + 1 newlines, because the one that closes the text is met first. A
    // text with fewer is returned whole.
    size_t start = text.size();
    for (size_t seen = 0; start > 0 && seen <= count; --start)
        if (text[start - 1] == '\n') ++seen;
    return text.substr(start);
}

// Reduces the failing script with the host itself and prints the result.
void reportFailure(const Settings& s, const MonkeyExplorer::Plan& plan, const Ending& ending,
                   const std::string& folder) {
    std::printf("monkey: seed %u (%dx%d, language %s) failed: %s\n", plan.seed, plan.width, plan.height,
                plan.language.c_str(), ending.failure.c_str());
    std::printf("monkey: the end of its output (all of it in %smonkey.log):\n%s\n", folder.c_str(),
                lastLines(readText(folder + "monkey.log"), 40).c_str());
    const std::string script = readText(plan.scriptPath);
    const std::string trial = folder + "trial.play";
    auto hostEnding = [&](const std::string& text) {
        // The temporary stream is closed at the end of this statement, so the whole text is in the
        // file before the host is started on it. Each trial overwrites the script and log of the
        // one before.
        std::ofstream(trial, std::ios::trunc) << text;
        std::vector<std::string> args = {s.host};
        for (const std::string& a : hostArgs(plan.seed, s.resources, folder + "trial-out")) args.push_back(a);
        args.push_back(trial);
        return runChild(args, s.timeoutSeconds, folder + "trial.log");
    };
    std::string shortest = script;
    // The full script is tried first, since shrinking makes sense only if the host ends the same
    // way as the exploring child. This run is not counted in shrinkTries: with the defaults, at
    // most 61 runs of up to 240 s each, about four hours.
    if (hostEnding(script) == ending) {
        MonkeyShrinker shrinker(script);
        shortest = shrinker.shrink([&](const std::string& text) { return hostEnding(text) == ending; },
                                   s.shrinkTries);
        std::printf("monkey: the shortest script found that reproduces it (./play --seed %u %sshortest.play):\n",
                    plan.seed, folder.c_str());
    } else {
        std::printf("monkey: the host alone does not reproduce it; the whole script:\n");
    }
    std::ofstream(folder + "shortest.play", std::ios::trunc) << shortest;
    std::printf("%s", shortest.c_str());
    std::printf("monkey: saved as %sshortest.play\n", folder.c_str());
}

// The child's side of a seed. Its return value becomes the exit status that runChild turns into an
// Ending in the parent.
int explore(const Settings& s) {
    const MonkeyExplorer::Plan base = planFor(s.firstSeed, s.frames);
    MonkeyExplorer::Plan plan = base;
    plan.scriptPath = s.script;
    plan.startScenario = s.from;
    engine::Options options;
    std::string error;
    if (!engine::Options::parse(hostArgs(plan.seed, s.resources, s.out), options, error)) {
        std::fprintf(stderr, "monkey: %s\n", error.c_str());
        return 2;
    }
    return MonkeyExplorer(plan, options).run();
}

}  // namespace

int main(int argc, char** argv) {
    Settings s;
    if (!parseArgs(argc, argv, s)) return 2;
    // Done before the roles part, and the child is given the absolute paths, so they no longer
    // depend on a working directory.
    s.resources = fs::absolute(s.resources).string();
    if (!s.from.empty()) s.from = fs::absolute(s.from).string();
    if (s.explore) return explore(s);

    int failures = 0;
    for (uint32_t seed = s.firstSeed; seed <= s.lastSeed; ++seed) {
        MonkeyExplorer::Plan plan = planFor(seed, s.frames);
        // Ends with a slash because the file names are simply appended to it, here and in
        // reportFailure.
        const std::string folder = (fs::absolute(s.out) / ("seed-" + std::to_string(seed))).string() + "/";
        fs::create_directories(folder);
        plan.scriptPath = folder + "monkey.play";
        // Each seed plays in a process of its own, so a crash or hang ends that child while the
        // loop goes on to the next seed. Seed and frames must be passed on for the child to build
        // the same plan.
        std::vector<std::string> child = {s.self,        "--explore", "--seed", std::to_string(seed),
                                          "--frames",    std::to_string(s.frames), "--resources", s.resources,
                                          "--out",       folder + "out", "--script", plan.scriptPath};
        if (!s.from.empty()) child.insert(child.end(), {"--from", s.from});
        const Ending ending = runChild(child, s.timeoutSeconds, folder + "monkey.log");
        if (ending.failure.empty()) {
            // A scenario brings its own device, so the size and language worked out from the seed
            // are left out of that message.
            if (s.from.empty())
                std::printf("monkey: seed %u (%dx%d, language %s): up to %lld frames, no failure\n", seed,
                            plan.width, plan.height, plan.language.c_str(), s.frames);
            else
                std::printf("monkey: seed %u from %s: up to %lld frames, no failure\n", seed, s.from.c_str(),
                            s.frames);
            // Output to a file or pipe is held back in a buffer; this shows each seed's result as
            // soon as it is known.
            std::fflush(stdout);
            continue;
        }
        ++failures;
        reportFailure(s, plan, ending, folder);
        std::fflush(stdout);
    }
    // A failed seed gives 1, kept apart from the 2 for bad arguments.
    return failures == 0 ? 0 : 1;
}
