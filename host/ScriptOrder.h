#pragma once

#include <string>
#include <utility>
#include <vector>

#include "Command.h"

namespace engine {

// Checks the order of a script's commands before anything plays: what must come
// before launch, what needs the app launched, background and foreground in
// turn, no input while in the background, touches that go down before they
// move, go up or are cancelled, and taps and touches that start on the
// device's screen.
class ScriptOrder {
public:
    // (line, message) for each problem, in script order.
    static std::vector<std::pair<int, std::string>> check(const std::vector<Command>& commands);
};

}  // namespace engine
