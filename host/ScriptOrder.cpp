#include "ScriptOrder.h"

#include <cstdlib>
#include <set>

namespace engine {
namespace {

bool isOneOf(const std::string& name, std::initializer_list<const char*> names) {
    for (const char* n : names)
        if (name == n) return true;
    return false;
}

bool onlyBeforeLaunch(const Command& c) { return isOneOf(c.name, {"device", "setting", "store", "installed", "http"}); }

bool needsLaunch(const Command& c) {
    if (c.name == "expect") return isOneOf(c.arg(0), {"scene", "node"});
    return isOneOf(c.name, {"wait", "frames", "tap", "down", "move", "up", "cancel", "drag", "back", "accel",
                            "background", "foreground", "ad", "event", "screenshot", "dump"});
}

bool isInput(const Command& c) {
    return isOneOf(c.name, {"tap", "down", "move", "up", "cancel", "drag", "back", "accel"});
}

class OrderState {
public:
    std::vector<std::pair<int, std::string>> problems;

    void visit(const Command& c) {
        if (c.name == "launch") {
            if (launchLine_) return fail(c, "the app is already launched (line " + line(launchLine_) + ")");
            launchLine_ = c.line;
            return;
        }
        if (onlyBeforeLaunch(c) && launchLine_)
            return fail(c, c.name + " must come before launch (line " + line(launchLine_) + ")");
        if (needsLaunch(c) && !launchLine_) return fail(c, c.name + " needs the app launched first");
        if (isInput(c) && backgroundLine_)
            return fail(c, "no input while the app is in the background (since line " + line(backgroundLine_) + ")");
        if (c.name == "background") {
            if (backgroundLine_) return fail(c, "the app is already in the background (line " + line(backgroundLine_) + ")");
            backgroundLine_ = c.line;
        } else if (c.name == "foreground") {
            if (!backgroundLine_) return fail(c, "foreground needs the app in the background");
            backgroundLine_ = 0;
        } else {
            visitTouch(c);
        }
    }

private:
    void visitTouch(const Command& c) {
        if (!isOneOf(c.name, {"down", "move", "up", "cancel"})) return;
        int id = std::atoi(c.arg(0).c_str());
        bool isDown = down_.count(id) != 0;
        if (c.name == "down") {
            if (isDown) return fail(c, "touch " + c.arg(0) + " is already down");
            down_.insert(id);
        } else if (!isDown) {
            fail(c, "touch " + c.arg(0) + " is not down");
        } else if (c.name != "move") {
            down_.erase(id);
        }
    }

    static std::string line(int n) { return std::to_string(n); }
    void fail(const Command& c, const std::string& message) { problems.emplace_back(c.line, message); }

    int launchLine_ = 0;
    int backgroundLine_ = 0;
    std::set<int> down_;
};

}  // namespace

std::vector<std::pair<int, std::string>> ScriptOrder::check(const std::vector<Command>& commands) {
    OrderState state;
    for (const Command& c : commands) state.visit(c);
    return state.problems;
}

}  // namespace engine
