// tooth_host: plays a scenario script against the game headless (README.md).

#include <cstdio>
#include <string>
#include <vector>

#include "Host.h"
#include "Options.h"
#include "Script.h"
#include "ScriptRunner.h"

namespace {

int usageError(const std::string& message) {
    std::fprintf(stderr, "tooth_host: %s\n%s", message.c_str(), engine::Options::usage().c_str());
    return 2;
}

int play(const engine::Options& options) {
    engine::Script script;
    std::vector<std::string> errors;
    if (!engine::Script::load(options.scenario, script, errors)) {
        for (const std::string& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
        return 2;
    }
    engine::Host host(options);
    std::string error;
    if (!host.start(error)) {
        std::fprintf(stderr, "tooth_host: %s\n", error.c_str());
        return 2;
    }
    return engine::ScriptRunner(host, script).run();
}

}  // namespace

int main(int argc, char** argv) {
    engine::Options options;
    std::string error;
    if (!engine::Options::parse(std::vector<std::string>(argv + 1, argv + argc), options, error))
        return usageError(error);
    if (options.help) {
        std::printf("%s", engine::Options::usage().c_str());
        return 0;
    }
    if (options.scenario.empty()) options.scenario = HOST_DEFAULT_SCENARIO;
    if (options.resources.empty()) options.resources = HOST_DEFAULT_RESOURCES;
    return play(options);
}
