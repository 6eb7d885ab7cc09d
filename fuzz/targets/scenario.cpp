// Scenario scripts as the host reads them: words, quotes and comments, every
// command's forms, selectors, node and trace conditions, and the order check.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzEnvironment.h"
#include "Script.h"
#include "Selector.h"
#include "TraceWatch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Script script;
    std::vector<std::string> errors;
    if (!engine::Script::parse(std::string(reinterpret_cast<const char*>(data), size), "fuzz.play", ".", script,
                               errors))
        return 0;
    // What a run does with an accepted line's selectors and conditions.
    const std::string line = R"({"kind":"log","text":"load icon: B","frame":3,"args":["a",1]})";
    for (const engine::Command& c : script.commands()) {
        for (const std::string& arg : c.args) {
            engine::Selector selector;
            std::string error;
            engine::Selector::parse(arg, selector, error);
            if (c.name == "expect" && arg.find('=') != std::string::npos)
                engine::TraceWatch::lineMatches(line, "log", {engine::TraceWatch::condition(arg)});
        }
    }
    return 0;
}
