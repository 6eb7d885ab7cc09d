// tooth_host: plays a scenario script against the game headless, or live in a
// window (README.md).

#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "Host.h"
#include "Options.h"
#include "Script.h"
#include "ScriptRunner.h"
#ifdef TOOTH_HOST_WINDOW
#include "LiveSession.h"
#endif

namespace {

// Returns 2, the status run() also gives for a command that could not be carried out.
int usageError(const std::string& message) {
    std::fprintf(stderr, "tooth_host: %s\n%s", message.c_str(), engine::Options::usage().c_str());
    return 2;
}

bool loadScript(const engine::Options& options, engine::Script& script) {
    std::vector<std::string> errors;
    // A window without a scenario starts at the launch, in the person's hands.
    const bool loaded = options.window && options.scenario.empty()
                            ? engine::Script::parse("launch\n", "window", ".", script, errors)
                            : engine::Script::load(options.scenario.empty() ? HOST_DEFAULT_SCENARIO : options.scenario,
                                                   script, errors);
    // Errors are printed here, so the caller only has to return its status.
    for (const std::string& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
    return loaded;
}

#ifdef TOOTH_HOST_WINDOW_PROGRAM
// The windowed program lies next to this one; it takes over the process with
// the same arguments. Returns only when it cannot be started.
int runWindowProgram(char** argv) {
    std::string self(1024, '\0');
    // readlink adds no terminator and cuts a long path short without an error.
    const ssize_t length = ::readlink("/proc/self/exe", &self[0], self.size() - 1);
    // A result that fills the space offered may have been cut, so it is refused along with a
    // failure.
    if (length <= 0 || static_cast<size_t>(length) >= self.size() - 1) {
        std::fprintf(stderr, "tooth_host: cannot find the windowed host: %s\n", std::strerror(errno));
        return 2;
    }
    self.resize(static_cast<size_t>(length));
    // Keeps the path up to and including the last slash, so the windowed program is found beside
    // this one whatever the working directory.
    const std::string program = self.substr(0, self.find_last_of('/') + 1) + TOOTH_HOST_WINDOW_PROGRAM;
    ::execv(program.c_str(), argv);
    // A successful execv replaces the process, so this line is reached only on failure.
    std::fprintf(stderr, "tooth_host: cannot start %s: %s\n", program.c_str(), std::strerror(errno));
    return 2;
}
#endif

int playLive(engine::Host& host, const engine::Script& script) {
#ifdef TOOTH_HOST_WINDOW
    engine::LiveSession live(host);
    std::string error;
    // The window is started before the script runs, so the script's commands play with it in
    // place.
    if (!live.start(error)) {
        std::fprintf(stderr, "tooth_host: %s\n", error.c_str());
        return 2;
    }
    const int status = engine::ScriptRunner(host, script).run();
    // A script that did not go through, or a window closed meanwhile, ends with the script's
    // status; otherwise takeOver() supplies the exit status.
    if (status != 0 || live.isClosed()) return status;
    return live.takeOver();
#else
    (void)host;
    (void)script;
    std::fprintf(stderr, "tooth_host: --window needs a host built with SDL2 (libsdl2-dev, libsdl2-ttf-dev)\n");
    return 2;
#endif
}

int play(const engine::Options& options) {
    engine::Script script;
    // The script is loaded before the host exists, so a bad one is reported without starting
    // anything.
    if (!loadScript(options, script)) return 2;
    engine::Host host(options);
    std::string error;
    if (!host.start(error)) {
        std::fprintf(stderr, "tooth_host: %s\n", error.c_str());
        return 2;
    }
    if (options.window) return playLive(host, script);
    // The runner keeps references to host and script, so both have to outlive it, as these locals
    // do.
    return engine::ScriptRunner(host, script).run();
}

}  // namespace

int main(int argc, char** argv) {
    engine::Options options;
    std::string error;
    // Parsing comes before the help check, so a bad option is reported even beside a request for
    // help.
    if (!engine::Options::parse(std::vector<std::string>(argv + 1, argv + argc), options, error))
        return usageError(error);
    if (options.help) {
        std::printf("%s", engine::Options::usage().c_str());
        return 0;
    }
#ifdef TOOTH_HOST_WINDOW_PROGRAM
    // Done before options are filled in below, because the other program receives argv and would
    // not see changes made to `options`.
    if (options.window) return runWindowProgram(argv);
#endif
    if (options.resources.empty()) options.resources = HOST_DEFAULT_RESOURCES;
    // A seed or clock given by the user turns this off, so a replay keeps the seed it asked for.
    if (options.window && !options.seedGiven && !options.clockGiven) {
        // A person at the window gets new draws each launch, and the seed to replay them.
        const auto now = std::chrono::system_clock::now().time_since_epoch();
        options.seed = engine::Options::seedAt(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
        std::fprintf(stderr, "window: seed %u (replay with --seed %u)\n", options.seed, options.seed);
    }
    return play(options);
}
