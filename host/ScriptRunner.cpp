/*
 * Carries out script commands as calls on the host, the simulated device and the game. run() takes
 * them in script order and execute() looks the name up in one table, refuses input once the app
 * has ended, then calls the handler. Handlers answer with an Outcome: failed when the game falls
 * short, as with a launch or a missing node, and error when the command itself cannot be carried
 * out; run() turns that split into its exit status. Setup handlers write to shared state such as
 * Device, HostState and UserDefault, while input handlers go through host_ and advance the frames
 * themselves.
 */
#include "ScriptRunner.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "Host.h"
#include "SceneDump.h"
#include "SceneProbe.h"
#include "Selector.h"
#include "TextValue.h"
#include "base/Trace.h"
#include "core/director/Director.h"
#include "core/events/EventDispatcher.h"
#include "hostapi/HostState.h"
#include "hostapi/Settings.h"
#include "hostapi/StateRegistry.h"
#include "image/Image.h"
#include "network/HttpClient.h"
#include "platform/Device.h"
#include "platform/UserDefault.h"
#include "plugins/AdsPlugin.h"
#include "render/SceneCapture.h"

namespace engine {
namespace {

constexpr double kDefaultDragSeconds = 0.3;

// Reads the leading number of the word and yields 0 when there is none, without reporting it, so
// handlers rely on a script that was checked beforehand. integer() behaves the same way.
double number(const Command& c, size_t i) { return std::strtod(c.arg(i).c_str(), nullptr); }
int integer(const Command& c, size_t i) { return std::atoi(c.arg(i).c_str()); }
// Uses two arguments, i and i + 1, so whatever follows a point starts at i + 2: drag reads its
// points at 0 and 2.
Vec2 point(const Command& c, size_t i) {
    return Vec2(static_cast<float>(number(c, i)), static_cast<float>(number(c, i + 1)));
}

bool isOneOf(const std::string& name, std::initializer_list<const char*> names) {
    for (const char* n : names)
        if (name == n) return true;
    return false;
}

// Commands that need the app alive.
bool needsRunningApp(const std::string& name) {
    // Commands left out, such as wait, dump and expect, still run after the app has ended, so a
    // script can examine how it finished. A new input command has to be named here as well as in
    // the handler table, or execute() lets it through.
    return isOneOf(name, {"tap", "down", "move", "up", "cancel", "drag", "back", "accel", "background",
                          "foreground", "ad", "event"});
}

// False means the file could not be opened; an empty file is a success with no bytes. Earlier
// contents of `bytes` are replaced.
bool readFile(const std::string& path, std::vector<unsigned char>& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

}  // namespace

const std::map<std::string, ScriptRunner::Handler>& ScriptRunner::handlers() {
    // Built on the first call and shared by all runners. It holds member pointers, not bound
    // objects, so execute() supplies the runner to call them on.
    static const std::map<std::string, Handler> table = {
        {"device", &ScriptRunner::device},         {"setting", &ScriptRunner::setting},
        {"store", &ScriptRunner::store},           {"net", &ScriptRunner::net},
        {"installed", &ScriptRunner::installed},   {"ads", &ScriptRunner::ads},
        {"http", &ScriptRunner::http},             {"launch", &ScriptRunner::launch},
        {"wait", &ScriptRunner::wait},             {"frames", &ScriptRunner::frames},
        {"tap", &ScriptRunner::tap},               {"down", &ScriptRunner::down},
        {"move", &ScriptRunner::move},             {"up", &ScriptRunner::up},
        {"cancel", &ScriptRunner::cancel},         {"drag", &ScriptRunner::drag},
        {"back", &ScriptRunner::back},             {"accel", &ScriptRunner::accel},
        {"background", &ScriptRunner::background}, {"foreground", &ScriptRunner::foreground},
        {"ad", &ScriptRunner::ad},                 {"event", &ScriptRunner::event},
        {"screenshot", &ScriptRunner::screenshot}, {"dump", &ScriptRunner::dump},
        {"state", &ScriptRunner::state},           {"expect", &ScriptRunner::expect},
    };
    return table;
}

int ScriptRunner::run() {
    for (const Command& c : script_.commands()) {
        Outcome outcome = execute(c);
        if (outcome.isOk()) continue;
        std::fprintf(stderr, "%s: %s\n", script_.where(c.line).c_str(), outcome.message.c_str());
        // A tap whose selector matches no node is Failed and gives 1; an unknown command gives 2.
        return outcome.status == Outcome::Status::Failed ? 1 : 2;
    }
    std::printf("played %s: %lld frames, %.2f s\n", script_.name().c_str(), host_.frame(), host_.seconds());
    return 0;
}

Outcome ScriptRunner::execute(const Command& c) {
    // The lookup comes before the check for an ended app, so a misspelt name is reported as
    // unknown at any time.
    auto it = handlers().find(c.name);
    if (it == handlers().end()) return Outcome::error("unknown command '" + c.name + "'");
    if (host_.hasEnded() && needsRunningApp(c.name))
        return Outcome::error(c.name + ": the app has ended (frame " + std::to_string(host_.frame()) + ")");
    return (this->*(it->second))(c);
}

// --- before launch

Outcome ScriptRunner::device(const Command& c) {
    // Arguments are groups of a field and its values, in any order: "width 1080 height 1920 dpi
    // 320" sets three fields. Each branch moves i past its own values, and a word that names no
    // field is stepped over.
    for (size_t i = 0; i < c.args.size(); ++i) {
        const std::string& field = c.args[i];
        if (field == "width" || field == "height") {
            // Starts from the current size so that setting one dimension keeps the other.
            Size size = Device::getFrameSize();
            (field == "width" ? size.width : size.height) = static_cast<float>(integer(c, ++i));
            Device::setFrameSize(size);
            // Device and Director are both given the size, so the two agree on the frame.
            Director::getInstance()->setFrameSize(size);
        } else if (field == "dpi") {
            Device::setDPI(integer(c, ++i));
        } else if (field == "language") {
            Device::setLanguageCode(c.arg(++i));
        } else if (field == "safe") {
            // Here i still points at the field word, so the origin is at i + 1 and i + 2 and the
            // size at i + 3 and i + 4. With the field at 0, i becomes 4 and the loop goes on at 5.
            Device::setSafeArea(Rect(point(c, i + 1), Size(static_cast<float>(number(c, i + 3)),
                                                           static_cast<float>(number(c, i + 4)))));
            i += 4;
        }
    }
    return Outcome::ok();
}

Outcome ScriptRunner::setting(const Command& c) {
    // The value is taken with restFrom rather than as one argument, so it can span several words.
    Settings::set(c.arg(0), c.restFrom(1));
    return Outcome::ok();
}

Outcome ScriptRunner::store(const Command& c) {
    const std::string& key = c.arg(0);
    const std::string& type = c.arg(1);
    std::string text = c.restFrom(2);
    UserDefault* store = UserDefault::getInstance();
    // A preset is the script's write, not the game's.
    Trace::SourceScope fromScript("script");
    bool flag = false;
    int whole = 0;
    double real = 0;
    // The type must match and the text must parse before anything is written. For int and "12x",
    // toInt fails, the later branches do not match the type, and the error is returned with the
    // store untouched.
    if (type == "string") store->setStringForKey(key, text);
    else if (type == "bool" && TextValue::toBool(text, flag)) store->setBoolForKey(key, flag);
    else if (type == "int" && TextValue::toInt(text, whole)) store->setIntegerForKey(key, whole);
    else if (type == "float" && TextValue::toNumber(text, real)) store->setFloatForKey(key, static_cast<float>(real));
    else if (type == "double" && TextValue::toNumber(text, real)) store->setDoubleForKey(key, real);
    else return Outcome::error("store: '" + text + "' is not a " + type);
    return Outcome::ok();
}

Outcome ScriptRunner::net(const Command& c) {
    // Any word other than "online" means offline.
    HostState::setOnline(c.arg(0) == "online");
    return Outcome::ok();
}

Outcome ScriptRunner::installed(const Command& c) {
    HostState::setAppInstalled(c.arg(0), c.arg(1) == "yes");
    return Outcome::ok();
}

Outcome ScriptRunner::ads(const Command& c) {
    // A single argument switches ads to manual, whatever the word is; otherwise the first names
    // the ad and the second its availability.
    if (c.args.size() == 1) {
        HostState::setAdsManual(true);
        return Outcome::ok();
    }
    HostState::setAdAvailable(c.arg(0), c.arg(1) == "available");
    return Outcome::ok();
}

Outcome ScriptRunner::http(const Command& c) {
    std::string path = c.arg(2);
    // A relative path is taken from the script's folder, so it does not depend on the working
    // directory: "ok.json" in a script under "tests" becomes "tests/ok.json".
    if (path.empty() || path[0] != '/') path = script_.folder() + "/" + path;
    std::vector<unsigned char> body;
    // The body is read when the command plays, so a missing file stops the script here and not at
    // the later request.
    if (!readFile(path, body)) return Outcome::error("http: cannot read " + path);
    HttpClient::getInstance()->setCannedResponse(c.arg(0), integer(c, 1), body);
    return Outcome::ok();
}

// --- the app and time

Outcome ScriptRunner::launch(const Command&) {
    std::string error;
    return host_.launch(error) ? Outcome::ok() : Outcome::failed("launch failed: " + error);
}

Outcome ScriptRunner::wait(const Command& c) {
    host_.runFor(number(c, 0));
    return Outcome::ok();
}

Outcome ScriptRunner::frames(const Command& c) {
    host_.runFrames(integer(c, 0));
    return Outcome::ok();
}

Outcome ScriptRunner::background(const Command&) {
    // Unlike the input handlers, this one and foreground run no frame of their own.
    host_.enterBackground();
    return Outcome::ok();
}

Outcome ScriptRunner::foreground(const Command&) {
    host_.enterForeground();
    return Outcome::ok();
}

// --- input

Outcome ScriptRunner::locate(const std::string& selectorText, Vec2& at) const {
    Selector selector;
    std::string error;
    // A selector that cannot be parsed is an error in the command; one that matches nothing is a
    // failure of the game to show the node. Callers pass the status on unchanged and add their own
    // name to the message.
    if (!Selector::parse(selectorText, selector, error)) return Outcome::error(error);
    // Kept in a local because the node pointer found below refers into this list.
    std::vector<NodeInfo> nodes = host_.stageNodes();
    const NodeInfo* node = selector.find(SceneProbe::frontToBack(nodes));
    if (!node) return Outcome::failed("no node on stage matches " + selectorText);
    at = Vec2(node->worldBox.getMidX(), node->worldBox.getMidY());
    return Outcome::ok();
}

Outcome ScriptRunner::tap(const Command& c) {
    // Two arguments are coordinates. A single one is a selector, and locate() then replaces this
    // point.
    Vec2 at = point(c, 0);
    if (c.args.size() == 1) {
        Outcome found = locate(c.arg(0), at);
        if (!found.isOk()) return Outcome{found.status, "tap: " + found.message};
    }
    // Asking for a free id lets a tap happen while the script holds other touches down.
    int id = host_.freeTouchId();
    host_.touchDown(id, at);
    host_.runFrames(1);
    // The release uses the point of the press, even if the node has moved during the frame
    // between.
    host_.touchUp(id, at);
    host_.runFrames(1);
    return Outcome::ok();
}

Outcome ScriptRunner::down(const Command& c) {
    // The script chooses the id, and has to repeat it in move, up or cancel to continue the same
    // touch.
    host_.touchDown(integer(c, 0), point(c, 1));
    host_.runFrames(1);
    return Outcome::ok();
}

Outcome ScriptRunner::move(const Command& c) {
    host_.touchMove(integer(c, 0), point(c, 1));
    host_.runFrames(1);
    return Outcome::ok();
}

Outcome ScriptRunner::up(const Command& c) {
    host_.touchUp(integer(c, 0), point(c, 1));
    host_.runFrames(1);
    return Outcome::ok();
}

Outcome ScriptRunner::cancel(const Command& c) {
    host_.touchCancel(integer(c, 0));
    host_.runFrames(1);
    return Outcome::ok();
}

void ScriptRunner::dragAlong(const Vec2& from, const Vec2& to, double seconds) {
    double interval = Director::getInstance()->getAnimationInterval();
    // One move per frame: 0.3 s at an interval of 1/60 s gives 18 steps. A duration of zero still
    // gives one step, so the touch reaches its end before the release.
    long long steps = std::max(1LL, std::llround(seconds / interval));
    int id = host_.freeTouchId();
    host_.touchDown(id, from);
    host_.runFrames(1);
    for (long long i = 1; i <= steps; ++i) {
        // The fraction runs from 1/steps to 1, so with 18 steps the ninth is halfway and the last
        // lands on `to`.
        host_.touchMove(id, from.lerp(to, static_cast<float>(i) / static_cast<float>(steps)));
        host_.runFrames(1);
    }
    host_.touchUp(id, to);
    host_.runFrames(1);
}

Outcome ScriptRunner::drag(const Command& c) {
    // The word "to" in second place marks SELECTOR to SELECTOR; otherwise the arguments are four
    // coordinates. The optional seconds come last, at index 3 or 4.
    bool bySelector = c.arg(1) == "to";
    Vec2 from, to;
    double seconds = kDefaultDragSeconds;
    if (bySelector) {
        Outcome found = locate(c.arg(0), from);
        // The second end is looked up only if the first was found, so the message names the first
        // one missing. Both are fixed before the touch goes down, and the drag does not follow a
        // target that moves.
        if (found.isOk()) found = locate(c.arg(2), to);
        if (!found.isOk()) return Outcome{found.status, "drag: " + found.message};
        if (c.args.size() > 3) seconds = number(c, 3);
    } else {
        from = point(c, 0);
        to = point(c, 2);
        if (c.args.size() > 4) seconds = number(c, 4);
    }
    dragAlong(from, to, seconds);
    return Outcome::ok();
}

Outcome ScriptRunner::back(const Command&) {
    host_.backKey();
    host_.runFrames(1);
    return Outcome::ok();
}

Outcome ScriptRunner::accel(const Command& c) {
    host_.acceleration(number(c, 0), number(c, 1), number(c, 2));
    host_.runFrames(1);
    return Outcome::ok();
}

// --- calls into the game

Outcome ScriptRunner::ad(const Command& c) {
    std::string error;
    if (!AdsPlugin::fireCommand(c.arg(0), c.arg(1), c.restFrom(2), error)) return Outcome::error("ad: " + error);
    return Outcome::ok();
}

Outcome ScriptRunner::event(const Command& c) {
    // Decided by the number of arguments and not by the text, so an event without a payload passes
    // nullptr rather than an empty string.
    bool hasPayload = c.args.size() > 1;
    std::string payload = c.restFrom(1);
    Director::getInstance()->getEventDispatcher()->dispatchCustomEventWithText(c.arg(0), hasPayload ? &payload : nullptr,
                                                                            "script");
    return Outcome::ok();
}

// --- output

Outcome ScriptRunner::writeOutput(const std::string& name, const std::string& text) const {
    std::string path = host_.outputPath(name);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    // Closing flushes the buffer, so the check below also catches a write that fails at the end,
    // as well as a file that could not be opened.
    out.close();
    if (!out) return Outcome::error("cannot write " + path);
    return Outcome::ok();
}

Outcome ScriptRunner::screenshot(const Command& c) {
    Size window = Director::getInstance()->getWinSize();
    Image* picture = SceneCapture::renderRunningScene(static_cast<int>(window.width), static_cast<int>(window.height));
    if (!picture) return Outcome::error("screenshot: nothing to draw into");
    // Encoded here rather than saved through the file layer, so that host
    // output never shows in the game's trace as a file write.
    const bool jpeg = Image::formatForFileName(c.arg(0)) == Image::Format::Jpeg;
    // Any format other than JPEG, judged by the file name, is written as PNG.
    std::vector<unsigned char> bytes =
        jpeg ? picture->encodeJpeg() : picture->encodePng(false, Image::PngEncoding::Fast);
    // The encoded bytes no longer need the picture, and releasing it before the check covers the
    // failing path too.
    picture->release();
    if (bytes.empty()) return Outcome::error("screenshot: the picture could not be encoded");
    // The string serves as a byte buffer; building it from iterators keeps zero bytes.
    return writeOutput(c.arg(0), std::string(bytes.begin(), bytes.end()));
}

Outcome ScriptRunner::dump(const Command& c) {
    std::vector<NodeInfo> nodes = host_.stageNodes();
    // The frame and time go in with the nodes, so a dump can be placed within the run.
    return writeOutput(c.arg(0), SceneDump::toJson(nodes, host_.frame(), host_.seconds(), host_.mainLayerClass()));
}

Outcome ScriptRunner::state(const Command& c) { return writeOutput(c.arg(0), StateRegistry::toJson() + "\n"); }

// One Expectation serves the whole runner, so what it keeps carries over from one expect to the
// next.
Outcome ScriptRunner::expect(const Command& c) { return expectation_.check(c); }

}  // namespace engine
