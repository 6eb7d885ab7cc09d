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
    // Only these two kinds of expect are tied to the launch; the others pass at any point.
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
            // Back to 0, so that input is accepted again and a later background command is not
            // taken for a repeat.
            backgroundLine_ = 0;
        } else if (c.name == "device") {
            visitDevice(c);
        } else {
            visitTouch(c);
            // Runs even when visitTouch found a problem, so one down can be reported twice. A down
            // outside the screen still counts as down, which spares its later move and up a second
            // complaint.
            checkOnScreen(c);
        }
    }

private:
    void visitDevice(const Command& c) {
        // Looks at each neighbouring pair of arguments, so the keys may stand anywhere: "width 640
        // height 960" sets both sides. A key at the very end has no value and is passed over.
        for (size_t i = 0; i + 1 < c.args.size(); ++i) {
            if (c.args[i] == "width") width_ = std::atof(c.args[i + 1].c_str());
            if (c.args[i] == "height") height_ = std::atof(c.args[i + 1].c_str());
        }
    }

    // A touch starts on the device's screen; a move, an up or a drag's end
    // may leave it (scenarios drag past the edges to test clamps).
    void checkOnScreen(const Command& c) {
        // The index of the x argument, with y right after it. For down it is 1 because the touch
        // id comes first; the forms of tap and drag without a starting point in numbers are not
        // checked.
        size_t x = 0;
        if (c.name == "tap" && c.args.size() == 2) x = 0;
        else if (c.name == "down") x = 1;
        else if (c.name == "drag" && c.arg(1) != "to") x = 0;
        else return;
        const double px = std::atof(c.arg(x).c_str()), py = std::atof(c.arg(x + 1).c_str());
        // The edges belong to the screen: x = 750 is accepted on a screen 750 wide.
        if (px >= 0 && px <= width_ && py >= 0 && py <= height_) return;
        fail(c, c.name + " at (" + c.arg(x) + ", " + c.arg(x + 1) + ") is outside the " + number(width_) + " x " +
                    number(height_) + " screen");
    }

    // to_string writes six decimals: 750.000000 loses its zeros and then the point, and 750.500000
    // becomes 750.5. The point stops the trimming, so the zero of 750 itself stays.
    static std::string number(double value) {
        std::string text = std::to_string(value);
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.') text.pop_back();
        return text;
    }

    void visitTouch(const Command& c) {
        if (!isOneOf(c.name, {"down", "move", "up", "cancel"})) return;
        // Touches are compared by number, so 1 and 01 are the same touch.
        int id = std::atoi(c.arg(0).c_str());
        bool isDown = down_.count(id) != 0;
        if (c.name == "down") {
            if (isDown) return fail(c, "touch " + c.arg(0) + " is already down");
            down_.insert(id);
        } else if (!isDown) {
            // Covers move, up and cancel alike. Once the touch is known to be down, a move leaves
            // it in the set, while up and cancel take it out and free its id for another down.
            fail(c, "touch " + c.arg(0) + " is not down");
        } else if (c.name != "move") {
            down_.erase(id);
        }
    }

    static std::string line(int n) { return std::to_string(n); }
    void fail(const Command& c, const std::string& message) { problems.emplace_back(c.line, message); }

    // The device's screen: 750 x 1334 unless a device line says otherwise.
    double width_ = 750;
    double height_ = 1334;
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
